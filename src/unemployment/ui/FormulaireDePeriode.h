#pragma once
// Pieces shared by the two period windows: their date and day-count fields,
// and the no-file message.

#include <QString>

class QDateEdit;
class QLineEdit;
class QWidget;

namespace formulaireperiode {

// The kit's date field; `libelle` is its label as the window shows it.
QDateEdit *champDate(QWidget *parent, const QString &nom, const QString &libelle);
QLineEdit *champJours(QWidget *parent, const QString &nom);
QString messageSansFichier();

} // namespace formulaireperiode
