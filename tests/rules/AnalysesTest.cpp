// The rights analysis: annex, tiers, the walk and the allowances of 2007 and 2016.
#include "DossierRegles.h"

#include "rules/Analyses.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The analysis steps in the run's order, on a dossier, as on `aujourdhui`.
std::unique_ptr<Analyses> analyse(const DossierRegles &dossier, bool regles2016, const QDate &aujourdhui,
                                  bool securiteSociale = false)
{
    // The steps run in this order because each reads what the one before set. The hours table
    // comes from contracts done between the opening and today. The annex is chosen from that
    // table, and the reference period and tiers from the annex. The sick-leave flag is set before
    // the last day and the PRA, because it changes the tiers
    // (LesArretsDeTravailAllongentChaquePalier).
    auto a = std::make_unique<Analyses>(dossier.path());
    a->setAujourdhui(aujourdhui);
    a->setDateOuvertureDesDroits(a->retrouveDateOuvertureDroitsUtilisateur());
    a->setTableauHeures(a->compteHeuresParEmploiEtParType(QStringLiteral("analyses"), a->dateOuvertureDesDroits(),
                                                          aujourdhui, FiltreContrats(TriContrats::Effectues)));
    a->determineAnnexe();
    regles2016 ? a->determinePeriodeDeReference_2016() : a->determinePeriodeDeReference();
    a->setSecuriteSociale(securiteSociale);
    a->determineLeDernierJourDuDernierContrat();
    a->determineLesPRA();
    regles2016 ? a->calculsProtocole2016() : a->calculsProtocole2007();
    return a;
}

// One contract of `jours` days ending on `fin`.
ContratTest contrat(const QDate &fin, int heures, double brut, int jours = 1, int type = 1, int emploi = 1)
{
    // The start is fin − (jours − 1), so one day starts and ends on fin and two days end on fin
    // and start the day before. The seventh value is the job.
    return ContratTest{fin.addDays(1 - jours), fin, heures, brut, jours, type, emploi};
}

// QList::value returns a default-built row when the index is out of range, so a missing row gives
// that row's text rather than failing.
QString valeur(const QList<LabelValueRow> &rows, int index) { return rows.value(index).texte(); }

const QDate ouverture2015(2015, 1, 1);

} // namespace

// ---------------------------------------------------------------- Annex

TEST(AnalysesAnnexe, LeMetierQuiAStrictementLePlusDHeuresDecide)
{
    struct Cas {
        int artiste, ouvrier, technicien;
        const char *noAnnexe;
        const char *annexe;
        Analyses::Arret arret;
    };
    // The table holds performer, worker and technician hours at indices 0, 3 and 6. The annex goes
    // to the job with strictly the most hours, so a tie of 600 and 600 leaves it undetermined. All
    // zero stops with AucunContrat. Tiers are built only when the analysis does not stop.
    const Cas cas[] = {
        {600, 600, 100, "", "", Analyses::Arret::AnnexeIndeterminee},
        {600, 500, 100, "10", "Artiste", Analyses::Arret::Aucun},
        {100, 500, 600, "8", "Technicien", Analyses::Arret::Aucun},
        {100, 600, 500, "8", "Ouvrier", Analyses::Arret::Aucun},
        {0, 0, 0, "", "", Analyses::Arret::AucunContrat},
    };
    for (const Cas &c : cas) {
        Analyses a;
        a.setTableauHeures({c.artiste, 0, 0, c.ouvrier, 0, 0, c.technicien, 0, 0, 0});
        a.determineAnnexe();
        a.determinePeriodeDeReference();
        EXPECT_EQ(a.no_annexe(), QString::fromUtf8(c.noAnnexe)) << c.artiste << " " << c.ouvrier;
        EXPECT_EQ(a.annexe(), QString::fromUtf8(c.annexe)) << c.artiste << " " << c.ouvrier;
        EXPECT_EQ(a.arret(), c.arret) << c.artiste << " " << c.ouvrier;
        EXPECT_EQ(a.tableauPaliers().size(), c.arret == Analyses::Arret::Aucun ? 5 : 0);
    }
}

TEST(AnalysesAnnexe, PeriodeDeReferenceEtPaliersSelonLesRegles)
{
    Analyses artiste2007;
    artiste2007.setAnnexe(QStringLiteral("Artiste"));
    artiste2007.determinePeriodeDeReference();
    EXPECT_EQ(artiste2007.dureePeriodeDeReference(), 319);
    EXPECT_EQ(artiste2007.heuresARealiserDansLePalier(), 507);
    EXPECT_EQ(artiste2007.tableauPaliers(),
              (QList<Palier>{{319, 507}, {335, 531}, {365, 579}, {395, 627}, {425, 675}}));

    Analyses technicien2007;
    technicien2007.setAnnexe(QStringLiteral("Technicien"));
    technicien2007.determinePeriodeDeReference();
    EXPECT_EQ(technicien2007.dureePeriodeDeReference(), 304);
    EXPECT_EQ(technicien2007.tableauPaliers(),
              (QList<Palier>{{304, 507}, {335, 557}, {365, 607}, {395, 657}, {425, 707}}));

    Analyses ouvrier2016;
    ouvrier2016.setAnnexe(QStringLiteral("Ouvrier"));
    ouvrier2016.determinePeriodeDeReference_2016();
    // Under the 2016 rules the worker's reference period is 366 days, while the first tier lasts
    // 365.
    EXPECT_EQ(ouvrier2016.dureePeriodeDeReference(), 366);
    EXPECT_EQ(ouvrier2016.tableauPaliers(),
              (QList<Palier>{{365, 507}, {395, 549}, {425, 591}, {455, 633}, {485, 675}}));
}

