/*
 * Runs the two user-facing computations, the rights analysis and the simulation, from the user's
 * settings to the screen. Each public entry point first checks that a file is open. It then
 * chooses the rule set from the last worked day or the protocol, and hands off to the local
 * helpers analyse or simule. Those helpers set up an engine object and call its steps in a fixed
 * order. They then fill EcranPoleEmploi: the styled report, the period, hours and amounts grids,
 * the allowance rows and the visibility flags. Text reaches the report only while reportEditable
 * is true, so each path sets that flag before it writes.
 */
#include "rules/PoleEmploiRuns.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "rules/Analyses.h"
#include "rules/Simulation.h"
#include "rules/TablesLegales.h"

namespace {

// %1 is the annex number and %2 its name, which gets a trailing "s". The analysis uses the present
// tense and the simulation the future.
const QString annexeAnalyse =
    QStringLiteral("Compte tenu de la répartition de vos heures, vous dépendez de l'annexe %1 (%2s).\n");
const QString annexeSimulation =
    QStringLiteral("Compte tenu de la répartition de vos heures, vous dépendrez de l'annexe %1 (%2s).\n");
// Compared with analyseOK() to decide whether rights are open.
const QString oui = QStringLiteral("oui");

// Plain text in the current typing style; ignored while the report is read-only.
void insere(EcranPoleEmploi &ecran, const QString &texte)
{
    // While reportEditable is false the text is dropped without any notice, so callers must set
    // the flag before inserting.
    if (ecran.reportEditable)
        ecran.report.insertText(texte);
}

// A writer's styled text, which keeps its own styles.
void insere(EcranPoleEmploi &ecran, const TextView &texte)
{
    if (ecran.reportEditable)
        ecran.report.insertView(texte);
}

// Sets the style of the plain text inserted after it. The TextView overload ignores it and keeps
// the writer's own styles.
void style(EcranPoleEmploi &ecran, const TextAttributes &attributs) { ecran.report.setTypingAttributes(attributs); }

// The net daily allowance: the fifth allowance row, as currency.
void afficheAllocationNette(EcranPoleEmploi &ecran, const QList<LabelValueRow> &allocations)
{
    // A table with fewer than five rows, for example an empty one, leaves prochaineAllocation
    // holding its previous value.
    if (allocations.size() < 5)
        return;
    ecran.prochaineAllocation = Functions::montantEnEuros(allocations.at(4).nombre());
}

void alerteAucunFichier(const QString &titre)
{
    // A titled alert with one "Fermer" button.
    Functions::alerteAvecTitre(titre, PoleEmploiRuns::messageAucunFichier(), QStringLiteral("Fermer"), QString(), 0);
}

// The analysis on the run's object, its day and sick-leave setting already
// set. dernier: the last day of the performed contracts as the run read it to
// choose the rules.
void analyse(Analyses &analyses, const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran, bool regles2016,
             const QDate &dernier)
{
    // Made editable first so the inserts below take effect. Each exit of this function sets the
    // flag back to false.
    ecran.reportEditable = true;
    ecran.report.clear();

    // The opening date is fetched first because the hours table below counts from it up to the
    // run's day.
    analyses.setDateOuvertureDesDroits(analyses.retrouveDateOuvertureDroitsUtilisateur());
    // The hours of the done contracts from the opening of rights to today.
    analyses.setTableauHeures(analyses.compteHeuresParEmploiEtParType(
        QStringLiteral("analyses"), analyses.dateOuvertureDesDroits(), reglages.aujourdhui,
        FiltreContrats(TriContrats::Effectues)));
    // The steps run in this order. The 2016 flag switches only the reference period and the final
    // calculations.
    analyses.determineAnnexe();
    regles2016 ? analyses.determinePeriodeDeReference_2016() : analyses.determinePeriodeDeReference();
    analyses.determineLeDernierJourDuDernierContrat();
    analyses.determineLesPRA();
    regles2016 ? analyses.calculsProtocole2016() : analyses.calculsProtocole2007();

    const Couleurs styles;
    // A stop reason means bold black text, emptied grids, a hidden allowance table and a read-only
    // report, before any heading is written.
    if (analyses.arret() != Analyses::Arret::Aucun) {
        // No annex or no counting contract: no tier to examine, nothing to show in the grids.
        style(ecran, styles.attributsPourTexteNoirGras());
        insere(ecran, Analyses::phraseArret(analyses.arret()));
        ecran.periode.clear();
        ecran.heures.clear();
        ecran.montants.clear();
        ecran.allocations.clear();
        ecran.allocationsVisibles = false;
        ecran.reportEditable = false;
        return;
    }

    style(ecran, styles.attributsPourTexteVertGras());
    // A green bold heading naming the annex, followed by a blank line in black.
    insere(ecran, annexeAnalyse.arg(analyses.no_annexe(), analyses.annexe()));
    insere(ecran, QStringLiteral("\n"));
    style(ecran, styles.attributsPourTexteNoir());

    // The report and the grid show the last day of the performed contracts:
    // it replaces the analysis's own.
    const bool ouvert = analyses.analyseOK() == oui;
    // Overrides whatever determineLeDernierJourDuDernierContrat stored with the day read before
    // the rules were chosen.
    analyses.setDernierJourDernierContrat(dernier);
    if (ouvert) {
        const QDate fin = dernier;
        // Days from the dossier start to the last day, with the +1 counting both ends: a gap of 9
        // gives 10 days.
        const int jours = analyses.daysBetween(dernier, analyses.dateDebutDeDossier()) + 1;
        if (regles2016) {
            // Only the 2016 writer takes the paid-leave franchise.
            insere(ecran, analyses.protocole_2016_analyses_OK(
                              analyses.dateOuvertureDesDroits(), analyses.nbreHeures(), dernier, analyses.bruts(),
                              analyses.brutsAbattus(), analyses.nbreJours(), analyses.nbrePeriodesGroupees(),
                              analyses.AJ_2016(), analyses.retCsgRds_2016(), analyses.supAlsaceMoselle_08_2016(),
                              analyses.retRetraiteComp_08_2016(), analyses.AJ_2016_Net(),
                              analyses.dateDebutDeDossier(), fin, jours, analyses.franchiseCongesPayes(),
                              analyses.differeIndemnisation()));
        } else {
            insere(ecran, analyses.protocole_2007_analyses_OK(
                              analyses.dateOuvertureDesDroits(), analyses.nbreHeures(), dernier, analyses.bruts(),
                              analyses.brutsAbattus(), analyses.nbreJours(), analyses.nbrePeriodesGroupees(),
                              analyses.AJ_04_2007(), analyses.retCsgRds_04_2007(),
                              analyses.supAlsaceMoselle_04_2007(), analyses.retRetraiteComp_04_2007(),
                              analyses.AJ_04_2007_Net(), analyses.dateDebutDeDossier(), fin, jours,
                              analyses.differeIndemnisation()));
        }
        // Copied after the writer call because the OK writers append the five allowance rows while
        // they compose.
        ecran.allocations = analyses.tableauAllocations();
        ecran.allocationsVisibles = true;
    } else {
        // In the hours-short case the period runs instead from PRA_Debut to the last day, both
        // ends included.
        const int jours = analyses.daysBetween(dernier, analyses.PRA_Debut()) + 1;
        // Both hours-short writers share one signature, so a member pointer picks the writer and a
        // single call serves both rule sets.
        const auto hs = regles2016 ? &PoleEmploi::protocole_2016_analyses_HS : &PoleEmploi::protocole_2007_analyses_HS;
        insere(ecran, (analyses.*hs)(analyses.dateOuvertureDesDroits(), analyses.nbreHeures(),
                                     analyses.dureePeriodeDeReference(), analyses.bruts(), analyses.brutsAbattus(),
                                     analyses.nbreJours(), analyses.nbrePeriodesGroupees(),
                                     analyses.nbreHeuresEnseignements(), analyses.nombreHeuresEnseignementsRejetees(),
                                     analyses.PRA_Debut(), dernier, jours, analyses.heuresARealiserDansLePalier()));
        ecran.allocationsVisibles = false;
    }

    // The grids are refreshed on both the open and the hours-short paths.
    ecran.periode = analyses.affichePeriode();
    ecran.heures = analyses.afficheLesHeures();
    ecran.montants = analyses.afficheLesMontants();
    // Only open rights show a net allowance. Otherwise prochaineAllocation keeps its earlier
    // value.
    if (ouvert)
        afficheAllocationNette(ecran, ecran.allocations);
    ecran.reportEditable = false;
}

void simule(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran, bool regles2016)
{
    // With no file the report is cleared and an alert shown, while the grids keep their contents.
    if (reglages.file.isEmpty()) {
        ecran.reportEditable = true;
        ecran.report.clear();
        alerteAucunFichier(QStringLiteral("Simulation"));
        return;
    }
    // Stores the window as the file's preferred simulation dates under the "simulation_debut" and
    // "simulation_fin" keys.
    if (reglages.retientFenetre) {
        Functions::enregistreDatePreferee(reglages.periodFrom, QStringLiteral("simulation_debut"), reglages.file);
        Functions::enregistreDatePreferee(reglages.periodTo, QStringLiteral("simulation_fin"), reglages.file);
    }

    Simulation simulation(reglages.file, reglages.periodFrom, reglages.periodTo);
    simulation.setAujourdhui(reglages.aujourdhui);
    // The optional contract filter is applied before hours are dispatched, so every later figure
    // counts the same contracts.
    if (reglages.contracts)
        simulation.setTriDesContrats(*reglages.contracts);
    simulation.setSecuriteSociale(reglages.securiteSociale);
    regles2016 ? simulation.dispatcheLesHeures_2016() : simulation.dispatcheLesHeures();
    // With no hours in the window, every later step is skipped and the zero branch below writes
    // the message.
    if (simulation.nbreHeures() != 0) {
        simulation.setEmploi(Functions::retrouveEmploiUtilisateurFromFile(reglages.file));
        // The return value is discarded. The simulation's override stores the day, which the
        // protocol choice on the next line reads.
        simulation.dernierJourDernierContrat();
        simulation.determineLeProtocole();
        regles2016 ? simulation.determineDureePeriodeDeReference_2016()
                   : simulation.determineDureePeriodeDeReference();
        simulation.setAllocationTransitoire(reglages.allocationTransitoire);
        simulation.determineLePalier();
        regles2016 ? simulation.totaux_2016() : simulation.totaux();
    }

    const Couleurs styles;
    // No hours: the message is appended without clearing the report, and the grids and flags stay
    // as they were.
    if (simulation.nbreHeures() == 0) {
        // Appended to what the report holds; the grids keep what they show.
        style(ecran, styles.attributsPourTexteNoirGras());
        insere(ecran, QStringLiteral("Vous n'avez pas encore enregistré de contrat sur cette période..."));
        return;
    }

    // The report is hidden while it is recomposed. Every exit below this point makes it visible
    // again.
    ecran.reportVisible = false;
    ecran.reportEditable = true;
    style(ecran, styles.attributsPourTexteNoir());
    ecran.report.clear();

    // A dossier with no cachets ends the run with a bold sentence, and the grids keep their old
    // contents.
    if (simulation.nombreCachetsDuDossier() == 0) {
        ecran.reportVisible = true;
        style(ecran, styles.attributsPourTexteNoirGras());
        insere(ecran, QStringLiteral("Il n'y a rien à vérifier.\n"));
        return;
    }

    // The same stop sentence as the analysis, with the grids emptied.
    if (simulation.annexe().isEmpty()) {
        // No job has the most hours: no annex, so no tier and no allowance to estimate.
        ecran.reportVisible = true;
        style(ecran, styles.attributsPourTexteNoirGras());
        insere(ecran, Analyses::phraseArret(Analyses::Arret::AnnexeIndeterminee));
        ecran.periode.clear();
        ecran.heures.clear();
        ecran.montants.clear();
        ecran.allocations.clear();
        ecran.allocationsVisibles = false;
        return;
    }

    // The allowance calculations run only once an annex is known.
    regles2016 ? simulation.calculs_2016() : simulation.calculs();
    style(ecran, styles.attributsPourTexteVertGras());
    insere(ecran, annexeSimulation.arg(simulation.no_annexe(), simulation.annexe()));
    insere(ecran, QStringLiteral("\n"));
    style(ecran, styles.attributsPourTexteNoirGras());

    const QDate ouverture = Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(reglages.file);
    const QString protocole = simulation.protocoleAccord();
    // The tier decides the branch. For example, 600 hours against a tier of 610 goes to the
    // hours-short writers.
    const bool atteintes = simulation.nbreHeures() >= simulation.PRA_Palier();
    const QString p2003 = QStringLiteral("06_2003");
    const QString p2007 = QStringLiteral("04_2007");
    const QString p2016 = QStringLiteral("08_2016");

    // Set only by the 2007 and 2016 writers. After the 2003 writer the allowance table, the net
    // allowance and the visibility flag keep their previous state.
    bool allocationsOuvertes = false;
    if (atteintes) {
        if (protocole == p2003) {
            insere(ecran, simulation.protocole_2003_simulation_OK(
                              ouverture, simulation.nbreHeures(), simulation.dateFinDeDossier(),
                              simulation.salaireBrutDossierTotal(), simulation.salaireBrutAbattuDossierTotal(),
                              simulation.nombreCachetsDuDossier(), simulation.nbrePeriodesGroupees(), simulation.SRJ(),
                              simulation.tauxJournalier(), simulation.retCsgRds(), simulation.retRetraiteComp(),
                              simulation.tauxJournalierNet(), simulation.PRA_Debut(), simulation.PRA_Fin()));
        } else if (protocole == p2007) {
            insere(ecran, simulation.protocole_2007_simulation_OK(
                              ouverture, simulation.nbreHeures(), simulation.dateFinDeDossier(),
                              simulation.salaireBrutDossierTotal(), simulation.salaireBrutAbattuDossierTotal(),
                              simulation.nombreCachetsDuDossier(), simulation.nbrePeriodesGroupees(),
                              simulation.AJ_04_2007(), simulation.retCsgRds_04_2007(),
                              simulation.supAlsaceMoselle_04_2007(), simulation.retRetraiteComp_04_2007(),
                              simulation.AJ_04_2007_Net(), simulation.PRA_Debut(), simulation.PRA_Fin(),
                              simulation.PRA_Palier(), simulation.differeIndemnisation()));
            allocationsOuvertes = true;
        } else if (regles2016 && protocole == p2016) {
            insere(ecran, simulation.protocole_2016_simulation_OK(
                              ouverture, simulation.nbreHeures(), simulation.dateFinDeDossier(),
                              simulation.salaireBrutDossierTotal(), simulation.salaireBrutAbattuDossierTotal(),
                              simulation.nombreCachetsDuDossier(), simulation.nbrePeriodesGroupees(),
                              simulation.AJ_2016(), simulation.retCsgRds_2016(), simulation.supAlsaceMoselle_08_2016(),
                              simulation.retRetraiteComp_08_2016(), simulation.AJ_2016_Net(), simulation.PRA_Debut(),
                              simulation.PRA_Fin(), simulation.PRA_Palier(), simulation.franchiseCongesPayes(),
                              simulation.differeIndemnisation()));
            allocationsOuvertes = true;
        }
        if (allocationsOuvertes) {
            ecran.allocations = simulation.tableauAllocations();
            afficheAllocationNette(ecran, ecran.allocations);
            ecran.allocationsVisibles = true;
        }
    } else {
        // The 2007 hours-short writer serves both rule sets and reads only hours, duration, period
        // and tier.
        if (protocole == p2007 || (regles2016 && protocole == p2016)) {
            // Hours short: the same report under the 2007 and the 2016 rules.
            insere(ecran, simulation.protocole_2007_simulation_HS(
                              QVariant(), simulation.nbreHeures(), simulation.dureePeriodeDeReference(),
                              simulation.nbrePeriodesGroupees(), simulation.PRA_Debut(), simulation.PRA_Fin(),
                              simulation.PRA_Palier()));
            ecran.allocationsVisibles = false;
        } else if (protocole == p2003) {
            // The argument order differs from the 2007 writer, with the tier before the hours.
            // This path leaves allocationsVisibles untouched.
            insere(ecran, simulation.protocole_2003_simulation_HS(QVariant(), simulation.PRA_Palier(),
                                                                  simulation.nbreHeures(),
                                                                  simulation.dureePeriodeDeReference(),
                                                                  simulation.nbrePeriodesGroupees()));
        }
    }

    ecran.reportVisible = true;
    // These grids are refreshed for every outcome past the annex check, including the 2003
    // branches.
    ecran.montants = simulation.statistiques();
    ecran.heures = simulation.afficheLesHeures();
    ecran.periode = regles2016 ? simulation.affichePeriode_2016() : simulation.affichePeriode();
}

} // namespace

