// Social-security periods met by a contract's days.
#include "DossierContrats.h"

#include "contracts/Superpositions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A social-security period as the cases give it; both ends count as days of the period, so one
// ending on the 9th misses a contract starting on the 10th, and one starting on the 12th meets a
// contract ending on the 12th.
struct Periode {
    QDate debut;
    QDate fin;
};

TEST(Superpositions, CountsEachPeriodOnceByCalendarDay)
{
    const QDate contrat10(2024, 3, 10), contrat12(2024, 3, 12);
    // Each case pairs the periods stored with the contract's first and last day and the count
    // expected; the count is one per period met, so two separate periods inside the contract count
    // 2, not the days they share.
    struct Cas {
        const char *nom;
        QList<Periode> periodes;
        QDate du, au;
        int attendu;
    } cas[] = {
        {"period covers the contract", {{QDate(2024, 3, 5), QDate(2024, 3, 20)}}, contrat10, contrat12, 1},
        {"period ends inside", {{QDate(2024, 3, 1), QDate(2024, 3, 10)}}, QDate(2024, 3, 8), QDate(2024, 3, 15), 1},
        {"period inside", {{QDate(2024, 3, 12), QDate(2024, 3, 14)}}, contrat10, QDate(2024, 3, 20), 1},
        {"period starts inside", {{QDate(2024, 3, 12), QDate(2024, 3, 25)}}, contrat10, QDate(2024, 3, 20), 1},
        {"two periods inside",
         {{QDate(2024, 3, 11), QDate(2024, 3, 12)}, {QDate(2024, 3, 14), QDate(2024, 3, 15)}},
         contrat10,
         QDate(2024, 3, 20),
         2},
        {"ends the day before", {{QDate(2024, 3, 1), QDate(2024, 3, 9)}}, contrat10, contrat12, 0},
        {"starts on the last day", {{contrat12, QDate(2024, 3, 30)}}, contrat10, contrat12, 1},
        {"starts the day after", {{QDate(2024, 3, 13), QDate(2024, 3, 30)}}, contrat10, contrat12, 0},
        {"one day on the first day", {{QDate(2024, 3, 5), QDate(2024, 3, 20)}}, QDate(2024, 3, 5), QDate(2024, 3, 5), 1},
        {"one day on the last day", {{QDate(2024, 3, 5), QDate(2024, 3, 20)}}, QDate(2024, 3, 20), QDate(2024, 3, 20), 1},
    };
    for (const Cas &c : cas) {
        // A fresh dossier for each case, so periods from an earlier case never add to its count.
        DossierContrats dossier;
        for (const Periode &p : c.periodes)
            dossier.ajouteSecuriteSociale(p.debut, p.fin);
        EXPECT_EQ(superpositions::nombreDeSuperpositionsAvecContratsDu(dossier.path(), c.du, c.au), c.attendu)
            << c.nom;
    }
}

TEST(Superpositions, AMissingFileCountsNothingAndIsNotCreated)
{
    QTemporaryDir dir;
    // A path inside a new, empty temporary directory, so the file is absent; counting on it must
    // give 0 and leave no file behind.
    const QString path = dir.filePath(QStringLiteral("absent.tm4"));
    EXPECT_EQ(superpositions::nombreDeSuperpositionsAvecContratsDu(path, QDate(2024, 1, 1), QDate(2024, 1, 2)), 0);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
