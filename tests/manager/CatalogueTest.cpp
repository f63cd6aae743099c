// The catalogue, the discounts and the delays.
#include "ManagerFixture.h"

#include "datafile/NombresFinis.h"
#include "manager/EmployeurRapide.h"
#include "manager/References.h"

#include <cmath>
#include <limits>

// Members are built after ManagerFixture's, so db already exists when the catalogue and discount
// managers over it are made.
class Catalogue : public ManagerFixture {
protected:
    Prestations catalogue{db};
    Remises remises{db};
};

TEST_F(Catalogue, DuplicateLabelsAreRefused)
{
    const int concerts = groupe(QStringLiteral("Concerts"));
    const int rue = groupe(QStringLiteral("Rue"));
    // Adding a group with a label already used fails with the catalogue's title and its own
    // message.
    ResultatManager r = catalogue.ajouteGroupe(QStringLiteral("Concerts"));
    EXPECT_EQ(r.titre, QStringLiteral("Gestion des prestations"));
    EXPECT_EQ(r.message, QStringLiteral("Cette prestation existe déjà..."));

    prestation(concerts, QStringLiteral("Duo"), 800);
    // Item labels are unique over the whole catalogue, not only within a group.
    r = catalogue.ajoutePrestation(rue, QStringLiteral("Duo"), 500, QString(), false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Ce type de prestation existe déjà..."));
    // Even once the group is gone and its item can no longer be seen.
    ASSERT_TRUE(catalogue.supprimeGroupe(concerts));
    EXPECT_FALSE(catalogue.ajoutePrestation(rue, QStringLiteral("Duo"), 500, QString(), false).ok);
    // One row only: the item from the deleted group stays in prestationstypes, which is why its
    // label is still taken.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM prestationstypes WHERE pt_libelle = 'Duo';")), 1);

    // Empty labels are not checked, as the windows always allowed.
    EXPECT_TRUE(catalogue.ajouteGroupe(QString()).ok);
    // A second empty label is accepted as well, and an empty label sorts first among the groups.
    EXPECT_TRUE(catalogue.ajouteGroupe(QString()).ok);
    EXPECT_EQ(catalogue.groupes().first().libelle, QStringLiteral(""));
}

// A price is an amount: past any amount the dossier would no longer open.
TEST_F(Catalogue, APriceIsAnAmountTheDossierHolds)
{
    const int rue = groupe(QStringLiteral("Rue"));
    // Each case uses its own item label, so the count query below finds only that case's row.
    const struct {
        const char *libelle;
        double prix;
        const char *refus;  // empty: written
    } cas[] = {
        {"Parade", 1000000000.01, "« Prix » est trop grand."},
        {"Fanfare", -1000000000.01, "« Prix » est trop grand."},
        {"Échassiers", std::numeric_limits<double>::infinity(), "« Prix » est trop grand."},
        {"Cracheur", std::nan(""), "« Prix » doit être un nombre."},
        {"Jongleur", 1000000000, ""},
        {"Clown", -1000000000, ""},
    };
    // As the cases show, ±1000000000 is written. One cent beyond it, or infinity, is refused as
    // too big. NaN gets its own message. Every refusal points at the amount field.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.libelle);
        const ResultatManager r =
            catalogue.ajoutePrestation(rue, QString::fromUtf8(c.libelle), c.prix, QString(), false);
        EXPECT_EQ(r.ok, *c.refus == 0);
        EXPECT_EQ(r.message, QString::fromUtf8(c.refus));
        EXPECT_EQ(r.champ, *c.refus == 0 ? ResultatManager::Champ::Aucun : ResultatManager::Champ::Montant);
        EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM prestationstypes WHERE pt_libelle = ?;"),
                                    {QString::fromUtf8(c.libelle)}),
                  *c.refus == 0 ? 1 : 0);
    }
    // No case left a non-finite number in the dossier, so the refused NaN and infinity wrote
    // nothing.
    EXPECT_FALSE(fichiers::premierNombreNonFini(db));
}

TEST_F(Catalogue, GroupsByLabelAndItemsInTheirOrder)
{
    const int z = groupe(QStringLiteral("Zèbre"));
    prestation(z, QStringLiteral("B"), 2, true, QStringLiteral("note <b>"));
    prestation(z, QStringLiteral("A"), 1);
    QStringList labels;
    for (const GroupeDePrestations &g : catalogue.groupes())
        labels << g.libelle;
    // The groups already in the dossier come sorted by label, with Zèbre last.
    EXPECT_EQ(labels, (QStringList{"Animation", "Concert", "Déplacement", "Technique", "Zèbre"}));
    const QList<Prestation> items = catalogue.prestationsDuGroupe(z);
    ASSERT_EQ(items.size(), 2);
    // Items keep the order they were added in: B before A, whatever their labels.
    EXPECT_EQ(items[0].libelle, QStringLiteral("B"));
    EXPECT_TRUE(items[0].parPersonne);
    EXPECT_EQ(items[0].note, QStringLiteral("note <b>"));
    EXPECT_FALSE(items[1].parPersonne);
}

