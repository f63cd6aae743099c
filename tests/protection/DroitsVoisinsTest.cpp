/*
 * Exercises the droitsvoisins functions against a fresh test dossier whose today is 1 June 2024.
 * It covers the organisme and category pop-ups, saving, modifying, duplicating and deleting
 * entries, the per-organisme totals, refused input, the quick category entry and the categories
 * window, and the printed report. Each TEST_F gets its own DroitsVoisinsDossier, so rows written
 * in one test never reach another. Within a test the checks depend on the order of the earlier
 * saves, because ids are expected as 1, 2, 3 in insertion order. The helpers in the anonymous
 * namespace turn the library's id/label pairs and row maps into plain lists that EXPECT_EQ can
 * compare.
 */
#include "protection/DroitsVoisins.h"

#include "base/TextView.h"

#include "TestDossier.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using droitsvoisins::Saisie;

namespace {

// Keeps only the labels of an id/label list, in the order given, so a pop-up's contents and order
// can be checked against one QStringList literal.
QStringList libelles(const droitsvoisins::Libelles &liste)
{
    QStringList titres;
    for (const auto &[id, libelle] : liste)
        titres << libelle;
    return titres;
}

// Matches by QString ==, which is exact and case-sensitive, and returns 0 for an unknown label;
// saisie passes that 0 on, so a name that is not in the list becomes id 0 rather than failing
// here.
int idDe(const droitsvoisins::Libelles &liste, const QString &libelle)
{
    for (const auto &[id, texte] : liste) {
        if (texte == libelle)
            return id;
    }
    return 0;
}

// A row without an "Id" key gives 0, since QVariantMap::value returns an invalid QVariant whose
// toInt is 0.
QList<int> ids(const QList<QVariantMap> &lignes)
{
    QList<int> liste;
    for (const QVariantMap &ligne : lignes)
        liste << ligne.value(QStringLiteral("Id")).toInt();
    return liste;
}

} // namespace

// path is initialised from dossier, so it must stay declared after dossier: members are built in
// declaration order.
class DroitsVoisinsDossier : public ::testing::Test {
protected:
    TestDossier dossier{TestDossier::Nouveau{.aujourdhui = QDate(2024, 6, 1)}};
    const QString path = dossier.path();

    // Turns visible names into ids by reading the dossier's current pop-up lists on each call, so
    // a category added during a test can then be used by name. The braced list follows Saisie's
    // field order: category id, details, amount text, date, organisme id. This is the same order
    // as the literal entries written further down. The default date is the leap day 29 February
    // 2024.
    Saisie saisie(const QString &organisme, const QString &categorie, const QString &montant,
                  const QString &details = QString(), const QDate &date = QDate(2024, 2, 29))
    {
        return {idDe(droitsvoisins::categories(path), categorie), details, montant, date,
                idDe(droitsvoisins::organismes(path), organisme)};
    }
    // Counts rows in the droitsvoisins table directly, so refused or deleted entries are checked
    // without going through listItems.
    int entrees() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM droitsvoisins;")); }
};

// A new dossier comes with eight organismes and eight categories in a fixed order, and no entries.
TEST_F(DroitsVoisinsDossier, PopUpsOfANewFile)
{
    EXPECT_EQ(libelles(droitsvoisins::organismes(path)),
              (QStringList{QStringLiteral("Adami"), QStringLiteral("Agessa"), QStringLiteral("SACD"),
                           QStringLiteral("Sacem"), QStringLiteral("Scpp"), QStringLiteral("Spedidam"),
                           QStringLiteral("Sppf"), QStringLiteral("Spré")}));
    EXPECT_EQ(libelles(droitsvoisins::categories(path)),
              (QStringList{QStringLiteral("Artiste-interprète"), QStringLiteral("Cascadeur"), QStringLiteral("Chanteur"),
                           QStringLiteral("Chef d'orchestre"), QStringLiteral("Comédien"), QStringLiteral("Danseur"),
                           QStringLiteral("Divers"), QStringLiteral("Musicien")}));
    // An empty path gives an empty list rather than an error, and an unfiltered list of a new file
    // is empty.
    EXPECT_TRUE(droitsvoisins::organismes(QString()).isEmpty());
    EXPECT_TRUE(droitsvoisins::listItems(path, false, 0).isEmpty());

    // stats returns one row per organisme even with no entries, in pop-up order, each with amount
    // 0.
    const QList<QVariantMap> totaux = droitsvoisins::stats(path);
    ASSERT_EQ(totaux.size(), 8);
    EXPECT_EQ(totaux.first().value(QStringLiteral("Name")).toString(), QStringLiteral("Adami"));
    EXPECT_EQ(totaux.last().value(QStringLiteral("Name")).toString(), QStringLiteral("Spré"));
    for (const QVariantMap &ligne : totaux)
        EXPECT_EQ(ligne.value(QStringLiteral("Amount")).toDouble(), 0.0);
    // totalGeneral works only from the rows handed to it; it does not read the file.
    EXPECT_EQ(droitsvoisins::totalGeneral(totaux), 0.0);
}

