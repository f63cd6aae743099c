#pragma once
// The analysis of the rights in progress: from the opening date of rights to
// the last worked day, the annex, the reference period and its tiers, the walk
// back over the counting contracts (and, on request, the sick-leave periods)
// until the hours of the examined tier are reached, then the daily allowance
// under the rules of 2007 or of 2016, and the rows of the three grids.
//
// The run makes one object per analysis, sets its day and setSecuriteSociale,
// reads the last day to choose the rules, then calls, in this order:
// setDateOuvertureDesDroits, setTableauHeures, determineAnnexe,
// determinePeriodeDeReference(_2016), determineLeDernierJourDuDernierContrat,
// determineLesPRA, calculsProtocole2007 or calculsProtocole2016. Nothing is
// written.

#include "base/AnnexeParametres.h"
#include "rules/PoleEmploi.h"

#include <QDate>
#include <QList>
#include <QString>

class Analyses : public PoleEmploi {
public:
    // Why an analysis stopped before examining a tier.
    enum class Arret {
        Aucun,               // the tier was examined
        AucunContrat,        // no counting contract since the opening of rights
        AnnexeIndeterminee,  // two jobs tie for the most hours
    };

    Analyses();
    explicit Analyses(const QString &path);
    ~Analyses() override;

    // Hours of the performed contracts of any kind starting on or after the
    // opening date of rights; 0 when there is none.
    int compteLesHeures() const;
    // The end of the performed contract of any kind that starts last on or
    // after the opening date (sick-leave periods compete with securiteSociale
    // set). Every read recomputes and replaces the field.
    QDate dernierJourDernierContrat() override;

    void determineAnnexe();
    void determinePeriodeDeReference();
    void determinePeriodeDeReference_2016();
    void determineLeDernierJourDuDernierContrat();
    void determineLesPRA();
    void calculsProtocole2007();
    void calculsProtocole2016();
    // The amounts alone, from the figures of the retained window as the walk
    // leaves them (nbreHeures, nbreJours, bruts, brutsAbattus, annexe,
    // heuresDeReference, dateDebutDeDossier, the last day): the 2007 rules
    // first take off the pay above the daily wage ceiling.
    void calculeAllocation2007();
    void calculeAllocation2016();

    // The grids: the retained window, the hours, the amounts.
    QList<LabelValueRow> affichePeriode() const;
    QList<LabelValueRow> afficheLesHeures() const;
    QList<LabelValueRow> afficheLesMontants() const;

    // Why the analysis stopped early, and the sentence that says so.
    Arret arret() const { return arret_; }
    static QString phraseArret(Arret arret);

    // The last day as the field holds it, without the recomputing read.
    QDate dernierJourRetenu() const { return dernierJourDernierContrat_; }

    TRAMELO_CHAMP(QString, analyseOK, setAnalyseOK, QStringLiteral("non"))
    TRAMELO_CHAMP(int, heuresDeReference, setHeuresDeReference, 0)
    TRAMELO_CHAMP(QList<Palier>, tableauPaliers, setTableauPaliers, {})
    TRAMELO_CHAMP(int, heuresARealiserDansLePalier, setHeuresARealiserDansLePalier, 0)
    TRAMELO_CHAMP(int, allongementPRA, setAllongementPRA, 0)
    TRAMELO_CHAMP(int, paliersPossibles, setPaliersPossibles, 0)
    TRAMELO_CHAMP(int, heuresMaxiFormation, setHeuresMaxiFormation, 0)
    TRAMELO_CHAMP(int, nombreHeuresEnseignementsRejetees, setNombreHeuresEnseignementsRejetees, 0)
    TRAMELO_CHAMP(int, nombreHeuresFormationsRejetees, setNombreHeuresFormationsRejetees, 0)
    TRAMELO_CHAMP(int, PRA_Palier, setPRA_Palier, 0)
    TRAMELO_CHAMP(QDate, dateDebutDeDossier, setDateDebutDeDossier, QDate::currentDate())
    TRAMELO_CHAMP(double, differeIndemnisation, setDiffereIndemnisation, 0)
    TRAMELO_CHAMP(int, franchiseCongesPayes, setFranchiseCongesPayes, 0)

private:
    enum class Regles { R2007, R2016 };

    void reglesDeLAnnexe(const AnnexeParametres &annexe, Regles regles);
    QDate ouverture() const;
    // The examination of the tier: the walk, then the amounts when the hours are reached.
    void examine(Regles regles);
    // Days, gross and gross after deduction of the counting contracts of a
    // window, plus the daily benefits with sick leave; grouped periods (2007).
    void chiffresDeLaPeriode(const QDate &debut, const QDate &fin, Regles regles);
    bool cinquanteAnsOuPlus() const;

    Arret arret_ = Arret::Aucun;
};