TEST_F(Catalogue, WhatAQuoteUsesIsNotDeleted)
{
    const int rue = groupe(QStringLiteral("Rue"));
    const int parade = prestation(rue, QStringLiteral("Parade"), 900);
    const int libre = prestation(rue, QStringLiteral("Libre"), 100);
    PropositionAEnregistrer p = proposition(QStringLiteral("Carnaval"), {parade});
    p.remiseActive = true;
    p.remiseId = deuxCentsEuros;
    const int id = enregistre(p);

    // Deleting the group and deleting its item are both refused, because the saved quote uses the
    // item.
    for (const ResultatManager &r : {catalogue.supprimeGroupe(rue), catalogue.supprimePrestation(parade)}) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.titre, QStringLiteral("Gestion des prestations"));
        EXPECT_EQ(r.message, QStringLiteral("Cet élément est utilisé dans une proposition : il ne peut pas être supprimé."));
    }
    const ResultatManager r = remises.supprime(deuxCentsEuros);
    EXPECT_EQ(r.titre, QStringLiteral("Gestion des remises"));
    EXPECT_EQ(r.message, QStringLiteral("Cet élément est utilisé dans une proposition : il ne peut pas être supprimé."));
    // The quote's total is unchanged: 900 for Parade gives 700 to pay with its discount still
    // applied.
    EXPECT_DOUBLE_EQ(PropositionsLibelles(db).montants(id).aRegler, 700);

    // What no quote uses goes at once.
    EXPECT_TRUE(catalogue.supprimePrestation(libre));
    EXPECT_TRUE(remises.supprime(dixPourCent));
    EXPECT_FALSE(remises.remise(dixPourCent));
    // Once the quote is gone, the group and the discount it used can be deleted.
    ASSERT_TRUE(PropositionsLibelles(db).supprime(id));
    EXPECT_TRUE(catalogue.supprimeGroupe(rue));
    EXPECT_TRUE(remises.supprime(deuxCentsEuros));
}

TEST_F(Catalogue, DiscountsAreOnePerAmountAndUnit)
{
    const int avant = int(remises.liste().size());
    // Unit 1 is a fixed amount and unit 0 a percentage, as the refusal messages below show; a
    // duplicate needs both amount and unit to match.
    const ResultatManager dix = remises.ajoute(10, 1, QStringLiteral("Fidélité"), QStringLiteral("Gestion des remises"));
    EXPECT_TRUE(dix.ok);  // 10 € is not 10 %
    // 10 with unit 0 already exists before this test, so it is refused as a duplicate.
    const ResultatManager encore = remises.ajoute(10, 0, QString(), QStringLiteral("Gestion des remises"));
    EXPECT_EQ(encore.message, QStringLiteral("Cette remise existe déjà..."));
    EXPECT_TRUE(remises.ajoute(0, 0, QString(), QStringLiteral("Gestion des remises")).ok);
    EXPECT_TRUE(remises.ajoute(12.5, 0, QString(), QStringLiteral("Gestion des remises")).ok);
    EXPECT_EQ(remises.remise(int(dix.id))->note, QStringLiteral("Fidélité"));
    // A percentage takes at most everything; a fixed amount may be any amount
    // but a negative one, which would ask more than the quote's total.
    const struct {
        double montant;
        int type;
        const char *refus;
    } refusees[] = {
        {100.5, 0, "Une remise en pourcentage doit être comprise entre 0 et 100 %."},
        {-1.0, 0, "Une remise en pourcentage doit être comprise entre 0 et 100 %."},
        {1e300, 0, "Une remise en pourcentage doit être comprise entre 0 et 100 %."},
        {-50, 1, "« Montant » ne peut pas être négatif."},
        {-0.01, 1, "« Montant » ne peut pas être négatif."},
        // Past any amount: the dossier would no longer open.
        {1000000000.01, 1, "« Montant » est trop grand."},
        {std::numeric_limits<double>::infinity(), 1, "« Montant » est trop grand."},
        {std::nan(""), 1, "« Montant » doit être un nombre."},
    };
    for (const auto &c : refusees) {
        // Each refusal carries back the title the caller passed in.
        const ResultatManager r = remises.ajoute(c.montant, c.type, QString(), QStringLiteral("Gestion des remises"));
        EXPECT_FALSE(r.ok) << c.montant;
        EXPECT_EQ(r.titre, QStringLiteral("Gestion des remises"));
        EXPECT_EQ(r.message, QString::fromUtf8(c.refus));
    }
    // Edges that are accepted: exactly 100 %, 150 € (the 0–100 cap applies only to percentages)
    // and 1000000000 €.
    EXPECT_TRUE(remises.ajoute(100, 0, QString(), QStringLiteral("Gestion des remises")).ok);
    EXPECT_TRUE(remises.ajoute(150, 1, QString(), QStringLiteral("Gestion des remises")).ok);
    EXPECT_TRUE(remises.ajoute(1000000000, 1, QString(), QStringLiteral("Gestion des remises")).ok);

    const QList<Remise> liste = remises.liste();
    // Six more rows: 10 €, 0 %, 12.5 %, 100 %, 150 € and 1000000000 €.
    EXPECT_EQ(liste.size(), avant + 6);
    // The list leaves out row 1 and is ordered by unit.
    EXPECT_TRUE(std::none_of(liste.cbegin(), liste.cend(), [](const Remise &r) { return r.id == 1; }));
    EXPECT_TRUE(std::is_sorted(liste.cbegin(), liste.cend(), [](const Remise &a, const Remise &b) { return a.type < b.type; }));
    // Row 1 stands for no discount and stays.
    EXPECT_FALSE(remises.supprime(1).ecrit);
    EXPECT_TRUE(remises.remise(1));
}

