/*
 * Exercises the expense-note queries and reports against a temporary dossier built by
 * DossierTaxes. Each test seeds expenses with d.frais (category id, amount, date, optional note)
 * and links them to contracts with d.lie or with raw SQL. It then reads the results back through
 * NotesDeFrais, using a FiltresFrais built by filtres(). The tests cover list filtering by period
 * and category, the totals by category and employer, the category lookups, and the exact plain
 * text of the printed and PDF-dossier reports. The fixed date aujourdhui is passed as today, so
 * period 2 (the current year) always means 2024.
 */
#include "taxes/NotesDeFrais.h"

#include "DossierTaxes.h"
#include "QtPrinters.h"

#include "base/Functions.h"
#include "base/TextView.h"
#include "taxes/TriLignes.h"

#include <gtest/gtest.h>

namespace {

// Passed as today to every filter, so "the current year" is 2024 and the period wording in the
// expected report text does not depend on the clock.
const QDate aujourdhui(2024, 3, 5);

// Period codes as the tests use them: 0 means everything, 1 the current rights period, 2 the
// current year and 3 the chosen dates du to au. du and au stay null unless a test passes them, and
// they only matter for period 3 here.
FiltresFrais filtres(int periode, QDate du = {}, QDate au = {})
{
    FiltresFrais f;
    f.periode = periode;
    f.du = du;
    f.au = au;
    f.aujourdhui = aujourdhui;
    return f;
}

// Reduces rows to their sorted expense ids, so comparisons do not depend on the order listItems
// returns. Duplicate ids are kept.
QList<qint64> ids(const QList<QVariantMap> &rows)
{
    QList<qint64> result;
    for (const QVariantMap &row : rows)
        result << row.value("Id Frais").toLongLong();
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

TEST(NotesDeFrais, PeriodsOfTheList)
{
    DossierTaxes d;
    // Dates sit on both edges of 2024 and one falls on 1 January 2025, so the current-year filter
    // must keep 31 December and the first day while dropping the next year. The 2019 row is only
    // caught by the wider filters.
    const qint64 lastDay = d.frais(2, 10, QDate(2024, 12, 31));
    const qint64 nextYear = d.frais(2, 20, QDate(2025, 1, 1));
    const qint64 firstDay = d.frais(2, 30, QDate(2024, 1, 1));
    const qint64 old = d.frais(2, 40, QDate(2019, 6, 1));

    // Period 0 applies no date bound, so all four ids come back.
    EXPECT_EQ(ids(NotesDeFrais::listItems(d.path(), filtres(0))), (QList<qint64>{lastDay, nextYear, firstDay, old}));
    // The current year, by the local calendar: 31 December in, 1 January next out.
    EXPECT_EQ(ids(NotesDeFrais::listItems(d.path(), filtres(2))), (QList<qint64>{lastDay, firstDay}));
    // Chosen dates: both pickers' days are in.
    EXPECT_EQ(ids(NotesDeFrais::listItems(d.path(), filtres(3, QDate(2019, 6, 1), QDate(2024, 1, 1)))),
              (QList<qint64>{firstDay, old}));
    // A start after the end matches nothing; the range is not swapped.
    EXPECT_TRUE(NotesDeFrais::listItems(d.path(), filtres(3, QDate(2024, 2, 1), QDate(2024, 1, 1))).isEmpty());

    // The current rights period: from the opening of rights to the end of the period.
    const BornesDePeriode rights = NotesDeFrais::bornes(filtres(1), d.path());
    // The rights period is checked against the same file functions the application reads, not
    // against fixed dates.
    EXPECT_EQ(rights.du, Functions::dateOuvertureDroitsUtilisateurFromFile(d.path()));
    EXPECT_EQ(rights.au, Functions::retrouveDateFinDePeriodeEnCoursFromFile(d.path()));
    // An empty dossier path gives an empty list rather than an error.
    EXPECT_TRUE(NotesDeFrais::listItems(QString(), filtres(0)).isEmpty());
}

TEST(NotesDeFrais, RowsFiltersAndOrphans)
{
    DossierTaxes d;
    const int e = d.employeur("X");
    // A one-day contract on the same date as the kilometre expense, so d.lie below can link them.
    const int c = d.contrat({.employeur = e, .debut = QDate(2024, 2, 1), .fin = QDate(2024, 2, 1), .net = 1});
    // The quotes and markup must come back verbatim in the Note column, without escaping.
    const qint64 km = d.frais(1, 25, QDate(2024, 2, 1), QStringLiteral("Aller \"retour\" <i>"));
    const qint64 euro = d.frais(8, 12.5, QDate(2024, 2, 2));
    // Only the euro expense gets a file and the reimbursed flag, so the kilometre row keeps the
    // defaults checked below: an empty Fichier and Repaid 0.
    d.dossier.exec(QStringLiteral("UPDATE frais SET f_fichier = '/tmp/r.pdf', f_rembourse = 1 WHERE f_id = ?;"), {euro});
    d.lie(c, km);

    const QList<QVariantMap> all = NotesDeFrais::listItems(d.path(), filtres(0));
    ASSERT_EQ(all.size(), 2);
    // Rows are picked by id because the test does not rely on the order of listItems.
    const QVariantMap &k = all[0].value("Id Frais").toLongLong() == km ? all[0] : all[1];
    const QVariantMap &h = all[0].value("Id Frais").toLongLong() == km ? all[1] : all[0];
    EXPECT_EQ(k.value("Date").toString(), QStringLiteral("01/02/2024"));
    // "Date" is the display form dd/MM/yyyy. "Date SQLite" keeps the stored text, which sorts
    // correctly as text.
    EXPECT_EQ(k.value("Date SQLite").toString(), QStringLiteral("2024-02-01 00:00:00.000"));
    EXPECT_EQ(k.value("Categorie").toString(), QStringLiteral("Kilométrage"));
    EXPECT_EQ(k.value("Id Categorie").toInt(), 1);
    EXPECT_EQ(k.value("Montant").toDouble(), 25);
    EXPECT_EQ(k.value("KmOuEuro").toString(), QStringLiteral("km"));
    EXPECT_EQ(k.value("Note").toString(), QStringLiteral("Aller \"retour\" <i>"));
    EXPECT_EQ(k.value("Fichier").toString(), QStringLiteral(""));
    EXPECT_EQ(k.value("Repaid").toInt(), 0);
    EXPECT_EQ(h.value("Categorie").toString(), QStringLiteral("Hébergement"));
    EXPECT_EQ(h.value("KmOuEuro").toString(), QStringLiteral("€"));
    EXPECT_EQ(h.value("Fichier").toString(), QStringLiteral("/tmp/r.pdf"));
    EXPECT_EQ(h.value("Repaid").toInt(), 1);

    FiltresFrais f = filtres(0);
    f.filtreCategorie = true;
    f.categorie = 1;
    EXPECT_EQ(ids(NotesDeFrais::listItems(d.path(), f)), QList<qint64>{km});
    // The unit column title follows the category filter: "Km" for category 1, "Euros" for category
    // 8, and "Km/Euros" once the filter is off.
    EXPECT_EQ(NotesDeFrais::titreColonneUnite(f), QStringLiteral("Km"));
    f.categorie = 8;
    EXPECT_EQ(ids(NotesDeFrais::listItems(d.path(), f)), QList<qint64>{euro});
    EXPECT_EQ(NotesDeFrais::titreColonneUnite(f), QStringLiteral("Euros"));
    f.filtreCategorie = false;
    EXPECT_EQ(NotesDeFrais::titreColonneUnite(f), QStringLiteral("Km/Euros"));
    // With the category filter off, orphelins keeps only expenses without a contract link; km was
    // linked by d.lie, so only euro is left.
    f.orphelins = true;
    EXPECT_EQ(ids(NotesDeFrais::listItems(d.path(), f)), QList<qint64>{euro});

    // An expense with two links comes twice.
    const int c2 = d.contrat({.employeur = e, .debut = QDate(2024, 2, 3), .fin = QDate(2024, 2, 3), .net = 1});
    // A second link row for the same expense. The list yields one row per link, so 2 expenses give
    // 3 rows.
    d.dossier.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (?, ?);"), {c2, km});
    EXPECT_EQ(NotesDeFrais::listItems(d.path(), filtres(0)).size(), 3);
}

TEST(NotesDeFrais, TotalsKeepKilometresApartAndIgnoreTheFilters)
{
    DossierTaxes d;
    const int x = d.employeur("X");
    const int y = d.employeur("Y");
    const int cx = d.contrat({.employeur = x, .debut = QDate(2023, 2, 1), .fin = QDate(2023, 2, 1), .net = 1});
    const int cy = d.contrat({.employeur = y, .debut = QDate(2024, 2, 1), .fin = QDate(2024, 2, 1), .net = 1});
    // Seeded data: 25 km in 2023 linked to X, 100 km in 2024 unlinked, 12.5 € of category 8 in
    // 2024 linked to Y, 7.5 € of category 8 unlinked, 4 € of category 3 in 2023, and 1000 under
    // the missing category 99.
    d.lie(cx, d.frais(1, 25, QDate(2023, 2, 1)));
    d.frais(1, 100, QDate(2024, 3, 1));
    d.lie(cy, d.frais(8, 12.5, QDate(2024, 2, 1)));
    d.frais(8, 7.5, QDate(2024, 2, 2));
    d.frais(3, 4, QDate(2023, 5, 5));
    d.frais(99, 1000, QDate(2024, 5, 5));  // a category that no longer exists

    // A category filter and orphelins are set on purpose: the totals must ignore both, so category
    // 8 still appears below.
    FiltresFrais f = filtres(0);
    f.filtreCategorie = true;
    f.categorie = 3;
    f.orphelins = true;
    const TotauxFrais all = NotesDeFrais::listByCategoryAndEmployer(d.path(), f);
    // Euro categories: Autoroute 4 and Hébergement 12.5 + 7.5 = 20, so totalEuros is 24. The 1000
    // of category 99 is absent, and kilometres stay apart: 25 + 100 = 125.
    ASSERT_EQ(all.parCategorie.size(), 2);
    EXPECT_EQ(all.parCategorie[0].value("Category").toString(), QStringLiteral("Autoroute"));
    EXPECT_EQ(all.parCategorie[0].value("Amount").toDouble(), 4);
    EXPECT_EQ(all.parCategorie[1].value("Category").toString(), QStringLiteral("Hébergement"));
    EXPECT_EQ(all.parCategorie[1].value("Amount").toDouble(), 20);
    EXPECT_EQ(all.totalEuros, 24);
    ASSERT_EQ(all.kilometres.size(), 1);
    EXPECT_EQ(all.kilometres[0].value("Category").toString(), QStringLiteral("Kilométrage"));
    EXPECT_EQ(all.kilometres[0].value("Amount").toDouble(), 125);

    // Only linked expenses reach the employer rows. X has 25 km and no euros, Y has 12.5 € and 0
    // km, and "Amount" is the kilometre figure as text with its unit.
    ASSERT_EQ(all.parEmployeur.size(), 2);
    EXPECT_EQ(all.parEmployeur[0].value("Company").toString(), QStringLiteral("X"));
    EXPECT_EQ(all.parEmployeur[0].value("km").toDouble(), 25);
    EXPECT_EQ(all.parEmployeur[0].value("depenses").toDouble(), 0);
    EXPECT_EQ(all.parEmployeur[0].value("Amount").toString(), QStringLiteral("25 km"));
    EXPECT_EQ(all.parEmployeur[1].value("depenses").toDouble(), 12.5);
    EXPECT_EQ(all.parEmployeur[1].value("Amount").toString(), QStringLiteral("0 km"));

    // The period narrows the category and km totals, never the employer totals.
    const TotauxFrais year = NotesDeFrais::listByCategoryAndEmployer(d.path(), filtres(2));
    // For 2024 only Hébergement is left (12.5 + 7.5 = 20) and the kilometres are 100, yet both
    // employers remain.
    ASSERT_EQ(year.parCategorie.size(), 1);
    EXPECT_EQ(year.totalEuros, 20);
    EXPECT_EQ(year.kilometres[0].value("Amount").toDouble(), 100);
    EXPECT_EQ(year.parEmployeur.size(), 2);

    // Two employers sharing a name: one row holding both.
    const int x2 = d.employeur("X", "13001");
    const int cx2 = d.contrat({.employeur = x2, .debut = QDate(2023, 3, 1), .fin = QDate(2023, 3, 1), .net = 1});
    d.lie(cx2, d.frais(1, 10.5, QDate(2023, 3, 1)));
    d.lie(cx2, d.frais(3, 6, QDate(2023, 3, 1)));
    const TotauxFrais shared = NotesDeFrais::listByCategoryAndEmployer(d.path(), filtres(0));
    ASSERT_EQ(shared.parEmployeur.size(), 2);
    EXPECT_EQ(shared.parEmployeur[0].value("km").toDouble(), 35.5);
    EXPECT_EQ(shared.parEmployeur[0].value("depenses").toDouble(), 6);
    EXPECT_EQ(shared.parEmployeur[0].value("Amount").toString(), QStringLiteral("35.5 km"));

    // Two days in 2020 hold no expense: both lists are empty and the euro total is 0.
    const TotauxFrais empty = NotesDeFrais::listByCategoryAndEmployer(d.path(), filtres(3, QDate(2020, 1, 1), QDate(2020, 1, 2)));
    EXPECT_TRUE(empty.parCategorie.isEmpty());
    EXPECT_TRUE(empty.kilometres.isEmpty());
    EXPECT_EQ(empty.totalEuros, 0);
}

TEST(NotesDeFrais, CategoryLookups)
{
    DossierTaxes d;
    // A new dossier offers 14 categories, the first one being "Accessoire".
    const QStringList names = NotesDeFrais::tousLesTypesDeFrais(d.path());
    ASSERT_EQ(names.size(), 14);
    EXPECT_EQ(names.first(), QStringLiteral("Accessoire"));
    EXPECT_EQ(NotesDeFrais::retrouveIdFraisType(QStringLiteral("Kilométrage"), d.path()), 1);
    // An unknown name gives id 0, not an error.
    EXPECT_EQ(NotesDeFrais::retrouveIdFraisType(QStringLiteral("Nope"), d.path()), 0);
    EXPECT_EQ(NotesDeFrais::retrouveTypeFromId(8, d.path()), QStringLiteral("Hébergement"));
    // An empty path gives an empty list.
    EXPECT_TRUE(NotesDeFrais::tousLesTypesDeFrais(QString()).isEmpty());
}

TEST(NotesDeFrais, PrintedReport)
{
    DossierTaxes d;
    d.frais(1, 25, QDate(2024, 2, 1), QStringLiteral("Tournée <b>"));
    d.frais(8, 12.5, QDate(2024, 2, 2), QStringLiteral("Hôtel"));
    FiltresFrais f = filtres(2);
    QList<QVariantMap> rows = NotesDeFrais::listItems(d.path(), f);
    // Rows are sorted by ascending date so the expected text lists 01/02 before 02/02.
    trilignes::trie(rows, {{QStringLiteral("Date"), true}});

    TextView view;
    // Default options print both the filter block and the list. With fraisTous 0 the category line
    // reads "Toutes", even though a name is passed.
    NotesDeFrais::composeRapport(view, {}, f, d.path(), 0, QStringLiteral("Hébergement"), rows);
    // Every report ends with two newlines, twelve tabs and U+FFFC, the character plain text gives
    // for an embedded object.
    const QString stamp = QStringLiteral("\n\n") + QString(12, QLatin1Char('\t')) + QStringLiteral("\uFFFC");
    // Kilometre rows print "25 km" and euro rows "12.5 €". Each note sits on its own tab-indented
    // line, with its markup printed as text.
    EXPECT_EQ(view.plainText(),
              QStringLiteral("Frais professionnels\n\uFFFC\nFiltres pour le tri\n"
                             "Période\t: Liste des frais professionnels pour l'année 2024\n"
                             "Catégories\t: Toutes\uFFFCListe des frais\n"
                             "01/02/2024\tKilométrage\t25 km\n\tTournée <b>\n"
                             "02/02/2024\tHébergement\t12.5 €\n\tHôtel\n") +
                  stamp);

    struct Case {
        int periode;
        int fraisTous;
        QString ligne;
        QString categorie;
    };
    // With fraisTous 1 the passed category name is printed; with 0 it prints "Toutes". Period 0
    // prints the all-expenses sentence, and period 3 prints the chosen range.
    const Case cases[] = {
        {0, 1, ": Liste de tous les frais professionnels\n", "Hébergement"},
        {3, 0, ": Frais professionnels du 01/01/2024 au 31/01/2024\n", "Toutes"},
    };
    for (const Case &c : cases) {
        FiltresFrais g = filtres(c.periode, QDate(2024, 1, 1), QDate(2024, 1, 31));
        TextView filtersOnly;
        // Options {true, false} keep the filter block and drop the list.
        NotesDeFrais::composeRapport(filtersOnly, {true, false}, g, d.path(), c.fraisTous, QStringLiteral("Hébergement"),
                                     rows);
        EXPECT_EQ(filtersOnly.plainText(), QStringLiteral("Frais professionnels\n\uFFFC\nFiltres pour le tri\nPériode\t") +
                                               c.ligne + QStringLiteral("Catégories\t: ") + c.categorie +
                                               QStringLiteral("\uFFFC") + stamp);
    }
    TextView bare;
    // With {false, false} only the title and the trailing stamp remain.
    NotesDeFrais::composeRapport(bare, {false, false}, f, d.path(), 0, QString(), rows);
    EXPECT_EQ(bare.plainText(), QStringLiteral("Frais professionnels\n\uFFFC\n") + stamp);
}

TEST(NotesDeFrais, SectionsOfThePdfDossier)
{
    DossierTaxes d;
    // One expense in the current year and one in 2019, so "all" and "year" give different counts.
    d.frais(8, 30, QDate(2024, 2, 2), QStringLiteral("b"));
    d.frais(8, 20, QDate(2019, 2, 2), QStringLiteral("a"));
    struct Case {
        QString name;
        QString periode;
        int lignes;
    };
    // " €\n" ends each euro row, so counting it counts the listed expenses: 2 for all, 1 for the
    // year.
    const Case cases[] = {
        {"fraistous", ": Liste de tous les frais professionnels\n", 2},
        {"fraisannee", ": Liste des frais professionnels pour l'année 2024\n", 1},
    };
    for (const Case &c : cases) {
        TextView view;
        ASSERT_TRUE(NotesDeFrais::composeRapportDossierPdf(c.name, d.path(), aujourdhui, view));
        const QString text = view.plainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Période\t") + c.periode)) << c.name.toStdString();
        EXPECT_EQ(text.count(QStringLiteral(" €\n")), c.lignes) << c.name.toStdString();
    }
    TextView all;
    NotesDeFrais::composeRapportDossierPdf(QStringLiteral("fraistous"), d.path(), aujourdhui, all);
    // The all-expenses section prints the 2019 row before the 2024 row.
    EXPECT_LT(all.plainText().indexOf(QStringLiteral("02/02/2019")), all.plainText().indexOf(QStringLiteral("02/02/2024")));
    TextView period;
    // The period section prints a dated range sentence.
    EXPECT_TRUE(NotesDeFrais::composeRapportDossierPdf(QStringLiteral("fraisperiode"), d.path(), aujourdhui, period));
    EXPECT_TRUE(period.plainText().contains(QStringLiteral("Période\t: Frais professionnels du ")));
    TextView other;
    // An unknown section name, or an empty dossier path, returns false.
    EXPECT_FALSE(NotesDeFrais::composeRapportDossierPdf(QStringLiteral("fiscalite"), d.path(), aujourdhui, other));
    EXPECT_FALSE(NotesDeFrais::composeRapportDossierPdf(QStringLiteral("fraistous"), QString(), aujourdhui, other));
}
