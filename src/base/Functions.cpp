/*
 * Class-level helpers over a data file named by its path. Each call opens a connection of its own
 * for its query, so nothing is kept between calls. Most of them map a label to its row id or back
 * through the lookups helpers, or read a column of the user's row (u_id 1). Others convert between
 * stored, shown and legal date texts, fill pop-up menus from a table, or keep the settings' list
 * of known files. An unreadable date comes back as an invalid QDate.
 */
#include "base/Functions.h"

#include "base/Lookups.h"
#include "base/PopUpMenu.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include <QTime>

namespace {

sql::Connection openFile(const QString &path)
{
    // A class-level helper opens the file as a record object does, never
    // creating it: a missing file is no empty dossier. An empty path opens
    // nothing and every query misses.
    return sql::Connection(path, sql::OpenMode::ReadWrite);
}

// The integer value of a text, stopping at the first character that is not a digit.
int leadingInt(const QString &text, int from, int length)
{
    // Only the slice of length characters from from is read. leadingInt("2016-03-07", 5, 2) reads
    // "03" and gives 3. Leading blanks and one sign are allowed. A slice with no digit, or one
    // past the end of the text, gives 0.
    const QString part = text.mid(from, length);
    int value = 0;
    int i = 0;
    while (i < part.size() && part.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < part.size() && (part.at(i) == QLatin1Char('-') || part.at(i) == QLatin1Char('+'))) {
        negative = part.at(i) == QLatin1Char('-');
        ++i;
    }
    for (; i < part.size() && part.at(i).isDigit(); ++i)
        value = value * 10 + part.at(i).digitValue();
    return negative ? -value : value;
}

} // namespace

// ---------------------------------------------------------------- Data access

void Functions::execSql(const QString &statements, const QString &path)
{
    // The result of exec is dropped, so the caller learns nothing of a failure.
    sql::Connection db = openFile(path);
    db.exec(statements);
}

int Functions::recordsIn(const QString &table, const QString &path)
{
    sql::Connection db = openFile(path);
    // The table name is written into the statement text, since SQL binds values and not names, so
    // it must be a name the program supplies itself.
    return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table));
}

// ---------------------------------------------------------------- Dates

QString Functions::dateSQLite(const QDate &date) { return sql::storedDate(date); }

QString Functions::dateAffichee(const QDate &date)
{
    // An invalid date gives a null string and no partly formatted text.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate Functions::dateDepuisAffichage(const QString &shown)
{
    // Surrounding blanks are trimmed. "07/03/2016" gives 7 March 2016, while "7/3/2016" is invalid
    // because dd and MM ask for two digits each.
    return QDate::fromString(shown.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QDate Functions::convertionDateSQLiteEnNSDate(const QString &stored)
{
    if (stored.isEmpty())
        return QDate();
    // Year, month and day are read at offsets 0, 5 and 8 whatever the separators are. "2016-03-07
    // 12:00:00" gives 7 March 2016. A text too short or with a bad field, such as month 0, yields
    // an invalid QDate.
    return QDate(leadingInt(stored, 0, 4), leadingInt(stored, 5, 2), leadingInt(stored, 8, 2));
}

QDate Functions::dateDepuisTexteSQLite(const QString &stored)
{
    // Needs the full "yyyy-MM-dd HH:mm:ss" stamp. A date-only "2016-03-07" has 10 characters and
    // gives an invalid date, which convertionDateSQLiteEnNSDate would still read.
    if (stored.size() < 19)
        return QDate();
    const QDateTime parsed = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return parsed.isValid() ? parsed.date() : QDate();
}

QDate Functions::dateLegale(const QString &text)
{
    // Anything after the tenth character, such as a time, is ignored.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

// QDate holds no time of day, so the date comes back unchanged.
QDate Functions::conversionDateAMinuit(const QDate &date) { return date; }

int Functions::daysBetween(const QDate &first, const QDate &second)
{
    if (!first.isValid() || !second.isValid())
        return 0;
    // Counts from second to first. With first 10 March and second 1 March the result is 9, and the
    // reverse gives -9. An invalid date gives 0.
    return int(second.daysTo(first));
}

int Functions::allDaysFrom(const QDate &start, const QDate &end)
{
    if (!start.isValid() || !end.isValid())
        return 2;
    // With start 1 March and end 3 March the result is 4. An invalid bound gives 2, as equal
    // bounds do.
    return int(start.daysTo(end)) + 2;
}

int Functions::joursDansLeMois(int month, int year)
{
    // February follows QDate's leap rule: 2000 gives 29 and 1900 gives 28. A month outside 1 to 12
    // gives 0.
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

QString Functions::virguleEnPoint(const QString &text)
{
    QString copy = text;
    // Every comma becomes a point, so "1,5" gives "1.5" and "1,000,5" gives "1.000.5".
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
    return copy;
}

// ---------------------------------------------------------------- Label to id

int Functions::retrouveEmploiId(const QString &label, const QString &path)
{
    // This lookup and the ones after it differ only in the table, id column and label column
    // passed to lookups::idForLabel. What an unknown label gives is decided there.
    return lookups::idForLabel(openFile(path), "emplois", "e_id", "e_emploi", label);
}

int Functions::retrouveEmployeurId(const QString &name, const QString &path)
{
    return lookups::idForLabel(openFile(path), "employeurs", "e_id", "e_raison_sociale", name);
}

int Functions::retrouveAbattementId(const QString &rate, const QString &path)
{
    return lookups::idForLabel(openFile(path), "abattements", "a_id", "a_pourcentage", rate);
}

int Functions::retrouveIdTypeAE(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "autoentrepreneurtypes", "ae_id", "ae_type", label);
}

int Functions::retrouveFraisCategorieIdDepuisLibelle(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "fraistypes", "ft_id", "ft_type", label);
}

int Functions::retrouveContratTypeWithId(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "contratstypes", "ct_id", "ct_type", label);
}

int Functions::retrouveContratTypeId(const QString &label, const QString &path)
{
    // Unlike retrouveContratTypeWithId, which reads contratstypes alone, this goes through
    // lookups::contratTypeOuTypeAEId.
    return lookups::contratTypeOuTypeAEId(openFile(path), label);
}

int Functions::retrouveQualiteId(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "qualites", "q_id", "q_libelle", label);
}

int Functions::retrouveStructureId(const QString &name, const QString &path)
{
    return lookups::idForLabel(openFile(path), "structures", "s_id", "s_nom", name);
}

int Functions::retrouvePropositionId(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "propositionslibelles", "pl_id", "pl_libelle", label);
}

