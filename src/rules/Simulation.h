#pragma once
// A simulation: would the contracts of a window of dates reopen the rights,
// and what would the daily allowance be? The screen's drivers build one over
// the window and call its steps in order: the hours dispatch; then, when the
// window holds hours, the last worked day, the rule set, the reference period,
// the hours required and the totals; then, when it holds worked days, the
// allowance; then one report writer.

#include "rules/PoleEmploi.h"

class Simulation : public PoleEmploi {
public:
    // The path "" and today as both dates.
    Simulation();
    // Opens the data file when the path is not empty.
    Simulation(const QString &path, const QDate &dateDebut, const QDate &dateFin);
    ~Simulation() override;

    // ---- Window, hours and tier
    // Hours by job and kind with the caps on teaching and training, the annex
    // decided and the social-security extension of the reference period.
    void dispatcheLesHeures();
    void dispatcheLesHeures_2016();
    // The end of the latest counting contract starting in the window, or the
    // window end when none counts; also stored as the last worked day.
    QDate dernierJourDernierContrat() override;
    // The annex's reference period and tiers (2007 or 2016 rules).
    void determineDureePeriodeDeReference();
    void determineDureePeriodeDeReference_2016();
    // Hours the window must hold (PRA_Palier).
    int determineLePalier();
    // Worked days, pay and the window's totals.
    void totaux();
    void totaux_2016();

    // ---- Allowance
    void calculs();       // 2003 and 2007 rules
    void calculs_2016();  // 2016 rules

    // ---- Grids
    QList<LabelValueRow> statistiques() const;
    QList<LabelValueRow> afficheLesHeures() const;
    QList<LabelValueRow> affichePeriode() const;
    QList<LabelValueRow> affichePeriode_2016() const;

    // The window's length in days, both ends included (0 or less when the end
    // is before the start).
    int longueurFenetre() const;

    TRAMELO_CHAMP(int, allongementPRA, setAllongementPRA, 0)
    TRAMELO_CHAMP(int, PRA_Palier, setPRA_Palier, 507)
    TRAMELO_CHAMP(int, nbreCachetsDuDossier, setNbreCachetsDuDossier, 0)
    TRAMELO_CHAMP(int, nbreHeuresFormationsRejetees, setNbreHeuresFormationsRejetees, 0)
    TRAMELO_CHAMP(int, nbreHeuresEnseignementsRejetees, setNbreHeuresEnseignementsRejetees, 0)
    TRAMELO_CHAMP(int, nbreHeuresArtiste, setNbreHeuresArtiste, 0)
    TRAMELO_CHAMP(int, nbreHeuresOuvrier, setNbreHeuresOuvrier, 0)
    TRAMELO_CHAMP(int, nbreHeuresTechnicien, setNbreHeuresTechnicien, 0)
    TRAMELO_CHAMP(int, nombreJoursChomes, setNombreJoursChomes, 0)
    TRAMELO_CHAMP(int, congesSpectacles, setCongesSpectacles, 0)
    TRAMELO_CHAMP(double, SRJ, setSRJ, 0)
    TRAMELO_CHAMP(double, tauxJournalier, setTauxJournalier, 0)
    TRAMELO_CHAMP(double, supAlsaceMoselle, setSupAlsaceMoselle, 0)
    TRAMELO_CHAMP(double, retCsgRds, setRetCsgRds, 0)
    TRAMELO_CHAMP(double, retRetraiteComp, setRetRetraiteComp, 0)
    TRAMELO_CHAMP(double, tauxJournalierNet, setTauxJournalierNet, 0)
    TRAMELO_CHAMP(int, palier1, setPalier1, 0)
    TRAMELO_CHAMP(int, palier2, setPalier2, 0)
    TRAMELO_CHAMP(int, palier3, setPalier3, 0)
    TRAMELO_CHAMP(int, palier4, setPalier4, 0)
    TRAMELO_CHAMP(int, nombreCachetsDuDossier, setNombreCachetsDuDossier, 0)
    TRAMELO_CHAMP(int, nombreHeuresDuDossier, setNombreHeuresDuDossier, 0)
    TRAMELO_CHAMP(double, salaireBrutDossierTotal, setSalaireBrutDossierTotal, 0)
    TRAMELO_CHAMP(double, salaireBrutAbattuDossierTotal, setSalaireBrutAbattuDossierTotal, 0)
    TRAMELO_CHAMP(double, differeIndemnisation, setDiffereIndemnisation, 0)
    TRAMELO_CHAMP(TriContrats, triDesContrats, setTriDesContrats, TriContrats::Tous)
    TRAMELO_CHAMP(QString, emploi, setEmploi, QString())
    TRAMELO_CHAMP(QDate, PRA_Fin, setPRA_Fin, QDate())
    TRAMELO_CHAMP(QDate, dateFinDeDossier, setDateFinDeDossier, QDate::currentDate())
    TRAMELO_CHAMP(int, franchiseCongesPayes, setFranchiseCongesPayes, 0)

private:
    void dispatche(int plafondEnseignementSenior, int plafondEnseignement);
    void totauxCommuns(bool periodesGroupees);
    bool aCinquanteAnsOuPlus() const;
};
