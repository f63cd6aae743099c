// The web module is found in the program's own folder only; without it a web
// view says so and every load does nothing.
#include "kit/web/VueWeb.h"

#include "kit/web/DemarrageMoteur.h"

#include "ProcessusEnGroupe.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char *enfant = "TRAMELO_TEST_PROGRAMME_SANS_MODULE";
const char *enfantSansBacASable = "TRAMELO_TEST_MOTEUR_SANS_BAC_A_SABLE";
const char *enfantSansOpenGL = "TRAMELO_TEST_MOTEUR_SANS_OPENGL";

// Runs this program again on the named cases, with that marker and these
// variables set, under that launcher when one is named. A copy that does not
// end in its time is ended with everything it started.
QString relance(const char *marqueur, const QString &filtre, int *code, const QStringList &variables = {},
                const QStringList &lanceur = {}, int millisecondes = 120000)
{
    ProcessusEnGroupe programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QString::fromLatin1(marqueur), QStringLiteral("1"));
    for (const QString &variable : variables)
        environnement.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    programme.process().setProcessEnvironment(environnement);
    programme.process().setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = lanceur;
    arguments << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + filtre;
    const QString executable = arguments.takeFirst();
    if (!programme.demarre(executable, arguments)) {
        *code = -1;
        return executable + QStringLiteral(" did not start: ") + programme.process().errorString();
    }
    *code = programme.attendsLaFin(millisecondes) && programme.process().exitStatus() == QProcess::NormalExit
                ? programme.process().exitCode()
                : -1;
    return QString::fromLocal8Bit(programme.process().readAll());
}

// Sets an environment variable for the time of a test.
class Variable {
public:
    Variable(const char *nom, const QByteArray *valeur) : nom_(nom), avant_(qgetenv(nom)), existait_(qEnvironmentVariableIsSet(nom))
    {
        if (valeur)
            qputenv(nom, *valeur);
        else
            qunsetenv(nom);
    }
    ~Variable()
    {
        if (existait_)
            qputenv(nom_, avant_);
        else
            qunsetenv(nom_);
    }

private:
    const char *nom_;
    QByteArray avant_;
    bool existait_;
};


// What a web view says in place of its page, made in a child of this process
// once the situation has been set up there: the engine's choice is made once
// per process, at the first view. "impossible" when the situation cannot be
// made on this system. The copy that forks runs no other thread, so the child
// finds no lock taken (and may enter a user namespace).
QString avisDansUnEnfant(const std::function<bool()> &situation)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return QStringLiteral("pas de tube");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        QByteArray sortie = "impossible";
        if (situation()) {
            VueWeb vue(VueWeb::Fermee);
            auto *avis = vue.findChild<QLabel *>();
            bool repondu = false;
            vue.runJavaScript(QStringLiteral("1"), moteurweb::Monde::Page, [&](const QVariant &) { repondu = true; });
            sortie = vue.disponible() ? QByteArray("page affichée")
                     : !avis          ? QByteArray("pas d'avis")
                     : !repondu       ? QByteArray("script sans réponse")
                                      : avis->text().toUtf8();
        }
        for (qsizetype ecrit = 0; ecrit < sortie.size();) {
            const ssize_t n = ::write(tube[1], sortie.constData() + ecrit, size_t(sortie.size() - ecrit));
            if (n <= 0)
                break;
            ecrit += n;
        }
        ::_exit(0);
    }
    ::close(tube[1]);
    QByteArray lu;
    pollfd attente{tube[0], POLLIN, 0};
    while (::poll(&attente, 1, 60000) > 0) {
        char morceau[512];
        const ssize_t n = ::read(tube[0], morceau, sizeof morceau);
        if (n <= 0)
            break;
        lu.append(morceau, n);
    }
    ::close(tube[0]);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return QString::fromUtf8(lu);
}

// An ordinary user on a system that lets no user isolate pages: the child
// shuts itself in a folder of its own (where no user namespace can be made),
// as the user "nobody" when it runs as root, in a user namespace of its own
// otherwise (or as it is, where namespaces are refused already). The engine's
// helper program is in that folder.
bool utilisateurSansIsolement(const QString &dossier)
{
    const QByteArray chemin = QFile::encodeName(dossier);
    if (::getuid() == 0) {
        if (::chroot(chemin.constData()) != 0 || ::chdir("/") != 0 || ::setgroups(0, nullptr) != 0
            || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return false;
        qputenv("QTWEBENGINEPROCESS_PATH", "/QtWebEngineProcess");
    } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        if (::chroot(chemin.constData()) != 0 || ::chdir("/") != 0)
            return false;
        qputenv("QTWEBENGINEPROCESS_PATH", "/QtWebEngineProcess");
    } else {
        qputenv("QTWEBENGINEPROCESS_PATH", chemin + "/QtWebEngineProcess");
    }
    return ::getuid() != 0;
}

