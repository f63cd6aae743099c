#pragma once
// The paid-leave estimate: the contracts that count for the leave fund over a
// leave year or chosen dates, their worked days and gross pay, the leave days
// earned and the allowances, and the "Congés Spectacles" report.

#include "rules/LabelValueRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class TextView;

namespace conges {

struct Periode {
    QDate du;
    QDate au;
    bool operator==(const Periode &) const = default;
};

// 1 April to 31 March: the leave year that holds today.
Periode anneeDeConges(const QDate &aujourdhui);

struct Estimation {
    Periode periode;            // the period shown
    QList<QVariantMap> contrats;  // counted contracts, by start date
    int joursRetenus = 0;       // d: worked days of the counted contracts
    int brutTotal = 0;          // G: gross pay in whole euros, cents dropped contract by contract
    bool calculee = false;      // figures computed (d above 0)
    double joursAcquis = 0.0;   // leave days earned
    int indemniteBrute = 0;     // 10 % of G, whole euros
    int indemniteNette = 0;     // 8 % of G, whole euros
};

// The contracts counted between two days, both included: done, flagged for
// the leave fund, of a kind other than 4, 100, 101 and 102, and lying wholly
// within the days. Rows keyed "Du", "Au", "Enseigne", "CP", "Emploi",
// "Heures", "Jours", "Salaire brut", "Salaire net", "Salaire net à payer",
// "Du SQLite" and "Au SQLite". Fills contrats, joursRetenus and brutTotal.
Estimation listeConges(const QString &path, const QDate &du, const QDate &au);

// The estimate for mode "COMPLET" (the leave year of today) or "PERIODE" (du
// to au); nothing for another mode or without a file.
Estimation congesSpectacles(const QString &path, const QString &mode, const QDate &du, const QDate &au,
                            const QDate &aujourdhui = QDate::currentDate());

double joursAcquisPour(int joursRetenus);  // ceil(d / 24 × 2.5), at most 30
int indemnite(int brutTotal, int pourcentage);  // brutTotal × pourcentage ÷ 100, truncated

// The seven rows of the statistics grid with empty values.
QList<LabelValueRow> grilleVide();
// The grid of an estimate: its figures when computed, else empty values.
QList<LabelValueRow> grilleStatistiques(const Estimation &estimation);

// The "Congés Spectacles" report: the period, the summary (rows 2 to 6 of the
// statistics grid, as shown) and the contracts in the order given.
void compteRendu(TextView &view, const Periode &periode, const QList<LabelValueRow> &statistiques,
                 const QList<QVariantMap> &contrats, bool sectionCompteRendu, bool sectionListe);

} // namespace conges
