// The engine base: rule set, monthly hours ceiling, pay above the daily wage ceiling.
#include "DossierRegles.h"

#include "rules/PoleEmploi.h"

#include <gtest/gtest.h>

TEST(PoleEmploi, ValeursInitiales)
{
    PoleEmploi engine;
    // The two teaching limits start equal at 55, and the monthly ceiling starts at 208. The 260
    // hours allowed by dispensation is the figure that the monthly warning quotes.
    EXPECT_EQ(engine.nombreJoursARE_2016(), 365);
    EXPECT_EQ(engine.heuresMaxiEnseignement(), 55);
    EXPECT_EQ(engine.plafondHeuresEnseignement(), 55);
    EXPECT_EQ(engine.plafondHeuresFormations(), 338);
    EXPECT_EQ(engine.nbreHeuresMaxiParMois(), 208);
    EXPECT_EQ(engine.nbreHeuresMaxiParMoisParDerogation(), 260);
    EXPECT_TRUE(engine.securiteSociale());
    EXPECT_FALSE(engine.allocationTransitoire());
    // The protocol stays empty until determineLeProtocole runs. The allocation table and the
    // report view stay empty until a report writer fills them.
    EXPECT_TRUE(engine.protocoleAccord().isEmpty());
    EXPECT_TRUE(engine.tableauAllocations().isEmpty());
    EXPECT_TRUE(engine.tv().isEmpty());
    // The engine was built without a dossier path, so its database is not open.
    EXPECT_FALSE(engine.db().isOpen());
}

// Each boundary date is paired with the day before it, which pins both sides of each switch. Up to
// 31 March 2007 the result is "06_2003". From 1 April 2007 to 31 July 2016 it is "04_2007". From 1
// August 2016 it is "08_2016".
TEST(PoleEmploi, LeProtocoleSuitLeDernierJourTravaille)
{
    const std::pair<QDate, const char *> cas[] = {
        {QDate(2003, 1, 1), "06_2003"},  {QDate(2007, 3, 31), "06_2003"}, {QDate(2007, 4, 1), "04_2007"},
        {QDate(2016, 7, 31), "04_2007"}, {QDate(2016, 8, 1), "08_2016"},  {QDate(2024, 2, 29), "08_2016"},
    };
    for (const auto &[jour, attendu] : cas) {
        // A new engine for each case keeps the protocol found in one iteration from carrying into
        // the next.
        PoleEmploi engine;
        engine.setDernierJourDernierContrat(jour);
        engine.determineLeProtocole();
        // The ISO date streamed after the check names the failing case.
        EXPECT_EQ(engine.protocoleAccord(), QString::fromLatin1(attendu)) << jour.toString(Qt::ISODate).toStdString();
    }
}

// 0.125 is exactly representable in binary, so it is a true tie and not rounding noise. It goes to
// 0.13, and -0.125 goes symmetrically to -0.13.
TEST(PoleEmploi, RoundAuCentimeLaMoitieSEloigneDeZero)
{
    EXPECT_DOUBLE_EQ(PoleEmploi::round2(4.06472), 4.06);
    EXPECT_DOUBLE_EQ(PoleEmploi::round2(0.3278), 0.33);
    EXPECT_DOUBLE_EQ(PoleEmploi::round2(0.125), 0.13);
    EXPECT_DOUBLE_EQ(PoleEmploi::round2(-0.125), -0.13);
}

namespace {

// The fixture gives every test the same March and April contracts. Each check is then run on a
// fresh engine with a chosen ceiling, mode and current date.
class PlafondMensuel : public ::testing::Test {
protected:
    // The dossier's two dates bound a reference window that holds every contract added in SetUp.
    DossierRegles dossier{3, QDate(2007, 10, 1), QDate(2008, 9, 30)};
    void SetUp() override
    {
        // 120 hours in March from single-month contracts, and a contract from
        // 28 March to 2 April worked on 28, 29, 30, 1 and 2: 40 hours.
        dossier.ajoute(ContratTest{QDate(2008, 3, 3), QDate(2008, 3, 9), 56, 700, 7});
        // With the contract above, this one gives March 56 + 64 = 120 hours.
        dossier.ajoute(ContratTest{QDate(2008, 3, 10), QDate(2008, 3, 17), 64, 800, 8});
        // The 40 hours spread over five listed days are 8 a day: 28, 29 and 30 March give 24, and
        // 1 and 2 April give 16.
        dossier.ajoute(ContratTest{QDate(2008, 3, 28), QDate(2008, 4, 2), 40, 500, 5, 1, 3, 1, 1, 1,
                                   QStringLiteral("28/03/2008,29/03/2008,30/03/2008,01/04/2008,02/04/2008")});
    }
    // A new engine is opened on the dossier path at each call, so a change made to the dossier
    // before the call, such as setEmploi, is read.
    QString verifie(int plafond, const QString &mode = QStringLiteral("simulation"),
                    const QDate &aujourdhui = QDate(2009, 2, 18))
    {
        PoleEmploi engine(dossier.path());
        engine.setAujourdhui(aujourdhui);
        engine.setNbreHeuresMaxiParMois(plafond);
        // The whole of 2008 is checked. An empty string means no month went over the ceiling.
        return engine.verifiePlafondHeuresMensuel(QDate(2008, 1, 1), QDate(2008, 12, 31), mode);
    }
};

} // namespace

