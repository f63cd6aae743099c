// The windows the dashboard and the unemployment-insurance screen open over
// the main window: centred over it, their frame kept on the screen, title bar
// first, wherever the main window stands.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/windows/Assistant.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QApplication>
#include <QScreen>

#include <functional>
#include <sstream>

namespace {
std::string texte(const QRect &r)
{
    std::ostringstream out;
    out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return out.str();
}
} // namespace

// Also run on the 1366×768 screen of laptop-screen.json. The main window
// stands at the top of the screen, pushed up past its edge as a window can
// be dragged: centred over it, a window would open above the screen.
TEST_F(ShellTest, TheDashboardsAndTheAgencysWindowsOpenWithinTheScreenOnALaptopScreen)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QWidget *principale = c.mainWindow();
    const QRect ecran = principale->screen()->availableGeometry();
    const struct {
        const char *nom;
        std::function<QWidget *()> ouvre;
    } fenetres[] = {
        {"Nouvelle période",
         [&] {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
             return static_cast<QWidget *>(c.dashboardTab()->newPeriodWindow());
         }},
        {"Gestion des périodes",
         [&] {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpGererPeriodeClick();
             return static_cast<QWidget *>(c.dashboardTab()->periodsWindow());
         }},
        {"Historique des versements",
         [&] {
             c.afficheTabPoleEmploi(nullptr);
             c.poleEmploiTab()->openHistory();
             return static_cast<QWidget *>(c.poleEmploiTab()->historyWindow());
         }},
    };
    for (const auto &f : fenetres) {
        SCOPED_TRACE(f.nom);
        principale->move(ecran.left(), ecran.top() - principale->frameGeometry().height() / 2);
        QApplication::processEvents();
        QWidget *fenetre = f.ouvre();
        ASSERT_NE(fenetre, nullptr);
        ASSERT_TRUE(fenetre->isVisible());
        const QRect cadre = fenetre->frameGeometry();
        EXPECT_GE(cadre.top(), ecran.top()) << texte(cadre);
        EXPECT_GE(cadre.left(), ecran.left()) << texte(cadre);
        EXPECT_LE(cadre.bottom(), ecran.bottom()) << texte(cadre);
        // The test's own screen may be narrower than a window.
        if (cadre.width() <= ecran.width())
            EXPECT_LE(cadre.right(), ecran.right()) << texte(cadre);
        // Centred over the main window across, when the screen holds both.
        const QRect dessous = principale->frameGeometry();
        if (dessous.left() >= ecran.left() && dessous.right() <= ecran.right())
            EXPECT_LE(std::abs(cadre.center().x() - dessous.center().x()), 1) << texte(cadre);
        fenetre->hide();
    }
}