// Writes three entries, two by save in "ajout" state with id 0 and one by duplicate. It then
// checks the list, the filter, the totals, a modify, a deletion, and rows whose organisme and
// category ids match nothing.
TEST_F(DroitsVoisinsDossier, EntriesSaveModifyDuplicateDeleteAndTotals)
{
    using droitsvoisins::save;
    // "100,10" uses a decimal comma and is read as 100.10; the details keep their HTML markup as
    // typed.
    ASSERT_TRUE(save(path, QStringLiteral("ajout"), 0, saisie(QStringLiteral("Adami"), QStringLiteral("Chanteur"),
                                                               QStringLiteral("100,10"), QStringLiteral("<b>Tournée</b>")))
                    .ecrit);
    // Three decimals: "-20.005" is stored rounded to the cent, and no details leaves an empty
    // Details text.
    ASSERT_TRUE(save(path, QStringLiteral("ajout"), 0, saisie(QStringLiteral("Spré"), QStringLiteral("Divers"),
                                                               QStringLiteral("-20.005")))
                    .ecrit);
    // duplicate takes the entry without an id and writes a new row; as the third row it gets id 3.
    const droitsvoisins::Resultat copie =
        droitsvoisins::duplicate(path, saisie(QStringLiteral("Adami"), QStringLiteral("Chanteur"), QStringLiteral("0.2")));
    ASSERT_TRUE(copie.ecrit);
    EXPECT_EQ(copie.id, 3);

    // With filtering off, every entry comes back in id order.
    QList<QVariantMap> lignes = droitsvoisins::listItems(path, false, 0);
    ASSERT_EQ(ids(lignes), (QList<int>{1, 2, 3}));
    EXPECT_EQ(lignes[0].value(QStringLiteral("Date")).toString(), QStringLiteral("29/02/2024"));
    // Each row carries the date twice: "Date" as dd/MM/yyyy for display, and "Date SQLite" as the
    // stored text with time and milliseconds.
    EXPECT_EQ(lignes[0].value(QStringLiteral("Date SQLite")).toString(), QStringLiteral("2024-02-29 00:00:00.000"));
    EXPECT_EQ(lignes[0].value(QStringLiteral("Organism")).toString(), QStringLiteral("Adami"));
    EXPECT_EQ(lignes[0].value(QStringLiteral("Category")).toString(), QStringLiteral("Chanteur"));
    EXPECT_EQ(lignes[0].value(QStringLiteral("Details")).toString(), QStringLiteral("<b>Tournée</b>"));
    EXPECT_DOUBLE_EQ(lignes[0].value(QStringLiteral("Amount")).toDouble(), 100.10);
    // To the cent, halves away from zero: -20.005 × 100 is -2000.5.
    EXPECT_DOUBLE_EQ(lignes[1].value(QStringLiteral("Amount")).toDouble(), -20.01);
    EXPECT_EQ(lignes[1].value(QStringLiteral("Details")).toString(), QStringLiteral(""));

    // The filter keeps one body's entries; the totals never follow it.
    EXPECT_EQ(ids(droitsvoisins::listItems(path, true, 8)), (QList<int>{2}));
    // Filtering on 8 keeps only entry 2, which belongs to the last organisme; organisme 3 has no
    // entries, so its list is empty.
    EXPECT_TRUE(droitsvoisins::listItems(path, true, 3).isEmpty());
    // Row 0, the first organisme, sums the first entry and the copy: 100.10 + 0.20 = 100.30. Row 7
    // holds -20.01, and the grand total is 100.30 - 20.01 = 80.29.
    const QList<QVariantMap> totaux = droitsvoisins::stats(path);
    EXPECT_DOUBLE_EQ(totaux[0].value(QStringLiteral("Amount")).toDouble(), 100.30);
    EXPECT_DOUBLE_EQ(totaux[7].value(QStringLiteral("Amount")).toDouble(), -20.01);
    EXPECT_DOUBLE_EQ(droitsvoisins::totalGeneral(totaux), 80.29);

    // Modifying writes the row given.
    ASSERT_TRUE(save(path, QStringLiteral("modif"), 2,
                     saisie(QStringLiteral("Sacem"), QStringLiteral("Musicien"), QStringLiteral("5"), QStringLiteral("x"),
                            QDate(2024, 3, 1)))
                    .ecrit);
    // Entry 2 now shows the new organisme and 01/03/2024 while the count stays 3, so "modif"
    // rewrites the given row rather than adding one.
    lignes = droitsvoisins::listItems(path, false, 0);
    EXPECT_EQ(lignes[1].value(QStringLiteral("Organism")).toString(), QStringLiteral("Sacem"));
    EXPECT_EQ(lignes[1].value(QStringLiteral("Date")).toString(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(entrees(), 3);

    // Takes any number of ids and removes them in one call, leaving entry 2 alone.
    EXPECT_TRUE(droitsvoisins::deleteSelectedItems(path, {1, 3}));
    EXPECT_EQ(ids(droitsvoisins::listItems(path, false, 0)), (QList<int>{2}));

    // A body or category gone shows as empty text.
    dossier.exec(QStringLiteral("UPDATE droitsvoisins SET dv_categorie = 77, dv_organisme_id = 66;"));
    // The row still comes back; unmatched ids give empty organisme and category texts, not a
    // dropped row.
    lignes = droitsvoisins::listItems(path, false, 0);
    EXPECT_EQ(lignes[0].value(QStringLiteral("Organism")).toString(), QStringLiteral(""));
    EXPECT_EQ(lignes[0].value(QStringLiteral("Category")).toString(), QStringLiteral(""));
}

// Each bad input is tried in both "ajout" and "modif" states; all refusals share one title and
// none may write a row.
TEST_F(DroitsVoisinsDossier, RefusedEntries)
{
    struct Cas {
        Saisie saisie;
        QString message;
    };
    // "nan" is refused like "douze", so a text that some parsers read as a floating-point value
    // still fails the number check. "Aucune" is no category, so idDe gives 0 and save asks for a
    // category.
    const Cas cas[] = {
        {saisie(QStringLiteral("Adami"), QStringLiteral("Chanteur"), QStringLiteral("douze")),
         QStringLiteral("« Montant » doit être un nombre.")},
        {saisie(QStringLiteral("Adami"), QStringLiteral("Chanteur"), QStringLiteral("nan")),
         QStringLiteral("« Montant » doit être un nombre.")},
        {saisie(QStringLiteral("Adami"), QStringLiteral("Aucune"), QStringLiteral("1")),
         QStringLiteral("Veuillez choisir une catégorie.")},
    };
    for (const Cas &c : cas) {
        for (const QString &etat : {QStringLiteral("ajout"), QStringLiteral("modif")}) {
            // Id 1 matches no row in the empty table, and the same message comes back in either
            // state.
            const droitsvoisins::Resultat r = droitsvoisins::save(path, etat, 1, c.saisie);
            EXPECT_FALSE(r.ecrit);
            EXPECT_EQ(r.titre, QStringLiteral("Gestion des Droits voisins"));
            EXPECT_EQ(r.message, c.message);
        }
    }
    // An empty path gets the no-file message even though cas[0]'s amount "douze" would otherwise
    // give the number message.
    EXPECT_EQ(droitsvoisins::save(QString(), QStringLiteral("ajout"), 0, cas[0].saisie).message,
              QStringLiteral(
                  "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un."));
    // None of the refused calls wrote a row.
    EXPECT_EQ(entrees(), 0);
}

// Covers two ways of adding categories: saveNewCategory, which refuses duplicates, and
// enregistreCategorie for the categories window, which accepts them. It then deletes a category
// that entries use.
TEST_F(DroitsVoisinsDossier, QuickCategoryAndCategoriesWindow)
{
    using droitsvoisins::saveNewCategory;
    // "chanteur" is refused because case is folded for plain letters before comparing with the
    // stored "Chanteur".
    const droitsvoisins::Resultat double_ = saveNewCategory(path, QStringLiteral("chanteur"));
    EXPECT_FALSE(double_.ecrit);
    EXPECT_EQ(double_.titre, QStringLiteral("Droits voisins"));
    EXPECT_EQ(double_.message, QStringLiteral("Cette catégorie existe déjà..."));
    EXPECT_EQ(saveNewCategory(path, QStringLiteral("")).message,
              QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie."));
    // LOWER folds A to Z only.
    const droitsvoisins::Resultat comedien = saveNewCategory(path, QStringLiteral("COMÉDIEN"));
    // Accepted despite the built-in "Comédien", because É is not folded to é; the label is stored
    // as typed, capitals kept.
    EXPECT_TRUE(comedien.ecrit);
    EXPECT_EQ(droitsvoisins::labelDeCategorie(path, int(comedien.id)), QStringLiteral("COMÉDIEN"));
    // Eight built-in categories plus the new one.
    EXPECT_EQ(droitsvoisins::categoriesCounter(path), 9);
    // Byte order: capitals first, accented letters after the plain ones.
    EXPECT_EQ(libelles(droitsvoisins::categories(path)).first(), QStringLiteral("Artiste-interprète"));
    // Worked through: "COMÉDIEN" and "Cascadeur" share 'C', then capital 'O' sorts below
    // lower-case 'a', so COMÉDIEN comes second after "Artiste-interprète".
    EXPECT_EQ(libelles(droitsvoisins::categories(path)).at(1), QStringLiteral("COMÉDIEN"));
    // Blanks around a label are no part of it, typed or stored: a label of
    // blanks is none, another's with blanks is refused, and what is stored
    // and handed back for the pop-up is the label without them.
    dossier.exec(QStringLiteral("INSERT INTO droitsvoisinstypes (dvt_type) VALUES ('Doublure ');"));
    // " Chanteur\t" matches "Chanteur" once its space and tab go. "doublure" matches the
    // hand-inserted "Doublure " with its trailing blank, and "COMÉDIEN" followed by a no-break
    // space matches the stored COMÉDIEN.
    for (const char *autre : {" Chanteur\t", "doublure", "COMÉDIEN\u00a0"})
        EXPECT_EQ(saveNewCategory(path, QString::fromUtf8(autre)).message, QStringLiteral("Cette catégorie existe déjà..."))
            << autre;
    // U+202F, the narrow no-break space, counts as a blank too, so this name is empty.
    EXPECT_EQ(saveNewCategory(path, QStringLiteral(" \t\u202f")).message,
              QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie."));
    // The returned libelle and the stored label lose the leading no-break space and trailing
    // spaces. The hand-inserted row one id below keeps its trailing blank, since it never went
    // through the function.
    const droitsvoisins::Resultat souffleur = saveNewCategory(path, QStringLiteral("\u00a0Souffleur  "));
    ASSERT_TRUE(souffleur.ecrit);
    EXPECT_EQ(souffleur.libelle, QStringLiteral("Souffleur"));
    EXPECT_EQ(droitsvoisins::labelDeCategorie(path, int(souffleur.id)), QStringLiteral("Souffleur"));
    EXPECT_EQ(droitsvoisins::labelDeCategorie(path, int(souffleur.id) - 1), QStringLiteral("Doublure "));
    // Removes the hand-inserted row and Souffleur, so the window checks below start from the eight
    // built-ins plus COMÉDIEN; the count of ten rows later depends on this.
    dossier.exec(QStringLiteral("DELETE FROM droitsvoisinstypes WHERE dvt_id >= ?;"), {int(souffleur.id) - 1});

    // The window accepts a duplicate and relabels by id.
    EXPECT_TRUE(droitsvoisins::enregistreCategorie(path, QStringLiteral("ajout"), 0, QStringLiteral("Divers")).ecrit);
    // Relabelling works by id. The list below then shows "Autres" seventh and the added "Divers"
    // last, so listeDesCategories is not ordered by label.
    EXPECT_TRUE(droitsvoisins::enregistreCategorie(path, QStringLiteral("modif"), 7, QStringLiteral("Autres")).ecrit);
    // Both states refuse an empty or all-blank name under the window's own title, with the same
    // message as the quick entry.
    for (const char *etat : {"ajout", "modif"}) {
        for (const QString &blancs : {QString(), QStringLiteral(" \t\u00a0")}) {
            const droitsvoisins::Resultat vide =
                droitsvoisins::enregistreCategorie(path, QString::fromUtf8(etat), 7, blancs);
            EXPECT_FALSE(vide.ecrit);
            EXPECT_EQ(vide.titre, QStringLiteral("Gestion des catégories de droits voisins"));
            EXPECT_EQ(vide.message, QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie."));
        }
    }
    const QList<QVariantMap> liste = droitsvoisins::listeDesCategories(path);
    // Ten rows: eight built-ins, COMÉDIEN and the second "Divers".
    ASSERT_EQ(liste.size(), 10);
    EXPECT_EQ(liste[6].value(QStringLiteral("Catégorie")).toString(), QStringLiteral("Autres"));
    EXPECT_EQ(liste[9].value(QStringLiteral("Catégorie")).toString(), QStringLiteral("Divers"));
    // The blanks around a label are not stored, nor handed back for the pop-up.
    const droitsvoisins::Resultat renomme =
        droitsvoisins::enregistreCategorie(path, QStringLiteral("modif"), 7, QStringLiteral(" Autres\t"));
    // Renaming with surrounding blanks stores and returns "Autres" without them.
    EXPECT_TRUE(renomme.ecrit);
    EXPECT_EQ(renomme.libelle, QStringLiteral("Autres"));
    EXPECT_EQ(droitsvoisins::labelDeCategorie(path, 7), QStringLiteral("Autres"));
    // The window accepts "Divers" again, even though it already exists, and strips the no-break
    // space before storing.
    const droitsvoisins::Resultat ajoute =
        droitsvoisins::enregistreCategorie(path, QStringLiteral("ajout"), 0, QStringLiteral("Divers\u00a0"));
    EXPECT_EQ(ajoute.libelle, QStringLiteral("Divers"));
    EXPECT_EQ(droitsvoisins::labelDeCategorie(path, int(ajoute.id)), QStringLiteral("Divers"));
    // Removes that extra row so the deletion check starts from a known set of categories.
    dossier.exec(QStringLiteral("DELETE FROM droitsvoisinstypes WHERE dvt_id = ?;"), {int(ajoute.id)});

    // Deleting a category used by three entries removes them with it.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(droitsvoisins::save(path, QStringLiteral("ajout"), 0,
                                        {3, QString(), QStringLiteral("10"), QDate(2024, 1, 1 + i), 1})
                        .ecrit);
    // Three entries use category 3 with organisme 1 and one uses category 4 with organisme 2; only
    // the first three should go with category 3.
    ASSERT_TRUE(droitsvoisins::save(path, QStringLiteral("ajout"), 0, {4, QString(), QStringLiteral("1"), QDate(2024, 1, 9), 2})
                    .ecrit);
    EXPECT_EQ(droitsvoisins::categoryCounterWithId(path, 3), 3);
    // Deleting category 3 also deletes its entries. The counter drops from 3 to 0, one entry is
    // left, the label lookup gives an empty string, and the only total left is the 1 of the
    // category-4 entry.
    EXPECT_TRUE(droitsvoisins::supprimeCategorie(path, 3));
    EXPECT_EQ(droitsvoisins::categoryCounterWithId(path, 3), 0);
    EXPECT_EQ(entrees(), 1);
    EXPECT_EQ(droitsvoisins::labelDeCategorie(path, 3), QString());
    EXPECT_DOUBLE_EQ(droitsvoisins::totalGeneral(droitsvoisins::stats(path)), 1.0);
}

// Two entries: 1500 with details for the fourth organisme, and 12.5 without details for the first.
TEST_F(DroitsVoisinsDossier, Report)
{
    ASSERT_TRUE(droitsvoisins::save(path, QStringLiteral("ajout"), 0,
                                    saisie(QStringLiteral("Sacem"), QStringLiteral("Musicien"), QStringLiteral("1500"),
                                           QStringLiteral("Album")))
                    .ecrit);
    ASSERT_TRUE(droitsvoisins::save(path, QStringLiteral("ajout"), 0,
                                    saisie(QStringLiteral("Adami"), QStringLiteral("Divers"), QStringLiteral("12.5")))
                    .ecrit);
    TextView v;
    // The totals come from unfiltered stats, and the list is filtered on organisme 4. Totals show
    // every organisme, zeros included, with no currency sign. Each listed payment takes two lines:
    // date, organisme and amount with €, then category and details joined by " - ".
    droitsvoisins::compteRendu(v, droitsvoisins::stats(path), droitsvoisins::listItems(path, true, 4), true, true);
    const QString texte = v.plainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Droits voisins\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Compte rendu\n\n\nAdami\t12.5\nAgessa\t0\nSACD\t0\nSacem\t1500\n")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Liste des versements\n29/02/2024\tSacem\t1500 €\n\tMusicien - Album\n")))
        << texte.toStdString();
    // The 12.5 entry appears in its total but not in the list filtered on organisme 4.
    EXPECT_FALSE(texte.contains(QStringLiteral("Adami\t12.5 €")));

    TextView vide;
    // With both booleans false, neither the totals section nor the payment list is written.
    droitsvoisins::compteRendu(vide, droitsvoisins::stats(path), {}, false, false);
    EXPECT_FALSE(vide.plainText().contains(QStringLiteral("Compte rendu")));
    EXPECT_FALSE(vide.plainText().contains(QStringLiteral("Liste des versements")));
}
