/*
 * Keeps the worker's profile in memory as plain fields with getters and setters, on top of
 * Ruvedovazavu, which holds the dossier path and the connection. Profiles come from the two public
 * constructors or from static factories that hand back a std::unique_ptr, so the caller owns the
 * object. The setters only assign a field and touch no file. Writing goes through the save
 * methods; the private saveColumn takes a column name and one sql::Arg, so text, numbers and dates
 * share a single write path. The private savePassword and readPassword are keyed by Compte, one
 * value per outside account.
 */
#pragma once
// The worker's profile: the single row of table utilisateur (u_id 1). Saves
// write one column of the file and leave the fields as they were read.
// The passwords of the three outside accounts live in the credential store,
// never in the file.

#include "base/Ruvedovazavu.h"

#include <QImage>

#include <memory>

// A Profil is also a Ruvedovazavu, so it carries the base's label and id lookups, date helpers,
// list fillers and the connection that the base's path constructor opens.
class Profil : public Ruvedovazavu {
public:
    // The outside accounts whose passwords the profile keeps.
    enum class Compte { PoleEmploi, CongesSpectacles, AutoEntrepreneur };

    Profil();                            // init: the unread profile, no connection
    // Marked explicit so that a bare QString never turns into a Profil through an implicit
    // conversion, for example when passed to a function taking a Profil.
    explicit Profil(const QString &path); // initWithFile: unread, connection open
    // Returns an owning pointer, so the profile and the connection it holds are released when the
    // caller drops the pointer.
    static std::unique_ptr<Profil> initDepuisLaTable(const QString &path);
    // Same signature as initDepuisLaTable; the private row reader litLaLigne takes a flag named
    // v4.
    static std::unique_ptr<Profil> initDepuisLaTableV4(const QString &path);
    // Builds a profile from values given by the caller rather than from the table; numbers and ids
    // go by value, every text and date by const reference, and the last argument, file, is a path.
    static std::unique_ptr<Profil> initWithNom(
        const QString &nom, const QString &prenom, const QString &pseudonyme, const QString &noTelFixe,
        const QString &nir, const QDate &dateDeNaissance, const QString &adresse, const QString &codePostal,
        const QString &commune, const QString &emploiLibelle, const QString &idPoleEmploi,
        const QDate &debutDeDossier, const QString &idCongesSpectacles, const QString &idGuso,
        const QString &civiliteLibelle, const QString &idAudiens, const QString &email,
        const QString &lieuDeNaissance, const QString &nationalite, const QString &pays, const QString &noFax,
        const QString &photoPath, double srjValide, double tauxValide, const QString &abattementLibelle,
        int periodeEnCoursId, int nombreEnfants, const QString &noCarteIdentite, const QString &noPermisDeConduire,
        const QString &noTelephoneMobile, const QString &ribEtablissement, const QString &ribGuichet,
        const QString &ribCompte, const QString &ribCle, const QString &file);

