// The main window opens dossiers through the opening pipeline: only a dossier
// actually opened becomes the open file and names the window.
#include "Predecessors.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"

#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Looks up the open action by its object name and triggers it. The checks that follow read the
// window right after this call, so each opening is expected to be finished when trigger returns.
void openThroughMenu(MainWindow &window) { window.findChild<QAction *>(QStringLiteral("actionOuvrir"))->trigger(); }

TEST(MainWindow, TheOpenMenuOpensADossierAndAFailedOrDeclinedOpeningKeepsIt)
{
    // The presenter is created before the window. It hands out the answers queued with
    // answerOpenPanels and answerQuestions, and counts or records the panels, questions and
    // informations that the window shows.
    ScriptedPresenter presenter;
    MainWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tramelo 4.0.0  - Aucun fichier ouvert..."));
    EXPECT_TRUE(window.openFile().isEmpty());

    TestDossier::Nouveau answers;
    // A locked dossier with a password, so the window must still report the open file as locked
    // once it is open.
    answers.locked = 1;
    answers.password = QStringLiteral("secret");
    TestDossier dossier{answers};
    presenter.answerOpenPanels({dossier.path()});
    openThroughMenu(window);
    EXPECT_EQ(presenter.openPanels, 1);
    // The open file is compared with the canonical path, so the window stores the resolved path
    // rather than the path as typed.
    EXPECT_EQ(window.openFile(), QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_TRUE(window.isOpenFileLocked());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tramelo 4.0.0  - test.tm4"));
    // The title is kept so the later steps can prove that a failed or declined opening leaves the
    // window's name unchanged.
    const QString title = window.windowTitle();

    // A file that is no dossier: told, and the open dossier stays open.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.tm4"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pas un dossier");
    }
    presenter.answerOpenPanels({text});
    openThroughMenu(window);
    ASSERT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(presenter.informations[0].title, QStringLiteral("Ouverture de fichier"));
    EXPECT_EQ(presenter.informations[0].message,
              QStringLiteral("Le fichier notes.tm4 n'est pas reconnu. Il ne sera pas ouvert par Tramelo."));
    EXPECT_EQ(presenter.informations[0].proceed, QStringLiteral("Fermer"));
    EXPECT_EQ(window.openFile(), QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_TRUE(window.isOpenFileLocked());
    EXPECT_EQ(window.windowTitle(), title);

    // The panel cancelled, then a conversion declined: nothing changes, nothing is told.
    openThroughMenu(window);
    const QString predecessor = dir.filePath(QStringLiteral("ancien.nvw"));
    ASSERT_TRUE(sql::Connection(predecessor).exec(predecessors::version2(false)));
    presenter.answerOpenPanels({predecessor});
    // The scripted answer false declines the conversion question, so the predecessor must not
    // replace the open dossier.
    presenter.answerQuestions({false});
    openThroughMenu(window);
    EXPECT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(window.openFile(), QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_EQ(window.windowTitle(), title);

    // Accepted, the conversion's new dossier becomes the open file.
    presenter.answerOpenPanels({predecessor});
    presenter.answerQuestions({true});
    openThroughMenu(window);
    // The conversion writes its new dossier beside the source, with the prefix V4_ and the
    // extension tm4, so ancien.nvw gives V4_ancien.tm4. The new dossier is not locked.
    EXPECT_EQ(window.openFile(), QFileInfo(dir.filePath(QStringLiteral("V4_ancien.tm4"))).canonicalFilePath());
    EXPECT_FALSE(window.isOpenFileLocked());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tramelo 4.0.0  - V4_ancien.tm4"));
}

TEST(MainWindow, APathGivenByTheDesktopOpensByPath)
{
    ScriptedPresenter presenter;
    MainWindow window;
    TestDossier dossier{TestDossier::Nouveau{}};
    // Opening by path returns true only when the dossier was opened.
    EXPECT_TRUE(window.ouvreDossier(dossier.path(), OuvertureDossier::Origine::ParChemin));
    EXPECT_EQ(window.openFile(), QFileInfo(dossier.path()).canonicalFilePath());
    // A missing file returns false, is told once to the user, and leaves the earlier dossier as
    // the open file.
    EXPECT_FALSE(window.ouvreDossier(dossier.folder() + QStringLiteral("/absent.tm4"),
                                     OuvertureDossier::Origine::ParChemin));
    EXPECT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(window.openFile(), QFileInfo(dossier.path()).canonicalFilePath());
}

} // namespace
