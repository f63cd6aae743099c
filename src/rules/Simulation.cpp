/*
 * Simulates the unemployment allowance of the entertainment annexes over the window PRA_Debut_ to
 * PRA_Fin_, under the 2007 or the 2016 rules. Each step reads and writes members, so the steps
 * depend on one another: the hours dispatch fills the hours table, the capped totals and the
 * annex; the annex chooses the reference period and tiers that determineLePalier reads.
 * dernierJourDernierContrat sets the last worked day that the totals and the allowance
 * calculations read, and the totals feed calculs or calculs_2016. The grid methods only read what
 * these steps left.
 */
#include "rules/Simulation.h"

#include "rules/Allocations.h"

#include "base/Artiste.h"
#include "base/Functions.h"
#include "base/OuvrierTechnicien.h"
#include "rules/Requetes.h"
#include "rules/TablesLegales.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A contract counts for the annexes: performances, training, and teaching
// for an approved employer. Kind 4 and the self-employed kinds never count.
const QString contratQuiCompte =
    QStringLiteral("((c_type = 2 AND e_conventionne = 1) OR c_type = 1 OR c_type = 3)");

} // namespace

// An empty path opens no file; the window is the single day of today.
Simulation::Simulation() : Simulation(QString(), QDate::currentDate(), QDate::currentDate()) {}

Simulation::Simulation(const QString &path, const QDate &dateDebut, const QDate &dateFin)
{
    dateDebut_ = dateDebut;
    PRA_Debut_ = dateDebut;
    dateFin_ = dateFin;
    PRA_Fin_ = dateFin;
    // The tier starts at the minimum hours of a dossier until determineLePalier sets it.
    PRA_Palier_ = nombreHeuresMiniPourDossier_;
    if (!path.isEmpty())
        ouvreLeFichier(path);
}

Simulation::~Simulation() = default;

int Simulation::longueurFenetre() const
{
    if (!PRA_Debut_.isValid() || !PRA_Fin_.isValid())
        return 0;
    // Both ends count: 2015-01-01 to 2015-12-31 gives 365 days. Either date invalid gives 0.
    return int(PRA_Debut_.daysTo(PRA_Fin_)) + 1;
}

bool Simulation::aCinquanteAnsOuPlus() const
{
    const QDate naissance = retrouveDateNaissanceUtilisateur();
    if (!naissance.isValid() || !aujourdhui_.isValid())
        return false;
    // The age drops by one while the birthday of the current year is still ahead: born 1970-06-15,
    // on 2020-06-14 the worker is 49. An unknown birth date counts as under 50.
    int age = aujourdhui_.year() - naissance.year();
    if (aujourdhui_.month() < naissance.month()
        || (aujourdhui_.month() == naissance.month() && aujourdhui_.day() < naissance.day()))
        --age;
    return age >= 50;
}

// ---------------------------------------------------------------- Hours

void Simulation::dispatcheLesHeures() { dispatche(90, plafondHeuresEnseignement_); }

void Simulation::dispatcheLesHeures_2016()
{
    // Maternity, paternity and long illness hours rebuild the 2016 wage basis,
    // whether or not the social-security periods count as hours.
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, PRA_Debut_, PRA_Fin_);
    sql::Statement query = db_.prepare(QStringLiteral("SELECT SUM(ss_incidence_heures) FROM securitesociale "
                                                      "WHERE %1 AND (ss_type_id = 2 OR ss_type_id = 3 OR "
                                                      "ss_type_id = 4);")
                                           .arg(regles::entreLesJours("ss_debut")));
    query.bindAll(args);
    // Kept for calculs_2016, which rebuilds the wages over the window; no row gives 0.
    nbreMaterPaterALD_ = query.next() ? query.columnInt(0) : 0;
    // The 2016 teaching caps are 120 hours from age 50 on and 70 below.
    dispatche(120, 70);
}

