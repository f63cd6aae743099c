/*
 * Builds the monthly declaration from the performed contracts of one calendar month and estimates
 * the next allowance. listeContrats reads the contracts with one query and sorts them into three
 * passes by the months of their start and end. It cuts the contracts that cross a month boundary
 * by their worked dates, adds to the day, hour, contract and self-employed-hour counters, and
 * replaces the gross totals that afficheLesMontants shows. The franchise methods walk the months
 * from the opening of rights to the declared month over compensated days read once and kept in
 * joursDesMois_. estimationAllocationMoisSuivant combines both franchises with the gross and hours
 * the caller passes in.
 */
#include "rules/ActualisationMensuelle_v4.h"

#include "base/Functions.h"
#include "rules/FiltreContrats.h"
#include "rules/JoursIndemnises.h"
#include "rules/Requetes.h"
#include "rules/TablesLegales.h"

#include <algorithm>
#include <cmath>

namespace {

// Counts shown with "%u": never a negative figure.
QString u(int value) { return QString::number(std::max(0, value)); }

// Deduction of a contract's gross, in percent: fixed for the self-employed
// kinds, the contract's own rate otherwise.
double pourcentageAbattement(int type, double pourcentage)
{
    switch (type) {
    case 100:
        return 71;
    case 101:
        return 50;
    case 102:
    case 103:
        return 34;
    default:
        return pourcentage;
    }
}

// An invalid date never matches, so a row whose start or end cannot be read falls into no pass.
bool memeMois(const QDate &date, const QDate &premierJour)
{
    return date.isValid() && date.year() == premierJour.year() && date.month() == premierJour.month();
}

// Day `numero` of the month of `mois`, or `repli` when there is no such day.
QDate jourDuMois(const QDate &mois, int numero, const QDate &repli)
{
    // A day past the month's end, such as 31 in February, gives an invalid QDate and so the
    // fallback.
    const QDate jour(mois.year(), mois.month(), numero);
    return jour.isValid() ? jour : repli;
}

// Start of the 1.4 ceiling rule in estimationAllocationMoisSuivant; before it there is no ceiling
// at all.
const QDate bascule2014(2014, 7, 1);

// Whole months from `debut` to `fin` in the calendar; -1 when fin is before debut.
int moisEntiers(const QDate &debut, const QDate &fin)
{
    // Example: 2020-01-15 to 2020-02-10 gives 1 by the calendar, but 01-15 plus one month is
    // 02-15, after fin, so 0.
    if (fin < debut)
        return -1;
    int mois = (fin.year() - debut.year()) * 12 + (fin.month() - debut.month());
    // addMonths clamps to the last day of a short month: 2020-01-31 plus one month is 2020-02-29,
    // so 01-31 to 02-29 counts as 1.
    if (debut.addMonths(mois) > fin)
        --mois;
    return mois;
}

struct Ligne {
    qint64 id = 0;
    QDate debut;
    QDate fin;
    double brut = 0;
    double pourcentage = 0;
    QString raisonSociale;
    int heures = 0;
    int jours = 0;
    QString datesTravaillees;
    int type = 0;
};

} // namespace

ActualisationMensuelle_v4::ActualisationMensuelle_v4() = default;

// With an empty path file_ keeps its empty default.
ActualisationMensuelle_v4::ActualisationMensuelle_v4(const QString &path) : PoleEmploi(path)
{
    if (!path.isEmpty())
        file_ = path;
}

ActualisationMensuelle_v4::~ActualisationMensuelle_v4() = default;

QDate ActualisationMensuelle_v4::premierJourDuMois(int mois) const
{
    // Any value other than MoisPrecedent gives the current month.
    const QDate premier(aujourdhui_.year(), aujourdhui_.month(), 1);
    return mois == MoisPrecedent ? premier.addMonths(-1) : premier;
}

