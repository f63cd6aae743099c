// The commands that write a file leave alone the files they did not make:
// the user's files beside the one they write, whatever their names, and a
// dossier, even one whose header is damaged, that the export is pointed at.
#include "DevtoolProcess.h"
#include "AutreProgramme.h"
#include "TestDossier.h"

#include "base/Sqlite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray octets(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entrees(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The tool run with the watch of its temporary files (support/guet_des_restes.cpp).
EntreeDevtool guet(const QString &variable, const QString &valeur)
{
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    return {{{QStringLiteral("LD_PRELOAD"), QStringLiteral(TRAMELO_GUET_DES_RESTES)},
             {variable, valeur},
             // A sanitized build: the runtime need not come first.
             {QStringLiteral("ASAN_OPTIONS"),
              (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0")}},
            {}};
}

void ecrit(const QString &path, const QByteArray &contenu)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contenu);
}

} // namespace

// What a killed write left is removed while the lock its writer would take is
// held, so that no writer takes the file in between and then fails; only the
// file found is removed, not one that took its name meanwhile; and a writer
// whose new temporary file was removed by another's clean-up before it held
// it makes another one, instead of failing with a false reason. (Where files
// can be made without a name, Qt names them once held: the last can happen
// only on the other file systems, which the watch stands for.)
TEST(FichiersLaisses, ALeftoverIsRemovedUnderTheWritersLockAndNothingElseWithIt)
{
    {
        SCOPED_TRACE("the lock held while removing");
        QTemporaryDir dir;
        QTemporaryDir journal;
        const QString cible = dir.filePath(QStringLiteral("d.tm4"));
        tueeEnEcrivantLeFichier(cible);
        const QStringList laisses = entrees(dir.path());
        ASSERT_EQ(laisses.size(), 1);
        const QString notes = journal.filePath(QStringLiteral("guet.txt"));
        const SortieDevtool s = lanceDevtool({QStringLiteral("new"), cible}, guet(QStringLiteral("TRAMELO_GUET_JOURNAL"), notes));
        EXPECT_EQ(s.code, 0) << qPrintable(s.erreur);
        const QStringList lignes = QString::fromUtf8(octets(notes)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_TRUE(lignes.contains(laisses.first() + QStringLiteral(" tenu"))) << qPrintable(lignes.join(QLatin1Char('|')));
        // Its own temporary file and journal too: held by the writer itself.
        for (const QString &ligne : lignes)
            EXPECT_TRUE(ligne.endsWith(QStringLiteral(" tenu"))) << qPrintable(ligne);
        EXPECT_EQ(entrees(dir.path()), QStringList{QStringLiteral("d.tm4")});
    }
    {
        SCOPED_TRACE("another file under the name");
        QTemporaryDir dir;
        const QString reste = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/.d.tm4.tramelo-tmp-Reste1");
        const QString arrive = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/arrive");
        ASSERT_NO_FATAL_FAILURE(ecrit(reste, "reste"));
        ASSERT_NO_FATAL_FAILURE(ecrit(arrive, "arrivé"));
        const SortieDevtool s = lanceDevtool({QStringLiteral("new"), dir.filePath(QStringLiteral("d.tm4"))},
                                             guet(QStringLiteral("TRAMELO_GUET_REMPLACE"), reste + QLatin1Char('|') + arrive));
        EXPECT_EQ(s.code, 0) << qPrintable(s.erreur);
        EXPECT_EQ(octets(reste), QByteArray("arrivé"));
        EXPECT_EQ(entrees(dir.path()), (QStringList{QStringLiteral(".d.tm4.tramelo-tmp-Reste1"), QStringLiteral("d.tm4")}));
    }
    {
        SCOPED_TRACE("a writer's file removed before it held it");
        QTemporaryDir dir;
        const QString cible = dir.filePath(QStringLiteral("d.tm4"));
        const SortieDevtool s = lanceDevtool({QStringLiteral("new"), cible}, guet(QStringLiteral("TRAMELO_GUET_RETIRE"), QStringLiteral("1")));
        EXPECT_EQ(s.code, 0) << qPrintable(s.erreur);
        EXPECT_EQ(lanceDevtool({QStringLiteral("detect"), cible}).texte, QStringLiteral("4\n"));
        EXPECT_EQ(entrees(dir.path()), QStringList{QStringLiteral("d.tm4")});
    }
}

// Where no hard link can be made, a new dossier takes its name by a rename
// that never replaces: another creation that took the name at that moment
// keeps it, and this one says the file exists. (QFile::rename, refused the
// name, copied its file over the other one and said it succeeded.)
TEST(FichiersLaisses, WithoutLinksANewDossierStillNeverReplacesTheOneThatTookItsName)
{
    for (const char *commande : {"new", "example"}) {
        SCOPED_TRACE(commande);
        QTemporaryDir dir;
        const QString cible = dir.filePath(QStringLiteral("d.tm4"));
        const SortieDevtool s = lanceDevtool({QString::fromLatin1(commande), cible},
                                             guet(QStringLiteral("TRAMELO_GUET_SANS_LIEN"), QStringLiteral("l'autre")));
        EXPECT_EQ(s.code, 1);
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("existe déjà"))) << qPrintable(s.erreur);
        EXPECT_EQ(octets(cible), QByteArray("l'autre"));
        EXPECT_EQ(entrees(dir.path()), QStringList{QStringLiteral("d.tm4")});
    }
}

