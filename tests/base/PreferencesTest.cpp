/*
 * Tests the preference layer against one rule set. It covers the key table of prefs (names, types
 * and registered values), the settings store and its held writes, the typed readers and writers of
 * Preferences, the default registration with its clean-up of old keys, and the backup-name rule.
 * The PreferencesTest fixture points settings at a fresh INI file in a temporary folder before
 * each test and back at the previous file afterwards. reload() reopens that same file, so values
 * are read back as the disk holds them. Tests that need a dossier pass a TestDossier path to
 * Preferences, whose employer count and backup preview read that dossier's tables.
 */
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Settings.h"

#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a preferences file of its own; reload() drops the in-memory
// store and reads the file again, as the next start of the application would.
class PreferencesTest : public ::testing::Test {
protected:
    // Keeps the file the store used before, so that TearDown can give it back to the rest of the
    // test binary.
    void SetUp() override
    {
        previous_ = settings::store().fileName();
        settings::useFile(file());
    }
    void TearDown() override { settings::useFile(previous_); }

    QString file() const { return dir_.filePath(u"preferences.ini"_s); }
    void reload() const { settings::useFile(file()); }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so each
    // test starts without a preferences file.
    QTemporaryDir dir_;
    QString previous_;
};

// The key table as the product defines it: name, type, registered value
// ("none" when nothing is registered, "@documents" for the storage folder).
struct Expected {
    const char *name;
    const char *type;
    const char *value;
};

