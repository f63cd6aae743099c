#include "kit/forms/PopOvers.h"

#include "kit/platform/ReglesDesControles.h"

#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Between the anchor and the panel, and between the panel and its window's edges.
constexpr int gap = 4;

bool takesFocus(const QFrame &panel, const QWidget *w)
{
    return panel.isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
}

// What the user types goes to the panel's first field, in reading order, not
// to the control that opened it; a panel of buttons only (a confirmation) has
// its default one focused.
void focusFirstField(QFrame &panel)
{
    QWidget *button = nullptr;
    for (QWidget *w : platform::ordreDeLecture(&panel)) {
        if (!takesFocus(panel, w))
            continue;
        auto *push = qobject_cast<QPushButton *>(w);
        if (!push) {
            w->setFocus(Qt::PopupFocusReason);
            return;
        }
        if (!button || push->isDefault())
            button = push;
    }
    if (button)
        button->setFocus(Qt::PopupFocusReason);
}

// Return or Enter works as in a dialog: it presses the button that has the
// focus, else the default one (the fields let the key through). False when
// the key is another or there is no button to press.
bool pressOnReturn(QFrame &panel, const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *focused = qobject_cast<QPushButton *>(panel.focusWidget());
    if (focused && takesFocus(panel, focused)) {
        focused->click();
        return true;
    }
    for (QPushButton *button : panel.findChildren<QPushButton *>())
        if (button->isDefault() && button->isEnabled() && button->isVisible()) {
            button->click();
            return true;
        }
    return false;
}
// Catches the Return that the form's fields let through (a default button
// outside a dialog does not take it by itself).
class DefaultButtonOnReturn : public QObject {
public:
    explicit DefaultButtonOnReturn(QWidget *form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A form closed in its window (a side form collapsed) takes no key,
        // nor saves on Return.
        if (watched != form_ || event->type() != QEvent::KeyPress || !form_->isVisibleTo(form_->window()))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (focused && form_->isAncestorOf(focused) && focused->isEnabled() && focused->isVisible()) {
            event->accept();
            focused->click();
            return true;
        }
        for (QPushButton *button : form_->findChildren<QPushButton *>())
            if (button->isDefault() && button->window() == form_->window() && button->isEnabled() &&
                button->isVisibleTo(form_)) {
                event->accept();
                button->click();
                return true;
            }
        return false;
    }

private:
    QWidget *form_;
};
} // namespace

void returnPressesDefaultButton(QWidget *form)
{
    form->installEventFilter(new DefaultButtonOnReturn(form));
}

PopUpPanel::PopUpPanel(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
}

void PopUpPanel::ouvreSur(QWidget *anchor)
{
    adjustSize();
    QPoint at = QCursor::pos();
    if (anchor) {
        at = anchor->mapToGlobal(QPoint(0, -height() - gap));
        const QScreen *screen = anchor->screen();
        const QRect zone = screen ? screen->availableGeometry() : QRect();
        if (at.y() < zone.top())
            at = anchor->mapToGlobal(QPoint(0, anchor->height() + gap));
        if (zone.isValid())
            at.setX(std::clamp(at.x(), zone.left(), std::max(zone.left(), zone.right() - width())));
    }
    ouvertA_ = at;
    move(at);
    show();
    focusFirstField(*this);
}

void PopUpPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape is the base's: it closes a pop-up.
    if (!pressOnReturn(*this, event))
        QFrame::keyPressEvent(event);
}

void PopUpPanel::setVisible(bool visible)
{
    // Hidden or shown by its screen (saved, cancelled, another dossier), it
    // no longer waits for an alert to close.
    if (alerte_)
        alerte_->removeEventFilter(this);
    alerte_ = nullptr;
    rouvrir_ = false;
    QFrame::setVisible(visible);
}

void PopUpPanel::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // A modal alert about the panel's values closes a pop-up window as it
    // shows: the panel comes back as the user left it once the alert is gone.
    QWidget *champ = focusWidget();
    champ_ = champ && isAncestorOf(champ) ? champ : nullptr;
    attendLAlerte();
}

