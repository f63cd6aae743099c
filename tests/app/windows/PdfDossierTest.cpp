// The PDF dossier: the window's sixteen switches and their first states, and
// the writing of the chosen sections into the dossier's folder.
#include "app/windows/PdfDossier.h"
#include "app/windows/PdfWindowController.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "base/TextView.h"
#include "datafile/Ecriture.h"

#include "AuxTesting.h"
#include "AutreProgramme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

using namespace auxtesting;
using namespace Qt::StringLiterals;

namespace {

// A screen that composes its report: one line naming it and the dossier.
class FakeScreen : public pdfReportProtocol {
public:
    // Every report name this screen was asked for. The name is recorded before the screen decides
    // whether to provide, so a screen that declines still shows it was asked.
    QStringList asked;
    QString line = u"Rapport"_s;
    // When false, composePdfReport returns false without writing to the view. This stands for a
    // screen with nothing to give for its section.
    bool provides = true;

    // Writes one text line into the view: line, the report name and the target file's name.
    // Changing line therefore changes the file's contents between two runs.
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override
    {
        asked << reportName;
        if (!provides)
            return false;
        view.insertText(line + u" "_s + reportName + u" "_s + QFileInfo(file).fileName());
        return true;
    }
};

// Reads the whole file, or returns an empty array when it cannot be opened. A missing file then
// compares as empty instead of stopping the test here.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PdfDossierTest : public WindowTest {
protected:
    // Each test starts with a data file outside the temporary storage folder and an opener that
    // records URLs. Returning true tells the dossier the folder was shown, so by default no alert
    // about written files is expected.
    void SetUp() override
    {
        WindowTest::SetUp();
        // If the temporary directory could not be made, its path would be empty and the tests
        // would run the "no storage folder" refusal instead.
        ASSERT_TRUE(storage.isValid());
        dossier.setFile(u"/ailleurs/Mon dossier.tm4"_s);
        dossier.setStorageFolder(storage.path());
        dossier.setFolderOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }

    // Builds SectionCount zeros with 1 at each given index. For example, choose({7, 9}) is all
    // zeros except positions 7 and 9, the list shape the window hands over.
    QList<qint64> choose(std::initializer_list<int> sections)
    {
        QList<qint64> choice(PdfDossier::SectionCount, 0);
        for (int s : sections)
            choice[s] = 1;
        return choice;
    }

    // The storage folder joined with the data file's name without its extension: "/ailleurs/Mon
    // dossier.tm4" gives "Mon dossier".
    QString folder() const { return QDir(storage.path()).filePath(u"Mon dossier"_s); }

    // Members are destroyed in reverse order of declaration, so the temporary directory and all
    // written into it goes only after the dossier.
    QTemporaryDir storage;
    PdfDossier dossier;
    // Every URL the dossier asked to open, in order. Tests compare its size with the number of
    // runs that wrote something.
    QList<QUrl> opened;
};

} // namespace