    // ---- Saves: one column of row 1, bound. True when the row was written.
    bool saveJobId(int id);
    // Takes an id, while the profile itself keeps only civiliteLibelle, a label; the base's
    // retrouveCiviliteDepuisId and retrouveCiviliteId convert between the two through table
    // civilites.
    bool saveCivilityId(int id);
    bool saveFirstName(const QString &v);
    bool saveLastName(const QString &v);
    bool saveNickname(const QString &v);
    bool saveAddress(const QString &v);
    bool savePostalCode(const QString &v);
    bool saveCity(const QString &v);
    bool saveCountry(const QString &v);
    bool saveNationality(const QString &v);
    // The base's retrouveDateNaissanceUtilisateur reads column u_naissance of the same row back
    // and turns its text into a QDate.
    bool saveDob(const QDate &v);
    bool savePlaceOfBirth(const QString &v);
    bool saveMobilePhone(const QString &v);
    bool saveLandline(const QString &v);
    bool saveEmail(const QString &v);
    bool saveFax(const QString &v);
    bool saveWebsite(const QString &v);
    // Whole number; nombreEnfants_ starts at 0 until a read or a setter changes it.
    bool saveChildren(int v);
    // A rate in percent: nothing is written, and false returned, outside 0 to 100.
    bool savePas(double v);
    bool saveVehicleType(int v);
    bool saveVehiclePower(int v);
    bool savePeId(const QString &v);
    // One of three password saves, with saveCsPassword and saveAePassword, one for each Compte
    // value.
    bool savePePassword(const QString &v);
    bool savePeAllocation(double v);
    // A double, like the srjValide_ field that majNouvellePeriodeDu also takes as srj.
    bool savePeSRJ(double v);
    bool saveFallId(int id);
    bool saveCsNumber(const QString &v);
    bool saveCsPassword(const QString &v);
    bool saveSsNumber(const QString &v);
    bool saveIdentityCardNumber(const QString &v);
    bool saveDrivingLicenceNumber(const QString &v);
    bool saveGusoId(const QString &v);
    bool saveAudiensId(const QString &v);
    bool saveSacemNumber(const QString &v);
    bool saveRibEstablishment(const QString &v);
    bool saveRibDesk(const QString &v);
    bool saveRibAccount(const QString &v);
    bool saveRibKey(const QString &v);
    bool saveRibIban(const QString &v);
    // The auto-entrepreneur settings, like the vehicle ones, are plain ints here; their meaning
    // lives in whatever reads the columns.
    bool saveAeFlag(int v);
    bool saveAePeriodicity(int v);
    bool saveAeTaxFlag(int v);
    bool saveAeCategoryId(int v);
    bool saveAeActivity(int v);
    bool saveAeSiret(const QString &v);
    bool saveAePassword(const QString &v);

    // Start of a new rights period and the two validated figures, written with two decimals.
    bool majNouvellePeriodeDu(const QDate &debut, double srj, double taux);
    // The same on a given connection, so that it can stand in the caller's transaction.
    static bool majNouvellePeriodeDu(const sql::Connection &db, const QDate &debut, double srj, double taux);
    // Shows the image at the path and stores the path (the image is not copied).
    bool ajouteUnePhoto(const QString &path);
    // Counterpart of ajouteUnePhoto; takes no argument since the profile already knows its photo
    // path.
    bool supprimeLaPhoto();

    // Moves the outside-account passwords still held in clear columns of the
    // dossier to the credential store and blanks the columns. Run at opening.
    static void movePasswordsToCredentialStore(const QString &path);
    // The key of a dossier's entries in the credential store; assigned once and
    // kept in the file's header, so that it follows the file when moved.
    static QString credentialKey(const sql::Connection &db, bool create);
    // False when the last password could only be kept for this session.
    static bool credentialStoreAvailable();