void Simulation::dispatche(int plafondEnseignementSenior, int plafondEnseignement)
{
    // A second dispatch reads the window afresh: the table is replaced.
    tableauHeures_ = compteHeuresParEmploiEtParType(QStringLiteral("simulation"), PRA_Debut_, PRA_Fin_,
                                                    triDesContrats_);
    const QList<int> &c = tableauHeures_;
    // Without the social-security periods the extension keeps the value an earlier dispatch left.
    if (securiteSociale_)
        allongementPRA_ = allongementPeriode(PRA_Debut_, PRA_Fin_);

    // Each job holds three cells (performances, teaching, training): artist 0 to 2, worker 3 to 5,
    // technician 6 to 8.
    nbreHeuresPrestations_ = c[0] + c[3] + c[6];

    plafondHeuresEnseignement_ = aCinquanteAnsOuPlus() ? plafondEnseignementSenior : plafondEnseignement;
    nbreHeuresEnseignements_ = c[1] + c[4] + c[7];
    nbreHeuresEnseignementsRejetees_ = 0;
    // With a cap of 90, 110 teaching hours keep 90 and reject 20.
    if (nbreHeuresEnseignements_ > plafondHeuresEnseignement_) {
        nbreHeuresEnseignementsRejetees_ = nbreHeuresEnseignements_ - plafondHeuresEnseignement_;
        nbreHeuresEnseignements_ = plafondHeuresEnseignement_;
    }

    // Training hours above the cap are dropped; teaching and training together
    // are capped too, the training giving way.
    nbreHeuresFormations_ = std::min(c[2] + c[5] + c[8], plafondHeuresFormations_);
    nbreHeuresFormationsRejetees_ = 0;
    // Teaching is taken whole and training gives way: had the training cap been 120, 90 teaching
    // and 50 training hours would total 140, so 20 training hours are rejected and 30 kept.
    if (nbreHeuresFormations_ + nbreHeuresEnseignements_ > plafondHeuresFormations_) {
        nbreHeuresFormationsRejetees_ = nbreHeuresFormations_ + nbreHeuresEnseignements_ - plafondHeuresFormations_;
        nbreHeuresFormations_ = plafondHeuresFormations_ - nbreHeuresEnseignements_;
    }

    nbreHeures_ = nbreHeuresPrestations_ + nbreHeuresEnseignements_ + nbreHeuresFormations_;
    if (securiteSociale_)
        nbreHeures_ += c[9];

    // The job totals read the raw cells, before any cap, so rejected hours still weigh in the
    // choice of annex.
    nbreHeuresArtiste_ = c[0] + c[1] + c[2];
    nbreHeuresOuvrier_ = c[3] + c[4] + c[5];
    nbreHeuresTechnicien_ = c[6] + c[7] + c[8];

    // The job with strictly the most hours decides the annex.
    no_annexe_.clear();
    annexe_.clear();
    if (nbreHeuresArtiste_ > nbreHeuresOuvrier_ && nbreHeuresArtiste_ > nbreHeuresTechnicien_) {
        no_annexe_ = QStringLiteral("10");
        annexe_ = QStringLiteral("Artiste");
    } else if (nbreHeuresTechnicien_ > nbreHeuresArtiste_ && nbreHeuresTechnicien_ > nbreHeuresOuvrier_) {
        no_annexe_ = QStringLiteral("8");
        annexe_ = QStringLiteral("Technicien");
    } else if (nbreHeuresOuvrier_ > nbreHeuresArtiste_ && nbreHeuresOuvrier_ > nbreHeuresTechnicien_) {
        no_annexe_ = QStringLiteral("8");
        annexe_ = QStringLiteral("Ouvrier");
    } else if (nbreHeures_ != 0) {
        ajouteAvertissement(QStringLiteral("Aucune annexe n'a pu être déterminée : vos heures d'Artiste, d'Ouvrier et "
                                           "de Technicien ne désignent pas un emploi majoritaire. L'allocation "
                                           "journalière ne peut être estimée."));
    }
}

QDate Simulation::dernierJourDernierContrat()
{
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, PRA_Debut_, PRA_Fin_);
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT c_fin_contrat FROM contrats LEFT JOIN employeurs ON c_employeur_id = e_id "
                       "WHERE %1 AND %2 AND %3 ORDER BY c_debut_contrat DESC, c_fin_contrat DESC LIMIT 1;")
            .arg(regles::entreLesJours("c_debut_contrat"), regles::conditionTri(triDesContrats_), contratQuiCompte));
    query.bindAll(args);
    QDate dernier;
    if (query.next())
        dernier = regles::jour(query.columnText(0));
    // No contract in the window falls back to the window end. The member is what totaux and
    // calculs read.
    dernierJourDernierContrat_ = dernier.isValid() ? dernier : PRA_Fin_;
    return dernierJourDernierContrat_;
}

