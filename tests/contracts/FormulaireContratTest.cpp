// What the contract form reads to fill its pop-ups and its blank contract.
#include "DossierContrats.h"

#include "base/PopUpMenu.h"
#include "contracts/FormulaireContrat.h"
#include "contracts/ListeContrats.h"

#include <gtest/gtest.h>

namespace {

// Job 1 offers these four types, in this order, with "Régime Général" at index 3 carrying id 4.
TEST(FormulaireContrat, KindsOfferedForAJob)
{
    DossierContrats dossier;
    PopUpList types;
    formulairecontrat::rempliTypesPourEmploi(types, dossier.path(), 1, true);
    EXPECT_EQ(types.itemTitles(), (QStringList{QStringLiteral("Prestations"), QStringLiteral("Enseignements"),
                                               QStringLiteral("Formations"), QStringLiteral("Régime Général")}));
    EXPECT_EQ(types.idOfItemAtIndex(3), 4);
    // A requested type that is in the list comes back as is (4 gives 4), while 2 gives 1.
    EXPECT_EQ(formulairecontrat::typeParDefaut(4, types), 4);
    EXPECT_EQ(formulairecontrat::typeParDefaut(2, types), 1);

    formulairecontrat::rempliTypesPourEmploi(types, dossier.path(), 5, true);
    EXPECT_EQ(types.itemTitles(),
              (QStringList{QStringLiteral("Activités libérales (BNC)"), QStringLiteral("Prestations de services BIC"),
                           QStringLiteral("Prestations de services BNC"),
                           QStringLiteral("Ventes de marchandises (BIC)")}));
    // For job 5 the default type is 103. With the last argument false, the first item's id is 100.
    EXPECT_EQ(formulairecontrat::typeParDefaut(5, types), 103);
    formulairecontrat::rempliTypesPourEmploi(types, dossier.path(), 5, false);
    EXPECT_EQ(types.idOfItemAtIndex(0), 100);

    // For type 1 the deduction id passed in is kept (3); for type 2 it becomes 1.
    EXPECT_EQ(formulairecontrat::abattementIdPourType(1, 3), 3);
    EXPECT_EQ(formulairecontrat::abattementIdPourType(2, 3), 1);
}

TEST(FormulaireContrat, TheRememberedEmployerFallsBackToEmployerOne)
{
    DossierContrats dossier;
    const int a = dossier.ajouteEmployeur(QStringLiteral("A"));
    const int b = dossier.ajouteEmployeur(QStringLiteral("B"));
    // After deleting A, the ids are 1 (seed), 3 (B) and 4 (C), and the count is 3.
    dossier.exec(QStringLiteral("DELETE FROM employeurs WHERE e_id = ?;"), {a});
    const int c = dossier.ajouteEmployeur(QStringLiteral("C"));
    ASSERT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 3);
    ASSERT_EQ(b, 3);
    // A remembered id is kept only when remembering is on and the id names an existing employer
    // within the count. Otherwise the result is employer 1, and corrige is set only when a
    // remembered id was replaced.
    struct Cas {
        bool memoriser;
        int memorise;
        int attendu;
        bool corrige;
    } cas[] = {{true, b, b, false}, {true, a, 1, true}, {true, 99, 1, true}, {false, b, 1, false},
               {true, 1, 1, false},
               // Employer c exists, but its id exceeds the number of employers.
               {true, c, 1, true}};
    for (const Cas &c : cas) {
        const formulairecontrat::EmployeurParDefaut e =
            formulairecontrat::employeurParDefaut(dossier.path(), c.memoriser, c.memorise);
        EXPECT_EQ(e.id, c.attendu) << c.memorise;
        EXPECT_EQ(e.corrige, c.corrige) << c.memorise;
    }
    EXPECT_EQ(formulairecontrat::emploiIdUtilisateur(dossier.path()), 1);
}

TEST(FormulaireContrat, AContractLoadedFromTheList)
{
    LigneContrat l;
    l.debut = QDate(2024, 3, 1);
    l.fin = QDate(2024, 3, 5);
    l.jours = 5;
    l.heures = 40;
    l.brut = 123.45;
    l.net = 100.01;
    l.pas = 7.5;
    l.emploiId = 1;
    l.type = 1;
    l.anneeEncaissement = 2025;
    l.datesTravaillees = QStringLiteral("01/03/2024,02/03/2024,03/03/2024,04/03/2024,05/03/2024");
    // The 20 is a deduction percent: 123.45 × 0.8 = 98.76.
    formulairecontrat::ContratCharge c =
        formulairecontrat::chargeContrat(l, 20, QStringLiteral("Artiste"), QDate(2025, 3, 5));
    // The five dates come from the comma-separated worked days.
    EXPECT_EQ(c.dates.size(), 5);
    EXPECT_EQ(c.libelleJours, QStringLiteral("jours"));
    EXPECT_TRUE(c.changeCouleur);
    EXPECT_TRUE(c.couleurGroupee);
    EXPECT_DOUBLE_EQ(c.brutApresAbattement, 98.76);
    EXPECT_DOUBLE_EQ(c.montantPAS, 7.5);
    // With a 2024 start and today in 2025, the years 2023 to 2025 are offered.
    EXPECT_EQ(c.anneesEncaissement, (QList<int>{2023, 2024, 2025}));
    EXPECT_EQ(c.anneeEncaissement, 2025);
    // A cash-in year away from the start's stays offered, in order; 0 is no year.
    for (const auto &[annee, attendues] : {std::pair{2026, QList<int>{2023, 2024, 2025, 2026}},
                                           std::pair{2020, QList<int>{2020, 2023, 2024, 2025}},
                                           std::pair{0, QList<int>{2023, 2024, 2025}}}) {
        LigneContrat ailleurs = l;
        ailleurs.anneeEncaissement = annee;
        EXPECT_EQ(formulairecontrat::chargeContrat(ailleurs, 20, QStringLiteral("Artiste"), QDate(2025, 3, 5))
                      .anneesEncaissement,
                  attendues)
            << annee;
    }

    l.fin = QDate(2024, 3, 4);
    // Ending on the 4th while five worked days remain clears couleurGroupee; the job "Technicien"
    // clears changeCouleur instead.
    EXPECT_FALSE(formulairecontrat::chargeContrat(l, 20, QStringLiteral("Artiste"), QDate(2025, 3, 5)).couleurGroupee);
    EXPECT_FALSE(formulairecontrat::chargeContrat(l, 20, QStringLiteral("Technicien"), QDate(2025, 3, 5)).changeCouleur);

    l.emploiId = 5;
    l.type = 101;
    l.brut = 1000;
    // The percent passed is 0, yet 1000 becomes 500, so the halving comes from job 5 with type
    // 101, which also gives 51 hours.
    c = formulairecontrat::chargeContrat(l, 0, QStringLiteral("Artiste"), QDate(2025, 3, 5));
    EXPECT_DOUBLE_EQ(c.brutApresAbattement, 500);
    EXPECT_EQ(c.heures, 51);
}

} // namespace
