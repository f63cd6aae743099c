// What the tool prints must reach its reader: an output that cannot be
// written (a full disk, a closed standard output) ends the run with a failure
// and its reason, never with success and a cut result.
#include "DevtoolProcess.h"
#include "Predecessors.h"
#include "TestDossier.h"

#include "base/Sqlite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>

#include <unistd.h>

namespace {

enum class Sortie { DisquePlein, Fermee, TubeSansLecteur };

void demarreAvecSortie(QProcess &process, const QStringList &arguments, Sortie sortie)
{
    switch (sortie) {
    case Sortie::DisquePlein:
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        break;
    case Sortie::Fermee:
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        break;
    case Sortie::TubeSansLecteur:
        // A pipe whose reader has gone before the first write, as `| head -1` once it has its line.
        process.setChildProcessModifier([] {
            int tube[2];
            if (::pipe(tube) != 0 || ::dup2(tube[1], STDOUT_FILENO) < 0)
                ::_exit(3);
            ::close(tube[0]);
            ::close(tube[1]);
        });
        break;
    }
    demarreDevtool(process, QStringLiteral(TRAMELO_DEVTOOL), arguments, {});
}

SortieDevtool lanceAvecSortie(const QStringList &arguments, Sortie sortie)
{
    QProcess process;
    demarreAvecSortie(process, arguments, sortie);
    return attendsDevtool(process);
}

QByteArray octetsDe(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    const QByteArray avant = octetsDe(exemple.path());
    for (const auto &c : cas) {
        const SortieDevtool s = lanceAvecSortie(c.arguments, c.sortie);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 1) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
    }
    EXPECT_FALSE(QFileInfo::exists(nouveau));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(octetsDe(exemple.path()), avant);

    // The same run with an output that takes it succeeds.
    EXPECT_EQ(lanceDevtool({QStringLiteral("contracts"), exemple.path()}).code, 0);
}

// A command that has written its file and then cannot print its result says
// that the file was written, and where: only that result would have named it.
TEST(DevtoolOutput, AWriterWhoseOutputFailsSaysItsFileWasWritten)
{
    const TestDossier source{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    QTemporaryDir dir;
    const QString dossier = QFileInfo(dir.path()).canonicalFilePath();
    const auto chemin = [&](const char *nom) { return QDir(dossier).filePath(QString::fromLatin1(nom)); };
    {
        const TestDossier vide{TestDossier::Nouveau{}};
        ASSERT_TRUE(QFile::copy(vide.path(), chemin("cible.tm4")));
    }
    ASSERT_TRUE(QFile::copy(source.path(), chemin("gestion.tm4")));
    {
        // Opened as its copy "c.tm4", which only the output would name.
        const sql::Connection nv3(chemin("c.nv3"), sql::OpenMode::ReadWriteCreate);
        ASSERT_TRUE(nv3.exec(predecessors::version3()));
    }
    const struct {
        QStringList arguments;
        QString fichier;
    } cas[] = {
        {{QStringLiteral("new"), chemin("n.tm4")}, chemin("n.tm4")},
        {{QStringLiteral("example"), chemin("e.tm4")}, chemin("e.tm4")},
        {{QStringLiteral("large"), chemin("l.tm4"), QStringLiteral("--years"), QStringLiteral("1")}, chemin("l.tm4")},
        {{QStringLiteral("import-employers"), chemin("cible.tm4"), source.path()}, chemin("cible.tm4")},
        {{QStringLiteral("manager-large"), chemin("gestion.tm4"), QStringLiteral("--today"),
          QStringLiteral("2024-06-15")},
         chemin("gestion.tm4")},
        {{QStringLiteral("export-csv"), source.path(), QStringLiteral("contracts"), chemin("c.csv")}, chemin("c.csv")},
        {{QStringLiteral("open"), chemin("c.nv3")}, chemin("c.tm4")},
    };
    for (const auto &c : cas) {
        const QByteArray avant = octetsDe(c.fichier);
        const SortieDevtool s = lanceAvecSortie(c.arguments, Sortie::DisquePlein);
        const QString quoi = c.arguments.first();
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 1) << qPrintable(quoi);
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("Le résultat n'a pas pu être écrit en entier : il ne reste plus de "
                                                     "place sur le disque. Le fichier « %1 » a bien été enregistré.\n")
                                          .arg(c.fichier)))
            << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_NE(octetsDe(c.fichier), avant) << qPrintable(quoi);
    }
    // A reader wrote nothing, and says nothing of a file.
    const SortieDevtool lecture = lanceAvecSortie({QStringLiteral("contracts"), source.path()}, Sortie::DisquePlein);
    EXPECT_EQ(lecture.code, 1);
    EXPECT_FALSE(lecture.erreur.contains(QStringLiteral("enregistré"))) << qPrintable(lecture.erreur);
}

// A reader of the output that stops reading (`| head -1`) ends the tool by
// SIGPIPE, as it ends every command of a pipeline (a shell says 141): what the
// tool had written is whole, and it leaves nothing beside it.
TEST(DevtoolOutput, AnOutputWhoseReaderHasGoneEndsTheToolBySigpipe)
{
    const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QByteArray avant = octetsDe(exemple.path());
    QTemporaryDir dir;
    const QString nouveau = dir.filePath(QStringLiteral("n.tm4"));
    const QString csv = dir.filePath(QStringLiteral("c.csv"));
    const QString temoin = dir.filePath(QStringLiteral("temoin.csv"));
    ASSERT_EQ(lanceDevtool({QStringLiteral("export-csv"), exemple.path(), QStringLiteral("contracts"), temoin}).code, 0);
    const QList<QStringList> commandes = {
        {QStringLiteral("contracts"), exemple.path()},
        {QStringLiteral("dashboard"), exemple.path(), QStringLiteral("--today"), QStringLiteral("2024-06-15")},
        {QStringLiteral("new"), nouveau},
        {QStringLiteral("export-csv"), exemple.path(), QStringLiteral("contracts"), csv},
    };
    for (const QStringList &arguments : commandes) {
        QProcess process;
        demarreAvecSortie(process, arguments, Sortie::TubeSansLecteur);
        const QString quoi = arguments.first();
        ASSERT_TRUE(process.waitForFinished(20000)) << qPrintable(quoi);
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << qPrintable(quoi);
        EXPECT_EQ(process.exitCode(), SIGPIPE) << qPrintable(quoi);
    }
    EXPECT_EQ(octetsDe(exemple.path()), avant);
    // The new dossier is whole, and the export as a run that could print writes it.
    const SortieDevtool format = lanceDevtool({QStringLiteral("detect"), nouveau});
    EXPECT_EQ(format.texte, QStringLiteral("4\n")) << qPrintable(format.erreur);
    EXPECT_EQ(lanceDevtool({QStringLiteral("employers"), nouveau}).code, 0);
    EXPECT_EQ(octetsDe(csv), octetsDe(temoin));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name),
              (QStringList{QStringLiteral("c.csv"), QStringLiteral("n.tm4"), QStringLiteral("temoin.csv")}));
}
