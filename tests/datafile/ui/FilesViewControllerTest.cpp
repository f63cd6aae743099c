// The file manager screen on real dossiers: the list and its previews, the
// openings and what the main window controller is told, closing, removing,
// deleting, backing up, the storage roots, drops, and the lock as a gate.
#include "FilesScreenTesting.h"
#include "Predecessors.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Sqlite.h"
#include "datafile/Ecriture.h"
#include "datafile/Lock.h"
#include "kit/forms/PopOvers.h"
#include "datafile/Sauvegardes.h"
#include "datafile/ui/FilesTab.h"
#include "datafile/ui/ProtectedViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

using namespace filesscreen;

namespace {

// One row as addFilesToTableView takes it: both keys hold the same full path, and rows() reads
// back 'Filename'.
QVariantMap row(const QString &path)
{
    return {{QStringLiteral("Filename"), path}, {QStringLiteral("FilepathOnly"), path}};
}

const QString noFile =
    QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");

class FilesScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every setting the screen reads or writes is cleared, so known files, the path to reopen,
        // the storage root and the cloud folders of an earlier test never reach this one.
        for (const char *key : {"Files", "fichierPath", "Fichiers_RootPath", "Fichiers_StockageDropbox",
                                "Fichiers_StockageGoogleDrive", "filesLastPath", "Preferences_DeleteAlerts",
                                "gridsShowVerticalLines"})
            settings::store().remove(QLatin1String(key));
        // A 30-day backup interval: with today 5 March 2026 and no copy recorded, the next backup
        // reads 04/04/2026, today plus 30 days.
        prefs::writeInt(QStringLiteral("Configuration_FichierSauvegardeJours"), 30);
        // A new screen for each test; the controller is given it below, because its didOpenFile
        // calls back into the screen.
        screen = std::make_unique<FilesViewController>();
        screen->resize(1100, 640);
        screen->setDelegate(&controller);
        // A fixed today keeps the backup dates of the previews the same on every run.
        screen->setToday(today);
        // URLs are recorded rather than opened; returning true tells the screen the opening
        // worked.
        screen->setUrlOpener([this](const QUrl &url) {
            urls << url;
            return true;
        });
        controller.filesTab = screen.get();
    }

    // A new dossier written by the creation code, under a name of its own.
    QString dossier(const QString &name, const TestDossier::Nouveau &answers = {})
    {
        // The dossier is made by the creation code with the given answers, then copied under the
        // test's folder; the copy is what the test uses.
        const TestDossier made{answers};
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(made.path(), path));
        // Canonical, so it matches the paths the screen stores in the known files and hands to the
        // controller.
        return canonical(path);
    }

    // Any SQLite file from raw SQL: a table that is not a dossier's, or a predecessor's schema.
    QString fileWith(const QString &name, const QString &sql)
    {
        const QString path = dir.filePath(name);
        sql::Connection db(path, sql::OpenMode::ReadWriteCreate);
        EXPECT_TRUE(db.exec(sql)) << db.errorMessage().toStdString();
        return canonical(path);
    }

    // Opens with ReadWrite, where fileWith uses ReadWriteCreate, to change a file that already
    // exists.
    static void exec(const QString &path, const QString &sql, std::initializer_list<sql::Arg> values = {})
    {
        sql::Connection db(path, sql::OpenMode::ReadWrite);
        EXPECT_TRUE(db.exec(sql, values)) << db.errorMessage().toStdString();
    }

    void showKnown(const QStringList &paths)
    {
        // Writes the known-files setting, then relists, so the screen reads the list as it does at
        // start.
        prefs::writeList(QStringLiteral("Files"), paths);
        screen->listFiles();
    }

    QStringList rows() const
    {
        QStringList paths;
        for (const QVariantMap &row : screen->dataSource())
            paths << row.value(QStringLiteral("Filename")).toString();
        return paths;
    }

    // Opens a dossier the way the user does from the list.
    QString openFromList(const QString &path)
    {
        // The double-click opens the selected row, so the selection has to succeed first. The
        // controller's file, returned, is what the main window now holds.
        EXPECT_TRUE(screen->selectFile(path));
        screen->doubleClick(screen->filesList());
        return controller.file;
    }

    bool gateClosed() const
    {
        ProtectedViewController *pane = screen->protectedViewController();
        // All four must hold: the screen says locked, the protected pane exists and is shown, and
        // the files grid is hidden.
        return screen->isDossierVerrouille() && pane && pane->isShown() && screen->filesGrid()->isHidden();
    }

    // The date the previews' backup dates are counted from.
    const QDate today{2026, 3, 5};
    // Every dossier of a test lives here and is removed with the fixture.
    QTemporaryDir dir;
    ScriptedPresenter presenter;
    // Declared before screen, so the screen is destroyed first and never outlives the delegate it
    // points to.
    RecordingController controller;
    std::unique_ptr<FilesViewController> screen;
    QList<QUrl> urls;
};

} // namespace

TEST_F(FilesScreen, TheListShowsTheKnownFilesForgetsThoseGoneAndMarksTheOpenDossier)
{
    const QString first = dossier(QStringLiteral("premier.tm4"));
    const QString second = dossier(QStringLiteral("second.tm4"));
    const QString gone = dir.filePath(QStringLiteral("parti.tm4"));
    // The middle path names no file on disk.
    showKnown({first, gone, second});

    // Missing files leave the rows and the stored known files; the others keep their order.
    EXPECT_EQ(rows(), (QStringList{first, second}));
    EXPECT_EQ(knownFiles(), (QStringList{first, second}));
    // Relisting does not create the missing path.
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(screen->infoLabel()->text(), QStringLiteral("Glissez vos fichiers sur la liste"));
    EXPECT_EQ(screen->cloudsLabel()->text(), QStringLiteral("Disque local"));
    EXPECT_EQ(screen->cloudsImage(), QStringLiteral("local"));
    // With nothing selected, all five file buttons are off.
    for (QPushButton *button : {screen->openSelectedFileButton(), screen->closeButton(), screen->folderButton(),
                                screen->removeButton(), screen->deleteButton()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    // The open dossier's name is olive, whatever form its path was given in.
    screen->setFile(dir.path() + QStringLiteral("/./second.tm4"));
    const QAbstractItemModel *model = screen->filesList()->model();
    // Row 1, the open dossier, is drawn olive, (0.5, 0.5, 0.0), though setFile was given a './'
    // form of its path; other rows carry no foreground colour.
    EXPECT_EQ(model->data(model->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor::fromRgbF(0.5, 0.5, 0.0));
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid());
    // Column 0 shows the file name, a newline, then the full path; column 1 shows the path alone.
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("premier.tm4\n") + first);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), first);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Fichier"));
}