// ---------------------------------------------------------------- Reference period and tier

namespace {

// The annex of the analysed hours decides the reference period and its tiers.
std::unique_ptr<AnnexeParametres> parametresDeLAnnexe(const QString &annexe)
{
    // Ownership passes to the caller, who frees it when it leaves scope; any other annex text
    // gives null.
    if (annexe == QStringLiteral("Artiste"))
        return std::make_unique<Artiste>();
    if (annexe == QStringLiteral("Ouvrier") || annexe == QStringLiteral("Technicien"))
        return std::make_unique<OuvrierTechnicien>();
    return nullptr;
}

} // namespace

void Simulation::determineDureePeriodeDeReference()
{
    // Without an annex the reference period and tiers keep their earlier values.
    if (const auto annexe = parametresDeLAnnexe(annexe_)) {
        dureePeriodeDeReference_ = annexe->periodeDeReference();
        palier1_ = annexe->palier1();
        palier2_ = annexe->palier2();
        palier3_ = annexe->palier3();
        palier4_ = annexe->palier4();
    }
}

void Simulation::determineDureePeriodeDeReference_2016()
{
    if (const auto annexe = parametresDeLAnnexe(annexe_)) {
        dureePeriodeDeReference_ = annexe->periodeDeReference_2016();
        palier1_ = annexe->palier1_2016();
        palier2_ = annexe->palier2_2016();
        palier3_ = annexe->palier3_2016();
        palier4_ = annexe->palier4_2016();
    }
}

int Simulation::determineLePalier()
{
    const int longueur = longueurFenetre();
    const int reference = dureePeriodeDeReference_;
    const int x = allongementPRA_;
    // Tier boundaries after the reference period: 2007 and 2016 rules.
    auto palier = [&](int b1, int b2, int b3, int b4) {
        // A window no longer than the reference period plus the extension, or the transitional
        // allowance, needs only the minimum hours. Beyond that, the boundaries count days plus the
        // extension: under 2007 rules, with no extension and a 350-day window longer than the
        // reference period, 350 exceeds 335 but not 365, giving palier2_. Past the last boundary
        // the tier is 0.
        if (longueur <= reference + x || allocationTransitoire_)
            return nombreHeuresMiniPourDossier_;
        if (longueur <= x + b1)
            return palier1_;
        if (longueur <= x + b2)
            return palier2_;
        if (longueur <= x + b3)
            return palier3_;
        if (longueur <= x + b4)
            return palier4_;
        return 0;
    };
    // Any other rule set leaves the tier as it was.
    if (protocoleAccord_ == QStringLiteral("06_2003"))
        PRA_Palier_ = nombreHeuresMiniPourDossier_;
    else if (protocoleAccord_ == QStringLiteral("04_2007"))
        PRA_Palier_ = palier(335, 365, 395, 425);
    else if (protocoleAccord_ == QStringLiteral("08_2016"))
        PRA_Palier_ = palier(395, 425, 455, 485);
    return PRA_Palier_;
}

// ---------------------------------------------------------------- Totals

