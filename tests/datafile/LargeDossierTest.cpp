// The generated big dossier: the same dossier for the same options, and data
// that holds together the way the screens expect it to.
#include "QtPrinters.h"

#include "base/Functions.h"
#include "datafile/LargeDossier.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

namespace {

// Hashes every table row by row in rowid order, each value as text followed by '|', so two files
// with the same contents give the same digest whatever their bytes on disk; the separator keeps
// "1","23" apart from "12","3".
QByteArray digest(const QString &path)
{
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &table : db.tableNames()) {
        sql::Statement rows = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid;").arg(table));
        while (rows.next())
            for (int c = 0; c < rows.columnCount(); ++c)
                hash.addData(rows.columnValue(c).toString().toUtf8() + '|');
    }
    return hash.result();
}

class LargeDossierTest : public ::testing::Test {
protected:
    // Every test reads one dossier spanning three years and ending on 30 June 2025, built in a
    // fresh temporary folder.
    void SetUp() override
    {
        options.annees = 3;
        options.aujourdhui = QDate(2025, 6, 30);
        path = folder.filePath(QStringLiteral("gros.tm4"));
        const Fichiers::Resultat result = LargeDossier::cree(path, options);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
    }
    // Each query opens its own read-only connection, so no test can write to the dossier.
    int scalar(const QString &sql) const { return sql::Connection(path, sql::OpenMode::ReadOnly).scalarInt(sql); }

    QTemporaryDir folder;
    LargeDossier::Options options;
    QString path;
};

TEST_F(LargeDossierTest, SameOptionsGiveTheSameDossier)
{
    const QString again = folder.filePath(QStringLiteral("encore.tm4"));
    ASSERT_TRUE(LargeDossier::cree(again, options).ok);
    EXPECT_EQ(digest(path), digest(again));
    LargeDossier::Options other = options;
    // Changing only the seed must change the contents, so the digest depends on the seed and not
    // just on the dates.
    other.graine += 1;
    const QString different = folder.filePath(QStringLiteral("autre.tm4"));
    ASSERT_TRUE(LargeDossier::cree(different, other).ok);
    EXPECT_NE(digest(path), digest(different));
    // And it never replaces a dossier.
    EXPECT_FALSE(LargeDossier::cree(path, other).ok);
    // The refused call left the first file with its former digest, so it was not touched.
    EXPECT_EQ(digest(path), digest(again));
}

TEST_F(LargeDossierTest, AboutTwoHundredContractsAYearOverSixtyEmployers)
{
    // The years follow from three years ending in 2025; a contract's year is the first four
    // characters of its start date text.
    for (int year = 2023; year <= 2025; ++year) {
        const int n = scalar(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE substr(c_debut_contrat, 1, 4) = '%1';")
                                 .arg(year));
        EXPECT_GE(n, 180) << year;
        EXPECT_LE(n, 210) << year;
    }
    // Sixty-one employer rows while contracts point only to ids 2 to 61: the sixty employers the
    // test names, beside row 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 61);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(DISTINCT c_employeur_id) FROM contrats;")), 30);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_employeur_id NOT BETWEEN 2 AND 61;")), 0);
    // Contracts after the day it is made on are planned, not carried out.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_fin_contrat > '2025-06-30' AND "
                                    "(c_effectue <> 0 OR c_paye <> 0);")),
              0);
    // More than 50 contracts not carried out: the dossier holds planned work, not only history.
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_effectue = 0;")), 50);
}

TEST_F(LargeDossierTest, WorkedDatesListEveryDayOfTheContract)
{
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    sql::Statement rows = db.prepare(
        QStringLiteral("SELECT c_debut_contrat, c_fin_contrat, c_nbre_jours, c_dates_travaillees FROM contrats;"));
    int checked = 0;
    while (rows.next()) {
        const QDate debut = Functions::convertionDateSQLiteEnNSDate(rows.columnText(0));
        const QDate fin = Functions::convertionDateSQLiteEnNSDate(rows.columnText(1));
        const QStringList dates = rows.columnText(3).split(QLatin1Char(','));
        ASSERT_EQ(dates.size(), rows.columnInt(2));
        // The listed dates cover the span inclusively: a contract from 1 to 3 March gives daysTo
        // 2, plus 1, so three dates and c_nbre_jours 3.
        ASSERT_EQ(int(debut.daysTo(fin)) + 1, dates.size());
        for (int i = 0; i < dates.size(); ++i)
            ASSERT_EQ(Functions::dateDepuisAffichage(dates.at(i)), debut.addDays(i)) << dates.at(i).toStdString();
        ++checked;
    }
    // At least 500 contracts were checked, so the loop did not pass on a near-empty table.
    EXPECT_GT(checked, 500);
}

TEST_F(LargeDossierTest, ExpenseLinksAgreeEverywhere)
{
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats_frais;")), 30);
    // The link table, the expense's contract and the contract's list say the same.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats_frais l JOIN frais f ON f.f_id = l.frais_id "
                                    "WHERE f.f_contrat_lie <> CAST(l.contrat_id AS TEXT);")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM frais WHERE f_contrat_lie <> '' AND f_id NOT IN "
                                    "(SELECT frais_id FROM contrats_frais);")),
              0);
    // Commas around both the list and the id make LIKE match whole ids only: id 1 is not found
    // inside "12".
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats_frais l JOIN contrats c ON c.c_id = l.contrat_id "
                                    "WHERE ',' || c.c_frais_lies || ',' NOT LIKE '%,' || l.frais_id || ',%';")),
              0);
    // No link points to a contract or an expense that does not exist.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats_frais WHERE contrat_id NOT IN (SELECT c_id FROM "
                                    "contrats) OR frais_id NOT IN (SELECT f_id FROM frais);")),
              0);
}

TEST_F(LargeDossierTest, PeriodsSickLeavesAndPayments)
{
    // One period a year; the current one is the latest and the profile's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM periodes;")), 3);
    // The profile's current period is the one starting last.
    EXPECT_EQ(scalar(QStringLiteral("SELECT u_periode_en_cours FROM utilisateur WHERE u_id = 1;")),
              scalar(QStringLiteral("SELECT p_id FROM periodes ORDER BY p_date_debut DESC LIMIT 1;")));
    EXPECT_EQ(sql::Connection(path, sql::OpenMode::ReadOnly)
                  .scalarText(QStringLiteral("SELECT dpp_date FROM datesPeriodesPreferees WHERE dpp_id = 1;")),
              QStringLiteral("2025-03-01 00:00:00.000"));
    // No contract during a sick leave.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contrats c JOIN securitesociale s ON c.c_debut_contrat <= "
                                    "s.ss_fin AND s.ss_debut <= c.c_fin_contrat;")),
              0);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM assedichistorique;")), 10);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM congeshistorique;")), 0);
    // No unemployment payment is dated after the day the dossier was made on.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM assedichistorique WHERE ah_date > '2025-06-30';")), 0);
}

} // namespace