QList<int> ActualisationMensuelle_v4::joursTravailles(const QString &datesTravaillees)
{
    QList<int> jours;
    // SkipEmptyParts and trimmed() let ",," and spaces through without an entry, e.g. "03/05/2021,
    // 04/05/2021,x" gives [3, 4].
    const QStringList elements = datesTravaillees.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &element : elements) {
        const QString texte = element.trimmed();
        qsizetype chiffres = 0;
        while (chiffres < texte.size() && texte.at(chiffres).isDigit())
            ++chiffres;
        // An item that does not start with a digit adds nothing, so the list can be shorter than
        // the items.
        if (chiffres == 0)
            continue;
        jours.append(texte.left(chiffres).toInt());
    }
    return jours;
}

// ---------------------------------------------------------------- Contracts of the month

QList<QVariantMap> ActualisationMensuelle_v4::listeContrats(int mois)
{
    const QDate premier = premierJourDuMois(mois);
    const QDate precedent = premier.addMonths(-1);
    const QDate suivant = premier.addMonths(1);
    const QDate dernierJour = premier.addDays(premier.daysInMonth() - 1);

    // One scan for the three passes: contracts beginning in the month before
    // and ending in the month, beginning and ending in it, beginning in it and
    // ending in the month after. A contract over three months is in none.
    std::vector<sql::Arg> args;
    // The two pairs are added in the order of the two conditions: start from the previous month's
    // first day to the month's last day, end from the month's first day to the next month's last
    // day.
    regles::ajouteLesJours(args, precedent, dernierJour);
    regles::ajouteLesJours(args, premier, suivant.addDays(suivant.daysInMonth() - 1));
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT c_id, c_debut_contrat, c_fin_contrat, c_salaire_brut, a_pourcentage, e_raison_sociale, "
                       "c_nbre_heures, c_nbre_jours, c_dates_travaillees, c_type FROM contrats "
                       "JOIN employeurs ON c_employeur_id = e_id JOIN abattements ON c_abattement = a_id "
                       "WHERE %1 AND %2 AND (c_effectue=1) ORDER BY c_id;")
            .arg(regles::entreLesJours("c_debut_contrat"), regles::entreLesJours("c_fin_contrat")));
    query.bindAll(args);
    QList<Ligne> passe1, passe2, passe3;
    while (query.next()) {
        Ligne ligne;
        ligne.id = query.columnInt64(0);
        ligne.debut = regles::jour(query.columnText(1));
        ligne.fin = regles::jour(query.columnText(2));
        ligne.brut = query.columnDouble(3);
        ligne.pourcentage = query.columnDouble(4);
        ligne.raisonSociale = query.columnText(5);
        ligne.heures = query.columnInt(6);
        ligne.jours = query.columnInt(7);
        ligne.datesTravaillees = query.columnText(8);
        ligne.type = query.columnInt(9);
        // The query also returns a start in the previous month with an end in the next; that case
        // matches no branch and is dropped.
        if (memeMois(ligne.debut, precedent) && memeMois(ligne.fin, premier))
            passe1.append(ligne);
        else if (memeMois(ligne.debut, premier) && memeMois(ligne.fin, premier))
            passe2.append(ligne);
        else if (memeMois(ligne.debut, premier) && memeMois(ligne.fin, suivant))
            passe3.append(ligne);
    }
    query.finalize();
    // The stable sort keeps the c_id order of the query among equal starts; passes 1 and 3 stay in
    // c_id order.
    std::stable_sort(passe2.begin(), passe2.end(), [](const Ligne &a, const Ligne &b) { return a.debut < b.debut; });

    QList<QVariantMap> lignes;
    double totalBruts = 0;
    double totalAbattus = 0;
    int groupees = 0;
    auto traite = [&](const Ligne &ligne, int passe) {
        const double g = ligne.brut;
        // Example: a gross of 1000 with type 100 keeps 1000 − 710 = 290.
        const double abattu = round2(g - g * pourcentageAbattement(ligne.type, ligne.pourcentage) / 100);
        const int h = ligne.heures;
        // Self-employed hours are added whole, before any cut by pass.
        if (ligne.type >= 100 && ligne.type <= 103)
            nombresHeuresAE_ += h;

        QDate du;
        QDate au;
        int heuresLigne = 0;
        double brutsLigne = 0;
        double abattusLigne = 0;
        if (passe == 2) {
            du = ligne.debut;
            au = ligne.fin;
            heuresLigne = h;
            brutsLigne = g;
            abattusLigne = abattu;
            // Pass 2 contracts count their stored day number, not their worked dates.
            jours_ += ligne.jours;
            heures_ += h;
        } else {
            // Cut by the worked dates: the day numbers fall back at the month change.
            const QList<int> d = joursTravailles(ligne.datesTravaillees);
            const int n = int(d.size());
            int comptes = 0;
            if (passe == 1) {
                int i = 1;
                // i stops at the first day lower than the one before, where the dates move into
                // the declared month; the days from i on belong to it. Example: [28, 29, 30, 2, 3]
                // stops at 3, so 2 dates count and the row runs to day 3.
                while (i < n && d.at(i) >= d.at(i - 1))
                    ++i;
                comptes = n > 0 ? n - i : 0;
                du = QDate(ligne.fin.year(), ligne.fin.month(), 1);
                au = n > 0 ? jourDuMois(ligne.fin, d.at(n - 1), ligne.fin) : ligne.fin;
            } else {
                if (n > 0)
                    comptes = 1;
                // Only strictly rising days count, so a repeated day adds nothing. Example: [29,
                // 30, 30, 1] counts 29 and 30, so 2, from day 29 to the month's end.
                for (int i = 1; i < n && d.at(i) >= d.at(i - 1); ++i) {
                    if (d.at(i) > d.at(i - 1))
                        ++comptes;
                }
                du = n > 0 ? jourDuMois(ligne.debut, d.at(0), ligne.debut) : ligne.debut;
                au = dernierJour;
            }
            // A row without worked dates counts nothing: no share to divide.
            for (int k = 0; k < comptes; ++k) {
                // Each counted date takes an even share of the gross: 500 over 5 dates with 2
                // counted gives 200.
                brutsLigne += g / n;
                abattusLigne += abattu / n;
            }
            // The hours of the dates counted, h × comptes / n, in one division:
            // a share summed date by date may land beside an exact half.
            heuresLigne = n > 0 ? int(std::lround(double(h) * comptes / n)) : 0;
            jours_ += comptes;
            heures_ += heuresLigne;
        }
        // A pass 1 contract is not counted as a contract here; the same query for the month before
        // puts it in pass 3, where it is counted.
        if (passe != 1)
            ++nombreCachets_;
        // The whole contract span counts, whatever the pass: the 1st to the 5th is 4 + 1 = 5 days
        // and is grouped.
        if (ligne.debut.isValid() && ligne.fin.isValid() && ligne.debut.daysTo(ligne.fin) + 1 >= 5)
            ++groupees;
        totalBruts += brutsLigne;
        totalAbattus += abattusLigne;
        lignes.append({
            {QStringLiteral("Du"), date(du)},
            {QStringLiteral("Au"), date(au)},
            {QStringLiteral("Heures"), heuresLigne},
            {QStringLiteral("Bruts abattus"), abattusLigne},
            {QStringLiteral("Bruts"), brutsLigne},
            {QStringLiteral("Raison sociale"), ligne.raisonSociale},
            {QStringLiteral("Type"), ligne.type},
        });
    };
    for (const Ligne &ligne : std::as_const(passe1))
        traite(ligne, 1);
    for (const Ligne &ligne : std::as_const(passe2))
        traite(ligne, 2);
    for (const Ligne &ligne : std::as_const(passe3))
        traite(ligne, 3);

    // Unlike the counters above, these three are replaced, so a second call does not double them.
    bruts_ = totalBruts;
    brutsAbattus_ = totalAbattus;
    periodesGroupees_ = groupees;
    return lignes;
}

