// The taxes screen asks the shell for the self-employed portal.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/browser/WebBrowserWindowController.h"
#include "base/Profil.h"
#include "kit/WindowPlacement.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"

#include <QUrl>

TEST_F(ShellTest, ThePortalFloatsAboveTheStatementAndTheLeaveFundSiteDoesNot)
{
    // The profile is written inside its own block, so this Profil object is destroyed before the
    // shell reopens the dossier and reads the name and SIRET back.
    TestDossier dossier{TestDossier::Nouveau{}};
    {
        Profil profil(dossier.path());
        ASSERT_TRUE(profil.saveLastName(QStringLiteral("Durand")));
        ASSERT_TRUE(profil.saveAeSiret(QStringLiteral("80295478500028")));
    }
    // The saved last name and SIRET are what the shared browser is expected to carry once the
    // self-employed portal opens.
    reopenAtStart(dossier.path());
    Controller &c = start();
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    // No page is fetched in a test.
    browser->setStartPage(QStringLiteral("autoentrepreneur"), QUrl());
    browser->setStartPage(QStringLiteral("conges"), QUrl());

    c.afficheTabFiscalite(nullptr);
    // Opening the portal from the taxes tab has to set the destination, pass on the saved name and
    // SIRET, put the shared browser at the floating level and give it its title.
    c.fiscaliteTab()->openAeWebsite(nullptr);
    EXPECT_EQ(browser->destination(), QStringLiteral("autoentrepreneur"));
    EXPECT_EQ(browser->nom(), QStringLiteral("Durand"));
    EXPECT_EQ(browser->siret(), QStringLiteral("80295478500028"));
    EXPECT_EQ(windowplacement::level(*browser), windowplacement::FloatingLevel);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Auto Entrepreneurs"));
    EXPECT_TRUE(browser->isVisible());

    // The one browser goes back to the normal level for the leave fund.
    c.afficheTabConges(nullptr);
    // The same browser object is reused, so this check shows that opening the leave fund site
    // resets the level rather than keeping the floating one.
    c.congesTab()->openWebsite();
    EXPECT_EQ(browser->destination(), QStringLiteral("conges"));
    EXPECT_EQ(windowplacement::level(*browser), windowplacement::NormalLevel);
    // The browser is shared, so it is hidden here rather than left visible.
    browser->hide();
}
