/*
 * Runs the analysis of rights over the member fields, each step reading what the one before it
 * left. It counts hours and finds the last day from the contrats table, and from securitesociale
 * when securiteSociale_ is set. It picks the annex from the per-job hour totals, loads that
 * annex's tiers for the chosen rules, and picks the tier that the time since the opening allows.
 * examine then walks the counting rows newest first, capping teaching and training, until the
 * tier's hours are reached; only then are days and wages summed over the retained window and
 * passed to calcule2007 or calcule2016. arret_ keeps the first reason to stop, and later steps
 * leave it as it is.
 */
#include "rules/Analyses.h"

#include "rules/Allocations.h"
#include "rules/Requetes.h"
#include "rules/TablesLegales.h"

#include <algorithm>
#include <cmath>

namespace {

// A contract counts for the annexes: performances, training, and teaching
// for an approved employer. General-scheme and self-employed kinds never count.
const QString contratCompte =
    QStringLiteral("(c_effectue = 1) AND ((c_type = 2 AND e_conventionne = 1) OR c_type = 1 OR c_type = 3)");

// The day written at the start of every stored date of that day: a stored
// text is on or after the day exactly when it is not below this. The queries
// compare "+c_debut_contrat", the stored text as it is, so that SQLite does not
// try each date of a DATETIME column as a number first.
sql::Arg depuisLeJour(const QDate &jour)
{
    // An invalid day binds NULL, and a comparison with NULL is never true in SQL, so the query
    // then matches no row.
    return jour.isValid() ? sql::Arg(jour.toString(QStringLiteral("yyyy-MM-dd"))) : sql::Arg(sql::Null{});
}

// Counts shown with "%u": never a negative figure.
QString u(int value) { return QString::number(std::max(0, value)); }

// Switch days of the allowance rules.
const QDate bascule2017(2017, 7, 1);

// Sick-leave types whose hours rescale the 2016 reference wages: illness,
// maternity, paternity.
bool estMaterPaterALD(int type) { return type == 2 || type == 3 || type == 4; }

} // namespace

Analyses::Analyses() = default;

Analyses::Analyses(const QString &path) : PoleEmploi(path) {}

Analyses::~Analyses() = default;

QDate Analyses::ouverture() const
{
    // The opening date set on the object wins; otherwise it is read back for the user on each
    // call, so every step that calls ouverture reads the store again.
    return dateOuvertureDesDroits_.isValid() ? dateOuvertureDesDroits_ : retrouveDateOuvertureDroitsUtilisateur();
}

QString Analyses::phraseArret(Arret arret)
{
    // Every message ends with a newline, and Aucun gives an empty string, so the result can be
    // appended to a report whatever the stop reason.
    switch (arret) {
    case Arret::AucunContrat:
        return QStringLiteral("Aucun contrat effectué depuis l'ouverture de vos droits ne relève des annexes 8 et 10 : "
                              "vos droits ne peuvent pas être analysés.\n");
    case Arret::AnnexeIndeterminee:
        return QStringLiteral("Vos heures se répartissent à égalité entre plusieurs emplois : l'annexe dont vous "
                              "dépendez ne peut pas être déterminée.\n");
    case Arret::Aucun:
        break;
    }
    return QString();
}

// ---------------------------------------------------------------- Before the rule set

int Analyses::compteLesHeures() const
{
    // Unlike the later steps, this counts every performed contract, whatever its type or employer.
    return db_.scalarInt(QStringLiteral("SELECT SUM(c_nbre_heures) FROM contrats "
                                        "WHERE (+c_debut_contrat >= ?) AND (c_effectue=1);"),
                         {depuisLeJour(ouverture())});
}

