// Contract templates: the reads of the templates window, the employers screen
// and the contract form, and the window's writes.
#include "DossierContrats.h"

#include "contracts/ContratsModeles.h"
#include "datafile/NombresFinis.h"

#include <gtest/gtest.h>

namespace {

// Each read answers with its empty value on a table with no rows: 0 for counts and ids, empty
// lists, a null label and an all-zero ContenuModele.
TEST(ContratsModeles, AnEmptyTableGivesEmptyAnswers)
{
    DossierContrats dossier;
    ContratsModeles modeles(dossier.path());
    EXPECT_EQ(modeles.compteLesContratsModeles(), 0);
    EXPECT_TRUE(modeles.tousLesModeles().isEmpty());
    EXPECT_TRUE(modeles.listeLesModeles_v4().isEmpty());
    EXPECT_EQ(modeles.retrouveIdContratsModele(QStringLiteral("x")), 0);
    EXPECT_TRUE(modeles.retrouveLibelleFromId(1).isNull());
    const ContenuModele vide = modeles.contenuDuModeleDepuisEmployeurId(1);
    // Summing the fields checks them all at once; every one is expected to be 0.
    EXPECT_EQ(vide.emploiId + vide.typeId + vide.jours + vide.heures, 0);
    EXPECT_EQ(vide.brut + vide.net, 0.0);
    // A default-constructed ContratsModeles has no connection and still answers 0 rather than
    // failing.
    EXPECT_EQ(ContratsModeles().compteLesContratsModeles(), 0);  // no connection
}

TEST(ContratsModeles, ListsInNameOrderWithTheirLabels)
{
    DossierContrats dossier;
    const int employeur = dossier.ajouteEmployeur(QStringLiteral("Théâtre d'O"));
    // The three templates point at a known employer, at employer 1 and at an employer id, 999,
    // that has no row.
    dossier.ajouteModele(QStringLiteral("Tournée"), 1, 2, 5, 40, 456.78, 350, employeur);
    dossier.ajouteModele(QStringLiteral("Auto"), 5, 102, 1, 0, 1000, 1000, 1);
    dossier.ajouteModele(QStringLiteral("Régie"), 3, 4, 2, 16, 200, 150, 999);

    ContratsModeles modeles(dossier.path());
    EXPECT_EQ(modeles.compteLesContratsModeles(), 3);
    // Names come back sorted, not in insertion order.
    EXPECT_EQ(modeles.tousLesModeles(),
              (QStringList{QStringLiteral("Auto"), QStringLiteral("Régie"), QStringLiteral("Tournée")}));
    // The rows follow the same name order, each one a map keyed by the column titles of the
    // templates window.
    const QList<QVariantMap> rows = modeles.listeLesModeles_v4();
    ASSERT_EQ(rows.size(), 3);
    // Type labels come from two lists: type 102 reads the auto-entrepreneur label, while types 4
    // and 2 read contract-type labels.
    EXPECT_EQ(rows[0][QStringLiteral("Type")].toString(), QStringLiteral("Prestations de services BNC"));
    EXPECT_EQ(rows[0][QStringLiteral("Emploi")].toString(), QStringLiteral("Auto Entrepreneur"));
    EXPECT_EQ(rows[1][QStringLiteral("Type")].toString(), QStringLiteral("Régime Général"));
    EXPECT_EQ(rows[1][QStringLiteral("Employeur")].toString(), QStringLiteral(""));  // employer gone
    const QVariantMap &tournee = rows[2];
    EXPECT_EQ(tournee[QStringLiteral("Nom du modèle")].toString(), QStringLiteral("Tournée"));
    EXPECT_EQ(tournee[QStringLiteral("Emploi")].toString(), QStringLiteral("Artiste"));
    EXPECT_EQ(tournee[QStringLiteral("Type")].toString(), QStringLiteral("Enseignements"));
    // Days and hours read back as text, while the gross salary reads back as a double.
    EXPECT_EQ(tournee[QStringLiteral("Jours")].toString(), QStringLiteral("5"));
    EXPECT_EQ(tournee[QStringLiteral("Heures")].toString(), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(tournee[QStringLiteral("Salaire brut")].toDouble(), 456.78);
    EXPECT_EQ(tournee[QStringLiteral("Employeur")].toString(), QStringLiteral("Théâtre d'O"));
    EXPECT_EQ(tournee[QStringLiteral("Frais Note")].toString(), QStringLiteral(""));

    const int id = modeles.retrouveIdContratsModele(QStringLiteral("Tournée"));
    // The Id column matches what retrouveIdContratsModele finds by name, and retrouveLibelleFromId
    // goes back the other way.
    EXPECT_EQ(tournee[QStringLiteral("Id")].toInt(), id);
    EXPECT_EQ(modeles.retrouveLibelleFromId(id), QStringLiteral("Tournée"));
}

TEST(ContratsModeles, GivesTheTemplateAnEmployerNames)
{
    DossierContrats dossier;
    const int modele = dossier.ajouteModele(QStringLiteral("Tournée"), 3, 1, 5, 40, 456.78, 350);
    // The third argument links the employer to the template through e_contratmodele_id.
    const int avec = dossier.ajouteEmployeur(QStringLiteral("Avec"), 1, modele);
    ContratsModeles modeles(dossier.path());
    // The content is found through the employer's template link and carries that template's
    // employment, type, days, hours, gross and net.
    const ContenuModele contenu = modeles.contenuDuModeleDepuisEmployeurId(unsigned(avec));
    EXPECT_EQ(contenu.emploiId, 3);
    EXPECT_EQ(contenu.typeId, 1);
    EXPECT_EQ(contenu.jours, 5);
    EXPECT_EQ(contenu.heures, 40);
    EXPECT_DOUBLE_EQ(contenu.brut, 456.78);
    EXPECT_DOUBLE_EQ(contenu.net, 350);
}

TEST(ContratsModeles, WritesThirteenColumnsAndClearsTheExpenseWhenNotAsked)
{
    DossierContrats dossier;
    ContratsModeles modeles(dossier.path());
    ModeleContrat m;
    // Quotes of both kinds in the label; modeleNomme must find it by exactly the same text.
    m.libelle = QStringLiteral("L'été \"2024\"");
    m.emploiId = 5;
    m.typeId = 101;
    m.jours = 2;
    m.heures = 0;
    m.brut = 456.78;
    m.net = 400;
    m.employeur = 1;
    m.associerFrais = 1;
    m.fraisTypeId = 3;
    m.fraisMontant = 12.5;
    m.fraisDetails = QStringLiteral("Péage");
    m.netAPayer = 380.1;
    const std::optional<qint64> id = modeles.enregistreModele(m);
    ASSERT_TRUE(id.has_value());
    std::optional<ModeleContrat> lu = modeles.modeleNomme(m.libelle);
    ASSERT_TRUE(lu.has_value());
    // The written row reads back by name with the id that enregistreModele returned.
    EXPECT_EQ(lu->id, *id);
    EXPECT_EQ(lu->typeId, 101);
    EXPECT_DOUBLE_EQ(lu->fraisMontant, 12.5);
    EXPECT_EQ(lu->fraisDetails, QStringLiteral("Péage"));
    EXPECT_DOUBLE_EQ(lu->netAPayer, 380.1);

    m.associerFrais = 0;  // the expense fields still hold values
    // With associerFrais at 0 the modify writes the expense type, amount and details as 0, 0 and
    // an empty string, whatever m still holds.
    ASSERT_TRUE(modeles.modifieModele(int(*id), m));
    lu = modeles.modeleNomme(m.libelle);
    EXPECT_EQ(lu->associerFrais, 0);
    EXPECT_EQ(lu->fraisTypeId, 0);
    EXPECT_EQ(lu->fraisMontant, 0.0);
    EXPECT_EQ(lu->fraisDetails, QStringLiteral(""));

    // A modify of an id with no template reports false.
    EXPECT_FALSE(modeles.modifieModele(int(*id) + 10, m));
}

TEST(ContratsModeles, DeletingATemplateUnassignsItsEmployers)
{
    DossierContrats dossier;
    const int modele = dossier.ajouteModele(QStringLiteral("Tournée"), 1, 1, 5, 40, 100, 80);
    const int autre = dossier.ajouteModele(QStringLiteral("Autre"), 1, 1, 1, 12, 100, 80);
    const int a = dossier.ajouteEmployeur(QStringLiteral("A"), 1, modele);
    const int b = dossier.ajouteEmployeur(QStringLiteral("B"), 1, modele);
    const int c = dossier.ajouteEmployeur(QStringLiteral("C"), 1, autre);
    ContratsModeles modeles(dossier.path());
    // Deleting sets e_contratmodele_id to 0 on A and B, which used the template, and leaves C
    // pointing at the other one.
    ASSERT_TRUE(modeles.supprimeModele(modele));
    const QString sql = QStringLiteral("SELECT e_contratmodele_id FROM employeurs WHERE e_id = ?;");
    EXPECT_EQ(dossier.scalarInt(sql, {a}), 0);
    EXPECT_EQ(dossier.scalarInt(sql, {b}), 0);
    EXPECT_EQ(dossier.scalarInt(sql, {c}), autre);
    EXPECT_EQ(modeles.tousLesModeles(), QStringList{QStringLiteral("Autre")});
}

// Each template within its bounds, the days or hours of all of them past
// what a dossier holds: the opening would refuse it.
TEST(ContratsModeles, TheTotalsOfAllTemplatesStayWithinWhatTheDossierOpensWith)
{
    DossierContrats dossier;
    // 1 000 templates and one of none: days and hours each one short of their bound.
    dossier.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, cm_nbre_heures) "
        "SELECT 'Tournée ' || i, 1, 1, CASE i WHEN 0 THEN 0 WHEN 1 THEN 99999 ELSE 100000 END, "
        "CASE i WHEN 0 THEN 0 WHEN 1 THEN 99999 ELSE 100000 END FROM n;"));
    const auto modele = [&](const char *libelle) {
        return dossier.scalarInt(QStringLiteral("SELECT cm_id FROM contratsmodeles WHERE cm_libelle = ?;"),
                                 {QString::fromUtf8(libelle)});
    };
    // Row 0 holds 0 days and 0 hours and row 1 holds 99 999; the other 999 rows hold 100 000 each,
    // so each total is 99 999 + 999 × 100 000 = 99 999 999, one below the 100 000 000 the totals
    // are checked against.
    const int vide = modele("Tournée 0");
    const int presquePlein = modele("Tournée 1");
    // Builds an input for the window's save: an add by default, or a modify of the template with
    // the given id.
    const auto avec = [](const char *jours, const char *heures, const char *etat = "ajout", int id = 0) {
        SaisieModele s;
        s.etat = QString::fromUtf8(etat);
        s.id = id;
        s.libelle = QStringLiteral("Festival");
        s.emploiId = 1;
        s.typeId = 1;
        s.jours = QString::fromUtf8(jours);
        s.heures = QString::fromUtf8(heures);
        return s;
    };
    // Worked totals: adding 2 days makes 100 000 001 and is refused on Jours; adding 1 day and 2
    // hours brings the days to exactly 100 000 000 and is refused on Heures; the 0-day template's
    // modifies add their whole new values the same way. The last case replaces 99 999 with 100
    // 000, which reaches exactly 100 000 000 and passes only because that template's old value is
    // taken out first.
    const struct {
        const char *nom;
        SaisieModele saisie;
        const char *champ;  // empty: written
    } cas[] = {
        {"an add past the days", avec("2", "0"), "Jours"},
        {"an add past the hours", avec("1", "2"), "Heures"},
        {"a modify past the hours", avec("1", "2", "modif", vide), "Heures"},
        {"a modify past the days", avec("2", "1", "modif", vide), "Jours"},
        {"a modify counts the template once", avec("100000", "100000", "modif", presquePlein), ""},
    };
    const QString totaux =
        QStringLiteral("SELECT TOTAL(cm_nbre_jours) || '/' || TOTAL(cm_nbre_heures) FROM contratsmodeles;");
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString avant = dossier.scalarText(totaux);
        const ResultatModele r = ContratsModeles::save(dossier.path(), c.saisie);
        const QString champ = QString::fromUtf8(c.champ);
        EXPECT_EQ(r.ecrit, champ.isEmpty()) << r.message.toStdString();
        EXPECT_EQ(r.champ, champ);
        if (champ.isEmpty())
            continue;
        EXPECT_EQ(r.message, fichiers::depassementDuTotal(champ, QStringLiteral("tous les modèles")));
        // A refused save leaves both totals as they were before it.
        EXPECT_EQ(dossier.scalarText(totaux), avant);
    }
    // Only the last case wrote, so both totals end exactly at the bound.
    EXPECT_EQ(dossier.scalarText(totaux), QStringLiteral("100000000.0/100000000.0"));
    // premierNombreNonFini, run over a read-only connection, finds nothing to report.
    EXPECT_FALSE(fichiers::premierNombreNonFini(sql::Connection(dossier.path(), sql::OpenMode::ReadOnly)));
}

