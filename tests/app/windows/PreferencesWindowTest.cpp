// The preferences window: its four panes, and what each control writes.
#include "kit/ToolbarPanedWindow.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/ColorWell.h"
#include "app/preferences/ComportementPrefsViewController.h"
#include "app/preferences/DesignPrefsViewController.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/preferences/StockagePrefsViewController.h"
#include "base/Preferences.h"

#include "AuxTesting.h"
#include "TestDossier.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace auxtesting;
using namespace Qt::StringLiterals;

namespace {

// Collects the item texts in order, so tests compare whole lists.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A click of the user on a switch: the value changes, then the action is sent.
void toggle(RVSwitch *control)
{
    // The value is set before the action is emitted, as with a user's click, so the handler reads
    // the new state.
    control->setOn(!control->isOn());
    emit control->action(control);
}

class PreferencesWindowTest : public WindowTest {
protected:
    FakeController controller;
};

} // namespace

TEST_F(PreferencesWindowTest, FourPanesInTheirOrderUnderTheToolbar)
{
    // An empty QString is passed as the second argument.
    PreferencesWindowController prefsWindow(&controller, QString());
    ToolbarPanedWindow *window = &prefsWindow;
    EXPECT_EQ(window->windowTitle(), u"Préférences"_s);

    QStringList identifiers, labels;
    for (ToolbarPane *pane : window->panes()) {
        identifiers << pane->identifier();
        labels << pane->toolbarItemLabel();
        // Each pane needs a toolbar image; a failure names the pane.
        EXPECT_FALSE(pane->toolbarItemImage().isNull()) << pane->identifier().toStdString();
    }
    EXPECT_EQ(identifiers, (QStringList{u"ComportementPrefsViewController"_s, u"DesignPrefsViewController"_s,
                                        u"SecurityPrefsViewController"_s, u"StockagePrefsViewController"_s}));
    EXPECT_EQ(labels, (QStringList{u"Comportement"_s, u"Design"_s, u"Sécurité"_s, u"Stockages"_s}));
    QStringList actions;
    for (QAction *action : window->toolbar()->actions())
        actions << action->text();
    // One toolbar action per pane, in the same order, with the pane's label as its text.
    EXPECT_EQ(actions, labels);
    EXPECT_EQ(window->currentPane(), prefsWindow.comportement());
    // The design pane reports to the controller, which receives applyToolbarTheme later on.
    EXPECT_EQ(prefsWindow.design()->delegate(), static_cast<toolbarProtocol *>(&controller));

    // A pane reads its values the first time it is shown.
    EXPECT_FALSE(prefsWindow.stockage()->isViewLoaded());
    window->selectPane(u"StockagePrefsViewController"_s);
    EXPECT_TRUE(prefsWindow.stockage()->isViewLoaded());
}

TEST_F(PreferencesWindowTest, TheBehaviourPaneShowsAndWritesItsKeys)
{
    // Three keys are written beforehand; the other switches show what they read from unwritten
    // keys.
    prefs::writeBool(u"OpenLastTab"_s, true);
    prefs::writeInt(u"ShowAEReminder"_s, 1);
    prefs::writeInt(u"InvoicesPrefix"_s, 2);
    ComportementPrefsViewController pane;
    pane.loadViewIfNeeded();
    EXPECT_TRUE(pane.openLastFile()->isOn());
    EXPECT_FALSE(pane.showAssistant()->isOn());
    EXPECT_TRUE(pane.showLastTab()->isOn());
    EXPECT_TRUE(pane.equilibrateColumns()->isOn());
    EXPECT_TRUE(pane.showAEReminder()->isOn());
    EXPECT_EQ(pane.invoicesPrefix()->currentIndex(), 2);

    // Each toggle flips one switch and sends its action, and every switch writes its key at once.
    for (RVSwitch *control : {pane.openLastFile(), pane.showAssistant(), pane.showLastTab(), pane.equilibrateColumns(),
                              pane.showAEReminder()})
        toggle(control);
    // Switch names and keys differ: openLastFile writes "prefsDemarrage" and equilibrateColumns
    // writes "Prefs_Equilibrer_Colonnes". showAssistant, off before, now gives 1.
    EXPECT_EQ(prefs::readInt(u"prefsDemarrage"_s), 0);
    EXPECT_EQ(prefs::readInt(u"ShowAssistant"_s), 1);
    EXPECT_FALSE(prefs::readBool(u"OpenLastTab"_s));
    EXPECT_FALSE(prefs::readBool(u"Prefs_Equilibrer_Colonnes"_s));
    EXPECT_EQ(prefs::readInt(u"ShowAEReminder"_s), 0);
    // The prefix combo is written by saveInvoicesPrefix, called here directly.
    pane.invoicesPrefix()->setCurrentIndex(1);
    pane.saveInvoicesPrefix();
    EXPECT_EQ(Preferences().litInvoicesPrefixIndex(), 1);
}

