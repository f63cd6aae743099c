#pragma once
// The unlock pane laid over the screens while the open dossier is locked: the
// file's name, the user's name and the password field. A right password tells
// the file manager and the main window controller, then the pane goes away;
// a wrong one colours the field and changes nothing.

#include <QString>
#include <QWidget>

class FilesViewController;
class filesProtocol;
class QLabel;
class QLineEdit;
class QPushButton;

class ProtectedViewController : public QWidget {
    Q_OBJECT
public:
    explicit ProtectedViewController(QWidget *parent = nullptr);

    QWidget *view() { return this; }
    QLabel *filenameLabel() const { return filenameLabel_; }
    QLineEdit *password() const { return password_; }
    QLabel *firstLastNameLabel() const { return firstLastNameLabel_; }
    QPushButton *unlockButton() const { return unlockButton_; }

    void setDelegateTab(FilesViewController *delegate) { delegateTab_ = delegate; }
    void setDelegate(filesProtocol *delegate) { delegate_ = delegate; }
    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }

    // The colour a wrong password gives the field's text.
    static QColor wrongPasswordColour();
    // The unlock action.
    void unlock(QObject *sender);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *filenameLabel_ = nullptr;
    QLineEdit *password_ = nullptr;
    QLabel *firstLastNameLabel_ = nullptr;
    QPushButton *unlockButton_ = nullptr;
    FilesViewController *delegateTab_ = nullptr;
    filesProtocol *delegate_ = nullptr;
    QString file_;
};
