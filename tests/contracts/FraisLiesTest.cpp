// The contract form's expenses and the templates applied to it.
#include "DossierContrats.h"

#include "contracts/ApplicationModele.h"
#include "contracts/FraisLies.h"

#include <gtest/gtest.h>

namespace {

// A fixed "today" keeps every template result independent of the clock.
const QDate aujourdhui(2025, 3, 5);

// Keeps the list order, so the assertions below also check the order.
QList<qint64> ids(const QList<FraisLie> &frais)
{
    QList<qint64> r;
    for (const FraisLie &f : frais)
        r.append(f.id);
    return r;
}

TEST(FraisLies, ThePickerOffersUnlinkedExpensesNewestFirst)
{
    DossierContrats dossier;
    const qint64 contrat = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1));
    const qint64 ancien = dossier.ajouteFrais(2, 10, QDate(2024, 1, 1));
    const qint64 recent = dossier.ajouteFrais(3, 12.5, QDate(2024, 6, 1));
    const qint64 lie = dossier.ajouteFrais(2, 30, QDate(2024, 7, 1));
    const qint64 dansLeFormulaire = dossier.ajouteFrais(2, 40, QDate(2024, 5, 1));
    // Only the July expense is linked to the contract.
    dossier.lie(contrat, lie);

    // Unlinked expenses come newest first: June, May, January; the linked July one is left out.
    EXPECT_EQ(ids(fraislies::fraisNonLies(dossier.path(), {})), (QList<qint64>{recent, dansLeFormulaire, ancien}));
    // Ids passed in, here those already in the form, are left out as well.
    const QList<FraisLie> offerts = fraislies::fraisNonLies(dossier.path(), {dansLeFormulaire});
    EXPECT_EQ(ids(offerts), (QList<qint64>{recent, ancien}));
    EXPECT_EQ(offerts[0].categorie, QStringLiteral("Autoroute"));
    EXPECT_DOUBLE_EQ(offerts[0].montant, 12.5);
    EXPECT_EQ(offerts[0].date, QDate(2024, 6, 1));
    // An empty path gives an empty list.
    EXPECT_TRUE(fraislies::fraisNonLies(QString(), {}).isEmpty());

    // Fetches one expense by id, whether linked or not; an unknown id gives no value.
    ASSERT_TRUE(fraislies::ajouteFraisALier(dossier.path(), ancien).has_value());
    EXPECT_EQ(fraislies::ajouteFraisALier(dossier.path(), ancien)->categorie, QStringLiteral("Accessoire"));
    EXPECT_FALSE(fraislies::ajouteFraisALier(dossier.path(), 999).has_value());
}

