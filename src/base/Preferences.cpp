/*
 * Reads and writes the user's preferences for the rest of the program. Almost every method maps
 * one key to one typed accessor of prefs, so an absent key reads 0, false, a null QString or an
 * invalid QColor. The methods that do more are these: the file path is written and flushed to disk
 * at once, the toolbar theme is seeded on first read, a backup file name is built from the backup
 * flags and the date format, and employers are counted against a stored id. Column widths of the
 * SecuriteSociale table go through readWidth instead of readInt.
 */
#include "base/Preferences.h"

#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// These widths may have been stored as fractional points: read the number, keep the whole part.
int readWidth(const QString &key)
{
    bool ok = false;
    const double width = settings::store().value(key).toDouble(&ok);
    // A NaN or infinite value cannot be truncated to a meaningful int, so it reads 0, the same as
    // a missing key.
    if (!ok || !std::isfinite(width))
        return 0;
    // Both int bounds are exactly representable as doubles, so the clamp below never lets a value
    // past the int range.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Truncation goes toward zero: 123.7 gives 123 and -2.5 gives -2. The clamp comes before the
    // cast because converting a double outside the int range is undefined. For example, 1e12
    // becomes 2147483647.
    return static_cast<int>(std::clamp(std::trunc(width), lowest, highest));
}

} // namespace

Preferences::Preferences() = default;

// The path is handed unchanged to the Ruvedovazavu constructor; the default constructor above does
// nothing of its own.
Preferences::Preferences(const QString &path) : Ruvedovazavu(path) {}

// ---------------------------------------------------------------- Operations of their own

void Preferences::enregistreCheminDuFichier(const QString &path)
{
    // Unlike the other writers in this file, this one is followed by an explicit sync.
    prefs::writeText(u"fichierPath"_s, path);
    // Flushing right away puts the path on disk even if the program stops before the store writes
    // on its own.
    settings::store().sync();
}

QString Preferences::litToolbarTheme() const
{
    // A key that was never written is stored as "C" on first read, so later reads and other
    // screens see a real value rather than a null QString.
    if (!settings::store().contains(u"ToolbarTheme"_s)) {
        prefs::writeText(u"ToolbarTheme"_s, u"C"_s);
        return u"C"_s;
    }
    // Once the key exists its stored text is returned as is; a value that cannot be read as text
    // gives a null QString, as readText documents.
    return prefs::readText(u"ToolbarTheme"_s);
}

void Preferences::enregistreAlerteActuMensuelleDu(int debut, int fin)
{
    // Both bounds are written in one call, start first. Each can still be read alone through
    // litAlerteActualisationDebut and litAlerteActualisationFin.
    prefs::writeInt(u"Configuration_AlerteActualisationDebut"_s, debut);
    prefs::writeInt(u"Configuration_AlerteActualisationFin"_s, fin);
}

int Preferences::contratsEmployeursTri() const
{
    // The employer id stored under "Contrats_EmployeursTri" is the single bound value. The result
    // counts employers with that e_id, so it is 0 when the stored id matches none, including the 0
    // an absent key reads.
    return db().scalarInt(u"SELECT COUNT(*) AS compteurEmployeurs FROM employeurs WHERE e_id=?;"_s,
                          {litContratEmployeursTriId()});
}

QString Preferences::constructionNomFichierSauvegardePrefixe(int prefixe, int nom, int date) const
{
    // The file path is looked up only while the database is open; otherwise it stays empty, and
    // nomFichierSauvegarde then returns its "aucun fichier ouvert..." text.
    const QString path = db().isOpen() ? cheminDuFichier() : QString();
    // Each int flag counts as set when it is nonzero. The user name is fetched only when there is
    // a path, because an empty path returns before the name is used. The date is today's, and its
    // format comes from "SaveDateFormat".
    return nomFichierSauvegarde(path, prefixe != 0, nom != 0, date != 0,
                                path.isEmpty() ? QString() : retrouveNomUtilisateur(), QDate::currentDate(),
                                litSaveDateFormat());
}