// Every key that prefs::keys() must hold. TableHoldsEveryKeyWithItsTypeAndDefault checks the match
// both ways, so any key added to or removed from prefs needs the same change here, with its type
// and default spelled as shownDefault prints them.
const Expected expectedKeys[] = {
    // Application, files and storage
    {"Launches", "int", "none"},
    {"fichierPath", "text", ""},
    {"prefsDemarrage", "int", "1"},
    {"ShowAssistant", "int", "0"},
    {"OpenLastTab", "bool", "none"},
    {"LastTabUsed", "int", "none"},
    {"prefsStockage", "text", "@documents"},
    {"Fichiers_RootPath", "int", "0"},
    {"Fichiers_StockageDropbox", "text", ""},
    {"Fichiers_StockageGoogleDrive", "text", "none"},
    {"Fichiers_Root", "text", "none"},
    {"filesLastPath", "text", "none"},
    {"Files", "list", "none"},
    {"SUSendProfileInfo", "bool", "YES"},
    {"AdresseSiteWeb", "text", "https://www.tramelo.fr"},
    // Backups and alerts
    {"Configuration_FichierSauvegardeAuto", "bool", "YES"},
    {"Configuration_FichierSauvegardeJours", "int", "30"},
    {"Configuration_FichierSauvegardePrefixe", "bool", "YES"},
    {"Configuration_FichierSauvegardeNom", "bool", "YES"},
    {"Configuration_FichierSauvegardeDate", "bool", "YES"},
    {"SaveDateFormat", "int", "none"},
    {"Configuration_ActiverAlertes", "bool", "YES"},
    {"Configuration_AlerteActualisationDebut", "int", "28"},
    {"Configuration_AlerteActualisationFin", "int", "7"},
    {"ContractsAlertRate", "int", "none"},
    {"Preferences_DeleteAlerts", "bool", "YES"},
    // Appearance and behaviour
    {"ToolbarTheme", "text", "none"},
    {"gridsShowVerticalLines", "bool", "none"},
    {"Prefs_Equilibrer_Colonnes", "bool", "YES"},
    {"Profil_IsPhotoOnProfilButton", "bool", "YES"},
    {"couleursContratsGroupes", "colour", "0.000,0.502,0.753,1.000"},
    {"couleursMontantsNegatifs", "colour", "0.500,0.000,0.500,1.000"},
    {"couleursSecuriteSocialeTDB", "colour", "0.500,0.000,0.500,1.000"},
    {"couleursRegimeGeneral", "colour", "0.500,0.000,0.500,1.000"},
    {"couleursAutoEntrepreneur", "colour", "0.500,0.000,0.500,1.000"},
    {"PropositionsBackgroundPicture", "int", "none"},
    {"PropositionsBackgroundPicturePath", "text", "none"},
    {"InvoicesPrefix", "int", "none"},
    {"ShowAEReminder", "int", "none"},
    {"profilLimiteAge", "int", "0"},
    // Contracts and employers
    {"Contrats_DatesTri", "int", "0"},
    {"Contrats_EffectueOuNon", "int", "0"},
    {"Contrats_PayesOuNon", "int", "0"},
    {"Contrats_Types", "int", "0"},
    {"Contrats_TypesTri", "int", "1"},
    {"Contrats_EmployeursTriActif", "int", "0"},
    {"Contrats_EmployeursTri", "int", "0"},
    {"Contrats_Emplois", "bool", "none"},
    {"Contrats_EmploisTri", "int", "none"},
    {"Contrats_Sens", "text", "ASC"},
    {"Contrats_EmployeurParDefaut", "int", "1"},
    {"Prefs_ContratsMemoriserEmployeurParDefaut", "bool", "YES"},
    // Expenses and taxes
    {"fraisDatesTri", "int", "0"},
    {"fraisTous", "int", "0"},
    {"fraisCategorie", "int", "1"},
    {"fraisCategorie_Nouveau", "int", "1"},
    {"fraisClassementGrilleFrais", "text", "ASC"},
    {"ChargesOrphansState", "int", "none"},
    {"gridFeesCategoriesSortOrder", "sort", "none"},
    {"gridChargesSortOrder", "sort", "none"},
    {"gridChargesTotalSortOrder", "sort", "none"},
    {"gridChargesEmployersSortOrder", "sort", "none"},
    {"Fiscalite_DatesTri", "int", "0"},
    {"Fiscalite_ToutArrondir", "int", "0"},
    {"Fiscalite_PrimeEmploi", "int", "0"},
    {"Fiscalite_AutoEntrepreneur", "int", "none"},
    {"Fiscalite_AE_Limiter", "int", "none"},
    {"Fiscalite_AE_Periode", "int", "none"},
    {"FiscaliteHistorique_Sens", "text", "ASC"},
    {"gridTaxPaymentsHistorySortOrder", "sort", "none"},
    // Unemployment insurance and dashboard
    {"PoleEmploi_Actualisation_Mois", "int", "0"},
    {"PoleEmploi_Simulation_Contrats", "int", "1"},
    {"PoleEmploi_SecuriteSociale", "bool", "YES"},
    {"PoleEmploi_DatesTri", "int", "0"},
    {"PoleEmploiHistorique_Sens", "text", "ASC"},
    {"PoleEmploi_ActionMenuIndex", "int", "none"},
    {"PoleEmploi_MemoAction", "bool", "none"},
    {"gridPEHistorySortOrder", "sort", "none"},
    {"TDB_Sens", "text", "ASC"},
    {"TDB_BloquePeriode", "bool", "YES"},
    // Social security, paid leave, neighbouring rights
    {"SecuriteSociale_DatesTri", "int", "0"},
    {"SecuriteSociale_ClassementGrillePrestations", "text", "ASC"},
    {"SS_Type_Sorted_IsSorted", "int", "none"},
    {"SS_Type_Sorted_Index", "int", "none"},
    {"Conges_DatesTri", "int", "0"},
    {"CongesHistorique_Sens", "text", "ASC"},
    {"gridCongesSpectaclesSortOrder", "sort", "none"},
    {"DvIsSortedByOrganisms", "int", "none"},
    {"DvSortedOrganism", "int", "none"},
    {"gridDvCategoriesSortOrder", "sort", "none"},
    // Social-security periods and neighbouring-rights entries: the lists' sort orders
    {"gridSsSortOrder", "sort", "none"},
    {"gridDvSortOrder", "sort", "none"},
    // Manager and contract templates
    {"Propositions_Employer", "int", "none"},
    {"Propositions_Discount", "int", "none"},
    {"Propositions_Delay", "int", "none"},
    {"Propositions_Tax", "int", "none"},
    // Manager module
    {"AdresseGuso", "text", "https://www.guso.fr"},
    {"gridContratsModelsSortOrder", "sort", "none"},
    // Column widths
    {"Contrats_Col_Type", "int", "none"},
    {"Contrats_Col_Effectue", "int", "none"},
    {"Contrats_Col_Paye", "int", "none"},
    {"Contrats_Col_Debut", "int", "none"},
    {"Contrats_Col_Fin", "int", "none"},
    {"Contrats_Col_Employeur", "int", "none"},
    {"Contrats_Col_Emploi", "int", "none"},
    {"Contrats_Col_Heures", "int", "none"},
    {"Contrats_Col_Brut", "int", "none"},
    {"Contrats_Col_Net", "int", "none"},
    {"Contrats_Col_Conges", "int", "none"},
    {"Contrats_Col_Fonction", "int", "none"},
    {"Contrats_Col_Note", "int", "none"},
    {"Frais_Col_Date", "int", "none"},
    {"Frais_Col_Categorie", "int", "none"},
    {"Frais_Col_Montant", "int", "none"},
    {"Frais_Col_Unite", "int", "none"},
    {"Frais_Col_Note", "int", "none"},
    {"Frais_Col_Fichier", "int", "none"},
    {"SecuriteSociale_Col_Type", "int", "none"},
    {"SecuriteSociale_Col_Rembourse", "int", "none"},
    {"SecuriteSociale_Col_ALD", "int", "none"},
    {"SecuriteSociale_Col_TypeDetail", "int", "none"},
    {"SecuriteSociale_Col_Debut", "int", "none"},
    {"SecuriteSociale_Col_Fin", "int", "none"},
    {"SecuriteSociale_Col_TotalIJ", "int", "none"},
    {"SecuriteSociale_Col_Note", "int", "none"},
    // Print sections
    {"TDB_ImpressionsCompteRendu", "bool", "YES"},
    {"TDB_ImpressionsJourJ", "bool", "YES"},
    {"TDB_ImpressionsListeContrats", "bool", "YES"},
    {"TDB_ImpressionsJoursHeures", "bool", "YES"},
    {"Profil_ImpressionsPhoto", "bool", "YES"},
    {"Profil_ImpressionsEtatCivil", "bool", "YES"},
    {"Profil_ImpressionsPersonnelles", "bool", "YES"},
    {"Profil_ImpressionsAdministratives", "bool", "YES"},
    {"Profil_ImpressionsRIB", "bool", "none"},
    {"Profil_ImpressionsAE", "bool", "none"},
    {"Employeurs_ImpressionsCumuls", "bool", "YES"},
    {"Employeurs_ImpressionsListe", "bool", "YES"},
    {"Contrats_ImpressionsFiltres", "bool", "YES"},
    {"Contrats_ImpressionsCompteRendu", "bool", "YES"},
    {"Contrats_ImpressionsListeContrats", "bool", "YES"},
    {"Frais_ImpressionsFiltres", "bool", "YES"},
    {"Frais_ImpressionsListe", "bool", "YES"},
    {"Fiscalite_ImpressionsCompteRendu", "bool", "YES"},
    {"Fiscalite_ImpressionsTotauxParEmployeurs", "bool", "YES"},
    {"Fiscalite_ImpressionsListeContrats", "bool", "YES"},
    {"SecuriteSociale_ImpressionsVerificationDroits", "bool", "YES"},
    {"SecuriteSociale_ImpressionsListePeriodes", "bool", "YES"},
    {"Conges_ImpressionsCompteRendu", "bool", "YES"},
    {"Conges_ImpressionsListeContrats", "bool", "YES"},
    {"DroitsVoisins_ImpressionsCompteRendu", "bool", "none"},
    {"DroitsVoisins_ImpressionsListeVersements", "bool", "none"},
    {"PoleEmploi_Actualisation_ImpressionsCompteRendu", "bool", "YES"},
    {"PoleEmploi_Actualisation_ImpressionsListeContrats", "bool", "YES"},
    {"PoleEmploi_Analyses_ImpressionsCompteRendu", "bool", "YES"},
    {"PoleEmploi_Analyses_ImpressionsExplications", "bool", "YES"},
    {"PoleEmploi_Simulation_ImpressionsCompteRendu", "bool", "YES"},
    {"PoleEmploi_Simulation_ImpressionsExplications", "bool", "YES"},
    // Read, written or registered by the shell and the screens
    {"versionNuvra", "int", "4"},
    {"FocusedAdvancedControlIndex", "int", "none"},
    {"Contrats_ModeSaisie", "int", "0"},
    {"Fiscalite_ImpressionsFraisProfessionnels", "bool", "YES"},
    {"gridContractsSortOrder", "sort", "none"},
    {"gridEmployersSortOrder", "sort", "none"},
    {"gridCongesSortOrder", "sort", "none"},
    {"gridFiscaliteListeSortOrder", "sort", "none"},
    {"gridFiscaliteTotauxEmployeursSortOrder", "sort", "none"},
    // Addresses of the support window and of the update feed
    {"SUFeedURL", "text", ""},
    {"AdresseLivreGuide", "text", "none"},
    {"AdresseFacebook", "text", "none"},
    {"AdresseTwitter", "text", "none"},
    {"AdressePinterest", "text", "none"},
    {"AdresseAppStore", "text", "none"},
    {"AdressePlayStore", "text", "none"},
    {"MentionCopyright", "text", "Copyright © Tramelo"},
    // Employers: the maps service
    {"AdresseScriptCarte", "text", "none"},
    {"CleCarte", "text", "none"},
};

