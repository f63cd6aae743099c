/*
 * Builds the shared base of the data classes and its forwarding helpers. The default constructor
 * fills fixed messages, month and category lists, Helvetica text styles, SQLite date formats and
 * default working paths; the path constructor runs it and then opens the dossier read-write on
 * db_. Label and id lookups pass table and column names to lookups::, date helpers forward to
 * Functions, and the profile queries read row u_id 1 of table utilisateur through db_. The list
 * fillers refill a PopUpMenu from a query, and a static initialiser registers the core resources
 * as the program loads.
 */
#include "base/Ruvedovazavu.h"

#include "base/Functions.h"
#include "base/Lookups.h"
#include "base/PopUpMenu.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QStandardPaths>

// The images of the core live in a static library: register them explicitly,
// or the linker drops them.
static int registerCoreResources()
{
    // Called from a function at global scope, outside any namespace, as Q_INIT_RESOURCE requires.
    Q_INIT_RESOURCE(core);
    return 0;
}
// Static initialisation runs the registration before main; the stored value itself is never read.
static const int coreResources = registerCoreResources();

namespace {

QString documentsFolder()
{
    // Qt returns an empty string when no documents location can be found, and the default paths
    // below then start at the root, as in "/Nuvra".
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

// Opens no file: cheminDuFichier_ stays empty, which rempliListeAbattements treats as having no
// dossier.
Ruvedovazavu::Ruvedovazavu()
{
    messageDossierValidable_ = QStringLiteral("Vous pouvez prétendre à une réouverture de droits.");
    messageFichierAncienFormat_ =
        QStringLiteral("Votre fichier original a été sauvegardé, puis converti au format Tramelo 3.");
    numeroTelephonePoleEmploi_ = QStringLiteral("3949");
    // Upper-case names without accents, kept apart from the lower-case list set next.
    mois_ = {QStringLiteral("JANVIER"), QStringLiteral("FEVRIER"), QStringLiteral("MARS"),
             QStringLiteral("AVRIL"), QStringLiteral("MAI"), QStringLiteral("JUIN"),
             QStringLiteral("JUILLET"), QStringLiteral("AOUT"), QStringLiteral("SEPTEMBRE"),
             QStringLiteral("OCTOBRE"), QStringLiteral("NOVEMBRE"), QStringLiteral("DECEMBRE")};
    // Taken from Functions::mois so that the lower-case names match those written into reports.
    moisEnMinuscules_ = Functions::mois();
    securiteSocialePrestations_ = {QStringLiteral("Accident du travail"), QStringLiteral("Maladie"),
                                   QStringLiteral("Maternité"), QStringLiteral("Paternité"),
                                   QStringLiteral("Régime Général")};
    // Rates kept as text, in the same form retrouveAbattementId matches against a_pourcentage.
    abattements_ = {QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("25")};
    professions_ = Functions::professions();
    sexes_ = Functions::sexes();

    const QString helvetica = QStringLiteral("Helvetica");
    const QColor green = Couleurs::vertRapport();
    texteNoir_ = makeTextAttributes(helvetica, 12, Qt::black);
    texteBlanc_ = makeTextAttributes(helvetica, 12, Qt::white);
    texteBleu_ = makeTextAttributes(helvetica, 12, Qt::blue);
    texteVert_ = makeTextAttributes(helvetica, 12, green);
    texteOrange_ = makeTextAttributes(helvetica, 12, QColor::fromRgbF(1.0f, 0.5f, 0.0f));
    texteRouge_ = makeTextAttributes(helvetica, 12, Qt::red);
    // The bold variants are the same styles with a trailing true passed to makeTextAttributes.
    texteNoirGras_ = makeTextAttributes(helvetica, 12, Qt::black, true);
    texteBleuGras_ = makeTextAttributes(helvetica, 12, Qt::blue, true);
    texteVertGras_ = makeTextAttributes(helvetica, 12, green, true);
    texteOrangeGras_ = makeTextAttributes(helvetica, 12, QColor::fromRgbF(0.0f, 0.5f, 0.5f), true);
    texteRougeGras_ = makeTextAttributes(helvetica, 12, Qt::red, true);

    monnaie_ = QStringLiteral("€");
    // strftime-style patterns; the SQLite one stores every date at midnight with milliseconds.
    calendarSQLite_ = QStringLiteral("%Y-%m-%d 00:00:00.000");
    calendarJourMoisAnnee_ = QStringLiteral("%d/%m/%Y");
    const QString documents = documentsFolder();
    dossierTravailParDefaut_ = QStringLiteral("%1/Nuvra").arg(documents);
    // With documents at /home/u/Documents this gives /home/u/Documents/Nuvra/Nuvra. followed by
    // Functions::fileExtension().
    fichierTravailParDefaut_ = QStringLiteral("%1/Nuvra/Nuvra.%2").arg(documents, Functions::fileExtension());
    ancienFichierTravailParDefaut_ = QStringLiteral("%1/nuvra.nvw").arg(QDir::homePath());
}

// Delegates to the default constructor first, so all defaults are set even when no file opens; an
// empty path behaves exactly as the default constructor.
Ruvedovazavu::Ruvedovazavu(const QString &path) : Ruvedovazavu()
{
    if (!path.isEmpty())
        ouvreLeFichier(path);
}

// The connections close themselves, once.
Ruvedovazavu::~Ruvedovazavu() = default;

void Ruvedovazavu::ouvreLeFichier(const QString &path)
{
    // The path is recorded before opening, so cheminDuFichier_ is set whatever the open does.
    cheminDuFichier_ = path;
    db_.open(path, sql::OpenMode::ReadWrite);
}

int Ruvedovazavu::compteLesEnregistrements(const QString &table) const
{
    // The table name is placed in the SQL text rather than bound, since SQLite cannot bind a table
    // name as a parameter.
    return db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table));
}

