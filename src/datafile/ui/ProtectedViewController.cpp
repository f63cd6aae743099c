#include "datafile/ui/ProtectedViewController.h"

#include "app/Protocols.h"
#include "app/shell/Overlay.h"
#include "app/shell/ToolbarImages.h"
#include "base/Functions.h"
#include "datafile/ui/FilesViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ProtectedViewController::ProtectedViewController(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProtectedViewController"));
    setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(2);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("protectedCard"));
    card->setFixedWidth(360);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(8);
    auto *padlock = new QLabel(card);
    padlock->setPixmap(toolbarimages::icon(QStringLiteral("locked")).pixmap(56, 56));
    padlock->setAlignment(Qt::AlignCenter);
    auto *heading = new QLabel(QStringLiteral("Ce dossier est protégé par un mot de passe."), card);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    filenameLabel_ = new QLabel(card);
    filenameLabel_->setObjectName(QStringLiteral("filenameLabel"));
    filenameLabel_->setTextFormat(Qt::PlainText);
    filenameLabel_->setAlignment(Qt::AlignCenter);
    QFont bold = filenameLabel_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    filenameLabel_->setFont(bold);
    firstLastNameLabel_ = new QLabel(card);
    firstLastNameLabel_->setObjectName(QStringLiteral("firstLastNameLabel"));
    firstLastNameLabel_->setTextFormat(Qt::PlainText);
    firstLastNameLabel_->setAlignment(Qt::AlignCenter);
    password_ = new QLineEdit(card);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(QStringLiteral("Mot de passe"));
    unlockButton_ = new QPushButton(QStringLiteral("Déverrouiller"), card);
    unlockButton_->setDefault(true);
    layout->addWidget(padlock);
    layout->addWidget(filenameLabel_);
    layout->addWidget(firstLastNameLabel_);
    layout->addSpacing(6);
    layout->addWidget(heading);
    layout->addWidget(password_);
    layout->addWidget(unlockButton_);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(3);

    connect(unlockButton_, &QPushButton::clicked, this, [this]() { unlock(unlockButton_); });
    connect(password_, &QLineEdit::returnPressed, this, [this]() { unlock(password_); });
    connect(password_, &QLineEdit::textEdited, this, [this]() {
        QPalette palette = password_->palette();
        palette.setColor(QPalette::Text, Qt::black);
        password_->setPalette(palette);
    });
}

QColor ProtectedViewController::wrongPasswordColour()
{
    return QColor::fromRgbF(1.0f, 0.5109f, 0.5109f);
}

void ProtectedViewController::unlock(QObject *)
{
    if (!file_.isEmpty() && Functions::isPassword(password_->text(), file_)) {
        password_->clear();
        if (delegateTab_)
            delegateTab_->fileHasBeenUnlocked();
        if (delegate_)
            delegate_->fileHasBeenUnlocked();
        overlay::remove(this);
        return;
    }
    QPalette palette = password_->palette();
    palette.setColor(QPalette::Text, wrongPasswordColour());
    palette.setColor(QPalette::Base, Qt::white);
    password_->setPalette(palette);
    password_->selectAll();
}

void ProtectedViewController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xe9, 0xec, 0xef));
    const QWidget *card = findChild<QWidget *>(QStringLiteral("protectedCard"));
    if (!card)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xd0, 0xd5, 0xda));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(card->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
