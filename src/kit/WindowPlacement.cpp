#include "kit/WindowPlacement.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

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

void centreOver(QWidget &window, const QWidget *other)
{
    if (!other)
        return;
    // Frames include the decorations, as the window frames of the desktop do.
    const QRect over = other->frameGeometry();
    const QRect own = window.frameGeometry();
    const float x = float(over.x()) + (float(over.width()) - float(own.width())) / 2.0f;
    const float y = float(over.y()) + (float(over.height()) - float(own.height())) / 2.0f;
    window.move(int(x), int(y));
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
