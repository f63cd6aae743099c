/*
 * Builds the unlock screen that covers a view while a dossier is locked. ProtectedView paints the
 * background grey and swallows every mouse, wheel and context-menu event. ProtectedViewController
 * adds a padlock, the dossier's names, a password field and a button. prepare must run before
 * showOver, since it sets the file and the two delegates that unlock reads. unlock checks the
 * typed text with verrou::isPassword. On failure it colours the text and shows a message, which
 * controlTextDidChange clears at the next edit. On success it tells the files tab, then the other
 * delegate, then takes the screen off its view.
 */
#include "datafile/ui/ProtectedViewController.h"

#include "datafile/Lock.h"
#include "kit/Protocols.h"
#include "kit/Overlay.h"
#include "base/Functions.h"
#include "base/Sqlite.h"
#include "datafile/ui/FilesViewController.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A closed padlock in the colour given, drawn for the device pixel ratio.
QPixmap padlock(const QColor &colour, qreal ratio)
{
    // The size is in device-independent units, so the pixmap has size × ratio pixels: a ratio of 2
    // gives 108×128.
    const QSizeF size(54, 64);
    QPixmap pixmap((size * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Flat caps end the shackle's legs squarely at y 32, inside the body, which starts at y 28.
    QPen shackle(colour, 7, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(shackle);
    painter.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(13.5, 32);
    arc.lineTo(13.5, 20);
    // Starting from the left point (13.5, 20), the negative sweep runs over the top to (40.5, 20),
    // tracing a half ellipse 27 wide whose top is at y 4.
    arc.arcTo(QRectF(13.5, 4, 27, 32), 180, -180);
    arc.lineTo(40.5, 32);
    painter.drawPath(arc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(3, 28, 48, 34), 6, 6);
    // The keyhole, cut out of the body.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // In Clear mode the circle and slot erase pixels to transparent instead of painting the
    // colour, so the background shows through the keyhole.
    painter.drawEllipse(QPointF(27, 41), 4.5, 4.5);
    painter.drawRect(QRectF(25, 42, 4, 11));
    return pixmap;
}

} // namespace

// ---------------------------------------------------------------- ProtectedView

ProtectedView::ProtectedView(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rect, so Qt need not erase the widget before painting it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProtectedView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Functions::grayForBackground());
}

// Clicks stop here: nothing underneath may be reached through the screen.
void ProtectedView::mousePressEvent(QMouseEvent *event) { event->accept(); }
void ProtectedView::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void ProtectedView::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void ProtectedView::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
void ProtectedView::wheelEvent(QWheelEvent *event) { event->accept(); }
void ProtectedView::contextMenuEvent(QContextMenuEvent *event) { event->accept(); }

// ---------------------------------------------------------------- ProtectedViewController

ProtectedViewController::ProtectedViewController(QWidget *parent) : ProtectedView(parent)
{
    setObjectName(QStringLiteral("ProtectedViewController"));
    // Hidden until showOver lays the screen over a view.
    hide();

    auto *lock = new QLabel(this);
    lock->setObjectName(QStringLiteral("padlock"));
    lock->setPixmap(padlock(QColor(255, 255, 255, 235), devicePixelRatioF()));
    lock->setAlignment(Qt::AlignCenter);

    filenameLabel_ = new QLabel(this);
    filenameLabel_->setObjectName(QStringLiteral("filenameLabel"));
    firstLastNameLabel_ = new QLabel(this);
    firstLastNameLabel_->setObjectName(QStringLiteral("firstLastNameLabel"));
    auto *notice = new QLabel(QStringLiteral("Ce dossier est protégé par un mot de passe."), this);
    notice->setObjectName(QStringLiteral("notice"));
    for (QLabel *label : {filenameLabel_, firstLastNameLabel_, notice}) {
        // Names typed by the user are shown as they are, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    QFont nameFont = font();
    nameFont.setPointSizeF(22);
    nameFont.setBold(true);
    firstLastNameLabel_->setFont(nameFont);
    QFont fileFont = font();
    fileFont.setPointSizeF(14);
    filenameLabel_->setFont(fileFont);
    // setPalette keeps its own copy, so changing light afterwards leaves the name label white
    // while the file name and the notice get the grey.
    QPalette light = palette();
    light.setColor(QPalette::WindowText, Qt::white);
    firstLastNameLabel_->setPalette(light);
    light.setColor(QPalette::WindowText, QColor(0xd5, 0xdc, 0xe3));
    filenameLabel_->setPalette(light);
    notice->setPalette(light);

    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(QStringLiteral("Mot de passe"));
    password_->setFixedWidth(280);
    password_->setMinimumHeight(30);
    unlockButton_ = new QPushButton(QStringLiteral("Déverrouiller"), this);
    unlockButton_->setObjectName(QStringLiteral("unlockButton"));
    unlockButton_->setDefault(true);
    unlockButton_->setMinimumWidth(140);
    unlockButton_->setMinimumHeight(30);

    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("messageLabel"));
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setAlignment(Qt::AlignCenter);
    QFont messageFont = font();
    messageFont.setBold(true);
    messageLabel_->setFont(messageFont);
    QPalette warning = palette();
    warning.setColor(QPalette::WindowText, wrongPasswordColour());
    messageLabel_->setPalette(warning);
    // Keeps its place empty, so that the button does not move when it shows.
    messageLabel_->setMinimumHeight(messageLabel_->fontMetrics().height());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(0);
    // Stretches of 2 above and 3 below split the spare height 2:3, which puts the block a little
    // above the centre.
    layout->addStretch(2);
    layout->addWidget(lock, 0, Qt::AlignHCenter);
    layout->addSpacing(22);
    layout->addWidget(firstLastNameLabel_);
    layout->addSpacing(6);
    layout->addWidget(filenameLabel_);
    layout->addSpacing(26);
    layout->addWidget(notice);
    layout->addSpacing(10);
    layout->addWidget(password_, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(messageLabel_);
    layout->addSpacing(6);
    layout->addWidget(unlockButton_, 0, Qt::AlignHCenter);
    layout->addStretch(3);

    // Both routes run the same unlock, each passing its own widget as the sender.
    connect(unlockButton_, &QPushButton::clicked, this, [this]() { unlock(unlockButton_); });
    connect(password_, &QLineEdit::returnPressed, this, [this]() { unlock(password_); });
    // textEdited fires only for edits by the user, so the clear() calls in prepare and unlock do
    // not reset the colour or the message.
    connect(password_, &QLineEdit::textEdited, this, [this]() { controlTextDidChange(); });
}

QColor ProtectedViewController::wrongPasswordColour() { return QColor::fromRgbF(1.0f, 0.5109f, 0.5109f, 1.0f); }

void ProtectedViewController::setTextColour(const QColor &colour)
{
    QPalette palette = password_->palette();
    palette.setColor(QPalette::Text, colour);
    password_->setPalette(palette);
}

// Opens the file read-only and reads the first and last name from the row whose u_id is 1. If only
// one of them is set, that one is shown alone: first name "A" and an empty last name give "A".
QString ProtectedViewController::nomAffiche(const QString &file)
{
    QString prenom;
    QString nom;
    // A missing path or a directory opens no database, so the result is "Profil incomplet".
    if (QFileInfo(file).isFile()) {
        const sql::Connection db(file, sql::OpenMode::ReadOnly);
        sql::Statement query = db.prepare(QStringLiteral("SELECT u_prenom, u_nom FROM utilisateur WHERE u_id = 1;"));
        if (query.next()) {
            prenom = query.columnText(0);
            nom = query.columnText(1);
        }
    }
    if (prenom.isEmpty() && nom.isEmpty())
        return QStringLiteral("Profil incomplet");
    if (prenom.isEmpty())
        return nom;
    if (nom.isEmpty())
        return prenom;
    // Both present: the first name, a space, then the last name.
    return QStringLiteral("%1 %2").arg(prenom, nom);
}

void ProtectedViewController::prepare(const QString &file, FilesViewController *delegateTab, filesProtocol *delegate)
{
    // Shows only the name of the file, without its folder.
    filenameLabel_->setText(QFileInfo(file).fileName());
    file_ = file;
    password_->clear();
    // Resets the base and text colours that a wrong try on an earlier showing may have left.
    QPalette palette = password_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    password_->setPalette(palette);
    messageLabel_->clear();
    delegateTab_ = delegateTab;
    delegate_ = delegate;
    // The database is opened again at each prepare, so a changed profile shows up the next time.
    firstLastNameLabel_->setText(nomAffiche(file));
}

void ProtectedViewController::showOver(QWidget *view)
{
    // With a null view nothing is laid, and the screen stays hidden.
    if (!view)
        return;
    overlay::lay(this, view);
}

void ProtectedViewController::showEvent(QShowEvent *event)
{
    ProtectedView::showEvent(event);
    // However the screen comes on view (laid over a shown view, or its view's
    // tab shown later), what the user types goes to the password.
    password_->setFocus(Qt::OtherFocusReason);
}

void ProtectedViewController::removeFromView() { overlay::remove(this); }

bool ProtectedViewController::isShown() const { return overlay::isLaid(this); }

void ProtectedViewController::controlTextDidChange()
{
    setTextColour(Qt::black);
    messageLabel_->clear();
}

void ProtectedViewController::unlock(QObject *)
{
    // Without a file there is nothing this screen may open.
    if (file_.isEmpty() || !verrou::isPassword(password_->text(), file_)) {
        // The red stays until the next edit by the user, when controlTextDidChange turns the text
        // back to black.
        setTextColour(wrongPasswordColour());
        messageLabel_->setText(QStringLiteral("Mot de passe incorrect."));
        // The next try is typed over the wrong one, even after a click on the button.
        password_->setFocus(Qt::OtherFocusReason);
        // Selecting all makes the next key typed replace the wrong password.
        password_->selectAll();
        return;
    }
    // The right password does not stay in the field after the screen goes away.
    password_->clear();
    messageLabel_->clear();
    // Either delegate may take the screen away itself; it is removed in any case.
    QPointer<ProtectedViewController> self(this);
    // The QPointer becomes null if a delegate destroys this screen, so each later step checks it
    // before using this object.
    if (delegateTab_)
        delegateTab_->fileHasBeenUnlocked();
    if (self && delegate_)
        delegate_->fileHasBeenUnlocked();
    if (self)
        removeFromView();
}
