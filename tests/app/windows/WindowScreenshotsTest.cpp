// Renders every auxiliary window offscreen to build/screenshots/windows, page
// by page and pane by pane, for a look by eye.
#include "app/windows/Assistant.h"
#include "app/windows/PdfDossier.h"
#include "app/windows/PdfWindowController.h"
#include "kit/platform/QtPresenter.h"
#include "kit/ToolbarPanedWindow.h"
#include "kit/controls/RVSwitch.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/windows/SupportWindowController.h"

#include "AuxTesting.h"
#include "TestDossier.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>

using namespace auxtesting;
using namespace Qt::StringLiterals;

namespace {

// Shows the window and runs pending events so layout and painting are done before the grab. The
// file name is added to the failure message.
void save(QWidget &window, const QString &name)
{
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(window, screenshot(name))) << name.toStdString();
}

using WindowScreenshots = WindowTest;

} // namespace

TEST_F(WindowScreenshots, Assistant)
{
    // A fresh dossier gives the assistant a real file to point at.
    TestDossier open{TestDossier::Nouveau{}};
    Assistant assistant;
    assistant.setDefaultFolder(u"/home/intermittent/Documents/Tramelo"_s);
    assistant.setFile(open.path());
    assistant.windowDidLoad();
    QWidget *window = &assistant;
    // Each save follows the steps that bring up the page it captures, in the order a user would go
    // through them.
    save(*window, u"assistant-1-accueil.png"_s);
    assistant.newFile();
    assistant.createNewFilePrenom()->setText(u"Eloan"_s);
    assistant.createNewFileNom()->setText(u"Tarnelle"_s);
    save(*window, u"assistant-2-nouveau-identite.png"_s);
    assistant.showNewFileTab2();
    assistant.createNewFileTaux()->setText(u"48,25"_s);
    save(*window, u"assistant-3-nouveau-droits.png"_s);
    assistant.showNewFileTab3();
    assistant.createNewFileFilename()->setText(u"Tarnelle 2025"_s);
    // A switch moves without its animation while its window is hidden; the
    // window comes back on the page set active.
    window->hide();
    assistant.createNewFileLock()->setOn(true);
    assistant.switchIsLocked();
    // The page is set while the window is hidden; save then shows the window again on that page.
    assistant.setActiveTab(assistant.indexOfPage(u"newFileTab3"_s));
    save(*window, u"assistant-4-nouveau-fichier.png"_s);
    assistant.setActiveTab(0);
    assistant.sampleFile();
    save(*window, u"assistant-5-exemple.png"_s);
    assistant.lblOldFile()->setText(u"nuvra.nvw"_s);
    // The old-file page is selected through the tab widget, by the index of its page name.
    assistant.tabs()->setCurrentIndex(assistant.indexOfPage(u"oldFile"_s));
    save(*window, u"assistant-6-nuvra.png"_s);
}

TEST_F(WindowScreenshots, PdfDossier)
{
    PdfWindowController pdf;
    save(pdf, u"dossier-pdf.png"_s);

    // Written where no file browser can show the folder: where the files are.
    QTemporaryDir storage;
    PdfDossier dossier;
    dossier.setStorageFolder(storage.path());
    dossier.setWindow(&pdf);
    // An opener that returns false opens nothing on screen.
    dossier.setFolderOpener([](const QUrl &) { return false; });
    ProfilPdfReport profile;
    TestDossier open{TestDossier::Nouveau{}};
    dossier.setFile(open.path());
    dossier.setReportProvider(u"profil"_s, &profile);
    QtPresenter qt(&pdf);
    // For the life of this scope, the dossier's messages go through QtPresenter, so a real
    // QMessageBox appears and can be grabbed.
    PresenterScope scope(&qt);
    // There is one entry per section, all 0 except index 9, which is set to 1.
    QList<qint64> choice(PdfDossier::SectionCount, 0);
    choice[9] = 1;
    dossier.willCreatePdfFolder(choice);
    QApplication::processEvents();
    QMessageBox *alert = nullptr;
    // Looks through the top-level widgets for a visible message box; if there are several, the
    // last one found is kept.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            alert = box;
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(widgettesting::grabToPng(*alert, screenshot(u"dossier-pdf-written.png"_s)));
    // Closing the box keeps it from staying open after the test.
    alert->close();
}

TEST_F(WindowScreenshots, Preferences)
{
    TestDossier::Nouveau answers;
    answers.nom = u"Tarnelle"_s;
    TestDossier dossier{answers};
    FakeController controller;
    PreferencesWindowController prefsWindow(&controller, dossier.path());
    ToolbarPanedWindow *window = &prefsWindow;
    const QStringList names = {u"preferences-1-comportement.png"_s, u"preferences-2-design.png"_s,
                               u"preferences-3-securite.png"_s, u"preferences-4-stockages.png"_s};
    // names must have at least as many entries as there are panes; at() on a missing index is out
    // of range.
    for (int i = 0; i < window->panes().size(); ++i) {
        window->selectPane(window->panes().at(i)->identifier());
        save(*window, names.at(i));
    }
}

TEST_F(WindowScreenshots, Support)
{
    FakeController controller;
    SupportWindowController support(&controller);
    ToolbarPanedWindow *window = &support;
    const QStringList names = {u"support-1-aide.png"_s, u"support-2-a-propos.png"_s, u"support-3-live.png"_s};
    // The three names are used in pane order; a fourth pane would have no name.
    for (int i = 0; i < window->panes().size(); ++i) {
        window->selectPane(window->panes().at(i)->identifier());
        save(*window, names.at(i));
    }
}