TEST_F(FilesScreen, TheQuickPreviewShowsTheSelectedDossierOnlyReadingIt)
{
    const QString open = dossier(QStringLiteral("ouvert.tm4"));
    const QString other = dossier(QStringLiteral("jeanne.tm4"), {.prenom = QStringLiteral("Jeanne"),
                                                                   .nom = QStringLiteral("Tarnelle")});
    // An address holding markup and '%1' shows the preview puts the text out literally: no rich
    // text and no argument substitution.
    exec(other, QStringLiteral("UPDATE utilisateur SET u_nir = ?, u_naissance = ?, u_adresse = ?, u_codepostal = ?, "
                               "u_commune = ? WHERE u_id = 1;"),
         {QStringLiteral("2 84 05 75 123 456"), QDate(1984, 5, 17), QStringLiteral("3 rue des <b>Lilas</b> %1"),
          QStringLiteral("75011"), QStringLiteral("Paris")});
    // Two contracts in the other dossier only, so the count shows which file the preview read.
    exec(other, QStringLiteral("INSERT INTO contrats (c_employeur_id, c_type) VALUES (1, 1), (1, 1);"));
    showKnown({open, other});
    screen->setFile(open);
    // Bytes kept to show that previewing writes nothing to the file.
    const QByteArray before = bytesOf(other);

    ASSERT_TRUE(screen->selectFile(other));
    EXPECT_EQ(screen->selectedFile(), other);
    EXPECT_TRUE(screen->filePanel()->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->backupPanel()->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->filePanel()->title(), QStringLiteral("Aperçu rapide de jeanne.tm4"));
    // The count is that of the previewed dossier, not of the open one.
    EXPECT_EQ(screen->previewLabel()->text(),
              QStringLiteral("Jeanne Tarnelle\n\nN° SS : 2 84 05 75 123 456\nNé le : 17/05/1984\n\n"
                             "Adresse : 3 rue des <b>Lilas</b> %1\n75011 Paris\n\nContrats : 2"));
    EXPECT_EQ(screen->previewLabel()->textFormat(), Qt::PlainText);
    // No copy recorded: 'Aucune copie', and the next date is today plus the 30 configured days.
    EXPECT_EQ(screen->dateBackupLabel()->text(), QStringLiteral("Aucune copie sauvegardée."));
    EXPECT_EQ(screen->nextDateBackupLabel()->text(), QStringLiteral("Prochaine le 04/04/2026."));
    EXPECT_EQ(bytesOf(other), before);
    // A selected dossier that is not the open one turns all five buttons on.
    for (QPushButton *button : {screen->openSelectedFileButton(), screen->closeButton(), screen->folderButton(),
                                screen->removeButton(), screen->deleteButton()})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

    screen->folderButton()->click();
    // The folder button asks the URL opener for the file's folder as a local-file URL.
    EXPECT_EQ(urls, QList<QUrl>{QUrl::fromLocalFile(dir.path())});

    // A click on the open dossier's row when it is already selected: it cannot be removed or deleted.
    ASSERT_TRUE(screen->selectFile(open));
    ASSERT_TRUE(screen->selectFile(open));
    // Once the open dossier's row is chosen a second time, remove and delete are off; the folder
    // button stays on.
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    EXPECT_FALSE(screen->removeButton()->isEnabled());
    EXPECT_TRUE(screen->folderButton()->isEnabled());
    // A new dossier has no contracts.
    EXPECT_TRUE(screen->previewLabel()->text().endsWith(QStringLiteral("\n\nContrats : 0")));
    // A new dossier's birth date was never given: none is shown, not the day it was made.
    EXPECT_TRUE(screen->previewLabel()->text().contains(QStringLiteral("\nNé le : \n"))) << qPrintable(screen->previewLabel()->text());

    // Clearing the selection empties selectedFile, hides the preview panel and turns delete off.
    screen->filesList()->clearSelection();
    EXPECT_TRUE(screen->selectedFile().isEmpty());
    EXPECT_FALSE(screen->filePanel()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
}

TEST_F(FilesScreen, TheBackupDatesOfThePreviewFollowTheLastCopyAndTheConfiguredDays)
{
    struct Case {
        QDate lastCopy;
        QString last;
        QString next;
    };
    // With 30 days: 20/02 plus 30 is 22/03, still after 05/03, so a date is shown; 03/02 plus 30
    // is 05/03, today itself, which already reads as not made; 02/11/2025 plus 30 is long past.
    const Case cases[] = {
        {QDate(2026, 2, 20), QStringLiteral("Copie effectuée le 20/02/2026."), QStringLiteral("Prochaine le 22/03/2026.")},
        // Due today: the planned copy was not made.
        {QDate(2026, 2, 3), QStringLiteral("Copie effectuée le 03/02/2026."),
         QStringLiteral("Dernière prévue non effectuée.")},
        {QDate(2025, 11, 2), QStringLiteral("Copie effectuée le 02/11/2025."),
         QStringLiteral("Dernière prévue non effectuée.")},
    };
    // Each case writes its own dossier, under a name numbered from 1.
    int n = 0;
    for (const Case &c : cases) {
        const QString path = dossier(QStringLiteral("d%1.tm4").arg(++n));
        // The fs_id 1 row holds the date of the last copy the preview reads.
        exec(path, QStringLiteral("INSERT INTO fichiersauvegardes (fs_id, fs_date) VALUES (1, ?);"), {c.lastCopy});
        showKnown({path});
        ASSERT_TRUE(screen->selectFile(path));
        EXPECT_EQ(screen->dateBackupLabel()->text(), c.last);
        EXPECT_EQ(screen->nextDateBackupLabel()->text(), c.next);
    }
}

TEST_F(FilesScreen, FilesThatAreNotDossiersOrLockedOnesPreviewWithoutTheirContents)
{
    const QString dated = dossier(QStringLiteral("date.tm4"));
    // A backup date here, so that selecting this dossier fills the date labels, which the checks
    // below need to see emptied.
    exec(dated, QStringLiteral("INSERT INTO fichiersauvegardes (fs_id, fs_date) VALUES (1, ?);"), {QDate(2026, 3, 1)});
    const QString locked = dossier(QStringLiteral("secret.tm4"), {.prenom = QStringLiteral("Jeanne"),
                                                                   .nom = QStringLiteral("Tarnelle"),
                                                                   .password = QStringLiteral("motdepasse"),
                                                                   .locked = 1});
    // A NIR in the locked dossier, which the locked preview must not show.
    exec(locked, QStringLiteral("UPDATE utilisateur SET u_nir = '2840575123456' WHERE u_id = 1;"));
    // Valid SQLite with a foreign table: not a dossier.
    const QString other = fileWith(QStringLiteral("autre.tm4"), QStringLiteral("CREATE TABLE t (x);"));
    // A predecessor's version 2 schema.
    const QString old = fileWith(QStringLiteral("ancien.nvw"), predecessors::version2(true));
    const QString gone = dir.filePath(QStringLiteral("parti.tm4"));
    // A folder under the name of its journal, which SQLite would take for one.
    const QString voisin = dossier(QStringLiteral("voisin.tm4"));
    // A directory named '<dossier>-journal' beside 'voisin.tm4'.
    ASSERT_TRUE(QDir().mkdir(voisin + QStringLiteral("-journal")));
    // Rows added directly, the missing path among them, without the relist that would drop it.
    screen->addFilesToTableView({row(dated),
                                 row(locked),
                                 row(other),
                                 row(voisin),
                                 row(old),
                                 row(gone)});

    ASSERT_TRUE(screen->selectFile(locked));
    EXPECT_EQ(screen->filePanel()->title(), QStringLiteral("Aperçu rapide de secret.tm4"));
    // Locked: only the protection note, no name or NIR, and no backup date read.
    EXPECT_EQ(screen->previewLabel()->text(), QStringLiteral("Ce dossier est protégé par un mot de passe."));
    EXPECT_EQ(screen->dateBackupLabel()->text(), QStringLiteral("Aucune copie sauvegardée."));

    ASSERT_TRUE(screen->selectFile(dated));
    // Selected right after 'dated', whose dates were shown, so the empty label below proves they
    // were cleared.
    ASSERT_TRUE(screen->selectFile(other));
    EXPECT_EQ(screen->filePanel()->title(), QStringLiteral("Aperçu rapide de autre.tm4"));
    EXPECT_EQ(screen->previewLabel()->text(), QStringLiteral("Ce fichier n'est pas reconnu par Tramelo."));
    // The dates of the dossier previewed before do not stay under this name.
    EXPECT_TRUE(screen->dateBackupLabel()->text().isEmpty());

    // Nothing of that dossier is read, and what lies there is named.
    ASSERT_TRUE(screen->selectFile(dated));
    // Again after 'dated', for the same check on the dossier beside a directory.
    ASSERT_TRUE(screen->selectFile(voisin));
    EXPECT_EQ(screen->filePanel()->title(), QStringLiteral("Aperçu rapide de voisin.tm4"));
    // The message is built by fichiers::refusDuVoisinage for that path, and it names the directory
    // in the way.
    EXPECT_EQ(screen->previewLabel()->text(), fichiers::refusDuVoisinage(voisin));
    EXPECT_TRUE(screen->previewLabel()->text().contains(QStringLiteral("voisin.tm4-journal est un dossier")));
    EXPECT_TRUE(screen->dateBackupLabel()->text().isEmpty());

    ASSERT_TRUE(screen->selectFile(old));
    // A predecessor file is recognised, but its contents are not read for a preview.
    EXPECT_EQ(screen->previewLabel()->text(),
              QStringLiteral("Ce fichier, issu de Nuvra 2, ne peut pas être consulté rapidement.\n\nIl peut être mis "
                             "à jour en l'ouvrant avec Tramelo."));

    // A row whose file is gone keeps what the panel showed, and nothing is created there.
    ASSERT_TRUE(screen->selectFile(gone));
    // The title still names 'ancien.nvw', the previous row: selecting a missing file changes
    // nothing shown.
    EXPECT_EQ(screen->filePanel()->title(), QStringLiteral("Aperçu rapide de ancien.nvw"));
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST_F(FilesScreen, OpeningFromTheListTellsTheControllerAndRecordsTheDossier)
{
    const QString path = dossier(QStringLiteral("dossier.tm4"));
    showKnown({path});
    // The double-click sends didOpenFile, fileIsNotProtected, afficheTabTDB, then didOpenFile
    // again.
    EXPECT_EQ(openFromList(path), path);
    EXPECT_EQ(controller.journal,
              (QStringList{"didOpenFile:" + path, "fileIsNotProtected", "afficheTabTDB", "didOpenFile:" + path}));
    // Both messages carry the one opening of the double-click: nothing is opened again.
    EXPECT_EQ(controller.resultsHandedOver, 2);
    EXPECT_EQ(screen->file(), path);
    // The opened path becomes the one to reopen at start and stays in the known files.
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), path);
    EXPECT_EQ(knownFiles(), QStringList{path});
    EXPECT_FALSE(screen->isDossierVerrouille());
    EXPECT_TRUE(screen->filesGrid()->isVisibleTo(screen.get()));
    // The upgrade pass ran: the columns added on opening are there.
    EXPECT_TRUE(sql::Connection(path, sql::OpenMode::ReadOnly).hasColumn(QStringLiteral("contrats"),
                                                                           QStringLiteral("c_pas")));

    // From a cloud folder the dossier is the one to reopen, but not a known file.
    prefs::writeList(QStringLiteral("Files"), {});
    // The cloud root is dir, and its 'Tramelo' folder is what gets listed.
    QDir(dir.path()).mkdir(QStringLiteral("Tramelo"));
    const QString cloud = dossier(QStringLiteral("Tramelo/nuage.tm4"));
    // The Dropbox setting points at dir; updateClouds switches the list to that root's 'Tramelo'
    // folder.
    prefs::writeText(QStringLiteral("Fichiers_StockageDropbox"), dir.path());
    screen->updateClouds(QStringLiteral("DB"));
    // Listed under the path built from dir.path(); opening it returns the canonical form.
    EXPECT_EQ(rows(), QStringList{dir.path() + QStringLiteral("/Tramelo/nuage.tm4")});
    EXPECT_EQ(openFromList(dir.path() + QStringLiteral("/Tramelo/nuage.tm4")), cloud);
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), cloud);
    // Opened from a cloud folder: the path to reopen changes, the known files do not.
    EXPECT_TRUE(knownFiles().isEmpty());
}