// ---------------------------------------------------------------- Tiers possible

TEST(AnalysesPaliers, LeTempsDepuisLOuvertureChoisitLePalierEtLaPeriode)
{
    // A performer under the 2007 rules; the last day lies d days after the opening.
    struct Cas {
        int d;
        int palier;
        int heuresMaxiFormation;
        int debutAvantDernierJour;  // -1: the opening date
    };
    // The window runs d + 1 days, both ends included, and the first tier long enough for it is
    // chosen. d = 318 gives 319 days, tier 1. d = 319 gives 320 days, tier 2 (335). d = 400 gives
    // 401 days, tier 5 (425). Past the last tier (d = 500) the window starts 424 days before the
    // last day, so it spans 425 days.
    const Cas cas[] = {
        {318, 1, 338, -1}, {319, 2, 354, -1}, {334, 2, 354, -1}, {335, 3, 386, -1},
        {400, 5, 450, -1}, {500, 5, 450, 424},
    };
    for (const Cas &c : cas) {
        DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
        const QDate dernier = ouverture2015.addDays(c.d);
        dossier.ajoute(contrat(dernier, 12, 100));
        const auto a = analyse(dossier, false, dernier);
        EXPECT_EQ(a->paliersPossibles(), c.palier) << "d = " << c.d;
        EXPECT_EQ(a->heuresMaxiFormation(), c.heuresMaxiFormation) << "d = " << c.d;
        EXPECT_EQ(a->PRA_Palier(), a->tableauPaliers().value(c.palier - 1).jours) << "d = " << c.d;
        EXPECT_EQ(a->PRA_Debut(), c.debutAvantDernierJour < 0 ? ouverture2015 : dernier.addDays(-c.debutAvantDernierJour))
            << "d = " << c.d;
    }
}

TEST(AnalysesPaliers, LesArretsDeTravailAllongentChaquePalier)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    const QDate dernier = ouverture2015.addDays(325);
    dossier.ajoute(contrat(dernier, 12, 100));
    // The stoppages of 6 and 4 after the opening add 10 days to every tier. The one starting the
    // day before the opening is not counted.
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 3, 1), 0, 6});
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 6, 1), 0, 4});
    // A period starting before the opening does not lengthen the tiers.
    dossier.ajoute(SecuriteSocialeTest{QDate(2014, 12, 31), 0, 50});

    const auto sans = analyse(dossier, false, dernier, false);
    EXPECT_EQ(sans->allongementPRA(), 0);
    EXPECT_EQ(sans->paliersPossibles(), 2);

    const auto avec = analyse(dossier, false, dernier, true);
    EXPECT_EQ(avec->allongementPRA(), 10);
    EXPECT_EQ(avec->tableauPaliers(),
              (QList<Palier>{{329, 507}, {345, 531}, {375, 579}, {405, 627}, {435, 675}}));
    // The last day is 325 days after the opening, a 326-day window. Without stoppages the first
    // tier (319) is too short and tier 2 is used. With the 10 days added, tier 1 reaches 329 and
    // is enough. The reference period itself stays at 319.
    EXPECT_EQ(avec->paliersPossibles(), 1);
    EXPECT_EQ(avec->dureePeriodeDeReference(), 319);
}

// ---------------------------------------------------------------- The walk

TEST(AnalysesParcours, LeContratQuiAtteintLesHeuresArreteLeParcours)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    // The walk reads the newest contracts first: 207 h (8 to 10 May) then 300 h (1 and 2 March)
    // make 507, so the walk stops before the February contract.
    dossier.ajoute(contrat(QDate(2015, 2, 2), 100, 1000, 2));   // older: not read
    dossier.ajoute(contrat(QDate(2015, 3, 2), 300, 3000, 2));
    dossier.ajoute(contrat(QDate(2015, 5, 10), 207, 2000, 3));
    const auto a = analyse(dossier, false, QDate(2015, 6, 1));
    EXPECT_EQ(a->analyseOK(), QStringLiteral("oui"));
    EXPECT_EQ(a->nbreHeures(), 507);
    EXPECT_EQ(a->dateDebutDeDossier(), QDate(2015, 3, 1));
    EXPECT_EQ(a->nbreJours(), 5);
    EXPECT_DOUBLE_EQ(a->bruts(), 5000);
    EXPECT_EQ(valeur(a->affichePeriode(), 0), QStringLiteral("01/03/2015"));
    EXPECT_EQ(valeur(a->affichePeriode(), 1), QStringLiteral("10/05/2015"));
    // The period runs from 1 March to 10 May inclusive: 31 + 30 + 10 = 71 days, with 5 worked
    // days.
    EXPECT_EQ(valeur(a->affichePeriode(), 2), QStringLiteral("71"));
    EXPECT_EQ(valeur(a->affichePeriode(), 3), QStringLiteral("5"));
}

