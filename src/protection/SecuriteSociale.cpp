/*
 * Reads the social-security periods and the contracts of a dossier and turns them into list rows,
 * the incidence of a period on unemployment rights, and the entitlement grid. The static helpers
 * (day counts, choice of rules, incidence, the bare grid) need no connection. listeLesPeriodesV4
 * and verifieLesDroits query through db_, which only the path constructor opens, and only for a
 * non-empty path. verifieLesDroits writes its answers into a fresh copy of grilleDesDroits by row
 * position, so the two must keep the same row order.
 */
#include "protection/SecuriteSociale.h"

#include "base/Functions.h"
#include "rules/FiltreContrats.h"
#include "rules/JoursIndemnises.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString Oui = QStringLiteral("Oui");
const QString Non = QStringLiteral("Non");

QString ouiNon(bool condition) { return condition ? Oui : Non; }

// The plain yyyy-MM-dd text that the queries compare stored dates against.
QString jourSeul(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Amounts and thresholds meet in cents, each rounded to the cent, so that an
// included bound stays included whatever the binary value of the product.
qint64 centimes(double montant)
{
    const std::optional<double> arrondi = Functions::montantAuCentime(montant);
    // A value that cannot be rounded counts as 0 cents. Otherwise 1234.5 gives 123450.
    return arrondi ? std::llround(*arrondi * 100.0) : 0;
}

bool atteint(double somme, double multipleDuSmic, double smic)
{
    // Both sides are rounded to the cent before comparing. With an hourly minimum wage of 11.65,
    // 1015 × 11.65 is 11824.75, so a sum of exactly 11824.75 reaches it even if the product's
    // double lands a hair above.
    return centimes(somme) >= centimes(multipleDuSmic * smic);
}

} // namespace

QString RightsGridRow::valeur(const QString &identifiant) const
{
    // Each identifier is matched as exact text; an unknown one gives an empty string.
    if (identifiant == QStringLiteral("Libellé Gauche"))
        return libelleGauche;
    if (identifiant == QStringLiteral("OuiNon Gauche"))
        return ouiNonGauche;
    if (identifiant == QStringLiteral("Libellé Droit"))
        return libelleDroit;
    if (identifiant == QStringLiteral("OuiNon Droit"))
        return ouiNonDroit;
    return QString();
}

SecuriteSociale::SecuriteSociale() = default;

// Only a non-empty path is opened; every record field keeps its default either way.
SecuriteSociale::SecuriteSociale(const QString &path)
{
    if (!path.isEmpty())
        ouvreLeFichier(path);
}

QStringList SecuriteSociale::tousLesTypes() const
{
    return db_.columnTexts(QStringLiteral("SELECT sst_type FROM securitesocialetypes;"));
}

QList<std::pair<int, QString>> SecuriteSociale::tousLesTypesAvecIds() const
{
    QList<std::pair<int, QString>> types;
    sql::Statement query = db_.prepare(QStringLiteral("SELECT sst_id, sst_type FROM securitesocialetypes;"));
    while (query.next())
        types.append({query.columnInt(0), query.isNull(1) ? QStringLiteral("") : query.columnText(1)});
    return types;
}

// ---------------------------------------------------------------- Incidence

int SecuriteSociale::nombreDeJours(const QDate &debut, const QDate &fin)
{
    if (!debut.isValid() || !fin.isValid())
        return 0;
    // Both ends count: the 1st to the 3rd gives 3 days. The 5th to the 3rd gives -2 + 1 = -1.
    return int(debut.daysTo(fin)) + 1;
}

SecuriteSociale::Regles SecuriteSociale::reglesPour(const QDate &finDeDroits)
{
    // The switch instant is midnight of 1 August 2016 in France: an end of
    // rights on that calendar day is on or after it.
    const QDate bascule = Functions::dateLegale(QStringLiteral("2016-08-01 00:00:00 +0100:0"));
    // An invalid date, such as a dossier with no end of rights, falls under the earlier rules.
    return finDeDroits.isValid() && finDeDroits >= bascule ? Regles::Depuis2016 : Regles::Anterieures;
}

SecuriteSociale::Regles SecuriteSociale::reglesDuDossier(const QString &path)
{
    return reglesPour(regles::dateDeFinDeDroitsFromFile(path));
}