bool Ruvedovazavu::isDarkMode()
{
    // Without a QGuiApplication, such as in a console run, there is no palette and the answer is
    // light mode.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255; a window colour below 128 counts as dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// ---------------------------------------------------------------- Dates

QDate Ruvedovazavu::conversionDateSQLiteEnNSDate(const QString &stored) const
{
    return Functions::convertionDateSQLiteEnNSDate(stored);
}

QString Ruvedovazavu::conversionNSDateDescriptionEnSQLite(const QString &description) const
{
    // Keeps the first ten characters, the year-month-day part of a date description, and appends
    // midnight in the stored format.
    return description.left(10) + QStringLiteral(" 00:00:00.000");
}

QDate Ruvedovazavu::conversionDateAMinuit(const QDate &date) const { return Functions::conversionDateAMinuit(date); }

int Ruvedovazavu::daysBetween(const QDate &first, const QDate &second) const
{
    return Functions::daysBetween(first, second);
}

int Ruvedovazavu::joursDansLeMois(int month, int year) const { return Functions::joursDansLeMois(month, year); }

// An invalid date gives 0 rather than a year.
int Ruvedovazavu::anneeDeLaDate(const QDate &date) const { return date.isValid() ? date.year() : 0; }

QDateTime Ruvedovazavu::getTimeFromDateSQLite(const QString &clock) const
{
    // Reads hours, minutes and seconds at positions 0, 3 and 6 of hh:mm:ss; a non-numeric piece
    // turns into 0 through toInt.
    const QTime time(clock.mid(0, 2).toInt(), clock.mid(3, 2).toInt(), clock.mid(6, 2).toInt());
    // The time is attached to today's date, not to the stored one.
    return QDateTime(QDate::currentDate(), time);
}

QString Ruvedovazavu::virguleEnPoint(const QString &text) const { return Functions::virguleEnPoint(text); }

// ---------------------------------------------------------------- Lookups

int Ruvedovazavu::retrouveEmploiId(const QString &label) const
{
    // idForLabel takes the table, the column returned, the column searched and the label.
    return lookups::idForLabel(db_, "emplois", "e_id", "e_emploi", label);
}

int Ruvedovazavu::retrouveEmployeurId(const QString &name) const
{
    return lookups::idForLabel(db_, "employeurs", "e_id", "e_raison_sociale", name);
}

int Ruvedovazavu::retrouveAbattementId(const QString &rate) const
{
    return lookups::idForLabel(db_, "abattements", "a_id", "a_pourcentage", rate);
}

int Ruvedovazavu::retrouveFraisTypeIdDepuisType(const QString &label) const
{
    return lookups::idForLabel(db_, "fraistypes", "ft_id", "ft_type", label);
}

int Ruvedovazavu::retrouveContratTypeId(const QString &label) const
{
    return lookups::idForLabel(db_, "contratstypes", "ct_id", "ct_type", label);
}

int Ruvedovazavu::findQualificationId(const QString &label) const
{
    return lookups::idForLabel(db_, "qualites", "q_id", "q_libelle", label);
}

int Ruvedovazavu::findPropositionLabelId(const QString &label) const
{
    return lookups::idForLabel(db_, "propositionslibelles", "pl_id", "pl_libelle", label);
}

int Ruvedovazavu::findPropositionStatus(const QString &label) const
{
    // Same table as findPropositionLabelId but returns pl_statut, so the returned column need not
    // be an id.
    return lookups::idForLabel(db_, "propositionslibelles", "pl_statut", "pl_libelle", label);
}

int Ruvedovazavu::findGroupId(const QString &label) const
{
    return lookups::idForLabel(db_, "prestations", "p_id", "p_libelle", label);
}

int Ruvedovazavu::findPerformanceId(const QString &label) const
{
    return lookups::idForLabel(db_, "prestationstypes", "pt_id", "pt_libelle", label);
}

int Ruvedovazavu::retrouveCiviliteId(const QString &label) const
{
    return lookups::idForLabel(db_, "civilites", "c_id", "c_civilite_courte", label);
}

int Ruvedovazavu::retrouvePeriodeId(const QString &label) const
{
    return lookups::idForLabel(db_, "periodes", "p_id", "p_libelle", label);
}

int Ruvedovazavu::findDiscountIdFromTitle(const QString &title, const QString &unit) const
{
    return lookups::discountIdFromTitle(db_, title, unit);
}

int Ruvedovazavu::findDelayIdFromNumber(int number, const QString &unit) const
{
    return lookups::delayIdFromNumber(db_, number, unit);
}

QString Ruvedovazavu::retrouveEmploiDepuisId(int id) const
{
    // labelForId takes its columns the other way round: the label column first, then the id column
    // matched.
    return lookups::labelForId(db_, "emplois", "e_emploi", "e_id", id);
}

QString Ruvedovazavu::retrouveEmployeurDepuisId(int id) const
{
    return lookups::labelForId(db_, "employeurs", "e_raison_sociale", "e_id", id);
}

QString Ruvedovazavu::retrouveContratTypeDepuisId(int id) const
{
    return lookups::labelForId(db_, "contratstypes", "ct_type", "ct_id", id);
}

QString Ruvedovazavu::retrouveContratTypeAEDepuisId(int id) const
{
    return lookups::labelForId(db_, "autoentrepreneurtypes", "ae_type", "ae_id", id);
}

QString Ruvedovazavu::retrouveAbattementDepuisId(int id) const { return lookups::abattementDepuisId(db_, id); }

QString Ruvedovazavu::findQualificationFromId(int id) const
{
    return lookups::labelForId(db_, "qualites", "q_libelle", "q_id", id);
}

QString Ruvedovazavu::retrouveSecuriteSocialeTypeDepuisId(int id) const
{
    return lookups::labelForId(db_, "securitesocialetypes", "sst_type", "sst_id", id);
}

QString Ruvedovazavu::retrouveCiviliteDepuisId(int id) const
{
    return lookups::labelForId(db_, "civilites", "c_civilite_courte", "c_id", id);
}

QString Ruvedovazavu::findDiscountAmountFromId(int id) const
{
    // Returns the amount as text, straight from the column.
    return lookups::labelForId(db_, "remises", "r_montant", "r_id", id);
}

QString Ruvedovazavu::findDiscountTypeFromId(int id) const { return lookups::discountTypeFromId(db_, id); }

QString Ruvedovazavu::retrouveEmploiUtilisateur() const { return lookups::emploiUtilisateur(db_); }

int Ruvedovazavu::retrouveAbattementIdUtilisateur() const
{
    // Reads row u_id 1, the single profile row; u_abattement holds an id, not a rate.
    return db_.scalarInt(QStringLiteral("SELECT u_abattement FROM utilisateur WHERE u_id=1;"));
}

QString Ruvedovazavu::retrouveNomUtilisateur() const
{
    return db_.scalarText(QStringLiteral("SELECT u_nom FROM utilisateur WHERE u_id=1;"));
}

int Ruvedovazavu::retrouveIdPeriodeEnCours() const
{
    return db_.scalarInt(QStringLiteral("SELECT u_periode_en_cours FROM utilisateur WHERE u_id=1;"));
}

QDate Ruvedovazavu::retrouveDateNaissanceUtilisateur() const
{
    return conversionDateSQLiteEnNSDate(db_.scalarText(QStringLiteral("SELECT u_naissance FROM utilisateur WHERE u_id=1;")));
}

QDate Ruvedovazavu::retrouveDateOuvertureDroitsUtilisateur() const
{
    return Functions::dateDepuisTexteSQLite(lookups::dateOuvertureDroitsTexte(db_));
}

int Ruvedovazavu::retrouveIdPeriodeLaPlusRecente() const { return lookups::idPeriodeLaPlusRecente(db_); }

QDate Ruvedovazavu::dernierJourDuDernierContrat() const
{
    const QDate opening = retrouveDateOuvertureDroitsUtilisateur();
    // Picks the performed contract (c_effectue=1) starting last on or after the opening of rights
    // and returns its end, so ordering is by start and not by end.
    return conversionDateSQLiteEnNSDate(db_.scalarText(
        QStringLiteral("SELECT c_fin_contrat FROM contrats WHERE (c_debut_contrat >= ?) AND (c_effectue=1) "
                       "ORDER BY c_debut_contrat DESC LIMIT 1;"),
        {opening}));
}

QStringList Ruvedovazavu::tousLesEmplois() const
{
    // No ORDER BY, so the order is whatever the database returns.
    return db_.columnTexts(QStringLiteral("SELECT e_emploi FROM emplois;"));
}

QStringList Ruvedovazavu::tousLesTypes() const
{
    return db_.columnTexts(QStringLiteral("SELECT ct_type FROM contratstypes;"));
}

// ---------------------------------------------------------------- List fillers

void Ruvedovazavu::rempliListeAbattements(PopUpMenu &menu) const
{
    // Cleared first, so a base with no file leaves the menu empty rather than stale.
    menu.removeAllItems();
    if (cheminDuFichier_.isEmpty())
        return;
    lookups::fill(menu, db_, QStringLiteral("SELECT a_id, a_pourcentage FROM abattements ORDER BY a_pourcentage ASC;"),
                  {true, false, nullptr, true});
}

void Ruvedovazavu::fillPerformancesGroups(PopUpMenu &menu) const
{
    // Unlike the rates list, this one has no check on an empty path.
    lookups::fill(menu, db_, QStringLiteral("SELECT p_id, p_libelle FROM prestations ORDER BY p_libelle ASC;"),
                  {true, true, "prestations", true});
}

void Ruvedovazavu::rempliListeDelais(PopUpMenu &menu) const { lookups::fillDelais(menu, db_); }

// ---------------------------------------------------------------- Alerts and known files

void Ruvedovazavu::alerteAvecTitre(const QString &titre, const QString &message, const QString &bouton1,
                                   const QString &bouton2, unsigned style, QObject *fenetre,
                                   std::function<void(int)> selecteur) const
{
    // Const forwarder, so any base object, with or without a file, can raise an alert.
    Functions::alerteAvecTitre(titre, message, bouton1, bouton2, style, fenetre, std::move(selecteur));
}

void Ruvedovazavu::addFileToPreferences(const QString &path) const { Functions::addFileToPreferences(path); }

void Ruvedovazavu::removeFileFromPreferences(const QString &path) const { Functions::removeFileFromPreferences(path); }

bool Ruvedovazavu::isDBOpened(const sql::Connection &connection) const { return Functions::isDBOpened(connection); }
