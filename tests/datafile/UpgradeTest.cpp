// The upgrade pass run at every opening: what it adds to a version-3 and to a
// freshly created version-4 file, the repairs of derived columns, and that a
// second opening finds nothing left to do.
#include "Predecessors.h"
#include "QtPrinters.h"
#include "TestDossier.h"

#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Returns an empty array when the file cannot be opened. The tests compare whole files byte for
// byte, so any change a second opening makes to the file shows up, even one invisible in the
// schema or rows.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every table with the names of its columns.
QMap<QString, QSet<QString>> schemaOf(const QString &path)
{
    // A read-only connection, so reading the schema cannot itself change the file that is later
    // compared byte for byte.
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    QMap<QString, QSet<QString>> schema;
    for (const QString &table : db.tableNames()) {
        const QStringList columns =
            db.columnTexts(QStringLiteral("SELECT name FROM pragma_table_info(?);"), {table});
        schema.insert(table, QSet<QString>(columns.begin(), columns.end()));
    }
    return schema;
}

// The rows of a query, each as its values joined by "|".
QStringList rowsOf(const QString &path, const QString &query)
{
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    sql::Statement q = db.prepare(query);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i)
            values.append(q.isNull(i) ? QStringLiteral("NULL") : q.columnValue(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

// Returns the error text left by openV4. An empty string means the opening and its upgrade pass
// succeeded, which is why callers assert equality with QString().
QString openAndUpgrade(const QString &path)
{
    Fichiers fichiers;
    fichiers.openV4(path);
    return fichiers.erreur();
}

TEST(Upgrade, AFreshVersion4FileGainsExactlyTheColumnsAddedOnOpeningThenNothing)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // The schema is taken before the first opening, so the comparison below sees exactly what the
    // pass added.
    const auto before = schemaOf(dossier.path());
    ASSERT_EQ(openAndUpgrade(dossier.path()), QString());

    // Equality of the whole map also requires that no other table or column appeared, vanished or
    // was renamed.
    auto expected = before;
    expected[QStringLiteral("contrats")] << QStringLiteral("c_aem_fp") << QStringLiteral("c_pas");
    expected[QStringLiteral("utilisateur")] << QStringLiteral("u_rib_iban") << QStringLiteral("u_pas");
    expected[QStringLiteral("contratsmodeles")] << QStringLiteral("cm_salaire_net_a_payer");
    EXPECT_EQ(schemaOf(dossier.path()), expected);
    // dflt_value holds the default as SQL text, so a default of 1 reads back as "1".
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT dflt_value FROM pragma_table_info('contrats') WHERE name = "
                                                "'c_aem_fp';")),
              QStringLiteral("1"));

    // The second opening must leave every byte as the first one left it, showing the pass finds
    // nothing more to do.
    const QByteArray once = bytesOf(dossier.path());
    ASSERT_EQ(openAndUpgrade(dossier.path()), QString());
    EXPECT_EQ(bytesOf(dossier.path()), once);
}