QDate Analyses::dernierJourDernierContrat()
{
    const sql::Arg depuis = depuisLeJour(ouverture());
    QString texte;
    // With sick leave, both tables are merged and ordered by start, then by end, so a leave that
    // starts after the last contract gives its own end as the last day.
    if (securiteSociale_) {
        // Sick-leave periods compete with the contracts by their start.
        texte = db_.scalarText(QStringLiteral("SELECT c_fin_contrat AS fin, c_debut_contrat AS debut FROM contrats "
                                              "WHERE (+c_debut_contrat >= ?) AND (c_effectue=1) "
                                              "UNION ALL SELECT ss_fin AS fin, ss_debut AS debut FROM securitesociale "
                                              "WHERE (+ss_debut >= ?) ORDER BY debut DESC, fin DESC LIMIT 1;"),
                               {depuis, depuis});
    } else {
        texte = db_.scalarText(QStringLiteral("SELECT c_fin_contrat FROM contrats WHERE (+c_debut_contrat >= ?) "
                                              "AND (c_effectue=1) ORDER BY c_debut_contrat DESC, c_fin_contrat DESC "
                                              "LIMIT 1;"),
                               {depuis});
    }
    // The field is replaced on every call, so after this read it holds the any-kind result, not
    // the counting-contract one from determineLeDernierJourDuDernierContrat.
    dernierJourDernierContrat_ = regles::jour(texte);
    return dernierJourDernierContrat_;
}

// ---------------------------------------------------------------- Annex and tiers

void Analyses::determineAnnexe()
{
    // Indices 0 to 2 are summed as artists, 3 to 5 as workers and 6 to 8 as technicians; examine
    // later refills this list, and afficheLesHeures reads index 9 as the sick-leave hours.
    const QList<int> &h = tableauHeures_;
    const int artistes = h.value(0) + h.value(1) + h.value(2);
    const int ouvriers = h.value(3) + h.value(4) + h.value(5);
    const int techniciens = h.value(6) + h.value(7) + h.value(8);
    // A group wins only with strictly more hours than both others: 300, 300 and 100 fail all three
    // tests and fall to the tie branch.
    if (artistes > ouvriers && artistes > techniciens) {
        no_annexe_ = QStringLiteral("10");
        annexe_ = professions_.value(0);
    } else if (techniciens > artistes && techniciens > ouvriers) {
        no_annexe_ = QStringLiteral("8");
        // Technicians and workers share annex 8 but take different professions_ entries, so
        // annexe_ tells them apart while no_annexe_ does not.
        annexe_ = professions_.value(2);
    } else if (ouvriers > artistes && ouvriers > techniciens) {
        no_annexe_ = QStringLiteral("8");
        annexe_ = professions_.value(1);
    } else {
        // A tie for the most hours, or no hours at all: no annex can be told.
        arret_ = (artistes == 0 && ouvriers == 0 && techniciens == 0) ? Arret::AucunContrat
                                                                      : Arret::AnnexeIndeterminee;
    }
}

void Analyses::reglesDeLAnnexe(const AnnexeParametres &annexe, Regles regles)
{
    // The period length and the tiers depend on the rules, but both rule sets use the same
    // reference hours.
    dureePeriodeDeReference_ = regles == Regles::R2007 ? annexe.periodeDeReference() : annexe.periodeDeReference_2016();
    heuresDeReference_ = annexe.heuresDeReference();
    const TableauPaliers &paliers = regles == Regles::R2007 ? annexe.tableauPaliers() : annexe.tableauPaliers_2016();
    // Tiers are appended to whatever tableauPaliers_ already holds, so the list is expected to be
    // empty here; determineLesPRA reads the first five.
    for (const Palier &palier : paliers)
        tableauPaliers_.append(palier);
}

void Analyses::determinePeriodeDeReference()
{
    // With no annex, or one that matches no professions_ entry, nothing is loaded: the tier list
    // stays empty, and later steps report that as AnnexeIndeterminee.
    if (!annexe_.isEmpty() && annexe_ == professions_.value(0))
        reglesDeLAnnexe(Artiste(), Regles::R2007);
    else if (!annexe_.isEmpty() && (annexe_ == professions_.value(1) || annexe_ == professions_.value(2)))
        reglesDeLAnnexe(OuvrierTechnicien(), Regles::R2007);
    // This is only a starting value; examine replaces it with the hours of the examined tier.
    heuresARealiserDansLePalier_ = heuresDeReference_;
}

