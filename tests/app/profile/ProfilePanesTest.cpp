// The personal-information, administrative and self-employed panes.
#include "kit/WindowPlacement.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "app/profile/AutoEntrepreneurViewController.h"
#include "app/profile/CoordAdministrativesViewController.h"
#include "app/profile/InfosPersosViewController.h"
#include "base/Profil.h"
#include "kit/web/VueWeb.h"

#include "ProfileTesting.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QPushButton>

using namespace profiletesting;

namespace {

// Fixture whose helpers open a profile window on a file, select one pane and return it; an empty
// file opens a window with no dossier.
class ProfilePanesTest : public ProfileFixture {
protected:
    template <typename Pane>
    Pane *show(ProfileWindowController *window, Pane *pane)
    {
        // Selecting by identifier makes the pane the shown one before the test uses its fields.
        window->selectPane(pane->identifier());
        return pane;
    }
    InfosPersosViewController *infosPersos(const QString &file)
    {
        ProfileWindowController *window = open(file);
        return show(window, window->infosPersos());
    }
    CoordAdministrativesViewController *administratif(const QString &file)
    {
        ProfileWindowController *window = open(file);
        return show(window, window->coordAdministratives());
    }
    AutoEntrepreneurViewController *autoEntrepreneur(const QString &file)
    {
        ProfileWindowController *window = open(file);
        return show(window, window->autoEntrepreneur());
    }
};

// A store that cannot be reached: it keeps nothing beyond the session.
class UnreachableStore : public CredentialStore {
public:
    // Reads come from the in-memory session, so a secret written during this session can still be
    // read back.
    std::optional<QString> read(const QString &account) override { return session.read(account); }
    // Keeps the secret in the session but reports failure, which makes the pane warn the user.
    bool write(const QString &account, const QString &secret) override
    {
        session.write(account, secret);
        return false;
    }
    bool remove(const QString &account) override
    {
        session.remove(account);
        return false;
    }
    // Reports itself unavailable, like the failing writes and removals.
    bool isAvailable() override { return false; }
    InMemoryCredentialStore session;
};

} // namespace

// ---------------------------------------------------------------- Personal information

TEST(InfosPersosValues, VehiclePositionsAndStoredValues)
{
    // Power by position, from 7 CV at position 0 down to 1 at position 6; both functions are
    // checked as inverses over this range.
    const int powers[] = {7, 6, 5, 4, 3, 2, 1};
    for (int position = 0; position < 7; ++position) {
        EXPECT_EQ(InfosPersosViewController::vehiclePowerForPosition(position), powers[position]);
        EXPECT_EQ(InfosPersosViewController::positionForVehiclePower(powers[position]), position);
    }
    // A stored power of 0 maps to position 2, which is 5 CV.
    EXPECT_EQ(InfosPersosViewController::positionForVehiclePower(0), 2) << "never chosen shows class 5";
    // An unknown power gives -1, meaning no selection, and position -1 gives power 0.
    EXPECT_EQ(InfosPersosViewController::positionForVehiclePower(8), -1);
    EXPECT_EQ(InfosPersosViewController::vehiclePowerForPosition(-1), 0);
    // Vehicle types 1 to 3 sit at positions 0 to 2; type 0 shows position 0 and type 4 gives -1.
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(InfosPersosViewController::vehicleTypeForPosition(position), position + 1);
        EXPECT_EQ(InfosPersosViewController::positionForVehicleType(position + 1), position);
    }
    EXPECT_EQ(InfosPersosViewController::positionForVehicleType(0), 0);
    EXPECT_EQ(InfosPersosViewController::positionForVehicleType(4), -1);
}

