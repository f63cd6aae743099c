// tramelo-devtool declaration PATH --month YYYY-MM
// The monthly declaration of a month, as made at the start of the month after it.
#include "SortieRegles.h"

#include "base/Saisie.h"
#include "base/Sqlite.h"
#include "rules/ActualisationMensuelle_v4.h"

namespace {

// Exit 2 for malformed arguments; exit 1 when the month's days are refused or the dossier cannot
// be opened; 0 after printing.
int run(const devtool::Options &options)
{
    // The whole text "YYYY-MM", read as its first day is.
    const QDate mois = devtool::litJour(options.value(QStringLiteral("month")) + QStringLiteral("-01"));
    // A missing --month gives "-01" and "2024-13" gives "2024-13-01"; both are invalid dates, so
    // the usage is printed.
    if (options.positional.size() != 1 || !mois.isValid()) {
        devtool::err() << "usage: tramelo-devtool declaration PATH --month YYYY-MM\n";
        return 2;
    }
    // Every day of the month is one a date field takes.
    for (const QDate &jour : {mois, mois.addMonths(1).addDays(-1)}) {
        // Checks the first and last day of the month: for "2024-02" these are 2024-02-01 and
        // 2024-03-01 minus one day, which is 2024-02-29.
        if (const QString refus = saisie::refusDeLaDate(QStringLiteral("--month"), jour); !refus.isEmpty()) {
            devtool::err() << refus << '\n';
            return 1;
        }
    }
    const QString path = options.positional.first();
    // The connection is kept for the srj query below, not only for the check.
    const std::optional<sql::Connection> dossier = devtool::ouvreDossier(path);
    if (!dossier)
        return 1;
    ActualisationMensuelle_v4 declaration(path);
    // For "2024-06" today becomes 2024-07-01, so the MoisPrecedent selector picks June.
    declaration.setAujourdhui(mois.addMonths(1));
    const int selecteur = ActualisationMensuelle_v4::MoisPrecedent;

    const QList<QVariantMap> lignes = declaration.listeContrats(selecteur);
    for (const QVariantMap &ligne : lignes) {
        devtool::out() << "contrat\t" << devtool::champ(ligne.value(QStringLiteral("Du")).toString()) << '\t'
                       << devtool::champ(ligne.value(QStringLiteral("Au")).toString()) << '\t'
                       << ligne.value(QStringLiteral("Heures")).toInt() << '\t'
                       << devtool::amount(ligne.value(QStringLiteral("Bruts abattus")).toDouble()) << '\t'
                       << devtool::amount(ligne.value(QStringLiteral("Bruts")).toDouble()) << '\t'
                       << devtool::champ(ligne.value(QStringLiteral("Raison sociale")).toString()) << '\t'
                       << ligne.value(QStringLiteral("Type")).toInt() << '\n';
    }
    devtool::out() << "nombreCachets\t" << declaration.nombreCachets() << '\n'
                   << "jours\t" << declaration.jours() << '\n'
                   << "heures\t" << declaration.heures() << '\n'
                   << "periodesGroupees\t" << declaration.periodesGroupees() << '\n'
                   << "nombresHeuresAE\t" << declaration.nombresHeuresAE() << '\n';
    // The hours grid is built from the same heures() value printed just above.
    devtool::imprimeGrille("heures", declaration.afficheLesHeures(declaration.heures()));
    devtool::imprimeGrille("montants", declaration.afficheLesMontants());

    // Reads the srj of the user row whose u_id is 1.
    const double srj = dossier->scalarDouble(QStringLiteral("SELECT u_srj_valide FROM utilisateur WHERE u_id = 1;"));
    // Uses the same selector and the same abated gross and hours as the lines printed above.
    const ActualisationMensuelle_v4::Estimation estimation = declaration.estimationAllocationMoisSuivant(
        selecteur, declaration.brutsAbattus(), srj, declaration.heures());
    // aucuneEstimation marks the absence of an estimate and prints as "none" instead of an amount.
    if (estimation.montant == ActualisationMensuelle_v4::aucuneEstimation)
        devtool::out() << "estimation\tnone\n";
    else
        devtool::out() << "estimation\t" << devtool::amount(estimation.montant) << '\n';
    devtool::out() << "franchiseCongesPayes\t" << estimation.franchiseCongesPayes << '\n'
                   << "franchiseSalaires\t" << estimation.franchiseSalaires << '\n';
    return 0;
}

// Only --month takes a value; it is checked here in run rather than declared as a day.
const devtool::Registration registration({.name = QStringLiteral("declaration"),
                                          .usage = QStringLiteral("PATH --month YYYY-MM"),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .valeurs = {QStringLiteral("month")}});

} // namespace