QString Preferences::nomFichierSauvegarde(const QString &cheminDuFichier, bool prefixe, bool nom, bool date,
                                          const QString &nomUtilisateur, const QDate &jour, int formatDate)
{
    // An empty path wins over every flag: the placeholder text is returned even when all three
    // flags are set.
    if (cheminDuFichier.isEmpty())
        return u"aucun fichier ouvert..."_s;
    // With no part requested the name falls back to the fixed word "sauvegarde" instead of an
    // empty string.
    if (!prefixe && !nom && !date)
        return u"sauvegarde"_s;

    QString lastName;
    // Slashes and control characters are dropped from the user name, so "a/b" becomes "ab" and the
    // name cannot add a directory level to the backup file name.
    for (const QChar c : nomUtilisateur) {
        if (c != u'/' && c.category() != QChar::Other_Control)
            lastName.append(c);
    }
    // Every leading dot is removed, so "..ab" becomes "ab" and the name never starts the file name
    // with a dot. A name made only of dots ends up empty.
    while (lastName.startsWith(u'.'))
        lastName.remove(0, 1);

    QString name;
    // The parts are joined with "_" only between parts that were actually added. For example,
    // prefixe and nom with the name "ab" give "Tramelo_ab", while nom alone gives "ab".
    if (prefixe)
        name += u"Tramelo"_s;
    // An empty cleaned name adds nothing here, even when nom is set.
    if (!lastName.isEmpty() && nom)
        name += (prefixe ? u"_"_s : QString()) + lastName;
    // This case is nom set with an empty cleaned name and no prefix or date. It yields "..." so
    // that the result is never an empty string.
    if (lastName.isEmpty() && nom && !prefixe && !date)
        name += u"..."_s;
    if (date) {
        QString day;
        // Format 0 writes the four-digit year followed by two-digit month and day, and format 1
        // writes day, month, then year; month 3 and day 5 print as "0305" in the first case. For
        // any other format day stays empty and only the separator, if any, is appended.
        if (formatDate == 0)
            day = QString::asprintf("%d%02d%02d", jour.year(), jour.month(), jour.day());
        else if (formatDate == 1)
            day = QString::asprintf("%02d%02d%d", jour.day(), jour.month(), jour.year());
        // The date gets a leading "_" only when something precedes it: the prefix, or a non-empty
        // name. With date alone the result is just the formatted day.
        const bool separated = prefixe || (nom && !lastName.isEmpty());
        name += (separated ? u"_"_s : QString()) + day;
    }
    return name;
}

// ---------------------------------------------------------------- One key each

QString Preferences::litCheminDuFichier() const { return prefs::readText(u"fichierPath"_s); }
// From here on each method reads or writes one key through the typed accessors. A key absent from
// the store reads 0, false, a null QString or an invalid QColor, unless registerDefaults stored a
// default for it at start.
int Preferences::litOuvertureFichierAuDemarrage() const { return prefs::readInt(u"prefsDemarrage"_s); }
void Preferences::enregistreOuvertureFichierAuDemarrage(int value) { prefs::writeInt(u"prefsDemarrage"_s, value); }
int Preferences::litShowAssistant() const { return prefs::readInt(u"ShowAssistant"_s); }
void Preferences::enregistreShowAssistant(int value) { prefs::writeInt(u"ShowAssistant"_s, value); }
// At each start registerDefaults puts "prefsStockage" back to the documents folder's "Tramelo"
// folder when the stored folder is gone. A value written here can therefore be replaced at the
// next start.
QString Preferences::litDossierDeStockage() const { return prefs::readText(u"prefsStockage"_s); }
void Preferences::enregistreDossierDeStockage(const QString &value)
{
    prefs::writeText(u"prefsStockage"_s, value);
}
int Preferences::litRootPath() const { return prefs::readInt(u"Fichiers_RootPath"_s); }
void Preferences::enregistreRootPath(int value) { prefs::writeInt(u"Fichiers_RootPath"_s, value); }
QString Preferences::litStockageDropbox() const { return prefs::readText(u"Fichiers_StockageDropbox"_s); }
void Preferences::enregistreStockageDropbox(const QString &value)
{
    prefs::writeText(u"Fichiers_StockageDropbox"_s, value);
}
QString Preferences::litStockageGoogleDrive() const { return prefs::readText(u"Fichiers_StockageGoogleDrive"_s); }
void Preferences::enregistreStockageGoogleDrive(const QString &value)
{
    prefs::writeText(u"Fichiers_StockageGoogleDrive"_s, value);
}
QString Preferences::litRoot() const { return prefs::readText(u"Fichiers_Root"_s); }
void Preferences::enregistreRoot(const QString &value) { prefs::writeText(u"Fichiers_Root"_s, value); }

