// The dashboard's and the unemployment-insurance screens and windows rendered
// offscreen on the example dossier, for a look at their layout.
#include "EcransTesting.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include "base/PreferenceKeys.h"
#include "kit/controls/SegmentedControl.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const QDate jour(2025, 5, 15);

// Shows the widget, waits, then writes a PNG under the "unemployment" screenshots folder. An
// EXPECT records a failed grab and the other captures still run.
void rends(QWidget &widget, const QString &nom)
{
    widget.show();
    // The rings fill in 0.4 s.
    QTest::qWait(500);
    EXPECT_TRUE(widgettesting::grabToPng(widget, widgettesting::screenshotPath(QStringLiteral("unemployment"), nom)));
}

} // namespace

TEST(EcransScreenshots, TableauDeBordEtSesQuatreVolets)
{
    prefs::registerDefaults();
    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    ecranstesting::ouvreCommeLApplication(dossier);
    DashboardViewController ecran;
    // The dashboard and the insurance screen are both rendered at 1210 by 715.
    ecran.resize(1210, 715);
    ecran.show();
    ecran.showScreen({dossier.path(), false, jour}, nullptr);
    // Pending events for the shown window run before didAppear.
    QApplication::processEvents();
    ecran.didAppear(nullptr);
    const char *noms[] = {"dashboard-0-situation.png", "dashboard-1-contrats.png", "dashboard-2-totaux.png",
                          "dashboard-3-graphique.png"};
    // The image name at each index is the one for the segment of the same number. Each pane is
    // chosen by its segment and then switched to before the capture.
    for (int volet = 0; volet < 4; ++volet) {
        ecran.bttnChoiceBottom()->setSelectedSegment(volet);
        ecran.switchBottomViews(nullptr);
        rends(ecran, QString::fromUtf8(noms[volet]));
    }
}

TEST(EcransScreenshots, FenetresDesPeriodes)
{
    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    ecranstesting::ouvreCommeLApplication(dossier);
    NewPeriodAssistantWindowController assistant;
    assistant.setFile(dossier.path());
    assistant.setAujourdhui(jour);
    assistant.showWindow(nullptr);
    rends(assistant, QStringLiteral("new-period.png"));

    PeriodsManagementWindowController periodes;
    periodes.setFile(dossier.path());
    periodes.setAujourdhui(jour);
    // The list is filled and row 0 chosen before edit, so the form opens on that period. It is
    // hidden after its capture.
    periodes.periodsList();
    rends(periodes, QStringLiteral("periods.png"));
    periodes.selectionneLigne(0);
    periodes.edit();
    rends(*periodes.popOver(), QStringLiteral("periods-form.png"));
    periodes.popOver()->hide();
}

TEST(EcransScreenshots, PoleEmploiDansSesTroisModes)
{
    prefs::registerDefaults();
    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    ecranstesting::ouvreCommeLApplication(dossier);
    PoleEmploiViewController ecran;
    ecran.resize(1210, 715);
    ecran.show();
    ecran.showScreen({dossier.path(), false, jour}, nullptr);
    ecran.didAppear(nullptr);
    rends(ecran, QStringLiteral("poleemploi-0-actualisation.png"));
    // The details pane, segment 1, is captured for each mode. The test goes back to segment 0
    // before choosing the next action, 1 and then 2, and running it.
    ecran.bttnChoiceBottom()->setSelectedSegment(1);
    ecran.switchBottomViews(nullptr);
    rends(ecran, QStringLiteral("poleemploi-0-actualisation-details.png"));
    ecran.bttnChoiceBottom()->setSelectedSegment(0);
    ecran.switchBottomViews(nullptr);
    ecran.selectAction(1, nullptr);
    ecran.poleEmploiGoClick(nullptr);
    rends(ecran, QStringLiteral("poleemploi-1-analyse.png"));
    ecran.bttnChoiceBottom()->setSelectedSegment(1);
    ecran.switchBottomViews(nullptr);
    rends(ecran, QStringLiteral("poleemploi-1-analyse-details.png"));
    ecran.bttnChoiceBottom()->setSelectedSegment(0);
    ecran.switchBottomViews(nullptr);
    ecran.selectAction(2, nullptr);
    ecran.poleEmploiGoClick(nullptr);
    rends(ecran, QStringLiteral("poleemploi-2-simulation.png"));
}

TEST(EcransScreenshots, HistoriqueEtVoletDuProfil)
{
    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    ecranstesting::ouvreCommeLApplication(dossier);
    // Two payments, so the history window renders with rows.
    dossier.exec(QStringLiteral("INSERT INTO assedichistorique (ah_date, ah_montant) VALUES "
                                "('2025-03-05 00:00:00.000', 1234.5), ('2025-04-04 00:00:00.000', 987.65);"));
    PoleEmploiPaymentHistoryWindowController historique;
    historique.setFile(dossier.path());
    historique.setAujourdhui(jour);
    historique.showWindow(nullptr);
    rends(historique, QStringLiteral("payment-history.png"));

    ProfilPoleEmploiViewController volet;
    volet.setFile(dossier.path());
    volet.setFixedWidth(620);
    // The pane is given a fixed width of 620 and its view is built before it is rendered alone.
    volet.loadViewIfNeeded();
    rends(volet, QStringLiteral("agency-pane.png"));
}