// Clears the report and the four grids but leaves the flags and prochaineAllocation as they are.
void EcranPoleEmploi::reinitialise()
{
    report.clear();
    periode.clear();
    heures.clear();
    montants.clear();
    allocations.clear();
}

QString PoleEmploiRuns::messageAucunFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}

// ---------------------------------------------------------------- Analyses

RunPoleEmploi PoleEmploiRuns::analyses(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran)
{
    // Returns before any engine is built, so nothing is read from the data file.
    if (reglages.file.isEmpty()) {
        ecran.report.clear();
        alerteAucunFichier(QStringLiteral("Analyses"));
        return RunPoleEmploi::AucunFichier;
    }
    // One object, one connection for the whole run: the analysis sets every
    // figure it reads, the last day first of all.
    Analyses analyses(reglages.file);
    analyses.setAujourdhui(reglages.aujourdhui);
    analyses.setSecuriteSociale(reglages.securiteSociale);
    // This message is inserted directly with its own style, bypassing the reportEditable check
    // used by the helpers.
    if (analyses.compteLesHeures() == 0) {
        const Couleurs styles;
        ecran.report.clear();
        ecran.report.insertText(QStringLiteral("Vous n'avez pas encore enregistré de contrat..."),
                                styles.attributsPourTexteNoirGras());
        return RunPoleEmploi::AucunContrat;
    }
    // Read before the protocol is chosen and handed to analyse, which restores it after its own
    // steps have run.
    const QDate dernierJour = analyses.dernierJourDernierContrat();
    analyses.determineLeProtocole();
    const QString protocole = analyses.protocoleAccord();
    // Dispatch by protocol string; any other value, including "06_2003", falls through to the 2003
    // path.
    if (protocole == QStringLiteral("08_2016")) {
        analyse(analyses, reglages, ecran, true, dernierJour);
        return RunPoleEmploi::Analyse2016;
    }
    if (protocole == QStringLiteral("04_2007")) {
        analyse(analyses, reglages, ecran, false, dernierJour);
        return RunPoleEmploi::Analyse2007;
    }
    analysesProtocole2003(ecran);
    return RunPoleEmploi::Analyse2003;
}