TEST(InfosPersosValues, ChildrenAndRateTexts)
{
    // Each text with the count and rate it must parse to: leading spaces are skipped, trailing
    // text is ignored, a comma or a dot is the decimal separator and reading stops at a second
    // comma, so "12,3,4" gives 12.3; a word gives 0.
    const struct {
        const char *text;
        int children;
        double rate;
    } cases[] = {
        {"2", 2, 2.0},
        {"3 enfants", 3, 3.0},
        {"  4", 4, 4.0},
        {"deux", 0, 0.0},
        {"", 0, 0.0},
        {"7,5", 7, 7.5},
        {"7.5 %", 7, 7.5},
        {"12,3,4", 12, 12.3},
        {"-1", -1, -1.0},
        {"99999999999999", 0, 99999999999999.0},
    };
    // The last case gives 0 children because it does not fit an int, while the rate keeps the
    // whole number.
    for (const auto &c : cases) {
        EXPECT_EQ(InfosPersosViewController::childrenValue(QString::fromUtf8(c.text)), c.children) << c.text;
        EXPECT_DOUBLE_EQ(InfosPersosViewController::rateValue(QString::fromUtf8(c.text)), c.rate) << c.text;
    }
}

TEST_F(ProfilePanesTest, PersonalInformationIsShownAndSaved)
{
    // 29 February 1984 checks that a leap day survives loading; power 4 shows at position 3 and
    // type 2 at position 1.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_naissance = '1984-02-29 00:00:00.000', u_lieu_naissance = "
                                "'Brest', u_nbre_enfants = 2, u_pas = 7.5, u_vehicule_type = 2, "
                                "u_vehicule_puissance = 4, u_web = 'https://marc.example' WHERE u_id = 1;"));
    InfosPersosViewController *pane = infosPersos(dossier.path());
    EXPECT_EQ(pane->dob()->date(), QDate(1984, 2, 29));
    EXPECT_EQ(pane->placeOfBirth()->text(), QStringLiteral("Brest"));
    EXPECT_EQ(pane->children()->text(), QStringLiteral("2"));
    // The stored 7.5 shows with a comma.
    EXPECT_EQ(pane->pas()->text(), QStringLiteral("7,5")) << "numbers shown the French way";
    EXPECT_EQ(pane->website()->text(), QStringLiteral("https://marc.example"));
    EXPECT_EQ(pane->vehicleType()->currentIndex(), 1);
    EXPECT_EQ(pane->vehiclePower()->currentIndex(), 3);

    // Each field with its column, the text typed and the value stored: the child count is stored
    // as its parsed number, the rate with a dot, and every other field just as typed, the empty
    // web site included.
    const struct {
        QLineEdit *field;
        const char *column;
        QString typed;
        QString stored;
    } fields[] = {
        {pane->placeOfBirth(), "u_lieu_naissance", QStringLiteral("Saint-Étienne"), QStringLiteral("Saint-Étienne")},
        {pane->mobilePhone(), "u_telephone_mobile", QStringLiteral("06 12 34 56 78"), QStringLiteral("06 12 34 56 78")},
        {pane->landline(), "u_telephone", QStringLiteral("01 40 00 00 00"), QStringLiteral("01 40 00 00 00")},
        {pane->email(), "u_email", QStringLiteral("marc@exemple.fr"), QStringLiteral("marc@exemple.fr")},
        {pane->fax(), "u_fax", QStringLiteral("01 40 00 00 01"), QStringLiteral("01 40 00 00 01")},
        {pane->website(), "u_web", QStringLiteral(""), QStringLiteral("")},
        {pane->children(), "u_nbre_enfants", QStringLiteral("3 enfants"), QStringLiteral("3")},
        {pane->pas(), "u_pas", QStringLiteral("11,2"), QStringLiteral("11.2")},
    };
    for (const auto &f : fields) {
        // typeIn ends the editing by default, and that is when the pane writes.
        typeIn(f.field, f.typed);
        EXPECT_EQ(column(f.column), f.stored) << f.column;
    }
    EXPECT_EQ(pane->children()->text(), QStringLiteral("3 enfants")) << "the field keeps what was typed";

    // A date change writes by itself, as "yyyy-MM-dd 00:00:00.000".
    pane->dob()->setDate(QDate(1985, 3, 31));
    EXPECT_EQ(column("u_naissance"), QStringLiteral("1985-03-31 00:00:00.000"));

    // The combo boxes write through their explicit save calls.
    pane->vehicleType()->setCurrentIndex(1);
    pane->saveVehicleType();
    EXPECT_EQ(intColumn("u_vehicule_type"), 2);
    pane->vehiclePower()->setCurrentIndex(3);
    pane->saveVehiclePower();
    EXPECT_EQ(intColumn("u_vehicule_puissance"), 4);
    // Position 0 stores power 7.
    pane->vehiclePower()->setCurrentIndex(0);
    pane->saveVehiclePower();
    EXPECT_EQ(intColumn("u_vehicule_puissance"), 7);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

