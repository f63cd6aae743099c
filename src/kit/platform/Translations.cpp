#include "kit/platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QLocale localeDeLInterface()
{
    const QLocale systeme = QLocale::system();
    if (systeme.language() == QLocale::C || systeme.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::French, QLocale::France);
    return systeme;
}

QTranslator *installeTraductionsQt(QCoreApplication &application)
{
    const QLocale locale = localeDeLInterface();
    QLocale::setDefault(locale);
    auto *traducteur = new QTranslator(&application);
    if (!traducteur->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(traducteur)) {
        delete traducteur;
        return nullptr;
    }
    return traducteur;
}

} // namespace platform
