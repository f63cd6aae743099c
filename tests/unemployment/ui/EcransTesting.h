#pragma once
// What the screen tests of the dashboard and the unemployment-insurance
// screen share: a dossier opened as the application opens it, and the
// shell's protocols recording what the screens ask of it.

#include "FakeShell.h"
#include "TestDossier.h"

#include "datafile/Fichiers.h"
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

// The shell's protocols, every call in one journal.
class FauxShell : public FakeShell, public tabsProtocol, public tdbProtocol {
public:
    void tdbLanceAnalyse(QObject *) override { calls << QStringLiteral("tdbLanceAnalyse"); }
    void openProfile(QObject *) override { calls << QStringLiteral("openProfile"); }
    void tdbRefresh(QObject *) override { calls << QStringLiteral("tdbRefresh"); }
};

inline QString sansFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}

} // namespace ecranstesting
