// The profile window and its civil-status pane.
#include "kit/controls/RVSwitch.h"
#include "app/profile/EtatCivilViewController.h"
#include "app/profile/InfosPersosViewController.h"
#include "base/Profil.h"
#include "base/Settings.h"

#include "ProfileTesting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>

#include <cstdlib>

using namespace profiletesting;

namespace {

// Adds nothing to the fixture, so each test gets a freshly opened new dossier, the in-memory
// password store, the scripted presenter and the fixture's own browser.
class ProfileWindowTest : public ProfileFixture {};

// Gathers the toolbar actions' texts in toolbar order, so one expectation can compare the whole
// sequence, order included.
QStringList toolbarLabels(const ProfileWindowController &window)
{
    QStringList labels;
    for (QAction *action : window.toolbar()->actions())
        labels.append(action->text());
    return labels;
}

// The pane signals editing by switching this palette colour between its editing and resting
// colours, so the tests read it here.
QColor textColour(const QLineEdit *field) { return field->palette().color(QPalette::Text); }

} // namespace

// Checks the window title, the labels and identifiers of all five panes in order, and that each
// pane has a toolbar image. It also checks that the civil-status pane is current on opening while
// a later pane is still unloaded, and that the window sits centred over the fixture's main window.
TEST_F(ProfileWindowTest, FivePanesInTheirOrderAndTheCivilStatusFirst)
{
    ProfileWindowController *window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Profil"));
    EXPECT_EQ(toolbarLabels(*window), (QStringList{"Etat Civil", "Infos persos", "Pôle Emploi", "Administratif",
                                                   "Auto-entrepreneur"}));
    QStringList identifiers;
    for (ToolbarPane *pane : window->panes()) {
        identifiers.append(pane->identifier());
        EXPECT_FALSE(pane->toolbarItemImage().isNull()) << pane->identifier().toStdString();
    }
    EXPECT_EQ(identifiers, (QStringList{"EtatCivilViewController", "InfosPersosViewController",
                                        "ProfilPoleEmploiViewController", "CoordAdministrativesViewController",
                                        "AutoEntrepreneurViewController"}));
    EXPECT_EQ(window->currentPane(), window->etatCivil());
    EXPECT_FALSE(window->infosPersos()->isViewLoaded()) << "a pane reads its data when first shown";
    // Centred over the main window.
    const QPoint offset = window->frameGeometry().center() - mainWindow.frameGeometry().center();
    // The two centres may differ by up to 4 pixels, horizontal and vertical offsets added
    // together, so a small difference from the centring does not fail the test.
    EXPECT_LE(offset.manhattanLength(), 4);
    // Selecting every pane in turn must make it current and visible; this is also the first
    // showing of each pane after the civil-status one.
    for (ToolbarPane *pane : window->panes()) {
        window->selectPane(pane->identifier());
        EXPECT_EQ(window->currentPane(), pane);
        EXPECT_TRUE(pane->isVisible());
    }
}

TEST_F(ProfileWindowTest, TheAgencyPaneComesFromItsFactory)
{
    QString handed;
    // The factory receives the dossier path while the window is being built. Returning nullptr
    // supplies no pane, and the window must still hold a pane with the usual agency identifier,
    // giving five panes in all.
    auto *window = new ProfileWindowController(dossier.path(), [&handed](const QString &file) -> ToolbarPane * {
        handed = file;
        return nullptr;  // not supplied: the window keeps the place
    });
    // Registered so the fixture's destructor deletes it; this window is never shown.
    windows.append(window);
    EXPECT_EQ(handed, dossier.path());
    EXPECT_EQ(window->profilPoleEmploi()->identifier(), QStringLiteral("ProfilPoleEmploiViewController"));
    EXPECT_EQ(window->panes().size(), 5);
}

