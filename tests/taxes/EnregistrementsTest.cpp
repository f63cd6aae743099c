// The tax payments ledger, the expense categories, attached files, and the
// rounding and ordering rules shared by the taxes and expenses figures.
#include "taxes/CategoriesFrais.h"
#include "taxes/FichierLie.h"
#include "taxes/FiscaliteVersements.h"
#include "taxes/Frais.h"
#include "taxes/Montants.h"
#include "taxes/TriLignes.h"

#include "DossierTaxes.h"
#include "QtPrinters.h"

#include "base/FraisTypes.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

TEST(FiscaliteVersements, SaveListUpdateDelete)
{
    DossierTaxes d;
    FiscaliteVersements ledger(d.path());
    // A new dossier has no tax payments.
    EXPECT_TRUE(ledger.listeLesVersementsSens(QStringLiteral("ASC")).isEmpty());

    // Saved out of date order, with a negative amount accepted on the third. The amount 12.346 is
    // kept as 12.35.
    EXPECT_TRUE(FiscaliteVersements(d.path(), QDate(2024, 3, 1), 12.346, 0).enregistreFiscaliteVersement());
    EXPECT_TRUE(FiscaliteVersements(d.path(), QDate(2023, 9, 15), 300, 1).enregistreFiscaliteVersement());
    EXPECT_TRUE(FiscaliteVersements(d.path(), QDate(2024, 1, 10), -5, 0).enregistreFiscaliteVersement());

    // In ascending order the rows are 15/09/2023, 10/01/2024 and 01/03/2024, so asc[2] is the
    // 12.346 payment.
    const QList<QVariantMap> asc = ledger.listeLesVersementsSens(QStringLiteral("ASC"));
    ASSERT_EQ(asc.size(), 3);
    EXPECT_EQ(asc[0].value("Date").toString(), QStringLiteral("15/09/2023"));
    // Each row carries both the shown date and the date as stored in SQLite.
    EXPECT_EQ(asc[0].value("Date SQLite").toString(), QStringLiteral("2023-09-15 00:00:00.000"));
    EXPECT_EQ(asc[0].value("Crédit").toInt(), 1);
    EXPECT_DOUBLE_EQ(asc[2].value("Montant").toDouble(), 12.35);
    // "DESC" newest first; anything else oldest first, and never reaches the SQL.
    EXPECT_EQ(ledger.listeLesVersementsSens(QStringLiteral("DESC"))[0].value("Date").toString(),
              QStringLiteral("01/03/2024"));
    // Only the exact upper-case "DESC" reverses the order. Lower case, any other text and a null
    // string all fall back to ascending.
    for (const QString &other : {QStringLiteral("desc"), QStringLiteral("fh_montant; DROP TABLE x"), QString()})
        EXPECT_EQ(ledger.listeLesVersementsSens(other)[0].value("Date").toString(), QStringLiteral("15/09/2023"));

    const qint64 id = asc[2].value("Id").toLongLong();
    FiscaliteVersements changed(d.path(), QDate(2024, 3, 2), 99.999, 1);
    EXPECT_TRUE(changed.modifieFiscaliteVersement(id));
    const QVariantMap row = ledger.listeLesVersementsSens(QStringLiteral("DESC"))[0];
    EXPECT_EQ(row.value("Date").toString(), QStringLiteral("02/03/2024"));
    // The updated amount 99.999 rounds to cents as 100.0, and the date and credit flag are
    // replaced too.
    EXPECT_DOUBLE_EQ(row.value("Montant").toDouble(), 100.0);
    EXPECT_EQ(row.value("Crédit").toInt(), 1);

    EXPECT_TRUE(ledger.supprimeFiscaliteVersement(id));
    // Deleting an id that is already gone reports false.
    EXPECT_FALSE(ledger.supprimeFiscaliteVersement(id));
    EXPECT_EQ(ledger.listeLesVersementsSens(QStringLiteral("ASC")).size(), 2);

    // A NaN amount is refused on save and on update, and a default-built payment is refused too.
    FiscaliteVersements bad(d.path(), QDate(2024, 1, 1), std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_FALSE(bad.enregistreFiscaliteVersement());
    EXPECT_FALSE(bad.modifieFiscaliteVersement(asc[0].value("Id").toLongLong()));
    EXPECT_FALSE(FiscaliteVersements().enregistreFiscaliteVersement());
}

TEST(CategoriesFrais, WindowSaveAddsAndRenamesWithoutCheckingNames)
{
    DossierTaxes d;
    // The count is taken first because a new dossier already holds seeded categories.
    const int before = d.dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fraistypes;"));
    EXPECT_TRUE(categoriesfrais::enregistre(d.path(), true, 0, QStringLiteral("hébergement")).ok);
    // The window save adds a name that differs only in case from one already there.
    EXPECT_TRUE(categoriesfrais::enregistre(d.path(), true, 0, QStringLiteral("Hébergement")).ok);
    EXPECT_EQ(d.dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fraistypes;")), before + 2);

    // A null name and blanks only, including a no-break space, are refused on add and on rename
    // alike. No row is added and category 2 keeps its name.
    for (const QString &vide : {QString(), QStringLiteral(" \t\u00a0")}) {
        for (const bool ajout : {true, false}) {
            const ResultatCategorie empty = categoriesfrais::enregistre(d.path(), ajout, 2, vide);
            EXPECT_FALSE(empty.ok);
            EXPECT_EQ(empty.titre, QStringLiteral("Gestion des catégories de frais"));
            EXPECT_EQ(empty.message, QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie."));
        }
    }
    EXPECT_EQ(d.dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fraistypes;")), before + 2);
    EXPECT_NE(FraisTypes(d.path()).retrouveTypeFromId(2).trimmed(), QString());

    // The blanks around a name are not stored, on a new name as on a rename;
    // a name another has, blanks aside, is still taken here.
    const ResultatCategorie blancs = categoriesfrais::enregistre(d.path(), true, 0, QStringLiteral(" Hébergement\t"));
    EXPECT_TRUE(blancs.ok);
    EXPECT_EQ(blancs.nom, QStringLiteral("Hébergement"));
    // The three rows are the seeded one, the one added above and the trimmed one just saved,
    // because = in SQLite compares case-sensitively.
    EXPECT_EQ(d.dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fraistypes WHERE ft_type = 'Hébergement';")), 3);
    EXPECT_EQ(categoriesfrais::enregistre(d.path(), false, 2, QStringLiteral("\u00a0Taxis ")).nom, QStringLiteral("Taxis"));
    EXPECT_EQ(FraisTypes(d.path()).retrouveTypeFromId(2), QStringLiteral("Taxis"));

    // Category 1 can be renamed; a rename of an id that does not exist reports failure.
    EXPECT_TRUE(categoriesfrais::enregistre(d.path(), false, 1, QStringLiteral("Km")).ok);
    EXPECT_EQ(FraisTypes(d.path()).retrouveTypeFromId(1), QStringLiteral("Km"));
    EXPECT_FALSE(categoriesfrais::enregistre(d.path(), false, 999, QStringLiteral("X")).ok);
}

TEST(CategoriesFrais, DeletionKeepsCategoryOneAndCategoriesInUse)
{
    DossierTaxes d;
    // Category 1 keeps its protection under another name.
    EXPECT_TRUE(categoriesfrais::enregistre(d.path(), false, 1, QStringLiteral("Distances")).ok);
    // An expense in category 3 makes that category in use.
    const qint64 expense = d.frais(3, 10, QDate(2024, 1, 1));
    // Of the ids 1, 3 and 4, the refusals come back in the order given, and 4, which is unused, is
    // deleted.
    const QList<categoriesfrais::Refus> refusals = categoriesfrais::supprime(d.path(), {1, 3, 4});
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals[0].id, 1);
    EXPECT_EQ(refusals[0].message, QStringLiteral("Cette catégorie ne peut pas être supprimée."));
    EXPECT_EQ(refusals[1].id, 3);
    EXPECT_EQ(refusals[1].message,
              QStringLiteral("Cette catégorie est utilisée par des frais : elle ne peut pas être supprimée."));
    FraisTypes types(d.path());
    EXPECT_EQ(types.retrouveTypeFromId(4), QString());
    EXPECT_EQ(types.retrouveTypeFromId(3), QStringLiteral("Autoroute"));

    // Once its last expense is gone, the category goes too.
    EXPECT_EQ(Frais(d.path()).supprimeFrais(expense), Frais::Suppression::Supprime);
    EXPECT_TRUE(categoriesfrais::supprime(d.path(), {3}).isEmpty());
    EXPECT_EQ(types.retrouveTypeFromId(3), QString());
}

TEST(CategoriesFrais, QuickCreationRefusesAnExistingOrEmptyName)
{
    DossierTaxes d;
    struct Case {
        QString name;
        bool ok;
        QString message;
    };
    // The cases run in order on one dossier, so "Péages" is added before "PéAGES" is tried.
    // Lowered, "PéAGES" becomes "péages" and matches the stored name, while "HÉBERGEMENT" becomes
    // "hÉbergement" and matches nothing. "Péage" is new because it is not "Péages", and the double
    // blank inside "Frais  de port" is kept.
    const Case cases[] = {
        {QStringLiteral("hébergement"), false, QStringLiteral("Cette catégorie existe déjà...")},
        {QStringLiteral("HÉBERGEMENT"), true, {}},  // LOWER folds A to Z only
        {QStringLiteral("Péages"), true, {}},
        {QStringLiteral("PéAGES"), false, QStringLiteral("Cette catégorie existe déjà...")},
        // Blanks around a name are no part of it, typed or stored.
        {QStringLiteral(" Péages\u00a0"), false, QStringLiteral("Cette catégorie existe déjà...")},
        {QStringLiteral("\tPéage "), true, {}},
        {QStringLiteral("Frais  de port "), true, {}},
        {QStringLiteral("location"), false, QStringLiteral("Cette catégorie existe déjà...")},
        {QString(), false, QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie.")},
        {QStringLiteral(" \t\u202f"), false, QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie.")},
    };
    // This name is written with its blanks and bypasses the trimming. "location" still matches it,
    // because stored names are trimmed for the comparison.
    d.dossier.exec(QStringLiteral("INSERT INTO fraistypes (ft_type) VALUES (' Location ');"));
    for (const Case &c : cases) {
        const ResultatCategorie r = categoriesfrais::ajouteRapidement(d.path(), c.name);
        EXPECT_EQ(r.ok, c.ok) << c.name.toStdString();
        EXPECT_EQ(r.message, c.message) << c.name.toStdString();
        // Quick creation gives its refusals the title "Frais professionnels", not the title of the
        // categories window.
        if (!r.ok)
            EXPECT_EQ(r.titre, QStringLiteral("Frais professionnels"));
        else
            EXPECT_EQ(r.nom, c.name.trimmed());
    }
    EXPECT_GT(FraisTypes(d.path()).retrouveIdFraisType(QStringLiteral("Péage")), 0);
    EXPECT_GT(FraisTypes(d.path()).retrouveIdFraisType(QStringLiteral("Frais  de port")), 0);
    EXPECT_GT(FraisTypes(d.path()).retrouveIdFraisType(QStringLiteral(" Location ")), 0);  // read as stored
}

TEST(FichierLie, OnlyPlainDocumentsOpen)
{
    DossierTaxes d;
    // Permissions are set after the file is written and closed, so even the read-write case starts
    // from a file that was created.
    auto write = [&](const QString &name, QFile::Permissions permissions) {
        const QString path = d.dossier.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        file.setPermissions(permissions);
        return path;
    };
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner;
    const QString pdf = write(QStringLiteral("reçu.pdf"), rw);
    const QString script = write(QStringLiteral("reçu.sh"), rw);
    const QString launcher = write(QStringLiteral("Reçu.DESKTOP"), rw);
    const QString executable = write(QStringLiteral("reçu.jpg"), rw | QFile::ExeOwner);
    const QString link = d.dossier.filePath(QStringLiteral("lien.pdf"));
    // The link has a harmless .pdf name but points at the script; if links cannot be made, the
    // test stops here.
    ASSERT_TRUE(QFile::link(script, link));

    EXPECT_EQ(fichierlie::etat(pdf), fichierlie::Etat::Ouvrable);
    // The extension is matched regardless of case ("Reçu.DESKTOP"). An execute bit refuses even a
    // .jpg, and a folder is refused as well.
    for (const QString &path : {script, launcher, executable, link, d.dossier.folder()})
        EXPECT_EQ(fichierlie::etat(path), fichierlie::Etat::Interdit) << path.toStdString();
    const QString missing = d.dossier.filePath(QStringLiteral("parti.pdf"));
    // A missing file is reported as not found, not as refused.
    EXPECT_EQ(fichierlie::etat(missing), fichierlie::Etat::Introuvable);
    EXPECT_EQ(fichierlie::titre(), QStringLiteral("Fichier lié"));
    EXPECT_EQ(fichierlie::message(fichierlie::Etat::Introuvable, missing),
              QStringLiteral("Le fichier ") + missing + QStringLiteral(" est introuvable !"));
    EXPECT_EQ(fichierlie::message(fichierlie::Etat::Interdit, script),
              QStringLiteral("Le fichier ") + script + QStringLiteral(" ne peut pas être ouvert depuis Tramelo."));
}

TEST(Montants, RoundingAndWriting)
{
    struct Case {
        double value;
        double euro;
    };
    // Halves go away from zero: -2.5 gives -3 and 1234.50 gives 1235. The value is rounded to
    // cents before euros, so 0.499 gives 1 and 12.345 gives 12.35, then 12.
    const Case cases[] = {{1234.50, 1235}, {99.49, 99}, {1499.50, 1500}, {100.5, 101}, {0.499, 1} /* written 0.50 first */,
                          {-2.5, -3},      {2.675, 3},  {0, 0},          {12.345, 12}};
    for (const Case &c : cases)
        EXPECT_EQ(montants::arrondiALEuro(c.value), c.euro) << c.value;
    // The description drops trailing zeros, uses a point as the decimal mark and writes large
    // values without an exponent.
    EXPECT_EQ(montants::description(25), QStringLiteral("25"));
    EXPECT_EQ(montants::description(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(montants::description(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(montants::description(1234567.25), QStringLiteral("1234567.25"));
    EXPECT_EQ(montants::description(0), QStringLiteral("0"));
}

TEST(TriLignes, NumbersDatesAndTexts)
{
    // "Au" is a shown day without its stored text, as in the statement's contract rows.
    QList<QVariantMap> rows = {
        {{"Date", "02/01/2024"}, {"Date SQLite", "2024-01-02 00:00:00.000"}, {"Heures", "100"}, {"Nom", "éclair"}, {"N", 3},
         {"Au", "03/01/2024"}},
        {{"Date", "01/02/2023"}, {"Date SQLite", "2023-02-01 00:00:00.000"}, {"Heures", "20"}, {"Nom", "Zèbre"}, {"N", 1},
         {"Au", "28/02/2023"}},
        {{"Date", "10/01/2024"}, {"Date SQLite", "2024-01-10 00:00:00.000"}, {"Heures", "20"}, {"Nom", "abeille"}, {"N", 2.5},
         {"Au", "12/01/2024"}},
    };
    // Values are read back as text, so N = 2.5 shows as "2.5".
    auto column = [&](const QString &key) {
        QStringList values;
        for (const QVariantMap &row : rows)
            values << row.value(key).toString();
        return values;
    };
    trilignes::trie(rows, {{"Date", true}});
    EXPECT_EQ(column("Date"), (QStringList{"01/02/2023", "02/01/2024", "10/01/2024"}));
    // Heures sorts as numbers: as text "20" would come before "100" in descending order. The two
    // rows with 20 are then ordered by Date descending, so 10/01/2024 comes before 01/02/2023.
    trilignes::trie(rows, {{"Heures", false}, {"Date", false}});
    EXPECT_EQ(column("Date"), (QStringList{"02/01/2024", "10/01/2024", "01/02/2023"}));
    trilignes::trie(rows, {{"N", true}});
    EXPECT_EQ(column("N"), (QStringList{"1", "2.5", "3"}));
    // Names are compared ignoring case and accents. By raw code points "Zèbre" would come first
    // and "éclair" last.
    trilignes::trie(rows, {{"Nom", true}});
    EXPECT_EQ(column("Nom"), (QStringList{"abeille", "éclair", "Zèbre"}));
    // Au is sorted as a date although it has no stored text: as plain text, "03/01/2024" would
    // come before "28/02/2023".
    trilignes::trie(rows, {{"Au", true}});
    EXPECT_EQ(column("Au"), (QStringList{"28/02/2023", "03/01/2024", "12/01/2024"}));
    trilignes::trie(rows, {{"Au", false}});
    EXPECT_EQ(column("Au"), (QStringList{"12/01/2024", "03/01/2024", "28/02/2023"}));
}