// Prints each channel as a fraction with three decimals. A colour held as floats therefore
// compares by text, and a blue channel near 0.753 prints as "0.753" whatever rounding lies past
// the third digit.
QString shownColour(const QColor &c)
{
    return u"%1,%2,%3,%4"_s.arg(c.redF(), 0, 'f', 3).arg(c.greenF(), 0, 'f', 3).arg(c.blueF(), 0, 'f', 3).arg(
        c.alphaF(), 0, 'f', 3);
}

// A registered value in the form of the expected table.
QString shownDefault(const prefs::Key &key)
{
    // An invalid QVariant means nothing is registered for the key, and the table writes that as
    // none.
    const QVariant value = prefs::defaultValue(key);
    if (!value.isValid())
        return u"none"_s;
    // The storage folder's default depends on the machine's documents location. It is compared
    // with defaultStorageFolder and shown as the @documents token when the two match.
    if (key.name == u"prefsStockage"_s)
        return value.toString() == prefs::defaultStorageFolder() ? u"@documents"_s : value.toString();
    switch (key.type) {
    // Bools print as YES or NO and ints as plain numbers, so the table must use those spellings.
    case prefs::Type::Bool: return value.toBool() ? u"YES"_s : u"NO"_s;
    case prefs::Type::Colour: return shownColour(value.value<QColor>());
    case prefs::Type::Int: return QString::number(value.toInt());
    // Text keys, and any other type, print their raw string.
    default: return value.toString();
    }
}

} // namespace