bool Preferences::litSauvegardeAutomatique() const
{
    return prefs::readBool(u"Configuration_FichierSauvegardeAuto"_s);
}
void Preferences::enregistreSauvegardeAuto(bool value)
{
    prefs::writeBool(u"Configuration_FichierSauvegardeAuto"_s, value);
}
// The value is returned as stored; no range is enforced here for the number of days.
int Preferences::litSauvegardeJours() const { return prefs::readInt(u"Configuration_FichierSauvegardeJours"_s); }
void Preferences::enregistreSauvegardeJours(int value)
{
    prefs::writeInt(u"Configuration_FichierSauvegardeJours"_s, value);
}
bool Preferences::litSauvegardePrefixe() const
{
    return prefs::readBool(u"Configuration_FichierSauvegardePrefixe"_s);
}
// enregistreFichierSauvegardePrefixe and enregistreSauvegardePrefixe write the same key, and so do
// the two Nom writers and the two Date writers below. Either name of each pair changes what
// litSauvegardePrefixe, litSauvegardeNom or litSauvegardeDate returns.
void Preferences::enregistreFichierSauvegardePrefixe(bool value)
{
    prefs::writeBool(u"Configuration_FichierSauvegardePrefixe"_s, value);
}
void Preferences::enregistreSauvegardePrefixe(bool value)
{
    prefs::writeBool(u"Configuration_FichierSauvegardePrefixe"_s, value);
}
bool Preferences::litSauvegardeNom() const { return prefs::readBool(u"Configuration_FichierSauvegardeNom"_s); }
void Preferences::enregistreFichierSauvegardeNom(bool value)
{
    prefs::writeBool(u"Configuration_FichierSauvegardeNom"_s, value);
}
void Preferences::enregistreSauvegardeNom(bool value)
{
    prefs::writeBool(u"Configuration_FichierSauvegardeNom"_s, value);
}
bool Preferences::litSauvegardeDate() const { return prefs::readBool(u"Configuration_FichierSauvegardeDate"_s); }
void Preferences::enregistreFichierSauvegardeDate(bool value)
{
    prefs::writeBool(u"Configuration_FichierSauvegardeDate"_s, value);
}
void Preferences::enregistreSauvegardeDate(bool value)
{
    prefs::writeBool(u"Configuration_FichierSauvegardeDate"_s, value);
}
// nomFichierSauvegarde reads only 0 and 1 from this value; any other stored number gives a backup
// name with no day in it.
int Preferences::litSaveDateFormat() const { return prefs::readInt(u"SaveDateFormat"_s); }
void Preferences::enregistreSaveDateFormat(int value) { prefs::writeInt(u"SaveDateFormat"_s, value); }
bool Preferences::litActivationDesAlertes() const { return prefs::readBool(u"Configuration_ActiverAlertes"_s); }
void Preferences::activationDesAlertes(bool value) { prefs::writeBool(u"Configuration_ActiverAlertes"_s, value); }
// These two readers pair with enregistreAlerteActuMensuelleDu, which writes both keys together;
// each reads 0 when absent.
int Preferences::litAlerteActualisationDebut() const
{
    return prefs::readInt(u"Configuration_AlerteActualisationDebut"_s);
}
int Preferences::litAlerteActualisationFin() const
{
    return prefs::readInt(u"Configuration_AlerteActualisationFin"_s);
}
int Preferences::litContractsAlertRate() const { return prefs::readInt(u"ContractsAlertRate"_s); }
void Preferences::enregistreContractsAlertRate(int value) { prefs::writeInt(u"ContractsAlertRate"_s, value); }

