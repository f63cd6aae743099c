#pragma once
// The lock popover of the main window: three pages in a tab view. The first
// tells whether the open dossier is locked and offers to switch it; the next
// asks the password that confirms the switch; the last changes the password.
// The main window controller reacts to its signals; the popover itself only
// holds the fields.

#include <QColor>
#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

class LockPopOver : public QFrame {
    Q_OBJECT
public:
    explicit LockPopOver(QWidget *parent = nullptr);

    QStackedWidget *lockTabView() const { return lockTabView_; }
    QLabel *lockLabel() const { return lockLabel_; }
    QToolButton *lockUnlockButton() const { return lockUnlockButton_; }
    QLineEdit *password() const { return password_; }
    QLineEdit *actualPassword() const { return actualPassword_; }
    QLineEdit *changedPassword() const { return changedPassword_; }
    QLineEdit *confirmPassword() const { return confirmPassword_; }
    QPushButton *validateButton() const { return validateButton_; }
    QPushButton *changeButton() const { return changeButton_; }
    QPushButton *showChangeButton() const { return showChangeButton_; }
    // What is wrong with the password typed on the next page and on the last
    // one, in words ("Mot de passe incorrect."); empty while nothing is.
    QLabel *passwordMessage() const { return passwordMessage_; }
    QLabel *changeMessage() const { return changeMessage_; }
    void setMessage(QLabel *message, const QString &text);

    // The image ("locked" or "unlocked") the first page's button shows.
    QString lockUnlockImage() const { return lockUnlockImage_; }
    void setLockUnlockImage(const QString &name);

    // Shows the popover next to the anchor, above it when there is room.
    void showRelativeTo(QWidget *anchor);
    bool isShown() const { return isVisible(); }

    static void setTextColour(QLineEdit *field, const QColor &colour);
    static QColor textColour(const QLineEdit *field);
    static void setBackgroundColour(QLineEdit *field, const QColor &colour);
    static QColor backgroundColour(const QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void showPasswordRequested();
    void showPasswordChangeRequested();
    void backHomeRequested();
    void saveLockStatusRequested();
    void changePasswordRequested();
    // One of the four password fields was edited.
    void controlTextDidChange();

private:
    QStackedWidget *lockTabView_ = nullptr;
    QLabel *lockLabel_ = nullptr;
    QToolButton *lockUnlockButton_ = nullptr;
    QLineEdit *password_ = nullptr;
    QLineEdit *actualPassword_ = nullptr;
    QLineEdit *changedPassword_ = nullptr;
    QLineEdit *confirmPassword_ = nullptr;
    QPushButton *validateButton_ = nullptr;
    QPushButton *changeButton_ = nullptr;
    QPushButton *showChangeButton_ = nullptr;
    QLabel *passwordMessage_ = nullptr;
    QLabel *changeMessage_ = nullptr;
    QString lockUnlockImage_;
};
