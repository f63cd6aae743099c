// Test entry point: an offscreen application, preferences in a file of the
// test's own, fonts mapped as at start-up.
#include "base/Fonts.h"
#include "base/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>

#ifdef TRAMELO_TEST_UI
#include "kit/platform/ReglesDesControles.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine refuses to start as root with its sandbox on (test machines).
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Dates must hold across the clock changes of the users' own time zone, and
    // nothing may depend on the machine's language.
    qputenv("TZ", "Europe/Paris");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    QTemporaryDir home;
    // Nothing a test does may reach the user's own folders or preferences.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    // The desktop and documents folders, where exports and dossiers go, are
    // the test's own too (and not made yet, as on a new account).
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    {
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write(QStringLiteral("XDG_DESKTOP_DIR=\"%1\"\nXDG_DOCUMENTS_DIR=\"%2\"\n")
                           .arg(home.filePath(QStringLiteral("Bureau")), home.filePath(QStringLiteral("Documents")))
                           .toUtf8());
    }
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("Tramelo"));
    TestApplication::setOrganizationName(QStringLiteral("Tramelo"));
    settings::useFile(home.filePath(QStringLiteral("preferences.ini")));
    fonts::installSubstitutions();
#ifdef TRAMELO_TEST_UI
    // The screens' forms scroll under the wheel as in the application.
    platform::installeLesReglesDesControles();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