void Analyses::determinePeriodeDeReference_2016()
{
    if (!annexe_.isEmpty() && annexe_ == professions_.value(0))
        reglesDeLAnnexe(Artiste(), Regles::R2016);
    else if (!annexe_.isEmpty() && (annexe_ == professions_.value(1) || annexe_ == professions_.value(2)))
        reglesDeLAnnexe(OuvrierTechnicien(), Regles::R2016);
    heuresARealiserDansLePalier_ = heuresDeReference_;
}

// ---------------------------------------------------------------- Last day, tiers possible

void Analyses::determineLeDernierJourDuDernierContrat()
{
    // Of two starting on the same day, the one that ends later gives the last day.
    const sql::Arg depuis = depuisLeJour(ouverture());
    QString texte;
    if (securiteSociale_) {
        // Only contracts that meet contratCompte count here, unlike dernierJourDernierContrat, so
        // the two reads can give different days.
        texte = db_.scalarText(QStringLiteral("SELECT c_fin_contrat AS fin, c_debut_contrat AS debut FROM contrats "
                                              "JOIN employeurs ON c_employeur_id = e_id "
                                              "WHERE (+c_debut_contrat >= ?) AND %1 "
                                              "UNION ALL SELECT ss_fin AS fin, ss_debut AS debut FROM securitesociale "
                                              "WHERE (+ss_debut >= ?) ORDER BY debut DESC, fin DESC LIMIT 1;")
                                   .arg(contratCompte),
                               {depuis, depuis});
    } else {
        texte = db_.scalarText(QStringLiteral("SELECT c_fin_contrat FROM contrats JOIN employeurs ON c_employeur_id = e_id "
                                              "WHERE (+c_debut_contrat >= ?) AND %1 "
                                              "ORDER BY c_debut_contrat DESC, c_fin_contrat DESC LIMIT 1;")
                                   .arg(contratCompte),
                               {depuis});
    }
    dernierJourDernierContrat_ = regles::jour(texte);
    // With no counting contract, an earlier stop reason, such as AnnexeIndeterminee, is kept.
    if (!dernierJourDernierContrat_.isValid()) {
        if (arret_ == Arret::Aucun)
            arret_ = Arret::AucunContrat;
        return;
    }
    if (!securiteSociale_)
        return;
    // Sick leave lengthens every tier, not the hours nor the reference period.
    allongementPRA_ = allongementPeriode(ouverture(), dernierJourDernierContrat_);
    if (allongementPRA_ > 0) {
        for (Palier &palier : tableauPaliers_)
            palier.jours += allongementPRA_;
    }
}

void Analyses::determineLesPRA()
{
    const QDate opening = ouverture();
    const QDate dernier = dernierJourDernierContrat_;
    // Five tiers are needed. An empty list means no annex was loaded; any other failure here is
    // reported as no contract.
    if (tableauPaliers_.size() < 5 || !dernier.isValid() || !opening.isValid()) {
        if (arret_ == Arret::Aucun)
            arret_ = tableauPaliers_.isEmpty() ? Arret::AnnexeIndeterminee : Arret::AucunContrat;
        return;
    }
    // d is the number of days from the opening to the last day.
    const qint64 d = opening.daysTo(dernier);
    int p = 5;
    // The first of tiers 1 to 4 whose length exceeds d is chosen, else tier 5: with lengths 100,
    // 200, 300 and 400 and d = 250, p = 3.
    for (int k = 0; k < 4; ++k) {
        if (d < tableauPaliers_.at(k).jours) {
            p = k + 1;
            break;
        }
    }
    paliersPossibles_ = p;
    const Palier &palier = tableauPaliers_.at(p - 1);
    // With integer hours the division comes first: 507 and 508 hours both give 2 × 169 = 338.
    heuresMaxiFormation_ = 2 * (palier.heures / 3);
    // The window ends on the last day and is palier.jours days long, starting palier.jours − 1
    // days before it, but never before the opening.
    PRA_Debut_ = std::max(opening, dernier.addDays(1 - palier.jours));
}