// Builds a map of the expected table by name and fails on names listed twice. It then walks
// prefs::keys(): each key must appear once, carry the listed type and printed default, and be
// returned by find() as the very table element, which the address comparison checks. The last loop
// catches expected names missing from prefs.
TEST(PreferenceKeys, TableHoldsEveryKeyWithItsTypeAndDefault)
{
    QMap<QString, Expected> expected;
    for (const Expected &e : expectedKeys) {
        EXPECT_FALSE(expected.contains(QLatin1String(e.name))) << "listed twice: " << e.name;
        expected.insert(QLatin1String(e.name), e);
    }
    std::set<QString> seen;
    for (const prefs::Key &key : prefs::keys()) {
        EXPECT_TRUE(seen.insert(key.name).second) << "twice in the table: " << key.name.toStdString();
        // An ASSERT rather than an EXPECT, because value() below would otherwise return a default
        // Expected whose pointers are null.
        ASSERT_TRUE(expected.contains(key.name)) << "unexpected key: " << key.name.toStdString();
        const Expected &e = expected.value(key.name);
        EXPECT_EQ(prefs::typeName(key.type), QLatin1String(e.type)) << e.name;
        EXPECT_EQ(shownDefault(key), QString::fromUtf8(e.value)) << e.name;
        EXPECT_EQ(prefs::find(key.name), &key);
    }
    for (const QString &name : expected.keys())
        EXPECT_TRUE(seen.count(name)) << "missing from the table: " << name.toStdString();
    EXPECT_EQ(prefs::find(u"nothing"_s), nullptr);
    // Only the end of the path is checked, since the rest depends on the machine's documents
    // location.
    EXPECT_TRUE(prefs::defaultStorageFolder().endsWith(u"/Tramelo"_s));
}

// While writes are held, every write stays in memory, including those done by registerDefaults.
// Neither sync nor event processing may create the file. releaseWrites then writes the registered
// and the explicit values together.
TEST_F(PreferencesTest, HeldWritesStayInMemoryUntilReleasedThenReachTheFile)
{
    // A separate QSettings on the file sees only what reached the disk, not the in-memory store.
    const auto onDisk = [this](const QString &key) { return QSettings(file(), QSettings::IniFormat).contains(key); };
    settings::holdWrites();
    prefs::registerDefaults();
    prefs::writeInt(u"LastTabUsed"_s, 3);
    settings::sync();
    QCoreApplication::processEvents();  // where QSettings writes by itself
    EXPECT_FALSE(QFile::exists(file()));
    // Launches reads 1 because registerDefaults counted this start.
    EXPECT_EQ(prefs::readInt(u"Launches"_s), 1) << "read from memory while held";
    EXPECT_EQ(prefs::readInt(u"LastTabUsed"_s), 3);

    settings::releaseWrites();
    EXPECT_TRUE(onDisk(u"Launches"_s));
    EXPECT_TRUE(onDisk(u"LastTabUsed"_s));
    // Reopening the file shows that the released values were written to disk and not merely kept
    // in memory.
    reload();
    EXPECT_EQ(prefs::readInt(u"LastTabUsed"_s), 3);

    // Released, writes go to the disk again at once.
    prefs::writeInt(u"LastTabUsed"_s, 4);
    settings::sync();
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value(u"LastTabUsed"_s).toInt(), 4);
}

// On a first start the file is empty. registerDefaults fills each key that has a registered value,
// and reload() makes every reader below read those values back from the file.
TEST_F(PreferencesTest, FirstStartReadsTheRegisteredDefaults)
{
    prefs::registerDefaults();
    reload();
    Preferences p;
    // An empty path must read as an empty but non-null string. This keeps it apart from the null
    // string a reader returns when the key is absent.
    EXPECT_EQ(p.litCheminDuFichier(), u""_s);
    EXPECT_FALSE(p.litCheminDuFichier().isNull());
    EXPECT_EQ(p.litOuvertureFichierAuDemarrage(), 1);
    EXPECT_EQ(p.litSauvegardeJours(), 30);
    EXPECT_TRUE(p.litContratsImpressionsListe());
    EXPECT_TRUE(p.litSauvegardeAutomatique());
    EXPECT_EQ(p.litAlerteActualisationDebut(), 28);
    EXPECT_EQ(p.litAlerteActualisationFin(), 7);
    EXPECT_EQ(p.litContratsSens(), u"ASC"_s);
    EXPECT_EQ(p.litFraisCategorieId(), 1);
    EXPECT_EQ(p.litDossierDeStockage(), prefs::defaultStorageFolder());
    // The expected colours use the same float channels the key table prints.
    EXPECT_EQ(p.litCouleurContratsGroupes(), QColor::fromRgbF(0.0f, 0.502f, 0.753f, 1.0f));
    EXPECT_EQ(p.litCouleurMontantsNegatifs(), QColor::fromRgbF(0.5f, 0.0f, 0.5f, 1.0f));
    // SaveDateFormat has no registered value and still reads 0.
    EXPECT_EQ(p.litSaveDateFormat(), 0);
    EXPECT_EQ(prefs::readInt(u"Launches"_s), 1);

    // Every registered key reads back its table value through the typed readers.
    for (const prefs::Key &key : prefs::keys()) {
        const QVariant value = prefs::defaultValue(key);
        if (!value.isValid()) {
            // The launch counter is the one key without a default that the start writes.
            EXPECT_EQ(settings::store().contains(key.name), key.name == u"Launches"_s) << key.name.toStdString();
            continue;
        }
        switch (key.type) {
        case prefs::Type::Int: EXPECT_EQ(prefs::readInt(key.name), value.toInt()) << key.name.toStdString(); break;
        case prefs::Type::Bool: EXPECT_EQ(prefs::readBool(key.name), value.toBool()) << key.name.toStdString(); break;
        case prefs::Type::Text:
            EXPECT_EQ(prefs::readText(key.name), value.toString()) << key.name.toStdString();
            break;
        case prefs::Type::Colour:
            EXPECT_EQ(prefs::readColour(key.name), value.value<QColor>()) << key.name.toStdString();
            break;
        // The list and sort keys all have no registered value in the table, so reaching this
        // branch means some key gained a default that none of the typed checks above covers.
        default: ADD_FAILURE() << "unexpected default for " << key.name.toStdString();
        }
    }
}

