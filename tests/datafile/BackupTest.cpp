/*
 * Tests how a dossier database is backed up and how backup names are built.
 * copieDeSauvegardeWithFile checks the source, then asks the presenter's save panel for a
 * destination and refuses the dossier itself, journal names, pipes and folders. It may ask before
 * replacing a file, copies through copieDuDossier, records the date in the source's
 * fichiersauvegardes table, then reports through informations or alerts. Panel and question
 * answers must be queued on the presenter before the call; with no panel answer queued, the panel
 * counts as cancelled. Name building is checked in nomPropose,
 * constructionNomFichierSauvegardeWithPrefixe and Preferences, which must agree. The settings
 * store is shared by all tests, so each key a test writes is removed afterwards.
 */
#include "base/Functions.h"
#include "base/Preferences.h"
#include "base/Settings.h"
#include "datafile/Ecriture.h"
#include "datafile/Sauvegardes.h"

#include "../devtool/EcritureInterrompue.h"
#include "DossierFixtures.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Exact text shown when the chosen destination is the open dossier itself, whatever its spelling.
const QString refusal = QStringLiteral(
    "Vous ne pouvez pas enregistrer une copie de sauvegarde en écrasant le fichier en cours.\n\n"
    "Toutes vos informations sont déjà enregistrées dans celui-ci.");
// Information shown after a successful copy whose date was recorded.
const QString success = QStringLiteral("La sauvegarde de votre fichier a été effectuée.");

// Fixture: a new dossier with two contracts, and filesLastPath pointing at a temporary folder so
// the save panel opens there.
class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two contract rows give a count of 2 that tells a real copy from an empty dossier.
        dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_paye) VALUES (1, 1);"
                                    "INSERT INTO contrats (c_employeur_id, c_paye) VALUES (1, 0);"));
        // filesLastPath lives in the shared settings store, hence its removal in TearDown.
        settings::store().setValue(QStringLiteral("filesLastPath"), target.path());
    }
    void TearDown() override { settings::store().remove(QStringLiteral("filesLastPath")); }

    // Each helper opens its own read-only connection, so it sees only committed data and cannot
    // change the file it checks.
    int contractsIn(const QString &path) const
    {
        return sql::Connection(path, sql::OpenMode::ReadOnly).scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;"));
    }
    QStringList backupRows(const QString &path) const
    {
        // Rows read as "id date", e.g. "1 2020-01-15 00:00:00.000", so one comparison checks both
        // that there is a single row and that its id is 1.
        return sql::Connection(path, sql::OpenMode::ReadOnly)
            .columnTexts(QStringLiteral("SELECT fs_id || ' ' || fs_date FROM fichiersauvegardes;"));
    }
    // The row expected after a backup made today: id 1 and today's date in Functions::dateSQLite
    // form.
    QString today() const { return QStringLiteral("1 ") + Functions::dateSQLite(QDate::currentDate()); }

    TestDossier dossier{TestDossier::Nouveau{}};
    QTemporaryDir target;
    ScriptedPresenter presenter;
};

} // namespace

// In these cases nomPropose drops slashes, dots and control characters but keeps accented letters
// and a trailing underscore; a name left with nothing becomes "sauvegarde".
TEST(BackupName, ProposedNameIsStripped)
{
    const struct {
        const char *given;
        const char *proposed;
    } cases[] = {
        {"Tramelo_Tarnelle_20260305", "Tramelo_Tarnelle_20260305"},
        {"../../etc/passwd", "etcpasswd"},
        {".cache", "cache"},
        {"Tramelo_Sa\x01m\nson_\x7f" "05032026", "Tramelo_Samson_05032026"},
        {"", "sauvegarde"},
        {"///", "sauvegarde"},
        {"...", "sauvegarde"},
        {"Tramelo_L\u00e9a_", "Tramelo_L\u00e9a_"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sauvegardes::nomPropose(QString::fromUtf8(c.given)), QString::fromUtf8(c.proposed)) << c.given;
    }
}

