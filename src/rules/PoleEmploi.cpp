/*
 * Builds the allowance reports of a dossier as formatted text in tv_, along with a grid of
 * allocation rows. The rule set is chosen from the last day of the last contract. Helpers read the
 * dossier's contracts through db_ to check the monthly hours ceiling and to sum the pay above the
 * daily wage ceiling. retiensAllocation2007 and retiensAllocation2016 copy a computed result into
 * members, and some writers read those members later, so they must run first. Their warnings
 * gather without repeats. Each writer then fills tv_ with coloured lines, adds allocation rows
 * where it has any, and ends with the warnings.
 */
#include "rules/PoleEmploi.h"

#include "base/Functions.h"
#include "rules/Allocations.h"
#include "rules/Requetes.h"
#include "rules/TablesLegales.h"

#include <QDebug>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// Daily wage above which pay does not count in the reference wage.
constexpr double plafondSalaireJournalier = 398.6;

// Counts printed with "%u": never a negative figure.
QString u(int value) { return QString::number(std::max(0, value)); }
// Singular or plural word from Functions::compte; a negative count prints as 0.
QString enJours(int value)
{
    return Functions::compte(std::max(0, value), QStringLiteral("jour"), QStringLiteral("jours"));
}
QString enHeures(int value)
{
    return Functions::compte(std::max(0, value), QStringLiteral("heure"), QStringLiteral("heures"));
}

} // namespace

PoleEmploi::PoleEmploi() = default;

// An empty path leaves the object unopened; any other path is opened through the default-built
// object.
PoleEmploi::PoleEmploi(const QString &path) : PoleEmploi()
{
    if (!path.isEmpty())
        ouvreLeFichier(path);
}

PoleEmploi::~PoleEmploi() = default;

// Rounding comes from allocations::auCentime, so every amount in the reports is rounded the same
// way.
double PoleEmploi::round2(double value) { return allocations::auCentime(value); }

// ---------------------------------------------------------------- Rule set

QString PoleEmploi::protocolePour(const QDate &dernierJour)
{
    // The rule sets are tested newest first, so a day past both switch dates gets "08_2016". An
    // invalid or earlier day falls back to "06_2003".
    if (dernierJour.isValid() && dernierJour >= regles::bascule2016())
        return QStringLiteral("08_2016");
    if (dernierJour.isValid() && dernierJour >= regles::bascule2007())
        return QStringLiteral("04_2007");
    return QStringLiteral("06_2003");
}

// Reads dernierJourDernierContrat_, so that day must be set before this is called.
void PoleEmploi::determineLeProtocole() { protocoleAccord_ = protocolePour(dernierJourDernierContrat_); }

QDate PoleEmploi::dernierJourDernierContrat() { return dernierJourDernierContrat_; }

// ---------------------------------------------------------------- Monthly hours ceiling

