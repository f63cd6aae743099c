#pragma once
// The base of every unemployment-insurance computation (the rights analysis,
// the monthly declaration, the simulation). It holds the rule parameters, the
// intermediate and final results, the report composed by the writers and the
// five-row allowance table. An engine object serves one computation: made on
// the dossier, driven step by step, read, released. It never writes the file.

#include "base/Ruvedovazavu.h"
#include "base/TextView.h"
#include "rules/FiltreContrats.h"
#include "rules/LabelValueRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace allocations {
struct Resultat2007;
struct Resultat2016;
} // namespace allocations

// A field with a getter of its name and a setter (setNbreHeures ...).
#define TRAMELO_CHAMP(Type, nom, setter, initial)                                                                     \
public:                                                                                                                \
    Type nom() const { return nom##_; }                                                                                \
    void setter(const Type &valeur) { nom##_ = valeur; }                                                               \
                                                                                                                       \
protected:                                                                                                             \
    Type nom##_ = initial;

class PoleEmploi : public Ruvedovazavu {
public:
    PoleEmploi();
    // Opens the data file when the path is not empty.
    explicit PoleEmploi(const QString &path);
    ~PoleEmploi() override;

    // ---- The hours table, on the engine's own connection
    // Hours by job and contract type: cell 3 x (job - 1) + (type - 1) for the
    // jobs and types 1 to 3 (teaching for non-approved employers taken out),
    // cell 9 the social-security hours x assimilationTravailSecuriteSociale.
    // mode: "simulation" or "analyses" (contracts starting within the dates),
    // "contrats" (no date condition).
    QList<int> compteHeuresParEmploiEtParType(const QString &mode, const QDate &debut, const QDate &fin,
                                              const FiltreContrats &triDesContrats) const;

    // ---- Rule set and shared checks

    // "06_2003" before 2007-04-01, "04_2007" from that day, "08_2016" from
    // 2016-08-01, by the calendar day of the last worked day.
    void determineLeProtocole();
    static QString protocolePour(const QDate &dernierJour);

    // The warning about months over the monthly hours ceiling of workers and
    // technicians, or the empty text. mode: "simulation" or "analyses".
    QString verifiePlafondHeuresMensuel(const QDate &debut, const QDate &fin, const QString &mode) const;

    // Pay above the daily wage ceiling (398.6 a day) of the counting contracts
    // starting in [debut, fin], by month of start and employer.
    double montantTotalAuDessusPlafondsMensuelsDu(const QDate &debut, const QDate &fin,
                                                   TriContrats tri = TriContrats::Effectues) const;

    // The last worked day. The engines that find it themselves (analysis,
    // simulation) override this to look it up, store it and return it.
    virtual QDate dernierJourDernierContrat();
    void setDernierJourDernierContrat(const QDate &valeur) { dernierJourDernierContrat_ = valeur; }

    // ---- Report writers: each composes in the engine's view and returns it.
    // The OK writers also append the five rows of tableauAllocations.

    TextView &protocole_2016_simulation_OK(const QDate &dateOuverture, int heures, const QDate &dernierJour,
                                           double bruts, double brutsAbattus, int jours, int periodesGroupees,
                                           double allocationBrute, double csgCrds, double alsaceMoselle,
                                           double retraiteComplementaire, double allocationNette,
                                           const QDate &debut, const QDate &fin, int heuresRequises,
                                           int franchiseCongesPayes, double differe);
    TextView &protocole_2007_simulation_OK(const QDate &dateOuverture, int heures, const QDate &dernierJour,
                                           double bruts, double brutsAbattus, int jours, int periodesGroupees,
                                           double allocationBrute, double csgCrds, double alsaceMoselle,
                                           double retraiteComplementaire, double allocationNette,
                                           const QDate &debut, const QDate &fin, int heuresRequises,
                                           double differe);
    TextView &protocole_2016_analyses_OK(const QDate &dateOuverture, int heures, const QDate &dernierJour,
                                         double bruts, double brutsAbattus, int jours, int periodesGroupees,
                                         double allocationBrute, double csgCrds, double alsaceMoselle,
                                         double retraiteComplementaire, double allocationNette,
                                         const QDate &debutPeriode, const QDate &finPeriode, int joursPeriode,
                                         int franchiseCongesPayes, double differe);
    TextView &protocole_2007_analyses_OK(const QDate &dateOuverture, int heures, const QDate &dernierJour,
                                         double bruts, double brutsAbattus, int jours, int periodesGroupees,
                                         double allocationBrute, double csgCrds, double alsaceMoselle,
                                         double retraiteComplementaire, double allocationNette,
                                         const QDate &debutPeriode, const QDate &finPeriode, int joursPeriode,
                                         double differe);
    // Appended to what the view holds.
    TextView &protocole_2016_analyses_HS(const QDate &dateOuverture, int heures, int dureePeriode, double bruts,
                                         double brutsAbattus, int jours, int periodesGroupees,
                                         int heuresEnseignement, int heuresEnseignementRejetees,
                                         const QDate &debutPeriode, const QDate &dernierJour, int joursPeriode,
                                         int heuresRequises);
    TextView &protocole_2007_analyses_HS(const QDate &dateOuverture, int heures, int dureePeriode, double bruts,
                                         double brutsAbattus, int jours, int periodesGroupees,
                                         int heuresEnseignement, int heuresEnseignementRejetees,
                                         const QDate &debutPeriode, const QDate &dernierJour, int joursPeriode,
                                         int heuresRequises);
    // Hours short in a simulation, 2007 and 2016 rules. The first argument is not read.
    TextView &protocole_2007_simulation_HS(const QVariant &inutilise, int heures, int dureePeriode,
                                           int periodesGroupees, const QDate &debut, const QDate &fin,
                                           int heuresRequises);
    TextView &protocole_2003_simulation_OK(const QDate &dateOuverture, int heures, const QDate &dernierJour,
                                           double bruts, double brutsAbattus, int jours, int periodesGroupees,
                                           double salaireReferenceJournalier, double tauxJournalier,
                                           double csgCrds, double retraiteComplementaire, double tauxJournalierNet,
                                           const QDate &debut, const QDate &fin);
    // The first argument is not read.
    TextView &protocole_2003_simulation_HS(const QVariant &inutilise, int heuresRequises, int heures,
                                           int dureePeriode, int periodesGroupees);

    // The view in which the writers compose.
    TextView &tv() { return tv_; }
    const TextView &tv() const { return tv_; }

    // ---- Computations skipped by a guard (a zero divisor, a missing annex):
    // the writers print these sentences at the end of the report.
    void ajouteAvertissement(const QString &phrase);
    const QStringList &avertissements() const { return avertissements_; }

    // The current date of the computation (today unless a test sets it).
    QDate aujourdhui() const { return aujourdhui_; }
    void setAujourdhui(const QDate &date) { aujourdhui_ = date; }

    // Plain fields: nothing reads them through an accessor.
    int nbreHeuresEnseignementsTotal = 0;
    int nbreHeuresFormationsTotal = 0;
    int nbreHeuresSecuriteSociale = 0;

    // Rounded to the cent, halves away from zero.
    static double round2(double value);

    TRAMELO_CHAMP(QString, numeroTelephone, setNumeroTelephone, QStringLiteral("3949"))
    TRAMELO_CHAMP(int, nbreHeuresMaxiParMois, setNbreHeuresMaxiParMois, 208)
    TRAMELO_CHAMP(int, nbreHeuresMaxiParMoisParDerogation, setNbreHeuresMaxiParMoisParDerogation, 260)
    TRAMELO_CHAMP(int, plafondHeuresEnseignement, setPlafondHeuresEnseignement, 55)
    TRAMELO_CHAMP(int, plafondHeuresFormations, setPlafondHeuresFormations, 338)
    TRAMELO_CHAMP(bool, allocationTransitoire, setAllocationTransitoire, false)
    TRAMELO_CHAMP(int, heuresMaxiEnseignement, setHeuresMaxiEnseignement, 55)
    TRAMELO_CHAMP(QDate, dateDebut, setDateDebut, QDate::currentDate())
    TRAMELO_CHAMP(QDate, dateFin, setDateFin, QDate::currentDate())
    TRAMELO_CHAMP(double, AJ_04_2007, setAJ_04_2007, 0)
    TRAMELO_CHAMP(double, AJ_04_2007_Net, setAJ_04_2007_Net, 0)
    TRAMELO_CHAMP(bool, securiteSociale, setSecuriteSociale, true)
    TRAMELO_CHAMP(QString, protocoleAccord, setProtocoleAccord, QString())
    TRAMELO_CHAMP(QDate, dateOuvertureDesDroits, setDateOuvertureDesDroits, QDate())
    TRAMELO_CHAMP(QList<int>, tableauHeures, setTableauHeures, {})
    TRAMELO_CHAMP(QString, no_annexe, setNo_annexe, QString())
    TRAMELO_CHAMP(QString, annexe, setAnnexe, QString())
    TRAMELO_CHAMP(int, dureePeriodeDeReference, setDureePeriodeDeReference, 0)
    TRAMELO_CHAMP(QDate, PRA_Debut, setPRA_Debut, QDate())
    TRAMELO_CHAMP(int, nbreHeuresPrestations, setNbreHeuresPrestations, 0)
    TRAMELO_CHAMP(int, nbreHeuresEnseignements, setNbreHeuresEnseignements, 0)
    TRAMELO_CHAMP(int, nbreHeuresFormations, setNbreHeuresFormations, 0)
    TRAMELO_CHAMP(int, nbreHeures, setNbreHeures, 0)
    TRAMELO_CHAMP(int, nbreMaterPaterALD, setNbreMaterPaterALD, 0)
    TRAMELO_CHAMP(int, nbreJours, setNbreJours, 0)
    TRAMELO_CHAMP(double, bruts, setBruts, 0)
    TRAMELO_CHAMP(double, brutsAbattus, setBrutsAbattus, 0)
    TRAMELO_CHAMP(double, totalIJ, setTotalIJ, 0)
    TRAMELO_CHAMP(int, nbrePeriodesGroupees, setNbrePeriodesGroupees, 0)
    TRAMELO_CHAMP(double, SMIC_Horaire, setSMIC_Horaire, 0)
    TRAMELO_CHAMP(double, CGS_CRDS_Plafond, setCGS_CRDS_Plafond, 0)
    TRAMELO_CHAMP(double, NHT_Prop_04_2007, setNHT_Prop_04_2007, 0)
    TRAMELO_CHAMP(double, SR_Prop_04_2007, setSR_Prop_04_2007, 0)
    TRAMELO_CHAMP(double, A_04_2007, setA_04_2007, 0)
    TRAMELO_CHAMP(double, B_04_2007, setB_04_2007, 0)
    TRAMELO_CHAMP(double, C_04_2007, setC_04_2007, 0)
    TRAMELO_CHAMP(double, SJR_2007, setSJR_2007, 0)
    TRAMELO_CHAMP(double, retRetraiteComp_04_2007, setRetRetraiteComp_04_2007, 0)
    TRAMELO_CHAMP(double, retCsgRds_04_2007, setRetCsgRds_04_2007, 0)
    TRAMELO_CHAMP(double, supAlsaceMoselle_04_2007, setSupAlsaceMoselle_04_2007, 0)
    TRAMELO_CHAMP(double, retRetraiteComp_08_2016, setRetRetraiteComp_08_2016, 0)
    TRAMELO_CHAMP(double, AJ_2016_Net, setAJ_2016_Net, 0)
    TRAMELO_CHAMP(double, A_2016, setA_2016, 0)
    TRAMELO_CHAMP(double, B_2016, setB_2016, 0)
    TRAMELO_CHAMP(double, C_2016, setC_2016, 0)
    TRAMELO_CHAMP(double, A_2016_Seuil, setA_2016_Seuil, 0)
    TRAMELO_CHAMP(double, A_2016_Pourc, setA_2016_Pourc, 0)
    TRAMELO_CHAMP(double, B_2016_Seuil, setB_2016_Seuil, 0)
    TRAMELO_CHAMP(double, C_2016_Pourc, setC_2016_Pourc, 0)
    TRAMELO_CHAMP(double, alloc_seuil, setAlloc_seuil, 0)
    TRAMELO_CHAMP(double, salaires_2016, setSalaires_2016, 0)
    TRAMELO_CHAMP(double, salairesAuDessus, setSalairesAuDessus, 0)
    TRAMELO_CHAMP(double, heuresAuDessus, setHeuresAuDessus, 0)
    TRAMELO_CHAMP(double, AJ_2016, setAJ_2016, 0)
    TRAMELO_CHAMP(double, retCsgRds_2016, setRetCsgRds_2016, 0)
    TRAMELO_CHAMP(double, supAlsaceMoselle_08_2016, setSupAlsaceMoselle_08_2016, 0)
    TRAMELO_CHAMP(int, nombreJoursARE_2016, setNombreJoursARE_2016, 365)
    TRAMELO_CHAMP(QString, compteRendu, setCompteRendu, QString())
    TRAMELO_CHAMP(QList<LabelValueRow>, tableauAllocations, setTableauAllocations, {})

protected:
    QDate dernierJourDernierContrat_ = QDate::currentDate();
    QDate aujourdhui_ = QDate::currentDate();
    QStringList avertissements_;
    TextView tv_;

    // Report helpers.
    const TextAttributes &noirGrasOuBlanc() const;
    void ecrit(const QString &text, const TextAttributes &attributes);
    static QString date(const QDate &date);
    QString montant(double value) const;
    void ajouteLesAllocations(double brute, double retraite, double csgCrds, double nette);
    void ecritLesAvertissements();
    // True when the user's postcode is in Alsace-Moselle (57, 67, 68).
    bool habiteEnAlsaceMoselle() const;
    // The computed allowance into the fields the grids and reports read, its
    // warnings into the report's (the deferral and franchise are the subclasses').
    void retiensAllocation2007(const allocations::Resultat2007 &r);
    void retiensAllocation2016(const allocations::Resultat2016 &r);
};
