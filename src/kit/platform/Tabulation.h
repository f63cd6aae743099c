#pragma once
// Tab moves from control to control. A list the user only reads (every item
// view of the application that edits nothing) is one stop: Tab leaves it for
// the next control (its "Modifier" button...), the arrow keys move within it.
// Qt's own views would take Tab from cell to cell and keep the keyboard in
// the list.
//
//     QApplication app(argc, argv);
//     platform::installeLaTabulation();

namespace platform {

// Once for the application; later calls change nothing.
void installeLaTabulation();

} // namespace platform