// A number the dossier would not open with is refused as the other forms
// refuse a count: told, nothing written, the field keeping what was typed.
TEST_F(ProfilePanesTest, AChildrenCountTheDossierWouldRefuseIsNotSaved)
{
    // A known count, so each refused entry can be shown to leave 2 in place.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_nbre_enfants = 2 WHERE u_id = 1;"));
    InfosPersosViewController *pane = infosPersos(dossier.path());
    const struct {
        const char *typed;
        const char *refusal;
    } cases[] = {
        {"-1", "« Enfants à charge » ne peut pas être négatif."},
        {"101", "« Enfants à charge » ne peut pas dépasser 100."},
        {"150 enfants", "« Enfants à charge » ne peut pas dépasser 100."},
        {"2147483648", "« Enfants à charge » ne peut pas dépasser 100."},
        {"99999999999999", "« Enfants à charge » ne peut pas dépasser 100."},
    };
    for (const auto &c : cases) {
        // Cleared each round, so each case must raise exactly one alert.
        presenter.alerts.clear();
        typeIn(pane->children(), QString::fromUtf8(c.typed));
        EXPECT_EQ(intColumn("u_nbre_enfants"), 2) << c.typed;
        ASSERT_EQ(presenter.alerts.size(), 1) << c.typed;
        EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Mise à jour du profil"));
        EXPECT_EQ(presenter.alerts.at(0).message, QString::fromUtf8(c.refusal));
        EXPECT_EQ(pane->children()->text(), QString::fromUtf8(c.typed));
    }
    presenter.alerts.clear();
    // 100 is the highest count accepted, and a word is stored as 0 with no alert.
    for (const auto &[typed, stored] : {std::pair{"100", 100}, std::pair{"0", 0}, std::pair{"aucun", 0}}) {
        typeIn(pane->children(), QString::fromUtf8(typed));
        EXPECT_EQ(intColumn("u_nbre_enfants"), stored) << typed;
    }
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ProfilePanesTest, ANewDossierShowsTheFirstVehicleAndClassFive)
{
    // No birth date is stored.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_naissance = NULL WHERE u_id = 1;"));
    InfosPersosViewController *pane = infosPersos(dossier.path());
    EXPECT_EQ(pane->vehicleType()->currentIndex(), 0);
    EXPECT_EQ(pane->vehiclePower()->currentIndex(), 2);
    EXPECT_EQ(pane->vehiclePower()->currentText(), QStringLiteral("5 CV"));
    // Today's date is shown but not written back.
    EXPECT_EQ(pane->dob()->date(), QDate::currentDate()) << "no birth date yet";
    EXPECT_EQ(column("u_naissance"), QString()) << "showing today stores nothing";
}

