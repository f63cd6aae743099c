/*
 * Checks Frais, which reads and writes expense rows in a dossier's frais table. Each test starts
 * from a new dossier holding one contract, id 1, so expenses can be linked through contrats_frais.
 * A Frais built from a path and values writes those values, while one built from a path alone
 * reads, deletes, toggles and lists rows. Writes report failure as 0, false or Suppression::Echec,
 * and the tests check this on bad values, with no file and with a locked file. Deleting is refused
 * while a link row names the expense.
 */
#include "taxes/Frais.h"

#include "TestDossier.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A new dossier with one contract (id 1) to link expenses to.
struct DossierFrais {
    // New dossier from the standard schema, whose expense categories supply names such as
    // "Autoroute" and "Kilométrage".
    TestDossier dossier{TestDossier::Nouveau{}};
    DossierFrais()
    {
        // A done contract dated 1–2 March 2024 for the link rows to point at.
        dossier.exec(QStringLiteral(
            "INSERT INTO contrats (c_id, c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_effectue) "
            "VALUES (1, 1, 1, '2024-03-01 00:00:00.000', '2024-03-02 00:00:00.000', 1);"));
    }
    // Links go through contrats_frais only; these tests never set f_contrat_lie.
    void lie(qint64 fraisId) const
    {
        dossier.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (1, ?);"), {fraisId});
    }
};

} // namespace

TEST(Frais, InsertStoresEveryColumnBoundAndReturnsTheNewId)
{
    DossierFrais d;
    // Quotes and markup in the note reach the file as typed.
    const QString note = QStringLiteral("Péage « A7 » l'aller <b>x</b>; DROP TABLE frais; --");
    // Category 3, note, amount, date, attached file path and reimbursed flag 1.
    Frais expense(d.dossier.path(), 3, note, 12.346, QDate(2024, 3, 1), QStringLiteral("/tmp/reçu 1.pdf"), 1);
    const qint64 id = expense.enregistreFrais();
    // enregistreFrais returns the new row id, which is above 0 on success.
    ASSERT_GT(id, 0);

    const std::optional<LigneFrais> row = Frais(d.dossier.path()).fraisDepuisId(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->categorie, 3);
    EXPECT_EQ(row->categorieNom, QStringLiteral("Autoroute"));
    // Quotes, markup and SQL read back unchanged, so the note is bound as a value rather than
    // spliced into the query.
    EXPECT_EQ(row->details, note);
    EXPECT_DOUBLE_EQ(row->montant, 12.35);
    EXPECT_EQ(row->date, QDate(2024, 3, 1));
    // Dates are stored as SQLite text with a midnight time.
    EXPECT_EQ(row->dateSQLite, QStringLiteral("2024-03-01 00:00:00.000"));
    EXPECT_EQ(row->fichier, QStringLiteral("/tmp/reçu 1.pdf"));
    EXPECT_EQ(row->rembourse, 1);
    // The linked-contract column reads back as an empty string.
    EXPECT_EQ(d.dossier.scalarText(QStringLiteral("SELECT f_contrat_lie FROM frais WHERE f_id = ?;"), {id}),
              QStringLiteral(""));

    // A second insert gets its own id.
    Frais second(d.dossier.path(), 1, QString(), 25, QDate(2024, 3, 2));
    EXPECT_GT(second.enregistreFrais(), id);
}

TEST(Frais, AmountsAreStoredToTheCent)
{
    DossierFrais d;
    struct Case {
        double typed;
        double stored;
    };
    // "%.2f" of the binary value: 12.345 is stored just above its decimal
    // form, 12.125 is an exact tie kept even.
    const Case cases[] = {{12.346, 12.35}, {12.345, 12.35}, {12.125, 12.12}, {0.0, 0.0}, {-3.004, -3.0}, {25, 25}};
    for (const Case &c : cases) {
        Frais expense(d.dossier.path(), 2, QString(), c.typed, QDate(2024, 1, 1));
        const qint64 id = expense.enregistreFrais();
        ASSERT_GT(id, 0) << c.typed;
        EXPECT_DOUBLE_EQ(d.dossier.scalarDouble(QStringLiteral("SELECT f_montant FROM frais WHERE f_id = ?;"), {id}),
                         c.stored)
            << c.typed;
    }
}