QString PoleEmploi::verifiePlafondHeuresMensuel(const QDate &debut, const QDate &fin, const QString &mode) const
{
    // The ceiling concerns workers and technicians, and applied only up to 18 February 2009.
    const QString emploi = retrouveEmploiUtilisateur();
    // Any other job returns an empty text, which ecrit then skips.
    if (emploi != QStringLiteral("Ouvrier") && emploi != QStringLiteral("Technicien"))
        return QString();
    if (aujourdhui_ > QDate(2009, 2, 18))
        return QString();

    // Hours of performances by month (key year x 100 + month).
    QMap<int, int> heuresParMois;
    // Hours are summed per month under the key year x 100 + month, so a contract in March of year
    // Y adds to Y x 100 + 3. Invalid days are dropped.
    auto ajoute = [&heuresParMois](const QDate &jour, int heures) {
        if (jour.isValid())
            heuresParMois[jour.year() * 100 + jour.month()] += heures;
    };
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, debut, fin);
    // Only contracts of c_type 1 starting within the bounds are read, in order of their start. The
    // bound values bound below match the "?" marks of entreLesJours.
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT c_debut_contrat, c_fin_contrat, c_dates_travaillees, c_nbre_heures, c_nbre_jours "
                       "FROM contrats WHERE %1 AND (c_type=1) ORDER BY c_debut_contrat;")
            .arg(regles::entreLesJours("c_debut_contrat")));
    query.bindAll(args);
    while (query.next()) {
        const QDate premier = regles::jour(query.columnText(0));
        const QDate dernier = regles::jour(query.columnText(1));
        const QString datesTravaillees = query.columnText(2);
        const int heures = query.columnInt(3);
        const int jours = query.columnInt(4);
        // A contract with no valid end, or one ending in its start month, puts all its hours in
        // the start month.
        if (!dernier.isValid() || (premier.year() == dernier.year() && premier.month() == dernier.month())) {
            ajoute(premier, heures);
            continue;
        }
        if (modeDebug_ == 1)
            qInfo().noquote() << datesTravaillees;
        // A contract over two months: each worked day counts in its own month.
        if (jours <= 0)
            continue;
        // Integer division spreads the hours evenly, and any remainder is dropped. For example, 25
        // hours over 3 days count 8 hours a day.
        const int heuresParJour = heures / jours;
        QDate mois = premier;
        int precedent = 0;
        const QStringList elements = datesTravaillees.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &element : elements) {
            const QDate jourTravaille = Functions::dateDepuisAffichage(element);
            if (jourTravaille.isValid()) {
                ajoute(jourTravaille, heuresParJour);
                continue;
            }
            // Older dossiers list day numbers: a number smaller than the one
            // before it starts the next month.
            bool ok = false;
            const int numero = element.trimmed().toInt(&ok);
            if (!ok)
                continue;
            // Day numbers run upward within a month, so a drop moves the count to the next month,
            // and only once. For example, "28,30,2,4" puts 28 and 30 in the start month and 2 and
            // 4 in the following one.
            if (numero < precedent && mois.month() == premier.month() && mois.year() == premier.year())
                mois = QDate(premier.year(), premier.month(), 1).addMonths(1);
            precedent = numero;
            ajoute(mois, heuresParJour);
        }
    }

    // The monthly hours are computed for any mode, but text is returned only for "simulation" and
    // "analyses".
    if (mode != QStringLiteral("simulation") && mode != QStringLiteral("analyses"))
        return QString();
    QString texte;
    int depassements = 0;
    // QMap walks keys in ascending order, so the sentence names the earliest month over
    // nbreHeuresMaxiParMois_. Later months over the ceiling are only counted. The month name comes
    // from moisEnMinuscules_ at month - 1.
    for (auto it = heuresParMois.cbegin(); it != heuresParMois.cend(); ++it) {
        if (it.value() <= nbreHeuresMaxiParMois_)
            continue;
        if (depassements == 0) {
            texte += QStringLiteral("ATTENTION :\n");
            texte += QStringLiteral("En %1 %2, vous dépassez le plafond d'heures mensuelles (%3 au lieu de %4).\n")
                         .arg(moisEnMinuscules_.value(it.key() % 100 - 1), QString::number(it.key() / 100),
                              enHeures(it.value()), enHeures(nbreHeuresMaxiParMois_));
        }
        ++depassements;
    }
    if (depassements > 0)
        texte += QStringLiteral("Notez que ce plafond peut être élevé jusqu'à %1 mensuelles par dérogation.\n\n")
                     .arg(enHeures(nbreHeuresMaxiParMoisParDerogation_));
    return texte;
}

// ---------------------------------------------------------------- Pay above the daily wage ceiling

double PoleEmploi::montantTotalAuDessusPlafondsMensuelsDu(const QDate &debut, const QDate &fin, TriContrats tri) const
{
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, debut, fin);
    // The rows are grouped by the first seven characters of the start day and by employer. Each
    // contract's gross pay is cut by its deduction percentage, which is 0 when it has none. Types
    // 1 and 3 always count; type 2 counts only with an employer flagged e_conventionne.
    // conditionTri adds the chosen sort as fixed text, so no value is bound for it.
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT substr(c_debut_contrat, 1, 7) AS mois, "
                       "SUM(c_salaire_brut - (c_salaire_brut * COALESCE(a_pourcentage, 0)) / 100.0), "
                       "SUM(c_nbre_jours) "
                       "FROM contrats LEFT JOIN abattements ON c_abattement = a_id "
                       "LEFT JOIN employeurs ON c_employeur_id = e_id "
                       "WHERE %1 AND %2 AND ((c_type = 2 AND e_conventionne = 1) OR c_type = 1 OR c_type = 3) "
                       "GROUP BY mois, e_raison_sociale;")
            .arg(regles::entreLesJours("c_debut_contrat"), regles::conditionTri(tri)));
    query.bindAll(args);
    double total = 0;
    while (query.next()) {
        const double salaires = query.columnDouble(1);
        const int jours = query.columnInt(2);
        // A group with no day adds all its positive pay, and nothing when its pay is zero or less.
        if (jours <= 0) {
            // Pay without a day is above any daily ceiling.
            if (salaires > 0)
                total += salaires;
            continue;
        }
        // Only the part above the ceiling times the days counts. For example, 1000 over 2 days is
        // 500 a day, at or above 398.6, and adds 1000 - 797.2 = 202.8.
        if (salaires / jours >= plafondSalaireJournalier)
            total += std::max(0.0, salaires - jours * plafondSalaireJournalier);
    }
    return total;
}