TEST_F(FilesScreen, AnOpeningThatGivesNothingLeavesTheOpenDossierAsItWas)
{
    const QString path = dossier(QStringLiteral("dossier.tm4"));
    const QString junk = fileWith(QStringLiteral("inconnu.tm4"), QStringLiteral("CREATE TABLE t (x);"));
    showKnown({path});
    openFromList(path);
    // The journal is emptied after a first good opening, so only the later messages are checked.
    controller.journal.clear();

    // A cancelled open panel: nothing is opened; the controller is told the file is not protected.
    EXPECT_TRUE(screen->openFileWithOpenPanel(QString(), true).isEmpty());
    // With no path scripted the panel comes back empty, and one panel was shown.
    EXPECT_EQ(presenter.openPanels, 1);
    EXPECT_EQ(controller.journal, (QStringList{"fileIsNotProtected", "afficheTabTDB"}));
    EXPECT_EQ(controller.file, path);

    // An unrecognised file, from the list: told, and the dossier to reopen is still the open one.
    controller.journal.clear();
    showKnown({path, junk});
    // Opening the unrecognised file returns the dossier still open; one information is shown with
    // a 'Fermer' button.
    EXPECT_EQ(openFromList(junk), path);
    ASSERT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(presenter.informations[0].title, QStringLiteral("Ouverture de fichier"));
    EXPECT_EQ(presenter.informations[0].message,
              QStringLiteral("Le fichier inconnu.tm4 n'est pas reconnu. Il ne sera pas ouvert par Tramelo."));
    EXPECT_EQ(presenter.informations[0].proceed, QStringLiteral("Fermer"));
    EXPECT_EQ(controller.journal, (QStringList{"fileIsNotProtected", "afficheTabTDB"}));
    // Neither the path to reopen nor the screen's file moves off the first dossier.
    EXPECT_EQ(prefs::readText(QStringLiteral("fichierPath")), path);
    EXPECT_EQ(screen->file(), path);
}