int Functions::retrouveSecuriteSocialeTypeId(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "securitesocialetypes", "sst_id", "sst_type", label);
}

int Functions::findDvCategoryId(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "droitsvoisinstypes", "dvt_id", "dvt_type", label);
}

int Functions::findDvOrganismId(const QString &name, const QString &path)
{
    return lookups::idForLabel(openFile(path), "droitsvoisinsorganismes", "dvo_id", "dvo_nom", name);
}

int Functions::findGroupId(const QString &label, const QString &path)
{
    return lookups::idForLabel(openFile(path), "prestations", "p_id", "p_libelle", label);
}

// ---------------------------------------------------------------- Id to label

QString Functions::retrouveEmploiDepuisId(int id, const QString &path)
{
    // labelForId takes its columns in the reverse order of idForLabel: the label column first,
    // then the id column.
    return lookups::labelForId(openFile(path), "emplois", "e_emploi", "e_id", id);
}

QString Functions::retrouveEmployeurDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "employeurs", "e_raison_sociale", "e_id", id);
}

QString Functions::retrouveFraisCategorieDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "fraistypes", "ft_type", "ft_id", id);
}

QString Functions::retrouveContratTypeDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "contratstypes", "ct_type", "ct_id", id);
}

QString Functions::retrouveAECategorieProWithId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "autoentrepreneurtypes", "ae_type", "ae_id", id);
}

QString Functions::retrouveAbattementDepuisId(int id, const QString &path)
{
    // Abatements, and discount types further down, have dedicated helpers in lookups and do not
    // use labelForId.
    return lookups::abattementDepuisId(openFile(path), id);
}

QString Functions::retrouveQualiteDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "qualites", "q_libelle", "q_id", id);
}

// The same answer as retrouveQualiteDepuisId, read from qualites.
QString Functions::findQualificationFromId(int id, const QString &path) { return retrouveQualiteDepuisId(id, path); }

QString Functions::retrouveStructureDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "structures", "s_nom", "s_id", id);
}

QString Functions::retrouvePropositionDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "propositionslibelles", "pl_libelle", "pl_id", id);
}

QString Functions::retrouveSecuriteSocialeTypeDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "securitesocialetypes", "sst_type", "sst_id", id);
}

QString Functions::findDvOrganismFromId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "droitsvoisinsorganismes", "dvo_nom", "dvo_id", id);
}