// ---------------------------------------------------------------- Report helpers

void PoleEmploi::ajouteAvertissement(const QString &phrase)
{
    // A repeated phrase is kept once, in the order it first came.
    if (!avertissements_.contains(phrase))
        avertissements_.append(phrase);
}

// White in dark mode, bold black otherwise.
const TextAttributes &PoleEmploi::noirGrasOuBlanc() const { return isDarkMode() ? texteBlanc_ : texteNoirGras_; }

void PoleEmploi::ecrit(const QString &text, const TextAttributes &attributes)
{
    // Empty texts are dropped, so a helper that returns nothing can be passed in as it is.
    if (!text.isEmpty())
        tv_.insertText(text, attributes);
}

QString PoleEmploi::date(const QDate &date) { return Functions::dateAffichee(date); }

// Two decimals from Functions::nombre, then a space and monnaie_.
QString PoleEmploi::montant(double value) const { return Functions::nombre(value, 2) + QLatin1Char(' ') + monnaie_; }

void PoleEmploi::ajouteLesAllocations(double brute, double retraite, double csgCrds, double nette)
{
    // Five rows in a fixed order; the third is derived. For example, a gross 50 with 1.5 withheld
    // for retirement gives 48.5.
    tableauAllocations_.append(LabelValueRow(QStringLiteral("Allocation brute"), brute));
    tableauAllocations_.append(LabelValueRow(QStringLiteral("Ret. Compl."), retraite));
    tableauAllocations_.append(LabelValueRow(QStringLiteral("Allocation brute retenue"), brute - retraite));
    tableauAllocations_.append(LabelValueRow(QStringLiteral("Csg / Crds"), csgCrds));
    tableauAllocations_.append(LabelValueRow(QStringLiteral("Allocation nette"), nette));
}

void PoleEmploi::ecritLesAvertissements()
{
    // Without warnings, nothing is written, not even the blank lines.
    if (avertissements_.isEmpty())
        return;
    ecrit(QStringLiteral("\n\n"), texteNoir_);
    for (const QString &phrase : std::as_const(avertissements_))
        ecrit(phrase + QLatin1Char('\n'), texteRouge_);
}

bool PoleEmploi::habiteEnAlsaceMoselle() const
{
    // Reads the postal code of the user row with u_id=1. Only a five-character code starting with
    // 57, 67 or 68 answers true.
    const QString codePostal = db_.scalarText(QStringLiteral("SELECT u_codepostal FROM utilisateur WHERE u_id=1;"));
    return codePostal.size() == 5
           && (codePostal.startsWith(QStringLiteral("57")) || codePostal.startsWith(QStringLiteral("67"))
               || codePostal.startsWith(QStringLiteral("68")));
}

// ---------------------------------------------------------------- Writers: simulations

namespace {
// %1 takes numeroTelephonePoleEmploi_.
const QString phraseContact = QStringLiteral("Contactez Pôle Emploi au %1 !\n");
const QString phraseExoneration =
    QStringLiteral("Notez que selon votre situation fiscale, il est possible d'être exonéré des contributions sociales "
                   "(CSG et CRDS).");
const QString phraseAttente = QStringLiteral("Votre délai d'attente sera de 7 jours au maximum.\n");
const QString phraseAllocationIncalculable = QStringLiteral("Actuellement, votre allocation journalière ne peut être "
                                                            "calculée.\n");

QString phraseDiffere2007(double differe)
{
    // The deferral is truncated to whole days. Any positive value gives the sentence paid by the
    // state; zero or less gives a count clamped by enJours.
    const int jours = int(differe);
    if (differe > 0)
        return QStringLiteral("Votre différé d'indemnisation de %1 jour(s) sera pris en charge par l'état.\n").arg(u(jours));
    return QStringLiteral("Votre différé d'indemnisation est de %1.\n").arg(enJours(jours));
}

// A franchise of 24 days or more is withheld at 3 days a month, a smaller one at 2.
int retenueMensuelleCongesPayes(int franchise) { return franchise >= 24 ? 3 : 2; }
} // namespace