// This writes any text, including an empty one. Because the key then exists, litToolbarTheme
// returns the stored text and does not reseed "C".
void Preferences::enregistreToolbarTheme(const QString &value) { prefs::writeText(u"ToolbarTheme"_s, value); }
bool Preferences::litEquilibrerLesColonnes() const { return prefs::readBool(u"Prefs_Equilibrer_Colonnes"_s); }
void Preferences::enregistreEquilibrerLesColonnes(bool value)
{
    prefs::writeBool(u"Prefs_Equilibrer_Colonnes"_s, value);
}
// An absent or unreadable colour reads as an invalid QColor. Callers need to check isValid before
// painting with it.
QColor Preferences::litCouleurContratsGroupes() const { return prefs::readColour(u"couleursContratsGroupes"_s); }
void Preferences::enregistreCouleurContratsGroupes(const QColor &value)
{
    prefs::writeColour(u"couleursContratsGroupes"_s, value);
}
QColor Preferences::litCouleurMontantsNegatifs() const { return prefs::readColour(u"couleursMontantsNegatifs"_s); }
void Preferences::enregistreCouleurMontantsNegatifs(const QColor &value)
{
    prefs::writeColour(u"couleursMontantsNegatifs"_s, value);
}
QColor Preferences::litCouleurSecuriteSocialeTDB() const
{
    return prefs::readColour(u"couleursSecuriteSocialeTDB"_s);
}
void Preferences::enregistreCouleurSecuriteSocialeTDB(const QColor &value)
{
    prefs::writeColour(u"couleursSecuriteSocialeTDB"_s, value);
}
QColor Preferences::litCouleurRegimeGeneral() const { return prefs::readColour(u"couleursRegimeGeneral"_s); }
void Preferences::enregistreCouleurRegimeGeneral(const QColor &value)
{
    prefs::writeColour(u"couleursRegimeGeneral"_s, value);
}
QColor Preferences::litCouleurAutoEntrepreneur() const { return prefs::readColour(u"couleursAutoEntrepreneur"_s); }
void Preferences::enregistreCouleurAutoEntrepreneur(const QColor &value)
{
    prefs::writeColour(u"couleursAutoEntrepreneur"_s, value);
}
int Preferences::litPropositionsBackgroundPicture() const
{
    return prefs::readInt(u"PropositionsBackgroundPicture"_s);
}
void Preferences::enregistrePropositionsBackgroundPicture(int value)
{
    prefs::writeInt(u"PropositionsBackgroundPicture"_s, value);
}
QString Preferences::litPropositionsBackgroundPicturePath() const
{
    return prefs::readText(u"PropositionsBackgroundPicturePath"_s);
}
void Preferences::enregistrePropositionsBackgroundPicturePath(const QString &value)
{
    prefs::writeText(u"PropositionsBackgroundPicturePath"_s, value);
}
int Preferences::litInvoicesPrefixIndex() const { return prefs::readInt(u"InvoicesPrefix"_s); }
void Preferences::enregistreInvoicesPrefix(int value) { prefs::writeInt(u"InvoicesPrefix"_s, value); }
int Preferences::litShowAEReminder() const { return prefs::readInt(u"ShowAEReminder"_s); }
void Preferences::enregistreShowAEReminder(int value) { prefs::writeInt(u"ShowAEReminder"_s, value); }
int Preferences::litLimiteAge() const { return prefs::readInt(u"profilLimiteAge"_s); }
void Preferences::enregistreLimiteAge(int value) { prefs::writeInt(u"profilLimiteAge"_s, value); }

int Preferences::litContratDatesTri() const { return prefs::readInt(u"Contrats_DatesTri"_s); }
void Preferences::enregistreContratsDatesTri(int value) { prefs::writeInt(u"Contrats_DatesTri"_s, value); }
int Preferences::litContratsEffectuesOuNon() const { return prefs::readInt(u"Contrats_EffectueOuNon"_s); }
void Preferences::enregistreContratsEffectuesOuNon(int value)
{
    prefs::writeInt(u"Contrats_EffectueOuNon"_s, value);
}
int Preferences::litContratPayesOuNon() const { return prefs::readInt(u"Contrats_PayesOuNon"_s); }
void Preferences::enregistreContratsPayesOuNon(int value) { prefs::writeInt(u"Contrats_PayesOuNon"_s, value); }
int Preferences::litContratsTypesTriActif() const { return prefs::readInt(u"Contrats_Types"_s); }
void Preferences::enregistreContratsTypes(int value) { prefs::writeInt(u"Contrats_Types"_s, value); }
int Preferences::litContratsTypesTriId() const { return prefs::readInt(u"Contrats_TypesTri"_s); }
void Preferences::enregistreContratsTypesTri(int value) { prefs::writeInt(u"Contrats_TypesTri"_s, value); }
// The flag and the id are separate keys: this one holds the int read by
// litContratsEmployeursTricActif, and the id sits under "Contrats_EmployeursTri".
int Preferences::litContratsEmployeursTricActif() const { return prefs::readInt(u"Contrats_EmployeursTriActif"_s); }
void Preferences::enregistreContratsEmployeursTriActif(int value)
{
    prefs::writeInt(u"Contrats_EmployeursTriActif"_s, value);
}
// This id is also the value bound in the employer count of contratsEmployeursTri.
int Preferences::litContratEmployeursTriId() const { return prefs::readInt(u"Contrats_EmployeursTri"_s); }
void Preferences::enregistreContratsEmployeursTriId(int value)
{
    prefs::writeInt(u"Contrats_EmployeursTri"_s, value);
}
// Sort directions are kept as free text; nothing here checks their content, and an absent key
// reads a null QString.
QString Preferences::litContratsSens() const { return prefs::readText(u"Contrats_Sens"_s); }
void Preferences::enregistreContratsSens(const QString &value) { prefs::writeText(u"Contrats_Sens"_s, value); }
int Preferences::litContratsEmployeurParDefaut() const { return prefs::readInt(u"Contrats_EmployeurParDefaut"_s); }
void Preferences::enregistreContratsEmployeurParDefaut(int value)
{
    prefs::writeInt(u"Contrats_EmployeurParDefaut"_s, value);
}
bool Preferences::litContratsMemoriserEmployeurParDefaut() const
{
    return prefs::readBool(u"Prefs_ContratsMemoriserEmployeurParDefaut"_s);
}
void Preferences::enregistresContratsMemoriserEmployeurParDefaut(bool value)
{
    prefs::writeBool(u"Prefs_ContratsMemoriserEmployeurParDefaut"_s, value);
}

