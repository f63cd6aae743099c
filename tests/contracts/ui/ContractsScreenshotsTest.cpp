// Screenshots of the contracts screen on the example dossier.
#include "ContractsScreenTesting.h"

#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/controls/SegmentedControl.h"

#include "kit/platform/QtPresenter.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>

using namespace contractstesting;

namespace {

// Lays the window out as the event loop would, then renders it.
bool capture(QWidget &fenetre, const QString &nom)
{
    // Queued show, resize and layout events run here, so the grab below sees the window as laid
    // out and not as it was at the last call.
    QApplication::processEvents();
    // Writes the PNG under the "contracts" screenshot folder and hands back whether the grab and
    // write succeeded, which each caller checks with EXPECT_TRUE.
    return widgettesting::grabToPng(fenetre, widgettesting::screenshotPath(QStringLiteral("contracts"), nom));
}

TEST(ContractsScreenshots, TheThreePanesAndTheForm)
{
    // The example dossier is dated on the same day, 5 March 2025, that Ecran passes to showScreen
    // by default.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 3, 5)}};
    Fichiers ouverture;
    // Opens the dossier through Fichiers before the screen is shown, as the application does when
    // it opens a file.
    ouverture.openV4(dossier.path());
    Ecran e;
    // Ecran builds a 1600 by 900 window; the shots use 1366 by 720 instead.
    e.fenetre->resize(1366, 720);
    e.fenetre->show();
    e.montre(dossier.path());
    e.screen->didAppear(nullptr);
    // The list must hold rows, or the first shot would show an empty screen.
    EXPECT_GT(e.screen->modele()->rowCount(), 0);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-list.png")));

    // Each segment change is followed by switchBottomViews, the handler that swaps the bottom
    // pane; the file names record which segment shows which pane.
    e.screen->bttnChoiceBottom()->setSelectedSegment(1);
    e.screen->switchBottomViews(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-statistics.png")));
    e.screen->bttnChoiceBottom()->setSelectedSegment(2);
    e.screen->switchBottomViews(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-charts.png")));
    // Back to the list pane, so the form shots that follow have the list under them.
    e.screen->bttnChoiceBottom()->setSelectedSegment(0);
    e.screen->switchBottomViews(nullptr);

    e.screen->addEverything(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-new.png")));
    // Leaves the blank new form before a row is chosen; selectRow only marks the row,
    // chargeLaLigne loads it, and edit opens it for modification.
    e.screen->annuleModeEdition();
    e.screen->contratsListe()->selectRow(3);
    e.screen->chargeLaLigne(3);
    e.screen->edit(nullptr);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-modify.png")));
    // Tabs 1 and 2 of the form are shot in turn, then tab 0 is put back for the next shot.
    e.screen->contratTabs()->setCurrentIndex(1);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-days.png")));
    e.screen->contratTabs()->setCurrentIndex(2);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-expenses.png")));
    e.screen->contratTabs()->setCurrentIndex(0);

    // A self-employed service: its own captions, no deduction.
    e.screen->annuleModeEdition();
    e.screen->addEverything(nullptr);
    // Job id 5 is picked in the pop-up, then the job handler is called directly.
    ComboBoxPopUp::selectId(e.screen->contratsPopUpEmploi(), 5);
    e.screen->contratsEmploi(nullptr);
    // tape also emits editingFinished, so the screen reacts as if the user had left the field.
    tape(e.screen->contratsSalaireBrut(), QStringLiteral("1000"));
    // The switches the blank form turned off end their animation first.
    QElapsedTimer attente;
    // Events are processed for 400 ms, at most 50 ms per call, so the shot is not taken
    // mid-animation.
    attente.start();
    while (attente.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-self-employed.png")));
}

TEST(ContractsScreenshots, ARefusalThePopoversAndTheTemplatesWindow)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 3, 5)}};
    Fichiers ouverture;
    ouverture.openV4(dossier.path());
    // Two templates, one with associated expenses, so the templates window opened at the end has
    // rows to select.
    dossier.exec(QStringLiteral("INSERT INTO contratsmodeles (cm_libelle, cm_emploi_id, cm_type_id, cm_nbre_jours, "
                                "cm_nbre_heures, cm_salaire_brut, cm_salaire_net, cm_employeur, cm_associer_frais, "
                                "cm_fraistype_id, cm_frais_montant, cm_frais_details, cm_salaire_net_a_payer) VALUES "
                                "('Tournée d''été', 1, 1, 5, 40, 850, 650, 2, 1, 3, 24.5, 'Péage', 640), "
                                "('Cours', 1, 2, 1, 4, 120, 95, 1, 0, 0, 0, '', 95);"));
    // Two expenses, so the expense picker popover shows entries.
    dossier.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) VALUES "
                                "(1, 'Aller-retour', 84, '2025-02-11 00:00:00.000', ''), "
                                "(5, 'Forfait', 19.99, '2025-02-20 00:00:00.000', '');"));
    Ecran e;
    e.fenetre->resize(1366, 720);
    e.fenetre->show();
    e.montre(dossier.path());

    // A refusal, as the user sees it: the alert over the form.
    QtPresenter qt(e.fenetre.get());
    {
        // While the scope lives, alerts go to real dialogs on the window instead of the scripted
        // presenter, so the refusal can be captured.
        PresenterScope scope(&qt);
        e.screen->addEverything(nullptr);
        // 29 days makes the save refuse the contract, which is what this block needs to capture.
        e.screen->contratsJours()->setText(QStringLiteral("29"));
        e.screen->contratsValider(nullptr);
        QApplication::processEvents();
        QMessageBox *alerte = nullptr;
        // The alert is found as a visible top-level message box, since the presenter's return is
        // not used here.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                alerte = box;
        // Without the dialog there is nothing to capture, so the test stops here.
        ASSERT_NE(alerte, nullptr);
        EXPECT_TRUE(capture(*alerte, QStringLiteral("contracts-refusal.png")));
        alerte->close();
    }
    // After the alert closes, the form is shot in its refused state.
    EXPECT_TRUE(capture(*e.fenetre, QStringLiteral("contracts-form-refused.png")));

    e.screen->afficheFenetreEmployeursAjoutRapide(nullptr);
    e.screen->popOver()->sign()->setText(QStringLiteral("Théâtre du Rond-Point"));
    e.screen->popOver()->town()->setText(QStringLiteral("Paris"));
    EXPECT_TRUE(capture(*e.screen->popOver(), QStringLiteral("contracts-popover-employer.png")));
    // Each popover is hidden before the next is shown, so one shot never holds two popovers.
    e.screen->popOver()->hide();
    e.screen->showPanelNewFrais(nullptr);
    EXPECT_TRUE(capture(*e.screen->popoverNouveauFrais(), QStringLiteral("contracts-popover-expense.png")));
    e.screen->popoverNouveauFrais()->hide();
    e.screen->showPopupFrais(nullptr);
    EXPECT_TRUE(capture(*e.screen->contratsFraisViewController(), QStringLiteral("contracts-popover-picker.png")));
    e.screen->contratsFraisViewController()->hide();

    e.screen->afficheFenetreContratsModeles(nullptr);
    // The window the screen has just opened; row 1 is selected and loaded with selectionneLigne,
    // then opened for editing.
    ContractsModelsManagementWindowController *fenetre = e.screen->modelsWindow();
    ASSERT_NE(fenetre, nullptr);
    fenetre->list()->selectRow(1);
    fenetre->selectionneLigne(1);
    fenetre->edit();
    EXPECT_TRUE(capture(*fenetre, QStringLiteral("contracts-templates-window.png")));
}

} // namespace