// ---------------------------------------------------------------- Grids

QList<LabelValueRow> ActualisationMensuelle_v4::afficheLesHeures(int heures) const
{
    // Only the Total row has a value; the other labels are left blank.
    const QString vide = QStringLiteral("");
    return {
        LabelValueRow(QStringLiteral("Prestations"), vide),
        LabelValueRow(QStringLiteral("Formations"), vide),
        LabelValueRow(QStringLiteral("> rejetées"), vide),
        LabelValueRow(QStringLiteral("Enseignements"), vide),
        LabelValueRow(QStringLiteral("> rejetées"), vide),
        LabelValueRow(QStringLiteral("Sécurité Sociale"), vide),
        LabelValueRow(QStringLiteral("Total"), QStringLiteral("%1 h").arg(u(heures))),
    };
}

QList<LabelValueRow> ActualisationMensuelle_v4::afficheLesMontants() const
{
    return {
        LabelValueRow(QStringLiteral("Salaires bruts"), bruts_),
        LabelValueRow(QStringLiteral("Bruts abattus retenus"), brutsAbattus_),
    };
}

// ---------------------------------------------------------------- Franchises

int ActualisationMensuelle_v4::franchiseCongesPayesForMonth(int mois) const
{
    return franchiseRetenue(mois, Franchise::CongesPayes);
}

