#pragma once
// Pieces shared by the two period windows: the bounds of their date fields,
// their day-count fields, and the no-file message.

#include <QString>

#include <initializer_list>

class ChampDate;
class QLineEdit;
class QWidget;

namespace formulaireperiode {

// Every proposed date is accepted: no bound and no order between the two.
void bornesLarges(std::initializer_list<ChampDate *> champs);
QLineEdit *champJours(QWidget *parent, const QString &nom);
QString messageSansFichier();

} // namespace formulaireperiode
