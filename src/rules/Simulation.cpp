#include "rules/Simulation.h"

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

QString heures(int value) { return QStringLiteral("%1 h").arg(std::max(0, value)); }

} // namespace

Simulation::Simulation() : Simulation(QString(), QDate::currentDate(), QDate::currentDate()) {}

Simulation::Simulation(const QString &path, const QDate &dateDebut, const QDate &dateFin)
{
    dateDebut_ = dateDebut;
    PRA_Debut_ = dateDebut;
    dateFin_ = dateFin;
    PRA_Fin_ = dateFin;
    PRA_Palier_ = nombreHeuresMiniPourDossier_;
    if (!path.isEmpty())
        ouvreLeFichier(path);
}

Simulation::~Simulation() = default;

int Simulation::longueurFenetre() const
{
    if (!PRA_Debut_.isValid() || !PRA_Fin_.isValid())
        return 0;
    return int(PRA_Debut_.daysTo(PRA_Fin_)) + 1;
}

bool Simulation::aCinquanteAnsOuPlus() const
{
    const QDate naissance = retrouveDateNaissanceUtilisateur();
    if (!naissance.isValid() || !aujourdhui_.isValid())
        return false;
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
    nbreMaterPaterALD_ = query.next() ? query.columnInt(0) : 0;
    dispatche(120, 70);
}

void Simulation::dispatche(int plafondEnseignementSenior, int plafondEnseignement)
{
    // A second dispatch reads the window afresh: the table is replaced.
    tableauHeures_ = compteHeuresParEmploiEtParType(QStringLiteral("simulation"), PRA_Debut_, PRA_Fin_,
                                                    triDesContrats_);
    const QList<int> &c = tableauHeures_;
    if (securiteSociale_)
        allongementPRA_ = allongementPeriode(PRA_Debut_, PRA_Fin_);

    nbreHeuresPrestations_ = c[0] + c[3] + c[6];

    plafondHeuresEnseignement_ = aCinquanteAnsOuPlus() ? plafondEnseignementSenior : plafondEnseignement;
    nbreHeuresEnseignements_ = c[1] + c[4] + c[7];
    nbreHeuresEnseignementsRejetees_ = 0;
    if (nbreHeuresEnseignements_ > plafondHeuresEnseignement_) {
        nbreHeuresEnseignementsRejetees_ = nbreHeuresEnseignements_ - plafondHeuresEnseignement_;
        nbreHeuresEnseignements_ = plafondHeuresEnseignement_;
    }

    // Training hours above the cap are dropped; teaching and training together
    // are capped too, the training giving way.
    nbreHeuresFormations_ = std::min(c[2] + c[5] + c[8], plafondHeuresFormations_);
    nbreHeuresFormationsRejetees_ = 0;
    if (nbreHeuresFormations_ + nbreHeuresEnseignements_ > plafondHeuresFormations_) {
        nbreHeuresFormationsRejetees_ = nbreHeuresFormations_ + nbreHeuresEnseignements_ - plafondHeuresFormations_;
        nbreHeuresFormations_ = plafondHeuresFormations_ - nbreHeuresEnseignements_;
    }

    nbreHeures_ = nbreHeuresPrestations_ + nbreHeuresEnseignements_ + nbreHeuresFormations_;
    if (securiteSociale_)
        nbreHeures_ += c[9];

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
    dernierJourDernierContrat_ = dernier.isValid() ? dernier : PRA_Fin_;
    return dernierJourDernierContrat_;
}

// ---------------------------------------------------------------- Reference period and tier

namespace {

// The annex of the analysed hours decides the reference period and its tiers.
std::unique_ptr<AnnexeParametres> parametresDeLAnnexe(const QString &annexe)
{
    if (annexe == QStringLiteral("Artiste"))
        return std::make_unique<Artiste>();
    if (annexe == QStringLiteral("Ouvrier") || annexe == QStringLiteral("Technicien"))
        return std::make_unique<OuvrierTechnicien>();
    return nullptr;
}

} // namespace