void PoleEmploiRuns::analysesProtocole2003(EcranPoleEmploi &) {}

// ---------------------------------------------------------------- Simulations

QDate PoleEmploiRuns::dernierJourDeLaFenetre(const ReglagesPoleEmploi &reglages)
{
    // A separate engine is built just to find the last day, with the run's contract filter so it
    // sees the same contracts.
    Simulation simulation(reglages.file, reglages.periodFrom, reglages.periodTo);
    if (reglages.contracts)
        simulation.setTriDesContrats(*reglages.contracts);
    return simulation.dernierJourDernierContrat();
}

RunPoleEmploi PoleEmploiRuns::lanceSimulation(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran)
{
    if (reglages.file.isEmpty()) {
        // No file: simulation() clears the report and shows the alert.
        simulation(reglages, ecran);
        return RunPoleEmploi::AucunFichier;
    }
    // The last worked day chooses the rule set before any hour is counted.
    const QDate dernier = dernierJourDeLaFenetre(reglages);
    // The 2016 switch date is tested first. An invalid date or one before the 2007 switch returns
    // Aucun and leaves the screen untouched.
    if (dernier.isValid() && dernier >= regles::bascule2016()) {
        simulation_2016(reglages, ecran);
        return RunPoleEmploi::Simulation2016;
    }
    if (dernier.isValid() && dernier >= regles::bascule2007()) {
        simulation(reglages, ecran);
        return RunPoleEmploi::Simulation2007;
    }
    return RunPoleEmploi::Aucun;
}

void PoleEmploiRuns::simulation(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran)
{
    simule(reglages, ecran, false);
}

void PoleEmploiRuns::simulation_2016(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran)
{
    simule(reglages, ecran, true);
}
