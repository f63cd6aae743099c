// The transitional allowance of the simulation: the button and the window it sets.
#include "DossierTdb.h"
#include "QtPrinters.h"

#include "unemployment/AllocationTransitoire.h"

#include <gtest/gtest.h>

TEST(AllocationTransitoire, BoutonAvant2008Seulement)
{
    DossierTdb dossier(1, QDate(2006, 3, 1), QDate(2007, 2, 15));
    EXPECT_FALSE(AllocationTransitoire::bouton(QString(), QDate(2007, 6, 1)).visible);
    EXPECT_FALSE(AllocationTransitoire::bouton(dossier.path(), QDate(2008, 1, 1)).visible);
    const BoutonAllocationTransitoire bouton = AllocationTransitoire::bouton(dossier.path(), QDate(2007, 12, 31));
    EXPECT_TRUE(bouton.visible);
    // 1 March 2006 + 364 days is before 1 April 2007.
    EXPECT_EQ(bouton.titre, QStringLiteral("Fond transitoire"));
    dossier.setPeriode(QDate(2006, 4, 2), QDate(2007, 3, 15));
    EXPECT_EQ(AllocationTransitoire::bouton(dossier.path(), QDate(2007, 6, 1)).titre,
              QStringLiteral("Allocation transitoire"));
}

TEST(AllocationTransitoire, FenetreSelonLesReglesDuDernierJour)
{
    DossierTdb dossier(1, QDate(2006, 5, 1), QDate(2007, 3, 15));
    const QDate du(2007, 1, 1);
    const QDate au(2007, 6, 1);

    // Rights of 2003: a year from the opening.
    dossier.ajoute(Contrat{QDate(2007, 3, 20), QDate(2007, 3, 22), 36, 300, 3});
    FenetreTransitoire f = AllocationTransitoire::fenetre(dossier.path(), true, du, au);
    EXPECT_EQ(f.du, QDate(2006, 5, 1));
    EXPECT_EQ(f.au, QDate(2007, 4, 30));
    EXPECT_FALSE(f.datesModifiables);
    EXPECT_EQ(f.titre, QStringLiteral("Allocation transitoire"));

    // Rights of 2007: a year ending on the last worked day.
    dossier.ajoute(Contrat{QDate(2007, 5, 2), QDate(2007, 5, 4), 36, 300, 3});
    f = AllocationTransitoire::fenetre(dossier.path(), true, du, au);
    EXPECT_EQ(f.au, QDate(2007, 5, 4));
    EXPECT_EQ(f.du, QDate(2007, 5, 4).addDays(-364));

    // Off: the performers' reference period from the opening.
    f = AllocationTransitoire::fenetre(dossier.path(), false, du, au);
    EXPECT_TRUE(f.datesModifiables);
    EXPECT_EQ(f.du, QDate(2006, 5, 1));
    EXPECT_EQ(f.au, QDate(2006, 5, 1).addDays(318));

    // Another job keeps the end shown.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_emploi_id = 4;"));
    f = AllocationTransitoire::fenetre(dossier.path(), false, du, au);
    EXPECT_EQ(f.du, QDate(2006, 5, 1));
    EXPECT_EQ(f.au, au);
}