TEST_F(PdfDossierTest, TheWindowStartsWithItsFirstSwitchesAndHandsThemOver)
{
    PdfWindowController window;
    FakeController controller;
    window.setDelegate(&controller);

    // The sixteen switch states before any change, in section order: a 1 for each switch that
    // starts on.
    const QList<qint64> first = {1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(window.choice(), first);
    // The controls carry object names matching their accessors.
    EXPECT_EQ(window.activityEmployers()->objectName(), u"activityEmployers"_s);
    EXPECT_EQ(window.ssYear()->objectName(), u"ssYear"_s);

    // Segment 0 turns all sixteen switches on and segment 1 turns them all off. scopeHasChanged is
    // called directly after each selection.
    window.scopeButton()->setSelectedSegment(0);
    window.scopeHasChanged();
    EXPECT_EQ(window.choice(), QList<qint64>(16, 1));
    // Nothing reaches the controller before the generate button.
    EXPECT_TRUE(controller.calls.isEmpty());
    window.scopeButton()->setSelectedSegment(1);
    window.scopeHasChanged();
    EXPECT_EQ(window.choice(), QList<qint64>(16, 0));

    // With everything off, only the informations switch is turned on; it lands at index 9 of the
    // choice handed over.
    window.informations()->setOn(true);
    window.generate();
    // generate hands the whole choice to the delegate in a single willCreatePdfFolder call.
    EXPECT_EQ(controller.calls, QStringList{u"willCreatePdfFolder"_s});
    EXPECT_EQ(controller.pdfSections, choose({9}));
}

TEST_F(PdfDossierTest, WritesTheProvidedSectionsIntoTheDossierFolder)
{
    FakeScreen dashboard, employers, profile;
    dossier.setReportProvider(u"tableaudebord"_s, &dashboard);
    dossier.setReportProvider(u"employeurs"_s, &employers);
    dossier.setReportProvider(u"profil"_s, &profile);
    // The profile screen is asked but declines, so no file appears for it.
    profile.provides = false;

    // Employers, profile, dashboard and the tax statement, which no screen provides yet.
    dossier.willCreatePdfFolder(choose({7, 9, 10, 3}));

    // flags() keeps the choice last handed over: section 7 chosen, section 0 not.
    EXPECT_EQ(dossier.flags()[7], true);
    EXPECT_EQ(dossier.flags()[0], false);
    // Lists hidden files too, sorted by name, so a leftover temporary or hidden file would show up
    // in the comparison.
    QStringList written = QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Four sections are chosen but only two files appear: the profile declined and the tax
    // statement has no screen.
    EXPECT_EQ(written, (QStringList{u"Activité dans la période de référence.pdf"_s, u"Liste des employeurs.pdf"_s}));
    for (const QString &name : written)
        EXPECT_TRUE(contents(QDir(folder()).filePath(name)).startsWith("%PDF")) << name.toStdString();
    // Each screen is asked once, under its own report name.
    EXPECT_EQ(dashboard.asked, QStringList{u"tableaudebord"_s});
    EXPECT_EQ(profile.asked, QStringList{u"profil"_s});
    // A run that writes files opens the folder once, by its local file URL. The opener reports
    // success, so no alert follows.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(folder()));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(PdfDossierTest, WhereNoFileBrowserShowsTheFolderTheUserIsToldWhatWasWrittenWhere)
{
    FakeScreen dashboard, employers;
    dossier.setReportProvider(u"tableaudebord"_s, &dashboard);
    dossier.setReportProvider(u"employeurs"_s, &employers);
    // The opener returns this flag, so each case decides whether the folder counts as shown.
    bool shown = false;
    dossier.setFolderOpener([&shown](const QUrl &) { return shown; });
    // The message names the folder with native separators, as the user sees it.
    const QString where = QDir::toNativeSeparators(folder());
    const struct {
        QList<qint64> choice;
        bool shown;
        QString message;
    } cases[] = {
        {choose({7, 10}), false, u"2 fichiers ont été écrits dans « %1 »."_s.arg(where)},
        {choose({7}), false, u"1 fichier a été écrit dans « %1 »."_s.arg(where)},
        // Shown in the file browser, the folder says it all.
        {choose({7, 10}), true, QString()},
    };
    // The cases run in turn on the same folder. The count in a message is only of the files
    // written by that run: case two writes 1 even though case one left 2 there.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        presenter.alerts.clear();
        shown = c.shown;
        dossier.willCreatePdfFolder(c.choice);
        // An empty expected message marks the case where the folder was shown: no alert at all.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(presenter.alerts.isEmpty());
            continue;
        }
        ASSERT_EQ(presenter.alerts.size(), 1);
        EXPECT_EQ(presenter.alerts[0].title, u"Exports PDF"_s);
        EXPECT_EQ(presenter.alerts[0].message, c.message);
        EXPECT_EQ(presenter.alerts[0].button1, u"Fermer"_s);
    }

    // A section that could not be written (a folder stands in the way of
    // its file) is told in the same message.
    presenter.alerts.clear();
    shown = false;
    // Empties the folder, then puts a non-empty directory where the employers file goes.
    QDir(folder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder() + u"/Liste des employeurs.pdf/plein"_s));
    dossier.willCreatePdfFolder(choose({7, 10}));
    ASSERT_EQ(presenter.alerts.size(), 1);
    // The failed section is told first, then a blank line, then the count: 2 chosen, 1 written.
    EXPECT_TRUE(presenter.alerts[0].message.startsWith(u"La section « Liste des employeurs »"_s))
        << presenter.alerts[0].message.toStdString();
    EXPECT_TRUE(presenter.alerts[0].message.endsWith(u"\n\n1 fichier a été écrit dans « %1 »."_s.arg(where)))
        << presenter.alerts[0].message.toStdString();
}