// ---------------------------------------------------------------- The walk

bool Analyses::cinquanteAnsOuPlus() const
{
    const QDate naissance = retrouveDateNaissanceUtilisateur();
    // Fifty is reached on the birthday itself; an unknown birth date counts as under fifty.
    return naissance.isValid() && naissance.addYears(50) <= aujourdhui_;
}

void Analyses::calculsProtocole2007() { examine(Regles::R2007); }

void Analyses::calculsProtocole2016() { examine(Regles::R2016); }

void Analyses::examine(Regles regles)
{
    // Set first, so that every early return leaves the analysis marked as failed.
    analyseOK_ = QStringLiteral("non");
    const QDate dernier = dernierJourDernierContrat_;
    // Checks the call order: the earlier steps must have left a valid tier index, a last day and a
    // window start.
    if (arret_ != Arret::Aucun || paliersPossibles_ < 1 || paliersPossibles_ > tableauPaliers_.size()
        || !dernier.isValid() || !PRA_Debut_.isValid()) {
        if (arret_ == Arret::Aucun)
            arret_ = tableauPaliers_.isEmpty() ? Arret::AnnexeIndeterminee : Arret::AucunContrat;
        return;
    }

    // Only the tier that the time since the opening allows decides: the lower
    // tiers are examined over shorter windows that this one contains.
    const Palier palier = tableauPaliers_.at(paliersPossibles_ - 1);
    dateDebutDeDossier_ = PRA_Debut_;
    PRA_Palier_ = palier.jours;
    heuresARealiserDansLePalier_ = palier.heures;
    // Every counter is reset, so a second examination does not add to the first.
    nbreHeuresPrestations_ = 0;
    nbreHeuresEnseignements_ = 0;
    nbreHeuresEnseignementsTotal = 0;
    nbreHeuresFormations_ = 0;
    nbreHeuresFormationsTotal = 0;
    nbreHeuresSecuriteSociale = 0;
    nbreMaterPaterALD_ = 0;
    nbreHeures_ = 0;
    nombreHeuresEnseignementsRejetees_ = 0;
    nombreHeuresFormationsRejetees_ = 0;
    const bool senior = cinquanteAnsOuPlus();
    // The caps on teaching hours: 55 or 90 under the 2007 rules, 70 or 120 under the 2016 rules,
    // the higher one from fifty.
    heuresMaxiEnseignement_ = regles == Regles::R2007 ? (senior ? 90 : 55) : (senior ? 120 : 70);
    // This replaces the totals that determineAnnexe used with those of the window.
    tableauHeures_ = compteHeuresParEmploiEtParType(QStringLiteral("analyses"), PRA_Debut_, dernier,
                                                    FiltreContrats(TriContrats::Effectues));

    // Newest first, one statement read row by row until the hours are reached.
    std::vector<sql::Arg> args;
    // Arguments follow the order of the placeholders in the text: the contract window, then the
    // multiplier, then the sick-leave window.
    regles::ajouteLesJours(args, PRA_Debut_, dernier);
    QString texte = QStringLiteral("SELECT c_debut_contrat AS debut, c_nbre_heures AS heures, c_type AS type, "
                                   "1 AS flag, 0 AS ss_type_id FROM contrats JOIN employeurs ON c_employeur_id = e_id "
                                   "WHERE %1 AND %2 ")
                        .arg(regles::entreLesJours("c_debut_contrat"), contratCompte);
    if (securiteSociale_) {
        // Sick-leave rows carry flag 2 and hours scaled by assimilationTravailSecuriteSociale_,
        // with type 0 so that the UNION's columns line up.
        texte += QStringLiteral("UNION ALL SELECT ss_debut AS debut, ss_incidence_heures * ? AS heures, 0 AS type, "
                                "2 AS flag, ss_type_id FROM securitesociale WHERE %1 AND (ss_incidence_heures > 0) ")
                     .arg(regles::entreLesJours("ss_debut"));
        args.emplace_back(assimilationTravailSecuriteSociale_);
        regles::ajouteLesJours(args, PRA_Debut_, dernier);
    }
    texte += QStringLiteral("ORDER BY debut DESC;");
    sql::Statement lignes = db_.prepare(texte);
    lignes.bindAll(args);

    bool lu = false;
    while (lignes.next()) {
        lu = true;
        const int heures = lignes.columnInt(1);
        // Flag 1 marks a contract row; column 2 holds its type, with 1 for performances, 2 for
        // teaching and 3 for training.
        if (lignes.columnInt(3) == 1) {
            switch (lignes.columnInt(2)) {
            case 1:
                nbreHeuresPrestations_ += heures;
                break;
            case 2:
                nbreHeuresEnseignementsTotal += heures;
                nbreHeuresEnseignements_ += heures;
                // The rejected part is recomputed from the running total: with a cap of 55 and
                // rows of 40 then 30 hours, 55 are kept and 15 rejected.
                if (nbreHeuresEnseignements_ > heuresMaxiEnseignement_) {
                    nombreHeuresEnseignementsRejetees_ = nbreHeuresEnseignementsTotal - heuresMaxiEnseignement_;
                    nbreHeuresEnseignements_ = heuresMaxiEnseignement_;
                }
                break;
            case 3:
                nbreHeuresFormationsTotal += heures;
                nbreHeuresFormations_ += heures;
                if (nbreHeuresFormations_ > heuresMaxiFormation_)
                    nbreHeuresFormations_ = heuresMaxiFormation_;
                // Teaching and training share one cap.
                if (nbreHeuresFormations_ + nbreHeuresEnseignements_ > heuresMaxiFormation_) {
                    nombreHeuresFormationsRejetees_ =
                        nbreHeuresFormationsTotal - heuresMaxiFormation_ + nbreHeuresEnseignements_;
                    nbreHeuresFormations_ = heuresMaxiFormation_ - nbreHeuresEnseignements_;
                }
                break;
            default:
                break;
            }
        } else {
            nbreHeuresSecuriteSociale += heures;
            // Only the 2016 rules rescale the wages, so only they count these hours.
            if (regles == Regles::R2016 && estMaterPaterALD(lignes.columnInt(4)))
                nbreMaterPaterALD_ += heures;
        }
        nbreHeures_ = nbreHeuresPrestations_ + nbreHeuresEnseignements_ + nbreHeuresFormations_
                      + nbreHeuresSecuriteSociale;
        // The walk stops at the row that reaches the tier's hours, and that row's start becomes
        // the start of the retained window, so older rows are never read.
        if (nbreHeures_ >= palier.heures) {
            analyseOK_ = QStringLiteral("oui");
            dateDebutDeDossier_ = regles::jour(lignes.columnText(0));
            break;
        }
    }
    // The statement is closed before chiffresDeLaPeriode prepares its own queries.
    lignes.finalize();

    if (analyseOK_ == QStringLiteral("oui")) {
        chiffresDeLaPeriode(dateDebutDeDossier_, dernier, regles);
        if (regles == Regles::R2007)
            calculeAllocation2007();
        else
            calculeAllocation2016();
    } else {
        heuresARealiserDansLePalier_ = palier.heures;
        // When at least one row was read, the figures of the whole window are still computed for
        // the grids, but no allowance is.
        if (lu)
            chiffresDeLaPeriode(PRA_Debut_, dernier, regles);
    }
}

