#pragma once
// What the three screens of social security, paid leave and neighbouring
// rights share in their look: the title, the bottom bar with its pane
// selector, the width of their date fields, the side panel of an entry form,
// small labelled rows, their alerts.

#include <QString>
#include <QStringList>

#include <initializer_list>

class BottomBar;
class ChampDate;
class QObject;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class SegmentedControl;

namespace habillage {

// The screen's title at its top left.
QLabel *titre(const QString &text, QWidget *parent);
// The bottom bar holding the pane selector at its left; its layout takes the
// screen's buttons after it.
BottomBar *barreDuBas(QWidget *parent, SegmentedControl **segments, const QStringList &labels,
                      QHBoxLayout **layout);
QPushButton *bouton(const QString &title, const QString &name, QWidget *parent);
// The date fields of the three screens keep room for a whole date.
void largeurDesDates(std::initializer_list<ChampDate *> champs);
// The side panel of an entry form, of a fixed width, light background.
QWidget *panneauLateral(QWidget *parent, int largeur);
// A label above its field, in the side panels.
void ajouteChamp(QBoxLayout *layout, const QString &label, QWidget *field);
// A short grey note.
QLabel *note(const QString &text, QWidget *parent);
// The panes of the bottom selector, each filling the left area.
void montrePanneau(QStackedWidget *panes, int index);
// An alert with its one button "Fermer".
void alerte(const QString &titre, const QString &message, QObject *fenetre);
// The same for a refusal about one of the form's fields (none: the alert alone):
// the field has the keyboard again, its text selected.
void alerte(const QString &titre, const QString &message, QObject *fenetre, QWidget *champ);
// What an action needing a dossier says when none is open.
QString aucunFichier();

} // namespace habillage