TEST_F(ProfilePanesTest, TheAgeLimitIsAPreferenceOfTheUser)
{
    // The limit is an int preference: 0 off, 1 on.
    prefs::writeInt(QStringLiteral("profilLimiteAge"), 0);
    InfosPersosViewController *pane = infosPersos(dossier.path());
    EXPECT_FALSE(pane->is60yearsLimited()->isOn());
    pane->is60yearsLimited()->setOn(true);
    pane->saveLimit60years();
    EXPECT_EQ(prefs::readInt(QStringLiteral("profilLimiteAge")), 1);
    // Shown again with no dossier open.
    EXPECT_TRUE(infosPersos(QString())->is60yearsLimited()->isOn());
    // Put back, since the preference lives outside the dossier and would carry over into later
    // tests.
    prefs::writeInt(QStringLiteral("profilLimiteAge"), 0);
}

TEST_F(ProfilePanesTest, PersonalInformationWithNoDossierStoresNothing)
{
    InfosPersosViewController *pane = infosPersos(QString());
    EXPECT_EQ(pane->dob()->date(), QDate::currentDate());
    typeIn(pane->email(), QStringLiteral("personne@exemple.fr"));
    pane->dob()->setDate(QDate(1970, 1, 1));
    pane->vehicleType()->setCurrentIndex(2);
    pane->saveVehicleType();
    // With no dossier open, none of these edits reached the fixture's dossier; the vehicle type
    // keeps its 1.
    EXPECT_EQ(column("u_email"), QString());
    EXPECT_EQ(intColumn("u_vehicule_type"), 1);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

namespace {
// Stands for the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in order.
    QList<QUrl> urls;
public slots:
    // setUrlHandler calls this by its name as a slot, hence Q_OBJECT and the moc include at the
    // end.
    void open(const QUrl &url) { urls.append(url); }
};
} // namespace

TEST_F(ProfilePanesTest, TheInformationPageOpensInTheUsersBrowser)
{
    UrlCatcher catcher;
    // https URLs go to the catcher instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    InfosPersosViewController *pane = infosPersos(dossier.path());
    QTest::mouseClick(pane->findChild<QPushButton *>(QStringLiteral("soon")), Qt::LeftButton);
    // Removed before the checks, so a failing ASSERT cannot leave the handler in place.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    // Only the path is checked.
    EXPECT_EQ(catcher.urls.first().path(), QStringLiteral("/psa_why.php"));
}

// ---------------------------------------------------------------- Administrative identifiers

TEST_F(ProfilePanesTest, AdministrativeFieldsAreShownAndStoredAsTyped)
{
    CoordAdministrativesViewController *pane = administratif(dossier.path());
    // Each field stored exactly as typed, spaces inside and around the IBAN included.
    const struct {
        QLineEdit *field;
        const char *column;
        QString typed;
    } fields[] = {
        {pane->CsNumber(), "u_conges_spectacles", QStringLiteral("C-12345")},
        {pane->SsNumber(), "u_nir", QStringLiteral("1 84 02 29 123 456 78")},
        {pane->identityCardNumber(), "u_carte_identite", QStringLiteral("X4RTBPFW4")},
        {pane->drivingLicenceNumber(), "u_permis_conduire", QStringLiteral("12AB34567")},
        {pane->GusoId(), "u_guso", QStringLiteral("G-99")},
        {pane->AudiensId(), "u_audiens", QStringLiteral("A-77")},
        {pane->sacemNumber(), "u_sacem", QStringLiteral("S 1")},
        {pane->RibEstablishment(), "u_rib_etablissement", QStringLiteral("30004")},
        {pane->RibDesk(), "u_rib_guichet", QStringLiteral("00823")},
        {pane->RibAccountNumber(), "u_rib_compte", QStringLiteral("00012345678")},
        {pane->RibKey(), "u_rib_cle", QStringLiteral("76")},
        {pane->RibIban(), "u_rib_iban", QStringLiteral(" FR76 3000 4008 2300 0123 4567 876 ")},
    };
    for (const auto &f : fields) {
        typeIn(f.field, f.typed);
        EXPECT_EQ(column(f.column), f.typed) << f.column;
    }
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // A new window shows what was stored.
    QStringList names;
    for (const auto &f : fields)
        names.append(f.field->objectName());
    // The closed window is gone after the next turn of the event loop, before a fresh one opens on
    // the same file.
    windows.last()->close();
    nextTurn();
    CoordAdministrativesViewController *again = administratif(dossier.path());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Found by object name, since the new pane has its own widgets.
        QLineEdit *field = again->findChild<QLineEdit *>(names.at(i));
        ASSERT_NE(field, nullptr) << names.at(i).toStdString();
        EXPECT_EQ(field->text(), fields[i].typed) << fields[i].column;
    }
}

