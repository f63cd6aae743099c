// What a year field and a pop-up take, and the one sentence each refuses the
// rest with, wherever the choice is made.
#include "base/PopUpMenu.h"
#include "base/Saisie.h"

#include <gtest/gtest.h>

TEST(Saisie, OnlyTheYearsWhoseDaysADateFieldTakesAreChosen)
{
    // An accepted year gets an empty string; 1753 and 9999 are the inclusive ends, and every
    // refused year, 0 and negatives included, gets the same sentence with the year filled in.
    for (const int annee : {1753, 2017, 9999})
        EXPECT_TRUE(saisie::refusDeLAnnee(annee).isEmpty()) << annee;
    // 1752 begins before the first day a date field takes.
    for (const int annee : {1752, 10000, 99999, 0, -5})
        EXPECT_EQ(saisie::refusDeLAnnee(annee),
                  QStringLiteral("L'année %1 ne peut pas être choisie : choisissez une année de 1753 à 9999.").arg(annee))
            << annee;
}

// The refusal names the control from the first argument and lists the items as 'id (title)',
// joined by commas and a final 'ou'; one item is listed alone, while the eleven-item menu and the
// empty one get only the short sentence.
TEST(Saisie, ANumberNoItemCarriesIsRefusedNamingTheControlAndItsItems)
{
    PopUpList categories;
    categories.addItemWithTitle(QStringLiteral("Commerçant"), 1);
    categories.addItemWithTitle(QStringLiteral("Artisan"), 2);
    categories.addItemWithTitle(QStringLiteral("Profession libérale"), 3);
    PopUpList un;
    un.addItemWithTitle(QStringLiteral("Estimées"), 0);
    const PopUpList vide;
    PopUpList longue;
    for (int id = 1; id <= 11; ++id)
        longue.addItemWithTitle(QStringLiteral("Employeur %1").arg(id), id);
    const struct {
        const PopUpMenu &menu;
        qint64 valeur;
        const char *refus;  // empty: taken
    } cas[] = {
        {categories, 1, ""},
        {categories, 3, ""},
        {categories, 99,
         "« Catégorie » n'offre pas le choix 99 : choisissez 1 (Commerçant), 2 (Artisan) ou 3 (Profession libérale)."},
        {categories, 0,
         "« Catégorie » n'offre pas le choix 0 : choisissez 1 (Commerçant), 2 (Artisan) ou 3 (Profession libérale)."},
        {un, 0, ""},
        {un, -1, "« Catégorie » n'offre pas le choix -1 : choisissez 0 (Estimées)."},
        {longue, 11, ""},
        {longue, 12, "« Catégorie » n'offre pas le choix 12."},
        {vide, 1, "« Catégorie » n'offre pas le choix 1."},
    };
    // An empty expected text means the value is taken and refusDuChoix returns an empty string.
    for (const auto &c : cas)
        EXPECT_EQ(saisie::refusDuChoix(QStringLiteral("Catégorie"), c.valeur, c.menu), QString::fromUtf8(c.refus))
            << c.valeur;
}