// Writes user choices, old values and obsolete keys before registering. registerDefaults must then
// keep each stored choice, fill only the keys still absent, add one to the launch counter, set
// versionNuvra to 4, and remove the keys the table no longer holds.
TEST_F(PreferencesTest, RegistrationKeepsChoicesFillsGapsAndRemovesObsoleteKeys)
{
    QSettings &store = settings::store();
    Preferences p;
    p.enregistreSauvegardeJours(12);
    p.enregistreSauvegardeAuto(false);
    p.enregistreContratsSens(u"DESC"_s);
    p.enregistreCheminDuFichier(u"/dossiers/Moi.tm4"_s);
    p.enregistreCouleurRegimeGeneral(QColor(10, 20, 30));
    p.enregistreContratsPayesOuNon(2);
    // Launches goes from 41 to 42 with one registration and to 43 with a second. The stored
    // versionNuvra 3 is overwritten with 4.
    store.setValue(u"Launches"_s, 41);
    store.setValue(u"versionNuvra"_s, 3);
    // These three keys are absent from the key table, which is why registration removes them.
    store.setValue(u"verifsMajEnLigne"_s, true);
    store.setValue(u"SMTP_Serveur"_s, u"smtp.example.org"_s);
    store.setValue(u"SMTP_Port"_s, 25);
    // The stored storage folder must exist, or registration puts the default back, as the next
    // test shows.
    const QString kept = dir_.filePath(u"MesDossiers"_s);
    ASSERT_TRUE(QDir().mkpath(kept));
    p.enregistreDossierDeStockage(kept);

    prefs::registerDefaults();
    reload();

    EXPECT_EQ(p.litSauvegardeJours(), 12);
    EXPECT_FALSE(p.litSauvegardeAutomatique());
    EXPECT_EQ(p.litContratsSens(), u"DESC"_s);
    EXPECT_EQ(p.litCheminDuFichier(), u"/dossiers/Moi.tm4"_s);
    EXPECT_EQ(p.litCouleurRegimeGeneral(), QColor(10, 20, 30));
    EXPECT_EQ(p.litContratPayesOuNon(), 2);
    EXPECT_EQ(p.litDossierDeStockage(), kept);
    // TDB_Sens was never written, so it receives its registered ASC.
    EXPECT_EQ(p.litTDBSens(), u"ASC"_s);
    EXPECT_TRUE(p.litContratsImpressionsListe());
    EXPECT_EQ(prefs::readInt(u"Launches"_s), 42);
    EXPECT_EQ(prefs::readInt(u"versionNuvra"_s), 4);
    for (const QString &obsolete : {u"verifsMajEnLigne"_s, u"SMTP_Serveur"_s, u"SMTP_Port"_s})
        EXPECT_FALSE(settings::store().contains(obsolete)) << obsolete.toStdString();
    // Keys without a default stay absent.
    EXPECT_FALSE(settings::store().contains(u"ToolbarTheme"_s));
    EXPECT_FALSE(settings::store().contains(u"SaveDateFormat"_s));

    prefs::registerDefaults();
    EXPECT_EQ(prefs::readInt(u"Launches"_s), 43);
}

// registerDefaults checks the stored storage folder on each call. An existing directory is kept. A
// removed directory, a plain file or an empty text is replaced by defaultStorageFolder.
TEST_F(PreferencesTest, StorageFolderIsPutBackWhenItIsGoneOrEmpty)
{
    Preferences p;
    const QString gone = dir_.filePath(u"Supprime"_s);
    ASSERT_TRUE(QDir().mkpath(gone));
    p.enregistreDossierDeStockage(gone);
    prefs::registerDefaults();
    EXPECT_EQ(p.litDossierDeStockage(), gone);

    ASSERT_TRUE(QDir(gone).removeRecursively());
    prefs::registerDefaults();
    EXPECT_EQ(p.litDossierDeStockage(), prefs::defaultStorageFolder());

    // A file is not a folder; an empty text names no folder.
    const QString aFile = dir_.filePath(u"fichier"_s);
    QFile f(aFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const QString &stored : {aFile, u""_s}) {
        p.enregistreDossierDeStockage(stored);
        prefs::registerDefaults();
        EXPECT_EQ(p.litDossierDeStockage(), prefs::defaultStorageFolder()) << stored.toStdString();
    }
}

