// Tramelo's entry point. Dossiers named on the command line (how the desktop
// hands over a double-clicked ".tm4") are opened once the window is up.
#include "app/Controller.h"
#include "app/MainWindow.h"
#include "kit/platform/PremierAffichage.h"
#include "kit/platform/QtPresenter.h"
#include "kit/platform/StyleDuProgramme.h"
#include "kit/platform/Translations.h"
#include "base/AppInfo.h"
#include "base/Fonts.h"
#include "base/Settings.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new platform::StyleDuProgramme);
    QApplication::setApplicationName(appinfo::applicationName());
    QApplication::setOrganizationName(appinfo::applicationName());
    QApplication::setApplicationVersion(appinfo::bundleVersion());
    QApplication::setDesktopFileName(QStringLiteral("tramelo"));
    fonts::installSubstitutions();
    platform::installeTraductionsQt(app);

    // The preferences written while starting reach the disk once the window is up.
    settings::holdWrites();
    int result = 0;
    {
        Controller controller;
        QtPresenter presenter(controller.mainWindow());
        Presenter::install(&presenter);
        platform::guettePremierAffichage(*controller.mainWindow());
        // The window is up before start-up asks its questions over it.
        controller.mainWindow()->placeOnScreen();
        controller.mainWindow()->show();
        platform::quitteApresPremierAffichage(*controller.mainWindow());
        // The application's icon is read from a large image: once the window is up.
        platform::apresPremierAffichage(*controller.mainWindow(), [] {
            QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tramelo.png")));
            settings::releaseWrites();
        });
        if (controller.awakeFromNib()) {
            controller.applicationDidFinishLaunching();
            // The arguments Qt left, as their bytes came: a name that is not
            // UTF-8 must not become another file's.
            QList<QByteArray> arguments;
            for (int i = 1; i < argc; ++i)
                arguments.append(QByteArray(argv[i]));
            controller.openFilesFromArguments(arguments);
            QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller,
                             [&controller]() { controller.applicationWillTerminate(); });
            result = app.exec();
        }
        Presenter::install(nullptr);
        settings::releaseWrites();
        controller.performRelaunch();
    }
    return result;
}
