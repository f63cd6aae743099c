/*
 * Checks the Periodes and FraisTypes record classes against a dossier built from the reference
 * tables, which hold one current period with id 1 and fourteen expense categories. A Periodes
 * object built with field values saves or compares those values, while one built on a path alone
 * lists, counts, activates and deletes rows. FraisTypes takes its label through setType before
 * enregistreFraisType or modifieFraisType. Its list readers return an optional that holds no value
 * when the table is empty.
 */
#include "base/FraisTypes.h"
#include "base/Periodes.h"

#include "ReferenceTables.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

TEST(Periods, InsertListCheckAndActivate)
{
    TestDossier dossier(referenceTablesSql());
    Periodes table(dossier.path());
    EXPECT_EQ(table.nombreDePeriodes(), 1);
    EXPECT_EQ(table.idPeriodeEnCours(), 1);

    // The last three numbers fill integer columns of the row; 4 and 7 come back under the two keys
    // read below.
    Periodes earlier(dossier.path(), QDate(2015, 3, 1), QDate(2016, 2, 29), QStringLiteral("Période du 01/03/2015 au 29/02/2016"),
                     QStringLiteral("note d'essai"), 3, 4, 7);
    EXPECT_FALSE(earlier.isPeriodeExiste());
    EXPECT_TRUE(earlier.enregistrePeriode());
    EXPECT_TRUE(earlier.isPeriodeExiste());
    // Sharing only the start is another period.
    Periodes sameStart(dossier.path(), QDate(2015, 3, 1), QDate(2016, 3, 1), QString(), QString(), 0, 0, 0);
    EXPECT_FALSE(sameStart.isPeriodeExiste());

    const QList<QVariantMap> rows = table.listeLesPeriodes();
    ASSERT_EQ(rows.size(), 2);
    // Row 0 is the seeded period and row 1 the one just saved. Each date is given both as
    // day/month/year text and as the stored SQLite text.
    EXPECT_EQ(rows[0].value(QStringLiteral("Début")).toString(), QStringLiteral("01/08/2016"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Début SQLite")).toString(), QStringLiteral("2016-08-01 00:00:00.000"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Notes")).toString(), QStringLiteral("note d'essai"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Franchise salaires")).toInt(), 4);
    EXPECT_EQ(rows[1].value(QStringLiteral("Délai d'attente")).toInt(), 7);

    const int id = rows[1].value(QStringLiteral("Id")).toInt();
    EXPECT_TRUE(table.activePeriodeAvecId(id));
    EXPECT_EQ(table.periodeEnCours(), QStringLiteral("Période du 01/03/2015 au 29/02/2016"));
    // Deleting period 1 once another period is active leaves the active id on the new one, with
    // one row in all.
    EXPECT_TRUE(table.supprimePeriode(1));
    EXPECT_EQ(table.idPeriodeEnCours(), id);
    EXPECT_EQ(table.nombreDePeriodes(), 1);

    Periodes replacement(dossier.path(), QDate(2015, 4, 1), QDate(2016, 3, 31), QStringLiteral("X"), QString(), 1, 2, 3);
    // modifiePeriode rewrites the row with the given id from this object's fields. With one row
    // left, first() returns that row.
    EXPECT_TRUE(replacement.modifiePeriode(id));
    EXPECT_EQ(table.listeLesPeriodes().first().value(QStringLiteral("Fin")).toString(), QStringLiteral("31/03/2016"));
}

TEST(Periods, EmptyTableAndNoFile)
{
    TestDossier dossier(referenceTablesSql());
    dossier.exec(QStringLiteral("DELETE FROM periodes;"));
    Periodes table(dossier.path());
    EXPECT_TRUE(table.listeLesPeriodes().isEmpty());
    EXPECT_EQ(table.nombreDePeriodes(), 0);
    EXPECT_TRUE(table.periodeEnCours().isNull());
    // Without a path, saving fails and the start date defaults to today.
    Periodes none;
    EXPECT_FALSE(none.enregistrePeriode());
    EXPECT_EQ(none.debut(), QDate::currentDate());
}

TEST(ExpenseCategories, OrderLookupsAndCaseRules)
{
    TestDossier dossier(referenceTablesSql());
    FraisTypes categories(dossier.path());
    const QStringList labels = categories.tousLesTypesDeFrais().value();
    EXPECT_EQ(labels.first(), QStringLiteral("Accessoire"));
    EXPECT_EQ(labels.last(), QStringLiteral("Vêtement"));
    EXPECT_EQ(categories.retrouveIdFraisType(QStringLiteral("Kilométrage")), 1);
    EXPECT_EQ(categories.retrouveTypeFromId(14), QStringLiteral("Vêtement"));
    EXPECT_TRUE(categories.retrouveTypeFromId(99).isNull());

    // Existence checks ignore case for plain letters only. carburant matches in any case, but
    // capitalised forms of an accented word do not match its lowercase row.
    struct Case {
        const char *label;
        bool exists;
    } cases[] = {{"carburant", true}, {"CARBURANT", true}, {"hébergement", true}, {"HEBERGEMENT", false},
                 {"HÉBERGEMENT", false}, {"Inconnue", false}};
    for (const Case &c : cases)
        EXPECT_EQ(categories.verifieSiCategorieExiste(QString::fromUtf8(c.label)), c.exists) << c.label;
    // Lookup of an id needs the exact case, so a lowercase spelling finds no id and gives 0.
    EXPECT_EQ(categories.retrouveIdFraisType(QStringLiteral("carburant")), 0);

    for (const char *label : {"électricité", "Zinc", "abonnement", "l'atelier"}) {
        categories.setType(QString::fromUtf8(label));
        EXPECT_TRUE(categories.enregistreFraisType());
    }
    // Byte order: capitals, then small letters, then accented initials.
    const QStringList sorted = categories.tousLesTypesDeFrais().value();
    EXPECT_LT(sorted.indexOf(QStringLiteral("Zinc")), sorted.indexOf(QStringLiteral("abonnement")));
    EXPECT_EQ(sorted.last(), QStringLiteral("électricité"));
    EXPECT_TRUE(categories.verifieSiCategorieExiste(QStringLiteral("L'ATELIER")));
    // The fourteen seeded rows plus the four saved above give 18.
    EXPECT_EQ(categories.compteLesFraisTypes(), 18);

    const int id = categories.retrouveIdFraisType(QStringLiteral("Zinc"));
    categories.setType(QStringLiteral("Zinc & cuivre"));
    EXPECT_TRUE(categories.modifieFraisType(id));
    EXPECT_EQ(categories.retrouveTypeFromId(id), QStringLiteral("Zinc & cuivre"));

    dossier.exec(QStringLiteral("DELETE FROM fraistypes;"));
    // An empty table yields no value rather than an empty list.
    EXPECT_FALSE(categories.toutesLesCategories().has_value());
    EXPECT_FALSE(categories.tousLesTypesDeFrais().has_value());
}