TEST(AnalysesParcours, HeuresManquantesGardentLaPeriodeDeReference)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    // 200 + 100 = 300 h falls short of 507, so the window stays at the opening. The displayed
    // period, 1 January to 1 April, is 91 days. The five-day contract is the one grouped period.
    dossier.ajoute(contrat(QDate(2015, 3, 5), 200, 2000, 5));
    dossier.ajoute(contrat(QDate(2015, 4, 1), 100, 1000, 1));
    const auto a = analyse(dossier, false, QDate(2015, 6, 1));
    EXPECT_EQ(a->analyseOK(), QStringLiteral("non"));
    EXPECT_EQ(a->nbreHeures(), 300);
    EXPECT_EQ(a->heuresARealiserDansLePalier(), 507);
    EXPECT_EQ(a->PRA_Debut(), ouverture2015);
    EXPECT_EQ(a->nbreJours(), 6);
    EXPECT_EQ(a->nbrePeriodesGroupees(), 1);
    EXPECT_DOUBLE_EQ(a->AJ_04_2007(), 0);
    EXPECT_EQ(valeur(a->affichePeriode(), 0), QStringLiteral("01/01/2015"));
    EXPECT_EQ(valeur(a->affichePeriode(), 2), QStringLiteral("91"));
    EXPECT_EQ(valeur(a->affichePeriode(), 4), QStringLiteral("1"));
}

TEST(AnalysesParcours, PlafondsDEnseignementEtDeFormation)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    // Born in 1980, the person is 35 in 2015, which gives the teaching cap of 55 h.
    dossier.setNaissance(QDate(1980, 1, 1));
    const int approuve = dossier.ajouteEmployeur(QStringLiteral("Conservatoire"), true);
    const int nonApprouve = dossier.ajouteEmployeur(QStringLiteral("Atelier libre"), false);
    // Newest first: teaching 60 (capped at 55), training 300 (joint cap 338),
    // non-approved teaching that never counts, performances.
    ContratTest enseignement = contrat(QDate(2015, 6, 1), 60, 600, 2, 2);
    enseignement.employeur = approuve;
    dossier.ajoute(enseignement);
    ContratTest libre = contrat(QDate(2015, 5, 20), 40, 400, 1, 2);
    libre.employeur = nonApprouve;
    dossier.ajoute(libre);
    dossier.ajoute(contrat(QDate(2015, 5, 10), 300, 3000, 10, 3));
    dossier.ajoute(contrat(QDate(2015, 2, 10), 400, 4000, 10, 1));

    // Teaching counts 55 of its 60 h (5 rejected). Training and teaching share a cap of 338, so
    // training keeps 338 − 55 = 283 of 300 (17 rejected). The total is 55 + 283 + 400 = 738. The
    // grid shows the hours before the caps and, on separate rows, the rejected hours.
    const auto a = analyse(dossier, false, QDate(2015, 7, 1));
    EXPECT_EQ(a->heuresMaxiEnseignement(), 55);
    EXPECT_EQ(a->nbreHeuresEnseignements(), 55);
    EXPECT_EQ(a->nombreHeuresEnseignementsRejetees(), 5);
    EXPECT_EQ(a->nbreHeuresFormations(), 283);
    EXPECT_EQ(a->nombreHeuresFormationsRejetees(), 17);
    EXPECT_EQ(a->nbreHeures(), 738);
    EXPECT_EQ(a->tableauHeures().value(1), 60);  // the non-approved teaching is left out
    const QList<LabelValueRow> heures = a->afficheLesHeures();
    ASSERT_EQ(heures.size(), 7);
    EXPECT_EQ(valeur(heures, 1), QStringLiteral("300 h"));
    EXPECT_EQ(valeur(heures, 2), QStringLiteral("- 17 h"));
    EXPECT_EQ(valeur(heures, 3), QStringLiteral("60 h"));
    EXPECT_EQ(valeur(heures, 4), QStringLiteral("- 5 h"));
    EXPECT_EQ(valeur(heures, 5), QStringLiteral("0 h"));
    EXPECT_EQ(valeur(heures, 6), QStringLiteral("738 h"));
}

TEST(AnalysesParcours, UnEnseignementLuApresUneFormationNEstPasRapporteAuPlafondCommun)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    // Training (330 h) is read first and is under the joint cap, so nothing is rejected. The
    // teaching read afterwards is not weighed against that cap, although 330 + 55 exceeds 338. The
    // total is 330 + 55 + 200 = 585.
    dossier.ajoute(contrat(QDate(2015, 6, 1), 330, 3000, 10, 3));
    dossier.ajoute(contrat(QDate(2015, 5, 1), 55, 500, 2, 2));
    dossier.ajoute(contrat(QDate(2015, 2, 1), 200, 2000, 10, 1));
    const auto a = analyse(dossier, false, QDate(2015, 7, 1));
    EXPECT_EQ(a->nbreHeuresFormations(), 330);
    EXPECT_EQ(a->nbreHeuresEnseignements(), 55);
    EXPECT_EQ(a->nombreHeuresFormationsRejetees(), 0);
    EXPECT_EQ(a->nbreHeures(), 585);
}

