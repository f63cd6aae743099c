#pragma once
// Small pieces the manager module's screen and windows share: buttons, grids,
// the title bar above a list, the pop-overs, and the status images of the
// quotes list.

#include "kit/forms/PopOvers.h"

#include <QFrame>
#include <QIcon>
#include <QString>

struct ResultatManager;

class QAbstractItemView;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace managerui {

// A flat button of the kit in one of its named styles.
QPushButton *bouton(const QString &titre, QWidget *parent, const QString &style = QStringLiteral("Default"));
// A list: whole rows selected one at a time, 30-point rows, nothing edited in
// place, never re-sorted; vertical lines as the preference says.
void prepareGrille(QAbstractItemView *vue);
// A bar holding a bold title and, on its right, the buttons of the list beneath it.
QWidget *barreDeTitre(const QString &titre, QWidget *parent, QHBoxLayout **boutons);
// Tells the user why an action was refused: the alert sheet of the alert
// helper, or the information panel of the invoiced-quote rule. Nothing for a
// result that is done or refused without a word.
// With a field: the one the refusal is about has the keyboard first, its
// text selected to be typed over, and has it again once the alert is closed.
void signale(const ResultatManager &resultat, QWidget *fenetre, QWidget *champ = nullptr);
// The new-discount fields of a window or of the quote editor as a new discount
// starts, as after one is added: 0 and no note, in the unit last chosen.
void nouvelleRemise(QLineEdit *montant, QLineEdit *note);
// The status image of the quotes list, by its name ("REDIGEE"...): a coloured tag.
QIcon imageDeStatut(const QString &nom);

} // namespace managerui

// The manager's popovers: the kit's panel with the module's buttons and a
// rounded border.
class PopOver : public PopOverPanel {
    Q_OBJECT
public:
    PopOver(const QString &titre, QWidget *window);
};
