#pragma once
// How the controls of every window take the wheel and the keyboard, as in the
// usual desktop forms.
//
// The mouse wheel over a form scrolls the form. A pop-up list, a number or a
// date field (every QComboBox and QAbstractSpinBox of the application) changes
// under the wheel only while it has a keyboard focus the user gave it (Tab,
// Maj+Tab, a click, its label's shortcut, and kept while its own list is open
// or another window is used); otherwise the wheel goes on to what holds it
// (the form's scroll area). A focus the user did not give (a window opening, a
// pop-over showing, a form putting the keyboard in its first field) does not
// let the wheel change a value, and the wheel never gives such a control the
// focus.
//
// Tab moves from control to control in reading order: what a window shows is
// read row by row, top to bottom, left to right within a row, each container's
// controls in one block (a list on the left is read before the form on its
// right), whatever order the controls were made in. The order is taken from
// what the window shows as Tab is pressed, so pages and forms shown later, and
// controls that come and go, are in their place. A text that takes Tab itself
// and a table typed into keep their Tab; Qt's own windows keep their order.
//
// A list the user only reads (every item view that edits nothing) is one stop:
// Tab leaves it for the next control (its "Modifier" button...), the arrow
// keys move within it. Qt's own views would take Tab from cell to cell and
// keep the keyboard in the list.
//
// Return or Enter presses the button that has the keyboard (a push or tool
// button, or one the program draws; not a check box), as Space does, in every
// window as in a dialog. In a dialog, and on a default button, the button's
// own handling stays (it presses once); a field keeps its Return.
//
// A window shown again opens as it did the first time, in its first control:
// the field the user left it in is forgotten as it hides, unless the program
// put the keyboard elsewhere meanwhile. A control that is not shown never
// keeps the keyboard: a key reaching it (a form closed while a field of its
// had the keyboard) is not typed into it, and it lets go of the keyboard.
//
//     QApplication app(argc, argv);
//     platform::installeLesReglesDesControles();

#include <QList>

class QWidget;

namespace platform {

// Once for the application; later calls change nothing.
void installeLesReglesDesControles();

// The controls Tab reaches within `conteneur` (a pop-over, a form), shown
// and enabled, in the reading order above.
QList<QWidget *> ordreDeLecture(QWidget *conteneur);

} // namespace platform