// March totals 144 hours, so a ceiling of 143 is exceeded.
TEST_F(PlafondMensuel, LesJoursTravaillesComptentDansLeurMois)
{
    // March holds 120 + 24 = 144 hours, April 16.
    EXPECT_EQ(verifie(143), QStringLiteral("ATTENTION :\nEn mars 2008, vous dépassez le plafond d'heures mensuelles "
                                           "(144 heures au lieu de 143 heures).\nNotez que ce plafond peut être "
                                           "élevé jusqu'à 260 heures mensuelles par dérogation.\n\n"));
    // A month equal to the ceiling is not flagged, so only hours strictly above it count.
    EXPECT_TRUE(verifie(144).isEmpty());
    EXPECT_TRUE(verifie(208).isEmpty());
}

TEST_F(PlafondMensuel, SeulementPourOuvriersEtTechniciensJusquAu18Fevrier2009)
{
    // With the default mode and date, 144 hours against a ceiling of 100 warns.
    EXPECT_FALSE(verifie(100).isEmpty());
    // From 19 February 2009 the check no longer warns.
    EXPECT_TRUE(verifie(100, QStringLiteral("simulation"), QDate(2009, 2, 19)).isEmpty());
    // The "contrats" mode gives no warning even with March at 144 hours.
    EXPECT_TRUE(verifie(100, QStringLiteral("contrats")).isEmpty());
    // With emploi 1 the check stays silent, and with emploi 2 it still warns in "analyses" mode.
    dossier.setEmploi(1);
    EXPECT_TRUE(verifie(100).isEmpty());
    dossier.setEmploi(2);
    EXPECT_FALSE(verifie(100, QStringLiteral("analyses")).isEmpty());
}

// The contract hours are split evenly over the listed days, and each day is counted in its own
// month. In each case only the month above the ceiling is named.
TEST(PlafondMensuelJours, ChaqueMoisRecoitSesJours)
{
    struct Cas {
        ContratTest contrat;
        int plafond;
        const char *mois;
        int heures;
    };
    // Case one gives 40 / 4 = 10 hours a day: March gets 10 and April 30, so a ceiling of 20 flags
    // April. Case two gives 50 / 5 = 10 a day: May gets 20 and June 30, so 25 flags June. Case
    // three has no decrease in its list, so all 30 hours stay in July, even though the contract
    // ends on 1 August.
    const Cas cas[] = {
        // Worked dates: 31 March at 10 hours, then 1, 2 and 3 April.
        {{QDate(2008, 3, 31), QDate(2008, 4, 3), 40, 500, 4, 1, 3, 1, 1, 1,
          QStringLiteral("31/03/2008,01/04/2008,02/04/2008,03/04/2008")},
         20, "avril", 30},
        // Older dossiers list day numbers: 30, 31 in May, then 1, 2, 3 in June.
        {{QDate(2008, 5, 30), QDate(2008, 6, 3), 50, 500, 5, 1, 3, 1, 1, 1, QStringLiteral("30,31,1,2,3")},
         25, "juin", 30},
        // A list that never decreases keeps every day in the start month.
        {{QDate(2008, 7, 29), QDate(2008, 8, 1), 30, 300, 3, 1, 3, 1, 1, 1, QStringLiteral("29,30,31")},
         29, "juillet", 30},
    };
    for (const Cas &c : cas) {
        // A new dossier for each case keeps the contracts of earlier cases out of the totals.
        DossierRegles dossier(2, QDate(2007, 10, 1), QDate(2008, 9, 30));
        dossier.ajoute(c.contrat);
        PoleEmploi engine(dossier.path());
        engine.setAujourdhui(QDate(2008, 12, 1));
        engine.setNbreHeuresMaxiParMois(c.plafond);
        const QString attendu = QStringLiteral("ATTENTION :\nEn %1 2008, vous dépassez le plafond d'heures mensuelles "
                                               "(%2 heures au lieu de %3 heures).\nNotez que ce plafond peut être "
                                               "élevé jusqu'à 260 heures mensuelles par dérogation.\n\n")
                                    .arg(QString::fromUtf8(c.mois))
                                    .arg(c.heures)
                                    .arg(c.plafond);
        EXPECT_EQ(engine.verifiePlafondHeuresMensuel(QDate(2008, 1, 1), QDate(2008, 12, 31), QStringLiteral("analyses")),
                  attendu);
        // Raising the ceiling to exactly the flagged total silences the check. This confirms that
        // total is the largest monthly sum.
        engine.setNbreHeuresMaxiParMois(c.heures);
        EXPECT_TRUE(
            engine.verifiePlafondHeuresMensuel(QDate(2008, 1, 1), QDate(2008, 12, 31), QStringLiteral("analyses"))
                .isEmpty())
            << c.mois;
    }
}