TextView &PoleEmploi::protocole_2016_simulation_OK(const QDate &dateOuverture, int heures, const QDate &dernierJour,
                                                   double, double, int, int, double, double csgCrds,
                                                   double alsaceMoselle, double retraiteComplementaire, double,
                                                   const QDate &debut, const QDate &fin, int heuresRequises,
                                                   int franchiseCongesPayes, double differe)
{
    tv_.clear();
    // A positive number of required hours gives the full report. Otherwise only one red sentence
    // is written, but the allocation rows and warnings still follow.
    if (heuresRequises > 0) {
        const TextAttributes &fort = noirGrasOuBlanc();
        // PRA_Debut_, when valid, only moves the start of the day count; the sentence still shows
        // `debut`. The count includes both ends, so the 1st to the 10th gives 10 days.
        const QDate debutRecherche = PRA_Debut_.isValid() ? PRA_Debut_ : debut;
        ecrit(QStringLiteral("Recherche des heures sur une période de référence de %1, du %2 au %3.\n")
                  .arg(enJours(int(debutRecherche.daysTo(fin)) + 1), date(debut), date(fin)),
              fort);
        // The red warning appears only when the search starts before a valid opening of the
        // current rights.
        if (dateOuverture.isValid() && debutRecherche < dateOuverture)
            ecrit(QStringLiteral("ATTENTION: vos droits sont ouverts depuis le %1.\n").arg(date(dateOuverture)),
                  texteRouge_);
        ecrit(QStringLiteral("\n"), fort);
        ecrit(verifiePlafondHeuresMensuel(debut, fin, QStringLiteral("simulation")), fort);
        ecrit(QStringLiteral("Vous aurez effectué suffisamment d'heures (%1) au cours de cette période pour prétendre "
                             "à une réouverture de vos droits.\n")
                  .arg(u(heures)),
              texteVert_);
        ecrit(QStringLiteral("S'ils n'ont pas déjà expiré, la date de réexamen de vos droits pourra être fixée au %1 "
                             "ou à leur expiration.\n")
                  .arg(date(dernierJour)),
              fort);
        ecrit(QStringLiteral("\n"), fort);
        ecrit(QStringLiteral("Votre franchise de Congés Payés est de %1 jour(s). Elle vous sera retenue à raison de "
                             "%2 maximum par mois.\n")
                  .arg(u(franchiseCongesPayes), enJours(retenueMensuelleCongesPayes(franchiseCongesPayes))),
              fort);
        ecrit(QStringLiteral("\n"), fort);
        ecrit(QStringLiteral("Votre franchise d'indemnisation est de %1 jour(s).").arg(u(int(differe))), fort);
        ecrit(differe > 0
                  ? QStringLiteral("Elle sera réparti sur les huit premiers mois de la période d’indemnisation.\n")
                  : QStringLiteral("\n"),
              fort);
        ecrit(QStringLiteral("\n") + phraseAttente + QStringLiteral("\n"), fort);
        ecrit(phraseContact.arg(numeroTelephonePoleEmploi_), texteVertGras_);
        ecrit(QStringLiteral("\n\n\n"), texteVertGras_);
        ecrit(phraseExoneration, fort);
    } else {
        ecrit(QStringLiteral("Actuellement, Tramelo ne peut calculer vos droits au-delà d'une période de référence de "
                             "485 jours.\n"),
              texteRougeGras_);
    }
    // The rows take AJ_2016_ and AJ_2016_Net_, which retiensAllocation2016 sets, rather than any
    // parameter. CSG/CRDS and the Alsace-Moselle supplement share one row.
    ajouteLesAllocations(AJ_2016_, retraiteComplementaire, csgCrds + alsaceMoselle, AJ_2016_Net_);
    ecritLesAvertissements();
    return tv_;
}

