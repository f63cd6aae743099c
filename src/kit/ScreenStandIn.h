#pragma once
// The face of a screen that does not exist yet: its title and a notice. The
// screen's controls the shell drives are created but not laid out, so that
// the shell's calls run while nothing of them shows.

class QString;
class QWidget;

namespace standin {
// The notice every such screen shows.
QString notice();
// Lays the title and the notice out in the screen's view.
void decorate(QWidget *screen, const QString &title);
} // namespace standin