SecuriteSociale::Incidence SecuriteSociale::calculeIncidence(Regles regles, int typeId, int jours, int suspendus,
                                                             bool ald)
{
    // Negative day counts become 0 and suspended days are clamped into 0..d. So 10 days with 14
    // suspended reads as 10 suspended.
    const int d = std::max(0, jours);
    const int s = std::clamp(suspendus, 0, d);
    // Accident, maternity and paternity credit days. Any type other than these and illness has no
    // incidence at all ({0, 0}).
    const bool credite = typeId == AccidentDuTravail || typeId == Maternite || typeId == Paternite;
    if (typeId != Maladie && !credite)
        return {};
    // Earlier rules: an illness of 10 days with 3 suspended credits 3 and lengthens the reference
    // period by 7. Under these rules the ald flag plays no part, and the credited types credit
    // every day.
    if (regles == Regles::Anterieures) {
        if (typeId == Maladie)
            return {s, d - s};
        return {d, 0};
    }
    // From 2016, any suspended day means only those days are credited, for every type kept above,
    // and the period is not lengthened: 10 days with 3 suspended gives {3, 0}.
    if (s >= 1)
        return {s, 0};  // a long illness that suspended working days credits those days, as an ordinary one
    // With no suspended day, an ordinary illness lengthens the period by all its days (10 gives
    // {0, 10}). A long illness or a credited type credits all its days instead.
    if (typeId == Maladie && !ald)
        return {0, d};
    return {d, 0};
}

bool SecuriteSociale::typeSansIndemnites(int typeId)
{
    // Pharmacy is listed here as well as the three credited types, so the form treats it the same
    // way.
    return typeId == AccidentDuTravail || typeId == Maternite || typeId == Paternite || typeId == Pharmacie;
}

// ---------------------------------------------------------------- The list

QList<QVariantMap> SecuriteSociale::listeLesPeriodesV4(int filtre, int typeId, const QString &classement,
                                                        const QDate &du, const QDate &au, const QDate &aujourdhui)
{
    QList<QVariantMap> lignes;
    std::vector<sql::Arg> args;
    QStringList conditions;
    switch (filtre) {
    case 1: {
        // In both dated filters a missing bound returns no row at all rather than running the
        // query without that condition.
        const QDate ouverture = retrouveDateOuvertureDroitsUtilisateur();
        const QDate fin = retrouveDateFinDePeriodeEnCours();
        conditions << regles::entreLesJours("ss_debut");
        regles::ajouteLesJours(args, ouverture, fin);
        if (!ouverture.isValid() || !fin.isValid())
            return lignes;
        break;
    }
    case 2: {
        // The local calendar year of today.
        const QDate premier(aujourdhui.year(), 1, 1);
        conditions << QStringLiteral("(ss_debut >= ? AND ss_debut < ?)");
        args.emplace_back(jourSeul(premier));
        args.emplace_back(jourSeul(premier.addYears(1)));
        break;
    }
    case 3:
        // Same condition as filter 1, with the caller's dates as the bounds.
        conditions << regles::entreLesJours("ss_debut");
        regles::ajouteLesJours(args, du, au);
        if (!du.isValid() || !au.isValid())
            return lignes;
        break;
    default:
        break;
    }
    // typeId 0 adds no condition, so every type is taken.
    if (typeId != 0) {
        conditions << QStringLiteral("ss_type_id = ?");
        args.emplace_back(typeId);
    }
    // All conditions are joined with AND after a single WHERE; with none, the query reads every
    // row.
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const QString ordre = classement == QStringLiteral("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // ss_id, taken in the same direction, orders periods that start on the same day. The LEFT JOIN
    // keeps a period whose type row is gone; its null label becomes empty text through the texte
    // helper below.
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT ss_id, ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, ss_nbre_jours_suspendus, "
                       "ss_total_ij, ss_ald, ss_rembourse_mutuelle, sst_type FROM securitesociale "
                       "LEFT JOIN securitesocialetypes ON sst_id = ss_type_id%1 ORDER BY ss_debut %2, ss_id %2;")
            .arg(where, ordre));
    query.bindAll(args);
    const auto texte = [&query](int column) {
        return query.isNull(column) ? QStringLiteral("") : query.columnText(column);
    };
    while (query.next()) {
        const QString debut = texte(1);
        const QString fin = texte(2);
        QVariantMap ligne;
        ligne.insert(QStringLiteral("Id Securite Sociale"), query.columnInt(0));
        // "Debut" and "Fin" are display dates. The raw SQLite text is kept beside them under its
        // own keys, for sorting and comparisons by callers.
        ligne.insert(QStringLiteral("Debut"), Functions::dateAffichee(conversionDateSQLiteEnNSDate(debut)));
        ligne.insert(QStringLiteral("Fin"), Functions::dateAffichee(conversionDateSQLiteEnNSDate(fin)));
        ligne.insert(QStringLiteral("Date Debut SQLite"), debut);
        ligne.insert(QStringLiteral("Date Fin SQLite"), fin);
        ligne.insert(QStringLiteral("Type"), query.columnInt(3));
        ligne.insert(QStringLiteral("Type Detail"), texte(10));
        ligne.insert(QStringLiteral("Note"), texte(4));
        ligne.insert(QStringLiteral("Rembourse"), query.columnInt(5));
        ligne.insert(QStringLiteral("Journees Suspendues"), query.columnInt(6));
        ligne.insert(QStringLiteral("Total I.J."), query.columnDouble(7));
        ligne.insert(QStringLiteral("ALD"), query.columnInt(8));
        ligne.insert(QStringLiteral("Remboursement Mutuelle"), query.columnInt(9));
        // Any string value still null is replaced by an empty string, so each text key holds a
        // non-null QString.
        for (auto it = ligne.begin(); it != ligne.end(); ++it) {
            if (it.value().typeId() == QMetaType::QString && it.value().toString().isNull())
                it.value() = QStringLiteral("");
        }
        lignes.append(ligne);
    }
    return lignes;
}