TEST_F(PreferencesWindowTest, TheDesignPaneWritesColoursThemeAndGridLines)
{
    DesignPrefsViewController pane;
    pane.setDelegate(&controller);
    pane.loadViewIfNeeded();
    EXPECT_EQ(pane.groupedContractsColor()->color(), Preferences().litCouleurContratsGroupes());
    // The theme control shows the theme in use ("C" when none was chosen).
    EXPECT_EQ(pane.tbImagesColors()->selectedSegment(), 0);

    pane.negativeAmountsColor()->setColor(QColor(200, 10, 10));
    // The negative-amounts save takes its colour well as sender; saveAEColor takes no argument.
    pane.saveNegativeAmountsColor(pane.negativeAmountsColor());
    // rgb() compares only the colour values, leaving out the colour spec that QColor equality also
    // checks.
    EXPECT_EQ(Preferences().litCouleurMontantsNegatifs().rgb(), QColor(200, 10, 10).rgb());
    pane.AEColor()->setColor(QColor(1, 2, 3));
    pane.saveAEColor();
    EXPECT_EQ(prefs::readColour(u"couleursAutoEntrepreneur"_s).rgb(), QColor(1, 2, 3).rgb());

    const struct {
        int segment;
        QString stored;
    } themes[] = {{1, u"M"_s}, {2, u"X"_s}, {0, u"C"_s}, {-1, u"C"_s}};
    for (const auto &t : themes) {
        // Calls are cleared per case, so each change must give exactly one applyToolbarTheme.
        controller.calls.clear();
        pane.tbImagesColors()->setSelectedSegment(t.segment);
        pane.tbThemeActivation(pane.tbImagesColors());
        EXPECT_EQ(prefs::readText(u"ToolbarTheme"_s), t.stored) << t.segment;
        // The toolbar is redrawn every time.
        EXPECT_EQ(controller.calls, QStringList{u"applyToolbarTheme"_s});
    }

    // Each grid-lines toggle stores its value and alerts that it applies at the next launch: two
    // toggles, two alerts.
    toggle(pane.gridsShowVerticalLines());
    EXPECT_TRUE(prefs::readBool(u"gridsShowVerticalLines"_s));
    toggle(pane.gridsShowVerticalLines());
    EXPECT_FALSE(prefs::readBool(u"gridsShowVerticalLines"_s));
    ASSERT_EQ(presenter.alerts.size(), 2);
    for (const RecordedAlert &alert : presenter.alerts) {
        EXPECT_EQ(alert.title, u"Préférences"_s);
        EXPECT_EQ(alert.message, u"Ce changement de comportement sera pris en compte au prochain lancement du logiciel."_s);
        EXPECT_EQ(alert.button1, u"Fermer"_s);
    }

    // The background picture switch stores 1 when turned on.
    toggle(pane.propositionBackgroundPicture());
    EXPECT_EQ(Preferences().litPropositionsBackgroundPicture(), 1);
}

