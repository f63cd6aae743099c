// The support window: its panes, the pages its links open, and the update
// check that runs once the window is closed.
#include "kit/ToolbarPanedWindow.h"
#include "app/support/SupportPanes.h"
#include "app/windows/SupportWindowController.h"
#include "base/AppInfo.h"

#include "AuxTesting.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

using namespace auxtesting;
using namespace Qt::StringLiterals;

namespace {

class SupportWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Records each URL as text and reports success, so nothing is launched.
        support.setUrlOpener([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
    }

    FakeController controller;
    // The controller is declared first, so it is built before the window that takes its address.
    SupportWindowController support{&controller};
    QStringList opened;
};

} // namespace

TEST_F(SupportWindowTest, ThreePanesUnderItsTitle)
{
    ToolbarPanedWindow *window = &support;
    EXPECT_EQ(window->windowTitle(), u"Informations et Support"_s);
    QStringList identifiers, labels;
    for (ToolbarPane *pane : window->panes()) {
        identifiers << pane->identifier();
        labels << pane->toolbarItemLabel();
        EXPECT_FALSE(pane->toolbarItemImage().isNull());
    }
    EXPECT_EQ(identifiers, (QStringList{u"SupportHelpViewController"_s, u"SupportAboutViewController"_s,
                                        u"SupportNuvraLiveViewController"_s}));
    EXPECT_EQ(labels, (QStringList{u"Aide et Support"_s, u"A propos..."_s, u"Tramelo Live"_s}));
    // The about pane reports to the same controller.
    EXPECT_EQ(support.about()->delegateController(), static_cast<controllerProtocol *>(&controller));
}

TEST_F(SupportWindowTest, TheAboutPaneShowsTheVersionAndTheYear)
{
    support.selectPane(u"SupportAboutViewController"_s);
    // The version label is "Tramelo ", the bundle version, then a trailing space.
    EXPECT_EQ(support.about()->version()->text(), u"Tramelo %1 "_s.arg(appinfo::bundleVersion()));
    const QString notice = support.about()->copyrightsLabel()->text();
    EXPECT_TRUE(notice.startsWith(u"Copyright © Tramelo"_s)) << notice.toStdString();
    // The notice ends with the current year, so this check follows the clock.
    EXPECT_TRUE(notice.endsWith(QString::number(QDate::currentDate().year())));
    EXPECT_EQ(SupportAboutView::backgroundColor(), QColor::fromRgbF(0.945f, 0.933f, 0.886f));
}

TEST_F(SupportWindowTest, HelpLinksOpenThePagesOfTheConfiguredSite)
{
    prefs::writeText(u"AdresseSiteWeb"_s, u"https://aide.example.org/"_s);
    prefs::writeText(u"AdresseFacebook"_s, u"https://social.example.org/tramelo"_s);
    // Never anything but a web page.
    prefs::writeText(u"AdresseTwitter"_s, u"file:///etc/passwd"_s);
    SupportHelpViewController *help = support.help();
    help->manual();
    help->support();
    help->webSite();
    help->facebook();
    help->twitter();
    help->pinterest();
    help->iBookStore();
    // Seven links are used and four pages opened: the manual and help pages under the site
    // address, the site itself, and Facebook. The other three open nothing.
    EXPECT_EQ(opened, (QStringList{u"https://aide.example.org/fichiers/eBook_v4.pdf"_s,
                                   u"https://aide.example.org/help.php"_s, u"https://aide.example.org/"_s,
                                   u"https://social.example.org/tramelo"_s}));
    // Links without an address are not shown, rather than shown disabled.
    EXPECT_FALSE(help->findChild<QPushButton *>(u"manual"_s)->isHidden());
    for (const char *name : {"twitter", "pinterest"}) {
        // A link without an address is hidden but stays enabled.
        EXPECT_TRUE(help->findChild<QPushButton *>(QString::fromLatin1(name))->isHidden()) << name;
        EXPECT_TRUE(help->findChild<QPushButton *>(QString::fromLatin1(name))->isEnabled()) << name;
    }
    // The labels of those links are hidden too.
    for (QLabel *label : help->findChildren<QLabel *>()) {
        if (label->text().contains(u"Twitter"_s) || label->text().contains(u"Pinterest"_s))
            EXPECT_TRUE(label->isHidden()) << qPrintable(label->text());
    }
}

TEST_F(SupportWindowTest, TheUpdateCheckRunsOnceTheWindowIsClosed)
{
    ToolbarPanedWindow *window = &support;
    window->show();
    window->selectPane(u"SupportAboutViewController"_s);
    bool visibleDuringCheck = true;
    // Records whether the window is visible at the moment the controller runs the check.
    controller.onCheckForUpdates = [&]() { visibleDuringCheck = window->isVisible(); };
    support.about()->checkForUpdate();
    // The controller receives the call under the name "checkFormUpdateMenuItemPerformAction".
    EXPECT_EQ(controller.calls, QStringList{u"checkFormUpdateMenuItemPerformAction"_s});
    EXPECT_FALSE(visibleDuringCheck);
}

TEST_F(SupportWindowTest, TheStoreLinksAreSettingsToo)
{
    // Only the Play Store address is set, so the App Store call opens nothing and its button stays
    // hidden.
    prefs::writeText(u"AdressePlayStore"_s, u"https://store.example.org/tramelo-live"_s);
    support.selectPane(u"SupportNuvraLiveViewController"_s);
    support.live()->openAppStore();
    support.live()->openPlayStore();
    EXPECT_EQ(opened, QStringList{u"https://store.example.org/tramelo-live"_s});
    // The store without an address is not offered.
    EXPECT_TRUE(support.live()->findChild<QPushButton *>(u"openAppStore"_s)->isHidden());
    EXPECT_FALSE(support.live()->findChild<QPushButton *>(u"openPlayStore"_s)->isHidden());
}
