// The quote editor's lines and totals.
#include "ManagerFixture.h"

#include "manager/EditeurDeProposition.h"

// Each test gets one group holding "Musicien" at 100 with the detail "Soliste", charged per
// person, and "Bal musette" at 900, charged once per show; the editor starts with no lines.
class Editeur : public ManagerFixture {
protected:
    int groupeId = groupe(QStringLiteral("Orchestre"));
    // The optional is dereferenced without a check, so the fixture relies on Prestations reading
    // back the id it has just created.
    Prestation musicien = *Prestations(db).prestation(prestation(groupeId, QStringLiteral("Musicien"), 100, true,
                                                                 QStringLiteral("Soliste")));
    Prestation bal = *Prestations(db).prestation(prestation(groupeId, QStringLiteral("Bal musette"), 900));
    EditeurDeProposition editeur;
};

TEST_F(Editeur, TotalsOfThreePerPersonLines)
{
    // Three lines at 100 per person for 2 persons make 600 before charges.
    for (int i = 0; i < 3; ++i)
        editeur.ajouteLigne(musicien, QStringLiteral("Orchestre"), QDate(2024, 9, 1), 2);
    // The cases below show what dixPourCent does: 650 becomes 585, ten percent off.
    const RemiseAppliquee dix = Remises(db).remise(dixPourCent)->appliquee();
    struct Cas {
        double charges;
        bool ajoutees;
        std::optional<RemiseAppliquee> remise;
        double total;
        double totalRemise;
    };
    // Worked through: no charges gives 600; 50 of charges added gives 650, and ten percent off
    // leaves 585; charges not added leave 600, and ten percent off leaves 540.
    for (const Cas &c : {Cas{0, true, std::nullopt, 600, 600}, Cas{50, true, std::nullopt, 650, 650},
                         Cas{50, true, dix, 650, 585}, Cas{50, false, dix, 600, 540}}) {
        const TotauxEditeur t = editeur.totaux(c.charges, c.ajoutees, c.remise);
        EXPECT_DOUBLE_EQ(t.total, c.total);
        EXPECT_DOUBLE_EQ(t.totalRemise, c.totalRemise);
    }
    editeur.vide();
    // With no lines left only the 50 of charges remains, and the expected 50 shows the discount
    // takes nothing from it.
    EXPECT_DOUBLE_EQ(editeur.totaux(50, true, dix).totalRemise, 50);
}

TEST_F(Editeur, APerShowItemCountsOnceButKeepsItsPersons)
{
    // A per-show item keeps its 900 whatever the number of persons, though the persons are still
    // recorded.
    editeur.ajouteLigne(bal, QStringLiteral("Orchestre"), QDate(2024, 9, 1), 3);
    editeur.ajouteLigne(musicien, QStringLiteral("Orchestre"), QDate(2024, 9, 2), 3);
    ASSERT_EQ(editeur.lignes().size(), 2);
    const QuoteLineRow &ligne = editeur.lignes().first();
    // The date is held as day/month/year text.
    EXPECT_EQ(ligne.date, QStringLiteral("01/09/2024"));
    // With an empty detail the persons note still begins with a space.
    EXPECT_EQ(ligne.details, QStringLiteral(" (3 personnes)"));
    EXPECT_EQ(editeur.lignes()[1].details, QStringLiteral("Soliste (3 personnes)"));
    EXPECT_DOUBLE_EQ(ligne.amount, 900);
    EXPECT_EQ(ligne.numberOf, 3);
    // totalDeLigne multiplies the per-person price, 100 × 3 = 300, so the quote totals 900 + 300 =
    // 1200.
    EXPECT_DOUBLE_EQ(EditeurDeProposition::totalDeLigne(musicien, 3), 300);
    EXPECT_DOUBLE_EQ(editeur.totaux(0, true, std::nullopt).total, 1200);

    // Index 0 drops the 900 line; index 7 is out of range and changes nothing, leaving 300.
    editeur.supprimeLigne(0);
    editeur.supprimeLigne(7);
    EXPECT_DOUBLE_EQ(editeur.totaux(0, true, std::nullopt).total, 300);

    // The number of persons agrees with its count.
    editeur.ajouteLigne(musicien, QStringLiteral("Orchestre"), QDate(2024, 9, 3), 1);
    editeur.ajouteLigne(bal, QStringLiteral("Orchestre"), QDate(2024, 9, 4), 0);
    // Zero persons is accepted, and both 1 and 0 take the singular "personne".
    EXPECT_EQ(editeur.lignes()[1].details, QStringLiteral("Soliste (1 personne)"));
    EXPECT_EQ(editeur.lignes()[2].details, QStringLiteral(" (0 personne)"));
}