// No registration happens here and the file is empty, so each reader returns its miss value: 0 for
// an int, false for a bool, a null string, an invalid colour, or an empty list or sort order.
TEST_F(PreferencesTest, AbsentKeysReadTheirMissValues)
{
    Preferences p;
    EXPECT_EQ(p.litSaveDateFormat(), 0);
    EXPECT_EQ(p.litContractsAlertRate(), 0);
    EXPECT_EQ(p.litContratsColType(), 0);
    EXPECT_EQ(p.litSSColNote(), 0);
    EXPECT_FALSE(p.litProfilImpressionsRIB());
    // This key is registered as YES, yet reads false while absent, so the registered value only
    // takes effect once registerDefaults has run.
    EXPECT_FALSE(p.litContratsImpressionsListe());
    EXPECT_TRUE(p.litCheminDuFichier().isNull());
    EXPECT_TRUE(p.litStockageGoogleDrive().isNull());
    EXPECT_TRUE(p.litPropositionsBackgroundPicturePath().isNull());
    EXPECT_FALSE(p.litCouleurContratsGroupes().isValid());
    EXPECT_TRUE(prefs::readSort(u"gridContractsSortOrder"_s).isEmpty());
    EXPECT_TRUE(prefs::readList(u"Files"_s).isEmpty());
    EXPECT_FALSE(prefs::readBool(u"OpenLastTab"_s));
    EXPECT_EQ(prefs::readInt(u"LastTabUsed"_s), 0);
    EXPECT_EQ(p.contratsEmployeursTri(), 0);  // no dossier
}

// Malformed values are written straight into the store, past the typed writers, and then read
// through them. A colour must be in the numeric form, so a colour name such as red is refused. A
// sort order that does not parse, or an array whose entry holds only a numeric key, reads as
// empty. A width that is not a number reads as 0.
TEST_F(PreferencesTest, UnreadableValuesReadAsAbsent)
{
    QSettings &store = settings::store();
    store.setValue(u"couleursContratsGroupes"_s, u"pas une couleur"_s);
    store.setValue(u"couleursRegimeGeneral"_s, u"red"_s);
    store.setValue(u"gridContractsSortOrder"_s, u"{broken"_s);
    store.setValue(u"gridEmployersSortOrder"_s, u"[{\"key\":3}]"_s);
    store.setValue(u"Contrats_Col_Type"_s, u"large"_s);
    reload();
    Preferences p;
    EXPECT_FALSE(p.litCouleurContratsGroupes().isValid());
    EXPECT_FALSE(p.litCouleurRegimeGeneral().isValid());
    EXPECT_TRUE(prefs::readSort(u"gridContractsSortOrder"_s).isEmpty());
    EXPECT_TRUE(prefs::readSort(u"gridEmployersSortOrder"_s).isEmpty());
    EXPECT_EQ(p.litContratsColType(), 0);
}

// The reader answers C when nothing is stored, and reading it once also stores C, which the raw
// reader finds in the file after reload.
TEST_F(PreferencesTest, ToolbarThemeIsCUntilChosenAndStaysStored)
{
    {
        Preferences p;
        EXPECT_EQ(p.litToolbarTheme(), u"C"_s);
    }
    reload();
    EXPECT_EQ(prefs::readText(u"ToolbarTheme"_s), u"C"_s);
    Preferences p;
    p.enregistreToolbarTheme(u"X"_s);
    reload();
    EXPECT_EQ(p.litToolbarTheme(), u"X"_s);
}

