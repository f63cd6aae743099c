/*
 * Checks the date helpers of Functions against the same helpers of a Ruvedovazavu record: reading
 * stored SQLite text, day differences, days in a month and small conversions. Where both have a
 * helper, each case goes through both, so the two must give the same answer.
 */
#include "base/Functions.h"
#include "base/Ruvedovazavu.h"

#include <gtest/gtest.h>

TEST(Dates, StoredTextReadsAsTheDayWrittenInEveryForm)
{
    const QString stored = QStringLiteral("2016-08-01 00:00:00.000");
    Ruvedovazavu record;
    EXPECT_EQ(Functions::convertionDateSQLiteEnNSDate(stored), QDate(2016, 8, 1));
    EXPECT_EQ(record.conversionDateSQLiteEnNSDate(stored), QDate(2016, 8, 1));
    EXPECT_EQ(record.convertionDateSQLiteEnNSDate(stored), QDate(2016, 8, 1));
    // Text read from the database and the date given with a time and an offset string must come to
    // the same value.
    EXPECT_EQ(Functions::dateDepuisTexteSQLite(stored), Functions::dateLegale(QStringLiteral("2016-08-01 00:00:00 +0100:0")));
    // Leading zeros and digits only up to the first other character.
    EXPECT_EQ(Functions::convertionDateSQLiteEnNSDate(QStringLiteral("2016-3-9x")), QDate());
    EXPECT_EQ(Functions::convertionDateSQLiteEnNSDate(QStringLiteral("2016-03-09")), QDate(2016, 3, 9));
    EXPECT_FALSE(Functions::convertionDateSQLiteEnNSDate(QString()).isValid());
    EXPECT_FALSE(Functions::dateDepuisTexteSQLite(QStringLiteral("garbage")).isValid());
    EXPECT_EQ(Functions::dateSQLite(QDate(2016, 3, 15)), QStringLiteral("2016-03-15 00:00:00.000"));
    EXPECT_EQ(Functions::dateAffichee(QDate(2016, 8, 1)), QStringLiteral("01/08/2016"));
    // The time and offset are dropped, and the day is written at midnight in the stored form.
    EXPECT_EQ(record.conversionNSDateDescriptionEnSQLite(QStringLiteral("2016-08-01 10:20:30 +0000")),
              QStringLiteral("2016-08-01 00:00:00.000"));
}

TEST(Dates, DayCountsAreCalendarArithmetic)
{
    struct Case {
        QDate first, second;
        int days;
    } cases[] = {
        {QDate(2016, 1, 10), QDate(2016, 1, 1), 9},
        {QDate(2016, 1, 1), QDate(2016, 1, 10), -9},
        {QDate(2016, 8, 1), QDate(2016, 8, 1), 0},
        // Across the spring clock change no day is lost.
        {QDate(2016, 3, 28), QDate(2016, 3, 26), 2},
        {QDate(2017, 3, 1), QDate(2016, 3, 1), 365},
    };
    Ruvedovazavu record;
    for (const Case &c : cases) {
        // The result is the first date minus the second, so swapping the dates flips the sign: 9
        // becomes -9.
        EXPECT_EQ(Functions::daysBetween(c.first, c.second), c.days) << c.first.toString().toStdString();
        EXPECT_EQ(record.daysBetween(c.first, c.second), c.days);
    }
    // The count covers a span of n days as n + 2: the same day gives 2, and Monday to Wednesday,
    // two days apart, gives 4.
    EXPECT_EQ(Functions::allDaysFrom(QDate(2016, 5, 2), QDate(2016, 5, 2)), 2);
    // Monday to the following Wednesday.
    EXPECT_EQ(Functions::allDaysFrom(QDate(2016, 5, 2), QDate(2016, 5, 4)), 4);
    EXPECT_EQ(Functions::allDaysFrom(QDate(2016, 3, 26), QDate(2016, 3, 28)), 4);
}

TEST(Dates, DaysInMonthFollowTheGregorianRule)
{
    struct Case {
        int month, year, days;
    } cases[] = {{1, 2015, 31}, {4, 2015, 30}, {2, 2015, 28}, {2, 2016, 29}, {2, 1900, 28},
                 {2, 2000, 29}, {2, 2100, 28}, {12, 2016, 31}, {13, 2016, 0}, {0, 2016, 0}};
    Ruvedovazavu record;
    for (const Case &c : cases) {
        EXPECT_EQ(Functions::joursDansLeMois(c.month, c.year), c.days) << c.month << "/" << c.year;
        EXPECT_EQ(record.joursDansLeMois(c.month, c.year), c.days);
    }
}

TEST(Dates, SmallConversions)
{
    Ruvedovazavu record;
    // Only the comma is changed; the space that groups thousands stays.
    EXPECT_EQ(record.virguleEnPoint(QStringLiteral("1 234,56")), QStringLiteral("1 234.56"));
    EXPECT_EQ(record.anneeDeLaDate(QDate(2016, 12, 31)), 2016);
    const QDateTime time = record.getTimeFromDateSQLite(QStringLiteral("14:05:09"));
    // A text holding only a time is placed on today's date.
    EXPECT_EQ(time.date(), QDate::currentDate());
    EXPECT_EQ(time.time(), QTime(14, 5, 9));
    EXPECT_EQ(record.conversionDateAMinuit(QDate(2016, 8, 1)), QDate(2016, 8, 1));
}