TEST_F(Backup, CopiesTheDossierAndRecordsTheDateInTheDossierOnly)
{
    // The panel answer has no ".tm4", yet the copy is written as Tramelo_Tarnelle_20260305.tm4, so
    // the extension is added.
    presenter.answerSavePanels({target.filePath(QStringLiteral("Tramelo_Tarnelle_20260305"))});
    EXPECT_TRUE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("Tramelo_Tarnelle_20260305")));

    const QString copy = target.filePath(QStringLiteral("Tramelo_Tarnelle_20260305.tm4"));
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(contractsIn(copy), 2);
    // The date row is written to the original only, after the copy was taken.
    EXPECT_EQ(backupRows(dossier.path()), QStringList({today()}));
    EXPECT_TRUE(backupRows(copy).isEmpty());  // the copy keeps the previous state
    EXPECT_EQ(sauvegardes::dateDerniereSauvegardeFromFile(dossier.path()), QDate::currentDate());
    ASSERT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(presenter.informations.first().title, QStringLiteral("Sauvegardes"));
    EXPECT_EQ(presenter.informations.first().message, success);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    // Nothing else was left in the folder.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Tramelo_Tarnelle_20260305.tm4")}));
}

TEST_F(Backup, ProposesTheNameOfThePreferencesInTheLastFolder)
{
    // The user's name feeds the proposed name; with all three flags on it is "Tramelo_" + name +
    // "_" + the yyyyMMdd date.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_nom = ? WHERE u_id = 1;"), {QStringLiteral("Tarnelle")});
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QStringList flags = {QStringLiteral("Configuration_FichierSauvegardePrefixe"),
                               QStringLiteral("Configuration_FichierSauvegardeNom"),
                               QStringLiteral("Configuration_FichierSauvegardeDate")};
    // The flags are set only around the call and removed right after, since the settings store is
    // shared.
    for (const QString &flag : flags)
        settings::store().setValue(flag, true);
    // No panel answer is queued, so the panel is cancelled, but the presenter still records the
    // proposed name and folder.
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path()));  // cancelled panel
    for (const QString &flag : flags)
        settings::store().remove(flag);
    ASSERT_EQ(presenter.proposedNames.size(), 1);
    EXPECT_EQ(presenter.proposedNames.first(), QStringLiteral("Tramelo_Tarnelle_") + today);
    EXPECT_EQ(presenter.saveDirectories.first(), target.path());

    // A name given by the caller is proposed, stripped.
    sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("../.Tramelo/x"));
    // The second call proposes "../.Tramelo/x" stripped to "Tramelox".
    EXPECT_EQ(presenter.proposedNames.at(1), QStringLiteral("Tramelox"));
}

TEST_F(Backup, SecondCopyKeepsOneRowWithTheNewDate)
{
    // An earlier row, id 1, dated 2020-01-15. After a new copy the original still has one row, id
    // 1 with today's date, while the copy, taken first, keeps the old row.
    dossier.exec(QStringLiteral("INSERT INTO fichiersauvegardes (fs_date) VALUES ('2020-01-15 00:00:00.000');"));
    EXPECT_EQ(sauvegardes::dateDerniereSauvegardeFromFile(dossier.path()), QDate(2020, 1, 15));

    presenter.answerSavePanels({target.filePath(QStringLiteral("copie.tm4"))});
    EXPECT_TRUE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("copie")));
    EXPECT_EQ(backupRows(dossier.path()), QStringList({today()}));
    EXPECT_EQ(backupRows(target.filePath(QStringLiteral("copie.tm4"))),
              QStringList({QStringLiteral("1 2020-01-15 00:00:00.000")}));
}