// Writes a value of each kind, reloads and reads each one back. The odd path holds a backslash, a
// comma, a semicolon, quotes, an equals sign, a hash and brackets, and must come back unchanged.
// An empty root must read as empty but not null.
TEST_F(PreferencesTest, EveryTypeRoundTripsThroughTheFile)
{
    Preferences p;
    p.enregistreShowAssistant(1);
    p.enregistreContratsEmployeursTriId(-7);
    p.enregistreSaveDateFormat(1);
    p.enregistreAlerteActuMensuelleDu(25, 5);
    p.activationDesAlertes(false);
    p.saveChargesOrphans(1);
    p.enregistreSauvegardePrefixe(false);
    p.enregistreFichierSauvegardeNom(false);
    p.enregistreTDBBloquePeriode(false);
    const QString odd = u"C:\\Mes Dossiers/été, 2024; \"vrai\" = #1 [x]"_s;
    p.enregistreStockageGoogleDrive(odd);
    p.enregistreRoot(u""_s);
    p.enregistreFraisClassementGrilleFrais(u"DESC"_s);
    // The colours share one key, so each is written and reloaded on its own. They cover an alpha
    // below 1, a colour built from integers, one built from HSV, the table's default and full
    // transparency.
    const QList<QColor> colours = {QColor::fromRgbF(0.25f, 0.5f, 0.75f, 0.5f), QColor(255, 0, 0),
                                   QColor::fromHsvF(0.3f, 0.6f, 0.9f), QColor::fromRgbF(0.0f, 0.502f, 0.753f, 1.0f),
                                   QColor(Qt::transparent)};
    // Each sort descriptor pairs a column name with a flag. The names with a comma, quotes, a
    // space and a non-ASCII letter check that the stored form escapes them.
    const prefs::SortDescriptors sort = {{u"c_date_debut"_s, false}, {u"a,\"b\" c"_s, true}, {u"é"_s, true}};
    prefs::writeSort(u"gridContractsSortOrder"_s, sort);
    // An empty sort order is written and must read back as empty.
    prefs::writeSort(u"gridEmployersSortOrder"_s, {});
    const QStringList files = {u"/a/b.tm4"_s, u"/c, d/e.tm4"_s};
    prefs::writeList(u"Files"_s, files);

    for (const QColor &colour : colours) {
        p.enregistreCouleurSecuriteSocialeTDB(colour);
        reload();
        EXPECT_EQ(p.litCouleurSecuriteSocialeTDB(), colour) << colour.name(QColor::HexArgb).toStdString();
    }
    reload();
    EXPECT_EQ(p.litShowAssistant(), 1);
    EXPECT_EQ(p.litContratEmployeursTriId(), -7);
    EXPECT_EQ(p.litSaveDateFormat(), 1);
    EXPECT_EQ(p.litAlerteActualisationDebut(), 25);
    EXPECT_EQ(p.litAlerteActualisationFin(), 5);
    EXPECT_FALSE(p.litActivationDesAlertes());
    EXPECT_EQ(prefs::readInt(u"ChargesOrphansState"_s), 1);
    EXPECT_FALSE(p.litSauvegardePrefixe());
    EXPECT_FALSE(p.litSauvegardeNom());
    EXPECT_FALSE(p.litTDBBloquePeriode());
    EXPECT_EQ(p.litStockageGoogleDrive(), odd);
    EXPECT_EQ(p.litRoot(), u""_s);
    EXPECT_FALSE(p.litRoot().isNull());
    EXPECT_EQ(p.litFraisClassementGrilleFrais(), u"DESC"_s);
    EXPECT_EQ(prefs::readSort(u"gridContractsSortOrder"_s), sort);
    EXPECT_TRUE(prefs::readSort(u"gridEmployersSortOrder"_s).isEmpty());
    EXPECT_EQ(prefs::readList(u"Files"_s), files);

    // Two writers address one key.
    p.enregistreFichierSauvegardePrefixe(true);
    EXPECT_TRUE(p.litSauvegardePrefixe());
    p.enregistreSauvegardeNom(true);
    EXPECT_TRUE(p.litSauvegardeNom());
}

// These switches are stored as the numbers 0 and 1, while their readers return booleans. Reloading
// between the steps shows that the number survives in the file and is converted on reading.
TEST_F(PreferencesTest, SwitchStatesStoredAsNumbersReadAsBooleans)
{
    Preferences p;
    p.enregistrePoleEmploiSecuriteSociale(0);
    reload();
    EXPECT_FALSE(p.litPoleEmploiSecuriteSociale());
    p.enregistrePoleEmploiSecuriteSociale(1);
    reload();
    EXPECT_TRUE(p.litPoleEmploiSecuriteSociale());

    // Print menus write their sections as numbers.
    prefs::writeInt(u"TDB_ImpressionsJourJ"_s, 0);
    prefs::writeInt(u"TDB_ImpressionsJoursHeures"_s, 1);
    reload();
    EXPECT_FALSE(p.litTDBImpressionsJourJ());
    EXPECT_TRUE(p.litTDBImpressionsJoursHeures());
}

// A stored width can be an int, a decimal or numeric text, and it reads back as an int truncated
// toward zero: 120.7 gives 120, "98.99" gives 98, -3.9 gives -3 and 0.4 gives 0.
TEST_F(PreferencesTest, SocialSecurityWidthsAreTruncatedTowardZero)
{
    struct Case {
        QVariant stored;
        int expected;
    };
    const Case cases[] = {{120, 120}, {120.7, 120}, {u"98.99"_s, 98}, {-3.9, -3}, {0.4, 0}};
    Preferences p;
    for (const Case &c : cases) {
        settings::store().setValue(u"SecuriteSociale_Col_Fin"_s, c.stored);
        reload();
        EXPECT_EQ(p.litSSColFin(), c.expected) << c.stored.toString().toStdString();
    }
    p.enregistreSSColTotalIJ(120);
    reload();
    EXPECT_EQ(p.litSSColTotalIJ(), 120);
    // The contract column width is read without reload, from the in-memory store.
    p.enregistreContratsColNote(250);
    EXPECT_EQ(p.litContratsColNote(), 250);
}

