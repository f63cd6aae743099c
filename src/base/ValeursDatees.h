#pragma once
// Dated legal values: a value in force from a start day on.

#include <QDate>

#include <initializer_list>

namespace valeursdatees {

struct ValeurDatee {
    QDate debut;
    double valeur;
};

// The value of the entry with the latest start day not after the day; a day
// before every start (or an invalid date) takes 'avant'.
double valeurEnVigueur(std::initializer_list<ValeurDatee> table, double avant, const QDate &jour);

} // namespace valeursdatees