TEST_F(ProfileWindowTest, CivilStatusShowsTheDossierAndSavesAtTheEndOfEditing)
{
    // Fills the columns a new dossier leaves empty, so every field has a known value to display.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_adresse = '12 rue des Lilas', u_codepostal = '75011', "
                                "u_commune = 'Paris', u_pays = 'France', u_nationalite = 'Française', "
                                "u_pseudonyme = 'Marco' WHERE u_id = 1;"));
    EtatCivilViewController *pane = open()->etatCivil();
    EXPECT_EQ(pane->firstName()->text(), QStringLiteral("Marc"));
    EXPECT_EQ(pane->lastName()->text(), QStringLiteral("Durand"));
    EXPECT_EQ(pane->address()->text(), QStringLiteral("12 rue des Lilas"));
    EXPECT_EQ(pane->postalCode()->text(), QStringLiteral("75011"));
    EXPECT_EQ(pane->city()->text(), QStringLiteral("Paris"));
    EXPECT_EQ(pane->country()->text(), QStringLiteral("France"));
    EXPECT_EQ(pane->nationality()->text(), QStringLiteral("Française"));
    EXPECT_EQ(pane->nickname()->text(), QStringLiteral("Marco"));
    // The dossier was created with emploiId 1 and civiliteId 3, which the combos must show as
    // "Artiste" and "Mr", each combo listing three entries.
    EXPECT_EQ(pane->job()->currentText(), QStringLiteral("Artiste"));
    EXPECT_EQ(pane->civility()->currentText(), QStringLiteral("Mr"));
    EXPECT_EQ(pane->job()->count(), 3);
    EXPECT_EQ(pane->civility()->count(), 3);
    // No photo is stored, so the placeholder follows the civility: Mr gives the man's placeholder.
    EXPECT_EQ(pane->photoPlaceholder(), QStringLiteral("profile_man"));

    // Each row pairs a field with the column it saves to and with text that would expose any
    // rewriting: a hyphen, an apostrophe, leading and trailing spaces around double quotes, and an
    // empty country.
    const struct {
        QLineEdit *field;
        const char *column;
        QString typed;
    } fields[] = {
        {pane->firstName(), "u_prenom", QStringLiteral("Marc-André")},
        {pane->lastName(), "u_nom", QStringLiteral("D'Arcy")},
        {pane->address(), "u_adresse", QStringLiteral("  3, allée \"des Pins\"  ")},
        {pane->postalCode(), "u_codepostal", QStringLiteral("13001")},
        {pane->city(), "u_commune", QStringLiteral("Marseille")},
        {pane->country(), "u_pays", QStringLiteral("")},
        {pane->nationality(), "u_nationalite", QStringLiteral("Belge")},
        {pane->nickname(), "u_pseudonyme", QStringLiteral("Le Grand Marc")},
    };
    for (const auto &f : fields) {
        // Typing without Return leaves the field in editing, so its text shows in the editing
        // colour and the column must not yet hold the typed text.
        typeIn(f.field, f.typed, false);
        EXPECT_EQ(textColour(f.field), ProfilePane::editingColour()) << f.column;
        EXPECT_NE(column(f.column), f.typed) << "not saved while it is edited: " << f.column;
        // Return ends the editing, which is when the pane saves. The colour goes back to resting,
        // and the column holds the text exactly as typed, spaces and quotes included.
        QTest::keyClick(f.field, Qt::Key_Return);
        EXPECT_EQ(textColour(f.field), ProfilePane::restingColour()) << f.column;
        EXPECT_EQ(column(f.column), f.typed) << "stored as typed: " << f.column;
    }
    // No save in the loop raised an alert.
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

