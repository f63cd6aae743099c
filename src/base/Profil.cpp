#include "base/Profil.h"

#include "base/CredentialStore.h"
#include "base/Functions.h"

#include <QImageReader>
#include <QRandomGenerator>

#include <limits>

namespace {

// The columns of the row, in the order the fields are read. The first 32 are
// read by both readers, the rest only by the full reader.
constexpr int columnsOfFirstReader = 32;
// The index of each name is the index litLaLigne passes to the column lambdas, so new columns must
// be appended at the end and read with the next index.
const char *const rowColumns[] = {
    "u_nom", "u_prenom", "u_pseudonyme", "u_telephone", "u_nir", "u_naissance", "u_adresse", "u_codepostal",
    "u_commune", "u_emploi_id", "u_identifiant_assedic", "u_conges_spectacles", "u_guso", "u_civilite_id",
    "u_audiens", "u_email", "u_lieu_naissance", "u_nationalite", "u_pays", "u_fax", "u_photo", "u_srj_valide",
    "u_taux_valide", "u_abattement", "u_nbre_enfants", "u_carte_identite", "u_permis_conduire",
    "u_telephone_mobile", "u_rib_etablissement", "u_rib_guichet", "u_rib_compte", "u_rib_cle",
    // full reader only
    "u_web", "u_autoentrepreneur_flag", "u_autoentrepreneur_periode", "u_ae_prelevementliberatoire",
    "u_ae_categoriepro", "u_vehicule_type", "u_vehicule_puissance", "u_poleemploi_password", "u_latitude",
    "u_longitude", "u_conges_password", "u_ae_siret", "u_ae_password", "u_sacem", "u_ae_activite", "u_rib_iban",
    "u_pas"};
constexpr int columnsOfFullReader = int(sizeof(rowColumns) / sizeof(rowColumns[0]));
// Fails the build if the table gains or loses an entry without the full reader being checked.
static_assert(columnsOfFullReader == 49);

// The three columns that can still hold a password in clear; any other value gives an empty name.
const char *passwordColumn(Profil::Compte compte)
{
    switch (compte) {
    case Profil::Compte::PoleEmploi:
        return "u_poleemploi_password";
    case Profil::Compte::CongesSpectacles:
        return "u_conges_password";
    case Profil::Compte::AutoEntrepreneur:
        return "u_ae_password";
    }
    return "";
}

// The suffix that tells the three accounts apart inside one dossier's credential key.
QString serviceName(Profil::Compte compte)
{
    switch (compte) {
    case Profil::Compte::PoleEmploi:
        return QStringLiteral("poleemploi");
    case Profil::Compte::CongesSpectacles:
        return QStringLiteral("congesspectacles");
    case Profil::Compte::AutoEntrepreneur:
        return QStringLiteral("autoentrepreneur");
    }
    return QString();
}

// With key "dossier-42" and Compte::PoleEmploi this gives "dossier-42/poleemploi".
QString account(const QString &key, Profil::Compte compte) { return key + QLatin1Char('/') + serviceName(compte); }

// Shared by every Profil object and starts true, so availability is reported before any write has
// been tried; only savePassword updates it.
bool lastCredentialWriteReachedStore = true;

} // namespace

Profil::Profil() : Profil(QString()) {}

// Ordinary construction fills the string fields and the birth date; the BaseOnly form skips this
// because the factories assign the fields themselves.
Profil::Profil(const QString &path) : Ruvedovazavu(path) { setUnreadDefaults(); }

Profil::Profil(BaseOnly, const QString &path) : Ruvedovazavu(path) {}

void Profil::setUnreadDefaults()
{
    // These become empty but non-null strings, unlike the null QString() the reader assigns when
    // no row is found.
    for (QString *text : {&nom_, &prenom_, &pseudonyme_, &noTelephoneFixe_, &nir_, &adresse_, &codePostal_,
                          &commune_, &emploiLibelle_, &identifiantPoleEmploi_, &identifiantCongesSpectacles_,
                          &identifiantGuso_, &civiliteLibelle_, &identifiantAudiens_, &email_, &lieuDeNaissance_,
                          &nationalite_, &pays_, &noFax_, &photoPath_, &abattementLibelle_, &noCarteIdentite_,
                          &noPermisDeConduire_, &noTelephoneMobile_, &ribEtablissement_, &ribGuichet_, &ribCompte_,
                          &ribCle_})
        *text = QStringLiteral("");
    // With no stored birth date, a freshly built profile shows today's date.
    dateDeNaissance_ = QDate::currentDate();
}