void Analyses::chiffresDeLaPeriode(const QDate &debut, const QDate &fin, Regles regles)
{
    // One scan for the sums and the grouped periods. A contract whose
    // deduction matches no rate counts in the grouped periods, not in the sums.
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, debut, fin);
    // a_id is NULL when the LEFT JOIN finds no deduction, so such a contract adds nothing to the
    // three sums. The fourth column counts each contract of 5 days or more, both ends included: a
    // contract from the 1st to the 5th counts.
    sql::Statement sommes = db_.prepare(
        QStringLiteral("SELECT SUM(CASE WHEN a_id IS NOT NULL THEN c_nbre_jours END), "
                       "SUM(CASE WHEN a_id IS NOT NULL THEN c_salaire_brut END), "
                       "SUM(CASE WHEN a_id IS NOT NULL THEN c_salaire_brut - (c_salaire_brut * a_pourcentage) / 100 END), "
                       "SUM(CASE WHEN ((julianday(c_fin_contrat) - julianday(c_debut_contrat)) + 1) >= 5 THEN 1 ELSE 0 END) "
                       "FROM contrats JOIN employeurs ON c_employeur_id = e_id "
                       "LEFT JOIN abattements ON c_abattement = a_id WHERE %1 AND %2;")
            .arg(regles::entreLesJours("c_debut_contrat"), contratCompte));
    sommes.bindAll(args);
    // The fields are reset first, so a window with no row leaves zeros and not the figures of an
    // earlier window.
    nbreJours_ = 0;
    bruts_ = 0;
    brutsAbattus_ = 0;
    int groupees = 0;
    if (sommes.next()) {
        nbreJours_ = sommes.columnInt(0);
        bruts_ = sommes.columnDouble(1);
        brutsAbattus_ = sommes.columnDouble(2);
        groupees = sommes.columnInt(3);
    }
    if (securiteSociale_) {
        // Daily benefits are added to both sums, since no deduction applies to them.
        totalIJ_ = regles::indemnitesJournalieres(db_, debut, fin);
        bruts_ += totalIJ_;
        brutsAbattus_ += totalIJ_;
    }
    // Grouped periods count only under the 2007 rules; under the 2016 rules the grid shows 0.
    nbrePeriodesGroupees_ = regles == Regles::R2007 ? groupees : 0;
}

