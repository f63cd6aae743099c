#pragma once
// Small building blocks of the auxiliary windows' forms: a switch with its
// label, a section title, a read-only path field and a wrapping note.

#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QWidget;
class RVSwitch;

namespace formrows {

// Makes the images of the interface library (the application's logo) readable
// wherever the windows are built, tests included.
void ensureResources();

// A row holding the switch, then its label; a click on the label toggles the
// switch as a click on the switch does.
QWidget *switchRow(RVSwitch *control, const QString &label, QWidget *parent = nullptr);
// A bold title above a group of rows.
QLabel *sectionTitle(const QString &text, QWidget *parent = nullptr);
// A grey explanatory text that wraps.
QLabel *note(const QString &text, QWidget *parent = nullptr);
// A read-only field showing a path (the path controls of the windows).
QLineEdit *pathField(QWidget *parent = nullptr);
// Shows a path in a path field; the whole path stays readable in its tool tip.
void showPath(QLineEdit *field, const QString &path);

// The list-and-form split of the screens and windows: a thin handle, panes that
// never collapse, added to the layout.
QSplitter *splitView(QBoxLayout *layout, QWidget *parent);
// The list's pages (list, statistics, charts) ask for the room of the page
// shown only: a wide chart page that is hidden does not keep the list from
// giving its room to the form. Called once the pages are added.
void sizedByShownPage(QStackedWidget *pages);

} // namespace formrows
