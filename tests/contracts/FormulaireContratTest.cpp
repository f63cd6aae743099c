// What the contract form reads to fill its pop-ups and its blank contract.
#include "DossierContrats.h"

#include "base/PopUpMenu.h"
#include "contracts/FormulaireContrat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormulaireContrat, KindsOfferedForAJob)
{
    DossierContrats dossier;
    PopUpList types;
    formulairecontrat::rempliTypesPourEmploi(types, dossier.path(), 1, true);
    EXPECT_EQ(types.itemTitles(), (QStringList{QStringLiteral("Prestations"), QStringLiteral("Enseignements"),
                                               QStringLiteral("Formations"), QStringLiteral("Régime Général")}));
    EXPECT_EQ(types.idOfItemAtIndex(3), 4);
    EXPECT_EQ(formulairecontrat::typeParDefaut(4, types), 4);
    EXPECT_EQ(formulairecontrat::typeParDefaut(2, types), 1);

    formulairecontrat::rempliTypesPourEmploi(types, dossier.path(), 5, true);
    EXPECT_EQ(types.itemTitles(),
              (QStringList{QStringLiteral("Activités libérales (BNC)"), QStringLiteral("Prestations de services BIC"),
                           QStringLiteral("Prestations de services BNC"),
                           QStringLiteral("Ventes de marchandises (BIC)")}));
    EXPECT_EQ(formulairecontrat::typeParDefaut(5, types), 103);
    formulairecontrat::rempliTypesPourEmploi(types, dossier.path(), 5, false);
    EXPECT_EQ(types.idOfItemAtIndex(0), 100);

    EXPECT_EQ(formulairecontrat::abattementIdPourType(1, 3), 3);
    EXPECT_EQ(formulairecontrat::abattementIdPourType(2, 3), 1);
}

TEST(FormulaireContrat, TheRememberedEmployerFallsBackToEmployerOne)
{
    DossierContrats dossier;
    const int a = dossier.ajouteEmployeur(QStringLiteral("A"));
    const int b = dossier.ajouteEmployeur(QStringLiteral("B"));
    dossier.exec(QStringLiteral("DELETE FROM employeurs WHERE e_id = ?;"), {a});
    struct Cas {
        bool memoriser;
        int memorise;
        int attendu;
        bool corrige;
    } cas[] = {{true, b, b, false}, {true, a, 1, true}, {true, 99, 1, true}, {false, b, 1, false}, {true, 1, 1, false}};
    for (const Cas &c : cas) {
        const formulairecontrat::EmployeurParDefaut e =
            formulairecontrat::employeurParDefaut(dossier.path(), c.memoriser, c.memorise);
        EXPECT_EQ(e.id, c.attendu) << c.memorise;
        EXPECT_EQ(e.corrige, c.corrige) << c.memorise;
    }
    EXPECT_EQ(formulairecontrat::emploiIdUtilisateur(dossier.path()), 1);
}

} // namespace