// Each command that writes a file, with the user's files beside its name and
// what a write of that name killed half-way left: only the latter goes.
TEST(FichiersLaisses, ACommandRemovesOnlyWhatAKilledWriteOfItsNameLeft)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const struct {
        QString cible;
        QStringList commande;  // the path written is appended
    } cas[] = {
        {QStringLiteral("d.tm4"), {QStringLiteral("new")}},
        {QStringLiteral("d.tm4"), {QStringLiteral("example")}},
        {QStringLiteral("d.tm4"),
         {QStringLiteral("large"), QStringLiteral("--years"), QStringLiteral("1"), QStringLiteral("--today"),
          QStringLiteral("2024-06-15")}},
        {QStringLiteral("o.csv"), {QStringLiteral("export-csv"), dossier.path(), QStringLiteral("contracts")}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.commande.first().toStdString());
        QTemporaryDir dir;
        const QString cible = dir.filePath(c.cible);
        tueeEnEcrivantLeFichier(cible);
        const QStringList laisses = entrees(dir.path());
        ASSERT_EQ(laisses.size(), 1);
        ASSERT_TRUE(laisses.first().startsWith(QLatin1Char('.') + c.cible + QStringLiteral(".tramelo-tmp-")))
            << qPrintable(laisses.first());
        QStringList siens;
        for (const char *suite : {".backup", ".Budget", ".abc123", ".abc123-journal", ".Budget-journal"})
            siens << QLatin1Char('.') + c.cible + QString::fromLatin1(suite);
        for (const QString &nom : siens) {
            QFile file(dir.filePath(nom));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(nom.toUtf8());
        }

        QStringList commande = c.commande;
        commande << cible;
        const SortieDevtool s = lanceDevtool(commande);
        ASSERT_TRUE(s.fini);
        EXPECT_EQ(s.code, 0) << qPrintable(s.erreur);

        QStringList attendus = siens;
        attendus << c.cible;
        attendus.sort();
        EXPECT_EQ(entrees(dir.path()).join(QStringLiteral(" | ")).toStdString(),
                  attendus.join(QStringLiteral(" | ")).toStdString());
        for (const QString &nom : siens)
            EXPECT_EQ(octets(dir.filePath(nom)).toStdString(), nom.toStdString());
    }
}

// A dossier whose first sixteen bytes were lost can be mended: the export
// does not replace it, nor write under a dossier's name.
TEST(FichiersLaisses, TheExportNeverReplacesADamagedDossierNorTakesADossiersName)
{
    const TestDossier source{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const TestDossier cible{TestDossier::Exemple{1, QDate(2024, 6, 15)}};
    const int contrats = cible.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;"));
    const QString hdr = cible.filePath(QStringLiteral("hdr.tm4"));
    const QByteArray sain = octets(cible.path());
    {
        QFile file(hdr);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(16, '\0') + sain.mid(16));
    }
    const QByteArray abime = octets(hdr);
    const QString nouveau = cible.filePath(QStringLiteral("nouveau.tm4"));
    const struct {
        QString path;
        QString message;
    } cas[] = {
        {hdr, QStringLiteral("Le fichier hdr.tm4 est un dossier : l'export ne le remplacera pas.")},
        {nouveau, QStringLiteral("Le nom nouveau.tm4 est celui d'un dossier : l'export n'écrira rien sous ce nom.")},
    };
    for (const auto &c : cas) {
        const QStringList avant = entrees(cible.folder());
        const SortieDevtool s =
            lanceDevtool({QStringLiteral("export-csv"), source.path(), QStringLiteral("contracts"), c.path});
        ASSERT_TRUE(s.fini);
        EXPECT_EQ(s.code, 1) << qPrintable(c.path);
        EXPECT_TRUE(s.erreur.endsWith(c.message + QLatin1Char('\n'))) << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(s.texte);
        EXPECT_EQ(entrees(cible.folder()).join(QStringLiteral(" | ")).toStdString(),
                  avant.join(QStringLiteral(" | ")).toStdString());
    }
    EXPECT_TRUE(octets(hdr) == abime);

    // Its header put back, it is whole again.
    {
        QFile file(hdr);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(sain.left(16));
    }
    const sql::Connection db(hdr, sql::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalarText(QStringLiteral("PRAGMA integrity_check;")).toStdString(), "ok");
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), contrats);
}
