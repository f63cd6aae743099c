// The start assistant: its pages, the new-dossier description it hands over,
// the example dossier it writes, and what it refuses before writing anything.
#include "app/windows/Assistant.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "base/Functions.h"
#include "base/Preferences.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"

#include "../../devtool/EcritureInterrompue.h"
#include "AuxTesting.h"
#include "TestDossier.h"
#include "datafile/Lock.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace auxtesting;
using namespace Qt::StringLiterals;

namespace {

class AssistantTest : public WindowTest {
protected:
    // Builds a dossier subfolder inside the temporary directory, records it both as the storage
    // preference and as the assistant's default folder, and wires the fakes in as delegates. Each
    // test then starts with an assistant whose outgoing calls land in objects it can inspect.
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every later path is built inside this directory, so the fixture stops here if it could
        // not be made.
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(u"Tramelo"_s);
        // The storage preference and the default folder name the same subfolder, so either source
        // gives dossierFolder(), which later tests expect as the fallback.
        prefs::writeText(u"prefsStockage"_s, dossierFolder());
        assistant.setDefaultFolder(dossierFolder());
        // The same FakeFiles object serves as both the tab delegate and the main delegate, so
        // files.calls collects calls from both roles in a single list.
        assistant.setDelegateTab(&files);
        assistant.setDelegate(&files);
        assistant.setDelegate2(&controller);
    }

    // This is the subfolder created in SetUp, and the folder the assistant falls back to when no
    // other folder has been used.
    QString dossierFolder() const { return folder.filePath(u"Tramelo"_s); }

    // The window shown, as the main window controller shows it.
    void show() { assistant.showWindow(); }

    // The form filled in up to its third page.
    void fillForm(const QString &name)
    {
        // Walks the pages in order. The person's fields are set on the first page before moving to
        // the second, and the rate and date before moving to the third, so the form is complete
        // and valid when a test calls createFile.
        show();
        assistant.newFile();
        // Index 1 of the title list: the description test expects civiliteId 2, so the id handed
        // over is the index plus one.
        assistant.createNewFileCivilite()->setCurrentIndex(1);
        assistant.createNewFilePrenom()->setText(u"Eloan"_s);
        assistant.createNewFileNom()->setText(u"Tarnelle"_s);
        // Index 2 of the job list becomes emploiId 3 in the description, the same index-plus-one
        // mapping as the title.
        assistant.createNewFileEmploi()->setCurrentIndex(2);
        assistant.showNewFileTab2();
        assistant.createNewFileDateOuvertureDesDroits()->setDate(QDate(2025, 3, 1));
        // A comma decimal, as a French user types it; the description carries 48.25.
        assistant.createNewFileTaux()->setText(u"48,25"_s);
        assistant.createNewFileAbattement()->setOn(true);
        assistant.createNewFileAutoEntrepreneur()->setOn(true);
        // Segment 0 is checked later as ecranSuivant 0.
        assistant.createNewFileBttnChoice()->setSelectedSegment(0);
        assistant.showNewFileTab3();
        // The temporary root, not the dossier subfolder, so the expected path is
        // folder.filePath(name + ".tm4").
        assistant.setCreateNewFileFolder(folder.path());
        // No extension is typed: createFile adds ".tm4", as the description test shows.
        assistant.createNewFileFilename()->setText(name);
    }

    // Declared first, so it is destroyed last and outlives everything the assistant may still
    // touch.
    QTemporaryDir folder;
    FakeController controller;
    FakeFiles files;
    // Declared last, so it is destroyed first, before the fakes whose addresses it was given in
    // SetUp.
    Assistant assistant;
};

// The user's trash, in the test's own data folder.
QString trashFolder()
{
    // A new account has no data folder yet: the trash must be made there all the same.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Emptying the whole data location models an account that has no data folder yet. The function
    // only returns the expected path and creates nothing, so the test proves the assistant builds
    // the trash folder itself.
    QDir(data).removeRecursively();
    // This is the freedesktop trash layout: the moved files go under Trash/files, and their
    // .trashinfo records go under Trash/info.
    return data + u"/Trash/files"_s;
}

} // namespace

TEST_F(AssistantTest, PreparesItsPagesOnceWhenTheWindowIsFirstBuilt)
{
    // A last-used folder seeds both the new-dossier folder and the example folder, as the two
    // checks below show.
    prefs::writeText(u"filesLastPath"_s, folder.path());
    // A stored value of 1 turns the launch switch on when the pages are prepared.
    prefs::writeInt(u"ShowAssistant"_s, 1);
    // The path need not exist: recording an open dossier is enough to enable and turn on the copy
    // switch.
    assistant.setFile(u"/un/dossier.tm4"_s);
    show();

    QStringList pages;
    // Page names are collected in stack order. The order matters because activeTab and indexOfPage
    // work with indexes into this stack.
    for (int i = 0; i < assistant.tabs()->count(); ++i)
        pages << assistant.tabs()->widget(i)->objectName();
    EXPECT_EQ(pages, (QStringList{u"mainTab"_s, u"newFileTab"_s, u"newFileTab2"_s, u"newFileTab3"_s,
                                  u"sampleFileTab"_s, u"oldFile"_s}));
    EXPECT_EQ(assistant.selectedPage(), u"mainTab"_s);
    EXPECT_EQ(assistant.activeTab(), 0);
    EXPECT_TRUE(assistant.showOnLaunch()->isOn());
    EXPECT_EQ(assistant.createNewFileFolder(), folder.path());
    EXPECT_EQ(assistant.sampleFolder(), folder.path());

    QStringList jobs;
    for (int i = 0; i < assistant.sampleJob()->count(); ++i)
        jobs << assistant.sampleJob()->itemText(i);
    EXPECT_EQ(jobs, (QStringList{u"Artiste uniquement"_s, u"Technicien uniquement"_s, u"Artiste et Technicien"_s}));
    EXPECT_EQ(assistant.createNewFileCivilite()->itemText(0), u"Mme"_s);
    EXPECT_EQ(assistant.createNewFileCivilite()->itemText(2), u"Mr"_s);
    EXPECT_EQ(assistant.createNewFileEmploi()->itemText(1), u"Ouvrier"_s);
    // With no date chosen yet, the opening of rights defaults to today.
    EXPECT_EQ(assistant.createNewFileDateOuvertureDesDroits()->date(), QDate::currentDate());
    // A dossier is open: a copy of it can be made before the example.
    EXPECT_TRUE(assistant.sampleBackup()->isOn());
    EXPECT_TRUE(assistant.sampleBackup()->isEnabled());
    EXPECT_FALSE(assistant.createNewFileLock()->isOn());
}