TextView &PoleEmploi::protocole_2007_simulation_OK(const QDate &dateOuverture, int heures, const QDate &dernierJour,
                                                   double, double, int, int, double, double csgCrds,
                                                   double alsaceMoselle, double retraiteComplementaire, double,
                                                   const QDate &debut, const QDate &fin, int heuresRequises,
                                                   double differe)
{
    tv_.clear();
    if (heuresRequises > 0) {
        const TextAttributes &fort = noirGrasOuBlanc();
        // Same day count as in the 2016 writer: PRA_Debut_ when it is valid, otherwise `debut`,
        // with both ends included.
        const QDate debutRecherche = PRA_Debut_.isValid() ? PRA_Debut_ : debut;
        ecrit(QStringLiteral("Recherche des heures sur une période de référence de %1, du %2 au %3.\n")
                  .arg(enJours(int(debutRecherche.daysTo(fin)) + 1), date(debut), date(fin)),
              fort);
        if (dateOuverture.isValid() && debutRecherche < dateOuverture)
            ecrit(QStringLiteral("ATTENTION: vos droits sont ouverts depuis le %1.\n").arg(date(dateOuverture)),
                  texteRouge_);
        ecrit(QStringLiteral("\n"), fort);
        ecrit(verifiePlafondHeuresMensuel(debut, fin, QStringLiteral("simulation")), fort);
        ecrit(QStringLiteral("Vous aurez effectué suffisamment d'heures (%1) au cours de cette période pour prétendre "
                             "à une réouverture de vos droits.\n")
                  .arg(u(heures)),
              texteVert_);
        ecrit(QStringLiteral("S'ils n'ont pas déjà expiré, la date de réexamen de vos droits pourra être fixée au %1 "
                             "ou à leur expiration.\n")
                  .arg(date(dernierJour)),
              fort);
        ecrit(QStringLiteral("\n"), fort);
        // The 2007 rules describe the deferral in one sentence and have no paid-leave franchise.
        ecrit(phraseDiffere2007(differe), fort);
        ecrit(QStringLiteral("\n"), fort);
        ecrit(phraseContact.arg(numeroTelephonePoleEmploi_), texteVertGras_);
        ecrit(QStringLiteral("\n\n\n"), texteVertGras_);
        ecrit(phraseExoneration, fort);
    } else {
        ecrit(QStringLiteral("Actuellement, Tramelo ne peut calculer vos droits au-delà d'une période de référence de "
                             "425 jours.\n"),
              texteRougeGras_);
    }
    // AJ_04_2007_ and AJ_04_2007_Net_ come from retiensAllocation2007.
    ajouteLesAllocations(AJ_04_2007_, retraiteComplementaire, csgCrds + alsaceMoselle, AJ_04_2007_Net_);
    ecritLesAvertissements();
    return tv_;
}

TextView &PoleEmploi::protocole_2007_simulation_HS(const QVariant &, int heures, int, int, const QDate &debut,
                                                   const QDate &fin, int heuresRequises)
{
    tv_.clear();
    ecrit(QStringLiteral("Recherche des heures effectuées sur la période du %1 au %2.\n").arg(date(debut), date(fin)),
          texteNoirGras_);
    ecrit(QStringLiteral("\n"), texteNoirGras_);
    ecrit(verifiePlafondHeuresMensuel(debut, fin, QStringLiteral("simulation")), texteBleu_);
    // The missing hours are heuresRequises - heures, clamped at 0 by u.
    ecrit(QStringLiteral("Sur cette période, vous devrez totaliser %1. Au %2, il vous manquera %3 heure(s) "
                         "avant de pouvoir prétendre à une réouverture de vos droits.\n")
              .arg(enHeures(heuresRequises), date(debut), u(heuresRequises - heures)),
          texteRouge_);
    ecrit(QStringLiteral("\n"), texteRouge_);
    ecrit(phraseAllocationIncalculable, texteRouge_);
    ecritLesAvertissements();
    return tv_;
}

TextView &PoleEmploi::protocole_2003_simulation_OK(const QDate &, int heures, const QDate &dernierJour, double bruts,
                                                   double brutsAbattus, int jours, int periodesGroupees,
                                                   double salaireReferenceJournalier, double tauxJournalier,
                                                   double csgCrds, double retraiteComplementaire,
                                                   double tauxJournalierNet, const QDate &, const QDate &)
{
    // Everything printed here comes from the parameters and dateFin_; this writer adds no
    // allocation row.
    tv_.clear();
    ecrit(QStringLiteral("Vous aurez effectué suffisamment d'heures (%1) dans votre période de référence, pour "
                         "prétendre à une réouverture de vos droits.\n")
              .arg(u(heures)),
          texteVert_);
    ecrit(QStringLiteral("\n"), texteVert_);
    ecrit(QStringLiteral("S'ils n'ont pas déjà expiré, la date de réexamen de vos droits pourra être fixée au %1 ou à "
                         "leur expiration.\n")
              .arg(date(dernierJour)),
          texteNoir_);
    ecrit(QStringLiteral("\n"), texteNoir_);
    ecrit(QStringLiteral("Etat de votre situation au %1, en application du protocole d'accord du 26/06/2003:\n")
              .arg(date(dateFin_)),
          texteNoirGras_);
    ecrit(QStringLiteral("\n"), texteNoirGras_);
    ecrit(QStringLiteral("Total des salaires bruts: %1.\n").arg(montant(bruts)), texteNoir_);
    ecrit(QStringLiteral("Total des salaires bruts après abattement: %1.\n").arg(montant(brutsAbattus)), texteNoir_);
    ecrit(QStringLiteral("Estimation du Salaire de Référence Journalier: %1.\n").arg(montant(salaireReferenceJournalier)),
          texteNoir_);
    ecrit(QStringLiteral("Nombre de jours pris en compte pour calculer vos droits: %1.\n").arg(u(jours)), texteNoir_);
    // The grouped periods line appears only when some are declared.
    if (periodesGroupees != 0)
        ecrit(QStringLiteral("Vous avez déclaré des cachets groupés sur %1 période(s).\n").arg(u(periodesGroupees)),
              texteBleu_);
    ecrit(QStringLiteral("\n"), texteNoir_);
    ecrit(QStringLiteral("Estimation du montant brut de votre allocation journalière: %1\n").arg(montant(tauxJournalier)),
          texteNoirGras_);
    ecrit(QStringLiteral("\n"), texteNoirGras_);
    ecrit(QStringLiteral("Retenue CSG/CRDS: %1\n").arg(montant(csgCrds)), texteNoir_);
    ecrit(QStringLiteral("Retenue Retraite Complémentaire: %1\n").arg(montant(retraiteComplementaire)), texteNoir_);
    ecrit(QStringLiteral("\n"), texteNoir_);
    ecrit(QStringLiteral("Estimation du montant net de votre allocation journalière: %1\n").arg(montant(tauxJournalierNet)),
          texteVertGras_);
    ecrit(QStringLiteral("\n"), texteVertGras_);
    ecrit(phraseContact.arg(numeroTelephonePoleEmploi_), texteVertGras_);
    ecritLesAvertissements();
    return tv_;
}