TEST(Upgrade, AVersion3FileReachesTheVersion4SchemaOnceAndForAll)
{
    TestDossier v3(predecessors::version3(3));
    ASSERT_EQ(openAndUpgrade(v3.path()), QString());

    TestDossier fresh{TestDossier::Nouveau{}};
    // The fresh file is upgraded too, so both files are compared after the same pass.
    ASSERT_EQ(openAndUpgrade(fresh.path()), QString());
    EXPECT_EQ(schemaOf(v3.path()), schemaOf(fresh.path()));

    // The reference rows a new file has, except where an upgraded file keeps its own.
    for (const char *query :
         {"SELECT * FROM emplois ORDER BY e_id", "SELECT * FROM contratstypes ORDER BY ct_id",
          "SELECT * FROM autoentrepreneurtypes ORDER BY ae_id", "SELECT * FROM autoentrepreneuractivites ORDER BY aea_id",
          "SELECT * FROM securitesocialetypes ORDER BY sst_id", "SELECT * FROM prestations ORDER BY p_id",
          "SELECT * FROM prestationstypes ORDER BY pt_id", "SELECT * FROM delais ORDER BY d_id",
          "SELECT * FROM qualites ORDER BY q_id", "SELECT * FROM droitsvoisinstypes ORDER BY dvt_id",
          "SELECT r_id, r_montant, r_note FROM remises ORDER BY r_id",
          "SELECT dvo_nom FROM droitsvoisinsorganismes ORDER BY dvo_nom"}) {
        const QString q = QString::fromLatin1(query);
        // The query is streamed into the failure message to name the table that differs.
        EXPECT_EQ(rowsOf(v3.path(), q), rowsOf(fresh.path(), q)) << query;
    }
    // r_type is left out of the remises comparison above because here the upgraded file keeps its
    // own value for row 6.
    EXPECT_EQ(rowsOf(v3.path(), QStringLiteral("SELECT r_type FROM remises WHERE r_id = 6")), QStringList{"0"});
    // Ordered by dvo_id, unlike the comparison by name above, so this also fixes which id each
    // body ends up with.
    EXPECT_EQ(rowsOf(v3.path(), QStringLiteral("SELECT dvo_nom FROM droitsvoisinsorganismes ORDER BY dvo_id")),
              (QStringList{"Adami", "Sacem", "Scpp", "Spedidam", "Sppf", "Spré", "Agessa", "SACD"}));
    EXPECT_EQ(rowsOf(v3.path(), QStringLiteral("SELECT dvt_type FROM droitsvoisinstypes WHERE dvt_id = 4")),
              QStringList{"Chef d'orchestre"});
    EXPECT_EQ(rowsOf(v3.path(), QStringLiteral("SELECT f_id, f_version, f_locked, f_password, f_demo FROM file")),
              QStringList{"1|4|0|NULL|0"});
    // Expenses already there count as reimbursed; employers are no prospects.
    EXPECT_EQ(rowsOf(v3.path(), QStringLiteral("SELECT f_rembourse FROM frais")), QStringList{"1"});
    // DISTINCT yields one row only if every employer got the same three values.
    EXPECT_EQ(rowsOf(v3.path(), QStringLiteral("SELECT DISTINCT e_prospect, e_conventionne, e_qualite_id FROM employeurs")),
              QStringList{"0|1|2"});

    // Worked days rebuilt from the day numbers, cashing year from the start.
    EXPECT_EQ(rowsOf(v3.path(), QStringLiteral("SELECT c_dates_travaillees, c_annee_encaissement FROM contrats ORDER BY c_id")),
              (QStringList{"12/3/2011,13/3/2011,14/3/2011|2011", "20/5/2011|2011",
                           "30/1/2011,31/1/2011,1/2/2011,2/2/2011|2011"}));

    // As for the fresh file, a second opening must not change any byte.
    const QByteArray once = bytesOf(v3.path());
    ASSERT_EQ(openAndUpgrade(v3.path()), QString());
    EXPECT_EQ(bytesOf(v3.path()), once);
}

TEST(Upgrade, JobsAndCollectingBodiesAreCompletedByCount)
{
    TestDossier three(predecessors::version3(3));
    TestDossier four(predecessors::version3(4));
    openAndUpgrade(three.path());
    openAndUpgrade(four.path());
    // Files built with the arguments 3 and 4 both end with these same five jobs.
    const QStringList jobs{"Artiste", "Ouvrier", "Technicien", "Régime Général", "Auto Entrepreneur"};
    EXPECT_EQ(rowsOf(three.path(), QStringLiteral("SELECT e_emploi FROM emplois ORDER BY e_id")), jobs);
    EXPECT_EQ(rowsOf(four.path(), QStringLiteral("SELECT e_emploi FROM emplois ORDER BY e_id")), jobs);

    for (int bodies : {6, 7}) {
        TestDossier dossier{TestDossier::Nouveau{}};
        // Keeps only the bodies with ids up to 6 or up to 7. With 6, ids 7 and 8 are added as
        // Agessa and SACD. With 7, the seventh row stays as it was and only SACD is added as 8.
        dossier.exec(QStringLiteral("DELETE FROM droitsvoisinsorganismes WHERE dvo_id > ?;"), {bodies});
        openAndUpgrade(dossier.path());
        const QStringList names =
            rowsOf(dossier.path(), QStringLiteral("SELECT dvo_id || ' ' || dvo_nom FROM droitsvoisinsorganismes "
                                                  "WHERE dvo_id > 6 ORDER BY dvo_id"));
        EXPECT_EQ(names, bodies == 6 ? QStringList({"7 Agessa", "8 SACD"}) : QStringList({"7 Sppf", "8 SACD"}))
            << bodies;
    }
}