TEST_F(ProfilePanesTest, APaneDestroyedWithAFieldBeingTypedInWritesNothing)
{
    const QString before = column("u_guso");
    // A pane created on its own, outside any profile window.
    auto *pane = new CoordAdministrativesViewController;
    pane->setFile(dossier.path());
    pane->loadViewIfNeeded();
    pane->show();
    pane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane));
    // false leaves the editing open, with the focus still in the field.
    typeIn(pane->GusoId(), QStringLiteral("G-1"), false);
    ASSERT_TRUE(pane->GusoId()->hasFocus());
    // The window goes with the keyboard in the field: its editing ends after the pane is gone.
    delete pane;
    EXPECT_EQ(column("u_guso"), before);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ProfilePanesTest, PasswordsGoToTheCredentialStoreExactlyAsTyped)
{
    CoordAdministrativesViewController *admin = administratif(dossier.path());
    // Both password fields are masked.
    EXPECT_EQ(admin->CsPassword()->echoMode(), QLineEdit::Password);
    typeIn(admin->CsPassword(), QStringLiteral(" mot de passe "));
    AutoEntrepreneurViewController *ae = autoEntrepreneur(dossier.path());
    EXPECT_EQ(ae->AePassword()->echoMode(), QLineEdit::Password);
    typeIn(ae->AePassword(), QStringLiteral("p@ss \"ae\""));

    // Both password columns stay empty.
    EXPECT_EQ(column("u_conges_password"), QStringLiteral("")) << "never in the dossier";
    EXPECT_EQ(column("u_ae_password"), QStringLiteral(""));
    // Reading back goes through the credential store, with the spaces and quotes intact.
    const auto read = Profil::initDepuisLaTableV4(dossier.path());
    EXPECT_EQ(read->csPassword(), QStringLiteral(" mot de passe "));
    EXPECT_EQ(read->aePassword(), QStringLiteral("p@ss \"ae\""));
    EXPECT_TRUE(presenter.alerts.isEmpty());

    // Shown again, masked.
    EXPECT_EQ(administratif(dossier.path())->CsPassword()->text(), QStringLiteral(" mot de passe "));
}

TEST_F(ProfilePanesTest, WithoutACredentialStoreThePasswordIsKeptForTheSessionAndTheUserIsTold)
{
    UnreachableStore unreachable;
    // Installs the unreachable store for this test only.
    CredentialStoreScope scope(&unreachable);
    CoordAdministrativesViewController *pane = administratif(dossier.path());
    typeIn(pane->CsPassword(), QStringLiteral("secret"));
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, QStringLiteral("Mise à jour du profil"));
    // The warning speaks of the session but never shows the secret.
    EXPECT_TRUE(presenter.alerts.first().message.contains(QStringLiteral("pour cette session seulement")));
    EXPECT_FALSE(presenter.alerts.first().message.contains(QStringLiteral("secret")));
    EXPECT_EQ(column("u_conges_password"), QStringLiteral(""));
    // Still readable during the session.
    EXPECT_EQ(Profil::initDepuisLaTableV4(dossier.path())->csPassword(), QStringLiteral("secret"));
}

