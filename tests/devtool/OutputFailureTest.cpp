// What the tool prints must reach its reader: an output that cannot be
// written (a full disk, a closed standard output) ends the run with a failure
// and its reason, never with success and a cut result.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

enum class Sortie { DisquePlein, Fermee };

SortieDevtool lanceAvecSortie(const QStringList &arguments, Sortie sortie)
{
    QProcess process;
    if (sortie == Sortie::DisquePlein)
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    else
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    demarreDevtool(process, QStringLiteral(TRAMELO_DEVTOOL), arguments, {});
    return attendsDevtool(process);
}

} // namespace

TEST(DevtoolOutput, AnOutputThatCannotBeWrittenIsAFailureWithItsReason)
{
    // Enough lines to pass any buffer.
    const TestDossier exemple{TestDossier::Exemple{2, QDate(2024, 6, 15)}};
    QTemporaryDir dir;
    const QString nouveau = dir.filePath(QStringLiteral("nouveau.tm4"));
    const struct {
        QStringList arguments;
        Sortie sortie;
        QString message;
    } cas[] = {
        {{QStringLiteral("contracts"), exemple.path()}, Sortie::DisquePlein,
         QStringLiteral("Le résultat n'a pas pu être écrit en entier : il ne reste plus de place sur le disque.")},
        {{QStringLiteral("employers"), exemple.path()}, Sortie::DisquePlein,
         QStringLiteral("Le résultat n'a pas pu être écrit en entier : il ne reste plus de place sur le disque.")},
        // Nothing is done whose result could not be told, and no file opened
        // takes the closed output's place.
        {{QStringLiteral("contracts"), exemple.path()}, Sortie::Fermee,
         QStringLiteral("La sortie standard est fermée : le résultat ne pourrait pas être écrit. Rien n'a été fait.")},
        {{QStringLiteral("new"), nouveau}, Sortie::Fermee,
         QStringLiteral("La sortie standard est fermée : le résultat ne pourrait pas être écrit. Rien n'a été fait.")},
    };
    const QByteArray avant = [&] {
        QFile f(exemple.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const auto &c : cas) {
        const SortieDevtool s = lanceAvecSortie(c.arguments, c.sortie);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 1) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
    }
    EXPECT_FALSE(QFileInfo::exists(nouveau));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    QFile f(exemple.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);

    // The same run with an output that takes it succeeds.
    EXPECT_EQ(lanceDevtool({QStringLiteral("contracts"), exemple.path()}).code, 0);
}