// contratsEmployeursTri is 1 when the remembered employer id exists in the dossier's employeurs
// table, and 0 otherwise: id 4 exists and id 9 does not. The id is stored in the preferences file,
// so a new Preferences reads the same id 4 and answers 0 once that row is deleted.
TEST_F(PreferencesTest, RememberedEmployerIsCountedInTheDossier)
{
    TestDossier dossier(u"CREATE TABLE employeurs (e_id INTEGER PRIMARY KEY, e_raison_sociale VARCHAR);"
                        "INSERT INTO employeurs (e_id, e_raison_sociale) VALUES (1, 'Théâtre'), (4, 'Opéra');"_s);
    {
        Preferences p(dossier.path());
        p.enregistreContratsEmployeursTriId(4);
        EXPECT_EQ(p.contratsEmployeursTri(), 1);
        p.enregistreContratsEmployeursTriId(9);
        EXPECT_EQ(p.contratsEmployeursTri(), 0);
        p.enregistreContratsEmployeursTriId(4);
    }
    dossier.exec(u"DELETE FROM employeurs WHERE e_id = ?;"_s, {4});
    Preferences p(dossier.path());
    EXPECT_EQ(p.contratsEmployeursTri(), 0);
}

// nomFichierSauvegarde depends only on its arguments. It joins the prefix, the cleaned last name
// and the date with underscores, in that order. Date format 0 writes year, month and day, format 1
// writes day, month and year, and format 2 writes no date, leaving the prefix's trailing
// underscore. An empty last name is dropped along with its separator. With every part off the name
// is sauvegarde, and with only the name on but empty it is "...".
TEST(BackupName, RuleOfTheProposedName)
{
    struct Case {
        bool prefixe, nom, date;
        const char *lastName;
        int format;
        const char *expected;
    };
    const QDate day(2026, 3, 5);
    const Case cases[] = {
        {true, true, true, "Tarnelle", 0, "Tramelo_Tarnelle_20260305"},
        {true, true, true, "Tarnelle", 1, "Tramelo_Tarnelle_05032026"},
        {false, false, false, "Tarnelle", 0, "sauvegarde"},
        {false, true, false, "", 0, "..."},
        {false, false, true, "Tarnelle", 0, "20260305"},
        {true, false, true, "Tarnelle", 0, "Tramelo_20260305"},
        {true, false, true, "Tarnelle", 2, "Tramelo_"},
        {true, true, false, "Tarnelle", 0, "Tramelo_Tarnelle"},
        {false, true, true, "Tarnelle", 0, "Tarnelle_20260305"},
        {false, true, true, "", 0, "20260305"},
        {true, true, false, "", 0, "Tramelo"},
        {false, true, false, "Tarnelle", 0, "Tarnelle"},
        // A last name never reaches another folder, nor hides the file.
        {false, true, false, "../../etc/Tar\nnelle", 0, "etcTarnelle"},
        {true, true, false, "a/b", 0, "Tramelo_ab"},
        {false, true, true, "..", 0, "20260305"},
    };
    // Slashes, dots and control characters are taken out of the last name. A name climbing two
    // folders shrinks to its letters, and a name of only dots counts as empty.
    for (const Case &c : cases) {
        EXPECT_EQ(Preferences::nomFichierSauvegarde(u"/d/f.tm4"_s, c.prefixe, c.nom, c.date,
                                                    QString::fromUtf8(c.lastName), day, c.format),
                  QString::fromUtf8(c.expected))
            << c.prefixe << c.nom << c.date << " " << c.lastName << " " << c.format;
    }
    // An empty file path gives the placeholder text, whatever the flags say.
    EXPECT_EQ(Preferences::nomFichierSauvegarde(QString(), true, true, true, u"Tarnelle"_s, day, 0),
              u"aucun fichier ouvert..."_s);
}

// The preview takes the last name from the dossier's user row, the date from the current day and
// the format from the stored SaveDateFormat. It then follows the same rule, so the expected date
// is built with the pattern matching each format.
TEST_F(PreferencesTest, BackupNamePreviewForTheDossier)
{
    TestDossier dossier(u"CREATE TABLE utilisateur (u_id INTEGER PRIMARY KEY, u_nom VARCHAR);"
                        "INSERT INTO utilisateur (u_id, u_nom) VALUES (1, 'Tarnelle');"_s);
    const QDate today = QDate::currentDate();
    Preferences p(dossier.path());
    p.enregistreSaveDateFormat(0);
    EXPECT_EQ(p.constructionNomFichierSauvegardePrefixe(1, 1, 1),
              u"Tramelo_Tarnelle_"_s + today.toString(u"yyyyMMdd"_s));
    p.enregistreSaveDateFormat(1);
    EXPECT_EQ(p.constructionNomFichierSauvegardePrefixe(0, 1, 1), u"Tarnelle_"_s + today.toString(u"ddMMyyyy"_s));
    EXPECT_EQ(p.constructionNomFichierSauvegardePrefixe(0, 0, 0), u"sauvegarde"_s);

    // A Preferences without a dossier answers the placeholder for all eight combinations of the
    // three flags.
    Preferences none;
    for (int flags = 0; flags < 8; ++flags)
        EXPECT_EQ(none.constructionNomFichierSauvegardePrefixe(flags & 1, flags & 2, flags & 4),
                  u"aucun fichier ouvert..."_s);
}
