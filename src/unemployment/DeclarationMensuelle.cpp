/*
 * Assembles one month's declaration for the screen from the ActualisationMensuelle_v4 engine. The
 * declared month is the current or previous one relative to aujourdhui. The engine supplies the
 * contracts, hours and amounts. The validated daily wage read from the database feeds its
 * next-allowance estimate, and the flags and texts around it follow from that estimate. The empty
 * grids give the screen its labels before any file is read. addToHistory writes a payment through
 * PoleEmploiVersements only when versementAAjouter accepts the estimate.
 */
#include "unemployment/DeclarationMensuelle.h"

#include "base/Functions.h"
#include "base/Sqlite.h"
#include "rules/ActualisationMensuelle_v4.h"
#include "rules/PoleEmploiRuns.h"
#include "unemployment/PoleEmploiVersements.h"

#include <algorithm>

namespace {

QString cle(const char *text) { return QString::fromUtf8(text); }

// Each label is paired with an empty value, in the order given.
QList<LabelValueRow> libellesVides(std::initializer_list<const char *> libelles)
{
    QList<LabelValueRow> rows;
    for (const char *libelle : libelles)
        rows.append(LabelValueRow(QString::fromUtf8(libelle), QStringLiteral("")));
    return rows;
}

} // namespace

QDate DeclarationMensuelle::premierJour(int mois, const QDate &aujourdhui)
{
    // Anchored on the first day so addMonths(-1) never clamps: from 31 March it gives 1 February.
    const QDate courant(aujourdhui.year(), aujourdhui.month(), 1);
    // Any value other than MoisPrecedent means the current month.
    return mois == ActualisationMensuelle_v4::MoisPrecedent ? courant.addMonths(-1) : courant;
}

QList<LabelValueRow> DeclarationMensuelle::statistiques(int mois, int totalJours, int periodesGroupees,
                                                        const QDate &aujourdhui)
{
    const QDate premier = premierJour(mois, aujourdhui);
    // Last day of the month, e.g. 1 February of a leap year plus 28 days gives the 29th.
    const QDate dernier = premier.addDays(premier.daysInMonth() - 1);
    return {LabelValueRow(QStringLiteral("Depuis le"), Functions::dateAffichee(premier)),
            LabelValueRow(QStringLiteral("Jusqu'au"), Functions::dateAffichee(dernier)),
            LabelValueRow(QStringLiteral("Journées analysées"), QStringLiteral("")),
            LabelValueRow(QStringLiteral("Journées retenues"), QString::number(std::max(0, totalJours))),
            LabelValueRow(QStringLiteral("Périodes groupées"), QString::number(std::max(0, periodesGroupees)))};
}