TEST_F(PreferencesWindowTest, ThePictureChooserStoresTheShownPathEvenWhenCancelled)
{
    DesignPrefsViewController pane;
    pane.loadViewIfNeeded();
    // Never chosen and cancelled: nothing is stored.
    pane.searchPicture();
    EXPECT_TRUE(prefs::readText(u"PropositionsBackgroundPicturePath"_s).isNull());

    // One path is queued, so the second call stores it.
    presenter.answerOpenPanels({u"/images/fond.png"_s});
    pane.searchPicture();
    EXPECT_EQ(Preferences().litPropositionsBackgroundPicturePath(), u"/images/fond.png"_s);
    // The third call has no answer left, yet it stores the path the panel showed,
    // "/images/fond.png", over "autre". That makes three panels opened in all.
    prefs::writeText(u"PropositionsBackgroundPicturePath"_s, u"autre"_s);
    pane.searchPicture();
    EXPECT_EQ(Preferences().litPropositionsBackgroundPicturePath(), u"/images/fond.png"_s);
    EXPECT_EQ(presenter.openPanels, 3);
}

TEST_F(PreferencesWindowTest, TheSecurityPaneReadsTheOpenDossier)
{
    TestDossier::Nouveau answers;
    answers.nom = u"Tarnelle"_s;
    TestDossier dossier{answers};
    prefs::writeInt(u"ContractsAlertRate"_s, 2);
    prefs::writeInt(u"SaveDateFormat"_s, 1);

    SecurityPrefsViewController pane;
    // A fixed day makes the date formats predictable: 5 March 2027 gives "20270305" and
    // "05032027".
    pane.setToday(QDate(2027, 3, 5));
    pane.setFile(dossier.path());
    pane.loadViewIfNeeded();

    EXPECT_EQ(itemsOf(pane.saveDateFormat()), (QStringList{u"20270305"_s, u"05032027"_s}));
    // Index 1 is read from "SaveDateFormat", and index 2 of the delays from "ContractsAlertRate".
    EXPECT_EQ(pane.saveDateFormat()->currentIndex(), 1);
    EXPECT_EQ(itemsOf(pane.contractsAlertRate()), (QStringList{u"7 jours"_s, u"15 jours"_s, u"1 mois"_s, u"2 mois"_s}));
    EXPECT_TRUE(pane.contractsAlertRate()->isEnabled());
    EXPECT_EQ(pane.contractsAlertRate()->currentIndex(), 2);
    // These keys are not written here; the pane shows 28, 7 and 30 for them.
    EXPECT_EQ(pane.alertsFrom()->currentText(), u"28"_s);
    EXPECT_EQ(pane.alertsTo()->currentText(), u"7"_s);
    EXPECT_EQ(pane.saveDaysNb()->value(), 30);
    EXPECT_TRUE(pane.alertsActivated()->isOn());
    EXPECT_TRUE(pane.deleteAlerts()->isChecked());
    // The title is built from the open file's own preferences, and includes the program and
    // dossier names.
    EXPECT_EQ(pane.saveBox()->title(),
              u"Copie de sauvegarde (%1)"_s.arg(Preferences(dossier.path()).constructionNomFichierSauvegardePrefixe(1, 1, 1)));
    EXPECT_TRUE(pane.saveBox()->title().contains(u"Tramelo_Tarnelle_"_s));

    // The three name switches off: the sample name "sauvegarde".
    for (RVSwitch *control : {pane.savePrefix(), pane.saveName(), pane.saveDate()})
        toggle(control);
    EXPECT_EQ(pane.saveBox()->title(), u"Copie de sauvegarde (sauvegarde)"_s);
    EXPECT_FALSE(prefs::readBool(u"Configuration_FichierSauvegardeNom"_s));

    // The dossier is closed: no delays, and no sample name.
    pane.setFile(u""_s);
    // Without a file there are no delays to choose from; the combo is disabled and the title says
    // no file is open.
    EXPECT_TRUE(itemsOf(pane.contractsAlertRate()).isEmpty());
    EXPECT_FALSE(pane.contractsAlertRate()->isEnabled());
    EXPECT_EQ(pane.saveBox()->title(), u"Copie de sauvegarde (aucun fichier ouvert...)"_s);
}