TEST(Frais, WithoutAFlagTheColumnDefaultHoldsAndWithOneItIsWritten)
{
    DossierFrais d;
    // With no reimbursed flag given, the new dossier's column default, 0, is kept.
    const qint64 fromContracts = Frais(d.dossier.path(), 2, QStringLiteral("x"), 5, QDate(2024, 1, 1)).enregistreFrais();
    EXPECT_EQ(d.dossier.scalarInt(QStringLiteral("SELECT f_rembourse FROM frais WHERE f_id = ?;"), {fromContracts}), 0);

    // A file upgraded from an older version received the column with default 1.
    TestDossier upgraded(QStringLiteral(
        "CREATE TABLE fraistypes (ft_id INTEGER PRIMARY KEY, ft_type TEXT(255));"
        "CREATE TABLE contrats_frais (id INTEGER PRIMARY KEY, contrat_id INTEGER, frais_id INTEGER);"
        "CREATE TABLE frais (f_id INTEGER PRIMARY KEY, f_categorie INTEGER, f_details VARCHAR, f_montant REAL, "
        "f_date DATETIME, f_fichier VARCHAR);"
        "ALTER TABLE frais ADD COLUMN f_contrat_lie VARCHAR DEFAULT '';"
        "ALTER TABLE frais ADD COLUMN f_rembourse INTEGER DEFAULT 1;"));
    // A flagless insert leaves the upgraded column's default of 1; an explicit 0 overrides it.
    const qint64 old = Frais(upgraded.path(), 2, QString(), 5, QDate(2024, 1, 1)).enregistreFrais();
    ASSERT_GT(old, 0);
    EXPECT_EQ(upgraded.scalarInt(QStringLiteral("SELECT f_rembourse FROM frais WHERE f_id = ?;"), {old}), 1);
    const qint64 unpaid = Frais(upgraded.path(), 2, QString(), 5, QDate(2024, 1, 1), QString(), 0).enregistreFrais();
    EXPECT_EQ(upgraded.scalarInt(QStringLiteral("SELECT f_rembourse FROM frais WHERE f_id = ?;"), {unpaid}), 0);
}

TEST(Frais, UpdateRewritesTheRowAndReportsAMissingOne)
{
    DossierFrais d;
    const qint64 id = Frais(d.dossier.path(), 2, QStringLiteral("avant"), 10, QDate(2024, 1, 1), QString(), 1)
                          .enregistreFrais();
    Frais changed(d.dossier.path(), 1, QStringLiteral("après"), 42.004, QDate(2024, 2, 29), QStringLiteral("/x"), 0);
    // modifieFrais rewrites every column: 42.004 is stored as 42.0, and 29 February 2024 is
    // accepted as a valid date.
    EXPECT_TRUE(changed.modifieFrais(id));
    const LigneFrais row = *Frais(d.dossier.path()).fraisDepuisId(id);
    EXPECT_EQ(row.categorie, 1);
    EXPECT_EQ(row.details, QStringLiteral("après"));
    EXPECT_DOUBLE_EQ(row.montant, 42.0);
    EXPECT_EQ(row.date, QDate(2024, 2, 29));
    EXPECT_EQ(row.fichier, QStringLiteral("/x"));
    EXPECT_EQ(row.rembourse, 0);

    // Without a flag, the stored one stays.
    d.dossier.exec(QStringLiteral("UPDATE frais SET f_rembourse = 1 WHERE f_id = ?;"), {id});
    Frais keepFlag(d.dossier.path(), 2, QString(), 1, QDate(2024, 1, 1));
    // As with insert, the flag is written only when one is passed.
    EXPECT_TRUE(keepFlag.modifieFrais(id));
    EXPECT_EQ(Frais(d.dossier.path()).fraisDepuisId(id)->rembourse, 1);

    // An id with no row returns false.
    EXPECT_FALSE(changed.modifieFrais(id + 100));
}

TEST(Frais, BadValuesAndFailedWritesReportFailure)
{
    DossierFrais d;
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Frais expense(d.dossier.path(), 2, QString(), bad, QDate(2024, 1, 1));
        // NaN and infinity give 0, and so does an invalid date; the count below confirms no row
        // was written.
        EXPECT_EQ(expense.enregistreFrais(), 0);
    }
    Frais noDate(d.dossier.path(), 2, QString(), 1, QDate());
    EXPECT_EQ(noDate.enregistreFrais(), 0);
    EXPECT_EQ(d.dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 0);

    // No file open: nothing written, no crash.
    Frais none;
    EXPECT_EQ(none.enregistreFrais(), 0);
    EXPECT_FALSE(none.modifieFrais(1));
    EXPECT_EQ(none.supprimeFrais(1), Frais::Suppression::Echec);
    EXPECT_FALSE(none.fraisDepuisId(1));

    // A dossier another program is writing to: every write fails and says so.
    const qint64 id = Frais(d.dossier.path(), 2, QString(), 1, QDate(2024, 1, 1)).enregistreFrais();
    // A second connection holding BEGIN IMMEDIATE keeps the write lock, so each write on this
    // dossier fails until the ROLLBACK releases it.
    sql::Connection other(d.dossier.path());
    ASSERT_TRUE(other.exec(QStringLiteral("BEGIN IMMEDIATE;")));
    Frais blocked(d.dossier.path(), 2, QString(), 1, QDate(2024, 1, 1));
    EXPECT_EQ(blocked.enregistreFrais(), 0);
    EXPECT_FALSE(blocked.modifieFrais(id));
    EXPECT_EQ(blocked.supprimeFrais(id), Frais::Suppression::Echec);
    EXPECT_FALSE(blocked.basculeRembourse(id));
    other.exec(QStringLiteral("ROLLBACK;"));
}