TextView &PoleEmploi::protocole_2003_simulation_HS(const QVariant &, int heuresRequises, int heures,
                                                   int dureePeriode, int periodesGroupees)
{
    tv_.clear();
    ecrit(QStringLiteral("Au %1, il vous manquera %2 avant de pouvoir prétendre à une réouverture de vos "
                         "droits.\n")
              .arg(date(dateDebut_), enHeures(heuresRequises - heures)),
          texteRouge_);
    ecrit(QStringLiteral("\n"), texteRouge_);
    // The last day taken into account includes dateDebut_ itself, so a 10-day period from the 1st
    // ends on the 10th.
    ecrit(QStringLiteral("Votre période de référence étant de %1, les contrats réalisés jusqu'au %2 pourront "
                         "être pris en compte.\n")
              .arg(enJours(dureePeriode), date(dateDebut_.addDays(dureePeriode - 1))),
          texteNoir_);
    ecrit(QStringLiteral("\n"), texteNoir_);
    if (periodesGroupees != 0)
        ecrit(QStringLiteral("Vous avez déclaré des cachets groupés sur %1 période(s).\n").arg(u(periodesGroupees)),
              texteBleu_);
    ecrit(QStringLiteral("\n"), texteNoir_);
    ecrit(QStringLiteral("Actuellement, l'estimation du montant journalier de votre allocation ne peut être calculé.\n"),
          texteRouge_);
    ecritLesAvertissements();
    return tv_;
}

// ---------------------------------------------------------------- Writers: analyses

