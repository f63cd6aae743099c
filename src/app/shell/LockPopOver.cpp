/*
 * Builds the lock popover as a Qt::Popup frame over a QStackedWidget with three pages. Index 0
 * holds the padlock button and the state label, index 1 the password that confirms a switch, and
 * index 2 the password change form. Every button, every Return press and every user edit in the
 * password fields is turned into one of the popover's signals. The code here never switches pages,
 * checks a password or changes a lock; the listener does all of that. The anonymous helpers build
 * the pieces the pages share, and the static helpers read and write a field's text and background
 * palette colours.
 */
#include "app/shell/LockPopOver.h"

#include "app/shell/ToolbarImages.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every password field gets a white background and black text set on its own palette, rather than
// taking them from the surrounding theme.
QLineEdit *secureField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setMinimumWidth(200);
    LockPopOver::setBackgroundColour(field, Qt::white);
    LockPopOver::setTextColour(field, Qt::black);
    return field;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The label stays hidden until setMessage gives it a non-empty text. PlainText keeps a message
// from ever being read as rich text.
QLabel *messageLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xc0, 0x39, 0x2b));
    label->setPalette(palette);
    label->hide();
    return label;
}

QHBoxLayout *buttonRow(QPushButton *back, QPushButton *proceed)
{
    auto *row = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge, with Retour left of the action
    // button.
    row->addStretch();
    row->addWidget(back);
    row->addWidget(proceed);
    return row;
}

} // namespace

// As a Qt::Popup, the frame is a top-level window that closes when the user clicks outside it.
LockPopOver::LockPopOver(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("lockPopOver"));
    setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    lockTabView_ = new QStackedWidget(this);
    outer->addWidget(lockTabView_);

    // First page: the state and the switch.
    auto *home = new QWidget(lockTabView_);
    auto *homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(0, 0, 0, 0);
    lockUnlockButton_ = new QToolButton(home);
    lockUnlockButton_->setObjectName(QStringLiteral("lockUnlockButton"));
    lockUnlockButton_->setIconSize(QSize(48, 48));
    lockUnlockButton_->setAutoRaise(true);
    lockUnlockButton_->setCursor(Qt::PointingHandCursor);
    lockLabel_ = new QLabel(home);
    lockLabel_->setObjectName(QStringLiteral("lockLabel"));
    lockLabel_->setAlignment(Qt::AlignCenter);
    // The words beside the padlock do what the padlock does.
    lockLabel_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns a left-button release on the label into
    // showPasswordRequested.
    lockLabel_->installEventFilter(this);
    showChangeButton_ = new QPushButton(QStringLiteral("Modifier le mot de passe..."), home);
    showChangeButton_->setFlat(true);
    showChangeButton_->setCursor(Qt::PointingHandCursor);
    homeLayout->addWidget(lockUnlockButton_, 0, Qt::AlignHCenter);
    homeLayout->addWidget(lockLabel_);
    homeLayout->addSpacing(6);
    homeLayout->addWidget(showChangeButton_, 0, Qt::AlignHCenter);
    // The insertion order fixes the indices: showRelativeTo treats index 1 as the confirm page.
    lockTabView_->addWidget(home);

    // Next page: the password that confirms the switch.
    auto *confirm = new QWidget(lockTabView_);
    auto *confirmLayout = new QVBoxLayout(confirm);
    confirmLayout->setContentsMargins(0, 0, 0, 0);
    confirmLayout->addWidget(heading(QStringLiteral("Mot de passe du dossier"), confirm));
    password_ = secureField(confirm, QStringLiteral("password"));
    confirmLayout->addWidget(password_);
    passwordMessage_ = messageLabel(confirm, QStringLiteral("passwordMessage"));
    confirmLayout->addWidget(passwordMessage_);
    auto *back1 = new QPushButton(QStringLiteral("Retour"), confirm);
    validateButton_ = new QPushButton(QStringLiteral("Valider"), confirm);
    validateButton_->setDefault(true);
    confirmLayout->addLayout(buttonRow(back1, validateButton_));
    lockTabView_->addWidget(confirm);

    // Last page: changing the password.
    auto *change = new QWidget(lockTabView_);
    auto *changeLayout = new QVBoxLayout(change);
    changeLayout->setContentsMargins(0, 0, 0, 0);
    changeLayout->addWidget(heading(QStringLiteral("Modifier le mot de passe"), change));
    auto *form = new QFormLayout;
    actualPassword_ = secureField(change, QStringLiteral("actualPassword"));
    changedPassword_ = secureField(change, QStringLiteral("changedPassword"));
    confirmPassword_ = secureField(change, QStringLiteral("confirmPassword"));
    form->addRow(QStringLiteral("Mot de passe actuel :"), actualPassword_);
    form->addRow(QStringLiteral("Nouveau mot de passe :"), changedPassword_);
    form->addRow(QStringLiteral("Confirmation :"), confirmPassword_);
    changeLayout->addLayout(form);
    changeMessage_ = messageLabel(change, QStringLiteral("changeMessage"));
    changeLayout->addWidget(changeMessage_);
    auto *back2 = new QPushButton(QStringLiteral("Retour"), change);
    changeButton_ = new QPushButton(QStringLiteral("Modifier"), change);
    changeButton_->setDefault(true);
    changeLayout->addLayout(buttonRow(back2, changeButton_));
    lockTabView_->addWidget(change);

    connect(lockUnlockButton_, &QToolButton::clicked, this, &LockPopOver::showPasswordRequested);
    connect(showChangeButton_, &QPushButton::clicked, this, &LockPopOver::showPasswordChangeRequested);
    connect(back1, &QPushButton::clicked, this, &LockPopOver::backHomeRequested);
    connect(back2, &QPushButton::clicked, this, &LockPopOver::backHomeRequested);
    connect(validateButton_, &QPushButton::clicked, this, &LockPopOver::saveLockStatusRequested);
    // Return in the password field does the same as clicking Valider.
    connect(password_, &QLineEdit::returnPressed, this, &LockPopOver::saveLockStatusRequested);
    connect(changeButton_, &QPushButton::clicked, this, &LockPopOver::changePasswordRequested);
    // "Modifier" is the page's default button: Return in any of its fields.
    for (QLineEdit *field : {actualPassword_, changedPassword_, confirmPassword_})
        connect(field, &QLineEdit::returnPressed, this, &LockPopOver::changePasswordRequested);
    // textEdited fires only for the user's typing, so clearing these fields with setText emits no
    // controlTextDidChange.
    for (QLineEdit *field : {password_, actualPassword_, changedPassword_, confirmPassword_})
        connect(field, &QLineEdit::textEdited, this, &LockPopOver::controlTextDidChange);
}