int Preferences::litFraisDatesTri() const { return prefs::readInt(u"fraisDatesTri"_s); }
void Preferences::enregistreFraisDatesTri(int value) { prefs::writeInt(u"fraisDatesTri"_s, value); }
int Preferences::litFraisTous() const { return prefs::readInt(u"fraisTous"_s); }
void Preferences::enregistreFraisTous(int value) { prefs::writeInt(u"fraisTous"_s, value); }
int Preferences::litFraisCategorieId() const { return prefs::readInt(u"fraisCategorie"_s); }
void Preferences::enregistreFraisCategorieId(int value) { prefs::writeInt(u"fraisCategorie"_s, value); }
int Preferences::litFraisCategorieIdPourNouveauFrais() const { return prefs::readInt(u"fraisCategorie_Nouveau"_s); }
void Preferences::enregistreFraisNouveauCategorieId(int value)
{
    prefs::writeInt(u"fraisCategorie_Nouveau"_s, value);
}
QString Preferences::litFraisClassementGrilleFrais() const
{
    return prefs::readText(u"fraisClassementGrilleFrais"_s);
}
void Preferences::enregistreFraisClassementGrilleFrais(const QString &value)
{
    prefs::writeText(u"fraisClassementGrilleFrais"_s, value);
}
// Only a writer exists in this file for "ChargesOrphansState".
void Preferences::saveChargesOrphans(int value) { prefs::writeInt(u"ChargesOrphansState"_s, value); }
int Preferences::litFiscaliteDatesTri() const { return prefs::readInt(u"Fiscalite_DatesTri"_s); }
void Preferences::enregistreFiscaliteDatesTri(int value) { prefs::writeInt(u"Fiscalite_DatesTri"_s, value); }
int Preferences::litFiscaliteToutArrondir() const { return prefs::readInt(u"Fiscalite_ToutArrondir"_s); }
void Preferences::enregistreFiscaliteToutArrondir(int value)
{
    prefs::writeInt(u"Fiscalite_ToutArrondir"_s, value);
}
int Preferences::litFiscalitePrimeEmploi() const { return prefs::readInt(u"Fiscalite_PrimeEmploi"_s); }
void Preferences::enregistreFiscalitePrimeEmploi(int value) { prefs::writeInt(u"Fiscalite_PrimeEmploi"_s, value); }
QString Preferences::litFiscaliteHistoriqueSens() const { return prefs::readText(u"FiscaliteHistorique_Sens"_s); }
void Preferences::enregistreFiscaliteHistoriqueSens(const QString &value)
{
    prefs::writeText(u"FiscaliteHistorique_Sens"_s, value);
}

int Preferences::litPoleEmploiActualisationMois() const
{
    return prefs::readInt(u"PoleEmploi_Actualisation_Mois"_s);
}
void Preferences::enregistrePoleEmploiActualisationMois(int value)
{
    prefs::writeInt(u"PoleEmploi_Actualisation_Mois"_s, value);
}
int Preferences::litPoleEmploiSimulationContrats() const
{
    return prefs::readInt(u"PoleEmploi_Simulation_Contrats"_s);
}
void Preferences::enregistrePoleEmploiSimulationContrats(int value)
{
    prefs::writeInt(u"PoleEmploi_Simulation_Contrats"_s, value);
}
bool Preferences::litPoleEmploiSecuriteSociale() const { return prefs::readBool(u"PoleEmploi_SecuriteSociale"_s); }
void Preferences::enregistrePoleEmploiSecuriteSociale(int value)
{
    prefs::writeInt(u"PoleEmploi_SecuriteSociale"_s, value);
}
int Preferences::litPoleEmploiDatesTri() const { return prefs::readInt(u"PoleEmploi_DatesTri"_s); }
void Preferences::enregistrePoleEmploiDatesTri(int value) { prefs::writeInt(u"PoleEmploi_DatesTri"_s, value); }
QString Preferences::litPoleEmploiHistoriqueSens() const { return prefs::readText(u"PoleEmploiHistorique_Sens"_s); }
void Preferences::enregistrePoleEmploiHistoriqueSens(const QString &value)
{
    prefs::writeText(u"PoleEmploiHistorique_Sens"_s, value);
}
QString Preferences::litTDBSens() const { return prefs::readText(u"TDB_Sens"_s); }
void Preferences::enregistreTDBSens(const QString &value) { prefs::writeText(u"TDB_Sens"_s, value); }
bool Preferences::litTDBBloquePeriode() const { return prefs::readBool(u"TDB_BloquePeriode"_s); }
void Preferences::enregistreTDBBloquePeriode(bool value) { prefs::writeBool(u"TDB_BloquePeriode"_s, value); }