// lisPersonnes gives the count, or nullopt and a refusal text: empty text counts as 1, blanks are
// trimmed, "2,5" is cut to 2, 100000 is the ceiling, a value no double holds is "too large".
TEST(EditeurPersonnes, TheNumberOfPersonsIsAWholeCountADossierHolds)
{
    const struct {
        const char *texte;
        std::optional<int> personnes;
        const char *refus;
    } cas[] = {
        {"", 1, ""},
        {" 3 ", 3, ""},
        {"2,5", 2, ""},
        {"0", 0, ""},
        {"100000", 100000, ""},
        {"100001", std::nullopt, "« Nombre de personnes » ne peut pas dépasser 100\u202f000."},
        {"2147483648", std::nullopt, "« Nombre de personnes » ne peut pas dépasser 100\u202f000."},
        // Written with a power of ten, the figure it writes; past a double, too large.
        {"3e0", 3, ""},
        {"1e300", std::nullopt, "« Nombre de personnes » ne peut pas dépasser 100\u202f000."},
        {"1e400", std::nullopt, "« Nombre de personnes » est trop grand."},
        {"-1", std::nullopt, "« Nombre de personnes » ne peut pas être négatif."},
        {"trois", std::nullopt, "« Nombre de personnes » doit être un nombre."},
    };
    for (const auto &c : cas) {
        QString refus;
        // On success the refusal text must stay empty, so both outputs are checked for every case.
        EXPECT_EQ(EditeurDeProposition::lisPersonnes(QString::fromUtf8(c.texte), &refus), c.personnes) << c.texte;
        EXPECT_EQ(refus, QString::fromUtf8(c.refus)) << c.texte;
    }
}

// A fixed 200 discount on a 100 quote.
TEST_F(Editeur, ADiscountAboveTheTotalBringsTheAmountToPayToNothing)
{
    editeur.ajouteLigne(musicien, QStringLiteral("Orchestre"), QDate(2024, 9, 1), 1);
    const RemiseAppliquee deuxCents = Remises(db).remise(deuxCentsEuros)->appliquee();
    // 100 − 200 is held at 0 and remiseExcedeTotal is raised rather than a negative amount being
    // shown.
    const TotauxEditeur t = editeur.totaux(0, true, deuxCents);
    EXPECT_DOUBLE_EQ(t.total, 100);
    EXPECT_DOUBLE_EQ(t.totalRemise, 0);
    EXPECT_TRUE(t.remiseExcedeTotal);
    // With 150 of charges the total is 250, the 200 discount leaves 50, and the flag stays down.
    EXPECT_FALSE(editeur.totaux(150, true, deuxCents).remiseExcedeTotal);
    EXPECT_DOUBLE_EQ(editeur.totaux(150, true, deuxCents).totalRemise, 50);
}

TEST_F(Editeur, SavedAndLoadedAgain)
{
    editeur.ajouteLigne(bal, QStringLiteral("Orchestre"), QDate(2024, 9, 1), 3);
    editeur.ajouteLigne(musicien, QStringLiteral("Orchestre"), QDate(2024, 9, 2), 4);
    PropositionAEnregistrer entete = proposition(QStringLiteral("Bal de septembre"), {});
    entete.chargesMontant = 100;
    entete.chargesAjoutees = true;
    // aEnregistrer combines the editor's lines with the header; the fixture's enregistre returns
    // the new quote's id.
    const int id = enregistre(editeur.aEnregistrer(entete));

    EditeurDeProposition relu;
    // charge rebuilds the lines from the stored labels of that quote.
    relu.charge(PropositionsLibelles(db).lis(id));
    ASSERT_EQ(relu.lignes().size(), 2);
    // After reloading, details hold only the service detail, without the " (3 personnes)" note the
    // editor adds.
    EXPECT_EQ(relu.lignes()[0].details, QStringLiteral(""));
    EXPECT_EQ(relu.lignes()[1].details, QStringLiteral("Soliste"));
    EXPECT_EQ(relu.lignes()[1].numberOf, 4);
    EXPECT_EQ(relu.lignes()[1].nsDate, QDate(2024, 9, 2));
    // 900 for the show + 4 × 100 + 100 of charges = 1400.
    EXPECT_DOUBLE_EQ(relu.totaux(100, true, std::nullopt).total, 1400);
    // The reloaded totals must agree with the amount to pay stored for the quote.
    EXPECT_DOUBLE_EQ(relu.totaux(100, true, std::nullopt).totalRemise,
                     PropositionsLibelles(db).montants(id).aRegler);
}