Declaration DeclarationMensuelle::actualisationMensuelle(const QString &path, int mois, const QDate &aujourdhui)
{
    Declaration d;
    const QDate premier = premierJour(mois, aujourdhui);
    d.annee = premier.year();
    d.mois = premier.month();

    ActualisationMensuelle_v4 engine(path);
    // Today's date is given to the engine before any list or total is asked of it.
    engine.setAujourdhui(aujourdhui);
    d.contrats = engine.listeContrats(mois);
    const bool autoEntrepreneur = Functions::isAutoEntrepreneurFromFile(path);
    // The added row has one hour and 1.0 gross; its Du and Au are set only for the previous month.
    if (autoEntrepreneur && engine.nombresHeuresAE() == 0) {
        // Tells the agency the self-employed activity brought nothing this month.
        QVariantMap ligne{{cle("Heures"), 1},
                          {cle("Bruts abattus"), 1.0},
                          {cle("Raison sociale"), QStringLiteral("Auto Entrepreneur")},
                          {cle("Type"), 100}};
        if (mois == ActualisationMensuelle_v4::MoisPrecedent) {
            ligne.insert(cle("Du"), Functions::dateAffichee(premier));
            ligne.insert(cle("Au"), Functions::dateAffichee(premier.addDays(premier.daysInMonth() - 1)));
        }
        d.contrats.append(ligne);
    }

    d.periode = statistiques(mois, engine.jours(), engine.periodesGroupees(), aujourdhui);
    d.heures = engine.afficheLesHeures(engine.heures());
    d.montants = engine.afficheLesMontants();

    // Reads u_srj_valide of profile row 1 on a connection opened just for this value.
    const double srj = sql::Connection(path, sql::OpenMode::ReadWrite)
                           .scalarDouble(QStringLiteral("SELECT u_srj_valide FROM utilisateur WHERE u_id = 1;"));
    const ActualisationMensuelle_v4::Estimation estimation =
        engine.estimationAllocationMoisSuivant(mois, engine.brutsAbattus(), srj, engine.heures());
    // aucuneEstimation marks no estimate and leaves d.estimation empty.
    if (estimation.montant != ActualisationMensuelle_v4::aucuneEstimation)
        d.estimation = estimation.montant;
    d.franchiseCongesPayes = estimation.franchiseCongesPayes;
    d.franchiseSalaires = estimation.franchiseSalaires;
    // Shown once the two franchises sum to one day or more.
    d.franchisesVisibles = estimation.franchiseCongesPayes + estimation.franchiseSalaires >= 1;

    // Without an estimate, the message asking for the daily rate is shown. With one, its text is
    // set but hidden, and the amount is kept on its own.
    if (!d.estimation) {
        d.nextAllocation = messageSansTaux();
        d.nextAllocationVisible = true;
    } else {
        const QString montant = Functions::montantEnEuros(*d.estimation);
        d.nextAllocation = QStringLiteral("Estimation de votre prochaine allocation: %1").arg(montant);
        d.nextAllocationVisible = false;
        d.nextAllocationAmout = montant;
    }
    // No payment of nothing is offered: an estimate of 0, or none, adds nothing.
    d.ajouterHistoriqueVisible = versementAAjouter(d.estimation);
    if (d.ajouterHistoriqueVisible)
        d.titreAjouterHistorique =
            QStringLiteral("Ajouter %1 à l'historique des versements").arg(Functions::montantEnEuros(*d.estimation));
    d.rappelDeclarationAEVisible = autoEntrepreneur;
    // Thirteen or more cachets turn the warning on.
    d.plusDeDouzeVisible = engine.nombreCachets() >= 13;
    return d;
}

QList<LabelValueRow> DeclarationMensuelle::grillePeriodeVide()
{
    return libellesVides({"Depuis le", "Jusqu'au", "Journées analysées", "Journées retenues", "Périodes groupées"});
}

QList<LabelValueRow> DeclarationMensuelle::grilleHeuresVide()
{
    return libellesVides(
        {"Prestations", "Formations", "> rejetées", "Enseignements", "> rejetées", "Sécurité Sociale", "Total"});
}

QList<LabelValueRow> DeclarationMensuelle::grilleMontantsVide()
{
    return libellesVides({"Salaires bruts", "Bruts abattus retenus"});
}

QList<LabelValueRow> DeclarationMensuelle::grilleAllocationsVide()
{
    return libellesVides(
        {"Allocation brute", "Ret. Compl.", "Allocation brute retenue", "Csg / Crds", "Allocation nette"});
}

void DeclarationMensuelle::initialiseGrillesPoleEmploi(EcranPoleEmploi &ecran)
{
    // The report is cleared along with the four grids.
    ecran.report.clear();
    ecran.periode = grillePeriodeVide();
    ecran.heures = grilleHeuresVide();
    ecran.montants = grilleMontantsVide();
    ecran.allocations = grilleAllocationsVide();
}

bool DeclarationMensuelle::versementAAjouter(const std::optional<double> &estimation)
{
    if (!estimation)
        return false;
    // An estimate that montantAuCentime cannot round, or that rounds to zero or less, is not
    // offered.
    const std::optional<double> auCentime = Functions::montantAuCentime(*estimation);
    return auCentime && *auCentime > 0;
}

bool DeclarationMensuelle::addToHistory(const QString &path, const std::optional<double> &estimation,
                                        const QDate &aujourdhui)
{
    // Checked again here so no caller writes a missing or zero payment; the estimate itself is
    // passed on unrounded.
    if (path.isEmpty() || !versementAAjouter(estimation))
        return false;
    PoleEmploiVersements versement(path, aujourdhui, *estimation);
    return versement.enregistrePoleEmploiVersement();
}