TEST(FraisLies, ANewExpenseIsWrittenAtOnceAtTheContractsStart)
{
    DossierContrats dossier;
    fraislies::NouveauFrais nouveau;
    nouveau.categorieId = 1;
    // The amount is typed with a decimal comma and reads as 25.5.
    nouveau.montant = QStringLiteral("25,5");
    nouveau.details = QStringLiteral("Aller <retour>");
    nouveau.date = QDate(2024, 3, 10);
    const fraislies::ResultatFrais r = fraislies::ajouteFrais(dossier.path(), nouveau);
    ASSERT_TRUE(r.frais.has_value()) << r.message.toStdString();
    EXPECT_EQ(r.frais->categorie, QStringLiteral("Kilométrage"));
    EXPECT_DOUBLE_EQ(r.frais->montant, 25.5);
    // The date is stored in SQLite text form at midnight.
    EXPECT_EQ(r.frais->dateSQLite, QStringLiteral("2024-03-10 00:00:00.000"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_details FROM frais WHERE f_id = ?;"), {r.frais->id}),
              QStringLiteral("Aller <retour>"));
    // Unlinked until a contract is saved with it: the picker offers it.
    EXPECT_EQ(ids(fraislies::fraisNonLies(dossier.path(), {})), QList<qint64>{r.frais->id});

    // A non-numeric amount is refused, with a message that names the field by category: "Km" for
    // category 1, "Montant" for category 2.
    nouveau.montant = QStringLiteral("douze");
    EXPECT_EQ(fraislies::ajouteFrais(dossier.path(), nouveau).message, QStringLiteral("« Km » doit être un nombre."));
    nouveau.categorieId = 2;
    EXPECT_EQ(fraislies::ajouteFrais(dossier.path(), nouveau).message,
              QStringLiteral("« Montant » doit être un nombre."));
    // Neither refused amount wrote a row: only the first expense exists.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 1);

    EXPECT_EQ(fraislies::libelleMontant(1), QStringLiteral("Km :"));
    EXPECT_EQ(fraislies::libelleMontant(4), QStringLiteral("Montant :"));
}

TEST(FraisLies, RemovingFromTheListDeletesTheLinkOnlyWhileModifying)
{
    DossierContrats dossier;
    const qint64 contrat = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1));
    const qint64 frais = dossier.ajouteFrais(2, 10, QDate(2024, 3, 1));
    dossier.lie(contrat, frais);
    // In "ajout" mode the existing link stays.
    ASSERT_TRUE(fraislies::supprimeFraisAssocie(dossier.path(), QStringLiteral("ajout"), contrat, frais));
    EXPECT_EQ(dossier.liens(contrat), 1);
    // In "modif" mode the link is deleted, but the expense itself remains.
    ASSERT_TRUE(fraislies::supprimeFraisAssocie(dossier.path(), QStringLiteral("modif"), contrat, frais));
    EXPECT_EQ(dossier.liens(contrat), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 1);
}

TEST(ApplicationModele, TheTemplatesMenuFillsANewContract)
{
    DossierContrats dossier;
    const int employeur = dossier.ajouteEmployeur(QStringLiteral("Cirque"));
    // A template for job 1 and type 1 with 5 days, 40 hours, 456.78 gross and 350 net, made for
    // this employer.
    dossier.ajouteModele(QStringLiteral("Tournée"), 1, 1, 5, 40, 456.78, 350, employeur);
    // There is no WHERE clause, so the expense fields go on every template, and here there is only
    // this one.
    dossier.exec(QStringLiteral("UPDATE contratsmodeles SET cm_associer_frais = 1, cm_fraistype_id = 3, "
                                "cm_frais_montant = 12.50, cm_frais_details = 'Péage', cm_salaire_net_a_payer = 300;"));

    const std::optional<ApplicationModele> a = applicationmodele::contratsPopupContratsModelesClick(
        dossier.path(), QStringLiteral("Tournée"), QDate(2024, 1, 30), 20, aujourdhui);
    ASSERT_TRUE(a.has_value());
    // Five days from 30 January end on 3 February.
    EXPECT_EQ(a->fin, QDate(2024, 2, 3));
    EXPECT_EQ(a->heures, 40);
    EXPECT_DOUBLE_EQ(a->brut, 456.78);
    // The net to pay comes from cm_salaire_net_a_payer, not from the net.
    EXPECT_DOUBLE_EQ(a->netAPayer, 300);
    // 456.78 × 0.8 = 365.424, which rounds to 365.42.
    EXPECT_DOUBLE_EQ(a->brutApresAbattement, 365.42);
    EXPECT_EQ(a->modele.employeur, employeur);
    ASSERT_EQ(a->fraisLies.size(), 1);
    EXPECT_DOUBLE_EQ(a->fraisLies[0].montant, 12.5);
    // The expense taken from the template is dated at the contract's start.
    EXPECT_EQ(a->fraisLies[0].dateSQLite, QStringLiteral("2024-01-30 00:00:00.000"));

    // A second application creates a second expense; the first stays unlinked.
    const std::optional<ApplicationModele> b = applicationmodele::contratsPopupContratsModelesClick(
        dossier.path(), QStringLiteral("Tournée"), QDate(2024, 1, 30), 20, aujourdhui);
    ASSERT_EQ(b->fraisLies.size(), 1);
    EXPECT_NE(b->fraisLies[0].id, a->fraisLies[0].id);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 2);

    // An unknown template name gives no value.
    EXPECT_FALSE(applicationmodele::contratsPopupContratsModelesClick(dossier.path(), QStringLiteral("Aucun"),
                                                                      QDate(2024, 1, 30), 20, aujourdhui));

    // Worked days kept past the template's days: the end is the last of them.
    const std::optional<ApplicationModele> c = applicationmodele::contratsPopupContratsModelesClick(
        dossier.path(), QStringLiteral("Tournée"), QDate(2024, 1, 30), 20, aujourdhui, QDate(2024, 2, 6));
    // The last worked day (6 February) extends past the template's end (3 February), so it becomes
    // the end.
    EXPECT_EQ(c->fin, QDate(2024, 2, 6));
}