std::unique_ptr<Profil> Profil::initDepuisLaTable(const QString &path)
{
    std::unique_ptr<Profil> profil(new Profil(BaseOnly{}, path));
    // Reads only the first 32 columns; the later fields are not assigned by this reader.
    profil->litLaLigne(false);
    return profil;
}

std::unique_ptr<Profil> Profil::initDepuisLaTableV4(const QString &path)
{
    std::unique_ptr<Profil> profil(new Profil(BaseOnly{}, path));
    // The full read, which also handles the passwords.
    profil->litLaLigne(true);
    return profil;
}

// Builds a profile purely in memory; nothing is written. The unnamed QDate and int arguments are
// ignored.
std::unique_ptr<Profil> Profil::initWithNom(
    const QString &nom, const QString &prenom, const QString &pseudonyme, const QString &noTelFixe, const QString &nir,
    const QDate &dateDeNaissance, const QString &adresse, const QString &codePostal, const QString &commune,
    const QString &emploiLibelle, const QString &idPoleEmploi, const QDate &, const QString &idCongesSpectacles,
    const QString &idGuso, const QString &civiliteLibelle, const QString &idAudiens, const QString &email,
    const QString &lieuDeNaissance, const QString &nationalite, const QString &pays, const QString &noFax,
    const QString &photoPath, double srjValide, double tauxValide, const QString &abattementLibelle, int,
    int nombreEnfants, const QString &noCarteIdentite, const QString &noPermisDeConduire,
    const QString &noTelephoneMobile, const QString &ribEtablissement, const QString &ribGuichet,
    const QString &ribCompte, const QString &ribCle, const QString &file)
{
    std::unique_ptr<Profil> p(new Profil(BaseOnly{}, file));
    p->nom_ = nom;
    p->prenom_ = prenom;
    p->pseudonyme_ = pseudonyme;
    p->noTelephoneFixe_ = noTelFixe;
    p->nir_ = nir;
    p->dateDeNaissance_ = dateDeNaissance;
    p->adresse_ = adresse;
    p->codePostal_ = codePostal;
    p->commune_ = commune;
    p->emploiLibelle_ = emploiLibelle;
    p->identifiantPoleEmploi_ = idPoleEmploi;
    p->identifiantCongesSpectacles_ = idCongesSpectacles;
    p->identifiantGuso_ = idGuso;
    p->civiliteLibelle_ = civiliteLibelle;
    p->identifiantAudiens_ = idAudiens;
    p->email_ = email;
    p->lieuDeNaissance_ = lieuDeNaissance;
    p->nationalite_ = nationalite;
    p->pays_ = pays;
    p->noFax_ = noFax;
    p->photoPath_ = photoPath;
    p->srjValide_ = srjValide;
    p->tauxValide_ = tauxValide;
    p->abattementLibelle_ = abattementLibelle;
    p->nombreEnfants_ = nombreEnfants;
    p->noCarteIdentite_ = noCarteIdentite;
    p->noPermisDeConduire_ = noPermisDeConduire;
    p->noTelephoneMobile_ = noTelephoneMobile;
    p->ribEtablissement_ = ribEtablissement;
    p->ribGuichet_ = ribGuichet;
    p->ribCompte_ = ribCompte;
    p->ribCle_ = ribCle;
    // No photo is loaded here even when photoPath_ is set.
    p->photoImage_ = QImage();
    return p;
}