// With the default ceiling of 208, both May (210) and June (220) are above it. Only May appears in
// the message, although June is further over.
TEST(PlafondMensuelJours, UnSeulMoisSignaleAvecLaDerogation)
{
    DossierRegles dossier(3, QDate(2007, 10, 1), QDate(2008, 9, 30));
    dossier.ajoute(ContratTest{QDate(2008, 5, 2), QDate(2008, 5, 30), 210, 3000, 20});
    dossier.ajoute(ContratTest{QDate(2008, 6, 2), QDate(2008, 6, 30), 220, 3000, 20});
    PoleEmploi engine(dossier.path());
    engine.setAujourdhui(QDate(2008, 12, 1));
    EXPECT_EQ(engine.verifiePlafondHeuresMensuel(QDate(2008, 1, 1), QDate(2008, 12, 31), QStringLiteral("simulation")),
              QStringLiteral("ATTENTION :\nEn mai 2008, vous dépassez le plafond d'heures mensuelles (210 heures au "
                             "lieu de 208 heures).\nNotez que ce plafond peut être élevé jusqu'à 260 heures "
                             "mensuelles par dérogation.\n\n"));
}

// Pay is grouped by month and by employer, and each group is compared with 398.6 for each day
// worked. The excess is then summed over the period.
TEST(MontantAuDessusDuPlafond, ParMoisEtParEmployeur)
{
    DossierRegles dossier;
    // The boolean passed here is false only for the employer the later comment calls non-approved.
    const int theatre = dossier.ajouteEmployeur(QStringLiteral("Théâtre"), true);
    const int festival = dossier.ajouteEmployeur(QStringLiteral("Festival"), true);
    const int ecole = dossier.ajouteEmployeur(QStringLiteral("École"), false);
    // One employer paying 5,000 after deduction for 10 days in March: 1,014 above.
    dossier.ajoute(ContratTest{QDate(2015, 3, 2), {}, 60, 3000, 6, 1, 1, theatre});
    // This contract is grouped with the one above, same employer and same month. The pair gives
    // 5,000 for 10 days, and 5,000 - 10 × 398.6 = 1,014.
    dossier.ajoute(ContratTest{QDate(2015, 3, 20), {}, 40, 2000, 4, 1, 1, theatre});
    // Exactly 398.6 a day: nothing above.
    dossier.ajoute(ContratTest{QDate(2015, 3, 5), {}, 120, 3986, 10, 1, 1, festival});
    // 25 % deduction: 6,000 gross is 4,500 after deduction for 10 days: 514 above.
    dossier.ajoute(ContratTest{QDate(2015, 4, 5), {}, 120, 6000, 10, 3, 1, festival, 3});
    // Teaching for a non-approved employer, general scheme, planned: never counted.
    dossier.ajoute(ContratTest{QDate(2015, 4, 6), {}, 10, 9000, 1, 2, 1, ecole});
    // By the comment above, this contract and the ones on either side of it each add nothing to
    // the totals checked below.
    dossier.ajoute(ContratTest{QDate(2015, 4, 7), {}, 10, 9000, 1, 4, 1, theatre});
    dossier.ajoute(ContratTest{QDate(2015, 5, 7), {}, 10, 9000, 1, 1, 1, theatre, 1, 0});

    PoleEmploi engine(dossier.path());
    EXPECT_NEAR(engine.montantTotalAuDessusPlafondsMensuelsDu(QDate(2015, 3, 1), QDate(2015, 3, 31)), 1014, 1e-9);
    // The year adds March's 1,014 to April's 514, which gives 1,528.
    EXPECT_NEAR(engine.montantTotalAuDessusPlafondsMensuelsDu(QDate(2015, 1, 1), QDate(2015, 12, 31)), 1528, 1e-9);
    // The planned contract counts with the sort of all contracts: 9,000 - 398.6.
    EXPECT_NEAR(engine.montantTotalAuDessusPlafondsMensuelsDu(QDate(2015, 5, 1), QDate(2015, 5, 31), TriContrats::Tous),
                8601.4, 1e-9);
    // The default sort leaves out the planned contract, so May totals nothing.
    EXPECT_DOUBLE_EQ(engine.montantTotalAuDessusPlafondsMensuelsDu(QDate(2015, 5, 1), QDate(2015, 5, 31)), 0);
}

// No days worked means there is no ceiling to subtract, so all 800 counts as above it. The April
// contract has neither days nor pay and adds 0.
TEST(MontantAuDessusDuPlafond, SansJoursToutLeSalaireEstAuDessus)
{
    DossierRegles dossier;
    dossier.ajoute(ContratTest{QDate(2015, 3, 2), {}, 10, 800, 0});
    dossier.ajoute(ContratTest{QDate(2015, 4, 2), {}, 10, 0, 0});
    PoleEmploi engine(dossier.path());
    EXPECT_DOUBLE_EQ(engine.montantTotalAuDessusPlafondsMensuelsDu(QDate(2015, 1, 1), QDate(2015, 12, 31)), 800);
}
