// The pure rules of the module: id lists, statuses and the one amount rule.
#include "manager/ListeIds.h"
#include "manager/MontantsProposition.h"
#include "manager/QuoteStatus.h"

#include <gtest/gtest.h>

// Each case checks contains, add and remove on the same comma-separated list. Only whole elements
// match, so "11,21" does not hold 1. Adding an id that is already present leaves the list
// unchanged. Removing drops every copy, so "3,5,3" without 3 becomes "5".
TEST(ListeIds, AnIdBelongsWhenItEqualsAnElement)
{
    struct Cas {
        const char *liste;
        qint64 id;
        bool contient;
        const char *apresAjout;
        const char *apresRetrait;
    };
    const Cas cas[] = {
        {"", 1, false, "1", ""},
        {"2", 2, true, "2", ""},
        {"11,21", 1, false, "11,21,1", "11,21"},
        {"11,21", 21, true, "11,21", "11"},
        {"3,5,3", 3, true, "3,5,3", "5"},
        {",5,3", 5, true, ",5,3", ",3"},
        {",5", 5, true, ",5", ""},
    };
    for (const Cas &c : cas) {
        const QString liste = QString::fromLatin1(c.liste);
        SCOPED_TRACE(c.liste);
        EXPECT_EQ(listeids::contient(liste, c.id), c.contient);
        EXPECT_EQ(listeids::ajoute(liste, c.id), QString::fromLatin1(c.apresAjout));
        EXPECT_EQ(listeids::retire(liste, c.id), QString::fromLatin1(c.apresRetrait));
    }
    // An empty element does not count as id 0, and ids() skips empty and non-numeric elements.
    EXPECT_FALSE(listeids::contient(QStringLiteral(","), 0));
    EXPECT_EQ(listeids::ids(QStringLiteral(",5,x,12")), (QList<qint64>{5, 12}));
}

// The popup lists statuses in a different order from their codes. An out-of-range index falls back
// to code 0, and an unknown code gives index -1 and an empty image.
TEST(QuoteStatus, PopUpOrderIsNotCodeOrder)
{
    const int codes[] = {0, 2, 1, -1, 3};
    const char *images[] = {"REDIGEE", "ENVOYEE", "ACCEPTEE", "REFUSEE", "FACTUREE"};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(QuoteStatus::codePourIndex(index), codes[index]);
        EXPECT_EQ(QuoteStatus::indexPourCode(codes[index]), index);
        EXPECT_EQ(QuoteStatus::image(codes[index]), QString::fromLatin1(images[index]));
    }
    EXPECT_EQ(QuoteStatus::indexPourCode(-1), 3);  // a refused quote shows the fourth item
    EXPECT_EQ(QuoteStatus::codePourIndex(5), 0);
    EXPECT_EQ(QuoteStatus::codePourIndex(-1), 0);
    EXPECT_EQ(QuoteStatus::indexPourCode(7), -1);
    EXPECT_TRUE(QuoteStatus::image(7).isEmpty());
    EXPECT_EQ(QuoteStatus::titres().size(), 5);
}

