// The web module is found in the program's own folder only; without it a web
// view says so and every load does nothing.
#include "kit/web/VueWeb.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

namespace {
const char *enfant = "TRAMELO_TEST_PROGRAMME_SANS_MODULE";
}

// Run twice: by ctest, it starts a copy of this program from a folder without
// the module, working in a folder that holds one (and named by the plug-in
// path); the copy runs the checks.
TEST(VueWeb, WithoutTheModuleBesideTheProgramTheViewSaysSoAndNothingElseIsLoaded)
{
    if (qEnvironmentVariableIsSet(enfant)) {
        VueWeb vue(VueWeb::Fermee);
        EXPECT_FALSE(vue.disponible()) << "a module outside the program's folder was loaded";
        EXPECT_EQ(vue.moteur(), nullptr);
        auto *avis = vue.findChild<QLabel *>();
        ASSERT_NE(avis, nullptr);
        EXPECT_EQ(avis->text(), QStringLiteral("La page ne peut pas être affichée : le composant web de Tramelo "
                                               "(libtramelo_web.so) n'a pas pu être chargé."));
        vue.setHtml(QStringLiteral("<p>rien</p>"));
        EXPECT_TRUE(vue.url().isEmpty());
        bool repondu = false;
        vue.runJavaScript(QStringLiteral("1"), moteurweb::Monde::Page, [&](const QVariant &valeur) {
            repondu = true;
            EXPECT_FALSE(valeur.isValid());
        });
        EXPECT_TRUE(repondu) << "a caller waiting for a script's answer would wait forever";
        return;
    }

    const QString module = VueWeb::cheminDuModule();
    ASSERT_TRUE(QFile::exists(module)) << module.toStdString();
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("programme")));
    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("travail")));
    const QString copie = dossier.filePath(QStringLiteral("programme/tests_kit"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copie));
    ASSERT_TRUE(QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString travail = dossier.filePath(QStringLiteral("travail"));
    ASSERT_TRUE(QFile::copy(module, QDir(travail).filePath(QFileInfo(module).fileName())));

    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QString::fromLatin1(enfant), QStringLiteral("1"));
    environnement.insert(QStringLiteral("QT_PLUGIN_PATH"), travail);
    environnement.insert(QStringLiteral("LD_LIBRARY_PATH"), travail);
    programme.setProcessEnvironment(environnement);
    programme.setWorkingDirectory(travail);
    programme.setProcessChannelMode(QProcess::MergedChannels);
    programme.start(copie, {QStringLiteral("--gtest_filter=VueWeb.*")});
    ASSERT_TRUE(programme.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(programme.readAll());
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
    EXPECT_EQ(programme.exitCode(), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << sortie.toStdString();
}