void Simulation::determineDureePeriodeDeReference()
{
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
    sql::Statement query = db_.prepare(
        QStringLiteral("SELECT SUM(c_nbre_jours), SUM(c_salaire_brut), "
                       "SUM(c_salaire_brut - (c_salaire_brut * COALESCE(a_pourcentage, 0)) / 100.0), "
                       "SUM(CASE WHEN julianday(substr(c_fin_contrat, 1, 10)) - "
                       "julianday(substr(c_debut_contrat, 1, 10)) + 1 >= 5 THEN 1 ELSE 0 END) "
                       "FROM contrats LEFT JOIN abattements ON c_abattement = a_id "
                       "LEFT JOIN employeurs ON c_employeur_id = e_id WHERE %1 AND %2 AND %3;")
            .arg(regles::entreLesJours("c_debut_contrat"), regles::conditionTri(triDesContrats_), contratQuiCompte));
    query.bindAll(args);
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
    salaireBrutAbattuDossierTotal_ =
        brutsAbattus_ - montantTotalAuDessusPlafondsMensuelsDu(PRA_Debut_, PRA_Fin_, triDesContrats_);
}

void Simulation::totaux_2016()
{
    totauxCommuns(false);
    // From 1 July 2017 the 2016 allowance rests on the plain gross.
    salaires_2016_ = dernierJourDernierContrat_ < QDate(2017, 7, 1) ? brutsAbattus_ : bruts_;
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
    tauxJournalier_ = round2(19.5 * SRJ_ / 100.0 + 10.25 + 0.026 * h);

    protocoleAccord_ = dateFinDeDossier_ < regles::bascule2007() ? QStringLiteral("06_2003") : QStringLiteral("04_2007");

    SMIC_Horaire_ = smicHoraireEnCours(dernierJour);
    CGS_CRDS_Plafond_ = CsgCrdsPlafondEnCours(dernierJour);

    // 2007 rules: hours term, wage term, part C and reference daily wage.
    NHT_Prop_04_2007_ = h <= 600 ? 0.3 * h : 180 + 0.1 * (h - 600);
    const bool artiste = annexe_ == QStringLiteral("Artiste");
    const bool annexe8 = annexe_ == QStringLiteral("Ouvrier") || annexe_ == QStringLiteral("Technicien");
    if (artiste || annexe8) {
        if (artiste) {
            SR_Prop_04_2007_ = w <= 12000 ? 0.4 * w : 4800 + 0.05 * (w - 12000);
            C_04_2007_ = 21.95;
        } else {
            SR_Prop_04_2007_ = w <= 12000 ? 0.5 * w : 6000 + 0.05 * (w - 12000);
            C_04_2007_ = 12.54;
        }
        const double heuresParJour = artiste ? 10.0 : 8.0;
        if (h > 0) {
            SJR_2007_ = w / (h / heuresParJour);
        } else {
            SJR_2007_ = 0;
            ajouteAvertissement(QStringLiteral("Le salaire journalier de référence n'a pu être calculé : aucune heure "
                                               "n'est retenue."));
        }
        A_04_2007_ = 31.36 * SR_Prop_04_2007_ / (nombreHeuresMiniPourDossier_ * SMIC_Horaire_);
        B_04_2007_ = 31.36 * NHT_Prop_04_2007_ / nombreHeuresMiniPourDossier_;
    }

    AJ_04_2007_ = round2(A_04_2007_ + B_04_2007_ + C_04_2007_);
    if (protocoleAccord_ == QStringLiteral("04_2007") && allocationTransitoire_ && AJ_04_2007_ > 45.0)
        AJ_04_2007_ = 45.0;
    const double plafond = plafondAllocationJournaliereEnCours(dernierJour);
    if (AJ_04_2007_ > plafond)
        AJ_04_2007_ = plafond;

    const double a = AJ_04_2007_;
    if (a <= 31.36) {
        AJ_04_2007_Net_ = a;
    } else if (a <= CGS_CRDS_Plafond_) {
        retRetraiteComp_04_2007_ = round2(0.0093 * SJR_2007_);
        AJ_04_2007_Net_ = a - retRetraiteComp_04_2007_;
    } else {
        retRetraiteComp_04_2007_ = round2(0.0093 * SJR_2007_);
        retCsgRds_04_2007_ = round2(0.062 * a) + round2(0.005 * a);
        AJ_04_2007_Net_ = a - retRetraiteComp_04_2007_ - retCsgRds_04_2007_;
    }
    const bool alsaceMoselle = habiteEnAlsaceMoselle();
    const double taux = supplementAlsaceMoselle(dernierJour);
    if (alsaceMoselle) {
        supAlsaceMoselle_04_2007_ = round2(taux / 100.0 * a);
        AJ_04_2007_Net_ -= supAlsaceMoselle_04_2007_;
    }

    // 2003 rules: limits of the daily rate and deductions.
    if (tauxJournalier_ < 28.86)
        tauxJournalier_ = 28.86;
    if (tauxJournalier_ > 113.8)
        tauxJournalier_ = 113.8;
    if (tauxJournalier_ > round2(75.0 * SRJ_ / 100.0))
        tauxJournalier_ = round2(75.0 * SRJ_ / 100.0);
    if (alsaceMoselle)
        supAlsaceMoselle_ = round2(tauxJournalier_ * taux / 100.0);
    const double t = tauxJournalier_;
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

    // Deferral of compensation, in days.
    const double s = SMIC_Horaire_;
    differeIndemnisation_ = 0;
    if (dernierJour < QDate(2014, 7, 1)) {
        differeIndemnisation_ = (brutsAbattus_ / round2(151.667 * s)) * (SJR_2007_ / (3 * s)) - 30;
    } else if (std::min(SJR_2007_, 350.0) > 0) {
        differeIndemnisation_ = (brutsAbattus_ - 1.68 * s * nbreHeures_) / std::min(SJR_2007_, 350.0) - 30;
    } else {
        ajouteAvertissement(QStringLiteral("Le différé d'indemnisation n'a pu être calculé : le salaire journalier de "
                                           "référence est nul."));
    }
    if (differeIndemnisation_ < 0)
        differeIndemnisation_ = 0;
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
        if (longueur - nbreMaterPaterALD_ > 0)
            salaires_2016_ = salaires_2016_ / (longueur - nbreMaterPaterALD_) * longueur;
        else
            ajouteAvertissement(QStringLiteral("Les salaires n'ont pu être reconstitués : les périodes de maladie, "
                                               "maternité ou paternité couvrent toute la période examinée."));
    }

    int heuresParJour = 0;
    if (annexe_ == QStringLiteral("Artiste")) {
        A_2016_Seuil_ = 13700;
        A_2016_Pourc_ = 0.36;
        B_2016_Seuil_ = 690;
        C_2016_Pourc_ = 0.7;
        alloc_seuil_ = 44;
        heuresParJour = 10;
    } else if (annexe_ == QStringLiteral("Ouvrier") || annexe_ == QStringLiteral("Technicien")) {
        A_2016_Seuil_ = 14400;
        A_2016_Pourc_ = 0.42;
        B_2016_Seuil_ = 720;
        C_2016_Pourc_ = 0.4;
        alloc_seuil_ = 38;
        heuresParJour = 8;
    } else {
        A_2016_Seuil_ = A_2016_Pourc_ = B_2016_Seuil_ = C_2016_Pourc_ = alloc_seuil_ = 0;
    }

    salairesAuDessus_ = std::max(0.0, salaires_2016_ - A_2016_Seuil_);
    if (salaires_2016_ > A_2016_Seuil_)
        A_2016_ = 31.36 * (A_2016_Pourc_ * A_2016_Seuil_ + 0.05 * salairesAuDessus_) / 5000.0;
    else
        A_2016_ = 31.36 * A_2016_Pourc_ * salaires_2016_ / 5000.0;

    const int h = nbreHeures_;
    if (h > B_2016_Seuil_) {
        heuresAuDessus_ = h - B_2016_Seuil_;
        B_2016_ = 31.36 * (0.26 * B_2016_Seuil_ + 0.08 * heuresAuDessus_) / 507.0;
    } else {
        B_2016_ = 31.36 * 0.26 * h / 507.0;
    }
    C_2016_ = 31.36 * C_2016_Pourc_;

    AJ_2016_ = round2(A_2016_ + B_2016_ + C_2016_);
    if (AJ_2016_ < alloc_seuil_)
        AJ_2016_ = alloc_seuil_;
    const double plafond = plafondAllocationJournaliereEnCours(dernierJour);
    if (AJ_2016_ > plafond)
        AJ_2016_ = plafond;

    // Reference daily wage: the wage basis over the worked days the hours stand for.
    const int jours = heuresParJour > 0 ? h / heuresParJour : 0;
    double salaireJournalier = 0;
    if (jours > 0) {
        salaireJournalier = round2(salaires_2016_ / jours);
    } else {
        ajouteAvertissement(QStringLiteral("Le salaire journalier de référence et le différé d'indemnisation n'ont pu "
                                           "être calculés : aucun jour travaillé n'est retenu."));
    }

    retRetraiteComp_08_2016_ = round2(0.0093 * salaireJournalier);
    AJ_2016_Net_ = AJ_2016_ - retRetraiteComp_08_2016_;
    if (AJ_2016_Net_ < 31.36)
        AJ_2016_Net_ = 31.36;

    const double a = AJ_2016_;
    const double base = a - round2(0.0175 * a);
    const double csg = a > CGS_CRDS_Plafond_ ? round2(0.062 * base) : 0;
    const double crds = round2(0.005 * base);
    AJ_2016_Net_ -= csg + crds;
    if (habiteEnAlsaceMoselle() && a > CGS_CRDS_Plafond_) {
        supAlsaceMoselle_08_2016_ = round2(supplementAlsaceMoselle(dernierJour) / 100.0 * a);
        AJ_2016_Net_ -= supAlsaceMoselle_08_2016_;
    }
    retCsgRds_2016_ = csg + crds;

    // Paid-leave franchise: 2.5 days for every 24 worked days, rounded up, at most 30.
    const int joursTravailles = std::max(0, nbreJours_);
    franchiseCongesPayes_ = std::min(30, (joursTravailles * 5 + 47) / 48);

    const double s = SMIC_Horaire_;
    differeIndemnisation_ = 0;
    if (jours > 0)
        differeIndemnisation_ = (salaires_2016_ / round2(151.67 * s)) * (salaireJournalier / (3 * round2(5 * s))) - 27;
    if (differeIndemnisation_ < 0)
        differeIndemnisation_ = 0;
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
    const int securite = securiteSociale_ && tableauHeures_.size() > 9 ? tableauHeures_[9] : 0;
    return {
        LabelValueRow(QStringLiteral("Prestations"), heures(nbreHeuresPrestations_)),
        LabelValueRow(QStringLiteral("Formations"), heures(nbreHeuresFormations_ + nbreHeuresFormationsRejetees_)),
        LabelValueRow(QStringLiteral("> rejetées"), QStringLiteral("- ") + heures(nbreHeuresFormationsRejetees_)),
        LabelValueRow(QStringLiteral("Enseignements"),
                      heures(nbreHeuresEnseignements_ + nbreHeuresEnseignementsRejetees_)),
        LabelValueRow(QStringLiteral("> rejetées"), QStringLiteral("- ") + heures(nbreHeuresEnseignementsRejetees_)),
        LabelValueRow(QStringLiteral("Sécurité Sociale"), heures(securite)),
        LabelValueRow(QStringLiteral("Total"),
                      heures(nbreHeuresPrestations_ + nbreHeuresFormations_ + nbreHeuresEnseignements_ + securite)),
    };
}

namespace {
QList<LabelValueRow> lignesPeriode(const QDate &debut, const QDate &fin, int cachets, int periodesGroupees)
{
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
    return lignesPeriode(PRA_Debut_, dateFinDeDossier_, nombreCachetsDuDossier_, nbrePeriodesGroupees_);
}

QList<LabelValueRow> Simulation::affichePeriode_2016() const
{
    return lignesPeriode(PRA_Debut_, PRA_Fin_, nombreCachetsDuDossier_, nbrePeriodesGroupees_);
}