TEST_F(AssistantTest, WithoutAnOpenDossierNoCopyIsOffered)
{
    // Neither setFile nor a last-used folder preference is set here, so both the copy switch and
    // the folder fall back to their defaults.
    show();
    EXPECT_FALSE(assistant.sampleBackup()->isOn());
    EXPECT_FALSE(assistant.sampleBackup()->isEnabled());
    // No folder used yet: the dossier folder.
    EXPECT_EQ(assistant.createNewFileFolder(), dossierFolder());
}

TEST_F(AssistantTest, OffersThePredecessorsFileAtTheFirstLaunchOnly)
{
    // Two empty files are made, and the label below shows the ".nvw" one. When both are present,
    // that file is the one offered.
    for (const QString &name : {u"nuvra.nv3"_s, u"nuvra.nvw"_s}) {
        QFile old(QDir(dossierFolder()).filePath(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    // A fresh preference store counts one launch, and this precondition is what makes the offer
    // appear.
    ASSERT_EQ(prefs::readInt(u"Launches"_s), 1);
    show();
    EXPECT_EQ(assistant.selectedPage(), u"oldFile"_s);
    EXPECT_EQ(assistant.activeTab(), assistant.indexOfPage(u"oldFile"_s));
    EXPECT_EQ(assistant.lblOldFile()->text(), u"nuvra.nvw"_s);

    // Opening the offered file sends its full path to the files delegate's openFile without an
    // open panel, then hides the assistant.
    assistant.openOldFile();
    EXPECT_FALSE(assistant.isVisible());
    EXPECT_EQ(files.calls, QStringList{u"openFile"_s});
    EXPECT_EQ(files.openedPath, QDir(dossierFolder()).filePath(u"nuvra.nvw"_s));
    EXPECT_FALSE(files.withOpenPanel);

    // A later launch offers nothing, whatever the folder holds.
    prefs::writeInt(u"Launches"_s, 2);
    // A fresh assistant is used so that page preparation runs again under the new launch count.
    // Calling windowDidLoad alone is enough to prepare its pages without showing it.
    Assistant later;
    later.setDefaultFolder(dossierFolder());
    later.windowDidLoad();
    EXPECT_EQ(later.selectedPage(), u"mainTab"_s);
    EXPECT_TRUE(later.oldFilePath().isEmpty());
}

TEST_F(AssistantTest, HandsTheTwelveValuesOfTheNewDossierToTheController)
{
    fillForm(u"Mon dossier"_s);
    // createFile returns true only once the description has reached the controller.
    ASSERT_TRUE(assistant.createFile());

    ASSERT_TRUE(controller.description.has_value());
    const DescriptionNouveauFichier &d = *controller.description;
    const QString path = folder.filePath(u"Mon dossier.tm4"_s);
    EXPECT_EQ(d.chemin, path);
    // The abattement switch was on, so the state is 1.
    EXPECT_EQ(d.abattementState, 1);
    EXPECT_DOUBLE_EQ(d.taux, 48.25);
    EXPECT_EQ(d.emploiId, 3);
    EXPECT_EQ(d.ouvertureDesDroits, QDate(2025, 3, 1));
    EXPECT_EQ(d.civiliteId, 2);
    EXPECT_EQ(d.prenom, u"Eloan"_s);
    EXPECT_EQ(d.nom, u"Tarnelle"_s);
    EXPECT_EQ(d.ecranSuivant, 0);
    EXPECT_TRUE(d.autoEntrepreneur);
    // The lock switch stayed off, so the description reports the dossier as unlocked.
    EXPECT_EQ(d.verrouille, 0);

    // The assistant remembers the new path, stores its folder as the last-used folder and adds the
    // path to the recent-files list.
    EXPECT_EQ(assistant.db_path(), path);
    EXPECT_EQ(prefs::readText(u"filesLastPath"_s), folder.path());
    EXPECT_TRUE(prefs::readList(u"Files"_s).contains(path));
    EXPECT_FALSE(assistant.isVisible());
    // The assistant writes nothing itself: the controller creates the dossier.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(AssistantTest, TheLockDecidesWhetherThePasswordReachesTheDossier)
{
    // The two cases are a lock with matching password and confirmation, and no lock with a
    // password that does not match its confirmation. The second case shows that the confirmation
    // is not checked and nothing is kept when the lock is off.
    struct Case {
        const char *name;
        bool lock;
        QString password;
        QString confirmation;
    };
    const Case cases[] = {
        {"verrou", true, u"secret été"_s, u"secret été"_s},
        {"sans verrou", false, u"oublié"_s, u"autre"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The controller fake is shared across iterations, so the previous description is cleared
        // first.
        controller.description.reset();
        // The case name doubles as the file name, so each iteration writes a separate dossier.
        fillForm(QString::fromUtf8(c.name));
        assistant.createNewFileLock()->setOn(c.lock);
        // switchIsLocked is called after setOn, as a click on the switch would trigger, so the
        // assistant acts on the new state.
        assistant.switchIsLocked();
        assistant.createNewFilePassword()->setText(c.password);
        assistant.createNewFileConfirm()->setText(c.confirmation);
        ASSERT_TRUE(assistant.createFile());
        ASSERT_TRUE(controller.description.has_value());
        const DescriptionNouveauFichier &d = *controller.description;
        EXPECT_EQ(d.verrouille, c.lock ? 1 : 0);

        // What the controller then does with it.
        Fichiers fichiers(d.chemin, d.abattementState, d.taux, d.emploiId, d.ouvertureDesDroits, d.civiliteId,
                          d.prenom, d.nom, d.autoEntrepreneur, d.motDePasse, d.verrouille);
        // nouveauV4 writes the dossier on disk, which the checks below then read back.
        ASSERT_TRUE(fichiers.nouveauV4());
        EXPECT_EQ(verrou::isFileLocked(d.chemin), c.lock);
        sql::Connection db(d.chemin, sql::OpenMode::ReadOnly);
        const QString stored = db.scalarText(u"SELECT f_password FROM file WHERE f_id = 1;"_s);
        if (c.lock) {
            // The stored value differs from the typed password, yet isPassword still recognises it
            // against the file.
            EXPECT_NE(stored, c.password);
            EXPECT_TRUE(verrou::isPassword(c.password, d.chemin));
        } else {
            // With the lock off, the column stays empty even though a password was typed.
            EXPECT_TRUE(stored.isEmpty()) << stored.toStdString();
        }
    }
}

TEST_F(AssistantTest, RefusesABadFormBeforeWritingAnything)
{
    // A regular file where a folder should be: no folder can be made under it.
    {
        // A plain file stands where the bad-folder case wants a directory, so the folder
        // "fichier/…" can never be created.
        QFile file(folder.filePath(u"fichier"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char *name;
        QString filename;
        QString rate;
        QString nom;
        bool lockWithoutPassword;
        bool badFolder;
        QString message;
        QString page;
        // An invalid default means the date set by fillForm is left as it is.
        QDate ouverture = {};
    };
    const QString page3 = u"newFileTab3"_s;
    // Each case breaks one rule and expects one alert plus the page that owns the faulty field.
    // Filename faults return to the third page, the rate and date to the second, and the person's
    // name to the first.
    const Case cases[] = {
        {"nom vide", u"   "_s, u"48"_s, u"Tarnelle"_s, false, false, u"Indiquez le nom du fichier à créer."_s, page3},
        {"barre oblique", u"../ailleurs"_s, u"48"_s, u"Tarnelle"_s, false, false,
         u"Le nom du fichier ne peut pas contenir le caractère « / »."_s, page3},
        {"point initial", u".cache"_s, u"48"_s, u"Tarnelle"_s, false, false,
         u"Le nom du fichier ne peut pas commencer par un point."_s, page3},
        {"taux illisible", u"dossier"_s, u"quarante"_s, u"Tarnelle"_s, false, false,
         u"L'allocation journalière doit être un montant en euros, par exemple 48,25."_s, u"newFileTab2"_s},
        {"taux négatif", u"dossier"_s, u"-3"_s, u"Tarnelle"_s, false, false,
         u"L'allocation journalière doit être un montant en euros, par exemple 48,25."_s, u"newFileTab2"_s},
        {"nom de la personne vide", u"dossier"_s, u"48"_s, u"  "_s, false, false,
         u"Indiquez le nom de la personne à qui appartient ce dossier."_s, u"newFileTab"_s},
        {"verrou sans mot de passe", u"dossier"_s, u"48"_s, u"Tarnelle"_s, true, false,
         u"Le mot de passe ne peut pas être vide : choisissez-en un, ou laissez le fichier sans verrouillage."_s,
         page3},
        {"dossier impossible à créer", u"dossier"_s, u"48"_s, u"Tarnelle"_s, false, true,
         u"Le dossier « %1 » n'a pas pu être créé : choisissez un autre dossier."_s.arg(
             folder.filePath(u"fichier/Tramelo"_s)),
         page3},
        // A technician's first period of 304 days must end by 31/12/9999.
        {"première période après 9999", u"dossier"_s, u"48"_s, u"Tarnelle"_s, false, false,
         u"La date « Ouverture des droits » ne peut pas être après le 03/03/9999."_s, u"newFileTab2"_s,
         QDate(9999, 3, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts pile up across iterations, so they are cleared before each case to count exactly
        // one.
        presenter.alerts.clear();
        fillForm(c.filename);
        // These override the valid rate and name that fillForm entered, so only the case's own
        // value is wrong.
        assistant.createNewFileTaux()->setText(c.rate);
        assistant.createNewFileNom()->setText(c.nom);
        if (c.lockWithoutPassword) {
            assistant.createNewFileLock()->setOn(true);
            assistant.switchIsLocked();
        }
        if (c.badFolder)
            assistant.setCreateNewFileFolder(folder.filePath(u"fichier/Tramelo"_s));
        if (c.ouverture.isValid())
            assistant.createNewFileDateOuvertureDesDroits()->setDate(c.ouverture);
        // A refused form hands nothing over, leaves the assistant open and shows the owning page.
        EXPECT_FALSE(assistant.createFile());
        EXPECT_FALSE(controller.description.has_value());
        EXPECT_TRUE(assistant.isVisible());
        EXPECT_EQ(assistant.selectedPage(), c.page);
        ASSERT_EQ(presenter.alerts.size(), 1);
        EXPECT_EQ(presenter.alerts.first().title, u"Nouveau fichier"_s);
        EXPECT_EQ(presenter.alerts.first().message, c.message);
    }
    // No refused case added anything to the recent-files list.
    EXPECT_TRUE(prefs::readList(u"Files"_s).isEmpty());
    // Only the plain file prepared above is left: no dossier file was written by any case.
    // Directories are not listed by QDir::Files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"fichier"_s});
}

TEST_F(AssistantTest, ADifferentConfirmationIsRefusedAndShownInOrange)
{
    fillForm(u"dossier"_s);
    assistant.createNewFileLock()->setOn(true);
    assistant.switchIsLocked();
    assistant.createNewFilePassword()->setText(u"un"_s);
    assistant.createNewFileConfirm()->setText(u"deux"_s);
    // A mismatched confirmation is refused without an alert; the only sign is the confirmation
    // field's text colour.
    EXPECT_FALSE(assistant.createFile());
    EXPECT_FALSE(controller.description.has_value());
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(assistant.createNewFileConfirm()->palette().color(QPalette::Text), Functions::orange());
    EXPECT_TRUE(assistant.isVisible());
}

TEST_F(AssistantTest, AnExistingDossierIsReplacedOnlyWhenTheUserAgrees)
{
    // A real dossier on disk; its bytes are kept so the check below can prove that declining
    // changed nothing.
    TestDossier existing{TestDossier::Nouveau{}};
    const QString path = existing.path();
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The base name without the extension, so that once createFile adds ".tm4" the path is the
    // existing dossier's path.
    fillForm(QFileInfo(path).completeBaseName());
    assistant.setCreateNewFileFolder(QFileInfo(path).absolutePath());

    // The default answer keeps the file.
    EXPECT_FALSE(assistant.createFile());
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions.first().proceed, u"Remplacer"_s);
    EXPECT_EQ(presenter.questions.first().cancel, u"Annuler"_s);
    EXPECT_FALSE(controller.description.has_value());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    kept.close();

    // Agreed: the old file goes to the trash, then the new dossier is handed over.
    const QString trash = trashFolder();
    // One "yes" is queued for the next question.
    presenter.answerQuestions({true});
    EXPECT_TRUE(assistant.createFile());
    EXPECT_FALSE(QFileInfo::exists(path));
    // The old dossier is moved into the trash folder under its own file name.
    EXPECT_TRUE(QFileInfo::exists(QDir(trash).filePath(QFileInfo(path).fileName())));
    // The trash record must not be written relative to the process's working directory.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(u"info/"_s + QFileInfo(path).fileName() + u".trashinfo"_s)));
    ASSERT_TRUE(controller.description.has_value());
    EXPECT_EQ(controller.description->chemin, path);
}

// A pipe of the new dossier's name is no file the user may have replaced:
// told, without a question, and left where it is.
TEST_F(AssistantTest, APipeOfTheNameIsRefusedWithoutAQuestion)
{
    // This local directory shadows the fixture's folder; fillForm still sets the fixture path,
    // which the next lines then override.
    QTemporaryDir folder;
    const QString tube = folder.filePath(u"tube.tm4"_s);
    // A named pipe with mode 0600 takes the dossier's name, and the test stops if it cannot be
    // made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    fillForm(u"tube"_s);
    assistant.setCreateNewFileFolder(folder.path());
    // A queued "yes" would approve a replacement, so an empty question list below proves that no
    // question was asked at all.
    presenter.answerQuestions({true});
    EXPECT_FALSE(assistant.createFile());
    EXPECT_TRUE(presenter.questions.isEmpty());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().message, fichiers::refusDeDestination(tube));
    EXPECT_FALSE(controller.description.has_value());
    // After the refusal the name is still a FIFO: it was neither moved nor replaced.
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(tube).constData(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
}

// A write of a dossier was killed and its journal waits beside the name:
// told, without a question, before the assistant closes or anything is
// written, listed or put in the trash; the journal is left as it was.
TEST_F(AssistantTest, AJournalBesideTheNameIsToldBeforeAnythingIsDone)
{
    QTemporaryDir ailleurs;
    const QString nouveau = folder.filePath(u"Nouveau.tm4"_s);
    // Per the test's comment, this helper from the devtool folder leaves a journal of an
    // interrupted write beside the name in folder, with a second path elsewhere.
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(nouveau, ailleurs.filePath(u"Nouveau.tm4"_s)));
    // Still there, beside its journal: replacing it would leave the journal to the example.
    const QString demo = folder.filePath(u"Démo.tm4"_s);
    ASSERT_NO_FATAL_FAILURE(journalLaisseSeul(demo, ailleurs.filePath(u"Démo.tm4"_s)));
    // Renaming the example dossier back puts it beside its journal. This gives both situations: a
    // journal alone for the new dossier, and a journal beside a dossier for the example.
    ASSERT_TRUE(QFile::rename(ailleurs.filePath(u"Démo.tm4"_s), demo));
    // Captures every file in the folder, hidden ones included, as its name plus base64 content,
    // sorted by name. Any new, removed or changed byte makes two snapshots differ.
    const auto contenu = [&] {
        QStringList octets;
        for (const QString &nom : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        {
            QFile fichier(folder.filePath(nom));
            octets << nom + u' ' + QString::fromLatin1((fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray()).toBase64());
        }
        return octets;
    };
    const QStringList avant = contenu();
    // Two "yes" answers are queued, so either attempt would have been approved had a question been
    // asked.
    presenter.answerQuestions({true, true});

    fillForm(u"Nouveau"_s);
    EXPECT_FALSE(assistant.createFile());
    EXPECT_TRUE(assistant.isVisible());
    // Moves to the example page so that its folder and name fields are the ones used.
    assistant.sampleFile();
    assistant.setSampleFolder(folder.path());
    assistant.sampleFilename()->setText(u"Démo"_s);
    EXPECT_FALSE(assistant.createSampleFile());

    EXPECT_TRUE(presenter.questions.isEmpty());
    // One alert per attempt, in the order the attempts were made.
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.at(0).message, fichiers::refusDuJournal(nouveau));
    EXPECT_EQ(presenter.alerts.at(1).message, fichiers::refusDuJournal(demo));
    EXPECT_FALSE(controller.description.has_value());
    // The controller received no call at all, not even for the example.
    EXPECT_TRUE(controller.calls.isEmpty());
    EXPECT_FALSE(prefs::readList(u"Files"_s).contains(nouveau));
    EXPECT_EQ(contenu(), avant);
}

TEST_F(AssistantTest, NeverReplacesTheOpenDossier)
{
    TestDossier open{TestDossier::Nouveau{}};
    assistant.setFile(open.path());
    fillForm(QFileInfo(open.path()).completeBaseName());
    // Typed with its extension: the same file.
    assistant.createNewFileFilename()->setText(QFileInfo(open.path()).fileName());
    assistant.setCreateNewFileFolder(QFileInfo(open.path()).absolutePath());
    // The queued "yes" stays unused: the open dossier is refused outright rather than asked about.
    presenter.answerQuestions({true});
    EXPECT_FALSE(assistant.createFile());
    EXPECT_TRUE(presenter.questions.isEmpty());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(presenter.alerts.first().message.contains(u"est le fichier ouvert"_s));
    EXPECT_TRUE(QFileInfo::exists(open.path()));
}

TEST_F(AssistantTest, WritesTheExampleDossierAndHasItOpened)
{
    show();
    assistant.sampleFile();
    // Job index 1 in the example list is stored as emploi id 3, so this list does not use the
    // index-plus-one mapping of the new-dossier form.
    assistant.sampleJob()->setCurrentIndex(1);
    assistant.setSampleFolder(folder.path());
    assistant.sampleFilename()->setText(u"Démo"_s);
    ASSERT_TRUE(assistant.createSampleFile());

    const QString path = folder.filePath(u"Démo.tm4"_s);
    ASSERT_TRUE(QFileInfo::exists(path));
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalarInt(u"SELECT u_emploi_id FROM utilisateur WHERE u_id = 1;"_s), 3);
    EXPECT_EQ(db.scalarInt(u"SELECT f_demo FROM file WHERE f_id = 1;"_s), 1);
    // The example is opened through the files delegate's ouvertureBaseSQLite, not through
    // openFile.
    EXPECT_EQ(files.calls, QStringList{u"ouvertureBaseSQLite"_s});
    EXPECT_EQ(files.openedPath, path);
    EXPECT_EQ(controller.calls, QStringList{u"didCreateExampleFile"_s});
    EXPECT_EQ(controller.examplePath, path);
    EXPECT_EQ(assistant.file(), path);
    EXPECT_FALSE(assistant.isVisible());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Démo.tm4"_s});
}

TEST_F(AssistantTest, CopiesTheOpenDossierBeforeTheExample)
{
    TestDossier::Nouveau answers;
    answers.nom = u"Tarnelle"_s;
    TestDossier open{answers};
    assistant.setFile(open.path());
    show();
    assistant.setSampleFolder(folder.path());
    // The copy goes into the dossier folder, not the example folder, named "Copie de " followed by
    // the open dossier's file name.
    const QString copy = QDir(dossierFolder()).filePath(u"Copie de "_s + QFileInfo(open.path()).fileName());
    {
        // An older copy already in place is what makes the assistant ask before overwriting it.
        QFile older(copy);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("ancienne copie");
    }

    // An older copy is replaced only when the user agrees: declined, nothing happens.
    EXPECT_FALSE(assistant.createSampleFile());
    EXPECT_EQ(presenter.questions.size(), 1);
    // The example's default name is "Exemple", as the blank-showing test confirms.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"Exemple.tm4"_s)));
    EXPECT_TRUE(controller.calls.isEmpty());

    presenter.answerQuestions({true});
    ASSERT_TRUE(assistant.createSampleFile());
    // The copy is the open dossier, as a whole.
    sql::Connection copied(copy, sql::OpenMode::ReadOnly);
    EXPECT_EQ(copied.scalarText(u"SELECT u_nom FROM utilisateur WHERE u_id = 1;"_s), u"Tarnelle"_s);
    const QString tables = u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';"_s;
    // A matching table count against the open dossier shows the whole database was copied, not
    // just one table.
    EXPECT_EQ(copied.scalarInt(tables), open.scalarInt(tables));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"Exemple.tm4"_s)));
}

TEST_F(AssistantTest, WithoutANameTheExampleIsNotWrittenButTheRestHappens)
{
    TestDossier open{TestDossier::Nouveau{}};
    assistant.setFile(open.path());
    show();
    assistant.setSampleFolder(folder.path());
    // With an empty name, no example is written and the files delegate gets no call. The copy is
    // still made, and the controller is still told, with the open dossier's path.
    assistant.sampleFilename()->clear();
    ASSERT_TRUE(assistant.createSampleFile());
    EXPECT_TRUE(files.calls.isEmpty());
    EXPECT_EQ(controller.examplePath, open.path());
    EXPECT_TRUE(QFileInfo::exists(QDir(dossierFolder()).filePath(u"Copie de "_s + QFileInfo(open.path()).fileName())));
    EXPECT_FALSE(assistant.isVisible());
}

TEST_F(AssistantTest, TheMainPageHandsEachChoiceOver)
{
    struct Case {
        const char *name;
        // Each action is a member function pointer taking the sender; the cases pass nullptr as
        // that sender.
        void (Assistant::*action)(QObject *);
        QStringList controllerCalls;
        QStringList filesCalls;
    };
    const Case cases[] = {
        {"ouvrir", &Assistant::openFile, {}, {u"openFile"_s}},
        {"importer", &Assistant::csvImport, {u"showCSVImportAssistant"_s}, {}},
        {"exporter", &Assistant::csvExport, {u"showCSVExportAssistantForTag"_s}, {}},
        {"sauvegarder", &Assistant::save, {}, {u"backupFile"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both fakes' call lists are cleared per case so each case checks only its own calls.
        controller.calls.clear();
        files.calls.clear();
        show();
        (assistant.*c.action)(nullptr);
        EXPECT_FALSE(assistant.isVisible());
        EXPECT_EQ(controller.calls, c.controllerCalls);
        EXPECT_EQ(files.calls, c.filesCalls);
    }
    // Across all four cases, exactly one tag reached the controller, and it is 0.
    EXPECT_EQ(controller.csvTags, QList<int>{0});
}

TEST_F(AssistantTest, TheThirdPageStartsUnlockedAndTheSwitchEnablesThePasswords)
{
    fillForm(u"dossier"_s);
    assistant.createNewFileLock()->setOn(true);
    // The switch is turned on and handled, which enables the password field, and then a password
    // is typed.
    assistant.switchIsLocked();
    assistant.createNewFilePassword()->setText(u"gardé"_s);
    EXPECT_TRUE(assistant.createNewFilePassword()->isEnabled());

    // Going back a page and forward again turns the lock off and disables both password fields,
    // but keeps the typed text.
    assistant.showNewFileTab2();
    assistant.showNewFileTab3();
    EXPECT_FALSE(assistant.createNewFileLock()->isOn());
    EXPECT_FALSE(assistant.createNewFilePassword()->isEnabled());
    EXPECT_FALSE(assistant.createNewFileConfirm()->isEnabled());
    EXPECT_EQ(assistant.createNewFilePassword()->text(), u"gardé"_s);
}

TEST_F(AssistantTest, APageAskedForBeforeTheFirstShowingIsTheOneShown)
{
    // The file manager's add button: page 0, then the new-file form.
    assistant.setActiveTab(0);
    assistant.showWindow();
    EXPECT_TRUE(assistant.selectPage(u"newFileTab"_s));
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab"_s);
    // An unknown page name is refused, and selectPage reports this with false.
    EXPECT_FALSE(assistant.selectPage(u"nulle part"_s));

    Assistant other;
    other.setDefaultFolder(dossierFolder());
    // A second assistant, with no delegates, shows whichever active tab was requested before its
    // first showing.
    other.setActiveTab(other.indexOfPage(u"sampleFileTab"_s));
    other.showWindow();
    EXPECT_EQ(other.selectedPage(), u"sampleFileTab"_s);
}

TEST_F(AssistantTest, ComingUpShowsTheActivePageButComingBackKeepsTheUsersPage)
{
    show();
    // While hidden, the active tab is only recorded; it is applied when the window comes up again.
    assistant.hide();
    assistant.setActiveTab(assistant.indexOfPage(u"sampleFileTab"_s));
    assistant.show();
    EXPECT_EQ(assistant.selectedPage(), u"sampleFileTab"_s);

    // The user moves on, a folder panel comes and goes: the page stays.
    assistant.newFile();
    // Getting focus back, as after a folder panel closes, keeps the page the user moved to.
    assistant.windowDidBecomeKey();
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab"_s);

    // Shown again on page 0 by the file manager's button.
    assistant.setActiveTab(0);
    EXPECT_EQ(assistant.selectedPage(), u"mainTab"_s);
}

TEST_F(AssistantTest, FolderChoicesFillThePathControlsOnly)
{
    show();
    // Two panel answers are queued in order: a folder for the first panel, then a null string that
    // acts as a cancel for the second.
    presenter.answerFolderPanels({folder.path(), QString()});
    assistant.createNewFileChooseDirectory();
    EXPECT_EQ(assistant.createNewFileFolder(), folder.path());
    // The path label shows the folder with the platform's native separators.
    EXPECT_EQ(assistant.createNewFilePath()->text(), QDir::toNativeSeparators(folder.path()));
    // Cancelled: unchanged.
    assistant.sampleChooseDirectory();
    EXPECT_EQ(assistant.sampleFolder(), dossierFolder());
    EXPECT_EQ(presenter.folderPanels, 2);
    // Choosing a folder stores nothing: the last-used folder is written only when a dossier is
    // created.
    EXPECT_TRUE(prefs::readText(u"filesLastPath"_s).isNull());
}

TEST_F(AssistantTest, TheLaunchSwitchWritesTheSameKeyAsTheBehaviourPane)
{
    // The first launch shows it; later ones only when asked.
    EXPECT_TRUE(Assistant::isShownAtLaunch());
    prefs::writeInt(u"Launches"_s, 2);
    EXPECT_FALSE(Assistant::isShownAtLaunch());
    show();
    assistant.showOnLaunch()->setOn(true);
    assistant.saveShowOnLaunch();
    // The behaviour pane's preference reader sees the value the switch wrote, so both use the same
    // key.
    EXPECT_EQ(Preferences().litShowAssistant(), 1);
    EXPECT_TRUE(Assistant::isShownAtLaunch());
    assistant.showOnLaunch()->setOn(false);
    assistant.saveShowOnLaunch();
    EXPECT_EQ(prefs::readInt(u"ShowAssistant"_s), 0);
}

TEST_F(AssistantTest, AMissingStorageFolderIsMadeAndTheNextNewDossierStartsBlank)
{
    // A new account: neither the documents folder nor the dossier folder exist.
    const QString storage = folder.filePath(u"Documents/Tramelo"_s);
    fillForm(u"Premier"_s);
    assistant.setCreateNewFileFolder(storage);
    // On failure, the first alert's message is printed to explain why.
    ASSERT_TRUE(assistant.createFile()) << (presenter.alerts.isEmpty() ? "" : qPrintable(presenter.alerts[0].message));
    ASSERT_TRUE(controller.description.has_value());
    EXPECT_EQ(controller.description->chemin, storage + u"/Premier.tm4"_s);
    EXPECT_TRUE(QFileInfo(storage).isDir());

    // "Nouveau" again: the form holds nothing of the last dossier.
    show();
    assistant.newFile();
    EXPECT_TRUE(assistant.createNewFilePrenom()->text().isEmpty());
    EXPECT_TRUE(assistant.createNewFileNom()->text().isEmpty());
    EXPECT_EQ(assistant.createNewFileCivilite()->currentIndex(), 0);
    EXPECT_EQ(assistant.createNewFileEmploi()->currentIndex(), 0);
    EXPECT_TRUE(assistant.createNewFileTaux()->text().isEmpty());
    EXPECT_FALSE(assistant.createNewFileAbattement()->isOn());
    EXPECT_FALSE(assistant.createNewFileAutoEntrepreneur()->isOn());
    EXPECT_TRUE(assistant.createNewFileFilename()->text().isEmpty());
    EXPECT_FALSE(assistant.createNewFileLock()->isOn());
    EXPECT_TRUE(assistant.createNewFilePassword()->text().isEmpty());
}

// The blue button of each page is its default: Return in a field goes on,
// as it would in any assistant.
TEST_F(AssistantTest, ReturnInAFieldPressesThePagesMainButton)
{
    show();
    assistant.newFile();
    assistant.createNewFilePrenom()->setText(u"Eloan"_s);
    assistant.createNewFileNom()->setText(u"Tarnelle"_s);
    assistant.createNewFileNom()->setFocus();
    // Return in the last field of the first page moves on to the second page.
    QTest::keyClick(assistant.createNewFileNom(), Qt::Key_Return);
    EXPECT_EQ(assistant.tabs()->currentWidget()->objectName(), u"newFileTab2"_s);
    assistant.createNewFileTaux()->setText(u"48,25"_s);
    assistant.createNewFileTaux()->setFocus();
    // Enter, the keypad key, does the same as Return on the second page.
    QTest::keyClick(assistant.createNewFileTaux(), Qt::Key_Enter);
    EXPECT_EQ(assistant.tabs()->currentWidget()->objectName(), u"newFileTab3"_s);
    assistant.setCreateNewFileFolder(folder.path());
    assistant.createNewFileFilename()->setText(u"Mon dossier"_s);
    assistant.createNewFileFilename()->setFocus();
    // Return on the third page runs the creation itself and hands the description over.
    QTest::keyClick(assistant.createNewFileFilename(), Qt::Key_Return);
    ASSERT_TRUE(controller.description.has_value());
    EXPECT_EQ(controller.description->chemin, folder.filePath(u"Mon dossier.tm4"_s));
}

// Each page checks its own fields when the user goes on: an allowance typed
// with letters is refused on the allowance's page, not at the creation.
TEST_F(AssistantTest, EachPageRefusesWhatItHoldsBeforeGoingOn)
{
    const QString message = u"L'allocation journalière doit être un montant en euros, par exemple 48,25."_s;
    const struct {
        QString taux;
        bool accepte;
        double valeur;
        QString refus = {};  // the message when it is not the one above
    } cases[] = {
        {u"abc12,5x"_s, false, 0}, {u"12,5x"_s, false, 0}, {u"-3"_s, false, 0},    {u"1e3"_s, true, 1000},
        {u"48,25"_s, true, 48.25}, {u"48.25 €"_s, true, 48.25}, {u""_s, true, 0}, {u" 1 234,5"_s, true, 1234.5},
        // More than a dossier holds: the new dossier would not open.
        {u"10000,01"_s, false, 0, u"« Allocation journalière » ne peut pas dépasser 10\u202f000."_s},
        {u"1000000000,01"_s, false, 0, u"« Allocation journalière » est trop grand."_s},
        {u"10 000"_s, true, 10000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.taux.toStdString());
        presenter.alerts.clear();
        controller.description.reset();
        fillForm(u"dossier"_s);
        assistant.showNewFileTab2();
        ASSERT_EQ(assistant.selectedPage(), u"newFileTab2"_s);
        assistant.createNewFileTaux()->setText(c.taux);
        // The real button on the second page is clicked, so the step runs through the same signal
        // a user's click would.
        QPushButton *suivant = assistant.findChild<QPushButton *>(u"showNewFileTab3"_s);
        ASSERT_NE(suivant, nullptr);
        suivant->click();
        if (!c.accepte) {
            EXPECT_EQ(assistant.selectedPage(), u"newFileTab2"_s);
            ASSERT_EQ(presenter.alerts.size(), 1);
            EXPECT_EQ(presenter.alerts.first().title, u"Nouveau fichier"_s);
            EXPECT_EQ(presenter.alerts.first().message, c.refus.isEmpty() ? message : c.refus);
            // After a refusal, the keyboard focus goes back to the rate field.
            EXPECT_EQ(assistant.focusWidget(), assistant.createNewFileTaux());
            continue;
        }
        EXPECT_EQ(assistant.selectedPage(), u"newFileTab3"_s);
        EXPECT_TRUE(presenter.alerts.isEmpty());
        ASSERT_TRUE(assistant.createFile());
        ASSERT_TRUE(controller.description.has_value());
        EXPECT_DOUBLE_EQ(controller.description->taux, c.valeur);
    }

    // The opening of rights, a day that does not exist: the second page stays,
    // the date as typed and the keyboard in it, until a day is typed there.
    presenter.alerts.clear();
    fillForm(u"dossier"_s);
    assistant.showNewFileTab2();
    QDateEdit *ouverture = assistant.createNewFileDateOuvertureDesDroits();
    // 31 February does not exist; the typed text is kept as is in the field.
    QTest::keyClicks(ouverture, u"31/02/2025"_s);
    assistant.findChild<QPushButton *>(u"showNewFileTab3"_s)->click();
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab2"_s);
    EXPECT_EQ(presenter.alertMessages(),
              QStringList{u"La date « Ouverture des droits » n'existe pas : 31/02/2025."_s});
    EXPECT_EQ(ouverture->text(), u"31/02/2025"_s);
    // Focus may rest on the date edit or on a child inside it, so either is accepted.
    EXPECT_TRUE(ouverture == assistant.focusWidget() || ouverture->isAncestorOf(assistant.focusWidget()));
    QTest::keyClicks(ouverture, u"28/02/2025"_s);
    assistant.findChild<QPushButton *>(u"showNewFileTab3"_s)->click();
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab3"_s);
    // The count is still 1: the valid date moved on without adding an alert.
    EXPECT_EQ(presenter.alerts.size(), 1);
    controller.description.reset();
    ASSERT_TRUE(assistant.createFile());
    ASSERT_TRUE(controller.description.has_value());
    EXPECT_EQ(controller.description->ouvertureDesDroits, QDate(2025, 2, 28));

    // The first page wants the name of the person the dossier belongs to.
    presenter.alerts.clear();
    show();
    assistant.newFile();
    assistant.createNewFilePrenom()->setText(u"Eloan"_s);
    assistant.findChild<QPushButton *>(u"showNewFileTab2"_s)->click();
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab"_s);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().message, u"Indiquez le nom de la personne à qui appartient ce dossier."_s);
    assistant.createNewFileNom()->setText(u"Tarnelle"_s);
    assistant.findChild<QPushButton *>(u"showNewFileTab2"_s)->click();
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab2"_s);
    // Going back a page checks nothing.
    assistant.findChild<QPushButton *>(u"newFile"_s)->click();
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab"_s);
    EXPECT_EQ(presenter.alerts.size(), 1);
}

// Closed and shown again, the assistant starts blank: a name typed on each
// showing is the only name of the dossier made on the last one.
TEST_F(AssistantTest, EachShowingStartsBlank)
{
    // Three showings each type a first name and a rate and change the example fields, then close.
    // None of this may carry over into the next showing.
    for (const QString &prenom : {u"Eloan"_s, u"Mila"_s, u"Noa"_s}) {
        show();
        assistant.newFile();
        QTest::keyClicks(assistant.createNewFilePrenom(), prenom);
        assistant.showNewFileTab2();
        QTest::keyClicks(assistant.createNewFileTaux(), u"52"_s);
        assistant.sampleFilename()->setText(u"Autre"_s);
        assistant.sampleJob()->setCurrentIndex(2);
        assistant.close();
    }
    show();
    EXPECT_EQ(assistant.selectedPage(), u"mainTab"_s);
    assistant.newFile();
    EXPECT_TRUE(assistant.createNewFilePrenom()->text().isEmpty());
    EXPECT_TRUE(assistant.createNewFileTaux()->text().isEmpty());
    // The example's name and job are back to their defaults.
    EXPECT_EQ(assistant.sampleFilename()->text(), u"Exemple"_s);
    EXPECT_EQ(assistant.sampleJob()->currentIndex(), 0);

    QTest::keyClicks(assistant.createNewFilePrenom(), u"Lou"_s);
    assistant.createNewFileNom()->setText(u"Tarnelle"_s);
    assistant.showNewFileTab2();
    assistant.showNewFileTab3();
    assistant.setCreateNewFileFolder(folder.path());
    assistant.createNewFileFilename()->setText(u"Lou"_s);
    ASSERT_TRUE(assistant.createFile());
    ASSERT_TRUE(controller.description.has_value());
    EXPECT_EQ(controller.description->prenom, u"Lou"_s);
    // The rate was left empty on this showing, so it is handed over as 0, not the 52 typed
    // earlier.
    EXPECT_DOUBLE_EQ(controller.description->taux, 0.0);
}

// Escape on the open "Emploi" list closes the list; the assistant stays, with
// what was typed. Escape again closes the assistant.
TEST_F(AssistantTest, EscapeOnAnOpenListClosesOnlyTheList)
{
    // Per the test's comment, this lets Escape close the assistant when pressed outside an open
    // list.
    windowplacement::closesFromKeyboard(assistant);
    show();
    QApplication::setActiveWindow(&assistant);
    // The window must be active for key events and for the popup to open.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&assistant));
    assistant.newFile();
    assistant.createNewFilePrenom()->setText(u"Eloan"_s);
    QComboBox *emploi = assistant.createNewFileEmploi();
    emploi->setFocus();
    emploi->showPopup();
    QWidget *liste = QApplication::activePopupWidget();
    ASSERT_NE(liste, nullptr);
    // The key goes to the focused widget when there is one, otherwise to the list itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : liste, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(assistant.isVisible());
    EXPECT_EQ(assistant.selectedPage(), u"newFileTab"_s);
    EXPECT_EQ(assistant.createNewFilePrenom()->text(), u"Eloan"_s);

    QTest::keyClick(emploi, Qt::Key_Escape);
    EXPECT_FALSE(assistant.isVisible());
}