TEST_F(ProfilePanesTest, TheLeaveFundsSiteOpensWithTheStoredLoginAndClosesTheProfile)
{
    {
        Profil writer(dossier.path());
        ASSERT_TRUE(writer.saveCsNumber(QStringLiteral("C-12345")));
        ASSERT_TRUE(writer.saveCsPassword(QStringLiteral("secret cs")));
    }
    // The browser starts at another destination with a SIRET left over, to show that opening
    // resets it.
    browser.setDestination(loginfill::autoEntrepreneur());
    browser.setSiret(QStringLiteral("ancien"));
    QPointer<ProfileWindowController> window = open();
    window->selectPane(QStringLiteral("CoordAdministrativesViewController"));
    // Typed but not yet ended: it reaches the dossier before the browser reads it.
    typeIn(window->coordAdministratives()->CsNumber(), QStringLiteral("C-67890"), false);
    // Taken before the click, which closes the window.
    const QRect profileFrame = window->frameGeometry();
    QTest::mouseClick(window->coordAdministratives()->csWebsite(), Qt::LeftButton);

    EXPECT_EQ(browser.destination(), QStringLiteral("conges"));
    EXPECT_EQ(browser.identifiant(), QStringLiteral("C-67890"));
    EXPECT_EQ(browser.password(), QStringLiteral("secret cs"));
    EXPECT_EQ(browser.siret(), QStringLiteral("")) << "nothing of the previous destination stays";
    EXPECT_TRUE(browser.isVisible());
    // The leave-funds site floats above other windows, unlike the portal below.
    EXPECT_EQ(windowplacement::level(browser), windowplacement::FloatingLevel);
    // Browser centre within 4 pixels, as a Manhattan distance, of the profile window's centre.
    EXPECT_LE(widgettesting::offCentre(browser, profileFrame).manhattanLength(), 4) << "centred where the profile window was";
    ASSERT_FALSE(window.isNull());
    // Hidden at once, and destroyed only after the next turn of the event loop.
    EXPECT_FALSE(window->isVisible()) << "the profile window is closed";
    nextTurn();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(browser.navigator()->url().isEmpty()) << "no page loaded when no sign-in page is set";
}

// ---------------------------------------------------------------- Self-employed status

TEST(AutoEntrepreneurValues, PeriodicityPositions)
{
    // Monthly (1) sits at position 0 and quarterly (3) at position 1; 2 has no position.
    EXPECT_EQ(AutoEntrepreneurViewController::periodicityForPosition(0), 1);
    EXPECT_EQ(AutoEntrepreneurViewController::periodicityForPosition(1), 3);
    EXPECT_EQ(AutoEntrepreneurViewController::periodicityForPosition(-1), 0);
    EXPECT_EQ(AutoEntrepreneurViewController::positionForPeriodicity(1), 0);
    EXPECT_EQ(AutoEntrepreneurViewController::positionForPeriodicity(3), 1);
    EXPECT_EQ(AutoEntrepreneurViewController::positionForPeriodicity(2), -1);
}

