// The main window on a 1366×768 laptop screen: it opens within the screen,
// and at its smallest every screen, with its form open, still has the room
// its controls need.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/browser/WebBrowserWindowController.h"
#include "app/profile/ProfileWindowController.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/windows/Assistant.h"
#include "datafile/ui/FilesViewController.h"
#include "kit/platform/QtPresenter.h"
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QTimer>

#include <functional>
#include <sstream>

void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}
void PrintTo(const QSize &s, std::ostream *os) { *os << s.width() << "x" << s.height(); }

namespace {
std::string texte(const QRect &r)
{
    std::ostringstream out;
    PrintTo(r, &out);
    return out.str();
}

// What a desktop leaves free on a 1366×768 screen with a panel on top.
const QRect laptop(0, 28, 1366, 740);
// The title bar the desktop adds above the window.
constexpr int titleBar = 40;
} // namespace

TEST(MainWindowPlacement, TheFirstWindowFitsTheScreenWithItsFrame)
{
    const QSize minimum(1024, 640);
    // A title bar above and a border below, as a desktop frames a window;
    // none known: room for a title bar above.
    const QMargins cadre(1, 20, 1, 5);
    const QMargins inconnu;
    const struct {
        QRect area;
        QMargins frame;
        QSize size;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), inconnu, QSize(1280, 800)},
        {QRect(0, 0, 1366, 768), inconnu, QSize(1280, 728)},
        {laptop, inconnu, QSize(1280, 700)},
        {QRect(1920, 0, 1280, 1024), inconnu, QSize(1280, 800)},
        {QRect(0, 0, 1024, 600), inconnu, QSize(1024, 640)},  // never below the minimum
        {QRect(0, 0, 1366, 768), cadre, QSize(1280, 728)},
        {laptop, cadre, QSize(1280, 700)},
        {QRect(0, 0, 1366, 768), QMargins(0, 48, 0, 0), QSize(1280, 720)},
        {QRect(0, 0, 1920, 1080), cadre, QSize(1280, 800)},
    };
    for (const auto &c : cases) {
        const QRect geometry = MainWindow::firstGeometry(c.area, minimum, c.frame);
        const QRect frame = geometry.marginsAdded(c.frame.isNull() ? QMargins(0, titleBar, 0, 0) : c.frame);
        EXPECT_EQ(geometry.size(), c.size) << texte(c.area);
        if (c.size.height() + titleBar <= c.area.height()) {
            EXPECT_TRUE(c.area.contains(frame)) << texte(c.area) << " " << texte(frame);
        }
    }
    // Centred on the screen it is on.
    EXPECT_EQ(MainWindow::firstGeometry(QRect(0, 0, 1920, 1080), minimum).center().x(), 959);
    EXPECT_EQ(MainWindow::firstGeometry(QRect(1920, 0, 1920, 1080), minimum).center().x(), 1920 + 959);
}

TEST_F(ShellTest, TheMainWindowOpensWithinALaptopScreen)
{
    Controller &c = make();
    c.mainWindow()->setScreenArea(laptop);
    c.mainWindow()->placeOnScreen();
    c.mainWindow()->show();
    ASSERT_TRUE(c.awakeFromNib());
    c.applicationDidFinishLaunching();
    QApplication::processEvents();
    EXPECT_TRUE(laptop.contains(c.mainWindow()->frameGeometry())) << texte(c.mainWindow()->frameGeometry());
}

// As the program starts: placed before it is shown, framed once shown. The
// window and its frame lie within the screen's free area, and so does the
// start assistant that the file manager shows over it, wherever the user
// moved the main window. Also run on the 1366×768 screen of laptop-screen.json.
TEST_F(ShellTest, TheMainWindowAndTheStartAssistantFitTheScreenOnALaptopScreen)
{
    Controller &c = make();
    c.mainWindow()->placeOnScreen();
    c.mainWindow()->show();
    ASSERT_TRUE(c.awakeFromNib());
    c.applicationDidFinishLaunching();
    QApplication::processEvents();
    MainWindow *window = c.mainWindow();
    const QRect ecran = window->screen()->availableGeometry();
    EXPECT_TRUE(ecran.contains(window->frameGeometry())) << texte(window->frameGeometry());

    c.assistant()->close();
    for (const QPoint coin : {ecran.bottomRight() - QPoint(300, 200), ecran.topLeft() - QPoint(900, 0)}) {
        window->move(coin);
        c.filesTab()->showAssistant(nullptr);
        QWidget *assistant = c.assistant()->window();
        ASSERT_TRUE(assistant->isVisible());
        EXPECT_TRUE(ecran.contains(assistant->frameGeometry())) << texte(assistant->frameGeometry());
        assistant->close();
    }
}