TEST_F(Catalogue, DiscountTitles)
{
    struct Cas {
        double montant;
        int type;
        const char *editeur;
        const char *fenetre;
    };
    // The editor title rounds to two decimals, so 0.126 shows as 0,13 %. The window title drops
    // padding zeros: 12.5 shows as 12,5 % and 0.126 as 0,126 %.
    const Cas cas[] = {
        {10, 0, "10,00 %", "10 %"},
        {200, 1, "200,00 €", "200 €"},
        {12.5, 0, "12,50 %", "12,5 %"},
        {0.126, 0, "0,13 %", "0,126 %"},
        {0, 0, "0,00 %", "0 %"},
    };
    for (const Cas &c : cas) {
        const Remise r{0, c.montant, c.type, QString()};
        EXPECT_EQ(r.titreEditeur(), QString::fromUtf8(c.editeur));
        EXPECT_EQ(r.titreFenetre(), QString::fromUtf8(c.fenetre));
    }
    // Thousands are grouped, as the platform's formatter does.
    const QString mille = Remise{0, 1500, 1, QString()}.titreEditeur();
    EXPECT_TRUE(mille.startsWith(QStringLiteral("1")) && mille.endsWith(QStringLiteral("500,00 €"))) << mille.toStdString();
    // 10 characters: "1", one group separator, then "500,00 €" (8). Only the separator's count is
    // checked, since its character depends on the formatter.
    EXPECT_EQ(mille.size(), 10);
}

TEST_F(Catalogue, DelaysAndStatusesAreReadOnlyLists)
{
    const References references(db);
    QStringList titres;
    for (const Delai &d : references.delais())
        titres << d.titre();
    // The delays come in a fixed order, each titled by its length.
    EXPECT_EQ(titres, (QStringList{"7 jours", "15 jours", "1 mois", "2 mois"}));
    EXPECT_EQ(references.delai(deuxMois)->titre(), QStringLiteral("2 mois"));
    // An unknown id gives an empty result instead of a delay.
    EXPECT_FALSE(references.delai(99));
    EXPECT_EQ(references.qualites().first().libelle, QStringLiteral("Association"));
    EXPECT_EQ(references.qualite(5), QStringLiteral("Particulier"));
    EXPECT_EQ(references.employeurs().first().raisonSociale, QStringLiteral("Inconnu"));
    EXPECT_EQ(references.employeur(1)->commune, QStringLiteral("Inconnue"));
}

TEST_F(Catalogue, TheQuickEmployerGoesThroughTheEmployerRecord)
{
    EmployeurRapide e;
    e.raisonSociale = QStringLiteral("Mairie d'Agde");
    // A name alone is refused: the commune is also needed.
    ResultatManager r = e.enregistre(dossier.path());
    EXPECT_EQ(r.titre, QStringLiteral("Gestion des employeurs"));
    EXPECT_EQ(r.message, QStringLiteral("Veuillez renseigner le nom et la commune."));

    e.commune = QStringLiteral("Agde");
    e.codePostal = QStringLiteral("34300");
    e.conventionne = false;
    r = e.enregistre(dossier.path());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(References(db).employeur(int(r.id))->raisonSociale, QStringLiteral("Mairie d'Agde"));
    // conventionne false is stored as 0.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_conventionne FROM employeurs WHERE e_id = ?;"), {r.id}), 0);

    r = e.enregistre(dossier.path());
    EXPECT_EQ(r.message, QStringLiteral("Cet établissement existe déjà..."));
    // The second save is refused as a duplicate, leaving two employers: Inconnu and the new one.
    EXPECT_EQ(References(db).employeurs().size(), 2);
}
