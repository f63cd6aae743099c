#pragma once
// Class-level helpers. Each operation that needs the dossier takes the data
// file's path, opens a connection for the call and closes it again, so that
// helpers may call one another.

#include "base/Sqlite.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PopUpMenu;
class TextView;
class QObject;

// Three lists of an event's employees: all, paid, not yet paid.
struct EmployesEtPayes {
    QStringList employes;
    QStringList payes;
    QStringList nonPayes;
};

// The span of a period pop-up, as calendar days. Both dates invalid: no
// bound. An empty span (nothing falls in it) has du after au.
struct BornesDePeriode {
    QDate du;
    QDate au;

    bool estVide() const { return du.isValid() && au.isValid() && au < du; }
};

class Functions {
public:
    Functions() = delete;

    // ---- Data access
    static void execSql(const QString &statements, const QString &path);
    static int recordsIn(const QString &table, const QString &path);
    static QString fileExtension() { return QStringLiteral("tm4"); }
    static bool debug() { return false; }

    // ---- Dates. A date is a calendar day: QDate. Stored form
    // "yyyy-MM-dd 00:00:00.000", shown form "dd/MM/yyyy".
    static QString calendarSQLite() { return QStringLiteral("%Y-%m-%d 00:00:00.000"); }
    static QString dateSQLite(const QDate &date);           // stored text, null when invalid
    static QString dateAffichee(const QDate &date);         // "dd/MM/yyyy", null when invalid
    static QDate dateDepuisAffichage(const QString &shown); // "dd/MM/yyyy" to a date
    // Form A: the calendar day of the stored text.
    static QDate convertionDateSQLiteEnNSDate(const QString &stored);
    // Form B: the first 19 characters read as a date and time; the day written.
    static QDate dateDepuisTexteSQLite(const QString &stored);
    // A legal switch date written "2016-08-01 00:00:00 +0100:0".
    static QDate dateLegale(const QString &text);
    static QDate conversionDateAMinuit(const QDate &date);
    // Whole days from the second date to the first, by the calendar.
    static int daysBetween(const QDate &first, const QDate &second);
    // Whole days from start to end, plus 2.
    static int allDaysFrom(const QDate &start, const QDate &end);
    static int joursDansLeMois(int month, int year);
    static QString virguleEnPoint(const QString &text);

    // ---- Label to id (miss 0)
    static int retrouveEmploiId(const QString &label, const QString &path);
    static int retrouveEmployeurId(const QString &name, const QString &path);
    static int retrouveAbattementId(const QString &rate, const QString &path);
    static int retrouveIdTypeAE(const QString &label, const QString &path);
    static int retrouveFraisCategorieIdDepuisLibelle(const QString &label, const QString &path);
    // Takes a label despite its name; contract types only.
    static int retrouveContratTypeWithId(const QString &label, const QString &path);
    // Contract types, then self-employed types.
    static int retrouveContratTypeId(const QString &label, const QString &path);
    static int retrouveQualiteId(const QString &label, const QString &path);
    static int retrouveStructureId(const QString &name, const QString &path);
    static int retrouvePropositionId(const QString &label, const QString &path);
    static int retrouveSecuriteSocialeTypeId(const QString &label, const QString &path);
    static int findDvCategoryId(const QString &label, const QString &path);
    static int findDvOrganismId(const QString &name, const QString &path);
    static int findGroupId(const QString &label, const QString &path);

    // ---- Id to label (miss: null text)
    static QString retrouveEmploiDepuisId(int id, const QString &path);
    static QString retrouveEmployeurDepuisId(int id, const QString &path);
    static QString retrouveFraisCategorieDepuisId(int id, const QString &path);
    static QString retrouveContratTypeDepuisId(int id, const QString &path);
    static QString retrouveAECategorieProWithId(int id, const QString &path);
    static QString retrouveAbattementDepuisId(int id, const QString &path);  // miss "0"
    static QString retrouveQualiteDepuisId(int id, const QString &path);
    static QString findQualificationFromId(int id, const QString &path);
    static QString retrouveStructureDepuisId(int id, const QString &path);
    static QString retrouvePropositionDepuisId(int id, const QString &path);
    static QString retrouveSecuriteSocialeTypeDepuisId(int id, const QString &path);
    static QString findDvOrganismFromId(int id, const QString &path);
    static QString findDvCategoryFromId(int id, const QString &path);
    static QString retrouveCiviliteDepuisId(int id, const QString &path);
    static QString findDiscountAmountFromId(int id, const QString &path);
    static QString findDiscountTypeFromId(int id, const QString &path);  // "%", "€" or ""