// ---------------------------------------------------------------- Entitlement check

QList<RightsGridRow> SecuriteSociale::grilleDesDroits()
{
    return {
        {QStringLiteral("Indemnités journalières"), QStringLiteral(""), QStringLiteral("Prises en charge possibles"),
         QStringLiteral("")},
        {QStringLiteral("Maladie (<= 6 mois)"), QStringLiteral(""), QStringLiteral("Remboursement de frais médicaux"),
         QStringLiteral("")},
        {QStringLiteral("Maladie (> 6 mois)"), QStringLiteral(""), QStringLiteral("Accident du travail"),
         QStringLiteral("")},
        {QStringLiteral("Maternité / Paternité"), QStringLiteral(""), QStringLiteral("Maladie professionnelle"),
         QStringLiteral("")},
    };
}

std::optional<VerificationDesDroits> SecuriteSociale::verifieLesDroits(const QDate &date) const
{
    // No valid date, or no contract at all in the file, means no check. A caller such as
    // composeSectionPdf then prints the bare grid.
    if (!date.isValid() || db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")) == 0)
        return std::nullopt;

    VerificationDesDroits resultat;
    SommesDesDroits &s = resultat.sommes;

    // The minimum wage of the last day of the latest done contract of the
    // current rights, else of their opening.
    s.dateDuSmic = dernierJourDuDernierContrat();
    if (!s.dateDuSmic.isValid())
        s.dateDuSmic = retrouveDateOuvertureDroitsUtilisateur();
    s.smic = smicHoraireEnCours(s.dateDuSmic);

    // The sliding windows keep SQLite's month arithmetic on the stored text of
    // the date, worked out once; the year and quarter start on calendar days.
    QStringList bornes;
    // ?1 is reused for all six bounds. For a date of 15 March they are: 1 March; 16 February; 365
    // days earlier; 16 March of the year before; 16 December of the year before; and 16 March, the
    // exclusive end.
    sql::Statement dates = db_.prepare(QStringLiteral(
        "SELECT date(?1, 'start of month'), date(?1, '-1 month', '+1 day'), date(?1, '-365 day'), "
        "date(?1, '-12 month', '+1 day'), date(?1, '-3 month', '+1 day'), date(?1, '+1 day');"));
    dates.bindAll({sql::storedDate(date)});
    if (dates.next()) {
        for (int i = 0; i < 6; ++i)
            bornes << dates.columnText(i);
    }
    dates.finalize();
    // If SQLite returns no row, the check is abandoned rather than run with missing bounds.
    if (bornes.size() != 6)
        return std::nullopt;
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QString mois = bornes[0], trenteJours = bornes[1], jours365 = bornes[2], douzeMois = bornes[3],
                  troisMois = bornes[4], lendemain = bornes[5];
    const QString annee = QDate(date.year(), 1, 1).toString(format);
    // The quarter starts in month 1, 4, 7 or 10. A date in May gives ((5 - 1) / 3) * 3 + 1 = 4,
    // that is April.
    const QString trimestre = QDate(date.year(), ((date.month() - 1) / 3) * 3 + 1, 1).toString(format);
    // yyyy-MM-dd text sorts in calendar order, so the smallest bound is the widest window's start.
    // It becomes the lower end of the single query, and lendemain makes contracts starting on the
    // check date count.
    const QString premier = std::min({mois, trenteJours, jours365, douzeMois, troisMois, annee, trimestre});

    // One pass over the done contracts of the widest window; the sums of each
    // window are taken as SQLite would take them, then read as the rules say.
    double hm = 0, h30 = 0, h365 = 0, hy = 0, hq = 0, h3 = 0, sm = 0, s30 = 0, sy = 0, s12 = 0;
    sql::Statement query = db_.prepare(QStringLiteral(
        "SELECT c_debut_contrat, c_nbre_heures, c_salaire_brut FROM contrats "
        "WHERE c_effectue = 1 AND c_debut_contrat >= ? AND c_debut_contrat < ?;"));
    query.bindAll({premier, lendemain});
    while (query.next()) {
        const QString debut = query.columnText(0);
        const double heures = query.columnDouble(1);
        const double brut = query.columnDouble(2);
        // A contract falls into a window when its start text is on or after that window's lower
        // bound. The upper end is the same for every window and is already applied by the query.
        const auto dans = [&debut](const QString &borne) { return debut >= borne; };
        if (dans(mois)) {
            hm += heures;
            sm += brut;
        }
        if (dans(trenteJours)) {
            h30 += heures;
            s30 += brut;
        }
        // Some windows sum only hours, others only gross pay, matching what the rules below read
        // from each.
        if (dans(jours365))
            h365 += heures;
        if (dans(annee)) {
            hy += heures;
            sy += brut;
        }
        if (dans(trimestre))
            hq += heures;
        if (dans(troisMois))
            h3 += heures;
        if (dans(douzeMois))
            s12 += brut;
    }
    // The whole part of a sum, saturated: a damaged amount past the range of
    // an integer must not wrap into a negative one (a cast there is undefined).
    const auto tronque = [](double somme, double borne) {
        return std::isfinite(somme) ? std::clamp(std::trunc(somme), -borne, borne) : 0.0;
    };
    // Hours and whole euros keep only the whole part: 151.9 hours count as 151, and a non-finite
    // sum as 0. The int bound keeps hours within range, and 9.2e18 stays just inside qint64.
    const auto enHeures = [&](double somme) { return int(tronque(somme, double(std::numeric_limits<int>::max()))); };
    const auto entier = [&](double somme) { return qint64(tronque(somme, 9.2e18)); };
    s.heuresMois = enHeures(hm);
    s.heures30Jours = enHeures(h30);
    s.heures365Jours = enHeures(h365);
    s.heuresAnnee = enHeures(hy);
    s.heuresTrimestre = enHeures(hq);
    s.heures3Mois = enHeures(h3);
    s.brutMois = entier(sm);
    s.brut30Jours = entier(s30);
    s.brutAnnee = entier(sy);
    s.brut12MoisEntier = entier(s12);
    // S12 keeps its cents for the short-illness and maternity tests. S12e, already cut to whole
    // euros, is what the long-illness test compares.
    s.brut12Mois = s12;
    // N counts every done contract in the file, whatever the windows.
    s.contratsEffectues = db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_effectue = 1;"));

    const double smic = s.smic;
    // Hours are compared as they stand. Pay is compared with a multiple of the hourly minimum wage
    // through atteint, cent for cent. A minimum wage of 0 makes every pay test pass.
    const bool maladieCourte = s.heures3Mois >= 200 || atteint(s.brut12Mois, 1015, smic);
    const bool fraisMedicaux = s.heuresMois >= 60 || s.heures30Jours >= 60 || atteint(double(s.brutMois), 60, smic)
                               || atteint(double(s.brut30Jours), 60, smic) || s.heuresAnnee >= 1200
                               || atteint(double(s.brutAnnee), 2030, smic);
    // Long illness needs 800 hours (over the calendar year or over 365 days) together with 200
    // hours over three months. Failing that, the whole-euro twelve-month pay must reach its
    // multiple.
    const bool maladieLongue = ((s.heuresAnnee >= 800 || s.heures365Jours >= 800) && s.heures3Mois >= 200)
                               || atteint(double(s.brut12MoisEntier), 2030, smic);
    const bool maternite = s.heuresTrimestre >= 200 || s.heures3Mois >= 200 || atteint(s.brut12Mois, 1015, smic);
    const bool unContrat = s.contratsEffectues >= 1;

    // Answers go into rows 1 to 3 by position in grilleDesDroits; row 0 gets none. The right side
    // of rows 2 and 3 only needs one done contract anywhere in the file.
    resultat.grille = grilleDesDroits();
    resultat.grille[1].ouiNonGauche = ouiNon(maladieCourte);
    resultat.grille[1].ouiNonDroit = ouiNon(fraisMedicaux);
    resultat.grille[2].ouiNonGauche = ouiNon(maladieLongue);
    resultat.grille[2].ouiNonDroit = ouiNon(unContrat);
    resultat.grille[3].ouiNonGauche = ouiNon(maternite);
    resultat.grille[3].ouiNonDroit = ouiNon(unContrat);
    return resultat;
}
