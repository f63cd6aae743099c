#pragma once
// What the first window does not need waits until it has been painted once:
// the window shows sooner, the rest follows in the next turn of the loop.

#include <functional>

class QWidget;

namespace platform {

// Watches for the window's first paint; to call before the window is shown
// (the first paint may come with show() itself).
void guettePremierAffichage(QWidget &fenetre);

// Runs the work once the watched window has been painted for the first time;
// at once when it was painted already or is not watched (tests).
void apresPremierAffichage(QWidget &fenetre, std::function<void()> travail);

// For the start-up benchmark: with TRAMELO_QUIT_AFTER_FIRST_PAINT set in the
// environment, the process ends as soon as the window has been painted once,
// so that a timer outside the process measures exec to first painted window.
// Does nothing otherwise.
void quitteApresPremierAffichage(QWidget &fenetre);

} // namespace platform