    // ---- The user's row
    static QString retrouveEmploiUtilisateurFromFile(const QString &path);
    static int retrouveAbattementIdUtilisateurFromFile(const QString &path);
    static QString retrouveNomUtilisateurFromFile(const QString &path);
    static double retrouveTauxValideUtilisateurFromFile(const QString &path);
    static double retrouvePASFromFile(const QString &path);
    static QString retrouveAdresseUtilisateurFromFile(const QString &path);
    static bool isAnneeBlancheActiveFromFile(const QString &path);
    static bool isAutoEntrepreneurFromFile(const QString &path);
    static bool isPrelevementLiberatoireFromFile(const QString &path);
    static int retrouveAECategorieProFromFile(const QString &path);
    static int retrouveAEActiviteFromFile(const QString &path);
    static bool isMaleFromFile(const QString &path);
    static bool isAlsaceWithFile(const QString &path);
    static bool isMoselleWithFile(const QString &path);
    static int retrouveIdPeriodeEnCoursFromFile(const QString &path);

    // ---- Rights periods
    static QDate dateOuvertureDroitsUtilisateurFromFile(const QString &path);
    static QDate retrouveDateOuvertureDroitsUtilisateurFromFile(const QString &path);
    static QString periodeEnCoursFromFile(const QString &path);
    static QStringList allPeriodsFromFile(const QString &path);
    static int retrouveIdPeriodeLaPlusRecenteFromFile(const QString &path);
    static int retrouveCongesPeriodeEnCoursWithId(int id, const QString &path);
    static int retrouveFranchiseSalairesPeriodeEnCoursWithId(int id, const QString &path);

    static EmployesEtPayes retrouveEmployesEtPayesPourEvenement(int eventId, const QString &path);

    // ---- List fillers
    static void rempliListeTypeContrats(PopUpMenu &menu, const QString &path);
    static void rempliListeEmplois(PopUpMenu &menu, const QString &path);
    static void rempliListeEmployeurs(PopUpMenu &menu, const QString &path);
    static void rempliListeFraisTypes(PopUpMenu &menu, const QString &path);
    static void rempliListeAbattements(PopUpMenu &menu, const QString &path);
    static void rempliListeQualitesEmployeurs(PopUpMenu &menu, const QString &path);
    static void rempliListeContratsModeles(PopUpMenu &menu, const QString &path);
    static void rempliListeStructures(PopUpMenu &menu, const QString &path);
    static void rempliListePropositions(PopUpMenu &menu, const QString &path);
    static void rempliListeActivitesAE(PopUpMenu &menu, const QString &path);

    // ---- Alerts, colours and report writing
    static void alerteAvecTitre(const QString &titre, const QString &message, const QString &bouton1,
                                const QString &bouton2 = QString(), unsigned style = 0, QObject *fenetre = nullptr,
                                std::function<void(int)> selecteur = {});
    static QColor colorWith255sRGBRed(double red, double green, double blue, double alpha);
    static QColor orange();
    static QColor modernGray();
    static QColor modernGrayDarker();
    static QColor modernGrayMoreDarker();
    static QColor blueFromLogoColor();
    static QColor panelHeaderColor();
    static QColor panelBackgroundColor();
    static QColor grayForBackground();
    static QColor blueForBackground();
    static QColor headerColor();
    static QColor headerColorForNew();
    static QColor headerColorForUpdate();
    static QColor retrouveCodeCouleurDepuisEmployeurId(int employerId, const QString &path);
    // Alignment: 0 left, 1 right, 2 centred, 3 justified, 4 natural.
    static void write(const QString &text, double size, const QColor &color, int align, TextView &view);
    static void write(const QString &text, double size, const QColor &color, int align, TextView &view,
                      const QColor &backgroundColor);
    static void ajouteTamponDans(TextView &view);

    static QStringList professions();
    static QStringList sexes();
    static QStringList professionsAE();
    static QStringList mois();

    // ---- Preferred dates of a dossier
    static void enregistreDatePreferee(const QDate &date, const QString &element, const QString &path);
    static void enregistreDatePreferee(const QDate &date, int id, const QString &path);
    static QDate retrouveDatePrefereeWithElement(const QString &element, const QString &path);

    // ---- Known files (the preference "Files")
    static void addFileToPreferences(const QString &path);
    static void removeFileFromPreferences(const QString &path);
    static bool isDBOpened(const sql::Connection &connection);