TEST_F(PdfDossierTest, NothingWrittenCreatesNoFolderAndOpensNothing)
{
    FakeScreen employers;
    dossier.setReportProvider(u"employeurs"_s, &employers);
    // Two choices that write nothing: no section at all, and sections with no registered screen
    // (only employers is registered).
    for (const QList<qint64> &choice : {choose({}), choose({0, 3, 15})}) {
        EXPECT_EQ(dossier.exportPDFDossier(), 0);
        dossier.willCreatePdfFolder(choice);
        // With nothing written, not even the dossier folder is made, and nothing is opened.
        EXPECT_FALSE(QFileInfo::exists(folder()));
        EXPECT_TRUE(opened.isEmpty());
    }
    // Section 7 is never chosen here, so the employers screen is never asked.
    EXPECT_TRUE(employers.asked.isEmpty());
}

TEST_F(PdfDossierTest, RefusesWithoutStorageFolderOrDossier)
{
    FakeScreen employers;
    dossier.setReportProvider(u"employeurs"_s, &employers);

    // An empty storage folder is refused first, with its own message.
    dossier.setStorageFolder(u""_s);
    dossier.willCreatePdfFolder(choose({7}));
    dossier.setStorageFolder(storage.path());
    // Then a storage folder but no data file. The two alerts differ even in title: "Exports PDF"
    // and "Export PDF".
    dossier.setFile(u""_s);
    dossier.willCreatePdfFolder(choose({7}));

    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts[0].title, u"Exports PDF"_s);
    EXPECT_EQ(presenter.alerts[0].message, u"Vous n'avez pas encore précisé de dossier de stockage."_s);
    EXPECT_EQ(presenter.alerts[1].title, u"Export PDF"_s);
    EXPECT_EQ(presenter.alerts[1].message,
              u"Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un."_s);
    EXPECT_EQ(presenter.alerts[1].button1, u"Fermer"_s);
    // Neither refusal reaches a screen or the opener.
    EXPECT_TRUE(employers.asked.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PdfDossierTest, AFolderThatCannotBeMadeIsToldNamingTheSection)
{
    FakeScreen employers;
    dossier.setReportProvider(u"employeurs"_s, &employers);
    // A regular file stands where the storage folder should be.
    {
        // A regular file named "fichier" sits in the storage path, so "fichier/Tramelo" can never
        // be made as a folder.
        QFile file(storage.filePath(u"fichier"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    dossier.setStorageFolder(storage.filePath(u"fichier/Tramelo"_s));
    dossier.willCreatePdfFolder(choose({7}));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, u"Exports PDF"_s);
    // The alert names the section whose file could not be written.
    EXPECT_TRUE(presenter.alerts.first().message.contains(u"« Liste des employeurs »"_s));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PdfDossierTest, AMissingStorageFolderIsMadeWithItsParents)
{
    FakeScreen employers;
    dossier.setReportProvider(u"employeurs"_s, &employers);
    // A new account: the documents folder itself is not there yet.
    const QString stockage = storage.filePath(u"Documents/Tramelo"_s);
    // Neither the storage folder nor its parent exists yet. The run makes both, plus the dossier
    // folder, without any alert.
    dossier.setStorageFolder(stockage);
    dossier.willCreatePdfFolder(choose({7}));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(stockage).filePath(u"Mon dossier/Liste des employeurs.pdf"_s)));
}

TEST_F(PdfDossierTest, ASectionWrittenAgainReplacesTheLastOne)
{
    FakeScreen employers;
    dossier.setReportProvider(u"employeurs"_s, &employers);
    dossier.willCreatePdfFolder(choose({7}));
    const QString path = QDir(folder()).filePath(u"Liste des employeurs.pdf"_s);
    const QByteArray first = contents(path);
    // A longer line makes the second file's contents differ from the first.
    employers.line = u"Une liste bien plus longue que la première, pour que le fichier change"_s;
    dossier.willCreatePdfFolder(choose({7}));
    EXPECT_NE(contents(path), first);
    // After the second run only the one file remains: replacing it leaves no temporary or backup
    // beside it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Liste des employeurs.pdf"_s});
    // Each run that writes opens the folder, so two runs give two opens.
    EXPECT_EQ(opened.size(), 2);
}

