#pragma once
// Pieces shared by the two period windows: their date and day-count fields,
// and the no-file message.

#include <QString>

class QDateEdit;
class QLineEdit;
class QWidget;

namespace formulaireperiode {

QDateEdit *champDate(QWidget *parent, const QString &nom);
QLineEdit *champJours(QWidget *parent, const QString &nom);
QString messageSansFichier();

} // namespace formulaireperiode