void Profil::litLaLigne(bool v4)
{
    // The SELECT lists exactly as many columns as are read below.
    const int count = v4 ? columnsOfFullReader : columnsOfFirstReader;
    QStringList columns;
    for (int i = 0; i < count; ++i)
        columns.append(QLatin1String(rowColumns[i]));
    // The column list comes only from rowColumns, and the table is always read at u_id=1.
    sql::Statement query =
        db_.prepare(QStringLiteral("SELECT %1 FROM utilisateur WHERE u_id=1;").arg(columns.join(QStringLiteral(", "))));
    // Without the row, every lambda returns null text, 0 or 0.0, so the fields are reset rather
    // than left with old values.
    const bool found = query.next();
    auto text = [&](int c) { return found ? query.columnText(c) : QString(); };
    auto integer = [&](int c) { return found ? query.columnInt(c) : 0; };
    auto real = [&](int c) { return found ? query.columnDouble(c) : 0.0; };

    nom_ = text(0);
    prenom_ = text(1);
    pseudonyme_ = text(2);
    noTelephoneFixe_ = text(3);
    nir_ = text(4);
    const QString naissance = text(5);
    // Empty text gives an invalid QDate instead of being passed to the converter.
    dateDeNaissance_ = naissance.isEmpty() ? QDate() : conversionDateSQLiteEnNSDate(naissance);
    adresse_ = text(6);
    codePostal_ = text(7);
    commune_ = text(8);
    // Only the id is kept for now; its label is looked up after the statement is finalized.
    const int emploiId = integer(9);
    identifiantPoleEmploi_ = text(10);
    identifiantCongesSpectacles_ = text(11);
    identifiantGuso_ = text(12);
    const int civiliteId = integer(13);
    identifiantAudiens_ = text(14);
    email_ = text(15);
    lieuDeNaissance_ = text(16);
    nationalite_ = text(17);
    pays_ = text(18);
    noFax_ = text(19);
    photoPath_ = text(20);
    srjValide_ = real(21);
    tauxValide_ = real(22);
    const int abattementId = integer(23);
    nombreEnfants_ = integer(24);
    noCarteIdentite_ = text(25);
    noPermisDeConduire_ = text(26);
    noTelephoneMobile_ = text(27);
    ribEtablissement_ = text(28);
    ribGuichet_ = text(29);
    ribCompte_ = text(30);
    ribCle_ = text(31);
    // These stay empty for the short reader, so the password block below does nothing for it.
    QString clearPe, clearCs, clearAe;
    if (v4) {
        website_ = text(32);
        aeFlag_ = integer(33);
        aePeriodicity_ = integer(34);
        aeTaxFlag_ = integer(35);
        aeCategory_ = integer(36);
        vehicleType_ = integer(37);
        vehiclePower_ = integer(38);
        clearPe = text(39);
        latitude_ = real(40);
        longitude_ = real(41);
        clearCs = text(42);
        aeSiret_ = text(43);
        clearAe = text(44);
        sacemNumber_ = text(45);
        aeActivity_ = integer(46);
        ribIban_ = text(47);
        pas_ = real(48);
    }
    // Finalizing first means no read statement is still open while the lookups and the column
    // writes below run.
    query.finalize();

    // Labels are looked up once the row statement is done.
    emploiLibelle_ = found ? retrouveEmploiDepuisId(emploiId) : QString();
    civiliteLibelle_ = found ? retrouveCiviliteDepuisId(civiliteId) : QString();
    abattementLibelle_ = found ? retrouveAbattementDepuisId(abattementId) : QString();

    if (v4) {
        // A password still held in its column (older files) is moved to the store.
        const struct {
            Compte compte;
            QString clear;
            QString *field;
        } passwords[] = {{Compte::PoleEmploi, clearPe, &pePassword_},
                         {Compte::CongesSpectacles, clearCs, &csPassword_},
                         {Compte::AutoEntrepreneur, clearAe, &aePassword_}};
        for (const auto &password : passwords) {
            if (!password.clear.isEmpty()) {
                *password.field = password.clear;
                // The column is cleared only after the store accepts the password. Turning on
                // secure_delete first makes SQLite overwrite the old text instead of just freeing
                // its space.
                if (savePassword(password.compte, password.clear)) {
                    db_.exec(QStringLiteral("PRAGMA secure_delete = ON;"));
                    saveColumn(passwordColumn(password.compte), QStringLiteral(""));
                }
            } else {
                *password.field = found ? readPassword(password.compte) : QString();
            }
        }
    }
}

// ---------------------------------------------------------------- Saves

bool Profil::saveColumn(const char *column, const sql::Arg &value)
{
    // With no open database, the save reports failure without trying.
    if (!db_.isOpen())
        return false;
    sql::Statement update =
        db_.prepare(QStringLiteral("UPDATE utilisateur SET %1 = ? WHERE u_id=1;").arg(QLatin1String(column)));
    update.bind(1, value);
    // A missing u_id=1 row updates nothing, so the save returns false even though the statement
    // succeeded.
    return update.exec() && db_.changes() == 1;
}

