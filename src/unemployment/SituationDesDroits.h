#pragma once
// Where the worker's rights stand on a day, as the dashboard shows it: the
// rights timeline's texts, the allowance days used and left, the
// reference-period ring and the hours ring with their labels. Also the
// 2020-2021 blank-year extension the dashboard offers.

#include <QColor>
#include <QDate>
#include <QString>

struct SituationDesDroits {
    // Length of the reference period in days, chosen by the user's job and the day.
    int periodeDeReference = 0;

    QDate ouverture;    // opening of rights; invalid without a current period
    QDate finDeDroits;  // end of rights
    QString timelineStart;
    QString timelineEnd;
    // Today is on or after the end of rights: the first bar fills the timeline.
    bool droitsTermines = false;
    QString timelineJoursIndemnises;
    QString timelineJoursIndemnisesRestants;
    QString timelineSituation;

    QString tdbPeriodeReferenceBarreLbl;
    QColor tdbPeriodeReferenceBarreCouleur;
    double praProgress = 0;  // 0 to 1

    QString tdbPeriodeAllongement;
    double heuresProgress = 0;  // 0 to 1
};

class TableauDeBordSituation {
public:
    TableauDeBordSituation() = delete;

    // The reference-period length of a job on a day: 366 days from
    // 2016-08-01, before it 319 for "Artiste" and 304 for "Ouvrier" and
    // "Technicien"; any other job keeps `actuelle`.
    static int periodeDeReference(const QString &emploi, const QDate &aujourdhui, int actuelle);

    // heuresPeriode: the "Heures" of the "Période" statistics row.
    static SituationDesDroits calcule(const QString &path, int heuresPeriode, int periodeDeReference,
                                      const QDate &aujourdhui);

    // The blank year is offered while it is not active and the current period
    // ends (with its sickness extension) from 1 March 2020 to 30 August 2021.
    static bool anneeBlancheProposee(const QString &path);
    static bool anneeBlancheProposeePour(const QDate &finDePeriode);
    // Marks the blank year active and extends the current period to
    // 31 August 2021, relabelled; all or nothing. False when nothing was written.
    static bool appliqueAnneeBlanche(const QString &path);

    static QString questionAnneeBlanche();
    static QString messageAnneeBlanche();
};