TEST(Upgrade, EmptyWorkedDaysAreFilledDayByDayAndTheCashingYearFollowsTheEnd)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // year is an sql::Arg so a case can pass either an int or sql::Null.
    const auto contract = [&](const char *start, const char *end, const char *days, const sql::Arg &year) {
        dossier.exec(QStringLiteral("INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_dates_travaillees, "
                                    "c_annee_encaissement) VALUES (?, ?, ?, ?);"),
                     {QString::fromLatin1(start), QString::fromLatin1(end), QString::fromLatin1(days), year});
    };
    // c_id follows insertion order, so the expected rows below are in the order of these calls.
    contract("2014-06-30 00:00:00.000", "2014-07-02 00:00:00.000", "", sql::Null{});
    // Across the spring and the autumn clock changes (Europe/Paris).
    contract("2011-03-26 00:00:00.000", "2011-03-28 00:00:00.000", "", sql::Null{});
    contract("2011-10-29 00:00:00.000", "2011-10-31 00:00:00.000", "", sql::Null{});
    // A non-empty days list is kept as it is, but the cashing year is taken from the end, 2016,
    // not from the start.
    contract("2015-12-30 00:00:00.000", "2016-01-02 00:00:00.000", "30/12/2015", sql::Null{});
    // End before start: no day to list.
    contract("2012-05-10 00:00:00.000", "2012-05-08 00:00:00.000", "", 2012);
    // Dates that cannot be read are left alone.
    contract("", "2012-05-08 00:00:00.000", "", sql::Null{});
    // Neither date can be read, so the days stay empty and the year stays NULL.
    contract("garbage", "20120508", "", sql::Null{});

    ASSERT_EQ(openAndUpgrade(dossier.path()), QString());
    EXPECT_EQ(rowsOf(dossier.path(), QStringLiteral("SELECT c_dates_travaillees, c_annee_encaissement FROM contrats "
                                                    "ORDER BY c_id")),
              (QStringList{"30/06/2014,01/07/2014,02/07/2014|2014", "26/03/2011,27/03/2011,28/03/2011|2011",
                           "29/10/2011,30/10/2011,31/10/2011|2011", "30/12/2015|2016", "|2012", "|NULL", "|NULL"}));
}

TEST(Upgrade, ExpenseLinksMoveToTheirTableWhenAContractConfirmsThem)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // The first opening completes the schema. Dropping contrats_frais afterwards makes the second
    // opening build it again and move the links into it.
    ASSERT_EQ(openAndUpgrade(dossier.path()), QString());
    dossier.exec(QStringLiteral("DROP TABLE contrats_frais;"));
    // Expense 5 points at contract 5 and expense 7 at contract 3. The other expenses have an empty
    // link.
    for (int i = 1; i <= 7; ++i)
        dossier.exec(QStringLiteral("INSERT INTO frais (f_details, f_contrat_lie) VALUES (?, ?);"),
                     {QStringLiteral("frais %1").arg(i), i == 5 ? QStringLiteral("5") : (i == 7 ? QStringLiteral("3") : QStringLiteral(""))});
    // The lists are matched by whole numbers: "17,27" contains the digit 7 but not the number 7.
    // The days value 'x' only has to be non-empty.
    for (const char *list : {"", "", "3,7,9", "17,27", ""})
        dossier.exec(QStringLiteral("INSERT INTO contrats (c_frais_lies, c_dates_travaillees) VALUES (?, 'x');"),
                     {QString::fromLatin1(list)});

    ASSERT_EQ(openAndUpgrade(dossier.path()), QString());
    // Expense 5 is linked to contract 5, whose list does not hold it; expense 7
    // is listed by contract 3 ("3,7,9"), and "17,27" does not hold 7.
    EXPECT_EQ(rowsOf(dossier.path(), QStringLiteral("SELECT f_id FROM frais WHERE f_contrat_lie != ''")),
              QStringList{"7"});
    EXPECT_EQ(rowsOf(dossier.path(), QStringLiteral("SELECT contrat_id, frais_id FROM contrats_frais")),
              QStringList{"3|7"});
}