TEST_F(Backup, RefusesToCopyTheDossierOntoItself)
{
    // Four spellings of the same file: the plain path, one with "/./", one climbing out of the
    // folder and back in with "/../", and a symlink. Each must be refused as the dossier itself.
    const QByteArray before = fileBytes(dossier.path());
    const QString link = target.filePath(QStringLiteral("lien.tm4"));
    ASSERT_TRUE(QFile::link(dossier.path(), link));
    const QString spellings[] = {
        dossier.path(),
        dossier.folder() + QStringLiteral("/./") + QFileInfo(dossier.path()).fileName(),
        dossier.folder() + QStringLiteral("/../") + QFileInfo(dossier.folder()).fileName() + QStringLiteral("/test"),
        link,
    };
    for (const QString &spelling : spellings) {
        presenter.answerSavePanels({spelling});
        EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("x"))) << spelling.toStdString();
    }
    // One refusal per spelling, shown as information with a "Fermer" button, and no replace
    // question; the bytes are unchanged and the link is still a link.
    ASSERT_EQ(presenter.informations.size(), 4);
    for (const RecordedQuestion &shown : presenter.informations) {
        EXPECT_EQ(shown.title, QStringLiteral("Sauvegardes"));
        EXPECT_EQ(shown.message, refusal);
        EXPECT_EQ(shown.proceed, QStringLiteral("Fermer"));
    }
    EXPECT_TRUE(presenter.questions.isEmpty());
    EXPECT_EQ(fileBytes(dossier.path()), before);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(Backup, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString existing = target.filePath(QStringLiteral("ancienne.tm4"));
    // A different database already sits at the destination; its bytes must survive a refusal.
    TestDossier other(QStringLiteral("CREATE TABLE autre (id INTEGER);"));
    ASSERT_TRUE(QFile::copy(other.path(), existing));
    const QByteArray before = fileBytes(existing);

    // No question answer is queued, so replacing is declined: the call returns false, with no
    // copy, no date row and no success message.
    presenter.answerSavePanels({existing});
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("ancienne")));
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_TRUE(presenter.questions.first().message.contains(QStringLiteral("« ancienne.tm4 »")));
    EXPECT_EQ(presenter.questions.first().proceed, QStringLiteral("Remplacer"));
    EXPECT_EQ(fileBytes(existing), before);
    EXPECT_TRUE(backupRows(dossier.path()).isEmpty());
    EXPECT_TRUE(presenter.informations.isEmpty());

    presenter.answerSavePanels({existing});
    // Answering true accepts the replacement, and the file then holds the dossier's two contracts.
    presenter.answerQuestions({true});
    EXPECT_TRUE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("ancienne")));
    EXPECT_EQ(contractsIn(existing), 2);
    EXPECT_EQ(backupRows(dossier.path()), QStringList({today()}));
}

TEST_F(Backup, CancelledPanelDoesNothing)
{
    // No panel answer is queued: one panel is shown, then nothing is said and no date is recorded.
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("x")));
    EXPECT_EQ(presenter.savePanels, 1);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.informations.isEmpty());
    EXPECT_TRUE(backupRows(dossier.path()).isEmpty());
}