bool PopUpPanel::attendLAlerte()
{
    for (QWidget *fenetre : QApplication::topLevelWidgets()) {
        if (fenetre == this || !fenetre->isVisible() || fenetre->windowModality() == Qt::NonModal ||
            fenetre->isAncestorOf(this) || isAncestorOf(fenetre))
            continue;
        alerte_ = fenetre;
        fenetre->installEventFilter(this);
        return true;
    }
    return false;
}

bool PopUpPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == alerte_ && event->type() == QEvent::Hide) {
        alerte_->removeEventFilter(this);
        alerte_ = nullptr;
        rouvrir_ = true;
        // Later, as the screen may ask another question or close the panel.
        QTimer::singleShot(0, this, [this] {
            if (!rouvrir_ || attendLAlerte())
                return;
            move(ouvertA_);
            show();
            if (champ_ && champ_->isVisibleTo(this))
                champ_->setFocus(Qt::PopupFocusReason);
            else
                focusFirstField(*this);
        });
    }
    return QFrame::eventFilter(watched, event);
}

PopOverPanel::PopOverPanel(QWidget *window, const QString &title, ButtonMaker makeButton)
    : QFrame(window), makeButton_(std::move(makeButton))
{
    if (!makeButton_)
        makeButton_ = [](const QString &t, bool, QWidget *parent) { return new QPushButton(t, parent); };
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 90));
    setGraphicsEffect(shadow);

    content_ = new QVBoxLayout(this);
    content_->setContentsMargins(16, 12, 16, 12);
    content_->setSpacing(10);
    if (!title.isEmpty()) {
        auto *heading = new QLabel(title, this);
        heading->setTextFormat(Qt::PlainText);
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.1);
        heading->setFont(font);
        content_->addWidget(heading);
    }
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form_->setHorizontalSpacing(10);
    form_->setVerticalSpacing(8);
    content_->addLayout(form_);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    cancel_ = makeButton_(QStringLiteral("Annuler"), false, this);
    buttons_->addWidget(cancel_);
    content_->addLayout(buttons_);
    connect(cancel_, &QPushButton::clicked, this, &PopOverPanel::ferme);
    hide();
}

QPushButton *PopOverPanel::addValidation(const QString &title)
{
    QPushButton *button = makeButton_(title, true, this);
    button->setDefault(true);
    buttons_->addWidget(button);
    return button;
}

void PopOverPanel::ouvreSur(QWidget *anchor)
{
    QWidget *window = parentWidget();
    adjustSize();
    QPoint at(16, 16);
    if (anchor && window) {
        const QPoint origin = anchor->mapTo(window, QPoint(0, 0));
        at = QPoint(origin.x(), origin.y() - height() - gap);
        if (at.y() < gap)
            at.setY(origin.y() + anchor->height() + gap);
        at.setX(std::clamp(at.x(), gap, std::max(gap, window->width() - width() - gap)));
        at.setY(std::clamp(at.y(), gap, std::max(gap, window->height() - height() - gap)));
    }
    QWidget *focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused))
        retour_ = focused;
    move(at);
    show();
    raise();
    focusFirstField(*this);
}

void PopOverPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        ferme();
        return;
    }
    if (!pressOnReturn(*this, event))
        QFrame::keyPressEvent(event);
}

bool PopOverPanel::focusNextPrevChild(bool next)
{
    // Hidden, the panel lets the keyboard go out of it as any control does.
    QWidget *depuis = QApplication::focusWidget();
    if (!isVisible() || !depuis || !isAncestorOf(depuis))
        return QFrame::focusNextPrevChild(next);
    // The window's chain, in the order the user reads it, is a ring: the
    // panel's next control is the next of its own along it.
    for (QWidget *w = next ? depuis->nextInFocusChain() : depuis->previousInFocusChain(); w != depuis;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void PopOverPanel::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Left to itself, the keyboard would go to the next control of the
    // window (the side bar), far from the form the user was filling.
    if (isAncestorOf(QApplication::focusWidget()) && retour_ && retour_->isVisible() && retour_->isEnabled())
        retour_->setFocus(Qt::OtherFocusReason);
    emit fermee();
}
