#pragma once
// The unlock screen, laid over the screens while the open dossier is locked:
// whose dossier it is, which file, and the password field. A right password
// tells the file manager, then the main window controller, and the screen goes
// away; a wrong one only colours the typed text. Unlocking lasts until the file
// is closed: the lock kept in the dossier does not change.
//
//   pane->prepare(path, filesTab, controller);   // labels, empty field, delegates
//   pane->showOver(filesTab);                    // covers it, follows its size

#include <QColor>
#include <QString>
#include <QWidget>

class FilesViewController;
class filesProtocol;
class QLabel;
class QLineEdit;
class QPushButton;

// A view filled with the background grey that takes every mouse click and
// does nothing with it, so that no click reaches the screens underneath.
class ProtectedView : public QWidget {
    Q_OBJECT
public:
    explicit ProtectedView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

class ProtectedViewController : public ProtectedView {
    Q_OBJECT
public:
    explicit ProtectedViewController(QWidget *parent = nullptr);

    QWidget *view() { return this; }
    QLabel *filenameLabel() const { return filenameLabel_; }
    QLabel *firstLastNameLabel() const { return firstLastNameLabel_; }
    QLineEdit *password() const { return password_; }
    QPushButton *unlockButton() const { return unlockButton_; }
    // "Mot de passe incorrect." after a wrong password, until the next edit.
    QLabel *messageLabel() const { return messageLabel_; }

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    FilesViewController *delegateTab() const { return delegateTab_; }
    void setDelegateTab(FilesViewController *delegateTab) { delegateTab_ = delegateTab; }
    filesProtocol *delegate() const { return delegate_; }
    void setDelegate(filesProtocol *delegate) { delegate_ = delegate; }

    // Fills the screen for one showing: the file's name, the user's name, an
    // empty password field on white, and the two delegates.
    void prepare(const QString &file, FilesViewController *delegateTab, filesProtocol *delegate);
    // Lays the screen over the view: it covers the whole view, stays on top and
    // follows its size until it is removed. Each time it comes on view, the
    // password field takes the focus.
    void showOver(QWidget *view);
    // Takes the screen off the view it covers.
    void removeFromView();
    // True while the screen covers a view.
    bool isShown() const;

    // The name the screen shows for a dossier, read from its profile:
    // "Profil incomplet" when there is neither first nor last name.
    static QString nomAffiche(const QString &file);
    // The colour of the typed text after a wrong password.
    static QColor wrongPasswordColour();

    // The unlock action (button, or Return in the field).
    void unlock(QObject *sender);
    // Each change of the typed text turns it back to black.
    void controlTextDidChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTextColour(const QColor &colour);

    QLabel *filenameLabel_ = nullptr;
    QLabel *firstLastNameLabel_ = nullptr;
    QLineEdit *password_ = nullptr;
    QPushButton *unlockButton_ = nullptr;
    QLabel *messageLabel_ = nullptr;
    QString file_;
    FilesViewController *delegateTab_ = nullptr;
    filesProtocol *delegate_ = nullptr;
};