void Simulation::totauxCommuns(bool periodesGroupees)
{
    // One scan of the counting contracts of the window: days, gross, gross
    // after each contract's own deduction, contracts of 5 days or more.
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, PRA_Debut_, PRA_Fin_);
    // Each contract's deduction is taken off its own gross, a contract without a deduction row
    // losing nothing: 1000 gross at 20 % keeps 800. A contract from the 3rd to the 7th lasts 5
    // calendar days and counts among the grouped periods.
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT SUM(c_nbre_jours), SUM(c_salaire_brut), "
                       "SUM(c_salaire_brut - (c_salaire_brut * COALESCE(a_pourcentage, 0)) / 100.0), "
                       "SUM(CASE WHEN julianday(substr(c_fin_contrat, 1, 10)) - "
                       "julianday(substr(c_debut_contrat, 1, 10)) + 1 >= 5 THEN 1 ELSE 0 END) "
                       "FROM contrats LEFT JOIN abattements ON c_abattement = a_id "
                       "LEFT JOIN employeurs ON c_employeur_id = e_id WHERE %1 AND %2 AND %3;")
            .arg(regles::entreLesJours("c_debut_contrat"), regles::conditionTri(triDesContrats_), contratQuiCompte));
    query.bindAll(args);
    // Reset first, so a missing row leaves zeros; grouped periods are counted only when asked for.
    nbreJours_ = 0;
    bruts_ = 0;
    brutsAbattus_ = 0;
    nbrePeriodesGroupees_ = 0;
    if (query.next()) {
        nbreJours_ = query.columnInt(0);
        bruts_ = query.columnDouble(1);
        brutsAbattus_ = query.columnDouble(2);
        if (periodesGroupees)
            nbrePeriodesGroupees_ = query.columnInt(3);
    }

    if (securiteSociale_) {
        totalIJ_ = regles::indemnitesJournalieres(db_, PRA_Debut_, PRA_Fin_);
        // The daily benefits join both gross totals, with and without deduction.
        bruts_ += totalIJ_;
        brutsAbattus_ += totalIJ_;
    }
}

void Simulation::totaux()
{
    totauxCommuns(true);
    dateFinDeDossier_ = dernierJourDernierContrat_;
    nombreCachetsDuDossier_ = nbreJours_;
    nombreHeuresDuDossier_ = nbreHeures_;
    salaireBrutDossierTotal_ = bruts_;
    // The dossier's deducted gross loses the pay above the monthly ceilings of the window.
    salaireBrutAbattuDossierTotal_ =
        brutsAbattus_ - montantTotalAuDessusPlafondsMensuelsDu(PRA_Debut_, PRA_Fin_, triDesContrats_);
}

void Simulation::totaux_2016()
{
    totauxCommuns(false);
    // From 1 July 2017 the 2016 allowance rests on the plain gross.
    salaires_2016_ = dernierJourDernierContrat_ < QDate(2017, 7, 1) ? brutsAbattus_ : bruts_;
    // The 2016 grid always shows no grouped periods.
    nbrePeriodesGroupees_ = 0;
    dateFinDeDossier_ = dernierJourDernierContrat_;
    nombreCachetsDuDossier_ = nbreJours_;
    nombreHeuresDuDossier_ = nbreHeures_;
    salaireBrutDossierTotal_ = bruts_;
    salaireBrutAbattuDossierTotal_ =
        brutsAbattus_ - montantTotalAuDessusPlafondsMensuelsDu(PRA_Debut_, PRA_Fin_, triDesContrats_);
}

// ---------------------------------------------------------------- Allowance, 2003 and 2007 rules

