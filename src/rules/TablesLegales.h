#pragma once
// Dated legal values: a value in force from a start day on.

#include <QDate>
#include <QList>
#include <QString>

#include <initializer_list>

struct FiltreContrats;

namespace regles {

struct ValeurDatee {
    QDate debut;
    double valeur;
};

// The value of the entry with the latest start day not after the day; a day
// before every start (or an invalid date) takes 'avant'.
double valeurEnVigueur(std::initializer_list<ValeurDatee> table, double avant, const QDate &jour);

// 12 for "Artiste", 8 for "Ouvrier" and "Technicien", 12 otherwise.
int nombreHeuresParJourPour(const QString &emploi);
// The class-level table of the hourly minimum wage (last entry 2017).
double smicHoraireEnCours(const QDate &date);
// Monthly social-security ceiling of a year (0 before 2014).
double plafondSecuriteSocialePour(int annee);
// The hours table of PoleEmploi::compteHeuresParEmploiEtParType, on the file.
QList<int> compteHeuresParEmploiEtParType(const QString &mode, const QDate &debut, const QDate &fin,
                                          const FiltreContrats &triDesContrats, const QString &path);

// Switch days of the rule sets.
inline QDate bascule2007() { return QDate(2007, 4, 1); }
inline QDate bascule2016() { return QDate(2016, 8, 1); }

} // namespace regles
