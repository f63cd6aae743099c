#pragma once
// The monthly totals of the dashboard: for one calendar year, twelve rows
// (January first) of what the worker earned each month: salaries of the
// contracts done, the unemployment allowance (received, or estimated from the
// previous month's hours and the validated daily rate), the self-employed
// turnover of three kinds, the contributions on it and a total.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

struct CumulMensuel {
    QString mois;                   // "janvier" ... "décembre"
    int heuresAnnexes = 0;          // hours of the contracts done, self-employed kinds 100 to 102 left out
    std::optional<double> annexes;  // salaries by the salary segment; none without a segment
    double allocations = 0;         // "Allocations Pôle Emploi"
    double aeAchatRevente = 0;      // turnover of kind 100
    double aeBIC = 0;               // kind 101
    double aeBNC = 0;               // kind 102
    double aeCharges = 0;           // contributions, in whole euros
    double total = 0;

    // Keyed by the column identifiers of the totals table.
    QVariantMap toMap() const;
};

class CumulsRevenus {
public:
    // The salary segment: gross, net, net to pay.
    enum Salaires { Bruts = 0, Nets = 1, NetsAPayer = 2 };
    // The allowance segment: 1 the amounts received; any other the estimate.
    enum Allocations { Estimees = 0, Recues = 1 };
    // The titles of the two segmented controls, segment by segment.
    static QStringList titresDesSalaires();
    static QStringList titresDesAllocations();

    CumulsRevenus() = delete;

    // Empty when no file is given. segmentSalaires outside 0 to 2 leaves
    // "Annexes" unset and counts 0 in the total.
    static QList<CumulMensuel> cumulsDesMontantsParMois(const QString &path, int annee, int segmentSalaires,
                                                        int segmentAllocations);

    // Days without allowance for a month's hours: hours x 1.3 / 10 for
    // "Artiste", hours x 1.4 / 8 for any other job, written with two decimals
    // and rounded down.
    static int joursNonIndemnises(double heures, const QString &emploi);
    // The allowance estimated for a month of `jours` days.
    static double estimation(double heuresDuMoisPrecedent, int jours, const QString &emploi, double tauxJournalier);
};
