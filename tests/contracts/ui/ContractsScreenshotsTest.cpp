// Screenshots of the contracts screen on the example dossier.
#include "ContractsScreenTesting.h"

#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/controls/SegmentedControl.h"

#include <QTableView>

using namespace contractstesting;

namespace {

// Lays the window out as the event loop would, then renders it.
bool capture(QWidget &fenetre, const QString &nom)
{
    QApplication::processEvents();
    return widgettesting::grabToPng(fenetre, widgettesting::screenshotPath(QStringLiteral("contracts"), nom));
}

TEST(ContractsScreenshots, TheThreePanesAndTheForm)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 3, 5)}};
    Fichiers ouverture;
    ouverture.openV4(dossier.path());
    Ecran e;
    e.fenetre->resize(1366, 720);
    e.fenetre->show();
    e.montre(dossier.path());
    e.screen->didAppear(nullptr);
    EXPECT_GT(e.screen->modele()->rowCount(), 0);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-list.png")));

    e.screen->bttnChoiceBottom()->setSelectedSegment(1);
    e.screen->switchBottomViews(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-statistics.png")));
    e.screen->bttnChoiceBottom()->setSelectedSegment(2);
    e.screen->switchBottomViews(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-charts.png")));
    e.screen->bttnChoiceBottom()->setSelectedSegment(0);
    e.screen->switchBottomViews(nullptr);

    e.screen->addEverything(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-new.png")));
    e.screen->annuleModeEdition();
    e.screen->contratsListe()->selectRow(3);
    e.screen->chargeLaLigne(3);
    e.screen->edit(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-modify.png")));
}
}