// ---------------------------------------------------------------- Allowance, 2007 rules

void Analyses::calculeAllocation2007()
{
    const QDate dernier = dernierJourDernierContrat_;
    // Pay above 398.6 a day, by month of start and employer, is left out.
    brutsAbattus_ -= montantTotalAuDessusPlafondsMensuelsDu(dateDebutDeDossier_, dernier);
    SMIC_Horaire_ = smicHoraireEnCours(dernier);
    CGS_CRDS_Plafond_ = CsgCrdsPlafondEnCours(dernier);

    allocations::Entree2007 entree;
    // Any annex other than the artist one, including none, goes in as OuvrierTechnicien.
    entree.annexe = annexe_ == professions_.value(0) ? allocations::Annexe::Artiste
                                                     : allocations::Annexe::OuvrierTechnicien;
    entree.heures = nbreHeures_;
    entree.salaires = brutsAbattus_;
    entree.heuresReference = heuresDeReference_;
    entree.smicHoraire = SMIC_Horaire_;
    entree.plafondCsgCrds = CGS_CRDS_Plafond_;
    entree.plafondAllocation = plafondAllocationJournaliereEnCours(dernier);
    entree.alsaceMoselle = habiteEnAlsaceMoselle();
    entree.tauxAlsaceMoselle = supplementAlsaceMoselle(dernier);
    entree.dernierJour = dernier;
    // The deferral reads the same wages and hours as the allowance itself.
    entree.salairesDiffere = brutsAbattus_;
    entree.heuresDiffere = nbreHeures_;
    const allocations::Resultat2007 allocation = allocations::calcule2007(entree);
    retiensAllocation2007(allocation);
    differeIndemnisation_ = allocation.differe;
}

// ---------------------------------------------------------------- Allowance, 2016 rules