TEST(AnalysesParcours, PlafondDEnseignementSelonLAge)
{
    struct Cas {
        QDate aujourdhui;
        bool regles2016;
        int plafond;
    };
    // Born 1966-03-20, the person turns 50 on 2016-03-20, and the cap changes on that day itself.
    // Under 2007 rules it goes from 55 to 90, under 2016 rules from 70 to 120.
    const Cas cas[] = {
        {QDate(2016, 5, 10), false, 90}, {QDate(2016, 3, 10), false, 55},
        {QDate(2016, 3, 20), false, 90}, {QDate(2016, 5, 10), true, 120}, {QDate(2016, 3, 10), true, 70},
    };
    for (const Cas &c : cas) {
        DossierRegles dossier(1, QDate(2015, 9, 1), QDate(2016, 12, 31));
        dossier.setNaissance(QDate(1966, 3, 20));
        dossier.ajoute(contrat(QDate(2016, 2, 1), 100, 1000));
        const auto a = analyse(dossier, c.regles2016, c.aujourdhui);
        EXPECT_EQ(a->heuresMaxiEnseignement(), c.plafond) << c.aujourdhui.toString(Qt::ISODate).toStdString();
    }
}

TEST(AnalysesParcours, LesArretsDeTravailCompententCommeHeures)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    dossier.ajoute(contrat(QDate(2015, 5, 1), 457, 4570, 10));
    // 10 units = 50 hours, type 2 (illness), with 300 of daily benefits.
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 5, 20), 10, 0, 300.0, 2});
    // Without the sick-leave flag 457 h is not enough. With it, the 50 h of leave bring the total
    // to 507, the last day moves to the end of the leave, and the 300 of daily benefits are added
    // to the gross: 4570 + 300 = 4870.
    const auto sans = analyse(dossier, true, QDate(2015, 7, 1), false);
    EXPECT_EQ(sans->analyseOK(), QStringLiteral("non"));
    const auto avec = analyse(dossier, true, QDate(2015, 7, 1), true);
    EXPECT_EQ(avec->analyseOK(), QStringLiteral("oui"));
    EXPECT_EQ(avec->nbreHeures(), 507);
    EXPECT_EQ(avec->nbreMaterPaterALD(), 50);
    EXPECT_EQ(avec->dernierJourRetenu(), QDate(2015, 5, 30));  // the end of the sick leave
    EXPECT_DOUBLE_EQ(avec->bruts(), 4870);
    EXPECT_DOUBLE_EQ(avec->totalIJ(), 300);
    EXPECT_EQ(valeur(avec->afficheLesHeures(), 5), QStringLiteral("50 h"));
    EXPECT_EQ(valeur(avec->afficheLesHeures(), 6), QStringLiteral("507 h"));
    // No hours rejected: "0 h", never "- 0 h".
    EXPECT_EQ(valeur(avec->afficheLesHeures(), 2), QStringLiteral("0 h"));
    EXPECT_EQ(valeur(avec->afficheLesHeures(), 4), QStringLiteral("0 h"));
}

TEST(AnalysesParcours, LeDernierJourLuCompteToutContratEffectue)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    dossier.ajoute(contrat(QDate(2015, 5, 1), 507, 5070, 10));
    // A contract of type 4 later than the others does not count toward the hours.
    dossier.ajoute(contrat(QDate(2015, 6, 12), 35, 800, 5, 4));  // general scheme
    const auto a = analyse(dossier, false, QDate(2015, 7, 1));
    // The retained last day is the end of the contract that counts, but the accessor and the
    // period display both give the end of the type 4 contract.
    EXPECT_EQ(a->dernierJourRetenu(), QDate(2015, 5, 1));
    EXPECT_EQ(a->analyseOK(), QStringLiteral("oui"));
    EXPECT_EQ(a->nbreJours(), 10);
    // Every read under the accessor's name gives the end of the later contract.
    EXPECT_EQ(a->dernierJourDernierContrat(), QDate(2015, 6, 12));
    EXPECT_EQ(valeur(a->affichePeriode(), 1), QStringLiteral("12/06/2015"));
}

TEST(AnalysesParcours, DeuxContratsDuMemeJourLeDernierJourEstLaFinLaPlusTardive)
{
    // Whatever order the rows were written in, the later end is the last day worked.
    for (const bool longEnPremier : {true, false}) {
        DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
        // Both contracts start on the same day. The test checks that the later end, 20 May, is
        // taken whether it was inserted first or second and whether the sick-leave flag is set.
        const ContratTest court{QDate(2015, 5, 1), QDate(2015, 5, 1), 300, 3000, 1};
        const ContratTest long_{QDate(2015, 5, 1), QDate(2015, 5, 20), 300, 3000, 10};
        dossier.ajoute(longEnPremier ? long_ : court);
        dossier.ajoute(longEnPremier ? court : long_);
        for (const bool securiteSociale : {false, true}) {
            const auto a = analyse(dossier, false, QDate(2015, 7, 1), securiteSociale);
            EXPECT_EQ(a->dernierJourRetenu(), QDate(2015, 5, 20)) << longEnPremier << securiteSociale;
            EXPECT_EQ(a->dernierJourDernierContrat(), QDate(2015, 5, 20)) << longEnPremier << securiteSociale;
        }
    }
}