TEST(ApplicationModele, SelfEmployedAndEmptyTemplates)
{
    DossierContrats dossier;
    // A self-employed template gives the same results as chargeContrat: 1000 becomes 500 and hours
    // are 51. It also brings no expense.
    dossier.ajouteModele(QStringLiteral("Facture"), 5, 101, 1, 3, 1000, 1000);
    dossier.ajouteModele(QStringLiteral("Vide"), 1, 1, 0, 12, 100, 80);
    const std::optional<ApplicationModele> ae = applicationmodele::contratsPopupContratsModelesClick(
        dossier.path(), QStringLiteral("Facture"), QDate(2024, 3, 1), 20, aujourdhui);
    EXPECT_DOUBLE_EQ(ae->brutApresAbattement, 500);
    EXPECT_EQ(ae->heures, 51);
    EXPECT_TRUE(ae->fraisLies.isEmpty());
    const std::optional<ApplicationModele> vide = applicationmodele::contratsPopupContratsModelesClick(
        dossier.path(), QStringLiteral("Vide"), QDate(2024, 3, 1), 0, aujourdhui);
    // A template with 0 days ends on its start day.
    EXPECT_EQ(vide->fin, QDate(2024, 3, 1));
}

TEST(ApplicationModele, AnEmployersOwnTemplate)
{
    DossierContrats dossier;
    // The net 350.004 is stored here, and the application returns 350.
    const int modele = dossier.ajouteModele(QStringLiteral("Tournée"), 3, 1, 5, 40, 456.78, 350.004);
    const int avec = dossier.ajouteEmployeur(QStringLiteral("Avec"), 1, modele);
    const int sans = dossier.ajouteEmployeur(QStringLiteral("Sans"));
    const std::optional<ApplicationModele> a =
        applicationmodele::modeleDeLEmployeur(dossier.path(), avec, QDate(2024, 1, 30), 20, aujourdhui);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->modele.emploiId, 3);
    EXPECT_EQ(a->fin, QDate(2024, 2, 3));
    EXPECT_EQ(a->heures, 40);
    EXPECT_DOUBLE_EQ(a->brut, 456.78);
    EXPECT_DOUBLE_EQ(a->net, 350);
    // The deduction follows the gross as the menu's path does: 456.78 less 20 %.
    EXPECT_DOUBLE_EQ(a->brutApresAbattement, 365.42);
    EXPECT_TRUE(a->fraisLies.isEmpty());
    // An employer with no template gives no value.
    EXPECT_FALSE(applicationmodele::modeleDeLEmployeur(dossier.path(), sans, QDate(2024, 1, 30), 20, aujourdhui));

    // A one-day template after days picked up to the 11th ends on the 11th.
    const int unJour = dossier.ajouteModele(QStringLiteral("Soirée"), 1, 1, 1, 12, 250, 200);
    const int soiree = dossier.ajouteEmployeur(QStringLiteral("Soirée"), 1, unJour);
    const std::optional<ApplicationModele> b = applicationmodele::modeleDeLEmployeur(
        dossier.path(), soiree, QDate(2026, 12, 8), 20, aujourdhui, QDate(2026, 12, 11));
    // One day from 8 December would end on the 8th; the days picked up to the 11th move the end
    // there.
    EXPECT_EQ(b->fin, QDate(2026, 12, 11));
    // 250 × 0.8 = 200.
    EXPECT_DOUBLE_EQ(b->brutApresAbattement, 200);
}

} // namespace