TEST_F(Backup, SnapshotWhileAnotherConnectionWrites)
{
    // Another connection is in the middle of a write: the copy holds what was
    // committed, as a sound database.
    sql::Connection writer(dossier.path(), sql::OpenMode::ReadWrite);
    // BEGIN IMMEDIATE takes the write lock and the insert stays uncommitted, while a reader keeps
    // a statement stepped open.
    ASSERT_TRUE(writer.exec(QStringLiteral("BEGIN IMMEDIATE;")));
    ASSERT_TRUE(writer.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id) VALUES (1);")));
    sql::Connection reader(dossier.path(), sql::OpenMode::ReadOnly);
    sql::Statement open = reader.prepare(QStringLiteral("SELECT c_id FROM contrats;"));
    ASSERT_TRUE(open.next());

    const QString copy = target.filePath(QStringLiteral("instantane.tm4"));
    const sauvegardes::Resultat result = sauvegardes::copieDuDossier(dossier.path(), copy);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    sql::Connection check(copy, sql::OpenMode::ReadOnly);
    // The copy passes integrity_check and holds 2 contracts, not 3: the uncommitted insert is not
    // in it.
    EXPECT_EQ(check.scalarText(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    EXPECT_EQ(check.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 2);
    // The reader's statement is finalized before COMMIT; afterwards the original holds 3, so the
    // copy did not stop the writer from committing.
    open.finalize();
    ASSERT_TRUE(writer.exec(QStringLiteral("COMMIT;")));
    EXPECT_EQ(contractsIn(dossier.path()), 3);
}

TEST_F(Backup, FailuresAreToldAndChangeNothing)
{
    // The source's bytes are taken first and compared at the end, so none of the three failures
    // touched it.
    const QByteArray before = fileBytes(dossier.path());

    // A folder that does not exist (as root, a read-only folder cannot be made).
    presenter.answerSavePanels({target.filePath(QStringLiteral("absent/copie.tm4"))});
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("copie")));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Sauvegardes"));
    EXPECT_TRUE(presenter.alerts.first().message.contains(QStringLiteral("n'existe pas")));

    // A dossier path that names nothing: no panel, no file created.
    const QString missing = target.filePath(QStringLiteral("manquant.tm4"));
    // The source is checked before any panel: savePanels stays at 1 from the previous case. After
    // the copy and after the date read, the missing file still does not exist.
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(missing, QStringLiteral("copie")));
    EXPECT_EQ(presenter.savePanels, 1);
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_TRUE(presenter.alerts.at(1).message.contains(QStringLiteral("introuvable")));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(sauvegardes::dateDerniereSauvegardeFromFile(missing).isValid());
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A file that is not a database: nothing is written beside the target.
    const QString garbage = target.filePath(QStringLiteral("texte.tm4"));
    // 4096 bytes of 'x' make a file that is not a database. The copy fails with "n'a pas pu être
    // lu", and the folder holds only texte.tm4, so no partial copy.tm4 or leftover file remains.
    QFile text(garbage);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    presenter.answerSavePanels({target.filePath(QStringLiteral("copie.tm4"))});
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(garbage, QStringLiteral("copie")));
    ASSERT_EQ(presenter.alerts.size(), 3);
    EXPECT_TRUE(presenter.alerts.at(2).message.contains(QStringLiteral("n'a pas pu être lu")));
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("texte.tm4")}));

    EXPECT_TRUE(presenter.informations.isEmpty());
    EXPECT_EQ(fileBytes(dossier.path()), before);
}

TEST_F(Backup, ReadOnlyDossierIsCopiedButItsDateIsNotReportedAsRecorded)
{
    presenter.answerSavePanels({target.filePath(QStringLiteral("copie.tm4"))});
    {
        // UnwritableDossier makes the dossier read-only for this block only. The copy succeeds,
        // but the date cannot be written, so an alert takes the place of the success information
        // and no row appears.
        UnwritableDossier readOnly(dossier.path());
        EXPECT_TRUE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("copie")));
    }
    EXPECT_EQ(contractsIn(target.filePath(QStringLiteral("copie.tm4"))), 2);
    EXPECT_TRUE(backupRows(dossier.path()).isEmpty());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().message.contains(QStringLiteral("sa date n'a pas pu être notée")));
    EXPECT_TRUE(presenter.informations.isEmpty());
}