// At rest the fields' text must show on the theme's field background: black
// in a light theme, white in a dark one, before and after an edit.
TEST_F(ProfileWindowTest, TheFieldsStayReadableInADarkTheme)
{
    // The application palette is kept so it can be restored at the end, because
    // QApplication::setPalette affects every widget and every later test.
    const QPalette claire = QApplication::palette();
    QPalette sombre = claire;
    // A dark palette: dark window and field background with white text.
    sombre.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    sombre.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    sombre.setColor(QPalette::Text, Qt::white);
    // Runs the same checks under the light palette and then the dark one. A new window is opened
    // each time, so the pane is built under the palette that was just set.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? sombre : claire);
        EtatCivilViewController *pane = open()->etatCivil();
        QLineEdit *field = pane->city();
        // Readable means the lightness of the field background and of the text differ by more than
        // 150. For example, white text has lightness 255 and the dark 0x3d background has
        // lightness 61, a difference of 194.
        const auto lisible = [&] {
            const int fond = field->palette().color(QPalette::Base).lightness();
            return std::abs(fond - textColour(field).lightness()) > 150;
        };
        EXPECT_TRUE(lisible()) << "dark " << dark;
        // An edit switches the text to the editing colour and back, so readability is checked
        // again once Return has ended the edit.
        typeIn(field, QStringLiteral("Lyon"), false);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(lisible()) << "dark " << dark << ", after an edit";
        // After the edit, the resting colour must be black under the light palette and white under
        // the dark one.
        EXPECT_EQ(textColour(field), dark ? QColor(Qt::white) : QColor(Qt::black));
    }
    // Puts the light palette back so later tests start from it.
    QApplication::setPalette(claire);
}

TEST_F(ProfileWindowTest, JobAndCivilityAreStoredByTheirIds)
{
    ProfileWindowController *window = open();
    // Counts applyToolbarTheme emissions from this point on. After the job change and the first
    // civility change, exactly one emission is expected.
    QSignalSpy theme(window, &ProfileWindowController::applyToolbarTheme);
    EtatCivilViewController *pane = window->etatCivil();
    // Selects the entry by its visible text and saves directly. The stored value must be that
    // job's e_id in emplois, not the combo index.
    pane->job()->setCurrentIndex(pane->job()->findText(QStringLiteral("Technicien")));
    pane->saveJob();
    EXPECT_EQ(intColumn("u_emploi_id"), dossier.scalarInt(QStringLiteral("SELECT e_id FROM emplois WHERE e_emploi = 'Technicien';")));

    // No photo stored: the placeholder follows the civility.
    pane->civility()->setCurrentIndex(pane->civility()->findText(QStringLiteral("Mme")));
    pane->saveCivility();
    // Mme is stored as civility id 1 and Mr as 3, the same id the new dossier was created with for
    // Mr.
    EXPECT_EQ(intColumn("u_civilite_id"), 1);
    EXPECT_EQ(pane->photoPlaceholder(), QStringLiteral("profile_woman"));
    EXPECT_EQ(theme.count(), 1);
    pane->civility()->setCurrentIndex(pane->civility()->findText(QStringLiteral("Mr")));
    pane->saveCivility();
    EXPECT_EQ(intColumn("u_civilite_id"), 3);
    EXPECT_EQ(pane->photoPlaceholder(), QStringLiteral("profile_man"));
}

TEST_F(ProfileWindowTest, AJobOutsideTheListSelectsNothing)
{
    // Id 99 matches no entry of the job list, so the combo opens with no selection (index -1).
    // Saving then must leave 99 in the column.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_emploi_id = 99 WHERE u_id = 1;"));
    EtatCivilViewController *pane = open()->etatCivil();
    EXPECT_EQ(pane->job()->currentIndex(), -1);
    pane->saveJob();
    EXPECT_EQ(intColumn("u_emploi_id"), 99) << "no selection, nothing stored";
}

