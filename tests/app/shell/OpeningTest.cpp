// Dossiers open through the opening pipeline: only a dossier actually opened
// becomes the open file and names the window.
#include "Predecessors.h"
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/shell/TabView.h"
#include "base/Functions.h"
#include "datafile/ui/FilesViewController.h"

#include <QFile>
#include <QFileInfo>

TEST_F(ShellTest, TheOpenPanelOpensADossierAndAFailedOrDeclinedOpeningKeepsIt)
{
    Controller &c = start();
    TestDossier::Nouveau answers;
    answers.locked = 1;
    answers.password = QStringLiteral("secret");
    TestDossier dossier{answers};
    presenter.answerOpenPanels({dossier.path()});
    c.filesTab()->openFile(QString(), true);
    EXPECT_EQ(presenter.openPanels, 1);
    EXPECT_EQ(c.file(), QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_TRUE(c.isGateClosed());
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - test.tm4"));
    // Chosen in the panel: known, and the one to reopen.
    EXPECT_TRUE(prefs::readList(QStringLiteral("Files")).contains(c.file()));
    const QString title = c.mainWindow()->windowTitle();

    // A file that is no dossier: told, and the open dossier stays open.
    const QString text = documents.filePath(QStringLiteral("notes.tm4"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pas un dossier");
    }
    presenter.answerOpenPanels({text});
    c.filesTab()->openFile(QString(), true);
    ASSERT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(presenter.informations[0].title, QStringLiteral("Ouverture de fichier"));
    EXPECT_EQ(presenter.informations[0].message,
              QStringLiteral("Le fichier notes.tm4 n'est pas reconnu. Il ne sera pas ouvert par Tramelo."));
    EXPECT_EQ(presenter.informations[0].proceed, QStringLiteral("Fermer"));
    EXPECT_EQ(c.file(), QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_TRUE(c.isGateClosed());
    EXPECT_EQ(c.mainWindow()->windowTitle(), title);

    // The panel cancelled, then a conversion declined: nothing changes, nothing is told.
    c.filesTab()->openFile(QString(), true);
    const QString predecessor = documents.filePath(QStringLiteral("ancien.nvw"));
    ASSERT_TRUE(sql::Connection(predecessor, sql::OpenMode::ReadWriteCreate).exec(predecessors::version2(false)));
    presenter.answerOpenPanels({predecessor});
    presenter.answerQuestions({false});
    c.filesTab()->openFile(QString(), true);
    EXPECT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(c.file(), QFileInfo(dossier.path()).canonicalFilePath());
    EXPECT_EQ(c.mainWindow()->windowTitle(), title);
    EXPECT_TRUE(c.isGateClosed());

    // Accepted, the conversion's new dossier becomes the open file, without gate.
    presenter.answerOpenPanels({predecessor});
    presenter.answerQuestions({true});
    c.filesTab()->openFile(QString(), true);
    EXPECT_EQ(c.file(), QFileInfo(documents.filePath(QStringLiteral("V4_ancien.tm4"))).canonicalFilePath());
    EXPECT_FALSE(c.isGateClosed());
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - V4_ancien.tm4"));
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabTDB"));
}

TEST_F(ShellTest, APathGivenAtStartOrByTheDesktopOpensByPath)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    Controller &c = start();
    EXPECT_TRUE(c.openFile(dossier.path()));
    EXPECT_EQ(c.file(), QFileInfo(dossier.path()).canonicalFilePath());
    // Handed over by the desktop, it joins the known dossiers as one opened from the list.
    EXPECT_TRUE(prefs::readList(QStringLiteral("Files")).contains(c.file()));
    EXPECT_TRUE(c.openFile(dossier.folder() + QStringLiteral("/absent.tm4")));
    EXPECT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(c.file(), QFileInfo(dossier.path()).canonicalFilePath());
}

// A name handed over in bytes that are not UTF-8 would become another file's
// (its bytes read as U+FFFD): it opens nothing, and the user is told why.
TEST_F(ShellTest, ANameThatIsNotUtf8OpensNothingAndSaysWhy)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const QString remplacant = dossier.filePath(QString(QChar(0xFFFD)) + QStringLiteral(".tm4"));
    ASSERT_TRUE(QFile::copy(dossier.path(), remplacant));
    const QByteArray dossierEnOctets = QFile::encodeName(dossier.folder());
    Controller &c = start();
    c.openFilesFromArguments({dossierEnOctets + "/\xff.tm4",
                              "file://" + dossierEnOctets.toPercentEncoding("/") + "/%FE.tm4"});
    EXPECT_TRUE(c.file().isEmpty());
    EXPECT_EQ(c.mainWindow()->windowTitle(), QStringLiteral("Tramelo 4.0.0 - Aucun fichier ouvert..."));
    ASSERT_EQ(presenter.informations.size(), 2);
    const QString refus = QStringLiteral("Le nom « %1/%2.tm4 » ne peut pas être lu tel quel : il n'est pas écrit en "
                                         "UTF-8, et désignerait un autre fichier. Renommez le fichier ou donnez un "
                                         "autre nom.");
    EXPECT_EQ(presenter.informations.at(0).message, refus.arg(dossier.folder(), QStringLiteral("\\xFF")));
    EXPECT_EQ(presenter.informations.at(1).message, refus.arg(dossier.folder(), QStringLiteral("\\xFE")));

    // Its own name, as its bytes, opens it.
    c.openFilesFromArguments({QFile::encodeName(remplacant)});
    EXPECT_EQ(c.file(), QFileInfo(remplacant).canonicalFilePath());
    EXPECT_EQ(presenter.informations.size(), 2);
}

// One title however the dossier came to be open: the product, its version and
// the dossier's name; the same words with no dossier.
TEST_F(ShellTest, TheTitleIsTheSameHoweverTheDossierCameToBeOpen)
{
    const auto titre = [](const QString &name) { return QStringLiteral("Tramelo 4.0.0 - %1").arg(name); };
    TestDossier small{TestDossier::Nouveau{}};
    const QString reopened = small.filePath(QStringLiteral("small.tm4"));
    ASSERT_TRUE(QFile::rename(small.path(), reopened));
    TestDossier other{TestDossier::Nouveau{}};
    TestDossier example{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(reopened);
    Controller &c = start();
    EXPECT_EQ(c.mainWindow()->windowTitle(), titre(QStringLiteral("small.tm4")));

    // Switched from the list, handed over by the desktop, an example written by the assistant.
    c.filesTab()->openFile(other.path(), false);
    EXPECT_EQ(c.mainWindow()->windowTitle(), titre(QFileInfo(other.path()).fileName()));
    EXPECT_TRUE(c.openFile(reopened));
    EXPECT_EQ(c.mainWindow()->windowTitle(), titre(QStringLiteral("small.tm4")));
    c.filesTab()->ouvertureBaseSQLite(example.path());
    EXPECT_EQ(c.file(), QFileInfo(example.path()).canonicalFilePath());
    EXPECT_EQ(c.mainWindow()->windowTitle(), titre(QFileInfo(example.path()).fileName()));

    // A new one made.
    DescriptionNouveauFichier description;
    description.chemin = documents.filePath(QStringLiteral("Nouveau.tm4"));
    description.emploiId = 1;
    description.ouvertureDesDroits = QDate(2025, 1, 6);
    description.ecranSuivant = 2;
    c.didCreateNewFile(description);
    EXPECT_EQ(c.mainWindow()->windowTitle(), titre(QStringLiteral("Nouveau.tm4")));

    // Converted from a predecessor's file.
    const QString predecessor = documents.filePath(QStringLiteral("ancien.nvw"));
    ASSERT_TRUE(sql::Connection(predecessor, sql::OpenMode::ReadWriteCreate).exec(predecessors::version2(false)));
    presenter.answerQuestions({true});
    c.filesTab()->openFile(predecessor, false);
    EXPECT_EQ(c.mainWindow()->windowTitle(), titre(QStringLiteral("V4_ancien.tm4")));

    c.fileWillClose();
    EXPECT_EQ(c.mainWindow()->windowTitle(), titre(QStringLiteral("Aucun fichier ouvert...")));
    EXPECT_EQ(Controller::windowTitleFor(QString()), titre(QStringLiteral("Aucun fichier ouvert...")));
}