// sauvegardes and Preferences must build the same name from the prefix, name and date flags (p, n,
// d) and SaveDateFormat. Format 0 gives yyyyMMdd and 1 gives ddMMyyyy, while 7 adds no date but
// keeps the "Tramelo_" separator. A name alone has no underscore, and all flags off gives
// "sauvegarde".
TEST(BackupName, FunctionsAndPreferencesAgree)
{
    TestDossier::Nouveau answers;
    answers.nom = QStringLiteral("Tarnelle");
    TestDossier dossier{answers};
    const QDate today = QDate::currentDate();
    const QString ymd = today.toString(QStringLiteral("yyyyMMdd"));
    const QString dmy = today.toString(QStringLiteral("ddMMyyyy"));
    const struct {
        int p, n, d, format;
        QString expected;
    } cases[] = {
        {1, 1, 1, 0, QStringLiteral("Tramelo_Tarnelle_") + ymd},
        {1, 1, 1, 1, QStringLiteral("Tramelo_Tarnelle_") + dmy},
        {0, 0, 0, 0, QStringLiteral("sauvegarde")},
        {0, 0, 1, 0, ymd},
        {1, 0, 1, 0, QStringLiteral("Tramelo_") + ymd},
        {1, 0, 1, 7, QStringLiteral("Tramelo_")},
        {0, 1, 0, 0, QStringLiteral("Tarnelle")},
    };
    for (const auto &c : cases) {
        settings::store().setValue(QStringLiteral("SaveDateFormat"), c.format);
        EXPECT_EQ(sauvegardes::constructionNomFichierSauvegardeWithPrefixe(c.p, c.n, c.d, dossier.path()), c.expected);
        EXPECT_EQ(Preferences(dossier.path()).constructionNomFichierSauvegardePrefixe(c.p, c.n, c.d), c.expected);
    }
    settings::store().remove(QStringLiteral("SaveDateFormat"));
    // With an empty user name the name part is "..."; with no dossier path the result is "aucun
    // fichier ouvert..."; with a path to no file the result is just "Tramelo", and the file is not
    // created.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_nom = '' WHERE u_id = 1;"));
    EXPECT_EQ(sauvegardes::constructionNomFichierSauvegardeWithPrefixe(0, 1, 0, dossier.path()), QStringLiteral("..."));
    EXPECT_EQ(sauvegardes::constructionNomFichierSauvegardeWithPrefixe(1, 1, 1, QString()),
              QStringLiteral("aucun fichier ouvert..."));
    const QString missing = dossier.filePath(QStringLiteral("absent.tm4"));
    EXPECT_EQ(sauvegardes::constructionNomFichierSauvegardeWithPrefixe(1, 1, 0, missing), QStringLiteral("Tramelo"));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The date lives in fichiersauvegardes row 1. With no row or no table the date is invalid, and
// writing fails when the table is missing. A second write updates the single row, stored as
// "yyyy-MM-dd 00:00:00.000".
TEST(LastBackupDate, NoneUntilRowOne)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    EXPECT_FALSE(sauvegardes::dateDerniereSauvegardeFromFile(dossier.path()).isValid());
    TestDossier withoutTable(QStringLiteral("CREATE TABLE contrats (c_id INTEGER PRIMARY KEY);"));
    EXPECT_FALSE(sauvegardes::dateDerniereSauvegardeFromFile(withoutTable.path()).isValid());
    EXPECT_FALSE(sauvegardes::enregistreDateSauvegarde(withoutTable.path(), QDate(2026, 3, 5)));

    EXPECT_TRUE(sauvegardes::enregistreDateSauvegarde(dossier.path(), QDate(2026, 3, 5)));
    EXPECT_EQ(sauvegardes::dateDerniereSauvegardeFromFile(dossier.path()), QDate(2026, 3, 5));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT fs_date FROM fichiersauvegardes WHERE fs_id = 1;")),
              QStringLiteral("2026-03-05 00:00:00.000"));
    EXPECT_TRUE(sauvegardes::enregistreDateSauvegarde(dossier.path(), QDate(2026, 3, 29)));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fichiersauvegardes;")), 1);
    EXPECT_EQ(sauvegardes::dateDerniereSauvegardeFromFile(dossier.path()), QDate(2026, 3, 29));
}