int ActualisationMensuelle_v4::franchiseSalairesForMonth(int mois) const
{
    return franchiseRetenue(mois, Franchise::Salaires);
}

int ActualisationMensuelle_v4::franchiseRetenue(int mois, Franchise franchise) const
{
    const int periode = retrouveIdPeriodeEnCours();
    const int total = franchise == Franchise::CongesPayes
                          ? Functions::retrouveCongesPeriodeEnCoursWithId(periode, file_)
                          : Functions::retrouveFranchiseSalairesPeriodeEnCoursWithId(periode, file_);
    if (total <= 0)
        return 0;
    // Paid leave retains 2 days a month up to a total of 24, else 3; salaries retain an eighth
    // rounded up, e.g. 20 gives 27 / 8 = 3.
    const int quota = franchise == Franchise::CongesPayes ? (total <= 24 ? 2 : 3) : (total + 7) / 8;

    const QDate reference = mois == MoisPrecedent ? aujourdhui_.addMonths(-1) : aujourdhui_;
    const QDate ouverture = retrouveDateOuvertureDroitsUtilisateur();
    if (!ouverture.isValid() || !reference.isValid())
        return 0;
    // When the opening is after the reference day this is −1, the walk does not run and 0 is
    // returned.
    const int dernier = moisEntiers(ouverture, reference);
    // A month whose compensated days (less, for the salary franchise, the
    // paid-leave franchise of the declared month) are below 1 retains nothing.
    const int deduction = franchise == Franchise::Salaires ? franchiseCongesPayesForMonth(mois) : 0;

    // The reference into the cache is taken after the nested paid-leave call, so any refill that
    // call makes happens before the reference is held.
    const QList<int> &joursIndemnises = joursIndemnisesDesMois(ouverture, reference);
    int reste = total;
    int reporte = 0;
    int retenu = 0;
    // Month k is the opening's month plus k; value(k) gives 0 past the end of the list, which
    // counts as a month without compensation.
    for (int k = 0; k <= dernier; ++k) {
        const int indemnises = joursIndemnises.value(k);
        // Only the last month's amount is returned, the declared month's, so retenu is reset on
        // every pass.
        retenu = 0;
        if (reste <= 0)
            continue;
        // In a month without compensated days the quota leaves the rest and joins the carried
        // days; a rest below the quota is dropped. Example: total 20, quota 3, month 0 without
        // days gives rest 17, carried 3; month 1 with days then retains 6, rest 11.
        if (indemnises - deduction < 1) {
            if (reste < quota) {
                reste = 0;
            } else {
                reste -= quota;
                reporte += quota;
            }
        } else if (reste >= quota + reporte) {
            retenu = quota + reporte;
            reste -= retenu;
            reporte = 0;
        } else if (reste >= quota) {
            retenu = quota;
            reste -= quota;
        } else {
            retenu = reste;
            reste = 0;
            reporte = 0;
        }
    }
    return retenu;
}

