#pragma once
// The monthly declaration to the employment agency: the performed contracts
// of the previous or the current calendar month, those that cross a month
// boundary cut by their worked dates; the month's days, hours, contracts,
// grouped periods, self-employed hours, gross and gross after deduction; the
// rows of the hours and amounts grids; and the estimate of the next allowance
// with the paid-leave and salary franchises retained in the month.
//
// The screen makes one object per refresh and calls listeContrats, reads the
// counters, the two grids, then estimationAllocationMoisSuivant. Nothing is
// written to the data file.

#include "rules/PoleEmploi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class ActualisationMensuelle_v4 : public PoleEmploi {
public:
    // The month selector of the screen: 0 the previous calendar month, 1 the current one.
    enum Mois { MoisPrecedent = 0, MoisEnCours = 1 };

    // The estimate of the next allowance. A missing daily rate (or, for rights
    // opened before 2007-04-01, a missing reference wage) gives the amount
    // 1e-12, which the screen takes as "no estimate".
    struct Estimation {
        double montant = 0;
        int franchiseCongesPayes = 0;
        int franchiseSalaires = 0;
    };
    static constexpr double aucuneEstimation = 1e-12;

    ActualisationMensuelle_v4();
    explicit ActualisationMensuelle_v4(const QString &path);
    ~ActualisationMensuelle_v4() override;

    // One row per listed contract or part of contract, keyed "Du", "Au",
    // "Heures", "Bruts abattus", "Bruts", "Raison sociale", "Type". Adds to
    // the counters; replaces bruts, brutsAbattus and periodesGroupees.
    QList<QVariantMap> listeContrats(int mois);

    QList<LabelValueRow> afficheLesHeures(int heures) const;
    QList<LabelValueRow> afficheLesMontants() const;

    Estimation estimationAllocationMoisSuivant(int mois, double totalBrutsAbattus, double SRJValide,
                                               int totalHeures) const;
    // Franchise days retained in the declared month.
    int franchiseCongesPayesForMonth(int mois) const;
    int franchiseSalairesForMonth(int mois) const;

    // The first day of the declared month.
    QDate premierJourDuMois(int mois) const;
    // The day numbers of a worked-dates text "dd/MM/yyyy,dd/MM/yyyy,...":
    // the leading number of each item; items without one are left out.
    static QList<int> joursTravailles(const QString &datesTravaillees);

    const QString &file() const { return file_; }

    TRAMELO_CHAMP(int, nombreCachets, setNombreCachets, 0)
    TRAMELO_CHAMP(int, jours, setJours, 0)
    TRAMELO_CHAMP(int, periodesGroupees, setPeriodesGroupees, 0)
    TRAMELO_CHAMP(int, heures, setHeures, 0)
    TRAMELO_CHAMP(int, nombresHeuresAE, setNombresHeuresAE, 0)

private:
    enum class Franchise { CongesPayes, Salaires };
    int franchiseRetenue(int mois, Franchise franchise) const;
    // Compensated days of the months from the opening of rights to the
    // reference month, read once for the walks of one object.
    const QList<int> &joursIndemnisesDesMois(const QDate &ouverture, const QDate &reference) const;

    QString file_ = QStringLiteral("");
    struct JoursDesMois {
        QDate aujourdhui;
        QDate ouverture;
        QDate reference;
        QList<int> jours;
    };
    mutable std::optional<JoursDesMois> joursDesMois_;
};
