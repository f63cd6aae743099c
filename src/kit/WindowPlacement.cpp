#include "kit/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace windowplacement {

namespace {

// Escape closes the window only when nothing inside took it: an open
// drop-down list or calendar closes alone, as in a dialog. A shortcut would
// be taken before them.
class FermeAEchap : public QObject {
public:
    explicit FermeAEchap(QWidget &window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        event->accept();
        window_.close();
        return true;
    }

private:
    QWidget &window_;
};

} // namespace

QRect frameWithin(const QRect &own, const QRect &available, const QSize &minimum)
{
    if (available.isEmpty())
        return own;
    // Made smaller only down to its smallest, and never made larger.
    const QSize size = own.size().boundedTo(available.size()).expandedTo(minimum.boundedTo(own.size()));
    QRect frame(own.topLeft(), size);
    // A frame still larger than the screen keeps its title bar, and the
    // buttons that close and move it, on the screen: its left and top edges.
    frame.moveLeft(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())));
    frame.moveTop(std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
    return frame;
}

QRect frameCentredOver(const QRect &own, const QRect &over, const QRect &available, const QSize &minimum)
{
    const float x = float(over.x()) + (float(over.width()) - float(own.width())) / 2.0f;
    const float y = float(over.y()) + (float(over.height()) - float(own.height())) / 2.0f;
    return frameWithin(QRect(QPoint(int(x), int(y)), own.size()), available, minimum);
}

QPoint originCentredOver(const QRect &own, const QRect &over, const QRect &available)
{
    return frameCentredOver(own, over, available, own.size()).topLeft();
}

void centreOver(QWidget &window, const QWidget *other)
{
    if (!other)
        return;
    // Frames include the decorations, as the window frames of the desktop do.
    const QRect over = other->frameGeometry();
    const QScreen *screen = QGuiApplication::screenAt(over.center());
    if (!screen)
        screen = other->screen();
    // A window not shown yet has no frame: the other one's tells what the
    // desktop will add around it, which must stay on the screen too.
    QRect own = window.frameGeometry();
    QSize decorations = own.size() - window.geometry().size();
    if (own == window.geometry()) {
        decorations = other->frameGeometry().size() - other->geometry().size();
        own.setSize(own.size() + decorations);
    }
    // Never smaller than its controls need.
    const QSize smallest = window.minimumSize().expandedTo(window.minimumSizeHint()) + decorations;
    const QRect frame = frameCentredOver(own, over, screen ? screen->availableGeometry() : QRect(), smallest);
    if (frame.size() != own.size())
        window.resize(frame.size() - decorations);
    window.move(frame.topLeft());
}

QList<QKeySequence> closeKeys(const QList<QKeySequence> &platformClose, bool escape)
{
    QList<QKeySequence> touches;
    if (escape)
        touches.append(QKeySequence(Qt::Key_Escape));
    touches.append(QKeySequence(Qt::CTRL | Qt::Key_W));
    for (const QKeySequence &touche : platformClose)
        if (!touche.isEmpty() && !touches.contains(touche))
            touches.append(touche);
    return touches;
}

void closesFromKeyboard(QWidget &window, bool escape)
{
    static const char *const marque = "tramelo_closesFromKeyboard";
    if (window.property(marque).toBool())
        return;
    window.setProperty(marque, true);
    if (escape)
        window.installEventFilter(new FermeAEchap(window));
    for (const QKeySequence &touches : closeKeys(QKeySequence::keyBindings(QKeySequence::Close), false)) {
        auto *raccourci = new QShortcut(touches, &window);
        raccourci->setContext(Qt::WindowShortcut);
        QObject::connect(raccourci, &QShortcut::activated, &window, &QWidget::close);
    }
}

void setLevel(QWidget &window, int level)
{
    const bool floating = level == FloatingLevel;
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == floating)
        return;
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, floating);
    // Changing a window flag hides the window: show it again where it was.
    if (visible)
        window.show();
}

int level(const QWidget &window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? FloatingLevel : NormalLevel;
}

} // namespace windowplacement