TEST(MontantsProposition, OneRuleForListEditorAndPrintouts)
{
    // Built as {id, kind, value}, as the case names use them: kind 0 is a percentage and kind 1 a
    // fixed amount.
    const RemiseAppliquee aucune;
    const RemiseAppliquee dixPourCent{3, 0, 10};
    struct Cas {
        const char *nom;
        QList<double> lignes;
        double charges;
        bool ajoutees;
        RemiseAppliquee remise;
        double total;
        double aRegler;
        double acompte;
    };
    // Each row fits a deposit of 30 % of the amount to pay less the charges; for example, 585 − 50
    // = 535 gives 160.5. Added charges count in the total, included ones do not. Kind -1, like id
    // 1, takes nothing off.
    const Cas cas[] = {
        {"added charges, 10 %", {1000}, 200, true, dixPourCent, 1200, 1080, 264},
        {"included charges, 10 %", {1000}, 100, false, dixPourCent, 1000, 900, 240},
        {"fixed 50 with 100 added", {1000}, 100, true, {6, 1, 50}, 1100, 1050, 285},
        {"printed: 1500, 300 included, 10 %", {1500}, 300, false, dixPourCent, 1500, 1350, 315},
        {"printed: 200 off 1000 with 100 added", {1000}, 100, true, {7, 1, 200}, 1100, 900, 240},
        {"editor: 3 x 200", {200, 200, 200}, 0, true, aucune, 600, 600, 180},
        {"editor: 3 x 200, 50 added", {200, 200, 200}, 50, true, aucune, 650, 650, 180},
        {"editor: 3 x 200, 50 added, 10 %", {200, 200, 200}, 50, true, dixPourCent, 650, 585, 160.5},
        {"12.5 % is not truncated", {1000}, 0, true, {8, 0, 12.5}, 1000, 875, 262.5},
        {"no lines: the added charges", {}, 150, true, dixPourCent, 150, 150, 0},
        {"no lines, charges included: 0", {}, 0, false, dixPourCent, 0, 0, 0},
        {"another type takes nothing off", {1000}, 0, true, {9, -1, 30}, 1000, 1000, 300},
        {"row 1 takes nothing off", {1000}, 0, true, {1, 0, 30}, 1000, 1000, 300},
        {"a quote worth nothing stays at 0", {0}, 0, true, {6, 1, 50}, 0, 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const MontantsProposition m = calculeMontants(c.lignes, c.charges, c.ajoutees, c.remise);
        EXPECT_DOUBLE_EQ(m.total, c.total);
        EXPECT_DOUBLE_EQ(m.aRegler, c.aRegler);
        EXPECT_DOUBLE_EQ(m.acompte, c.acompte);
        // Checked in every case: the amount to pay is the total minus what came off.
        EXPECT_DOUBLE_EQ(m.total - m.remise, m.aRegler);
    }
}

// A discount is capped at the total, and the flag is set only when the discount goes beyond it, so
// exactly 200 off 200 stays unflagged. The deposit stops at 0 instead of going negative, both raw
// and rounded.
TEST(MontantsProposition, AQuoteNeverAsksForANegativeAmount)
{
    struct Cas {
        const char *nom;
        QList<double> lignes;
        double charges;
        bool ajoutees;
        RemiseAppliquee remise;
        double remiseOtee;
        double aRegler;
        double acompte;
        bool excede;
    };
    const Cas cas[] = {
        // Was -150 to pay and a deposit of -45.
        {"200 € off 50", {50}, 0, true, {7, 1, 200}, 50, 0, 0, true},
        {"150 % off", {1000}, 0, true, {8, 0, 150}, 1000, 0, 0, true},
        {"200 € off exactly 200", {200}, 0, true, {7, 1, 200}, 200, 0, 0, false},
        // 250 - 200 = 50 to pay, less the 100 of charges: no deposit rather than -15.
        {"added charges above the amount to pay", {150}, 100, true, {7, 1, 200}, 200, 50, 0, false},
        {"included charges above the amount to pay", {1000}, 300, false, {9, 0, 80}, 800, 200, 0, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const MontantsProposition m = calculeMontants(c.lignes, c.charges, c.ajoutees, c.remise);
        EXPECT_DOUBLE_EQ(m.remise, c.remiseOtee);
        EXPECT_DOUBLE_EQ(m.aRegler, c.aRegler);
        EXPECT_DOUBLE_EQ(m.acompte, c.acompte);
        EXPECT_DOUBLE_EQ(m.acompteArrondi(), c.acompte);
        EXPECT_EQ(m.remiseExcedeTotal, c.excede);
        EXPECT_DOUBLE_EQ(m.total - m.remise, m.aRegler);
    }
}

// Per-person lines multiply the price by the persons, and flat lines ignore the count. The deposit
// rounds to the nearest unit with halves going up: 160.5 gives 161 and 264.4999 gives 264.
TEST(MontantsProposition, LineAmountsAndTheRoundedDeposit)
{
    EXPECT_DOUBLE_EQ(montantDeLigne(200, true, 3), 600);
    EXPECT_DOUBLE_EQ(montantDeLigne(200, false, 3), 200);
    EXPECT_DOUBLE_EQ(montantDeLigne(100, true, 0), 0);
    MontantsProposition m;
    m.acompte = 160.5;
    EXPECT_DOUBLE_EQ(m.acompteArrondi(), 161);
    m.acompte = 264.4999;
    EXPECT_DOUBLE_EQ(m.acompteArrondi(), 264);
}