TEST(Upgrade, UnexpectedNullsAndWrongTypesNeitherStopThePassNorGetWritten)
{
    QString sql = predecessors::version3(3);
    // The three contracts added after the ones version3 already holds carry a NULL everywhere, an
    // integer start with a word as end, and a readable start with a NULL end and a blob as list.
    // utilisateur is emptied as well.
    sql += QStringLiteral(R"(
INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_liste_dates) VALUES (NULL, NULL, NULL);
INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_liste_dates) VALUES (20110312, 'demain', 'a,b,,');
INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_liste_dates) VALUES ('2011-07-04 00:00:00.000', NULL, X'00FF');
DELETE FROM utilisateur;
)");
    TestDossier dossier(sql);
    ASSERT_EQ(openAndUpgrade(dossier.path()), QString());
    // c_id > 3 selects only the three added contracts. Only the last has a readable start, and the
    // year 2011 comes from it.
    EXPECT_EQ(rowsOf(dossier.path(), QStringLiteral("SELECT c_dates_travaillees, c_annee_encaissement FROM contrats "
                                                    "WHERE c_id > 3 ORDER BY c_id")),
              (QStringList{"|NULL", "|NULL", "|2011"}));
    // Malformed contracts do not lead the pass to write rows into propositions.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositions;")), 0);
    // The column is still added when utilisateur has no row.
    EXPECT_TRUE(sql::Connection(dossier.path()).hasColumn(QStringLiteral("utilisateur"), QStringLiteral("u_pas")));
}

TEST(Upgrade, AFailureOfTheFileRollsTheWholePassBackAndTheNextOpeningRedoesIt)
{
    TestDossier v3(predecessors::version3(3));
    const QByteArray before = bytesOf(v3.path());
    {
        // Another program holds the file for writing while it is opened.
        sql::Connection other(v3.path());
        // BEGIN IMMEDIATE takes the write lock, so the pass opened next cannot write to the file.
        ASSERT_TRUE(other.exec(QStringLiteral("BEGIN IMMEDIATE;")));
        Fichiers fichiers;
        fichiers.openV4(v3.path());
        EXPECT_EQ(fichiers.erreur(), QStringLiteral("Le dossier test.tm4 est utilisé par un autre programme. "
                                                    "Réessayez quand il l'aura libéré."));
        // The connection of Fichiers is closed before the other one releases its lock.
        fichiers.closeConnection();
        other.exec(QStringLiteral("ROLLBACK;"));
    }
    // The refused pass left the file exactly as it was before.
    EXPECT_EQ(bytesOf(v3.path()), before);

    ASSERT_EQ(openAndUpgrade(v3.path()), QString());
    // Once the lock is gone, a normal opening performs the whole pass: 5 jobs and 7 discounts, as
    // after any upgrade.
    EXPECT_EQ(v3.scalarInt(QStringLiteral("SELECT COUNT(*) FROM emplois;")), 5);
    EXPECT_EQ(v3.scalarInt(QStringLiteral("SELECT COUNT(*) FROM remises;")), 7);
}