    // ---- Getters and setters
    const QString &nom() const { return nom_; }
    void setNom(const QString &v) { nom_ = v; }
    const QString &prenom() const { return prenom_; }
    void setPrenom(const QString &v) { prenom_ = v; }
    const QString &pseudonyme() const { return pseudonyme_; }
    void setPseudonyme(const QString &v) { pseudonyme_ = v; }
    const QString &noTelephoneFixe() const { return noTelephoneFixe_; }
    void setNoTelephoneFixe(const QString &v) { noTelephoneFixe_ = v; }
    const QString &nir() const { return nir_; }
    void setNir(const QString &v) { nir_ = v; }
    const QDate &dateDeNaissance() const { return dateDeNaissance_; }
    void setDateDeNaissance(const QDate &v) { dateDeNaissance_ = v; }
    const QString &adresse() const { return adresse_; }
    void setAdresse(const QString &v) { adresse_ = v; }
    const QString &codePostal() const { return codePostal_; }
    void setCodePostal(const QString &v) { codePostal_ = v; }
    const QString &commune() const { return commune_; }
    void setCommune(const QString &v) { commune_ = v; }
    const QString &emploiLibelle() const { return emploiLibelle_; }
    void setEmploiLibelle(const QString &v) { emploiLibelle_ = v; }
    const QString &identifiantPoleEmploi() const { return identifiantPoleEmploi_; }
    void setIdentifiantPoleEmploi(const QString &v) { identifiantPoleEmploi_ = v; }
    const QString &identifiantCongesSpectacles() const { return identifiantCongesSpectacles_; }
    void setIdentifiantCongesSpectacles(const QString &v) { identifiantCongesSpectacles_ = v; }
    const QString &identifiantGuso() const { return identifiantGuso_; }
    void setIdentifiantGuso(const QString &v) { identifiantGuso_ = v; }
    const QString &civiliteLibelle() const { return civiliteLibelle_; }
    void setCiviliteLibelle(const QString &v) { civiliteLibelle_ = v; }
    const QString &identifiantAudiens() const { return identifiantAudiens_; }
    void setIdentifiantAudiens(const QString &v) { identifiantAudiens_ = v; }
    const QString &email() const { return email_; }
    void setEmail(const QString &v) { email_ = v; }
    const QString &lieuDeNaissance() const { return lieuDeNaissance_; }
    void setLieuDeNaissance(const QString &v) { lieuDeNaissance_ = v; }
    const QString &nationalite() const { return nationalite_; }
    void setNationalite(const QString &v) { nationalite_ = v; }
    const QString &pays() const { return pays_; }
    void setPays(const QString &v) { pays_ = v; }
    const QString &noFax() const { return noFax_; }
    void setNoFax(const QString &v) { noFax_ = v; }
    // The path alone; setPhotoPath does not load or change photoImage_, so path and image agree
    // only when both are set.
    const QString &photoPath() const { return photoPath_; }
    void setPhotoPath(const QString &v) { photoPath_ = v; }
    double srjValide() const { return srjValide_; }
    void setSrjValide(double v) { srjValide_ = v; }
    double tauxValide() const { return tauxValide_; }
    void setTauxValide(double v) { tauxValide_ = v; }
    const QString &abattementLibelle() const { return abattementLibelle_; }
    void setAbattementLibelle(const QString &v) { abattementLibelle_ = v; }
    int nombreEnfants() const { return nombreEnfants_; }
    void setNombreEnfants(int v) { nombreEnfants_ = v; }
    const QString &noCarteIdentite() const { return noCarteIdentite_; }
    void setNoCarteIdentite(const QString &v) { noCarteIdentite_ = v; }
    const QString &noPermisDeConduire() const { return noPermisDeConduire_; }
    void setNoPermisDeConduire(const QString &v) { noPermisDeConduire_ = v; }
    const QString &noTelephoneMobile() const { return noTelephoneMobile_; }
    void setNoTelephoneMobile(const QString &v) { noTelephoneMobile_ = v; }
    const QString &ribEtablissement() const { return ribEtablissement_; }
    void setRibEtablissement(const QString &v) { ribEtablissement_ = v; }
    const QString &ribGuichet() const { return ribGuichet_; }
    void setRibGuichet(const QString &v) { ribGuichet_ = v; }
    const QString &ribCompte() const { return ribCompte_; }
    void setRibCompte(const QString &v) { ribCompte_ = v; }
    const QString &ribCle() const { return ribCle_; }
    void setRibCle(const QString &v) { ribCle_ = v; }
    const QString &website() const { return website_; }
    void setWebsite(const QString &v) { website_ = v; }
    int aeFlag() const { return aeFlag_; }
    void setAeFlag(int v) { aeFlag_ = v; }
    int aePeriodicity() const { return aePeriodicity_; }
    void setAePeriodicity(int v) { aePeriodicity_ = v; }
    int aeTaxFlag() const { return aeTaxFlag_; }
    void setAeTaxFlag(int v) { aeTaxFlag_ = v; }
    int aeCategory() const { return aeCategory_; }
    void setAeCategory(int v) { aeCategory_ = v; }
    int vehicleType() const { return vehicleType_; }
    void setVehicleType(int v) { vehicleType_ = v; }
    int vehiclePower() const { return vehiclePower_; }
    void setVehiclePower(int v) { vehiclePower_ = v; }
    // In-memory copy; pePassword_, csPassword_ and aePassword_ hold the three Compte passwords
    // while the profile is alive.
    const QString &pePassword() const { return pePassword_; }
    void setPePassword(const QString &v) { pePassword_ = v; }
    double latitude() const { return latitude_; }
    void setLatitude(double v) { latitude_ = v; }
    double longitude() const { return longitude_; }
    void setLongitude(double v) { longitude_ = v; }
    const QString &csPassword() const { return csPassword_; }
    void setCsPassword(const QString &v) { csPassword_ = v; }
    const QString &aeSiret() const { return aeSiret_; }
    void setAeSiret(const QString &v) { aeSiret_ = v; }
    const QString &aePassword() const { return aePassword_; }
    void setAePassword(const QString &v) { aePassword_ = v; }
    const QString &sacemNumber() const { return sacemNumber_; }
    void setSacemNumber(const QString &v) { sacemNumber_ = v; }
    int aeActivity() const { return aeActivity_; }
    void setAeActivity(int v) { aeActivity_ = v; }
    const QString &ribIban() const { return ribIban_; }
    void setRibIban(const QString &v) { ribIban_ = v; }
    double pas() const { return pas_; }
    // Stores any value with no check, unlike savePas, which refuses a rate outside 0 to 100.
    void setPas(double v) { pas_ = v; }
    // The decoded picture, kept apart from photoPath_; a default QImage is null until a photo is
    // set.
    const QImage &photoImage() const { return photoImage_; }
    void setPhotoImage(const QImage &v) { photoImage_ = v; }

private:
    // An empty tag type; being private, only Profil's own members, its static factories among
    // them, can name it and so reach the constructor below.
    struct BaseOnly {};
    // Overloaded on the tag so that it never clashes with the public explicit Profil(const QString
    // &path).
    Profil(BaseOnly, const QString &path);
    // Fills the fields from the profile row; the v4 flag selects between two ways of reading it.
    void litLaLigne(bool v4);
    // Column name as a plain C string and the value wrapped in sql::Arg, so that one private
    // writer serves every type of public save.
    bool saveColumn(const char *column, const sql::Arg &value);
    bool savePassword(Compte compte, const QString &password);
    // Takes a Compte rather than a column, since the passwords are not read from the file.
    QString readPassword(Compte compte);
    void setUnreadDefaults();

