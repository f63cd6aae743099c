// The dated legal tables that the record base offers to every record object.
#include "base/Functions.h"
#include "base/Lookups.h"
#include "base/Ruvedovazavu.h"
#include "base/ValeursDatees.h"

namespace valeursdatees {

// Walks the table from its first entry and keeps the value of the last entry whose start is not
// after the day, so the entries must be in ascending start order.
double valeurEnVigueur(std::initializer_list<ValeurDatee> table, double avant, const QDate &jour)
{
    double valeur = avant;
    if (!jour.isValid())
        return valeur;
    for (const ValeurDatee &entree : table) {
        // The first start after the day ends the walk. Example: for 2013-06-15, with starts
        // 2012-01-01 (47) and 2014-01-01 (48), the walk keeps 47 and stops at 2014.
        if (entree.debut > jour)
            break;
        valeur = entree.valeur;
    }
    return valeur;
}

} // namespace valeursdatees

using valeursdatees::valeurEnVigueur;

// A day before 2004-07-01 also gets 7.61, because 'avant' equals the first entry; from 2020-01-01
// on the value stays 10.15.
double Ruvedovazavu::smicHoraireEnCours(const QDate &date) const
{
    return valeurEnVigueur({{QDate(2004, 7, 1), 7.61},  {QDate(2005, 7, 1), 8.03},  {QDate(2006, 7, 1), 8.27},
                            {QDate(2007, 7, 1), 8.44},  {QDate(2008, 5, 1), 8.63},  {QDate(2008, 7, 1), 8.71},
                            {QDate(2009, 7, 1), 8.82},  {QDate(2010, 1, 1), 8.86},  {QDate(2011, 1, 1), 9.00},
                            {QDate(2011, 12, 1), 9.19}, {QDate(2012, 1, 1), 9.22},  {QDate(2012, 7, 1), 9.40},
                            {QDate(2013, 1, 1), 9.43},  {QDate(2014, 1, 1), 9.53},  {QDate(2015, 1, 1), 9.61},
                            {QDate(2016, 1, 1), 9.67},  {QDate(2017, 1, 1), 9.76},  {QDate(2018, 1, 1), 9.88},
                            {QDate(2019, 1, 1), 10.03}, {QDate(2020, 1, 1), 10.15}},
                           7.61, date);
}

// Days before 2007-07-01 and invalid dates get 42; from 2015-01-01 on, 49.
double Ruvedovazavu::CsgCrdsPlafondEnCours(const QDate &date) const
{
    return valeurEnVigueur({{QDate(2007, 7, 1), 43.0},
                            {QDate(2008, 7, 1), 44.0},
                            {QDate(2009, 7, 1), 45.0},
                            {QDate(2012, 1, 1), 47.0},
                            {QDate(2014, 1, 1), 48.0},
                            {QDate(2015, 1, 1), 49.0}},
                           42.0, date);
}

// One change only: 1.8 up to 2011-12-31, and 1.5 from 2012-01-01 on.
double Ruvedovazavu::supplementAlsaceMoselle(const QDate &date) const
{
    return valeurEnVigueur({{QDate(2012, 1, 1), 1.5}}, 1.8, date);
}

// Before 2009-01-01 the ceiling is 121.33; the last entry, 145.58, holds from 2016-01-01 on.
double Ruvedovazavu::plafondAllocationJournaliereEnCours(const QDate &date) const
{
    return valeurEnVigueur({{QDate(2009, 1, 1), 129.34},
                            {QDate(2010, 1, 1), 130.51},
                            {QDate(2011, 1, 1), 133.27},
                            {QDate(2012, 7, 1), 137.12},
                            {QDate(2013, 7, 1), 139.61},
                            {QDate(2014, 7, 1), 141.55},
                            {QDate(2016, 1, 1), 145.58}},
                           121.33, date);
}

// Besides returning the end, it records the period's extension in allongementPeriodeDeReference_.
// With no valid end in the base, the member is set to 0 and the result is an invalid date;
// otherwise the result is the end pushed out by that extension.
QDate Ruvedovazavu::retrouveDateFinDePeriodeEnCours()
{
    const lookups::PeriodeEnCours periode = lookups::bornesPeriodeEnCours(db_);
    allongementPeriodeDeReference_ = periode.fin.isValid() ? periode.allongement : 0;
    return periode.fin.isValid() ? periode.finAllongee() : QDate();
}


// Asks the lookup on this object's database on each call; nothing is cached here.
int Ruvedovazavu::allongementPeriode(const QDate &debut, const QDate &fin) const
{
    return lookups::allongement(db_, debut, fin);
}

// ---------------------------------------------------------------- Class-level tables

int Functions::nombreHeuresParJourPour(const QString &emploi)
{
    // Only these two exact, case-sensitive names get 8 hours; any other text, the empty one
    // included, gets 12.
    if (emploi == QStringLiteral("Ouvrier") || emploi == QStringLiteral("Technicien"))
        return 8;
    return 12;
}

// Same rule as the record object's table, but the last entry here is 2017-01-01, so any later day
// reads 9.76.
double Functions::smicHoraireEnCours(const QDate &date)
{
    return valeurEnVigueur({{QDate(2004, 7, 1), 7.61},  {QDate(2005, 7, 1), 8.03},  {QDate(2006, 7, 1), 8.27},
                            {QDate(2007, 7, 1), 8.44},  {QDate(2008, 5, 1), 8.63},  {QDate(2008, 7, 1), 8.71},
                            {QDate(2009, 7, 1), 8.82},  {QDate(2010, 1, 1), 8.86},  {QDate(2011, 1, 1), 9.00},
                            {QDate(2011, 12, 1), 9.19}, {QDate(2012, 1, 1), 9.22},  {QDate(2012, 7, 1), 9.40},
                            {QDate(2013, 1, 1), 9.43},  {QDate(2014, 1, 1), 9.53},  {QDate(2015, 1, 1), 9.61},
                            {QDate(2016, 1, 1), 9.67},  {QDate(2017, 1, 1), 9.76}},
                           7.61, date);
}

double Functions::plafondSecuriteSocialePour(int annee)
{
    // Every year from 2017 on reads 3269, and any year before 2014 reads 0.
    if (annee >= 2017)
        return 3269;
    if (annee == 2016)
        return 3218;
    if (annee == 2015)
        return 3170;
    if (annee == 2014)
        return 3129;
    return 0;
}