void Simulation::calculs()
{
    const int h = nombreHeuresDuDossier_;
    const double w = salaireBrutAbattuDossierTotal_;
    const int r = dureePeriodeDeReference_;
    const int j = nombreCachetsDuDossier_;
    const QDate dernierJour = dernierJourDernierContrat_;

    // 2003 rules: reference daily wage and daily rate.
    nombreJoursChomes_ = r - j;
    congesSpectacles_ = int(round2(h / 52.0));
    double joursDeReference = double(r - (nombreJoursChomes_ + congesSpectacles_));
    if (round2(h / 10.0) > joursDeReference)
        joursDeReference = round2(h / 10.0);
    if (joursDeReference > 0) {
        SRJ_ = round2(w / joursDeReference);
    } else {
        SRJ_ = 0;
        ajouteAvertissement(QStringLiteral("Le salaire de référence journalier (protocole de 2003) n'a pu être "
                                           "calculé : aucun jour de référence n'est retenu."));
    }
    // The 2007 calculation below does not read this rate; its limits are applied afterwards.
    tauxJournalier_ = round2(19.5 * SRJ_ / 100.0 + 10.25 + 0.026 * h);

    // Set before the 2007 entry, whose transitional flag depends on it.
    protocoleAccord_ = dateFinDeDossier_ < regles::bascule2007() ? QStringLiteral("06_2003") : QStringLiteral("04_2007");

    SMIC_Horaire_ = smicHoraireEnCours(dernierJour);
    CGS_CRDS_Plafond_ = CsgCrdsPlafondEnCours(dernierJour);
    const bool alsaceMoselle = habiteEnAlsaceMoselle();
    const double taux = supplementAlsaceMoselle(dernierJour);

    // 2007 rules.
    allocations::Entree2007 entree;
    // With no annex the entry keeps the annex its type starts with.
    if (annexe_ == QStringLiteral("Artiste"))
        entree.annexe = allocations::Annexe::Artiste;
    else if (annexe_ == QStringLiteral("Ouvrier") || annexe_ == QStringLiteral("Technicien"))
        entree.annexe = allocations::Annexe::OuvrierTechnicien;
    entree.heures = h;
    entree.salaires = w;
    entree.heuresReference = nombreHeuresMiniPourDossier_;
    entree.smicHoraire = SMIC_Horaire_;
    entree.plafondCsgCrds = CGS_CRDS_Plafond_;
    entree.plafondAllocation = plafondAllocationJournaliereEnCours(dernierJour);
    entree.alsaceMoselle = alsaceMoselle;
    entree.tauxAlsaceMoselle = taux;
    entree.allocationTransitoire = protocoleAccord_ == QStringLiteral("04_2007") && allocationTransitoire_;
    entree.dernierJour = dernierJour;
    // The deferral reads the gross after deduction before the pay above the
    // daily wage ceiling is taken off.
    entree.salairesDiffere = brutsAbattus_;
    entree.heuresDiffere = nbreHeures_;
    const allocations::Resultat2007 allocation = allocations::calcule2007(entree);
    retiensAllocation2007(allocation);
    differeIndemnisation_ = allocation.differe;

    // 2003 rules: limits of the daily rate and deductions.
    if (tauxJournalier_ < 28.86)
        tauxJournalier_ = 28.86;
    if (tauxJournalier_ > 113.8)
        tauxJournalier_ = 113.8;
    if (tauxJournalier_ > round2(75.0 * SRJ_ / 100.0))
        tauxJournalier_ = round2(75.0 * SRJ_ / 100.0);
    // The supplement is a share of the limited rate and later joins the CSG-CRDS withholding.
    if (alsaceMoselle)
        supAlsaceMoselle_ = round2(tauxJournalier_ * taux / 100.0);
    const double t = tauxJournalier_;
    // Up to 30.45 nothing is withheld; to 41 only the supplementary pension share of the reference
    // wage; above both, 6.5 % of the rate plus the regional supplement.
    if (t < 30.45) {
        retCsgRds_ = 0;
        retRetraiteComp_ = 0;
        tauxJournalierNet_ = t;
    } else if (t <= 41.0) {
        retCsgRds_ = 0;
        retRetraiteComp_ = round2(0.93 * SRJ_ / 100.0);
        tauxJournalierNet_ = t - retRetraiteComp_;
    } else {
        retCsgRds_ = round2(6.5 * t / 100.0) + supAlsaceMoselle_;
        retRetraiteComp_ = round2(0.93 * SRJ_ / 100.0);
        tauxJournalierNet_ = t - retCsgRds_ - retRetraiteComp_;
    }
}

// ---------------------------------------------------------------- Allowance, 2016 rules

void Simulation::calculs_2016()
{
    const QDate dernierJour = dernierJourDernierContrat_;
    SMIC_Horaire_ = smicHoraireEnCours(dernierJour);
    CGS_CRDS_Plafond_ = CsgCrdsPlafondEnCours(dernierJour);

    // Wages missing for maternity, paternity or long illness are rebuilt over the window.
    if (nbreMaterPaterALD_ > 0) {
        const int longueur = longueurFenetre();
        // A 365-day window with 65 such hours turns 20000 of wages into 20000 / 300 × 365, about
        // 24333.33.
        if (longueur - nbreMaterPaterALD_ > 0)
            salaires_2016_ = salaires_2016_ / (longueur - nbreMaterPaterALD_) * longueur;
        else
            ajouteAvertissement(QStringLiteral("Les salaires n'ont pu être reconstitués : les périodes de maladie, "
                                               "maternité ou paternité couvrent toute la période examinée."));
    }

    allocations::Entree2016 entree;
    if (annexe_ == QStringLiteral("Artiste"))
        entree.annexe = allocations::Annexe::Artiste;
    else if (annexe_ == QStringLiteral("Ouvrier") || annexe_ == QStringLiteral("Technicien"))
        entree.annexe = allocations::Annexe::OuvrierTechnicien;
    // Unlike calculs, the 2016 entry reads the hours after the caps and the days worked, not the
    // dossier totals.
    entree.salaires = salaires_2016_;
    entree.heures = nbreHeures_;
    entree.joursTravailles = nbreJours_;
    entree.smicHoraire = SMIC_Horaire_;
    entree.plafondCsgCrds = CGS_CRDS_Plafond_;
    entree.plafondAllocation = plafondAllocationJournaliereEnCours(dernierJour);
    entree.alsaceMoselle = habiteEnAlsaceMoselle();
    entree.tauxAlsaceMoselle = supplementAlsaceMoselle(dernierJour);
    const allocations::Resultat2016 allocation = allocations::calcule2016(entree);
    retiensAllocation2016(allocation);
    franchiseCongesPayes_ = allocation.franchiseCongesPayes;
    differeIndemnisation_ = allocation.differe;
}

