/*
 * Chooses the interface locale, makes it Qt's default and installs a translator for Qt's qtbase
 * texts, owned by the application. That translator asks Qt's catalogue first and, for French only,
 * fills the file icon provider's kind names from a small built-in table.
 */
#include "kit/platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's French as Debian ships it lacks the kinds the file dialogs list
// ("Folder"...): they are added here, the rest comes from Qt's file.
class TraductionsQt : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        const QString traduit = QTranslator::translate(context, sourceText, disambiguation, n);
        // An empty result means the catalogue lacks the entry; only then, in French and in that
        // one context, is the table searched, so anything the catalogue translates wins.
        if (!traduit.isEmpty() || !francais_ || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return traduit;
        static const struct {
            const char *source;
            const char *francais;
        } types[] = {
            {"Folder", "Dossier"}, {"Drive", "Disque"}, {"File", "Fichier"},
            {"%1 File", "Fichier %1"}, {"Alias", "Alias"}, {"Shortcut", "Raccourci"},
        };
        for (const auto &type : types)
            if (qstrcmp(sourceText, type.source) == 0)
                return QString::fromUtf8(type.francais);
        return traduit;
    }

    void setFrancais(bool francais) { francais_ = francais; }

private:
    bool francais_ = false;
};

} // namespace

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
    auto *traducteur = new TraductionsQt(&application);
    traducteur->setFrancais(locale.language() == QLocale::French);
    // Looks in Qt's translations folder for a qtbase file named with "_" and the locale's names;
    // if that or the install fails, the translator is deleted rather than left with the
    // application.
    if (!traducteur->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(traducteur)) {
        delete traducteur;
        return nullptr;
    }
    return traducteur;
}

} // namespace platform