int Preferences::litSSDatesTri() const { return prefs::readInt(u"SecuriteSociale_DatesTri"_s); }
void Preferences::enregistreSSDatesTri(int value) { prefs::writeInt(u"SecuriteSociale_DatesTri"_s, value); }
QString Preferences::litSSClassementGrillePrestations() const
{
    return prefs::readText(u"SecuriteSociale_ClassementGrillePrestations"_s);
}
void Preferences::enregistreSSClassementGrillePrestations(const QString &value)
{
    prefs::writeText(u"SecuriteSociale_ClassementGrillePrestations"_s, value);
}
int Preferences::litCongesDatesTri() const { return prefs::readInt(u"Conges_DatesTri"_s); }
void Preferences::enregistreCongesDatesTri(int value) { prefs::writeInt(u"Conges_DatesTri"_s, value); }
QString Preferences::litCongesHistoriqueSens() const { return prefs::readText(u"CongesHistorique_Sens"_s); }
void Preferences::enregistreCongesHistoriqueSens(const QString &value)
{
    prefs::writeText(u"CongesHistorique_Sens"_s, value);
}

// Contract and expense column widths are read with readInt, so a stored value that cannot be read
// as an int gives 0 rather than being truncated.
int Preferences::litContratsColType() const { return prefs::readInt(u"Contrats_Col_Type"_s); }
void Preferences::enregistreContratsColType(int value) { prefs::writeInt(u"Contrats_Col_Type"_s, value); }
int Preferences::litContratsColEffectue() const { return prefs::readInt(u"Contrats_Col_Effectue"_s); }
void Preferences::enregistreContratsColEffectue(int value) { prefs::writeInt(u"Contrats_Col_Effectue"_s, value); }
int Preferences::litContratsColPaye() const { return prefs::readInt(u"Contrats_Col_Paye"_s); }
void Preferences::enregistreContratsColPaye(int value) { prefs::writeInt(u"Contrats_Col_Paye"_s, value); }
int Preferences::litContratsColDebut() const { return prefs::readInt(u"Contrats_Col_Debut"_s); }
void Preferences::enregistreContratsColDebut(int value) { prefs::writeInt(u"Contrats_Col_Debut"_s, value); }
int Preferences::litContratsColFin() const { return prefs::readInt(u"Contrats_Col_Fin"_s); }
void Preferences::enregistreContratsColFin(int value) { prefs::writeInt(u"Contrats_Col_Fin"_s, value); }
int Preferences::litContratsColEmployeur() const { return prefs::readInt(u"Contrats_Col_Employeur"_s); }
void Preferences::enregistreContratsColEmployeur(int value) { prefs::writeInt(u"Contrats_Col_Employeur"_s, value); }
int Preferences::litContratsColEmploi() const { return prefs::readInt(u"Contrats_Col_Emploi"_s); }
void Preferences::enregistreContratsColEmploi(int value) { prefs::writeInt(u"Contrats_Col_Emploi"_s, value); }
int Preferences::litContratsColHeures() const { return prefs::readInt(u"Contrats_Col_Heures"_s); }
void Preferences::enregistreContratsColHeures(int value) { prefs::writeInt(u"Contrats_Col_Heures"_s, value); }
int Preferences::litContratsColBrut() const { return prefs::readInt(u"Contrats_Col_Brut"_s); }
void Preferences::enregistreContratsColBrut(int value) { prefs::writeInt(u"Contrats_Col_Brut"_s, value); }
int Preferences::litContratsColNet() const { return prefs::readInt(u"Contrats_Col_Net"_s); }
void Preferences::enregistreContratsColNet(int value) { prefs::writeInt(u"Contrats_Col_Net"_s, value); }
int Preferences::litContratsColConges() const { return prefs::readInt(u"Contrats_Col_Conges"_s); }
void Preferences::enregistreContratsColConges(int value) { prefs::writeInt(u"Contrats_Col_Conges"_s, value); }
int Preferences::litContratsColFonction() const { return prefs::readInt(u"Contrats_Col_Fonction"_s); }
void Preferences::enregistreContratsColFonction(int value) { prefs::writeInt(u"Contrats_Col_Fonction"_s, value); }
int Preferences::litContratsColNote() const { return prefs::readInt(u"Contrats_Col_Note"_s); }
void Preferences::enregistreContratsColNote(int value) { prefs::writeInt(u"Contrats_Col_Note"_s, value); }
int Preferences::litFraisColDate() const { return prefs::readInt(u"Frais_Col_Date"_s); }
void Preferences::enregistreFraisColDate(int value) { prefs::writeInt(u"Frais_Col_Date"_s, value); }
int Preferences::litFraisColCategorie() const { return prefs::readInt(u"Frais_Col_Categorie"_s); }
void Preferences::enregistreFraisColCategorie(int value) { prefs::writeInt(u"Frais_Col_Categorie"_s, value); }
int Preferences::litFraisColMontant() const { return prefs::readInt(u"Frais_Col_Montant"_s); }
void Preferences::enregistreFraisColMontant(int value) { prefs::writeInt(u"Frais_Col_Montant"_s, value); }
int Preferences::litFraisColUnite() const { return prefs::readInt(u"Frais_Col_Unite"_s); }
void Preferences::enregistreFraisColUnite(int value) { prefs::writeInt(u"Frais_Col_Unite"_s, value); }
int Preferences::litFraisColNote() const { return prefs::readInt(u"Frais_Col_Note"_s); }
void Preferences::enregistreFraisColNote(int value) { prefs::writeInt(u"Frais_Col_Note"_s, value); }
int Preferences::litFraisColFichier() const { return prefs::readInt(u"Frais_Col_Fichier"_s); }
void Preferences::enregistreFraisColFichier(int value) { prefs::writeInt(u"Frais_Col_Fichier"_s, value); }
int Preferences::litSSColType() const { return readWidth(u"SecuriteSociale_Col_Type"_s); }
void Preferences::enregistreSSColType(int value) { prefs::writeInt(u"SecuriteSociale_Col_Type"_s, value); }
int Preferences::litSSColRembourse() const { return readWidth(u"SecuriteSociale_Col_Rembourse"_s); }
void Preferences::enregistreSSColRembourse(int value)
{
    prefs::writeInt(u"SecuriteSociale_Col_Rembourse"_s, value);
}
int Preferences::litSSColALD() const { return readWidth(u"SecuriteSociale_Col_ALD"_s); }
void Preferences::enregistreSSColALD(int value) { prefs::writeInt(u"SecuriteSociale_Col_ALD"_s, value); }
int Preferences::litSSColTypeDetail() const { return readWidth(u"SecuriteSociale_Col_TypeDetail"_s); }
void Preferences::enregistreSSColTypeDetail(int value)
{
    prefs::writeInt(u"SecuriteSociale_Col_TypeDetail"_s, value);
}
int Preferences::litSSColDebut() const { return readWidth(u"SecuriteSociale_Col_Debut"_s); }
void Preferences::enregistreSSColDebut(int value) { prefs::writeInt(u"SecuriteSociale_Col_Debut"_s, value); }
int Preferences::litSSColFin() const { return readWidth(u"SecuriteSociale_Col_Fin"_s); }
void Preferences::enregistreSSColFin(int value) { prefs::writeInt(u"SecuriteSociale_Col_Fin"_s, value); }
int Preferences::litSSColTotalIJ() const { return readWidth(u"SecuriteSociale_Col_TotalIJ"_s); }
void Preferences::enregistreSSColTotalIJ(int value) { prefs::writeInt(u"SecuriteSociale_Col_TotalIJ"_s, value); }
int Preferences::litSSColNote() const { return readWidth(u"SecuriteSociale_Col_Note"_s); }
void Preferences::enregistreSSColNote(int value) { prefs::writeInt(u"SecuriteSociale_Col_Note"_s, value); }