TEST_F(FilesScreen, AnNv3FileOpensThroughItsTm4CopyAndIsNeverWritten)
{
    // A predecessor's version 3 file.
    const QString nv3 = fileWith(QStringLiteral("ancien.nv3"), predecessors::version3());
    const QByteArray before = bytesOf(nv3);
    presenter.answerOpenPanels({nv3});
    const QString opened = screen->openFileWithOpenPanel(QString(), true);
    // Opened as 'ancien.tm4' beside it, in canonical form.
    EXPECT_EQ(opened, canonical(dir.filePath(QStringLiteral("ancien.tm4"))));
    // The nv3 bytes stay the same and no question is asked, unlike the version 2 conversion below.
    EXPECT_EQ(bytesOf(nv3), before);
    EXPECT_EQ(controller.file, opened);
    // The known files hold the tm4 copy, not the nv3.
    EXPECT_EQ(knownFiles(), QStringList{opened});
    EXPECT_TRUE(presenter.questions.isEmpty());
}

TEST_F(FilesScreen, ThePredecessorConversionIsAskedAndDoneOnlyWhenTheUserAgrees)
{
    const QString source = fileWith(QStringLiteral("ancien.nvw"), predecessors::version2(true));
    const QByteArray before = bytesOf(source);
    // Where a conversion is written: same folder, 'V4_' before the name, tm4 extension.
    const QString converted = dir.filePath(QStringLiteral("V4_ancien.tm4"));

    // No: nothing is written, nothing opened.
    EXPECT_TRUE(screen->openFileWithOpenPanel(source, false).isEmpty());
    // With no answer scripted the conversion question is refused: nothing written, nothing opened.
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions[0].title, QStringLiteral("Ouverture de fichier"));
    EXPECT_EQ(presenter.questions[0].message,
              QStringLiteral("Ce fichier est issu d'Tramelo 2\n\nIl peut être sauvegardé, puis converti dans le "
                             "nouveau format.\n\nSouhaitez-vous le convertir ?"));
    EXPECT_EQ(presenter.questions[0].proceed, QStringLiteral("Convertir"));
    EXPECT_EQ(presenter.questions[0].cancel, QStringLiteral("Ne rien faire"));
    EXPECT_FALSE(QFileInfo::exists(converted));
    EXPECT_TRUE(controller.file.isEmpty());

    // Yes: the new dossier is written beside the untouched source and opened.
    presenter.answerQuestions({true});
    // Answered yes: converted, opened, reported to the controller, the source unchanged and the
    // progress bar hidden again.
    const QString opened = screen->openFileWithOpenPanel(source, false);
    EXPECT_EQ(opened, canonical(converted));
    EXPECT_EQ(controller.file, opened);
    EXPECT_TRUE(controller.journal.contains("didOpenFile:" + opened));
    EXPECT_EQ(bytesOf(source), before);
    EXPECT_FALSE(screen->progressBar()->isVisibleTo(screen.get()));
}