// The system's administrator: root itself, or root of a user namespace.
bool administrateur()
{
    if (::getuid() == 0)
        return true;
    const uid_t utilisateur = ::getuid();
    if (::unshare(CLONE_NEWUSER) != 0)
        return false;
    QFile correspondance(QStringLiteral("/proc/self/uid_map"));
    return correspondance.open(QIODevice::WriteOnly)
           && correspondance.write(QByteArray("0 ") + QByteArray::number(utilisateur) + " 1\n") > 0
           && (correspondance.close(), ::getuid() == 0);
}
} // namespace

// The engine ends the whole process when it starts without what it needs:
// the view must say why instead, and the program go on. Run in a copy of this
// program, whose engine has not started yet; each situation in a child of it.
TEST(VueWeb, WhereTheEngineWouldEndTheProgramTheViewSaysWhyAndTheProgramGoesOn)
{
    if (qEnvironmentVariableIsSet(enfantSansBacASable)) {
        // The test entry point turns the sandbox off: on again, as for a user.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        QTemporaryDir enferme;
        ASSERT_TRUE(enferme.isValid());
        QFile programme(enferme.filePath(QStringLiteral("QtWebEngineProcess")));
        ASSERT_TRUE(programme.open(QIODevice::WriteOnly));
        programme.close();
        ASSERT_TRUE(QFile::setPermissions(enferme.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                              | QFile::ReadOther | QFile::ExeOther));
        const QString dossier = enferme.path();

        const struct {
            const char *situation;
            std::function<bool()> prepare;
            QString avis;
        } cas[] = {
            {"root", administrateur,
             QStringLiteral("La page ne peut pas être affichée : le composant web de Tramelo ne démarre pas quand "
                            "Tramelo est lancé par l'administrateur du système (root). Lancez Tramelo depuis votre "
                            "compte habituel.")},
            {"sans isolement", [dossier] { return utilisateurSansIsolement(dossier); },
             QStringLiteral("La page ne peut pas être affichée : ce système ne permet pas au composant web de Tramelo "
                            "d'isoler les pages qu'il affiche, et il ne démarre pas sans cela.")},
            {"sans le programme du moteur",
             [] {
                 qputenv("QTWEBENGINEPROCESS_PATH", "/rien/QtWebEngineProcess");
                 return true;
             },
             QStringLiteral("La page ne peut pas être affichée : le composant web de Tramelo est incomplet (le "
                            "programme QtWebEngineProcess est introuvable).")},
        };
        for (const auto &c : cas) {
            SCOPED_TRACE(c.situation);
            const QString avis = avisDansUnEnfant(c.prepare);
            // Root of a user namespace needs namespaces: a system without them cannot show that case.
            if (avis == QLatin1String("impossible") && ::getuid() != 0 && QLatin1String(c.situation) == "root")
                continue;
            EXPECT_EQ(avis, c.avis);
        }
        return;
    }
    int code = 0;
    const QString sortie = relance(enfantSansBacASable, QStringLiteral("VueWeb.WhereTheEngine*"), &code);
    EXPECT_EQ(code, 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << sortie.toStdString();
}

// On a display without OpenGL the engine's pages are drawn in software; the
// window must not end the program at its first paint. Run in a copy of this
// program on an X server of its own whose OpenGL Qt is told not to use.
TEST(VueWeb, OnADisplayWithoutOpenGLThePageIsDrawnAndTheProgramGoesOn)
{
    if (qEnvironmentVariableIsSet(enfantSansOpenGL)) {
        QWidget fenetre;
        fenetre.resize(320, 200);
        auto *vue = new VueWeb(VueWeb::Fermee, &fenetre);
        vue->resize(fenetre.size());
        ASSERT_TRUE(vue->disponible());
        QSignalSpy fini(vue, &VueWeb::loadFinished);
        fenetre.show();
        vue->setHtml(QStringLiteral("<html><body style='margin:0;background:#ff0000'></body></html>"));
        ASSERT_TRUE(fini.wait(60000));
        EXPECT_TRUE(fini.at(0).at(0).toBool());
        // Painted into the window, not only loaded.
        QColor couleur;
        for (int essai = 0; essai < 50 && couleur != QColor(Qt::red); ++essai) {
            QTest::qWait(100);
            couleur = fenetre.grab().toImage().pixelColor(160, 100);
        }
        EXPECT_EQ(couleur, QColor(Qt::red));
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    ASSERT_FALSE(xvfb.isEmpty()) << "xvfb-run is needed (scripts/install-deps installs it)";
    int code = 0;
    const QString sortie = relance(
        enfantSansOpenGL, QStringLiteral("VueWeb.OnADisplayWithoutOpenGL*"), &code,
        {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("QT_XCB_GL_INTEGRATION=none")},
        {xvfb, QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 640x480x24")});
    EXPECT_EQ(code, 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << sortie.toStdString();
}

// A copy that outlives its time is ended with everything its launcher
// started (as xvfb-run starts an X server): nothing keeps running, or holds
// its display, after the test. Here the launcher starts a program of its own
// and waits for it.
TEST(VueWeb, ACopyThatOutlivesItsTimeEndsWithAllItsLauncherStarted)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("pid"));
    int code = 0;
    relance(enfant, QStringLiteral("-*"), &code, {},
            {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
             QStringLiteral("sleep 1000 & echo $! > '%1'; wait").arg(fichier), QStringLiteral("sh")},
            3000);
    EXPECT_EQ(code, -1);
    QFile pid(fichier);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const pid_t lance = pid_t(pid.readAll().trimmed().toLong());
    ASSERT_GT(lance, 0);
    EXPECT_FALSE(processus::enVie(lance)) << "the program the launcher started still runs";
    if (processus::enVie(lance))
        ::kill(lance, SIGKILL);
}

TEST(VueWeb, TheEngineStartsOnlyWithASandboxOrWithItsSandboxTurnedOff)
{
    using demarragemoteur::Conditions;
    const QString root = QStringLiteral("La page ne peut pas être affichée : le composant web de Tramelo ne démarre pas "
                                        "quand Tramelo est lancé par l'administrateur du système (root). Lancez "
                                        "Tramelo depuis votre compte habituel.");
    const QString isolement = QStringLiteral("La page ne peut pas être affichée : ce système ne permet pas au "
                                             "composant web de Tramelo d'isoler les pages qu'il affiche, et il ne "
                                             "démarre pas sans cela.");
    const QString incomplet = QStringLiteral("La page ne peut pas être affichée : le composant web de Tramelo est "
                                             "incomplet (le programme QtWebEngineProcess est introuvable).");
    const struct {
        Conditions conditions;
        QString attendu;
    } cas[] = {
        {{.administrateur = true}, root},
        {{.administrateur = true, .bacASableDesactive = true}, QString()},
        {{}, QString()},
        {{.isolementPossible = false}, isolement},
        {{.bacASableDesactive = true, .isolementPossible = false}, QString()},
        {{.bacASableDesactive = true, .processusDuMoteur = false}, incomplet},
        {{.administrateur = true, .processusDuMoteur = false}, incomplet},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.attendu.toStdString());
        EXPECT_EQ(demarragemoteur::empechement(c.conditions), c.attendu);
    }

    // What the engine reads: the variable, even empty, or its option; its helper's path.
    const QByteArray vide;
    const QByteArray option("--lang=fr --no-sandbox");
    const QByteArray absent("/rien/QtWebEngineProcess");
    {
        Variable bacASable("QTWEBENGINE_DISABLE_SANDBOX", &vide);
        Variable drapeaux("QTWEBENGINE_CHROMIUM_FLAGS", nullptr);
        EXPECT_TRUE(demarragemoteur::conditionsDuSysteme().bacASableDesactive);
    }
    {
        Variable bacASable("QTWEBENGINE_DISABLE_SANDBOX", nullptr);
        Variable drapeaux("QTWEBENGINE_CHROMIUM_FLAGS", &option);
        EXPECT_TRUE(demarragemoteur::conditionsDuSysteme().bacASableDesactive);
    }
    {
        Variable bacASable("QTWEBENGINE_DISABLE_SANDBOX", nullptr);
        Variable drapeaux("QTWEBENGINE_CHROMIUM_FLAGS", nullptr);
        EXPECT_FALSE(demarragemoteur::conditionsDuSysteme().bacASableDesactive);
    }
    EXPECT_TRUE(demarragemoteur::conditionsDuSysteme().processusDuMoteur);
    Variable processus("QTWEBENGINEPROCESS_PATH", &absent);
    EXPECT_FALSE(demarragemoteur::conditionsDuSysteme().processusDuMoteur);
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
    programme.start(copie, {QStringLiteral("--gtest_filter=VueWeb.WithoutTheModule*")});
    ASSERT_TRUE(programme.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(programme.readAll());
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
    EXPECT_EQ(programme.exitCode(), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << sortie.toStdString();
    // Nothing is asked of Qt after the application exists, when Qt no longer takes it.
    EXPECT_FALSE(sortie.contains(QStringLiteral("must be set before QCoreApplication is created")))
        << sortie.toStdString();
}