// The print options are read-only in this file; each reads false until some other code writes its
// key.
bool Preferences::litTDBImpressionsCompteRendu() const { return prefs::readBool(u"TDB_ImpressionsCompteRendu"_s); }
bool Preferences::litTDBImpressionsJourJ() const { return prefs::readBool(u"TDB_ImpressionsJourJ"_s); }
bool Preferences::litTDBImpressionsListeContrats() const
{
    return prefs::readBool(u"TDB_ImpressionsListeContrats"_s);
}
bool Preferences::litTDBImpressionsJoursHeures() const { return prefs::readBool(u"TDB_ImpressionsJoursHeures"_s); }
bool Preferences::litProfilImpressionsPhoto() const { return prefs::readBool(u"Profil_ImpressionsPhoto"_s); }
bool Preferences::litProfilImpressionsEtatCivil() const
{
    return prefs::readBool(u"Profil_ImpressionsEtatCivil"_s);
}
bool Preferences::litProfilImpressionsPersonnelles() const
{
    return prefs::readBool(u"Profil_ImpressionsPersonnelles"_s);
}
bool Preferences::litProfilImpressionsAdministratives() const
{
    return prefs::readBool(u"Profil_ImpressionsAdministratives"_s);
}
bool Preferences::litProfilImpressionsRIB() const { return prefs::readBool(u"Profil_ImpressionsRIB"_s); }
bool Preferences::litEmployeursImpressionsCumuls() const
{
    return prefs::readBool(u"Employeurs_ImpressionsCumuls"_s);
}
bool Preferences::litEmployeursImpressionsListe() const
{
    return prefs::readBool(u"Employeurs_ImpressionsListe"_s);
}
bool Preferences::litContratsImpressionsFiltres() const
{
    return prefs::readBool(u"Contrats_ImpressionsFiltres"_s);
}
bool Preferences::litContratsImpressionsCompteRendu() const
{
    return prefs::readBool(u"Contrats_ImpressionsCompteRendu"_s);
}
bool Preferences::litContratsImpressionsListe() const
{
    return prefs::readBool(u"Contrats_ImpressionsListeContrats"_s);
}
bool Preferences::litFraisImpressionsFiltres() const { return prefs::readBool(u"Frais_ImpressionsFiltres"_s); }
bool Preferences::litFraisImpressionsListe() const { return prefs::readBool(u"Frais_ImpressionsListe"_s); }
bool Preferences::litFiscaliteImpressionsCompteRendu() const
{
    return prefs::readBool(u"Fiscalite_ImpressionsCompteRendu"_s);
}
bool Preferences::litFiscaliteImpressionsTotauxParEmployeurs() const
{
    return prefs::readBool(u"Fiscalite_ImpressionsTotauxParEmployeurs"_s);
}
bool Preferences::litFiscaliteImpressionListeContrats() const
{
    return prefs::readBool(u"Fiscalite_ImpressionsListeContrats"_s);
}
bool Preferences::litSSImpressionsVerificationsDroits() const
{
    return prefs::readBool(u"SecuriteSociale_ImpressionsVerificationDroits"_s);
}
bool Preferences::litSSImpressionsListePeriodes() const
{
    return prefs::readBool(u"SecuriteSociale_ImpressionsListePeriodes"_s);
}
bool Preferences::litCongesImpressionsCompteRendu() const
{
    return prefs::readBool(u"Conges_ImpressionsCompteRendu"_s);
}
bool Preferences::litCongesImpressionsListeContrats() const
{
    return prefs::readBool(u"Conges_ImpressionsListeContrats"_s);
}
// The key names here carry "Impressions" even where the method names say "Impression".
bool Preferences::litPoleEmploiActualisationImpressionCompteRendu() const
{
    return prefs::readBool(u"PoleEmploi_Actualisation_ImpressionsCompteRendu"_s);
}
bool Preferences::litPoleEmploiActualisationImpressionListeContrats() const
{
    return prefs::readBool(u"PoleEmploi_Actualisation_ImpressionsListeContrats"_s);
}
bool Preferences::litPoleEmploiAnalysesImpressionsCompteRendu() const
{
    return prefs::readBool(u"PoleEmploi_Analyses_ImpressionsCompteRendu"_s);
}
bool Preferences::litPoleEmploiAnalysesImpressionsExplications() const
{
    return prefs::readBool(u"PoleEmploi_Analyses_ImpressionsExplications"_s);
}
bool Preferences::litPoleEmploiSimilationImpressionsCompteRendu() const
{
    return prefs::readBool(u"PoleEmploi_Simulation_ImpressionsCompteRendu"_s);
}
// As with every bool reader here, a stored value that cannot be read as a bool reads false.
bool Preferences::litPoleEmploiSimilationImpressionsExplications() const
{
    return prefs::readBool(u"PoleEmploi_Simulation_ImpressionsExplications"_s);
}