bool LockPopOver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lockLabel_ && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must land inside the label, so a press dragged off the label does nothing,
        // as with a button. Returning true consumes the event.
        if (mouse->button() == Qt::LeftButton && lockLabel_->rect().contains(mouse->position().toPoint())) {
            emit showPasswordRequested();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void LockPopOver::setMessage(QLabel *message, const QString &text)
{
    message->setText(text);
    message->setVisible(!text.isEmpty());
    // A hidden popover is not resized here; showRelativeTo sizes it when it next appears.
    if (isVisible())
        adjustSize();
}

void LockPopOver::setLockUnlockImage(const QString &name)
{
    lockUnlockImage_ = name;
    // The name is kept so that lockUnlockImage reports the name last set.
    lockUnlockButton_->setIcon(toolbarimages::icon(name));
}

void LockPopOver::showRelativeTo(QWidget *anchor)
{
    // The popover is sized first, so height() already fits the current page when it is aligned.
    adjustSize();
    if (anchor) {
        const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
        // The popover goes 4 pixels right of the anchor, with its bottom edge level with the
        // anchor's bottom. Example: anchor at (10, 500), 40x40, popover 200 high: x = 54, y = 340.
        // With the anchor at y 50, y would be -110, so it becomes 50 and the popover hangs down
        // from the anchor's top.
        QPoint position(topLeft.x() + anchor->width() + 4, topLeft.y() + anchor->height() - height());
        if (position.y() < 0)
            position.setY(topLeft.y());
        move(position);
    }
    show();
    // Only the confirm page moves the keyboard focus, into its password field; the other pages
    // leave the focus where it is.
    if (lockTabView_->currentIndex() == 1)
        password_->setFocus();
}

void LockPopOver::setTextColour(QLineEdit *field, const QColor &colour)
{
    // palette() returns a copy, so the change is made on the copy and set back. Every other colour
    // role is kept.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colour);
    field->setPalette(palette);
}

QColor LockPopOver::textColour(const QLineEdit *field)
{
    return field->palette().color(QPalette::Text);
}

void LockPopOver::setBackgroundColour(QLineEdit *field, const QColor &colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

QColor LockPopOver::backgroundColour(const QLineEdit *field)
{
    return field->palette().color(QPalette::Base);
}