void Analyses::calculeAllocation2016()
{
    const QDate dernier = dernierJourDernierContrat_;
    // After the switch day the gross before deduction is used; on the switch day itself the gross
    // after deduction still applies.
    salaires_2016_ = dernier > bascule2017 ? bruts_ : brutsAbattus_;
    SMIC_Horaire_ = smicHoraireEnCours(dernier);
    CGS_CRDS_Plafond_ = CsgCrdsPlafondEnCours(dernier);

    if (nbreMaterPaterALD_ > 0) {
        // Wages of a year cut by illness, maternity or paternity are brought to a full year.
        const int jours = 365 - nbreMaterPaterALD_ / 5;
        if (jours > 0) {
            salaires_2016_ = salaires_2016_ / jours * 365;
        } else {
            ajouteAvertissement(QStringLiteral("Les arrêts de travail couvrent toute l'année : les salaires de "
                                               "référence n'ont pas été ramenés à une année complète."));
        }
    }
    allocations::Entree2016 entree;
    entree.annexe = annexe_ == professions_.value(0) ? allocations::Annexe::Artiste
                                                     : allocations::Annexe::OuvrierTechnicien;
    entree.salaires = salaires_2016_;
    entree.heures = nbreHeures_;
    entree.joursTravailles = nbreJours_;
    entree.smicHoraire = SMIC_Horaire_;
    entree.plafondCsgCrds = CGS_CRDS_Plafond_;
    entree.plafondAllocation = plafondAllocationJournaliereEnCours(dernier);
    entree.alsaceMoselle = habiteEnAlsaceMoselle();
    entree.tauxAlsaceMoselle = supplementAlsaceMoselle(dernier);
    const allocations::Resultat2016 allocation = allocations::calcule2016(entree);
    retiensAllocation2016(allocation);
    franchiseCongesPayes_ = allocation.franchiseCongesPayes;
    differeIndemnisation_ = allocation.differe;
}

// ---------------------------------------------------------------- Grids

QList<LabelValueRow> Analyses::affichePeriode() const
{
    // The window shown is the retained one on success, otherwise the whole window of the tier.
    const QDate depuis = analyseOK_ == QStringLiteral("oui") ? dateDebutDeDossier_ : PRA_Debut_;
    const QDate jusqua = dernierJourDernierContrat_;
    const int analysees = depuis.isValid() && jusqua.isValid() ? daysBetween(jusqua, depuis) + 1 : 0;
    return {
        LabelValueRow(QStringLiteral("Depuis le"), date(depuis)),
        LabelValueRow(QStringLiteral("Jusqu'au"), date(jusqua)),
        LabelValueRow(QStringLiteral("Journées analysées"), u(analysees)),
        LabelValueRow(QStringLiteral("Journées retenues"), u(nbreJours_)),
        LabelValueRow(QStringLiteral("Périodes groupées"), u(nbrePeriodesGroupees_)),
    };
}

QList<LabelValueRow> Analyses::afficheLesHeures() const
{
    const QString heures = QStringLiteral("%1 h");
    // Sick-leave hours come from index 9 of the totals examine filled over the whole window, not
    // from the walk's nbreHeuresSecuriteSociale, so the total can differ from nbreHeures_.
    const int securite = securiteSociale_ ? tableauHeures_.value(9) : 0;
    return {
        LabelValueRow(QStringLiteral("Prestations"), heures.arg(u(nbreHeuresPrestations_))),
        LabelValueRow(QStringLiteral("Formations"),
                      heures.arg(u(nbreHeuresFormations_ + nombreHeuresFormationsRejetees_))),
        LabelValueRow(QStringLiteral("> rejetées"), heuresRetirees(nombreHeuresFormationsRejetees_)),
        LabelValueRow(QStringLiteral("Enseignements"),
                      heures.arg(u(nbreHeuresEnseignements_ + nombreHeuresEnseignementsRejetees_))),
        LabelValueRow(QStringLiteral("> rejetées"),
                      heuresRetirees(nombreHeuresEnseignementsRejetees_)),
        LabelValueRow(QStringLiteral("Sécurité Sociale"), heures.arg(u(securite))),
        LabelValueRow(QStringLiteral("Total"),
                      heures.arg(u(nbreHeuresPrestations_ + nbreHeuresFormations_ + nbreHeuresEnseignements_
                                   + securite))),
    };
}

QList<LabelValueRow> Analyses::afficheLesMontants() const
{
    // Under the 2007 rules, brutsAbattus_ already has the pay above the ceiling taken off by
    // calculeAllocation2007.
    return {
        LabelValueRow(QStringLiteral("Salaires bruts"), bruts_),
        LabelValueRow(QStringLiteral("Bruts abattus retenus"), brutsAbattus_),
    };
}