QString Functions::findDvCategoryFromId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "droitsvoisinstypes", "dvt_type", "dvt_id", id);
}

QString Functions::retrouveCiviliteDepuisId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "civilites", "c_civilite_courte", "c_id", id);
}

QString Functions::findDiscountAmountFromId(int id, const QString &path)
{
    return lookups::labelForId(openFile(path), "remises", "r_montant", "r_id", id);
}

QString Functions::findDiscountTypeFromId(int id, const QString &path)
{
    return lookups::discountTypeFromId(openFile(path), id);
}

// ---------------------------------------------------------------- The user's row

namespace {
// Each user-row reader puts one column name in place of %1 and reads the single user row, id 1.
const QString userColumn = QStringLiteral("SELECT %1 FROM utilisateur WHERE u_id=1;");
}

QString Functions::retrouveEmploiUtilisateurFromFile(const QString &path)
{
    return lookups::emploiUtilisateur(openFile(path));
}

int Functions::retrouveAbattementIdUtilisateurFromFile(const QString &path)
{
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_abattement")));
}

QString Functions::retrouveNomUtilisateurFromFile(const QString &path)
{
    return openFile(path).scalarText(userColumn.arg(QStringLiteral("u_nom")));
}

double Functions::retrouveTauxValideUtilisateurFromFile(const QString &path)
{
    return openFile(path).scalarDouble(userColumn.arg(QStringLiteral("u_taux_valide")));
}

double Functions::retrouvePASFromFile(const QString &path)
{
    return openFile(path).scalarDouble(userColumn.arg(QStringLiteral("u_pas")));
}

QString Functions::retrouveAdresseUtilisateurFromFile(const QString &path)
{
    sql::Connection db = openFile(path);
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT u_adresse, u_codepostal, u_commune FROM utilisateur WHERE u_id=1;"));
    if (!query.next())
        return QString();
    // Address, postcode and commune are joined by single spaces, empty parts included, so a
    // missing postcode leaves two spaces in a row. No user row gives an empty string.
    return QStringLiteral("%1 %2 %3").arg(query.columnText(0), query.columnText(1), query.columnText(2));
}

bool Functions::isAnneeBlancheActiveFromFile(const QString &path)
{
    // These flags count as set only when stored as exactly 1. A value of 2, or any other value,
    // reads as not set.
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_annee_blanche"))) == 1;
}

bool Functions::isAutoEntrepreneurFromFile(const QString &path)
{
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_autoentrepreneur_flag"))) == 1;
}

bool Functions::isPrelevementLiberatoireFromFile(const QString &path)
{
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_ae_prelevementliberatoire"))) == 1;
}

int Functions::retrouveAECategorieProFromFile(const QString &path)
{
    // An empty path answers 1 without opening anything. retrouveAEActiviteFromFile does the same
    // with 3.
    if (path.isEmpty())
        return 1;
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_ae_categoriepro")));
}

int Functions::retrouveAEActiviteFromFile(const QString &path)
{
    if (path.isEmpty())
        return 3;
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_ae_activite")));
}

bool Functions::isMaleFromFile(const QString &path)
{
    // True only when u_civilite_id is 3.
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_civilite_id"))) == 3;
}

namespace {
QString postcodeOf(const QString &path)
{
    // Opened read-only, unlike the other user-row readers.
    return sql::Connection(path, sql::OpenMode::ReadOnly).scalarText(userColumn.arg(QStringLiteral("u_codepostal")));
}
} // namespace

bool Functions::isAlsaceWithFile(const QString &path)
{
    const QString postcode = postcodeOf(path);
    // The postcode must be exactly five characters: "67000" and "68100" count, but "6700" and
    // "670000" do not. Moselle below checks "57" the same way.
    return postcode.size() == 5 && (postcode.startsWith(QStringLiteral("67")) || postcode.startsWith(QStringLiteral("68")));
}

bool Functions::isMoselleWithFile(const QString &path)
{
    const QString postcode = postcodeOf(path);
    return postcode.size() == 5 && postcode.startsWith(QStringLiteral("57"));
}

int Functions::retrouveIdPeriodeEnCoursFromFile(const QString &path)
{
    return openFile(path).scalarInt(userColumn.arg(QStringLiteral("u_periode_en_cours")));
}

// ---------------------------------------------------------------- Rights periods

QDate Functions::dateOuvertureDroitsUtilisateurFromFile(const QString &path)
{
    // Reads the same stored text as the method below, but parsed another way. Here the full
    // 19-character stamp is needed, while the method below reads fixed offsets and accepts a
    // date-only text.
    return dateDepuisTexteSQLite(lookups::dateOuvertureDroitsTexte(openFile(path)));
}

