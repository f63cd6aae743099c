// The paid-leave screen asks the shell for the leave fund's member site.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/browser/WebBrowserWindowController.h"
#include "base/Profil.h"
#include "protection/ui/CongesSpectaclesViewController.h"

#include <QUrl>

TEST_F(ShellTest, TheLeaveFundSiteOpensInTheBrowserWithTheDossiersLogin)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    {
        // The profile is kept in its own scope, so it is destroyed before the shell reopens the
        // same file.
        Profil profil(dossier.path());
        // The leave fund login the browser is expected to fill in; the save must succeed for the
        // checks below to mean anything.
        ASSERT_TRUE(profil.saveCsNumber(QStringLiteral("CS-12345")));
    }
    reopenAtStart(dossier.path());
    Controller &c = start();
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    // No page is fetched in a test.
    browser->setStartPage(QStringLiteral("conges"), QUrl());

    c.afficheTabConges(nullptr);
    // Opening the site from the paid-leave screen must set the destination whose start page was
    // emptied just above, so nothing is fetched.
    c.congesTab()->openWebsite();
    EXPECT_EQ(browser->destination(), QStringLiteral("conges"));
    EXPECT_EQ(browser->identifiant(), QStringLiteral("CS-12345"));
    EXPECT_TRUE(browser->isVisible());
    browser->hide();
}

TEST_F(ShellTest, TheBrowserForgetsTheDossiersLoginWhenAnotherOpens)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // A second dossier with its own name, so the two files differ and opening it is a real change
    // of dossier.
    TestDossier other{TestDossier::Nouveau{.nom = QStringLiteral("Autre")}};
    {
        Profil profil(dossier.path());
        ASSERT_TRUE(profil.saveCsNumber(QStringLiteral("CS-12345")));
    }
    reopenAtStart(dossier.path());
    Controller &c = start();
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    browser->setStartPage(QStringLiteral("conges"), QUrl());
    c.afficheTabConges(nullptr);
    c.congesTab()->openWebsite();
    ASSERT_TRUE(browser->isVisible());
    // A password is typed into the browser as a user would, so the test checks that it is cleared
    // too, not only the login taken from the profile.
    browser->setPassword(QStringLiteral("motdepasse"));

    // Left open, it would go on filling the first dossier's account into the site.
    EXPECT_TRUE(c.openFile(other.path()));
    // The other dossier must open, and the browser must be hidden with both its login and its
    // password emptied.
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(browser->identifiant().isEmpty());
    EXPECT_TRUE(browser->password().isEmpty());
}
