#pragma once
// Dated legal values: a value in force from a start day on.

#include <QDate>

#include <initializer_list>

namespace regles {

struct ValeurDatee {
    QDate debut;
    double valeur;
};

// The value of the entry with the latest start day not after the day; a day
// before every start (or an invalid date) takes 'avant'.
double valeurEnVigueur(std::initializer_list<ValeurDatee> table, double avant, const QDate &jour);

// Switch days of the rule sets.
inline QDate bascule2007() { return QDate(2007, 4, 1); }
inline QDate bascule2016() { return QDate(2016, 8, 1); }

} // namespace regles