// The file manager's backup, to a name whose dossier's write was killed:
// moved away or still there, its journal waits beside the name. Told before
// the question to replace, and nothing is written nor recorded.
TEST_F(Backup, AJournalBesideTheChosenNameIsToldBeforeAnyQuestion)
{
    QTemporaryDir ailleurs;
    const QString seul = target.filePath(QStringLiteral("seul.tm4"));
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(seul, ailleurs.filePath(QStringLiteral("seul.tm4"))));
    const QString present = target.filePath(QStringLiteral("present.tm4"));
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(present, ailleurs.filePath(QStringLiteral("present.tm4"))));
    // The rename moves present.tm4's dossier from ailleurs back beside its name, while seul.tm4's
    // stays in ailleurs; the bytes and the full listing are taken for comparison.
    ASSERT_TRUE(QFile::rename(ailleurs.filePath(QStringLiteral("present.tm4")), present));
    const QByteArray octets = fileBytes(present);
    const QStringList avant = QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    // Two panel answers and two yes answers are queued. Both choices must be refused with
    // refusDuJournal before any question is asked, so the queued answers go unused.
    presenter.answerSavePanels({seul, present});
    presenter.answerQuestions({true, true});
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("copie")));
    EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("copie")));
    EXPECT_TRUE(presenter.questions.isEmpty());
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.at(0).message, fichiers::refusDuJournal(seul));
    EXPECT_EQ(presenter.alerts.at(1).message, fichiers::refusDuJournal(present));
    // The listing includes hidden and system entries, so a journal that was added, removed or
    // renamed would show.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), avant);
    EXPECT_EQ(fileBytes(present), octets);
    EXPECT_TRUE(backupRows(dossier.path()).isEmpty());
}

// A copy never lands on another dossier's journal, nor over a pipe or a
// folder, a link being judged by what it leads to; the panel's choice is
// refused before any question, and nothing is changed.
TEST_F(Backup, ACopyIsWrittenOnlyWhereAPlainFileMayBe)
{
    // Destinations to refuse: another dossier's -journal and -wal names, a journal name whose
    // dossier is gone, a FIFO, and a symlink to that FIFO.
    const TestDossier autre{TestDossier::Nouveau{}};
    const QString journal = autre.path() + QStringLiteral("-journal");
    const QString tube = target.filePath(QStringLiteral("tube.tm4"));
    // mkfifo creates the pipe with mode 0600; the link to it must be refused like the pipe itself.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString lienTube = target.filePath(QStringLiteral("lien.tm4"));
    ASSERT_TRUE(QFile::link(tube, lienTube));
    const QString rep = target.filePath(QStringLiteral("rep.tm4"));
    ASSERT_TRUE(QDir().mkdir(rep));
    const QStringList avant = QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    // The journal's name of a dossier moved away is still that dossier's.
    const QString journalDUnAbsent = target.filePath(QStringLiteral("parti.tm4-journal"));
    for (const QString &destination :
         {journal, autre.path() + QStringLiteral("-wal"), journalDUnAbsent, tube, lienTube}) {
        // copieDuDossier refuses each with fichiers::refusDeDestination's text, which must not be
        // empty, and creates none of the journal or -wal names.
        const sauvegardes::Resultat copie = sauvegardes::copieDuDossier(dossier.path(), destination);
        EXPECT_FALSE(copie.ok) << qPrintable(destination);
        EXPECT_EQ(copie.message, fichiers::refusDeDestination(destination)) << qPrintable(destination);
        EXPECT_FALSE(copie.message.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_FALSE(QFileInfo::exists(autre.path() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(journalDUnAbsent));

    // Through the panel, the pipe and its link are refused by alert before any question, and no
    // date is recorded.
    for (const QString &choisi : {tube, lienTube}) {
        presenter.answerSavePanels({choisi});
        EXPECT_FALSE(sauvegardes::copieDeSauvegardeWithFile(dossier.path(), QStringLiteral("copie")));
    }
    EXPECT_TRUE(presenter.questions.isEmpty());
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.at(0).message, fichiers::refusDeDestination(tube));
    EXPECT_EQ(presenter.alerts.at(1).message, fichiers::refusDeDestination(lienTube));
    EXPECT_TRUE(backupRows(dossier.path()).isEmpty());

    struct stat etat {};
    // stat on the pipe path shows it is still a FIFO, not replaced by a plain file, and the folder
    // listing is unchanged.
    ASSERT_EQ(::stat(QFile::encodeName(tube).constData(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
    EXPECT_EQ(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), avant);
}