TEST(AnalysesParcours, UnAbattementInconnuCompteDansLeParcoursPasDansLesSommes)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    dossier.ajoute(contrat(QDate(2015, 5, 1), 400, 4000, 10));
    ContratTest inconnu = contrat(QDate(2015, 6, 1), 107, 1000, 5);
    // With deduction code 9 the contract's 107 h and its grouped period still count, but its days
    // and gross are not added: 10 days and 4000.
    inconnu.abattement = 9;
    dossier.ajoute(inconnu);
    const auto a = analyse(dossier, false, QDate(2015, 7, 1));
    EXPECT_EQ(a->analyseOK(), QStringLiteral("oui"));
    EXPECT_EQ(a->nbreHeures(), 507);
    EXPECT_EQ(a->nbreJours(), 10);
    EXPECT_DOUBLE_EQ(a->bruts(), 4000);
    EXPECT_EQ(a->nbrePeriodesGroupees(), 2);
}

TEST(AnalysesParcours, SansContratQuiCompteLAnalyseSArrete)
{
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    // The only contract is of type 4, so nothing counts. The analysis stops with AucunContrat, has
    // a stop sentence and builds no tiers.
    dossier.ajoute(contrat(QDate(2015, 5, 1), 600, 6000, 10, 4));
    const auto a = analyse(dossier, false, QDate(2015, 7, 1));
    EXPECT_EQ(a->analyseOK(), QStringLiteral("non"));
    EXPECT_EQ(a->arret(), Analyses::Arret::AucunContrat);
    EXPECT_FALSE(Analyses::phraseArret(a->arret()).isEmpty());
    EXPECT_TRUE(a->tableauPaliers().isEmpty());
}

// ---------------------------------------------------------------- Allowance, 2007 rules

namespace {

// An analysis object holding the figures of a retained window.
struct Chiffres {
    const char *annexe = "Artiste";
    int heures = 700;
    double brutsAbattus = 15000;
    QDate dernierJour = QDate(2015, 6, 30);
    double bruts = -1;  // -1: the same as brutsAbattus
    int jours = 60;
    int materPater = 0;
};

// The retained figures are set directly instead of being found by a walk, and the start of the
// dossier is placed 60 days before the last day. Only the allowance step of the chosen rules runs
// afterwards.
std::unique_ptr<Analyses> allocation(const DossierRegles &dossier, const Chiffres &c, bool regles2016)
{
    auto a = std::make_unique<Analyses>(dossier.path());
    a->setAnnexe(QString::fromUtf8(c.annexe));
    a->setHeuresDeReference(507);
    a->setNbreHeures(c.heures);
    a->setBrutsAbattus(c.brutsAbattus);
    // A negative bruts in Chiffres means the same value as brutsAbattus is used for the gross.
    a->setBruts(c.bruts < 0 ? c.brutsAbattus : c.bruts);
    a->setNbreJours(c.jours);
    a->setNbreMaterPaterALD(c.materPater);
    a->setDernierJourDernierContrat(c.dernierJour);
    a->setDateDebutDeDossier(c.dernierJour.addDays(-60));
    regles2016 ? a->calculeAllocation2016() : a->calculeAllocation2007();
    return a;
}

} // namespace

TEST(Allocation2007, ExempleDUnArtiste)
{
    DossierRegles dossier;
    const auto a = allocation(dossier, {}, false);
    EXPECT_DOUBLE_EQ(a->SMIC_Horaire(), 9.61);
    EXPECT_DOUBLE_EQ(a->CGS_CRDS_Plafond(), 49.0);
    EXPECT_DOUBLE_EQ(a->NHT_Prop_04_2007(), 190);
    EXPECT_DOUBLE_EQ(a->SR_Prop_04_2007(), 4950);
    EXPECT_NEAR(a->A_04_2007(), 31.8603, 1e-4);
    EXPECT_NEAR(a->B_04_2007(), 11.7523, 1e-4);
    EXPECT_DOUBLE_EQ(a->AJ_04_2007(), 65.56);
    EXPECT_NEAR(a->SJR_2007(), 214.2857, 1e-4);
    EXPECT_DOUBLE_EQ(a->retRetraiteComp_04_2007(), 1.99);
    EXPECT_NEAR(a->retCsgRds_04_2007(), 4.39, 1e-9);
    EXPECT_NEAR(a->AJ_04_2007_Net(), 59.18, 1e-9);
    EXPECT_DOUBLE_EQ(a->supAlsaceMoselle_04_2007(), 0);
    // The computed deferral is negative here and is held at 0.
    EXPECT_DOUBLE_EQ(a->differeIndemnisation(), 0);  // negative, held at 0
}

