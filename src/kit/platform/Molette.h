#pragma once
// The mouse wheel over a form scrolls the form. A pop-up list, a number or a
// date field (every QComboBox and QAbstractSpinBox of the application) changes
// under the wheel only while it has the keyboard focus, as in the usual desktop
// forms; otherwise the wheel goes on to what holds it (the form's scroll area),
// and the wheel never gives such a control the focus.
//
//     QApplication app(argc, argv);
//     platform::installeLaMolette();

namespace platform {

// Once for the application; later calls change nothing.
void installeLaMolette();

} // namespace platform