// A pass run inside its caller's transaction, and refused: only the pass is
// undone, the caller's transaction and what it wrote stay for the caller.
TEST(Upgrade, ARefusedPassInsideTheCallersTransactionUndoesOnlyItself)
{
    const TestDossier dossier{TestDossier::Nouveau{}};
    // An unknown column makes the file differ from the expected format. With
    // setExigeLeFormat(true), the pass refuses it.
    dossier.exec(QStringLiteral("ALTER TABLE contrats ADD COLUMN c_etrangere;"));
    Fichiers fichiers;
    ASSERT_TRUE(fichiers.db().open(dossier.path(), sql::OpenMode::ReadWrite));
    fichiers.setExigeLeFormat(true);
    // The caller's transaction is opened on the same connection before the pass runs.
    ASSERT_TRUE(fichiers.db().exec(QStringLiteral("BEGIN;")));
    ASSERT_TRUE(fichiers.db().exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale) VALUES ('Appelant');")));
    // The pass is called directly, not through openV4, so it runs inside the caller's transaction.
    fichiers.nouveautesVerif();
    EXPECT_EQ(fichiers.erreur(), QStringLiteral("Le fichier test.tm4 n'est pas reconnu. Il ne sera pas ouvert par "
                                                "Tramelo."));
    // sqlite3_get_autocommit returns 0 while a transaction is open, so 0 shows the caller's
    // transaction survived the refusal.
    EXPECT_EQ(sqlite3_get_autocommit(fichiers.db().handle()), 0) << "the caller's transaction was ended";
    EXPECT_EQ(fichiers.db().scalarInt(
                  QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = 'Appelant';")),
              1);
    // Ending the transaction is left to the test, as the caller.
    EXPECT_TRUE(fichiers.db().exec(QStringLiteral("ROLLBACK;")));
}

TEST(Upgrade, OpeningNeverCreatesAFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("absent.tm4"));
    Fichiers fichiers;
    // The path does not exist. Opening it must report an error without leaving a file behind.
    fichiers.openV4(missing);
    EXPECT_FALSE(fichiers.erreur().isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

// A day-number text, the span of the contract, and the dates text expected for that span.
struct DaysCase {
    const char *list;
    QDate start;
    QDate end;
    const char *expected;
};

TEST(Upgrade, DayNumbersBecomeDatesOfTheMonthsTheContractSpans)
{
    // "30,31,1,2" moves to February when the numbers fall back to 1. In "1,2", 1 fits no day left
    // in January, so both days go to February. In "15,0", 15 moves to February and 0 then stays in
    // February. An empty list gives an empty text.
    const DaysCase cases[] = {
        {"12,13,14", QDate(2011, 3, 12), QDate(2011, 3, 14), "12/3/2011,13/3/2011,14/3/2011"},
        {"30,31,1,2", QDate(2011, 1, 30), QDate(2011, 2, 2), "30/1/2011,31/1/2011,1/2/2011,2/2/2011"},
        {"31,1", QDate(2011, 12, 31), QDate(2012, 1, 1), "31/12/2011,1/1/2012"},
        // Days in the second month only, listed without the first month's.
        {"1,2", QDate(2011, 1, 30), QDate(2011, 2, 2), "1/2/2011,2/2/2011"},
        // A number that fits no day of the span keeps the month reached.
        {"15,0", QDate(2011, 1, 30), QDate(2011, 2, 20), "15/2/2011,0/2/2011"},
        {"", QDate(2011, 1, 30), QDate(2011, 2, 2), ""},
    };
    for (const DaysCase &c : cases) {
        const QList<int> numbers = fichiers::numerosDeJours(QString::fromLatin1(c.list));
        EXPECT_EQ(fichiers::joursTravailles(numbers, c.start, c.end), QString::fromLatin1(c.expected)) << c.list;
    }
    // The cases show that leading spaces are skipped, an unreadable item counts as 0, trailing
    // letters after digits are dropped ("7b" gives 7), and a minus sign is kept.
    EXPECT_EQ(fichiers::numerosDeJours(QStringLiteral(" 3, x,7b,-2")), (QList<int>{3, 0, 7, -2}));
}

} // namespace