TEST(ContratsModeles, TheWindowsSaveChecksDaysThenName)
{
    DossierContrats dossier;
    SaisieModele s;
    s.etat = QStringLiteral("ajout");
    // Zero days and no name together, so the message shows which of the two checks runs first.
    s.jours = QStringLiteral("0");
    // Refused for its days, even without a name: the contracts screen is not told.
    const ResultatModele sansJours = ContratsModeles::save(dossier.path(), s);
    EXPECT_EQ(sansJours.message, QStringLiteral("Le nombre de jours ne peut pas être égal à zéro."));
    EXPECT_FALSE(sansJours.aSignaler);
    // Empty text, letters and a comma fraction all get the same zero-days sentence as '0'.
    for (const char *jours : {"", "abc", "0,5"}) {
        s.jours = QString::fromUtf8(jours);
        EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message,
                  QStringLiteral("Le nombre de jours ne peut pas être égal à zéro."))
            << jours;
    }
    s.jours = QStringLiteral("5");
    // Refused for its name: the contracts screen still rebuilds its menu.
    const ResultatModele sansNom = ContratsModeles::save(dossier.path(), s);
    EXPECT_EQ(sansNom.message, QStringLiteral("Veuillez donner un nom à votre modèle."));
    EXPECT_TRUE(sansNom.aSignaler);
    // A name of blanks is none; the blanks around a name are not stored.
    s.libelle = QStringLiteral(" \t\u00a0");
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message, QStringLiteral("Veuillez donner un nom à votre modèle."));
    // The no-break space counts as a blank too, and this name reads back further down as
    // 'Factures'.
    s.libelle = QStringLiteral("\u00a0Factures ");
    s.brut = QStringLiteral("12 x");
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message, QStringLiteral("« Salaire brut » doit être un nombre."));
    // No amount past a billion, which the opening refuses; said as such (it said "not a number").
    s.brut = QStringLiteral("1 000 000 000,01");
    // The value is parsed, spaces and decimal comma included, and refused only for being just past
    // a billion.
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message, QStringLiteral("« Salaire brut » est trop grand."));
    s.brut = QStringLiteral("1");
    s.netAPayer = QStringLiteral("-99999999999999999999");
    // A huge negative amount is also refused as too large, so the bound applies to the size of the
    // amount in either direction.
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message, QStringLiteral("« Net à payer » est trop grand."));
    s.netAPayer = QString();
    // Fewer than none, or more hours or days than a contract holds, would make the dossier refuse to open.
    s.brut = QStringLiteral("1");
    s.heures = QStringLiteral("-1");
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message, QStringLiteral("« Heures » ne peut pas être négatif."));
    // Heures is still -1 here, yet the refusal names Jours: negative days are checked before
    // negative hours.
    s.jours = QStringLiteral("-2");
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message, QStringLiteral("« Jours » ne peut pas être négatif."));
    s.jours = QStringLiteral("5");
    s.heures = QStringLiteral("100001");
    // Both caps print 100 000 with a narrow no-break space as the thousands separator.
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message,
              QStringLiteral("« Heures » ne peut pas dépasser 100\u202f000."));
    s.heures = QStringLiteral("12");
    s.jours = QStringLiteral("1000000000000");
    EXPECT_EQ(ContratsModeles::save(dossier.path(), s).message,
              QStringLiteral("« Jours » ne peut pas dépasser 100\u202f000."));
    s.jours = QStringLiteral("5");
    // None of the refusals above wrote a row.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles;")), 0);

    s.brut = QStringLiteral("456,78");
    s.emploiId = 5;
    s.typeId = 102;
    s.employeurId = 1;
    // A non-numeric expense amount does not stop this save.
    s.fraisMontant = QStringLiteral("pas lu sans frais");
    const ResultatModele ajout = ContratsModeles::save(dossier.path(), s);
    ASSERT_TRUE(ajout.ecrit) << ajout.message.toStdString();
    s.etat = QStringLiteral("modif");
    // The modify targets the row the add returned; only the hours change, from 12 to 3.
    s.id = int(ajout.id);
    s.heures = QStringLiteral("3");
    ASSERT_TRUE(ContratsModeles::save(dossier.path(), s).ecrit);
    ContratsModeles modeles(dossier.path());
    const std::optional<ModeleContrat> lu = modeles.modeleNomme(QStringLiteral("Factures"));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->typeId, 102);
    EXPECT_EQ(lu->heures, 3);
    EXPECT_DOUBLE_EQ(lu->brut, 456.78);
    EXPECT_EQ(modeles.listeLesModeles_v4().first()[QStringLiteral("Type")].toString(),
              QStringLiteral("Prestations de services BNC"));

    // No edit state: nothing to write, nothing told.
    s.etat.clear();
    const ResultatModele rien = ContratsModeles::save(dossier.path(), s);
    EXPECT_FALSE(rien.ecrit);
    EXPECT_TRUE(rien.message.isEmpty());
    // An empty state writes nothing and shows nothing, yet still has aSignaler set, like the
    // refusal for a missing name.
    EXPECT_TRUE(rien.aSignaler);
}

} // namespace