TextView &PoleEmploi::protocole_2016_analyses_OK(const QDate &, int heures, const QDate &dernierJour, double, double,
                                                 int, int, double allocationBrute, double csgCrds,
                                                 double alsaceMoselle, double retraiteComplementaire,
                                                 double allocationNette, const QDate &debutPeriode,
                                                 const QDate &finPeriode, int joursPeriode, int franchiseCongesPayes,
                                                 double differe)
{
    tv_.clear();
    const TextAttributes &fort = noirGrasOuBlanc();
    // The opening day is read again from the dossier rather than taken from the first parameter.
    ecrit(QStringLiteral("Vos droits en cours démarrent le %1.\n").arg(date(retrouveDateOuvertureDroitsUtilisateur())),
          fort);
    ecrit(QStringLiteral("\n"), fort);
    // The day count comes from joursPeriode as given; it is not worked out from the two dates.
    ecrit(QStringLiteral("Recherche des heures sur une période de référence de %1, du %2 au %3.\n")
              .arg(enJours(joursPeriode), date(debutPeriode), date(finPeriode)),
          fort);
    ecrit(QStringLiteral("\n"), fort);
    ecrit(verifiePlafondHeuresMensuel(debutPeriode, finPeriode, QStringLiteral("analyses")), fort);
    ecrit(QStringLiteral("Vous avez effectué suffisamment d'heures (%1) au cours de cette période pour prétendre à "
                         "une réouverture de vos droits.\n")
              .arg(u(heures)),
          texteVert_);
    ecrit(QStringLiteral("S'ils n'ont pas déjà expiré, la date de réexamen de vos droits peut être fixée au %1 ou à "
                         "leur expiration.\n")
              .arg(date(dernierJour)),
          fort);
    ecrit(QStringLiteral("\n"), fort);
    // retenueMensuelleCongesPayes turns the franchise into the monthly withholding, here 2 or 3
    // days.
    ecrit(QStringLiteral("Votre franchise de Congés Payés est de %1 jour(s). Elle vous sera retenue à raison de %2 "
                         "par mois.\n")
              .arg(u(franchiseCongesPayes), enJours(retenueMensuelleCongesPayes(franchiseCongesPayes))),
          fort);
    ecrit(QStringLiteral("\n"), fort);
    ecrit(QStringLiteral("Votre franchise d'indemnisation est de %1 jour(s).").arg(u(int(differe))), fort);
    ecrit(differe > 0
              ? QStringLiteral(" Elle sera réparti sur les huit premiers mois de la période d’indemnisation.\n")
              : QStringLiteral("\n"),
          fort);
    ecrit(QStringLiteral("\n") + phraseAttente + QStringLiteral("\n"), fort);
    ecrit(QStringLiteral("Vous pouvez contacter Pôle Emploi au %1.\n").arg(numeroTelephonePoleEmploi_), texteVertGras_);
    ecrit(QStringLiteral("\n"), texteVertGras_);
    ecrit(QStringLiteral("Vous pouvez également lancer une Simulation pour la prise en compte de plus ou moins de "
                         "contrats afin d'augmenter ou réduire l'allocation journalière.\n"),
          texteVertGras_);
    ecrit(QStringLiteral("\n\n\n"), texteVertGras_);
    ecrit(phraseExoneration, fort);
    // Unlike the simulation writers, the rows take the amounts passed in.
    ajouteLesAllocations(allocationBrute, retraiteComplementaire, csgCrds + alsaceMoselle, allocationNette);
    ecritLesAvertissements();
    return tv_;
}

TextView &PoleEmploi::protocole_2007_analyses_OK(const QDate &, int heures, const QDate &dernierJour, double, double,
                                                 int, int, double allocationBrute, double csgCrds,
                                                 double alsaceMoselle, double retraiteComplementaire,
                                                 double allocationNette, const QDate &debutPeriode,
                                                 const QDate &finPeriode, int joursPeriode, double differe)
{
    // This report keeps black whatever the appearance.
    tv_.clear();
    // Every line uses fixed black or coloured attributes and never noirGrasOuBlanc.
    ecrit(QStringLiteral("Vos droits en cours démarrent le %1.\n").arg(date(retrouveDateOuvertureDroitsUtilisateur())),
          texteNoirGras_);
    ecrit(QStringLiteral("\n"), texteNoirGras_);
    ecrit(QStringLiteral("Recherche des heures sur une période de référence de %1, du %2 au %3.\n")
              .arg(enJours(joursPeriode), date(debutPeriode), date(finPeriode)),
          texteNoirGras_);
    ecrit(QStringLiteral("\n"), texteNoirGras_);
    ecrit(verifiePlafondHeuresMensuel(debutPeriode, finPeriode, QStringLiteral("analyses")), texteNoirGras_);
    ecrit(QStringLiteral("Vous avez effectué suffisamment d'heures (%1) au cours de cette période pour prétendre à "
                         "une réouverture de vos droits.\n")
              .arg(u(heures)),
          texteVert_);
    ecrit(QStringLiteral("S'ils n'ont pas déjà expiré, la date de réexamen de vos droits peut être fixée au %1 ou à "
                         "leur expiration.\n")
              .arg(date(dernierJour)),
          texteNoir_);
    ecrit(QStringLiteral("\n"), texteNoir_);
    ecrit(phraseDiffere2007(differe), texteNoir_);
    ecrit(QStringLiteral("\n"), texteNoir_);
    ecrit(QStringLiteral("Vous pouvez contacter Pôle Emploi au %1.\n").arg(numeroTelephonePoleEmploi_), texteVertGras_);
    ecrit(QStringLiteral("\n"), texteVertGras_);
    ecrit(QStringLiteral("Vous pouvez également lancer une Simulation pour la prise en compte de plus ou moins de "
                         "contrats afin d'augmenter ou réduire l'allocation journalière.\n"),
          texteVertGras_);
    ecrit(QStringLiteral("\n\n\n"), texteVertGras_);
    ecrit(phraseExoneration, texteNoir_);
    ajouteLesAllocations(allocationBrute, retraiteComplementaire, csgCrds + alsaceMoselle, allocationNette);
    ecritLesAvertissements();
    return tv_;
}