QDate Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(const QString &path)
{
    return convertionDateSQLiteEnNSDate(lookups::dateOuvertureDroitsTexte(openFile(path)));
}

QString Functions::periodeEnCoursFromFile(const QString &path) { return lookups::periodeEnCours(openFile(path)); }

QStringList Functions::allPeriodsFromFile(const QString &path)
{
    // Most recent first, by start date.
    return openFile(path).columnTexts(QStringLiteral("SELECT p_libelle FROM periodes ORDER BY p_date_debut DESC;"));
}

int Functions::retrouveIdPeriodeLaPlusRecenteFromFile(const QString &path)
{
    return lookups::idPeriodeLaPlusRecente(openFile(path));
}

QDate Functions::retrouveDateFinDePeriodeEnCoursFromFile(const QString &path)
{
    const lookups::PeriodeEnCours periode = lookups::bornesPeriodeEnCours(sql::Connection(path, sql::OpenMode::ReadWrite));
    // Without a valid stored end there is no date. allongementPRAFromFile likewise gives 0 then,
    // whatever extension is stored.
    return periode.fin.isValid() ? periode.finAllongee() : QDate();
}

int Functions::allongementPRAFromFile(const QString &path)
{
    const lookups::PeriodeEnCours periode = lookups::bornesPeriodeEnCours(sql::Connection(path, sql::OpenMode::ReadWrite));
    return periode.fin.isValid() ? periode.allongement : 0;
}

BornesDePeriode Functions::bornesDePeriode(int kind, const QString &path, const QDate &today, const QDate &du,
                                           const QDate &au)
{
    // An empty span: every stored day sorts outside it.
    const BornesDePeriode vide{QDate(2, 1, 1), QDate(1, 1, 1)};
    switch (kind) {
    case 0:
        // Kind 0 gives a value-initialised BornesDePeriode.
        return {};
    case 1: {
        // With no file, or without both stored bounds of the current period, the span is the empty
        // one.
        if (path.isEmpty())
            return vide;
        const lookups::PeriodeEnCours periode =
            lookups::bornesPeriodeEnCours(sql::Connection(path, sql::OpenMode::ReadOnly));
        if (!periode.debut.isValid() || !periode.fin.isValid())
            return vide;
        // The end is the extended end from finAllongee, not the stored one.
        return {periode.debut, periode.finAllongee()};
    }
    case 2:
        // The whole calendar year of today, 1 January to 31 December.
        return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    case 3:
        // Taken as given, without any check on their order or validity.
        return {du, au};
    default:
        return vide;
    }
}

int Functions::retrouveCongesPeriodeEnCoursWithId(int id, const QString &path)
{
    // Reads p_conges of the period with that id, which need not be the current period.
    return openFile(path).scalarInt(QStringLiteral("SELECT p_conges FROM periodes WHERE p_id = ?;"), {id});
}

int Functions::retrouveFranchiseSalairesPeriodeEnCoursWithId(int id, const QString &path)
{
    return openFile(path).scalarInt(QStringLiteral("SELECT p_franchise_salaires FROM periodes WHERE p_id = ?;"), {id});
}

EmployesEtPayes Functions::retrouveEmployesEtPayesPourEvenement(int eventId, const QString &path)
{
    EmployesEtPayes result;
    sql::Connection db = openFile(path);
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT ep_salaries, ep_payes FROM evenementspaiements WHERE ep_evenement_id = ?;"));
    query.bindAll({eventId});
    // No payment row, or an empty salaried list, returns a result with all three lists empty.
    if (!query.next())
        return result;
    const QString salaries = query.columnText(0);
    if (salaries.isEmpty())
        return result;
    result.employes = salaries.split(QLatin1Char(','));
    result.payes = query.columnText(1).split(QLatin1Char(','));
    // Names are compared whole. Salaried "A,B,C" with paid "B" gives non-paid A and C. A blank
    // after a comma makes " B" differ from "B".
    for (const QString &employe : result.employes)
        if (!result.payes.contains(employe))
            result.nonPayes.append(employe);
    return result;
}

// ---------------------------------------------------------------- List fillers