TEST(Allocation2007, TermesDHeuresEtDeSalaires)
{
    struct Cas {
        const char *annexe;
        int heures;
        double brutsAbattus;
        double nht;
        double sr;
        double c;
    };
    const Cas cas[] = {
        {"Artiste", 600, 12000, 180, 4800, 21.95},   {"Artiste", 700, 14000, 190, 4900, 21.95},
        {"Ouvrier", 600, 12000, 180, 6000, 12.54},   {"Technicien", 700, 14000, 190, 6100, 12.54},
    };
    DossierRegles dossier;
    for (const Cas &c : cas) {
        Chiffres chiffres;
        chiffres.annexe = c.annexe;
        chiffres.heures = c.heures;
        chiffres.brutsAbattus = c.brutsAbattus;
        const auto a = allocation(dossier, chiffres, false);
        EXPECT_DOUBLE_EQ(a->NHT_Prop_04_2007(), c.nht) << c.annexe << c.heures;
        EXPECT_DOUBLE_EQ(a->SR_Prop_04_2007(), c.sr) << c.annexe << c.heures;
        EXPECT_DOUBLE_EQ(a->C_04_2007(), c.c) << c.annexe;
        // SJR divides the wages by the hours over 10 when C is the performer's 21.95 and over 8
        // otherwise: 12000 / (600 / 8) = 160 for the worker.
        EXPECT_NEAR(a->SJR_2007(), c.brutsAbattus / (c.heures / (c.c > 20 ? 10.0 : 8.0)), 1e-9);
    }
}

TEST(Allocation2007, RetenuesAuxBornes)
{
    DossierRegles dossier;
    struct Cas {
        double brutsAbattus;
        double aj;
        double retraite;
        double csgCrds;
        double nette;
    };
    // 507 hours, a last day in 2015 (CSG threshold 49).
    const Cas cas[] = {
        {1, 31.36, 0, 0, 31.36},              // exactly 31.36: no deduction
        {6850.47, 49.0, 1.26, 0, 47.74},       // exactly the threshold: the pension only
        {6860, 49.02, 1.26, 3.04 + 0.25, 44.47},
    };
    for (const Cas &c : cas) {
        Chiffres chiffres;
        chiffres.heures = 507;
        chiffres.brutsAbattus = c.brutsAbattus;
        const auto a = allocation(dossier, chiffres, false);
        EXPECT_DOUBLE_EQ(a->AJ_04_2007(), c.aj) << c.brutsAbattus;
        EXPECT_NEAR(a->retRetraiteComp_04_2007(), c.retraite, 1e-9) << c.brutsAbattus;
        EXPECT_NEAR(a->retCsgRds_04_2007(), c.csgCrds, 1e-9) << c.brutsAbattus;
        EXPECT_NEAR(a->AJ_04_2007_Net(), c.nette, 1e-9) << c.brutsAbattus;
    }
}

TEST(Allocation2007, PlafondDeLAllocationJournaliere)
{
    DossierRegles dossier;
    Chiffres chiffres;
    chiffres.heures = 3000;
    chiffres.brutsAbattus = 400000;
    chiffres.jours = 2000;
    const auto a = allocation(dossier, chiffres, false);
    // 400000 over 3000 h would go far above the cap, so AJ is held at 141.55.
    EXPECT_DOUBLE_EQ(a->AJ_04_2007(), 141.55);
}

TEST(Allocation2007, AlsaceMoselleSelonLeCodePostalEtLaDate)
{
    struct Cas {
        const char *codePostal;
        QDate dernierJour;
        double taux;
    };
    // The surcharge needs a five-digit code starting 67 or 57; "6700" and a Paris code get none.
    // The rate is 1.8 % for a last day in 2011 and 1.5 % from 2012.
    const Cas cas[] = {
        {"67000", QDate(2011, 6, 30), 1.8}, {"67000", QDate(2012, 1, 1), 1.5},
        {"57100", QDate(2013, 3, 1), 1.5},  {"6700", QDate(2011, 6, 30), 0}, {"75011", QDate(2011, 6, 30), 0},
    };
    for (const Cas &c : cas) {
        DossierRegles dossier;
        dossier.setCodePostal(QString::fromUtf8(c.codePostal));
        Chiffres chiffres;
        chiffres.dernierJour = c.dernierJour;
        const auto a = allocation(dossier, chiffres, false);
        // The expected surcharge is rounded to the cent in the same way, so the comparison can be
        // exact.
        const double attendu = PoleEmploi::round2(c.taux / 100 * a->AJ_04_2007());
        EXPECT_DOUBLE_EQ(a->supAlsaceMoselle_04_2007(), attendu) << c.codePostal;
        EXPECT_NEAR(a->AJ_04_2007_Net(),
                    a->AJ_04_2007() - a->retRetraiteComp_04_2007() - a->retCsgRds_04_2007() - attendu, 1e-9)
            << c.codePostal;
    }
}