TEST_F(FilesScreen, OpenedByPathADeclinedConversionKeepsThePreviousDossierOpen)
{
    const QString previous = dossier(QStringLiteral("courant.tm4"));
    const QString source = fileWith(QStringLiteral("ancien.nvw"), predecessors::version2(false));

    // Called with the previous path: once the conversion is declined, that path comes back.
    EXPECT_EQ(screen->ouvertureSQLite_v4(source, previous), previous);
    ASSERT_EQ(presenter.questions.size(), 1);
    // Version 2 built with false asks in the 2.5 wording, with another button title.
    EXPECT_EQ(presenter.questions[0].message,
              QStringLiteral("Ce fichier est issu de Nuvra 2.5. Il peut être sauvegardé, puis converti dans le "
                             "nouveau format.\n\nSouhaitez-vous le convertir ?"));
    EXPECT_EQ(presenter.questions[0].proceed, QStringLiteral("Convertir le fichier"));

    // Converted, but the new dossier left closed: the previous one stays open.
    presenter.answerQuestions({true, false});
    // Yes to converting, no to opening: the V4 file is written, yet the previous dossier is
    // returned.
    EXPECT_EQ(screen->ouvertureSQLite_v4(source, previous), previous);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("V4_ancien.tm4"))));
    EXPECT_EQ(presenter.questions.last().proceed, QStringLiteral("Ouvrir"));
    EXPECT_EQ(presenter.questions.last().cancel, QStringLiteral("Ne pas ouvrir"));

    // Nothing open before and nothing recognised: the empty text.
    const QString junk = fileWith(QStringLiteral("inconnu.tm4"), QStringLiteral("CREATE TABLE t (x);"));
    // No previous dossier and no recognised file: an empty path.
    EXPECT_EQ(screen->ouvertureSQLite_v4(junk, QString()), QString());
}

TEST_F(FilesScreen, TheExampleDossierIsReportedOpenedOrTheFileClosed)
{
    const TestDossier example{TestDossier::Exemple{}};
    // A valid example dossier sends one didOpenFile with its canonical path.
    screen->ouvertureBaseSQLite(example.path());
    EXPECT_EQ(controller.journal, QStringList{"didOpenFile:" + canonical(example.path())});
    EXPECT_EQ(controller.file, canonical(example.path()));

    controller.journal.clear();
    screen->setFile(QString());
    const QString junk = fileWith(QStringLiteral("exemple.tm4"), QStringLiteral("CREATE TABLE t (x);"));
    // An unrecognised file alerts under 'Gestion des fichiers' and sends only fileWillClose.
    screen->ouvertureBaseSQLite(junk);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Gestion des fichiers"));
    EXPECT_TRUE(presenter.alerts[0].message.startsWith(QStringLiteral("Le fichier exemple.tm4 n'est pas reconnu.")));
    EXPECT_EQ(controller.journal, QStringList{"fileWillClose"});
}

TEST_F(FilesScreen, ClosingTellsTheControllerAndRemovingLeavesTheFileOnDisk)
{
    const QString first = dossier(QStringLiteral("premier.tm4"));
    const QString second = dossier(QStringLiteral("second.tm4"));
    showKnown({first, second});
    openFromList(first);
    controller.journal.clear();
    // Closing sends only fileWillClose, empties the screen's file and leaves the file on disk.
    screen->closeFile(screen->closeButton());
    EXPECT_EQ(controller.journal, QStringList{"fileWillClose"});
    EXPECT_TRUE(screen->file().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(first));

    // Asked first when the preference says so; the file stays on disk.
    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), true);
    ASSERT_TRUE(screen->selectFile(first));
    // With Preferences_DeleteAlerts on, removing first shows a pop-over; the known files change
    // only when its confirm button is clicked.
    screen->showRemovePopOver(screen->removeButton());
    EXPECT_TRUE(screen->removePopOver()->isVisible());
    EXPECT_EQ(knownFiles(), (QStringList{first, second}));
    screen->removeConfirmButton()->click();
    EXPECT_FALSE(screen->removePopOver()->isVisible());
    EXPECT_EQ(knownFiles(), QStringList{second});
    EXPECT_EQ(rows(), QStringList{second});
    EXPECT_TRUE(QFileInfo::exists(first));

    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
    ASSERT_TRUE(screen->selectFile(second));
    // With the preference off the remove button acts at once, and the file stays on disk.
    screen->removeButton()->click();
    EXPECT_TRUE(knownFiles().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(second));
}

TEST_F(FilesScreen, DeletingAsksNamingTheFileWithNoAsTheDefaultAndSparesTheOpenDossier)
{
    const QString open = dossier(QStringLiteral("ouvert.tm4"));
    const QString other = dossier(QStringLiteral("autre.tm4"));
    showKnown({open, other});
    openFromList(open);
    // The file to reopen at start-up is not what the guard looks at.
    prefs::writeText(QStringLiteral("fichierPath"), other);

    // With no selection, deleting only asks for one.
    screen->filesList()->clearSelection();
    screen->deleteFile(screen->deleteButton());
    ASSERT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(presenter.informations[0].title, QStringLiteral("Suppression de fichier"));
    EXPECT_EQ(presenter.informations[0].message, QStringLiteral("Veuillez sélectionner un fichier."));

    // The open dossier, even named through another form of its path.
    screen->setFile(dir.path() + QStringLiteral("/../") + QDir(dir.path()).dirName() + QStringLiteral("/ouvert.tm4"));
    // setFile was given '<dir>/../<dir name>/ouvert.tm4'; the guard still matches the selected
    // open dossier and refuses without any question.
    ASSERT_TRUE(screen->selectFile(open));
    screen->deleteFile(screen->deleteButton());
    ASSERT_EQ(presenter.informations.size(), 2);
    EXPECT_EQ(presenter.informations[1].message, QStringLiteral("Ce fichier est actuellement ouvert dans Tramelo."));
    EXPECT_TRUE(QFileInfo::exists(open));
    EXPECT_TRUE(presenter.questions.isEmpty());

    ASSERT_TRUE(screen->selectFile(other));
    screen->deleteFile(screen->deleteButton());
    // Deleting another dossier asks once, naming it, with no as the default; with no answer
    // scripted the file stays.
    ASSERT_EQ(presenter.questions.size(), 1);
    const RecordedQuestion &asked = presenter.questions[0];
    EXPECT_EQ(asked.title, QStringLiteral("Suppression de fichier"));
    EXPECT_EQ(asked.message,
              QStringLiteral("Tramelo va définitivement supprimer le fichier :\n\nautre.tm4\n\nEtes-vous sur ?"));
    EXPECT_EQ(asked.proceed, QStringLiteral("Supprimer le fichier"));
    EXPECT_EQ(asked.cancel, QStringLiteral("Ne pas supprimer le fichier"));
    EXPECT_TRUE(asked.defaultNo);
    EXPECT_TRUE(QFileInfo::exists(other));

    // Answered yes: the file leaves the disk, the rows and the known files.
    presenter.answerQuestions({true});
    ASSERT_TRUE(screen->selectFile(other));
    screen->deleteFile(screen->deleteButton());
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(knownFiles(), QStringList{open});
    EXPECT_EQ(rows(), QStringList{open});

    // A row whose file went away meanwhile.
    const QString vanishing = dossier(QStringLiteral("fugace.tm4"));
    // Added as a row, selected, then removed from disk, so delete finds no file and says so.
    screen->addFilesToTableView({row(vanishing)});
    ASSERT_TRUE(screen->selectFile(vanishing));
    QFile::remove(vanishing);
    screen->deleteFile(screen->deleteButton());
    EXPECT_EQ(presenter.informations.last().message, QStringLiteral("Le fichier n'existe pas."));
}