// The panel starts in the Pictures folder; a session without one starts at home
// rather than in a missing folder (whose name the panel would put in the name box).
TEST_F(ProfileWindowTest, ThePhotoPanelStartsInAFolderThatExists)
{
    // HOME points at an empty temporary folder with no Pictures folder. The presenter records each
    // panel's starting folder, in order: first the home, then Pictures once it has been created.
    QTemporaryDir maison;
    const QByteArray ancienne = qgetenv("HOME");
    qputenv("HOME", maison.path().toLocal8Bit());
    EtatCivilViewController *pane = open()->etatCivil();
    pane->addPicture();
    ASSERT_TRUE(QDir(maison.path()).mkdir(QStringLiteral("Pictures")));
    pane->addPicture();
    // HOME is put back so later tests see the session's own value.
    qputenv("HOME", ancienne);
    EXPECT_EQ(presenter.openDirectories,
              (QStringList{maison.path(), QDir(maison.path()).filePath(QStringLiteral("Pictures"))}));
}

TEST_F(ProfileWindowTest, PhotoIsStoredAsAPathAndRemovedToThePlaceholder)
{
    QTemporaryDir pictures;
    // The name has an apostrophe, spaces and an accent, so the stored path must keep them
    // verbatim.
    const QString jpg = pictures.filePath(QStringLiteral("portrait d'été.jpg"));
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 60));
    ASSERT_TRUE(picture.save(jpg, "JPG"));
    // A .jpg file whose contents are plain text. It has the right extension but cannot load as an
    // image.
    const QString fake = pictures.filePath(QStringLiteral("faux.jpg"));
    {
        QFile file(fake);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pas une image");
    }

    ProfileWindowController *window = open();
    QSignalSpy theme(window, &ProfileWindowController::applyToolbarTheme);
    EtatCivilViewController *pane = window->etatCivil();
    // The presenter answers the three panels in this order: cancelled (an empty path), the text
    // file, then the real JPEG.
    presenter.answerOpenPanels({QString(), fake, jpg});
    pane->addPicture();  // cancelled
    EXPECT_EQ(column("u_photo"), QStringLiteral(""));
    pane->addPicture();  // not an image
    EXPECT_EQ(column("u_photo"), QStringLiteral(""));
    // Only the text file raises an alert. Cancelling is silent, and neither attempt stores
    // anything.
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Mise à jour du profil"));
    pane->addPicture();
    // The column holds the chosen file's path. The placeholder is cleared and the view shows the
    // loaded pixmap.
    EXPECT_EQ(column("u_photo"), jpg);
    EXPECT_TRUE(pane->photoPlaceholder().isEmpty());
    ASSERT_FALSE(pane->photo()->pixmap().isNull());
    // After the three attempts only one theme emission has happened, since only the last attempt
    // stored a photo.
    EXPECT_EQ(theme.count(), 1);
    // The panel opened for every attempt, the cancelled one included.
    EXPECT_EQ(presenter.openPanels, 3);

    // With a photo stored, a change of civility keeps the photo.
    pane->civility()->setCurrentIndex(pane->civility()->findText(QStringLiteral("Mme")));
    pane->saveCivility();
    // With a photo stored, changing the civility does not bring a placeholder back.
    EXPECT_TRUE(pane->photoPlaceholder().isEmpty());

    // Deleting empties the column and brings back the placeholder for the current civility, which
    // is now Mme. The civility change and the deletion each add one emission, bringing the count
    // from 1 to 3.
    pane->deletePicture();
    EXPECT_EQ(column("u_photo"), QStringLiteral(""));
    EXPECT_EQ(pane->photoPlaceholder(), QStringLiteral("profile_woman"));
    EXPECT_EQ(theme.count(), 3);
}

TEST_F(ProfileWindowTest, AMovedPhotoLeavesAnEmptyViewAndItsPath)
{
    // The stored path names a file that does not exist. The view must then be empty, with no
    // placeholder and no pixmap, and the column must keep the path.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_photo = ? WHERE u_id = 1;"),
                 {dossier.filePath(QStringLiteral("disparue.jpg"))});
    EtatCivilViewController *pane = open()->etatCivil();
    EXPECT_TRUE(pane->photoPlaceholder().isEmpty());
    EXPECT_TRUE(pane->photo()->pixmap().isNull());
    EXPECT_EQ(column("u_photo"), dossier.filePath(QStringLiteral("disparue.jpg")));
}

