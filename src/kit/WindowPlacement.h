#pragma once
// Placement of the windows: within the screen, centred over another window,
// and their level (normal, or floating above the application's other windows).

#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace windowplacement {

// Levels as the openers name them.
constexpr int NormalLevel = 0;
constexpr int FloatingLevel = 3;

// Moves the window so that it is centred over the other one:
// origin = other origin + (other size - window size) / 2, kept within the
// screen the other one is on (frameCentredOver), frames included; a window
// larger than that screen is made smaller, never below its minimum size.
// Nothing happens when the other window is missing.
void centreOver(QWidget &window, const QWidget *other);

// The frame `own` moved the least, and made smaller where it is larger, to
// lie within `available` (a screen less its panels), never below `minimum`
// (nor above its own size): a frame that still does not fit keeps its title
// bar on it, its left and top edges. An empty `available` leaves it as it is.
QRect frameWithin(const QRect &own, const QRect &available, const QSize &minimum);

// The frame `own` centred over the frame `over`, then kept within
// `available` (frameWithin).
QRect frameCentredOver(const QRect &own, const QRect &over, const QRect &available, const QSize &minimum);

// The origin of the frame `own` centred over the frame `over` and kept within
// `available` at its own size.
QPoint originCentredOver(const QRect &own, const QRect &over, const QRect &available);

// Escape (unless left out) and Ctrl+W (the platform's Close) close the window,
// as an auxiliary window closes. Escape is left to what is open inside first
// (a drop-down list, a calendar): it closes the window only when none took it.
// Adding them twice adds nothing.
void closesFromKeyboard(QWidget &window, bool escape = true);

// The keys that do it: Escape when asked, Ctrl+W and each key the platform
// binds to Close, every one once (a key bound twice on a window is ambiguous
// and triggers neither; X11 binds Close to Ctrl+W alone).
QList<QKeySequence> closeKeys(const QList<QKeySequence> &platformClose, bool escape);

// Floating keeps the window above the others; any other level is normal.
void setLevel(QWidget &window, int level);
int level(const QWidget &window);

} // namespace windowplacement