TEST_F(FilesScreen, TheBackupCopiesTheOpenDossierAndRecordsItsDate)
{
    // No dossier open: the no-file alert, and no save panel is shown.
    screen->backupFile(screen->backupButton());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Export PDF"));
    EXPECT_EQ(presenter.alerts[0].message, noFile);
    EXPECT_EQ(presenter.alerts[0].button1, QStringLiteral("Fermer"));
    EXPECT_EQ(presenter.savePanels, 0);

    const QString open = dossier(QStringLiteral("ouvert.tm4"), {.nom = QStringLiteral("Tarnelle")});
    const QString other = dossier(QStringLiteral("autre.tm4"), {.nom = QStringLiteral("Autre")});
    showKnown({open, other});
    openFromList(open);
    // The path to reopen names the other dossier; the backup still copies the open one and records
    // its date there only.
    prefs::writeText(QStringLiteral("fichierPath"), other);
    const QString copy = dir.filePath(QStringLiteral("copie.tm4"));
    presenter.answerSavePanels({copy});
    screen->backupFile(screen->backupButton());
    ASSERT_EQ(presenter.savePanels, 1);
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(sql::Connection(copy, sql::OpenMode::ReadOnly)
                  .scalarText(QStringLiteral("SELECT u_nom FROM utilisateur WHERE u_id = 1;")),
              QStringLiteral("Tarnelle"));
    // Compared with the clock's date, not the fixture's today: the recorded backup date is the
    // real one.
    EXPECT_EQ(sauvegardes::dateDerniereSauvegardeFromFile(open), QDate::currentDate());
    EXPECT_FALSE(sauvegardes::dateDerniereSauvegardeFromFile(other).isValid());
}