namespace {
// The controls on view that got less room than their text needs: buttons,
// labels that do not wrap, pop-ups and calendars. What lies in a scrolled
// area is left out: it scrolls instead.
QStringList squeezed(QWidget *widget)
{
    QStringList found;
    for (QObject *child : widget->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || !w->isVisible() || qobject_cast<QAbstractScrollArea *>(w))
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        const bool checked = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
                             qobject_cast<QCalendarWidget *>(w) || (label && !label->wordWrap());
        // A control given a size of its own keeps it.
        const bool ownWidth = w->maximumWidth() != QWIDGETSIZE_MAX;
        const bool ownHeight = w->maximumHeight() != QWIDGETSIZE_MAX;
        const QSize needed = w->minimumSizeHint();
        if (checked && ((!ownWidth && w->width() < needed.width()) || (!ownHeight && w->height() < needed.height()))) {
            QString text;
            if (const auto *button = qobject_cast<QAbstractButton *>(w))
                text = button->text();
            else if (label)
                text = label->text();
            found.append(QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                             .arg(QString::fromLatin1(w->metaObject()->className()), text)
                             .arg(w->width())
                             .arg(w->height())
                             .arg(needed.width())
                             .arg(needed.height()));
        }
        if (!qobject_cast<QCalendarWidget *>(w))
            found += squeezed(w);
    }
    return found;
}
} // namespace

TEST_F(ShellTest, AtItsSmallestEveryScreenHasTheRoomItsControlsNeed)
{
    TestDossier dossier{TestDossier::Exemple{2, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    c.mainWindow()->setScreenArea(laptop);
    for (int tab = 0; tab <= 10; ++tab) {
        for (const bool form : {false, true}) {
            c.afficheTab(tab, nullptr);
            Screen *screen = c.screenOfTab(tab);
            if (form) {
                if (!c.isAddEverythingEnabled() || tab == 0 || tab == 10)
                    continue;
                c.addEverything(nullptr);
                ASSERT_TRUE(screen->isFormOpen()) << tab;
            }
            // As small as the window goes.
            c.mainWindow()->resize(1, 1);
            QApplication::processEvents();
            EXPECT_EQ(squeezed(screen), QStringList())
                << screen->title().toStdString() << (form ? " with its form" : "");
            EXPECT_LE(c.mainWindow()->height() + titleBar, laptop.height());
            EXPECT_LE(c.mainWindow()->width(), laptop.width());
            if (form)
                c.addEverything(nullptr);
        }
    }
}

// Run again by ctest on an offscreen screen of 1366×768 (laptop-screen.json),
// where a panel is laid out as on such a laptop.
TEST_F(ShellTest, TheQuestionAtQuittingIsReadWholeOnALaptopScreen)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    prefs::writeBool(QStringLiteral("Configuration_FichierSauvegardeAuto"), true);
    QtPresenter panels(c.mainWindow());
    Presenter::install(&panels);
    QString coupe;
    bool vu = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            vu = true;
            const QLabel *texte = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            const QFontMetrics metrics(texte->font());
            // Each line either fits the text's width or is wrapped onto the next.
            for (const QString &ligne : texte->text().split(QLatin1Char('\n')))
                if (metrics.horizontalAdvance(ligne) > texte->width() && !texte->wordWrap())
                    coupe = ligne;
            box->reject();
        }
    });
    c.applicationShouldTerminate();
    Presenter::install(&presenter);
    EXPECT_TRUE(vu);
    EXPECT_TRUE(coupe.isEmpty()) << coupe.toStdString();
}

// Also run on the 1366×768 screen of laptop-screen.json.
TEST_F(ShellTest, TheInAppBrowserOpensWithinTheScreenOnALaptopScreen)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    // No page is fetched in a test.
    browser->setStartPage(QStringLiteral("conges"), QUrl());
    c.showWebSite(QStringLiteral("conges"));
    ASSERT_TRUE(browser->isVisible());
    const QRect ecran = browser->screen()->availableGeometry();
    EXPECT_LE(browser->height() + titleBar, ecran.height());
    EXPECT_LE(browser->width(), ecran.width());
    browser->hide();
}

