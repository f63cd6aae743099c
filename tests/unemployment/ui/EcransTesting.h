#pragma once
// What the screen tests of the dashboard and the unemployment-insurance
// screen share: a dossier opened as the application opens it, and the
// shell's protocols recording what the screens ask of it.

#include "TestDossier.h"

#include "datafile/Fichiers.h"
#include "kit/Protocols.h"
#include "unemployment/ui/TdbProtocol.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace ecranstesting {

// The opening's upgrade pass, as the application runs it before any screen sees the dossier.
inline void ouvreCommeLApplication(const TestDossier &dossier)
{
    Fichiers fichiers;
    fichiers.openV4(dossier.path());
    ASSERT_EQ(fichiers.erreur(), QString());
}

class FauxShell : public tabsProtocol, public filesProtocol, public tdbProtocol {
public:
    QStringList appels;
    int exportTag = -1;

    void tdbLanceAnalyse(QObject *) override { appels << QStringLiteral("tdbLanceAnalyse"); }
    void openProfile(QObject *) override { appels << QStringLiteral("openProfile"); }
    void tdbRefresh(QObject *) override { appels << QStringLiteral("tdbRefresh"); }

    void didCreateNewFile(const DescriptionNouveauFichier &) override {}
    void didCreateExampleFile(const QString &) override {}
    void didOpenFile(const QString &) override {}
    void fileWillClose() override {}
    void fileIsProtected() override {}
    void openedFileIsProtected() override {}
    void fileIsNotProtected() override {}
    void fileHasBeenUnlocked() override {}
    void afficheTabTDB(QObject *) override {}
    void showCSVImportAssistant() override {}
    void showCSVExportAssistantForTag(int tag) override
    {
        appels << QStringLiteral("showCSVExportAssistantForTag");
        exportTag = tag;
    }
    void updateContractsFiltersFromTaxesWithEmployer(const QString &, const QDate &, const QDate &) override {}
    void showWebSite(const QString &destination, QWidget *fenetre = nullptr) override
    {
        appels << QStringLiteral("showWebSite %1").arg(destination);
        siteOuvertSur = fenetre;
    }
    QWidget *siteOuvertSur = nullptr;
};

inline QString sansFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}

} // namespace ecranstesting