TEST(Allocation2007, DiffereAvantEtApresLaBasculeDe2014)
{
    DossierRegles dossier;
    struct Cas {
        QDate dernierJour;
        double differe;
    };
    // W = 30000 for 700 hours: SJR 428.57, taken as 350 from 2014-07-01.
    const Cas cas[] = {
        {QDate(2014, 6, 30), 281.1324210085161},
        {QDate(2014, 7, 1), (30000 - 1.68 * 9.53 * 700) / 350 - 30},
        {QDate(2015, 6, 30), 23.424685714285715},
    };
    for (const Cas &c : cas) {
        Chiffres chiffres;
        chiffres.brutsAbattus = 30000;
        chiffres.jours = 100;
        chiffres.dernierJour = c.dernierJour;
        const auto a = allocation(dossier, chiffres, false);
        EXPECT_NEAR(a->differeIndemnisation(), c.differe, 1e-6) << c.dernierJour.toString(Qt::ISODate).toStdString();
    }
}

TEST(Allocation2007, UnSalaireNulNeDivisePasParZero)
{
    DossierRegles dossier;
    Chiffres chiffres;
    chiffres.heures = 507;
    chiffres.brutsAbattus = 0;
    const auto a = allocation(dossier, chiffres, false);
    // A zero wage still yields the floor of 31.36 and a deferral of 0, and it raises a warning.
    EXPECT_DOUBLE_EQ(a->AJ_04_2007(), 31.36);
    EXPECT_DOUBLE_EQ(a->differeIndemnisation(), 0);
    EXPECT_FALSE(a->avertissements().isEmpty());
}

TEST(Allocation2007, LaPaieAuDessusDuPlafondJournalierEstRetiree)
{
    // One month, one employer: 5000 after deduction for 10 days (500 a day).
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    dossier.ajoute(contrat(QDate(2015, 5, 10), 507, 5000, 10));
    const auto a = analyse(dossier, false, QDate(2015, 6, 1));
    ASSERT_EQ(a->analyseOK(), QStringLiteral("oui"));
    EXPECT_DOUBLE_EQ(a->bruts(), 5000);
    // The 5000 of gross drops to 3986 once the part above the daily cap is taken off. Row 1 of the
    // amounts grid shows that figure.
    EXPECT_NEAR(a->brutsAbattus(), 3986, 1e-9);
    EXPECT_EQ(a->afficheLesMontants().value(1).nombre(), 3986);
}

TEST(Allocation2007, TheAmountsGridKeepsTheCentsOfLargeAmounts)
{
    // Past 167 772,16 € a single-precision amount cannot hold the cents.
    DossierRegles dossier(1, ouverture2015, QDate(2016, 12, 31));
    dossier.ajoute(contrat(QDate(2015, 5, 10), 507, 200000.01, 10));
    const auto a = analyse(dossier, false, QDate(2015, 6, 1));
    ASSERT_EQ(a->analyseOK(), QStringLiteral("oui"));
    // Exact equality is required, so the grid must keep the full double amount.
    EXPECT_EQ(a->afficheLesMontants().value(0).nombre(), 200000.01);
    EXPECT_EQ(a->afficheLesMontants().value(1).nombre(), a->brutsAbattus());
}

// ---------------------------------------------------------------- Allowance, 2016 rules

TEST(Allocation2016, ExempleEtSeuils)
{
    DossierRegles dossier;
    struct Cas {
        const char *annexe;
        int heures;
        double salaires;
        double aj;
        double salairesAuDessus;
        double nette;
        double csgCrds;
        double differe;
    };
    // At 13700 the wage is exactly the threshold, so nothing is above it. One euro more leaves 1
    // above with the same AJ. The technician's 30000 has 15600 above, so 14400 is under the
    // threshold.
    const Cas cas[] = {
        {"Artiste", 507, 10000, 52.68, 0, 47.35, 3.47, 0},
        {"Artiste", 507, 13700, 61.04, 0, 54.47, 4.02, 0},      // at the threshold: the lower formula
        {"Artiste", 507, 13701, 61.04, 1, 54.47, 4.02, 0},
        {"Technicien", 800, 30000, 67.34, 15600, 60.12, 4.43, 14.529021033618577},
    };
    for (const Cas &c : cas) {
        Chiffres chiffres;
        chiffres.annexe = c.annexe;
        chiffres.heures = c.heures;
        chiffres.brutsAbattus = c.salaires;
        chiffres.dernierJour = QDate(2017, 6, 30);
        const auto a = allocation(dossier, chiffres, true);
        EXPECT_DOUBLE_EQ(a->salaires_2016(), c.salaires) << c.salaires;
        EXPECT_DOUBLE_EQ(a->AJ_2016(), c.aj) << c.salaires;
        EXPECT_DOUBLE_EQ(a->salairesAuDessus(), c.salairesAuDessus) << c.salaires;
        EXPECT_NEAR(a->AJ_2016_Net(), c.nette, 1e-6) << c.salaires;
        EXPECT_NEAR(a->retCsgRds_2016(), c.csgCrds, 1e-6) << c.salaires;
        EXPECT_NEAR(a->differeIndemnisation(), c.differe, 1e-6) << c.salaires;
    }
}