// Each of the following writes one column through saveColumn, except the three password writers,
// which go to the credential store.
bool Profil::saveJobId(int id) { return saveColumn("u_emploi_id", id); }
bool Profil::saveCivilityId(int id) { return saveColumn("u_civilite_id", id); }
bool Profil::saveFirstName(const QString &v) { return saveColumn("u_prenom", v); }
bool Profil::saveLastName(const QString &v) { return saveColumn("u_nom", v); }
bool Profil::saveNickname(const QString &v) { return saveColumn("u_pseudonyme", v); }
bool Profil::saveAddress(const QString &v) { return saveColumn("u_adresse", v); }
bool Profil::savePostalCode(const QString &v) { return saveColumn("u_codepostal", v); }
bool Profil::saveCity(const QString &v) { return saveColumn("u_commune", v); }
bool Profil::saveCountry(const QString &v) { return saveColumn("u_pays", v); }
bool Profil::saveNationality(const QString &v) { return saveColumn("u_nationalite", v); }
bool Profil::saveDob(const QDate &v) { return saveColumn("u_naissance", v); }
bool Profil::savePlaceOfBirth(const QString &v) { return saveColumn("u_lieu_naissance", v); }
bool Profil::saveMobilePhone(const QString &v) { return saveColumn("u_telephone_mobile", v); }
bool Profil::saveLandline(const QString &v) { return saveColumn("u_telephone", v); }
bool Profil::saveEmail(const QString &v) { return saveColumn("u_email", v); }
bool Profil::saveFax(const QString &v) { return saveColumn("u_fax", v); }
bool Profil::saveWebsite(const QString &v) { return saveColumn("u_web", v); }
bool Profil::saveChildren(int v) { return saveColumn("u_nbre_enfants", v); }
// A rate in percent: another would make the dossier refuse to open.
bool Profil::savePas(double v) { return v >= 0 && v <= 100 && saveColumn("u_pas", v); }
bool Profil::saveVehicleType(int v) { return saveColumn("u_vehicule_type", v); }
bool Profil::saveVehiclePower(int v) { return saveColumn("u_vehicule_puissance", v); }
bool Profil::savePeId(const QString &v) { return saveColumn("u_identifiant_assedic", v); }
// The column is left untouched; the password goes to the store only.
bool Profil::savePePassword(const QString &v) { return savePassword(Compte::PoleEmploi, v); }
bool Profil::savePeAllocation(double v) { return saveColumn("u_taux_valide", v); }
bool Profil::savePeSRJ(double v) { return saveColumn("u_srj_valide", v); }
bool Profil::saveFallId(int id) { return saveColumn("u_abattement", id); }
bool Profil::saveCsNumber(const QString &v) { return saveColumn("u_conges_spectacles", v); }
bool Profil::saveCsPassword(const QString &v) { return savePassword(Compte::CongesSpectacles, v); }
bool Profil::saveSsNumber(const QString &v) { return saveColumn("u_nir", v); }
bool Profil::saveIdentityCardNumber(const QString &v) { return saveColumn("u_carte_identite", v); }
bool Profil::saveDrivingLicenceNumber(const QString &v) { return saveColumn("u_permis_conduire", v); }
bool Profil::saveGusoId(const QString &v) { return saveColumn("u_guso", v); }
bool Profil::saveAudiensId(const QString &v) { return saveColumn("u_audiens", v); }
bool Profil::saveSacemNumber(const QString &v) { return saveColumn("u_sacem", v); }
bool Profil::saveRibEstablishment(const QString &v) { return saveColumn("u_rib_etablissement", v); }
bool Profil::saveRibDesk(const QString &v) { return saveColumn("u_rib_guichet", v); }
bool Profil::saveRibAccount(const QString &v) { return saveColumn("u_rib_compte", v); }
bool Profil::saveRibKey(const QString &v) { return saveColumn("u_rib_cle", v); }
bool Profil::saveRibIban(const QString &v) { return saveColumn("u_rib_iban", v); }
bool Profil::saveAeFlag(int v) { return saveColumn("u_autoentrepreneur_flag", v); }
bool Profil::saveAePeriodicity(int v) { return saveColumn("u_autoentrepreneur_periode", v); }
bool Profil::saveAeTaxFlag(int v) { return saveColumn("u_ae_prelevementliberatoire", v); }
bool Profil::saveAeCategoryId(int v) { return saveColumn("u_ae_categoriepro", v); }
bool Profil::saveAeActivity(int v) { return saveColumn("u_ae_activite", v); }
bool Profil::saveAeSiret(const QString &v) { return saveColumn("u_ae_siret", v); }
bool Profil::saveAePassword(const QString &v) { return savePassword(Compte::AutoEntrepreneur, v); }

bool Profil::majNouvellePeriodeDu(const QDate &debut, double srj, double taux)
{
    // Uses this profile's own connection.
    return majNouvellePeriodeDu(db_, debut, srj, taux);
}