    // ---- Legal constants and dated helpers of the rules engine
    static int nombreJoursARE() { return 243; }  // a right opened before 2016-08-01
    static int heuresMinimumARealiser() { return 507; }
    static int assimilationTravailSecuriteSociale() { return 5; }
    // 12 for "Artiste", 8 for "Ouvrier" and "Technicien", 12 otherwise.
    static int nombreHeuresParJourPour(const QString &emploi);
    // The class-level table of the hourly minimum wage (last entry 2017).
    static double smicHoraireEnCours(const QDate &date);
    // Monthly social-security ceiling of a year (0 before 2014).
    static double plafondSecuriteSocialePour(int annee);
    // End of the current period plus the social-security extension.
    static QDate retrouveDateFinDePeriodeEnCoursFromFile(const QString &path);
    static int allongementPRAFromFile(const QString &path);

    // ---- Figures shown to the user and printed by the tool. One rule for
    // every figure written with a fixed number of decimals: rounded at that
    // precision, halves away from zero (the cent rule at two decimals), so
    // that a screen, a printout and the tool show the same cent; and a figure
    // that rounds to zero is written without sign: "0,00", never "-0,00".
    // French locale for the user: "1 234,56 €".
    static QString montantEnEuros(double amount);
    static QString nombre(double value, int decimals = 2);
    // The same figure with a dot and no grouping, as the tool prints it: "1234.56".
    static QString chiffres(double value, int decimals = 2);
    // The shortest plain form, up to fifteen significant digits, a dot, no
    // grouping: "25", "12.5", and "0" for any zero.
    static QString nombreCourt(double value);
    // A count and its noun, agreeing as French does: the singular up to 1 (0
    // and 1 alike), the plural from 2 on: "0 jour", "1 jour", "7 jours".
    // The count is written in its plain form (nombreCourt).
    static QString compte(double nombre, const QString &singulier, const QString &pluriel);
    // The noun alone, for a label beside a figure shown elsewhere.
    static QString accordeAuNombre(double nombre, const QString &singulier, const QString &pluriel);

    // ---- Amounts computed and typed
    // Rounded to the cent, the one rounding of every rule that says so: the
    // amount × 100 brought to the nearest whole number, halves away from zero,
    // then divided by 100 (751.125 gives 751.13; 1.005, whose product is just
    // below 100.5, gives 1.00). Empty for a value that is not finite.
    static std::optional<double> montantAuCentime(double value);
    // An amount that a rule writes as text with two decimals ("%.2f") and
    // reads back: printf rounds the stored binary value, so the exact tie
    // 12.125 gives 12.12. Empty for a value that is not finite.
    static std::optional<double> montantADeuxDecimales(double value);
    // The largest amount, in euros, a field takes and a dossier holds, below
    // or above zero: a billion, far above any real figure of a contract, an
    // expense or a payment. Sums of such amounts stay exact to the cent and
    // within what every reader prints.
    static constexpr double montantMaximal = 1e9;
    // The one reading of an amount typed by the user: "," or "." as decimal
    // mark, spaces (no-break ones too) and "€" ignored, empty text reads 0.
    // A power of ten may follow the figure ("1e5" reads 100000, as it
    // writes). Anything else that is not a finite number is refused: empty,
    // and *message says so naming the field (pasUnNombre); a figure past
    // montantMaximal ("1e12") or past what a double holds ("1e400") is said
    // to be too large (nombreTropGrand).
    static std::optional<double> lisMontantSaisi(const QString &texte, const QString &champ,
                                                 QString *message = nullptr);
    // The same reading for a count (hours, days, persons), which its caller
    // bounds in its own words: any finite figure.
    static std::optional<double> lisNombreSaisi(const QString &texte, const QString &champ,
                                                QString *message = nullptr);
    // "« Montant » est trop grand."
    static QString nombreTropGrand(const QString &champ);
    // "« Montant » doit être un nombre."
    static QString pasUnNombre(const QString &champ);

    // ---- The spans of the period pop-ups
    // kind 0: every day (no bound); 1: the reference period of the open
    // rights, from the opening of rights to the end of the current period
    // lengthened by its social-security periods (empty without a current
    // period); 2: 1 January to 31 December of today's year; 3: du to au as
    // given. Another kind gives an empty span.
    static BornesDePeriode bornesDePeriode(int kind, const QString &path, const QDate &today, const QDate &du = {},
                                           const QDate &au = {});
};
