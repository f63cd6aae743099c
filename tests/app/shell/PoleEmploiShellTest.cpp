// The unemployment-insurance screen and the profile's agency pane ask the
// shell for the agency's site.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/browser/WebBrowserWindowController.h"
#include "app/profile/ProfileWindowController.h"
#include "base/Profil.h"
#include "unemployment/ui/PoleEmploiViewController.h"
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include <QUrl>

TEST_F(ShellTest, TheAgencySiteOpensInTheBrowserFromTheScreenAndFromTheProfile)
{
    // A new dossier whose profile holds only the agency identifier; the save must succeed before
    // the shell reopens on it, or the identifier checks below would have nothing to find.
    TestDossier dossier{TestDossier::Nouveau{}};
    ASSERT_TRUE(Profil(dossier.path()).savePeId(QStringLiteral("A1234567")));
    reopenAtStart(dossier.path());
    Controller &c = start();
    // The browser window is shared, so the same object serves both paths checked below and its
    // state carries over from the first to the second.
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    // No page is fetched in a test.
    browser->setStartPage(QStringLiteral("poleemploi"), QUrl());

    c.afficheTabPoleEmploi(nullptr);
    // Asking for the monthly update from the screen must load the agency destination with the
    // dossier's identifier, set the title and show the browser.
    c.poleEmploiTab()->poleEmploiActualiser();
    EXPECT_EQ(browser->destination(), QStringLiteral("poleemploi"));
    EXPECT_EQ(browser->identifiant(), QStringLiteral("A1234567"));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Actualisation mensuelle auprès de Pôle Emploi"));
    EXPECT_TRUE(browser->isVisible());
    browser->hide();
    // The destination is moved elsewhere, so the second check proves that the profile pane sets it
    // again rather than finding it left over from the screen.
    browser->setDestination(QStringLiteral("conges"));

    c.openProfile(nullptr);
    ASSERT_NE(c.profileWindowController(), nullptr);
    auto *volet = qobject_cast<ProfilPoleEmploiViewController *>(c.profileWindowController()->profilPoleEmploi());
    ASSERT_NE(volet, nullptr);
    // The pane's view is loaded before its action is called, so that its fields exist when it
    // reads the profile.
    volet->loadViewIfNeeded();
    volet->openPeWebsite();
    EXPECT_EQ(browser->destination(), QStringLiteral("poleemploi"));
    EXPECT_EQ(browser->identifiant(), QStringLiteral("A1234567"));
    EXPECT_TRUE(browser->isVisible());
    // After the site opens from the pane, the profile window is hidden; a null controller also
    // passes.
    EXPECT_FALSE(c.profileWindowController() && c.profileWindowController()->isVisible());
    browser->hide();
}
