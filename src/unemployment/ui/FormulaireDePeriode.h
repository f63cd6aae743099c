#pragma once
// Pieces shared by the two period windows: the bounds of their date fields,
// their day-count fields, and the no-file message.

#include "unemployment/GestionPeriodes.h"

#include <QString>

#include <array>
#include <initializer_list>

class ChampDate;
class QLineEdit;
class QWidget;

namespace formulaireperiode {

// Every proposed date is accepted: no bound and no order between the two.
void bornesLarges(std::initializer_list<ChampDate *> champs);
QLineEdit *champJours(QWidget *parent, const QString &nom);
// The field a refused save is about: the end before the start, the first
// count refused (paid leave, wage deferral, waiting days); none for another
// refusal.
QWidget *champDuRefus(GestionPeriodes::Resultat resultat, const FormulairePeriode &formulaire, QWidget *fin,
                      const std::array<QWidget *, 3> &jours);
QString messageSansFichier();

} // namespace formulaireperiode