TEST_F(ProfileWindowTest, ThePhotoSwitchIsAPreferenceAndTellsTheToolbar)
{
    // The preference is set before the window opens, so the switch must take its initial state
    // from it.
    prefs::writeBool(QStringLiteral("Profil_IsPhotoOnProfilButton"), true);
    ProfileWindowController *window = open();
    QSignalSpy state(window, &ProfileWindowController::updateProfilButtonWithState);
    RVSwitch *control = window->etatCivil()->useImageForProfilButton();
    EXPECT_TRUE(control->isOn());
    // Turns the switch off, then calls the handler the way the control's action would. The
    // preference must become false, and exactly one signal carrying false must reach the toolbar.
    control->setOn(false);
    window->etatCivil()->switchPhotoOnProfilButton();
    EXPECT_FALSE(prefs::readBool(QStringLiteral("Profil_IsPhotoOnProfilButton")));
    ASSERT_EQ(state.count(), 1);
    EXPECT_FALSE(state.first().first().toBool());
}

TEST_F(ProfileWindowTest, WithNoDossierNothingIsShownOrWritten)
{
    // An empty path means no dossier. The combos and fields stay empty, and the placeholder
    // defaults to the man's.
    ProfileWindowController *window = open(QString());
    EtatCivilViewController *pane = window->etatCivil();
    EXPECT_EQ(pane->job()->count(), 0);
    EXPECT_EQ(pane->civility()->count(), 0);
    EXPECT_EQ(pane->firstName()->text(), QString());
    EXPECT_EQ(pane->photoPlaceholder(), QStringLiteral("profile_man"));
    // Typing with Return must neither alert nor write to the fixture's dossier, which still reads
    // Marc.
    typeIn(pane->firstName(), QStringLiteral("Personne"));
    EXPECT_EQ(column("u_prenom"), QStringLiteral("Marc"));
    EXPECT_TRUE(presenter.alerts.isEmpty()) << "typing with no dossier is silent";

    const QString message =
        QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
    // Each of these three actions must give the same one-button message; only the title differs,
    // the PDF one being "Gestion des PDF".
    pane->addPicture();
    pane->deletePicture();
    pane->generatePdf();
    ASSERT_EQ(presenter.alerts.size(), 3);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Mise à jour du profil"));
    EXPECT_EQ(presenter.alerts[1].title, QStringLiteral("Mise à jour du profil"));
    EXPECT_EQ(presenter.alerts[2].title, QStringLiteral("Gestion des PDF"));
    for (const RecordedAlert &alert : presenter.alerts) {
        EXPECT_EQ(alert.message, message);
        EXPECT_EQ(alert.button1, QStringLiteral("Fermer"));
        EXPECT_TRUE(alert.button2.isEmpty());
    }
    // addPicture gave its alert without opening a panel.
    EXPECT_EQ(presenter.openPanels, 0);
    // Visits every pane and closes the window with no dossier; the test requires only that these
    // calls return.
    for (ToolbarPane *other : window->panes())
        window->selectPane(other->identifier());
    window->close();
}

TEST_F(ProfileWindowTest, AWriteThatFailsIsToldAndTheFieldKeepsItsText)
{
    EtatCivilViewController *pane = open()->etatCivil();
    // With every utilisateur row deleted, the city save has no row to update. The pane must report
    // it with one alert and leave the typed text in the field.
    dossier.exec(QStringLiteral("DELETE FROM utilisateur;"));
    typeIn(pane->city(), QStringLiteral("Lyon"));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Mise à jour du profil"));
    EXPECT_EQ(presenter.alerts.first().message,
              QStringLiteral("La modification n'a pas pu être enregistrée dans le fichier de travail."));
    EXPECT_EQ(pane->city()->text(), QStringLiteral("Lyon"));
}

