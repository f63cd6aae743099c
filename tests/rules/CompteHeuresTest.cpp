// The hours table by job and contract type, and the typed contract filter.
#include "DossierRegles.h"

#include "base/Functions.h"
#include "rules/PoleEmploi.h"
#include "rules/FiltreContrats.h"
#include "rules/TablesLegales.h"

#include <gtest/gtest.h>

namespace {

const QString simulation = QStringLiteral("simulation");
const QString contrats = QStringLiteral("contrats");

// Fixture: one dossier with two employers, one approved and one not, and March 2015 contracts
// spread over jobs, types and the done/planned flag, plus rows that no job cell should count.
class CompteHeures : public ::testing::Test {
protected:
    DossierRegles dossier;
    // The employers are created in member initializers, which run in declaration order after
    // dossier, so both ids exist before SetUp adds the contracts that use them; false is stored as
    // 0.
    int nonConventionne = dossier.ajouteEmployeur(QStringLiteral("Conservatoire privé"), false);
    int conventionne = dossier.ajouteEmployeur(QStringLiteral("Théâtre de la Ville"), true);

    void SetUp() override
    {
        const QDate mars(2015, 3, 10);
        // Artiste: performances, teaching (approved and not), training.
        dossier.ajoute(ContratTest{mars, {}, 100, 1000, 1, 1, 1, conventionne});
        dossier.ajoute(ContratTest{mars, {}, 60, 600, 1, 2, 1, conventionne});
        dossier.ajoute(ContratTest{mars, {}, 20, 200, 1, 2, 1, nonConventionne});
        dossier.ajoute(ContratTest{mars, {}, 30, 300, 1, 3, 1, conventionne});
        // Technicien: performances, a planned contract and teaching for a non-approved employer only.
        dossier.ajoute(ContratTest{mars, {}, 80, 800, 1, 1, 3, conventionne});
        // The two trailing values are abattement 1 and effectue 0, so this 16-hour contract is the
        // only planned one; it moves between cells under Effectues and NonEffectues.
        dossier.ajoute(ContratTest{mars, {}, 16, 160, 1, 1, 3, conventionne, 1, 0});
        dossier.ajoute(ContratTest{mars, {}, 12, 120, 1, 2, 3, nonConventionne});
        // Never counted: general scheme, self-employed, and jobs outside the annexes.
        dossier.ajoute(ContratTest{mars, {}, 500, 5000, 1, 4, 1});
        dossier.ajoute(ContratTest{mars, {}, 500, 5000, 1, 101, 1});
        dossier.ajoute(ContratTest{mars, {}, 500, 5000, 1, 1, 4});
        // Outside the window.
        dossier.ajoute(ContratTest{QDate(2015, 4, 1), {}, 7, 70, 1, 1, 2});
        dossier.ajoute(SecuriteSocialeTest{QDate(2015, 3, 1), 6, 0});
        dossier.ajoute(SecuriteSocialeTest{QDate(2015, 5, 1), 100, 0});
    }
};

} // namespace

TEST_F(CompteHeures, CellulesParEmploiEtParType)
{
    PoleEmploi base(dossier.path());
    const QList<int> tous = base.compteHeuresParEmploiEtParType(simulation, QDate(2015, 3, 1), QDate(2015, 3, 31),
                                                                TriContrats::Tous);
    // Cells come in triples per job (artiste, ouvrier, technicien). Artiste gives 100, then 60 for
    // approved teaching only, since the 20 non-approved hours are left out, then 30. Technicien
    // gives 80 + 16 = 96, and its 12 non-approved teaching hours give 0. The tenth cell stays 30
    // under all three filters below.
    EXPECT_EQ(tous, (QList<int>{100, 60, 30, 0, 0, 0, 96, 0, 0, 30}));

    // Asked in "analyses" mode instead of simulation; the cells match the simulation ones except
    // for the planned contract.
    const QList<int> effectues = base.compteHeuresParEmploiEtParType(
        QStringLiteral("analyses"), QDate(2015, 3, 1), QDate(2015, 3, 31), TriContrats::Effectues);
    EXPECT_EQ(effectues, (QList<int>{100, 60, 30, 0, 0, 0, 80, 0, 0, 30}));

    const QList<int> prevus = base.compteHeuresParEmploiEtParType(simulation, QDate(2015, 3, 1), QDate(2015, 3, 31),
                                                                  TriContrats::NonEffectues);
    EXPECT_EQ(prevus, (QList<int>{0, 0, 0, 0, 0, 0, 16, 0, 0, 30}));

    // Both ends of the window are included, by calendar day.
    const QList<int> avril = base.compteHeuresParEmploiEtParType(simulation, QDate(2015, 4, 1), QDate(2015, 4, 1),
                                                                 TriContrats::Tous);
    EXPECT_EQ(avril, (QList<int>{0, 0, 0, 7, 0, 0, 0, 0, 0, 0}));
    const QList<int> vide = base.compteHeuresParEmploiEtParType(simulation, QDate(2014, 1, 1), QDate(2014, 12, 31),
                                                                TriContrats::Tous);
    EXPECT_EQ(vide, QList<int>(10, 0));
}