// ---------------------------------------------------------------- Grids

QList<LabelValueRow> Simulation::statistiques() const
{
    // Kept in double precision: past 167 772,16 € a single-precision amount loses its cents.
    return {LabelValueRow(QStringLiteral("Salaires bruts"), bruts_),
            LabelValueRow(QStringLiteral("Bruts abattus retenus"), brutsAbattus_)};
}

QList<LabelValueRow> Simulation::afficheLesHeures() const
{
    // Social-security hours show only when counted and the table holds its ninth cell.
    const int securite = securiteSociale_ && tableauHeures_.size() > 9 ? tableauHeures_[9] : 0;
    // The category rows show kept plus rejected hours, while the total counts only the kept ones:
    // 90 kept and 20 rejected teaching hours show 110, with 90 in the total.
    return {
        LabelValueRow(QStringLiteral("Prestations"), heuresDeGrille(nbreHeuresPrestations_)),
        LabelValueRow(QStringLiteral("Formations"),
                      heuresDeGrille(nbreHeuresFormations_ + nbreHeuresFormationsRejetees_)),
        LabelValueRow(QStringLiteral("> rejetées"), heuresRetirees(nbreHeuresFormationsRejetees_)),
        LabelValueRow(QStringLiteral("Enseignements"),
                      heuresDeGrille(nbreHeuresEnseignements_ + nbreHeuresEnseignementsRejetees_)),
        LabelValueRow(QStringLiteral("> rejetées"), heuresRetirees(nbreHeuresEnseignementsRejetees_)),
        LabelValueRow(QStringLiteral("Sécurité Sociale"), heuresDeGrille(securite)),
        LabelValueRow(QStringLiteral("Total"),
                      heuresDeGrille(nbreHeuresPrestations_ + nbreHeuresFormations_ + nbreHeuresEnseignements_
                                     + securite)),
    };
}

namespace {
QList<LabelValueRow> lignesPeriode(const QDate &debut, const QDate &fin, int cachets, int periodesGroupees)
{
    // Inclusive day count; invalid dates give 0, and every count shown is at least 0.
    const int journees = debut.isValid() && fin.isValid() ? int(debut.daysTo(fin)) + 1 : 0;
    return {
        LabelValueRow(QStringLiteral("Depuis le"), Functions::dateAffichee(debut)),
        LabelValueRow(QStringLiteral("Jusqu'au"), Functions::dateAffichee(fin)),
        LabelValueRow(QStringLiteral("Journées analysées"), QString::number(std::max(0, journees))),
        LabelValueRow(QStringLiteral("Journées retenues"), QString::number(std::max(0, cachets))),
        LabelValueRow(QStringLiteral("Périodes groupées"), QString::number(std::max(0, periodesGroupees))),
    };
}
} // namespace

QList<LabelValueRow> Simulation::affichePeriode() const
{
    // The 2007 grid ends at the dossier's last worked day, the 2016 one at the window end.
    return lignesPeriode(PRA_Debut_, dateFinDeDossier_, nombreCachetsDuDossier_, nbrePeriodesGroupees_);
}

QList<LabelValueRow> Simulation::affichePeriode_2016() const
{
    return lignesPeriode(PRA_Debut_, PRA_Fin_, nombreCachetsDuDossier_, nbrePeriodesGroupees_);
}