TEST(Allocation2016, PlancherNetMinimumEtCrdsSansCsg)
{
    DossierRegles dossier;
    dossier.setCodePostal(QStringLiteral("67000"));
    Chiffres chiffres;
    chiffres.heures = 10;
    chiffres.brutsAbattus = 2000;
    chiffres.dernierJour = QDate(2017, 6, 30);
    const auto a = allocation(dossier, chiffres, true);
    // AJ is raised to the minimum of 44. After the 18.6 pension deduction the net is held at
    // 31.36, then the CRDS is taken off. The postcode gives no surcharge below the threshold.
    EXPECT_DOUBLE_EQ(a->AJ_2016(), 44);                   // raised to the minimum
    EXPECT_DOUBLE_EQ(a->retRetraiteComp_08_2016(), 18.6);
    EXPECT_NEAR(a->retCsgRds_2016(), 0.22, 1e-6);         // CRDS, no CSG below the threshold
    EXPECT_DOUBLE_EQ(a->supAlsaceMoselle_08_2016(), 0);   // nor the surcharge
    EXPECT_NEAR(a->AJ_2016_Net(), 31.14, 1e-6);           // 31.36 less the CRDS
}

TEST(Allocation2016, AlsaceMoselleAuDessusDuSeuil)
{
    DossierRegles dossier;
    dossier.setCodePostal(QStringLiteral("68100"));
    Chiffres chiffres;
    chiffres.heures = 800;
    chiffres.brutsAbattus = 30000;
    chiffres.dernierJour = QDate(2017, 6, 30);
    const auto a = allocation(dossier, chiffres, true);
    EXPECT_DOUBLE_EQ(a->AJ_2016(), 69.64);
    // 1.5 % of 69.64 is 1.0446, kept as 1.04.
    EXPECT_DOUBLE_EQ(a->supAlsaceMoselle_08_2016(), 1.04);
    EXPECT_NEAR(a->AJ_2016_Net(), 60.53, 1e-6);
    EXPECT_NEAR(a->differeIndemnisation(), 24.91127629202323, 1e-6);
}

TEST(Allocation2016, SalairesDeReferenceSelonLaDateEtLesArrets)
{
    DossierRegles dossier;
    struct Cas {
        QDate dernierJour;
        int materPater;
        double salaires;
    };
    // bruts 20000, after deduction 16000.
    const Cas cas[] = {
        {QDate(2017, 7, 1), 0, 16000},
        {QDate(2017, 7, 2), 0, 20000},
        {QDate(2017, 7, 2), 60, 20000.0 / 353 * 365},
    };
    for (const Cas &c : cas) {
        Chiffres chiffres;
        chiffres.heures = 600;
        chiffres.bruts = 20000;
        chiffres.brutsAbattus = 16000;
        chiffres.dernierJour = c.dernierJour;
        chiffres.materPater = c.materPater;
        const auto a = allocation(dossier, chiffres, true);
        EXPECT_NEAR(a->salaires_2016(), c.salaires, 1e-9) << c.dernierJour.toString(Qt::ISODate).toStdString();
    }
}

TEST(Allocation2016, FranchiseDeCongesPayes)
{
    DossierRegles dossier;
    // 100 days give 11 and 300 give the cap of 30. This matches the pure calculation (48 gives 5,
    // 50 gives 6).
    const std::pair<int, int> cas[] = {{100, 11}, {300, 30}, {48, 5}, {50, 6}, {0, 0}};
    for (const auto &[jours, franchise] : cas) {
        Chiffres chiffres;
        chiffres.heures = 507;
        chiffres.brutsAbattus = 10000;
        chiffres.jours = jours;
        chiffres.dernierJour = QDate(2017, 6, 30);
        EXPECT_EQ(allocation(dossier, chiffres, true)->franchiseCongesPayes(), franchise) << jours;
    }
}

TEST(Allocation2016, AnalyseComplete)
{
    DossierRegles dossier(3, QDate(2016, 9, 1), QDate(2017, 8, 31));
    // Eight contracts of 8 days and 64 h each, ending a week apart, so each one starts on the day
    // the one before it ends. Seven of them make only 448 h, so all eight are needed: 512 h, 64
    // days and 12800. No grouped period and a franchise of 7 are expected.
    for (int i = 0; i < 8; ++i)
        dossier.ajoute(contrat(QDate(2017, 5, 1).addDays(7 * i), 64, 1600, 8, 1, 3));
    const auto a = analyse(dossier, true, QDate(2017, 7, 1));
    EXPECT_EQ(a->annexe(), QStringLiteral("Technicien"));
    EXPECT_EQ(a->analyseOK(), QStringLiteral("oui"));
    EXPECT_EQ(a->nbreHeures(), 512);
    EXPECT_EQ(a->nbreJours(), 64);
    EXPECT_EQ(a->nbrePeriodesGroupees(), 0);
    EXPECT_DOUBLE_EQ(a->salaires_2016(), 12800);
    EXPECT_EQ(a->franchiseCongesPayes(), 7);
    EXPECT_GT(a->AJ_2016(), 38);
}
