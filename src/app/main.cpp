#include "app/MainWindow.h"
#include "app/platform/QtPresenter.h"
#include "base/AppInfo.h"
#include "base/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(appinfo::applicationName());
    QApplication::setOrganizationName(appinfo::applicationName());
    QApplication::setApplicationVersion(appinfo::bundleVersion());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tramelo.png")));
    fonts::installSubstitutions();

    MainWindow window;
    QtPresenter presenter(&window);
    Presenter::install(&presenter);
    window.show();
    // A dossier named on the command line opens as a document the desktop hands over.
    const QStringList arguments = QApplication::arguments().mid(1);
    if (!arguments.isEmpty() && !arguments.first().startsWith(QLatin1Char('-'))) {
        const QString path = arguments.first();
        QTimer::singleShot(0, &window, [&window, path]() {
            window.ouvreDossier(path, OuvertureDossier::Origine::ParChemin);
        });
    }
    const int result = app.exec();
    Presenter::install(nullptr);
    return result;
}