TEST(Frais, DeleteIsRefusedWhileALinkNamesTheExpense)
{
    DossierFrais d;
    Frais record(d.dossier.path());
    const qint64 linked = Frais(d.dossier.path(), 2, QString(), 1, QDate(2024, 1, 1)).enregistreFrais();
    const qint64 free = Frais(d.dossier.path(), 2, QString(), 2, QDate(2024, 1, 1)).enregistreFrais();
    d.lie(linked);

    // estLieAUnContrat reports whether a link row names the expense.
    EXPECT_TRUE(record.estLieAUnContrat(linked));
    EXPECT_FALSE(record.estLieAUnContrat(free));
    EXPECT_EQ(record.supprimeFrais(linked), Frais::Suppression::LieAUnContrat);
    EXPECT_EQ(record.supprimeFrais(free), Frais::Suppression::Supprime);
    // Deleting an id that is already gone reports Absent, not Supprime.
    EXPECT_EQ(record.supprimeFrais(free), Frais::Suppression::Absent);
    EXPECT_TRUE(record.fraisDepuisId(linked));
    EXPECT_FALSE(record.fraisDepuisId(free));

    // Once the link is gone, the expense can be deleted.
    d.dossier.exec(QStringLiteral("DELETE FROM contrats_frais;"));
    EXPECT_EQ(record.supprimeFrais(linked), Frais::Suppression::Supprime);
}

TEST(Frais, ReimbursedToggleAndCountByCategory)
{
    DossierFrais d;
    Frais record(d.dossier.path());
    const qint64 id = Frais(d.dossier.path(), 4, QString(), 1, QDate(2024, 1, 1), QString(), 0).enregistreFrais();
    Frais(d.dossier.path(), 4, QString(), 1, QDate(2024, 1, 1)).enregistreFrais();
    // The flag flips 0 → 1 → 0, and a missing id gives false.
    EXPECT_EQ(record.basculeRembourse(id), 1);
    EXPECT_EQ(record.basculeRembourse(id), 0);
    // Any value other than 1 counts as not reimbursed.
    d.dossier.exec(QStringLiteral("UPDATE frais SET f_rembourse = 7 WHERE f_id = ?;"), {id});
    EXPECT_EQ(record.basculeRembourse(id), 1);
    EXPECT_FALSE(record.basculeRembourse(id + 50));

    // Both category 4 rows count; a category without rows, or one that does not exist, gives 0.
    EXPECT_EQ(record.compteLesFraisParCategorie(4), 2);
    EXPECT_EQ(record.compteLesFraisParCategorie(1), 0);
    EXPECT_EQ(record.compteLesFraisParCategorie(99), 0);
}

TEST(Frais, UnlinkedExpensesNewestFirstLessTheExcludedOnes)
{
    DossierFrais d;
    const qint64 a = Frais(d.dossier.path(), 2, QStringLiteral("a"), 1, QDate(2024, 1, 5)).enregistreFrais();
    const qint64 b = Frais(d.dossier.path(), 1, QStringLiteral("b"), 2, QDate(2024, 3, 1)).enregistreFrais();
    const qint64 c = Frais(d.dossier.path(), 2, QStringLiteral("c"), 3, QDate(2023, 12, 31)).enregistreFrais();
    const qint64 linked = Frais(d.dossier.path(), 2, QStringLiteral("l"), 4, QDate(2024, 6, 1)).enregistreFrais();
    d.lie(linked);
    // A category that no longer exists reads as an empty name.
    d.dossier.exec(QStringLiteral("UPDATE frais SET f_categorie = 999 WHERE f_id = ?;"), {c});

    Frais record(d.dossier.path());
    // Unlinked rows only, newest date first: b (March 2024), a (January), then c (December 2023);
    // the linked one is left out.
    const QList<LigneFrais> all = record.fraisNonLies();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, b);
    EXPECT_EQ(all[0].categorieNom, QStringLiteral("Kilométrage"));
    EXPECT_EQ(all[1].id, a);
    EXPECT_EQ(all[2].id, c);
    EXPECT_EQ(all[2].categorieNom, QStringLiteral(""));

    // The exclusion list drops b and c, leaving a.
    const QList<LigneFrais> rest = record.fraisNonLies({b, c});
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].id, a);
}