TEST_F(ProfileWindowTest, ADossierGoneFromTheDiskIsNeverCreatedAgain)
{
    const QString moved = dossier.filePath(QStringLiteral("ailleurs.tm4"));
    // The dossier is moved away before the window opens. Editing, visiting every pane and deleting
    // the photo must never create a file at the old path, and two alerts are expected.
    ASSERT_TRUE(QFile::rename(dossier.path(), moved));
    ProfileWindowController *window = open();
    typeIn(window->etatCivil()->city(), QStringLiteral("Lyon"));
    for (ToolbarPane *pane : window->panes())
        window->selectPane(pane->identifier());
    window->etatCivil()->deletePicture();
    EXPECT_FALSE(QFile::exists(dossier.path()));
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.first().message,
              QStringLiteral("Le dossier test.tm4 est introuvable : il a été déplacé ou supprimé. Rien n'a été "
                             "enregistré."));
}

TEST_F(ProfileWindowTest, ClosingSavesTheFieldBeingEditedAndLetsTheWindowGo)
{
    QPointer<ProfileWindowController> window = open();
    // Closing while the city is still being edited must store the typed text. The window itself
    // goes only when the deferred deletion is delivered, so the QPointer is still set after close
    // and null after nextTurn.
    typeIn(window->etatCivil()->city(), QStringLiteral("Nantes"), false);
    window->close();
    EXPECT_EQ(column("u_commune"), QStringLiteral("Nantes")) << "what was typed is not lost";
    ASSERT_FALSE(window.isNull()) << "released on the next turn, not during the closing";
    nextTurn();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ProfileWindowTest, ReopeningReadsTheDossierAgainShowingAgainDoesNot)
{
    QPointer<ProfileWindowController> window = open();
    // The column changes behind the open window. Hiding and showing it keeps the city empty, as
    // first read, while a window opened after the old one is released reads Lille.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_commune = 'Lille' WHERE u_id = 1;"));
    window->hide();
    window->show();
    EXPECT_EQ(window->etatCivil()->city()->text(), QStringLiteral("")) << "shown again, not read again";
    window->close();
    nextTurn();
    ASSERT_TRUE(window.isNull());
    EXPECT_EQ(open()->etatCivil()->city()->text(), QStringLiteral("Lille"));
}

TEST_F(ProfileWindowTest, Screenshots)
{
    // A portrait made on the fly, loaded through the scripted panel for the photo screenshot.
    QTemporaryDir pictures;
    const QString jpg = pictures.filePath(QStringLiteral("photo.jpg"));
    QImage picture(240, 300, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 190));
    ASSERT_TRUE(picture.save(jpg, "JPG"));
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_adresse = '12 rue des Lilas', u_codepostal = '75011', "
                                "u_commune = 'Paris', u_pays = 'France', u_nationalite = 'Française' WHERE u_id = 1;"));
    ProfileWindowController *window = open();
    // Writes one screenshot per pane, then one of the civil-status pane with a photo, then one of
    // a window with no dossier.
    for (ToolbarPane *pane : window->panes()) {
        window->selectPane(pane->identifier());
        EXPECT_TRUE(widgettesting::grabToPng(*window, screenshot(QStringLiteral("profile-%1.png").arg(pane->identifier()))));
    }
    window->selectPane(QStringLiteral("EtatCivilViewController"));
    presenter.answerOpenPanels({jpg});
    window->etatCivil()->addPicture();
    EXPECT_TRUE(widgettesting::grabToPng(*window, screenshot(QStringLiteral("profile-EtatCivil-photo.png"))));
    ProfileWindowController *empty = open(QString());
    EXPECT_TRUE(widgettesting::grabToPng(*empty, screenshot(QStringLiteral("profile-no-dossier.png"))));
}