TEST_F(PreferencesWindowTest, TheSecurityPaneWritesEachControlAtOnce)
{
    SecurityPrefsViewController pane;
    pane.loadViewIfNeeded();

    // Changing the last day alone stores both days.
    prefs::writeInt(u"Configuration_AlerteActualisationDebut"_s, 1);
    // "Debut" was stored as 1, but saving from the "to" combo writes both days from the controls:
    // 28 and 10.
    pane.alertsTo()->setCurrentIndex(pane.alertsTo()->findText(u"10"_s));
    pane.saveAlertsFromTo(pane.alertsTo());
    EXPECT_EQ(prefs::readInt(u"Configuration_AlerteActualisationDebut"_s), 28);
    EXPECT_EQ(prefs::readInt(u"Configuration_AlerteActualisationFin"_s), 10);

    toggle(pane.alertsActivated());
    EXPECT_FALSE(prefs::readBool(u"Configuration_ActiverAlertes"_s));
    toggle(pane.saveActivated());
    EXPECT_FALSE(prefs::readBool(u"Configuration_FichierSauvegardeAuto"_s));
    // deleteAlerts is a checkbox; click() toggles it and sends its signal.
    pane.deleteAlerts()->click();
    EXPECT_FALSE(prefs::readBool(u"Preferences_DeleteAlerts"_s));
    pane.saveDaysNb()->setValue(12);
    // The number of days is stored through controlTextDidEndEditing, called here directly.
    pane.controlTextDidEndEditing(pane.saveDaysNb());
    EXPECT_EQ(Preferences().litSauvegardeJours(), 12);
    pane.saveDateFormat()->setCurrentIndex(1);
    pane.prefsFichierSauvegarde(pane.saveDateFormat());
    EXPECT_EQ(Preferences().litSaveDateFormat(), 1);
}

TEST_F(PreferencesWindowTest, APaneGoneWithTheKeyboardInAFieldWritesNothingOnTheWayOut)
{
    // The pane as a window of its own, gone with the keyboard in the field: the
    // field's editing ends after the pane is half destroyed.
    const auto goneWithTheKeyboardIn = [](ToolbarPane *pane, QWidget *field, const std::function<void()> &edit) {
        pane->show();
        pane->activateWindow();
        // A field takes focus only in an active window, so the pane must become active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane));
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        edit();
        // Deleting the pane with focus in the field ends the field's editing while the pane is
        // being destroyed.
        delete pane;
    };

    prefs::writeText(u"CleCarte"_s, u"K1"_s);
    auto *behaviour = new ComportementPrefsViewController;
    behaviour->loadViewIfNeeded();
    goneWithTheKeyboardIn(behaviour, behaviour->mapKey(), [&] { behaviour->mapKey()->setText(u"K2"_s); });
    // The text K2 typed into the field is not stored: "CleCarte" stays K1.
    EXPECT_EQ(prefs::readText(u"CleCarte"_s), u"K1"_s);

    // The number of days is written as it changes: written again on the way
    // out, it would replace what another window stored since.
    auto *security = new SecurityPrefsViewController;
    security->loadViewIfNeeded();
    // Another writer stores 45 while the field still shows what it loaded; after the pane goes, 45
    // remains.
    goneWithTheKeyboardIn(security, security->saveDaysNb(), [] { Preferences().enregistreSauvegardeJours(45); });
    EXPECT_EQ(Preferences().litSauvegardeJours(), 45);
}

