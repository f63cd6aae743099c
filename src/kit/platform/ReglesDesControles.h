#pragma once
// How the controls of every window take the wheel and the keyboard, as in the
// usual desktop forms.
//
// The mouse wheel over a form scrolls the form. A pop-up list, a number or a
// date field (every QComboBox and QAbstractSpinBox of the application) changes
// under the wheel only while it has the keyboard focus; otherwise the wheel
// goes on to what holds it (the form's scroll area), and the wheel never gives
// such a control the focus.
//
// Tab moves from control to control. A list the user only reads (every item
// view that edits nothing) is one stop: Tab leaves it for the next control
// (its "Modifier" button...), the arrow keys move within it. Qt's own views
// would take Tab from cell to cell and keep the keyboard in the list.
//
//     QApplication app(argc, argv);
//     platform::installeLesReglesDesControles();

namespace platform {

// Once for the application; later calls change nothing.
void installeLesReglesDesControles();

} // namespace platform
