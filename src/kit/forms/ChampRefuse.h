#pragma once
// A save refused because of what one field holds (an amount that is no
// number, a day that does not exist, a name left empty) gives that field the
// keyboard with its whole text selected, before the alert says why: once the
// alert is closed, what the user types replaces what was refused, whichever
// field or button had the keyboard when the save was asked for. The field's
// page is shown and the field scrolled into view; the alert is shown over the
// field's own window (a pop-up window of payments included), which has the
// keyboard again once it is closed.
//
//   const std::optional<double> montant = Functions::lisMontantSaisi(amount_->text(), champ, &refus);
//   if (!montant) {
//       champrefuse::alerte(amount_, titre, refus);
//       return;
//   }

#include <QString>

#include <initializer_list>
#include <utility>

class QObject;
class QWidget;

namespace champrefuse {

// The field of a form a refusal names by its label, among the form's
// (label, field) pairs; none when no label matches (a refusal that names none).
QWidget *nomme(const QString &nom, std::initializer_list<std::pair<QString, QWidget *>> champs);

// The keyboard in the field, its text selected (a text field, a date or number
// field, an editable pop-up). Nothing for a field that is not there.
void rendLeClavier(QWidget *champ);

// rendLeClavier, then the alert (its title, message and one button) over the
// field's window. Without a field (a refusal that names none), the alert
// alone, over sansChamp (the main window when none).
void alerte(QWidget *champ, const QString &titre, const QString &message,
            const QString &bouton = QStringLiteral("Fermer"), QObject *sansChamp = nullptr);

// The same for a field saved as the keyboard leaves it (its editing ended by
// Tab or a click elsewhere): the alert at once, the keyboard back in the
// field once the move that ended its editing is over.
void alerteEnSortant(QWidget *champ, const QString &titre, const QString &message,
                     const QString &bouton = QStringLiteral("Fermer"));

} // namespace champrefuse