TEST_F(CompteHeures, ModeContratsSansConditionDeDateLesEnseignementsNonConventionnesRetires)
{
    // The contracts screen asks with today as both dates: the non-approved
    // teaching is taken out under the same filter, whatever its date.
    FiltreContrats filtre(TriContrats::Effectues);
    const QDate aujourdhui = QDate::currentDate();
    const QList<int> cellules =
        regles::compteHeuresParEmploiEtParType(contrats, aujourdhui, aujourdhui, filtre, dossier.path());
    // The April contract's 7 hours now count because the screen's dates put no bound on the
    // contracts. The 16 planned hours drop out under Effectues, and the 20 non-approved teaching
    // hours are still removed. The tenth cell reads 530 here and keeps that value under every
    // filter below.
    EXPECT_EQ(cellules, (QList<int>{100, 60, 30, 7, 0, 0, 80, 0, 0, 530}));

    filtre.emploiId = 3;
    EXPECT_EQ(regles::compteHeuresParEmploiEtParType(contrats, aujourdhui, aujourdhui, filtre, dossier.path()),
              (QList<int>{0, 0, 0, 0, 0, 0, 80, 0, 0, 530}));
    filtre.emploiId = 0;
    // The non-approved employer only has teaching contracts, all removed, so all nine job cells
    // are zero.
    filtre.employeurId = nonConventionne;
    EXPECT_EQ(regles::compteHeuresParEmploiEtParType(contrats, aujourdhui, aujourdhui, filtre, dossier.path()),
              (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 530}));
    filtre.employeurId = 0;
    filtre.typeId = 3;
    // The filter's own dates still narrow the contracts, to the 10 March ones here, and typeId 3
    // keeps only the artiste training hours.
    filtre.du = QDate(2015, 3, 10);
    filtre.au = QDate(2015, 3, 10);
    EXPECT_EQ(regles::compteHeuresParEmploiEtParType(contrats, aujourdhui, aujourdhui, filtre, dossier.path()),
              (QList<int>{0, 0, 30, 0, 0, 0, 0, 0, 0, 530}));
}

TEST(FiltreContrats, ClauseAvecValeursLiees)
{
    std::vector<sql::Arg> args;
    // Tous still emits an explicit OR over both flag values and binds nothing.
    EXPECT_EQ(FiltreContrats(TriContrats::Tous).clause(args), QStringLiteral("(((c_effectue=0) OR (c_effectue=1)))"));
    EXPECT_TRUE(args.empty());

    FiltreContrats filtre(TriContrats::NonEffectues);
    filtre.paiement = FiltreContrats::Paiement::Payes;
    filtre.emploiId = 2;
    filtre.typeId = 1;
    filtre.employeurId = 7;
    filtre.du = QDate(2016, 1, 1);
    filtre.au = QDate(2016, 12, 31);
    // The flag and payment go inline as literals; only the ids and dates become ? placeholders,
    // bound in the order emploi, type, employeur, du, au.
    EXPECT_EQ(filtre.clause(args),
              QStringLiteral("((c_effectue=0) AND (c_paye=1) AND (c_emploi_id=?) AND (c_type=?) AND "
                             "(c_employeur_id=?) AND (+c_debut_contrat >= ? AND +c_debut_contrat < ?))"));
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(std::get<int>(args[2]), 7);
    EXPECT_EQ(std::get<QString>(args[3]), QStringLiteral("2016-01-01"));
    // The upper bound is au plus one day used with <, so a contract stored at any time on 31
    // December still matches the text comparison.
    EXPECT_EQ(std::get<QString>(args[4]), QStringLiteral("2017-01-01"));
}
