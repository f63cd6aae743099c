#include "base/Sqlite.h"

#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <vector>

TEST(Sqlite, BoundValuesAreMatchedAsWritten)
{
    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, label VARCHAR, amount REAL, d DATETIME);"));
    sql::Connection db(dossier.path());
    const QString label = QStringLiteral("L'Atelier \"du\" Théâtre; DROP TABLE t;");
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t (label, amount, d) VALUES (?, ?, ?);"),
                        {label, 52.46, QDate(2016, 8, 1)}));
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT id FROM t WHERE label = ?;"), {label}), 1);
    EXPECT_DOUBLE_EQ(db.scalarDouble(QStringLiteral("SELECT amount FROM t;")), 52.46);
    EXPECT_EQ(db.scalarText(QStringLiteral("SELECT d FROM t;")), QStringLiteral("2016-08-01 00:00:00.000"));
}

TEST(Sqlite, MissValuesWithoutConnectionTableOrRow)
{
    sql::Connection none;
    EXPECT_EQ(none.scalarInt(QStringLiteral("SELECT 1;")), 0);
    EXPECT_TRUE(none.scalarText(QStringLiteral("SELECT 'a';")).isNull());

    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, label VARCHAR);"
                                       "INSERT INTO t (label) VALUES (NULL); INSERT INTO t (label) VALUES ('');"));
    sql::Connection db(dossier.path());
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM missing;")), 0);
    EXPECT_TRUE(db.scalarText(QStringLiteral("SELECT label FROM t WHERE id = 1;")).isNull());
    const QString empty = db.scalarText(QStringLiteral("SELECT label FROM t WHERE id = 2;"));
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(db.scalarText(QStringLiteral("SELECT label FROM t WHERE id = 9;")).isNull());
}

TEST(Sqlite, TransactionRollsBackUnlessCommitted)
{
    TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    sql::Connection db(dossier.path());
    {
        sql::Transaction transaction(db);
        db.exec(QStringLiteral("INSERT INTO t DEFAULT VALUES;"));
    }
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM t;")), 0);
    {
        sql::Transaction transaction(db);
        db.exec(QStringLiteral("INSERT INTO t DEFAULT VALUES;"));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM t;")), 1);
}

TEST(Sqlite, OnlyAnOpeningThatAsksToCreateMakesAMissingFile)
{
    TestDossier dossier;
    struct Cas {
        const char *name;
        std::function<bool(const QString &)> open;
        bool creates;
    };
    const std::vector<Cas> cases = {
        {"constructor default", [](const QString &p) { return sql::Connection(p).isOpen(); }, false},
        {"open() default", [](const QString &p) { return sql::Connection().open(p); }, false},
        {"read-write", [](const QString &p) { return sql::Connection(p, sql::OpenMode::ReadWrite).isOpen(); }, false},
        {"read-only", [](const QString &p) { return sql::Connection(p, sql::OpenMode::ReadOnly).isOpen(); }, false},
        {"untrusted", [](const QString &p) { return sql::Connection(p, sql::OpenMode::Untrusted).isOpen(); }, false},
        {"create", [](const QString &p) { return sql::Connection(p, sql::OpenMode::ReadWriteCreate).isOpen(); }, true},
    };
    for (const Cas &c : cases) {
        SCOPED_TRACE(c.name);
        const QString missing = dossier.filePath(QStringLiteral("%1.tm4").arg(QString::fromUtf8(c.name)));
        EXPECT_EQ(c.open(missing), c.creates);
        EXPECT_EQ(QFile::exists(missing), c.creates);
    }
    // The default still opens an existing file for writing.
    sql::Connection db(dossier.path());
    EXPECT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (id INTEGER);")));
}