TextView &PoleEmploi::protocole_2016_analyses_HS(const QDate &dateOuverture, int heures, int, double, double, int,
                                                 int, int, int, const QDate &debutPeriode, const QDate &dernierJour,
                                                 int, int heuresRequises)
{
    // The opening day printed is the one passed in.
    ecrit(QStringLiteral("Vos droits en cours démarrent le %1.\n").arg(date(dateOuverture)), texteNoirGras_);
    ecrit(QStringLiteral("\n"), texteNoirGras_);
    ecrit(verifiePlafondHeuresMensuel(debutPeriode, dernierJour, QStringLiteral("analyses")), texteNoirGras_);
    ecrit(QStringLiteral("Malgré un allongement de la période de référence, vous ne totalisez pas un nombre d'heures "
                         "suffisant.\n"),
          texteRougeGras_);
    ecrit(QStringLiteral("\n"), texteRougeGras_);
    ecrit(QStringLiteral("Recherche des heures effectuées sur la période du %1 au %2.\n")
              .arg(date(debutPeriode), date(dernierJour)),
          texteNoirGras_);
    // The missing hours are clamped at 0 by u.
    ecrit(QStringLiteral("Il vous manque à ce jour %1 heure(s) avant de pouvoir prétendre à une réouverture de vos "
                         "droits.\n")
              .arg(u(heuresRequises - heures)),
          texteRouge_);
    ecrit(QStringLiteral("\n"), texteRouge_);
    ecrit(phraseAllocationIncalculable, texteRouge_);
    ecritLesAvertissements();
    return tv_;
}

TextView &PoleEmploi::protocole_2007_analyses_HS(const QDate &dateOuverture, int heures, int dureePeriode,
                                                 double bruts, double brutsAbattus, int jours, int periodesGroupees,
                                                 int heuresEnseignement, int heuresEnseignementRejetees,
                                                 const QDate &debutPeriode, const QDate &dernierJour,
                                                 int joursPeriode, int heuresRequises)
{
    // Every argument is passed on unchanged, so the 2007 and 2016 reports are the same text.
    return protocole_2016_analyses_HS(dateOuverture, heures, dureePeriode, bruts, brutsAbattus, jours,
                                      periodesGroupees, heuresEnseignement, heuresEnseignementRejetees, debutPeriode,
                                      dernierJour, joursPeriode, heuresRequises);
}

void PoleEmploi::retiensAllocation2007(const allocations::Resultat2007 &r)
{
    // These members feed the 2007 writers later; this must run before
    // protocole_2007_simulation_OK.
    NHT_Prop_04_2007_ = r.NHT_Prop;
    SR_Prop_04_2007_ = r.SR_Prop;
    A_04_2007_ = r.A;
    B_04_2007_ = r.B;
    C_04_2007_ = r.C;
    SJR_2007_ = r.SJR;
    AJ_04_2007_ = r.AJ;
    retRetraiteComp_04_2007_ = r.retRetraiteComp;
    retCsgRds_04_2007_ = r.retCsgRds;
    supAlsaceMoselle_04_2007_ = r.supAlsaceMoselle;
    AJ_04_2007_Net_ = r.AJ_Net;
    for (const QString &avertissement : r.avertissements)
        ajouteAvertissement(avertissement);
}

void PoleEmploi::retiensAllocation2016(const allocations::Resultat2016 &r)
{
    // These members, AJ_2016_ and AJ_2016_Net_ among them, feed protocole_2016_simulation_OK, so
    // this must run first. Its warnings join the shared list without repeats.
    A_2016_Seuil_ = r.A_Seuil;
    A_2016_Pourc_ = r.A_Pourc;
    B_2016_Seuil_ = r.B_Seuil;
    C_2016_Pourc_ = r.C_Pourc;
    alloc_seuil_ = r.alloc_seuil;
    salairesAuDessus_ = r.salairesAuDessus;
    heuresAuDessus_ = r.heuresAuDessus;
    A_2016_ = r.A;
    B_2016_ = r.B;
    C_2016_ = r.C;
    AJ_2016_ = r.AJ;
    retRetraiteComp_08_2016_ = r.retRetraiteComp;
    retCsgRds_2016_ = r.retCsgRds;
    supAlsaceMoselle_08_2016_ = r.supAlsaceMoselle;
    AJ_2016_Net_ = r.AJ_Net;
    for (const QString &avertissement : r.avertissements)
        ajouteAvertissement(avertissement);
}