TEST_F(FilesScreen, TheStorageRootsListTheirFolderAndAskWhereTheServiceIsMissing)
{
    // Dropbox without its folder, then "Annuler": still the local disk.
    screen->chooseCloud(screen->dropboxButton());
    // With no folder set, the choice offers download, locate or cancel; unanswered, the root stays
    // 0, the local disk.
    ASSERT_EQ(presenter.choices.size(), 1);
    EXPECT_EQ(presenter.choices[0].title, QStringLiteral("Le dossier Dropbox n'est pas configuré"));
    EXPECT_EQ(presenter.choices[0].message,
              QStringLiteral("Si ce n'est pas déjà fait, vous devez d'abord installer l'application Dropbox sur votre "
                             "ordinateur."));
    EXPECT_EQ(presenter.choices[0].buttons,
              (QStringList{"Télécharger Dropbox", "Localiser mon dossier Dropbox", "Annuler"}));
    EXPECT_EQ(prefs::readInt(QStringLiteral("Fichiers_RootPath")), 0);
    EXPECT_EQ(screen->cloudsLabel()->text(), QStringLiteral("Disque local"));

    // "Télécharger": the download page, and the local disk.
    presenter.answerChoices({0});
    // Choice 0 sends an https download page to the URL opener and leaves the root on the local
    // disk.
    screen->chooseCloud(screen->googleDriveButton());
    EXPECT_EQ(presenter.choices[1].title, QStringLiteral("Le dossier Google Drive n'est pas configuré"));
    EXPECT_EQ(presenter.choices[1].buttons,
              (QStringList{"Télécharger Google Drive", "Localiser mon dossier Google Drive", "Annuler"}));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(prefs::readInt(QStringLiteral("Fichiers_RootPath")), 0);

    // "Localiser": the folder chosen is kept, its folder "Tramelo" made and listed.
    const QString drive = dir.filePath(QStringLiteral("Google Drive"));
    QDir(dir.path()).mkdir(QStringLiteral("Google Drive"));
    presenter.answerChoices({1});
    // Locating returns a folder: the screen stores it, makes its 'Tramelo' folder and sets the
    // root to 2.
    presenter.answerFolderPanels({drive});
    screen->chooseCloud(screen->googleDriveButton());
    EXPECT_EQ(prefs::readText(QStringLiteral("Fichiers_StockageGoogleDrive")), drive);
    EXPECT_TRUE(QFileInfo(drive + QStringLiteral("/Tramelo")).isDir());
    EXPECT_EQ(prefs::readInt(QStringLiteral("Fichiers_RootPath")), 2);
    EXPECT_EQ(screen->cloudsLabel()->text(), QStringLiteral("Google Drive"));
    EXPECT_EQ(screen->cloudsImage(), QStringLiteral("googledrive_flat"));
    EXPECT_EQ(screen->infoLabel()->text(), QStringLiteral("Dossier Google Drive"));

    // With the hidden files an interrupted write leaves: never listed. A
    // name of the older temporary form may be the user's: a dossier as any.
    for (const char *name : {"a.tm4", "B.TM4", "c.nv3", "notes.txt", "tm4", "d.tm4.bak", ".d.tm4.tramelo-tmp-Ab12Cd",
                              ".d.tm4.tramelo-tmp-Ab12Cd-journal", ".sauvegarde-Ab12Cd.tm4"})
        QFile(drive + QStringLiteral("/Tramelo/") + QLatin1String(name)).open(QIODevice::WriteOnly);
    // A directory named like a dossier, one level down, is not listed.
    QDir(drive + QStringLiteral("/Tramelo")).mkpath(QStringLiteral("sous/dossier.tm4"));
    screen->listFiles();
    const QString folder = drive + QStringLiteral("/Tramelo/");
    QStringList listed = rows();
    listed.sort();
    // Listed: names ending in .tm4, in any case, and .nv3, '.sauvegarde-Ab12Cd.tm4' among them.
    // Left out: other extensions, a bare 'tm4', '.bak', the '-tmp-' names with their journal, and
    // directories.
    EXPECT_EQ(listed, (QStringList{folder + ".sauvegarde-Ab12Cd.tm4", folder + "B.TM4", folder + "a.tm4",
                                   folder + "c.nv3"}));

    // The folder now exists: no question, straight to Google Drive; then back to the local disk.
    screen->chooseCloud(screen->googleDriveButton());
    // The folder is now set: no new choice, the count stays at 3.
    EXPECT_EQ(presenter.choices.size(), 3);
    screen->chooseCloud(screen->localButton());
    EXPECT_EQ(prefs::readInt(QStringLiteral("Fichiers_RootPath")), 0);
    EXPECT_EQ(screen->cloudsImage(), QStringLiteral("local"));
    // The local root with no known files lists nothing.
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(FilesScreen, DroppedFilesJoinTheKnownFilesOnceWhenTheFirstIsADossier)
{
    const QString known = dossier(QStringLiteral("connu.tm4"));
    showKnown({known});
    const QString dropped = dossier(QStringLiteral("depose.tm4"));
    const QString notes = fileWith(QStringLiteral("notes.txt"), QStringLiteral("CREATE TABLE t (x);"));

    // The first file is not a dossier: the whole drop is refused.
    EXPECT_FALSE(screen->content()->depose({notes, dropped}));
    EXPECT_EQ(knownFiles(), QStringList{known});

    // Dropped through the view: every path joins, once, after those already known.
    auto *mime = new QMimeData;
    // The test owns the mime data and deletes it at the end; the events only use it. A './' form
    // of the known dossier is among the URLs.
    mime->setUrls({QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(notes),
                   QUrl::fromLocalFile(dir.path() + QStringLiteral("/./connu.tm4"))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->content(), &enter);
    // The drag must be accepted on entering before the drop is sent.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->content(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // New paths join after the known one in drop order, notes.txt included since the first was a
    // dossier; the './' path matches the known dossier and is not added twice.
    EXPECT_EQ(knownFiles(), (QStringList{known, dropped, notes}));
    EXPECT_EQ(rows(), (QStringList{known, dropped, notes}));

    // Dropping a dossier already known is accepted but adds nothing.
    EXPECT_TRUE(screen->content()->depose({dir.filePath(QStringLiteral("depose.tm4"))}));
    EXPECT_EQ(knownFiles(), (QStringList{known, dropped, notes}));
    delete mime;
}

TEST_F(FilesScreen, TheStartAssistantIsWiredCentredAndShownOnThePageAsked)
{
    RecordingAssistant assistant;
    screen->showAssistant(nullptr);  // none yet: nothing happens
    screen->setAssistant(&assistant);
    // Within the test's screen, where centring moves nothing.
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 600, 500);
    screen->setMainWindow(&mainWindow);

    // Wires the assistant's delegates, activates tab 0, selects 'newFileTab' and shows its window
    // centred on the main window.
    screen->showAssistantNewFile(screen->assistantButton());
    EXPECT_EQ(assistant.filesTab, screen.get());
    EXPECT_EQ(assistant.controller, &controller);
    EXPECT_EQ(assistant.activeTabs, QList<int>{0});
    EXPECT_EQ(assistant.pages, QStringList{"newFileTab"});
    QWidget *window = assistant.window();
    EXPECT_TRUE(window->isVisible());
    const QRect main = mainWindow.frameGeometry();
    const QRect own = window->frameGeometry();
    // Centred: main.x plus (main width minus own width) / 2, and the same for y.
    EXPECT_EQ(own.topLeft(), QPoint(main.x() + (main.width() - own.width()) / 2,
                                    main.y() + (main.height() - own.height()) / 2));

    // Page 2 is activated before the window shows, so shownOnPage records 2.
    screen->showAssistantWithPage(2);
    EXPECT_EQ(assistant.activeTabs, (QList<int>{0, 2}));
    EXPECT_EQ(assistant.shownOnPage, (QList<int>{0, 2}));
}

// ---------------------------------------------------------------- The lock, a gate

TEST_F(FilesScreen, ALockedDossierIsCoveredUntilItsPasswordIsGiven)
{
    const QString locked = dossier(QStringLiteral("secret.tm4"), {.prenom = QStringLiteral("Jeanne"),
                                                                   .nom = QStringLiteral("Tarnelle"),
                                                                   .password = QStringLiteral("Été 2026"),
                                                                   .locked = 1});
    showKnown({locked});
    // A locked dossier sends openedFileIsProtected in place of fileIsNotProtected and
    // afficheTabTDB.
    openFromList(locked);
    EXPECT_EQ(controller.journal,
              (QStringList{"didOpenFile:" + locked, "openedFileIsProtected", "didOpenFile:" + locked}));
    ASSERT_TRUE(gateClosed());
    ProtectedViewController *pane = screen->protectedViewController();
    EXPECT_EQ(pane->filenameLabel()->text(), QStringLiteral("secret.tm4"));
    EXPECT_EQ(pane->firstLastNameLabel()->text(), QStringLiteral("Jeanne Tarnelle"));
    EXPECT_EQ(pane->file(), locked);
    // The pane covers the whole screen.
    EXPECT_EQ(pane->geometry(), screen->rect());
    EXPECT_EQ(screen->file(), locked);

    // Nothing of the dossier shows or can be copied meanwhile.
    EXPECT_FALSE(screen->selectFile(locked));
    // While locked, selecting fails, no preview shows, and backup does nothing, not even the
    // no-file alert.
    EXPECT_FALSE(screen->filePanel()->isVisibleTo(screen.get()));
    screen->backupFile(nullptr);
    EXPECT_EQ(presenter.savePanels, 0);
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // A cancelled panel, a refused file, the same dossier again: the gate stays.
    controller.journal.clear();
    // While locked, the cancelled panel and the refused file tell the controller nothing; only the
    // direct didOpenFile is journalled.
    screen->openFileWithOpenPanel(QString(), true);
    const QString junk = fileWith(QStringLiteral("inconnu.tm4"), QStringLiteral("CREATE TABLE t (x);"));
    screen->openFileWithOpenPanel(junk, false);
    controller.didOpenFile(locked);
    screen->setFile(locked);
    EXPECT_TRUE(gateClosed());
    EXPECT_EQ(controller.journal, QStringList{"didOpenFile:" + locked});

    controller.journal.clear();
    // 'été' differs from 'Été' only in case and is refused without any message.
    pane->password()->setText(QStringLiteral("été 2026"));
    pane->unlockButton()->click();
    EXPECT_TRUE(gateClosed());
    EXPECT_TRUE(controller.journal.isEmpty());

    // The exact password sends fileHasBeenUnlocked, hides the pane and shows the grid again.
    pane->password()->setText(QStringLiteral("Été 2026"));
    pane->unlockButton()->click();
    EXPECT_EQ(controller.journal, QStringList{"fileHasBeenUnlocked"});
    EXPECT_FALSE(screen->isDossierVerrouille());
    EXPECT_FALSE(pane->isShown());
    EXPECT_TRUE(screen->filesGrid()->isVisibleTo(screen.get()));
    // Unlocking shows the dossier; it stays locked in the file.
    EXPECT_TRUE(verrou::isFileLocked(locked));
    EXPECT_TRUE(screen->selectFile(locked));
}

TEST_F(FilesScreen, TheControllersGateCoversTheScreenAndAnotherDossierBringsItsOwnLock)
{
    const QString locked = dossier(QStringLiteral("secret.tm4"), {.password = QStringLiteral("x"), .locked = 1});
    const QString free = dossier(QStringLiteral("libre.tm4"));
    showKnown({locked, free});

    // Reopened locked at start-up, before the controller hands itself over.
    screen->setDelegate(nullptr);
    screen->setFile(locked);
    // With no delegate set, the gate closes all the same.
    screen->setDossierVerrouille(true);
    ASSERT_TRUE(gateClosed());
    // A delegate given later is passed on to the pane, and no message is sent.
    screen->setDelegate(&controller);
    EXPECT_EQ(screen->protectedViewController()->delegate(), &controller);
    // No names given at creation: 'Profil incomplet'.
    EXPECT_EQ(screen->protectedViewController()->firstLastNameLabel()->text(), QStringLiteral("Profil incomplet"));
    EXPECT_TRUE(controller.journal.isEmpty());

    // Another dossier, not locked, made current: nothing of it is hidden.
    screen->setFile(free);
    // Making an unlocked dossier current lifts the lock by itself.
    EXPECT_FALSE(screen->isDossierVerrouille());
    EXPECT_TRUE(screen->filesGrid()->isVisibleTo(screen.get()));

    screen->setFile(locked);
    screen->setDossierVerrouille(true);
    ASSERT_TRUE(gateClosed());
    // Unlocking through the setter hides the pane.
    screen->setDossierVerrouille(false);
    EXPECT_FALSE(screen->isDossierVerrouille());
    EXPECT_FALSE(screen->protectedViewController()->isShown());
}

// ---------------------------------------------------------------- Screenshots

TEST_F(FilesScreen, Screenshots)
{
    const QString jeanne = dossier(QStringLiteral("Jeanne Tarnelle.tm4"), {.civiliteId = 1,
                                                                             .prenom = QStringLiteral("Jeanne"),
                                                                             .nom = QStringLiteral("Tarnelle")});
    exec(jeanne, QStringLiteral("UPDATE utilisateur SET u_nir = ?, u_naissance = ?, u_adresse = ?, u_codepostal = ?, "
                                "u_commune = ? WHERE u_id = 1;"),
         {QStringLiteral("2 84 05 75 123 456"), QDate(1984, 5, 17), QStringLiteral("12 rue des Lilas"),
          QStringLiteral("75011"), QStringLiteral("Paris")});
    exec(jeanne, QStringLiteral("INSERT INTO fichiersauvegardes (fs_id, fs_date) VALUES (1, ?);"), {QDate(2026, 2, 20)});
    const QString tournee = dossier(QStringLiteral("Tournée 2025.tm4"));
    const QString secret = dossier(QStringLiteral("Dossier protégé.tm4"), {.prenom = QStringLiteral("Paul"),
                                                                           .nom = QStringLiteral("Marceau"),
                                                                           .password = QStringLiteral("x"),
                                                                           .locked = 1});
    showKnown({jeanne, tournee, secret});
    // 'tournee' is opened so its row is marked; the selection is cleared for the first shot.
    openFromList(tournee);
    screen->filesList()->clearSelection();
    screen->show();
    EXPECT_TRUE(widgettesting::grabToPng(*screen, widgettesting::screenshotPath(QStringLiteral("datafile"),
                                                                                QStringLiteral("files-no-selection.png"))));
    ASSERT_TRUE(screen->selectFile(jeanne));
    EXPECT_TRUE(widgettesting::grabToPng(*screen, widgettesting::screenshotPath(QStringLiteral("datafile"),
                                                                                QStringLiteral("files-list.png"))));
    // The locked dossier is selected, not opened, so the shot shows its locked preview.
    ASSERT_TRUE(screen->selectFile(secret));
    EXPECT_TRUE(widgettesting::grabToPng(*screen, widgettesting::screenshotPath(QStringLiteral("datafile"),
                                                                                QStringLiteral("files-locked-preview.png"))));
    screen->showCloudsPopover(screen->cloudsButton());
    EXPECT_TRUE(widgettesting::grabToPng(*screen->cloudsPopover(),
                                         widgettesting::screenshotPath(QStringLiteral("datafile"),
                                                                       QStringLiteral("files-storage-popover.png"))));
    screen->cloudsPopover()->hide();
    // Opening the locked dossier closes the gate; a wrong password is tried so the shot shows the
    // pane after a refusal.
    openFromList(secret);
    ASSERT_TRUE(gateClosed());
    screen->protectedViewController()->password()->setText(QStringLiteral("faux"));
    screen->protectedViewController()->unlockButton()->click();
    EXPECT_TRUE(widgettesting::grabToPng(*screen, widgettesting::screenshotPath(QStringLiteral("datafile"),
                                                                                QStringLiteral("files-unlock.png"))));
}