// Opened from the profile's agency pane, over a profile window near the top
// of the screen, the browser keeps its title bar on the screen. Also run on
// the 1366×768 screen of laptop-screen.json.
TEST_F(ShellTest, TheInAppBrowserOpenedFromTheProfileKeepsItsTitleBarOnALaptopScreen)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    WebBrowserWindowController *browser = WebBrowserWindowController::shared();
    browser->setStartPage(QStringLiteral("poleemploi"), QUrl());
    c.openProfile(nullptr);
    ProfileWindowController *profile = c.profileWindowController();
    ASSERT_NE(profile, nullptr);
    const QRect ecran = profile->screen()->availableGeometry();
    profile->move(ecran.left() + 40, ecran.top());
    auto *volet = qobject_cast<ProfilPoleEmploiViewController *>(profile->profilPoleEmploi());
    ASSERT_NE(volet, nullptr);
    volet->loadViewIfNeeded();
    volet->openPeWebsite();
    ASSERT_TRUE(browser->isVisible());
    const QRect cadre = browser->frameGeometry();
    EXPECT_GE(cadre.top(), ecran.top()) << texte(cadre);
    EXPECT_GE(cadre.left(), ecran.left()) << texte(cadre);
    // The test's own screen is narrower than the browser at its smallest.
    if (cadre.width() <= ecran.width())
        EXPECT_LE(cadre.right(), ecran.right()) << texte(cadre);
    browser->hide();
}

namespace {
// What of a screen lies outside it: visible controls cut by its edges.
QStringList horsDeLEcran(QWidget *screen)
{
    QStringList found;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(screen) || qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
            continue;
        // Inside a scrolled area a control scrolls into view instead.
        bool defile = false;
        for (QWidget *p = w->parentWidget(); p && p != screen; p = p->parentWidget())
            defile = defile || qobject_cast<QAbstractScrollArea *>(p);
        if (defile)
            continue;
        const QRect rect(w->mapTo(screen, QPoint(0, 0)), w->size());
        if (!screen->rect().contains(rect))
            found.append(QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                                     w->objectName()));
    }
    return found;
}

// Layouts settle over several turns of the event loop: a screen first, then the window.
void laisseSePoser()
{
    for (int tour = 0; tour < 4; ++tour) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

QList<QRect> itemsDeLaBarre(const MainToolbar *tb)
{
    QList<QRect> items;
    for (const QString &identifier : tb->itemIdentifiers())
        if (const QWidget *button = tb->widgetForAction(tb->item(identifier)))
            items.append(button->geometry());
    return items;
}
} // namespace

// Opening or closing a side form never moves nor resizes the main window, nor
// any item of its toolbar: the list gives the form its room. At the first
// size on a large screen and on a laptop, maximised or not, and at the
// window's smallest. Also run on the 1366×768 screen of laptop-screen.json.
TEST_F(ShellTest, SideFormsNeverMoveTheWindowOnALaptopScreen)
{
    TestDossier dossier{TestDossier::Exemple{2, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    MainWindow *window = c.mainWindow();
    const struct {
        const char *name;
        QRect area;
        std::function<void()> place;
    } placements[] = {
        {"grand écran", QRect(0, 0, 1920, 1080), [&] { window->placeOnScreen(); }},
        {"portable", laptop, [&] { window->placeOnScreen(); }},
        {"portable, plein écran", laptop,
         [&] { window->setGeometry(laptop.adjusted(0, titleBar, 0, 0)); }},
        {"au plus petit", laptop, [&] { window->resize(1, 1); }},
    };
    for (const auto &placement : placements) {
        window->setScreenArea(placement.area);
        for (const int tab : {2, 3, 4, 5, 9}) {
            c.afficheTab(tab, nullptr);
            laisseSePoser();
            placement.place();
            laisseSePoser();
            Screen *screen = c.screenOfTab(tab);
            const std::string nom = std::string(placement.name) + ", " + screen->title().toStdString();
            const QRect fenetre = window->geometry();
            const QList<QRect> barre = itemsDeLaBarre(c.tb());
            ASSERT_TRUE(c.isAddEverythingEnabled()) << nom;

            c.addEverything(nullptr);
            laisseSePoser();
            ASSERT_TRUE(screen->isFormOpen()) << nom;
            EXPECT_EQ(window->geometry(), fenetre) << nom << " " << texte(window->geometry());
            EXPECT_EQ(itemsDeLaBarre(c.tb()), barre) << nom;
            EXPECT_EQ(c.tbAddEverything()->text(), QStringLiteral("Annuler"));
            EXPECT_EQ(horsDeLEcran(screen), QStringList()) << nom;

            c.addEverything(nullptr);
            laisseSePoser();
            EXPECT_FALSE(screen->isFormOpen()) << nom;
            EXPECT_EQ(window->geometry(), fenetre) << nom << " " << texte(window->geometry());
            EXPECT_EQ(itemsDeLaBarre(c.tb()), barre) << nom;
        }
    }
}