TEST_F(PreferencesWindowTest, TheWindowHandsTheOpenDossierToTheSecurityPaneEachTime)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    PreferencesWindowController prefsWindow(&controller, u""_s);
    prefsWindow.selectPane(u"SecurityPrefsViewController"_s);
    // Before setFile the security pane has no file, so no delays.
    EXPECT_TRUE(itemsOf(prefsWindow.security()->contractsAlertRate()).isEmpty());
    prefsWindow.setFile(dossier.path());
    EXPECT_EQ(prefsWindow.security()->file(), dossier.path());
    // Once the window passes the file on, the pane holds it and offers four delays.
    EXPECT_EQ(prefsWindow.security()->contractsAlertRate()->count(), 4);
}

TEST_F(PreferencesWindowTest, TheStoragePaneStoresTheChosenFolders)
{
    QTemporaryDir place;
    StockagePrefsViewController pane;
    pane.loadViewIfNeeded();
    // The field shows the default storage folder with native separators.
    EXPECT_EQ(pane.localPath()->text(), QDir::toNativeSeparators(prefs::defaultStorageFolder()));

    // Two panel answers are queued: a folder, then an empty string standing for cancel.
    presenter.answerFolderPanels({place.path(), QString()});
    pane.chooseDirectory(pane.localBttn());
    EXPECT_EQ(Preferences().litDossierDeStockage(), place.path());
    EXPECT_EQ(pane.localPath()->text(), QDir::toNativeSeparators(place.path()));
    // Cancelled: nothing changes.
    pane.chooseDirectory(pane.dropboxBttn());
    // Cancelling leaves the Dropbox key empty and its field blank, and asks no question.
    EXPECT_EQ(prefs::readText(u"Fichiers_StockageDropbox"_s), u""_s);
    EXPECT_TRUE(pane.dropboxPath()->text().isEmpty());
    EXPECT_TRUE(presenter.questions.isEmpty());
}

TEST_F(PreferencesWindowTest, ASynchronisedFolderHoldingNuvraIsUsedOrLeftBeside)
{
    struct Case {
        const char *name;
        bool useIt;
        bool hasTramelo;
    };
    const Case cases[] = {
        {"utiliser ce dossier", true, false},
        {"créer le dossier", false, false},
        {"Tramelo déjà là", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        presenter.questions.clear();
        // Each case gets its own folder, removed at the end of the iteration, holding "Nuvra" with
        // one file inside.
        QTemporaryDir place;
        QDir dir(place.path());
        dir.mkpath(u"Nuvra"_s);
        QFile work(dir.filePath(u"Nuvra/travail.nv3"_s));
        ASSERT_TRUE(work.open(QIODevice::WriteOnly));
        work.close();
        if (c.hasTramelo)
            dir.mkpath(u"Tramelo"_s);

        StockagePrefsViewController pane;
        pane.loadViewIfNeeded();
        presenter.answerFolderPanels({place.path()});
        // The question's answer: true chooses "Utiliser ce dossier", false chooses creating
        // Tramelo.
        presenter.answerQuestions({c.useIt});
        pane.chooseDirectory(pane.googleDriveBttn());

        // The chosen folder is stored for Google Drive in every case.
        EXPECT_EQ(Preferences().litStockageGoogleDrive(), place.path());
        // When Tramelo already exists, no question is asked.
        if (c.hasTramelo) {
            EXPECT_TRUE(presenter.questions.isEmpty());
            continue;
        }
        ASSERT_EQ(presenter.questions.size(), 1);
        EXPECT_EQ(presenter.questions.first().title, u"Localisation de Google Drive"_s);
        EXPECT_EQ(presenter.questions.first().proceed, u"Utiliser ce dossier"_s);
        EXPECT_EQ(presenter.questions.first().cancel, u"Créer le dossier Tramelo"_s);
        // Either answer leaves a Tramelo folder. Using Nuvra moves it, with its file, to Tramelo;
        // creating one leaves Nuvra as it was and Tramelo without the file.
        EXPECT_TRUE(dir.exists(u"Tramelo"_s));
        EXPECT_EQ(dir.exists(u"Nuvra"_s), !c.useIt);
        EXPECT_EQ(QFile::exists(dir.filePath(u"Tramelo/travail.nv3"_s)), c.useIt);
    }
}
