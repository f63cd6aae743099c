// Renders the employers tab offscreen: its three left panes, the form for a
// new employer and for a change, and the deletion question.
#include "contracts/ui/EmployersViewController.h"

#include "base/PreferenceKeys.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/platform/ComboBoxPopUp.h"

#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Runs a fixed number of event-loop passes so pending layout and paint events are handled before a
// grab.
void laisseDessiner()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Returns whether grabToPng succeeded, writing the image under the "employeurs" screenshot folder
// with the given file name.
bool capture(QWidget &w, const char *nom)
{
    laisseDessiner();
    return widgettesting::grabToPng(w, widgettesting::screenshotPath(QStringLiteral("employeurs"), QLatin1String(nom)));
}

} // namespace

TEST(EmployersScreenshots, PanesFormAndDeletion)
{
    const QDate jour(2025, 6, 30);
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    ScriptedPresenter presenter;
    // The saved sort order for the employers grid is written empty before the controller is built.
    prefs::writeSort(QStringLiteral("gridEmployersSortOrder"), {});
    EmployersViewController ecran;
    ecran.resize(1280, 680);
    ecran.show();
    ecran.showScreen({dossier.path(), false, jour}, nullptr);
    EXPECT_TRUE(capture(ecran, "liste.png"));

    // Index 1 is used for the cumulative totals, so the list needs at least two entries; the
    // assertion stops the test otherwise.
    ASSERT_GT(ecran.listeEmployeursPourCumuls()->count(), 1);
    ecran.listeEmployeursPourCumuls()->setCurrentIndex(1);
    // Setting the segment alone is not enough: switchBottomViews is called with a null sender to
    // apply it.
    ecran.bttnChoiceBottom()->setSelectedSegment(1);
    ecran.switchBottomViews(nullptr);
    EXPECT_TRUE(capture(ecran, "cumuls.png"));

    ecran.bttnChoiceBottom()->setSelectedSegment(2);
    ecran.switchBottomViews(nullptr);
    ecran.windowDidEndLiveResize();
    EXPECT_TRUE(capture(ecran, "camembert.png"));

    // The bottom pane goes back to segment 0 before toggleRightView opens the form for a new
    // employer.
    ecran.bttnChoiceBottom()->setSelectedSegment(0);
    ecran.switchBottomViews(nullptr);
    ecran.toggleRightView(nullptr);
    EXPECT_TRUE(capture(ecran, "formulaire-nouveau.png"));
    ecran.annuleModeEdition();

    // The second employer is selected by its id, and edit then opens the form for a change.
    ASSERT_TRUE(ecran.selectionneEmployeur(ecran.dataSourceEmployeurs().at(1).id));
    ecran.edit();
    EXPECT_TRUE(capture(ecran, "formulaire-modification.png"));
    // The end of the form: status, colour and contract template.
    QScrollBar *defilement = ecran.formulaire()->rightScrollView()->verticalScrollBar();
    defilement->setValue(defilement->maximum());
    EXPECT_TRUE(capture(ecran, "formulaire-modification-bas.png"));
    ecran.annuleModeEdition();

    // The delete-alerts preference is turned on before showRemovePopOver; the popover is grabbed
    // alone and then hidden.
    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), true);
    ASSERT_TRUE(ecran.selectionneEmployeur(ecran.dataSourceEmployeurs().at(1).id));
    ecran.showRemovePopOver();
    laisseDessiner();
    EXPECT_TRUE(ecran.removePopOver()->isVisible());
    EXPECT_TRUE(capture(*ecran.removePopOver(), "suppression.png"));
    ecran.removePopOver()->hide();
}