TEST_F(ProfilePanesTest, SelfEmployedStatusIsShownAndSaved)
{
    AutoEntrepreneurViewController *pane = autoEntrepreneur(dossier.path());
    EXPECT_FALSE(pane->isAE()->isOn());
    // Position 1 is quarterly.
    EXPECT_EQ(pane->AePeriodicity()->currentIndex(), 1) << "a new dossier declares quarterly";
    EXPECT_GE(pane->AeActivity()->count(), 4);
    EXPECT_EQ(pane->AeActivity()->currentIndex(), 0);
    EXPECT_EQ(pane->AeCategory()->count(), 3);

    pane->isAE()->setOn(true);
    pane->saveAE();
    EXPECT_EQ(intColumn("u_autoentrepreneur_flag"), 1);
    // Category and activity are stored as position + 1: position 2 gives 3, position 3 gives 4.
    pane->AeCategory()->setCurrentIndex(2);
    pane->saveAeCategory();
    EXPECT_EQ(intColumn("u_ae_categoriepro"), 3);
    pane->AeActivity()->setCurrentIndex(3);
    pane->saveAeActivity();
    EXPECT_EQ(intColumn("u_ae_activite"), 4);
    pane->AePeriodicity()->setCurrentIndex(0);
    pane->saveAePeriodicity();
    EXPECT_EQ(intColumn("u_autoentrepreneur_periode"), 1);
    pane->isAETax()->setOn(true);
    pane->saveAeTax();
    EXPECT_EQ(intColumn("u_ae_prelevementliberatoire"), 1);
    // The SIRET is stored as typed, spaces included.
    typeIn(pane->AeSiret(), QStringLiteral("802 954 785 00028"));
    EXPECT_EQ(column("u_ae_siret"), QStringLiteral("802 954 785 00028"));

    // A new window shows the stored choices.
    AutoEntrepreneurViewController *again = autoEntrepreneur(dossier.path());
    EXPECT_TRUE(again->isAE()->isOn());
    EXPECT_EQ(again->AeCategory()->currentIndex(), 2);
    EXPECT_EQ(again->AeActivity()->currentIndex(), 3);
    EXPECT_EQ(again->AePeriodicity()->currentIndex(), 0);
    EXPECT_TRUE(again->isAETax()->isOn());
    EXPECT_EQ(again->AeSiret()->text(), QStringLiteral("802 954 785 00028"));

    again->isAE()->setOn(false);
    again->saveAE();
    EXPECT_EQ(intColumn("u_autoentrepreneur_flag"), 0);
    again->AePeriodicity()->setCurrentIndex(1);
    again->saveAePeriodicity();
    EXPECT_EQ(intColumn("u_autoentrepreneur_periode"), 3);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ProfilePanesTest, SelfEmployedWithNoDossierWritesNothing)
{
    AutoEntrepreneurViewController *pane = autoEntrepreneur(QString());
    // No activity choices are listed without a dossier.
    EXPECT_EQ(pane->AeActivity()->count(), 0);
    pane->isAE()->setOn(true);
    pane->saveAE();
    pane->AePeriodicity()->setCurrentIndex(0);
    pane->saveAePeriodicity();
    typeIn(pane->AeSiret(), QStringLiteral("1"));
    EXPECT_EQ(intColumn("u_autoentrepreneur_flag"), 0);
    // The dossier keeps its quarterly 3.
    EXPECT_EQ(intColumn("u_autoentrepreneur_periode"), 3);
    EXPECT_EQ(column("u_ae_siret"), QString());
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST_F(ProfilePanesTest, ThePortalOpensWithTheStoredLoginAtTheNormalLevel)
{
    {
        Profil writer(dossier.path());
        ASSERT_TRUE(writer.saveAeSiret(QStringLiteral("80295478500028")));
        ASSERT_TRUE(writer.saveAePassword(QStringLiteral("secret ae")));
    }
    // The browser starts at the leave-funds destination with a login left over; opening the portal
    // clears it.
    browser.setDestination(loginfill::conges());
    browser.setIdentifiant(QStringLiteral("C-1"));
    QPointer<ProfileWindowController> window = open();
    window->selectPane(QStringLiteral("AutoEntrepreneurViewController"));
    QTest::mouseClick(window->autoEntrepreneur()->AeWebsite(), Qt::LeftButton);
    EXPECT_EQ(browser.destination(), QStringLiteral("autoentrepreneur"));
    // The first and last names come from the dossier's user row.
    EXPECT_EQ(browser.nom(), QStringLiteral("Durand"));
    EXPECT_EQ(browser.prenom(), QStringLiteral("Marc"));
    EXPECT_EQ(browser.siret(), QStringLiteral("80295478500028"));
    EXPECT_EQ(browser.password(), QStringLiteral("secret ae"));
    EXPECT_EQ(browser.identifiant(), QStringLiteral(""));
    // The portal opens at the normal level.
    EXPECT_EQ(windowplacement::level(browser), windowplacement::NormalLevel);
    EXPECT_FALSE(window->isVisible());
}

#include "ProfilePanesTest.moc"