    // Text fields default to empty QStrings and dateDeNaissance_ to an invalid QDate until read or
    // set.
    QString nom_, prenom_, pseudonyme_, noTelephoneFixe_, nir_;
    QDate dateDeNaissance_;
    QString adresse_, codePostal_, commune_, emploiLibelle_, identifiantPoleEmploi_, identifiantCongesSpectacles_,
        identifiantGuso_, civiliteLibelle_, identifiantAudiens_, email_, lieuDeNaissance_, nationalite_, pays_,
        noFax_, photoPath_;
    // Numeric fields start at zero through their in-class initialisers, so a profile that was
    // never read reports 0 for every figure and id.
    double srjValide_ = 0;
    double tauxValide_ = 0;
    QString abattementLibelle_;
    int nombreEnfants_ = 0;
    QString noCarteIdentite_, noPermisDeConduire_, noTelephoneMobile_, ribEtablissement_, ribGuichet_, ribCompte_,
        ribCle_;
    QString website_;
    int aeFlag_ = 0, aePeriodicity_ = 0, aeTaxFlag_ = 0, aeCategory_ = 0, vehicleType_ = 0, vehiclePower_ = 0;
    QString pePassword_;
    // Plain doubles reachable only through setLatitude and setLongitude; none of the save methods
    // declared above writes them.
    double latitude_ = 0, longitude_ = 0;
    QString csPassword_, aeSiret_, aePassword_, sacemNumber_;
    int aeActivity_ = 0;
    QString ribIban_;
    // A rate in percent, the same figure savePas writes.
    double pas_ = 0;
    QImage photoImage_;
};
