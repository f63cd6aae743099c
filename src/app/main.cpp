#include "app/MainWindow.h"
#include "app/platform/QtPresenter.h"
#include "base/AppInfo.h"
#include "base/Fonts.h"

#include <QApplication>
#include <QIcon>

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
    const int result = app.exec();
    Presenter::install(nullptr);
    return result;
}