// A pipe where a section's file goes is not replaced by it: told, and left as it is.
TEST_F(PdfDossierTest, ASectionIsNeverWrittenOverWhatIsNoPlainFile)
{
    FakeScreen employers;
    dossier.setReportProvider(u"employeurs"_s, &employers);
    // The dossier folder is made first so the pipe can be created inside it.
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString path = QDir(folder()).filePath(u"Liste des employeurs.pdf"_s);
    // mkfifo creates a named pipe, owner read and write, where the employers file goes; it returns
    // 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    dossier.willCreatePdfFolder(choose({7}));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, u"Exports PDF"_s);
    // The alert carries the text fichiers::refusDeDestination gives for this path.
    EXPECT_TRUE(presenter.alerts.first().message.contains(fichiers::refusDeDestination(path)))
        << qPrintable(presenter.alerts.first().message);
    struct stat etat {};
    // stat still reports a FIFO at the path: the pipe was neither removed nor replaced.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
    // QDir::System makes the listing include FIFOs. The only entry being the pipe shows nothing
    // else was left beside it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{u"Liste des employeurs.pdf"_s});
}

// A section goes through a temporary file of the program's own: the user's
// files beside it stay as they are, whatever their names, and what a write of
// that section killed half-way left is removed by the next one.
TEST_F(PdfDossierTest, ASectionLeavesTheUsersFilesAndRemovesWhatAKilledWriteLeft)
{
    FakeScreen employers;
    dossier.setReportProvider(u"employeurs"_s, &employers);
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString path = QDir(folder()).filePath(u"Liste des employeurs.pdf"_s);
    // Three user files named like what a writer might put beside its target. Each holds its own
    // name, so any change to them can be seen afterwards.
    const QStringList siens = {u"Liste des employeurs.pdf.temp"_s, u".Liste des employeurs.pdf.backup"_s,
                               u".Liste des employeurs.pdf.abc123"_s};
    for (const QString &nom : siens) {
        QFile file(QDir(folder()).filePath(nom));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nom.toUtf8());
    }
    // tueeEnEcrivantLeFichier leaves what an interrupted write of path left behind; the next
    // assert shows it adds exactly one file.
    tueeEnEcrivantLeFichier(path);
    // Three user files plus the one leftover.
    ASSERT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), siens.size() + 1);

    dossier.willCreatePdfFolder(choose({7}));
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(contents(path).startsWith("%PDF"));
    // Expected afterwards: the user files plus the section's file, four names against five before,
    // so the leftover is gone.
    QStringList attendus = siens;
    attendus << u"Liste des employeurs.pdf"_s;
    attendus.sort();
    // Joined into strings so a failure prints both lists readably.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u" | "_s).toStdString(),
              attendus.join(u" | "_s).toStdString());
    // Each user file still holds exactly its own name.
    for (const QString &nom : siens)
        EXPECT_EQ(contents(QDir(folder()).filePath(nom)), nom.toUtf8()) << qPrintable(nom);
}

TEST_F(PdfDossierTest, TheStorageFolderIsTheDossierFolderPreferenceUnlessSet)
{
    // This dossier has no storage folder set, so it falls back to the "prefsStockage" preference.
    PdfDossier plain;
    // Only the part after the last dot is removed, giving "Dossier 2025.v2".
    plain.setFile(u"/x/Dossier 2025.v2.tm4"_s);
    prefs::writeText(u"prefsStockage"_s, storage.path());
    EXPECT_EQ(plain.storageFolder(), storage.path());
    // The name of the data file without its extension.
    EXPECT_EQ(plain.dossierFolder(), QDir(storage.path()).filePath(u"Dossier 2025.v2"_s));
    // Never the storage folder's parent.
    plain.setFile(u"/x/...tm4"_s);
    // Removing the part after the last dot from "...tm4" would leave ".."; the whole name is kept
    // instead.
    EXPECT_EQ(plain.dossierFolder(), QDir(storage.path()).filePath(u"...tm4"_s));
}

TEST_F(PdfDossierTest, TheWindowOpensOnlyWithADossier)
{
    PdfWindowController window;
    QWidget main;
    main.resize(900, 600);
    // With no data file, the window is refused with one alert and stays hidden.
    dossier.setFile(u""_s);
    EXPECT_FALSE(dossier.afficheFenetrePDF(window, &main));
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, u"Export PDF"_s);

    dossier.setFile(u"/x/a.tm4"_s);
    EXPECT_TRUE(dossier.afficheFenetrePDF(window, &main));
    EXPECT_TRUE(window.isVisible());
    // On success the window's delegate is the dossier itself, so its generate button reaches
    // willCreatePdfFolder.
    EXPECT_EQ(window.delegate(), static_cast<pdfProtocol *>(&dossier));
}