namespace {

void fillFromFile(PopUpMenu &menu, const QString &path, const QString &statement, const lookups::FillRule &rule)
{
    // With no file, a menu is cleared only when its rule asks to be emptied first. Any other menu
    // keeps its items.
    if (path.isEmpty()) {
        if (rule.emptiesFirst)
            menu.removeAllItems();
        return;
    }
    lookups::fill(menu, sql::Connection(path, sql::OpenMode::ReadOnly), statement, rule);
}

} // namespace

void Functions::rempliListeTypeContrats(PopUpMenu &menu, const QString &path)
{
    // Empty braces: every field of lookups::FillRule takes its default.
    fillFromFile(menu, path, QStringLiteral("SELECT ct_id, ct_type FROM contratstypes ORDER BY ct_type ASC;"), {});
}

void Functions::rempliListeEmplois(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT e_id, e_emploi FROM emplois ORDER BY e_emploi ASC;"),
                 {false, true, "emplois", false});
}

void Functions::rempliListeEmployeurs(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT e_id, e_raison_sociale FROM employeurs ORDER BY e_raison_sociale ASC;"),
                 {true, true, "employeurs", false});
}

void Functions::rempliListeFraisTypes(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT ft_id, ft_type FROM fraistypes ORDER BY ft_type ASC;"),
                 {false, true, "fraistypes", false});
}

void Functions::rempliListeAbattements(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT a_id, a_pourcentage FROM abattements ORDER BY a_pourcentage ASC;"),
                 {false, true, "abattements", false});
}

void Functions::rempliListeQualitesEmployeurs(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT q_id, q_libelle FROM qualites ORDER BY q_libelle ASC;"), {});
}

void Functions::rempliListeContratsModeles(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT cm_id, cm_libelle FROM contratsmodeles ORDER BY cm_libelle ASC;"), {});
}

void Functions::rempliListeStructures(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT s_id, s_nom FROM structures ORDER BY s_nom ASC;"),
                 {true, true, "structures", false});
}

void Functions::rempliListePropositions(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT pl_id, pl_libelle FROM propositionslibelles ORDER BY pl_libelle ASC;"),
                 {true, true, "propositionslibelles", false});
}

void Functions::rempliListeActivitesAE(PopUpMenu &menu, const QString &path)
{
    fillFromFile(menu, path, QStringLiteral("SELECT aea_id, aea_activite FROM autoentrepreneuractivites ORDER BY aea_id ASC;"),
                 {false, true, "autoentrepreneuractivites", false});
}

// ---------------------------------------------------------------- Preferred dates

void Functions::enregistreDatePreferee(const QDate &date, const QString &element, const QString &path)
{
    // This is UPDATE only: an element with no row yet is not created, and the result of exec is
    // dropped.
    openFile(path).exec(QStringLiteral("UPDATE datesPeriodesPreferees SET dpp_date=? WHERE dpp_element = ?;"),
                        {date, element});
}

void Functions::enregistreDatePreferee(const QDate &date, int id, const QString &path)
{
    openFile(path).exec(QStringLiteral("UPDATE datesPeriodesPreferees SET dpp_date=? WHERE dpp_id=?;"), {date, id});
}

QDate Functions::retrouveDatePrefereeWithElement(const QString &element, const QString &path)
{
    // Goes through dateDepuisTexteSQLite, so a stored date shorter than 19 characters reads as
    // invalid.
    return dateDepuisTexteSQLite(openFile(path).scalarText(
        QStringLiteral("SELECT dpp_date FROM datesPeriodesPreferees WHERE dpp_element = ?;"), {element}));
}

// ---------------------------------------------------------------- Known files

void Functions::addFileToPreferences(const QString &path)
{
    // An empty path is never recorded. A path already listed, compared exactly with case included,
    // is not added twice.
    if (path.isEmpty())
        return;
    QStringList files = prefs::readList(QStringLiteral("Files"));
    if (!files.contains(path)) {
        files.append(path);
        prefs::writeList(QStringLiteral("Files"), files);
    }
    // Written at once: a crash must not forget a file just created or opened.
    settings::store().sync();
}

void Functions::removeFileFromPreferences(const QString &path)
{
    QStringList files = prefs::readList(QStringLiteral("Files"));
    // removeAll drops every copy of the path. The settings are written only when at least one copy
    // was there.
    if (files.removeAll(path) > 0) {
        prefs::writeList(QStringLiteral("Files"), files);
        settings::store().sync();
    }
}

bool Functions::isDBOpened(const sql::Connection &connection)
{
    // True only when a count over contrats can be prepared and run. The count itself is never
    // read.
    return connection.prepare(QStringLiteral("SELECT COUNT(*) FROM contrats;")).exec();
}