// The static form lets code that has only a connection record a new period.
bool Profil::majNouvellePeriodeDu(const sql::Connection &db, const QDate &debut, double srj, double taux)
{
    // The validated figures of a new period are written with two decimals.
    return db.exec(QStringLiteral("UPDATE utilisateur SET u_date_debut_dossier=?, u_srj_valide=?, u_taux_valide=? "
                                   "WHERE u_id=1;"),
                    {debut, Functions::montantADeuxDecimales(srj).value_or(0.0),
                     Functions::montantADeuxDecimales(taux).value_or(0.0)}) &&
           db.changes() == 1;
}

bool Profil::ajouteUnePhoto(const QString &path)
{
    // Only shown: read through a reader with a size limit, never trusted further.
    QImageReader reader(path);
    // Qt counts this limit in megabytes; an image needing more reads as a null image, which leaves
    // no photo shown.
    reader.setAllocationLimit(64);
    photoImage_ = reader.read();
    // The path is saved even when the image could not be read; the result reflects only the column
    // write.
    return saveColumn("u_photo", path);
}

bool Profil::supprimeLaPhoto()
{
    // The built-in placeholder image replaces the user's photo on screen.
    photoImage_ = QImage(QStringLiteral(":/images/utilisateur.png"));
    return saveColumn("u_photo", QStringLiteral(""));
}

// ---------------------------------------------------------------- Passwords of outside accounts

QString Profil::credentialKey(const sql::Connection &db, bool create)
{
    // The dossier's key number; 0 means none has been given yet.
    int key = db.scalarInt(QStringLiteral("PRAGMA user_version;"));
    if (key == 0 && create) {
        // The bounds give 1 up to max minus 1, so a new key can never be 0, which would mean "no
        // key".
        key = int(QRandomGenerator::system()->bounded(1, std::numeric_limits<int>::max()));
        // A pragma takes no bound value; the key is a number of our own.
        if (!db.exec(QStringLiteral("PRAGMA user_version = %1;").arg(key)))
            return QString();
    }
    // Key 42 gives "dossier-42"; without a key, an empty text tells callers to give up.
    return key == 0 ? QString() : QStringLiteral("dossier-%1").arg(key);
}

bool Profil::credentialStoreAvailable() { return lastCredentialWriteReachedStore; }

bool Profil::savePassword(Compte compte, const QString &password)
{
    // Saving a password is what gives the dossier its key, the first time one is needed.
    const QString key = credentialKey(db_, true);
    if (key.isEmpty())
        return false;
    CredentialStore &store = CredentialStore::current();
    // An empty password removes the entry instead of storing empty text.
    const bool written = password.isEmpty() ? store.remove(account(key, compte)) : store.write(account(key, compte), password);
    // Records whether the store took the write, failure included, for credentialStoreAvailable.
    lastCredentialWriteReachedStore = written;
    return written;
}

QString Profil::readPassword(Compte compte)
{
    // Reading never creates a key, so a dossier without one reads every password as empty text.
    const QString key = credentialKey(db_, false);
    if (key.isEmpty())
        return QStringLiteral("");
    return CredentialStore::current().read(account(key, compte)).value_or(QStringLiteral(""));
}

void Profil::movePasswordsToCredentialStore(const QString &path)
{
    // Opens its own read-write connection to the given file, so no Profil object is needed; any
    // failure returns silently.
    sql::Connection db(path, sql::OpenMode::ReadWrite);
    if (!db.isOpen())
        return;
    sql::Statement query = db.prepare(QStringLiteral(
        "SELECT u_poleemploi_password, u_conges_password, u_ae_password FROM utilisateur WHERE u_id=1;"));
    if (!query.next())
        return;
    const QString clear[3] = {query.columnText(0), query.columnText(1), query.columnText(2)};
    query.finalize();
    // Nothing to move, so no key is created.
    if (clear[0].isEmpty() && clear[1].isEmpty() && clear[2].isEmpty())
        return;
    const QString key = credentialKey(db, true);
    if (key.isEmpty())
        return;
    const Compte comptes[3] = {Compte::PoleEmploi, Compte::CongesSpectacles, Compte::AutoEntrepreneur};
    // Set once before the loop, so every cleared column is overwritten on disk.
    db.exec(QStringLiteral("PRAGMA secure_delete = ON;"));
    for (int i = 0; i < 3; ++i) {
        if (clear[i].isEmpty())
            continue;
        // The column is blanked only once the store holds the password: nothing is lost.
        if (CredentialStore::current().write(account(key, comptes[i]), clear[i]))
            db.exec(QStringLiteral("UPDATE utilisateur SET %1 = '' WHERE u_id=1;").arg(QLatin1String(passwordColumn(comptes[i]))));
    }
}