const QList<int> &ActualisationMensuelle_v4::joursIndemnisesDesMois(const QDate &ouverture, const QDate &reference) const
{
    // The cache is refilled when the day, the opening or the reference month changes; the
    // paid-leave and salary walks of one object share it.
    if (!joursDesMois_ || joursDesMois_->aujourdhui != aujourdhui_ || joursDesMois_->ouverture != ouverture
        || joursDesMois_->reference != reference) {
        // The months walked are the opening's month plus k months, k up to the
        // whole months between the opening and the reference day.
        const int dernier = moisEntiers(ouverture, reference);
        joursDesMois_ = JoursDesMois{aujourdhui_, ouverture, reference,
                                     dernier < 0 ? QList<int>{}
                                                 : regles::nombreJoursIndemnisesParMois(
                                                       ouverture, ouverture.addMonths(dernier), file_, aujourdhui_)};
    }
    return joursDesMois_->jours;
}

// ---------------------------------------------------------------- Estimate of the next allowance

ActualisationMensuelle_v4::Estimation ActualisationMensuelle_v4::estimationAllocationMoisSuivant(
    int mois, double totalBrutsAbattus, double SRJValide, int totalHeures) const
{
    const Estimation aucune{aucuneEstimation, 0, 0};
    // Without a user row both values stay 0 and the estimate is none.
    sql::Statement profil = db_.prepare(QStringLiteral("SELECT u_srj_valide, u_taux_valide FROM utilisateur WHERE u_id=1;"));
    double srj = 0;
    double taux = 0;
    if (profil.next()) {
        srj = profil.columnDouble(0);
        taux = profil.columnDouble(1);
    }
    profil.finalize();
    const QDate ouverture = retrouveDateOuvertureDroitsUtilisateur();
    if (!ouverture.isValid() || taux == 0)
        return aucune;
    // From 2007 the days without allowance come from the hours passed in, with factors that depend
    // on the user's profession.
    const bool avant2007 = ouverture < regles::bascule2007();
    // Before 2007 the days without allowance come from the reference wage.
    if (avant2007 && (srj == 0 || SRJValide == 0))
        return aucune;

    const QDate premier = premierJourDuMois(mois);
    const int joursDuMois = premier.daysInMonth();
    const double B = totalBrutsAbattus;

    double nonIndemnises = 0;
    if (avant2007)
        nonIndemnises = B / SRJValide;
    else if (retrouveEmploiUtilisateur() == professions_.value(0))
        nonIndemnises = totalHeures * 1.3 / 10;
    else
        nonIndemnises = totalHeures * 1.4 / 8;
    // Written with two decimals, then rounded down to whole days.
    int N = int(std::floor(QString::asprintf("%.2f", nonIndemnises).toDouble()));

    const int congesPayes = franchiseCongesPayesForMonth(mois);
    const int salaires = franchiseSalairesForMonth(mois);
    // From 2016 openings the franchises add days without allowance; the salary franchise is left
    // out for the first profession.
    if (ouverture >= regles::bascule2016()) {
        N += congesPayes;
        if (retrouveEmploiUtilisateur() != professions_.value(0))
            N += salaires;
    }

    // Example: a 30-day month with N = 8 and a rate of 40 gives 22 × 40 = 880; N at or above the
    // month's days gives 0.
    double A = N < joursDuMois ? (joursDuMois - N) * taux : 0.0;

    // Salary and allowance together stay under a share of the monthly
    // social-security ceiling.
    const double P = Functions::plafondSecuriteSocialePour(premier.year());
    // These rules depend on today's date, not on the opening; before bascule2014 the amount is not
    // capped.
    if (aujourdhui_ >= regles::bascule2016()) {
        const double plafond = 1.18 * P;
        if (B > plafond)
            A = 0;
        else if (B + A > plafond)
            A -= B + A - plafond;
        A = std::max(0.0, A);
    } else if (aujourdhui_ >= bascule2014) {
        if (B + A > 1.4 * P)
            A = 1.4 * P - B;
        A = std::max(0.0, A);
    }
    return {A, congesPayes, salaires};
}
