// tramelo-devtool ss-rights DOSSIER --date YYYY-MM-DD
// The social-security entitlement check on a day: the sums of its windows,
// the minimum wage used and the answers of the grid.
#include "Devtool.h"
#include "SortieRegles.h"

#include "protection/SecuriteSociale.h"

namespace {

// Exits 2 on wrong arguments and 1 when the dossier does not open. A dossier without contracts
// still exits 0, after printing the alert.
int run(const devtool::Options &options)
{
    // Without --date the day is today; main has already refused a --date that does not read.
    const QDate date = devtool::dateOption(options, QStringLiteral("date"), QDate::currentDate());
    if (options.positional.size() != 1 || !date.isValid()) {
        devtool::err() << "usage: tramelo-devtool ss-rights DOSSIER --date YYYY-MM-DD\n";
        return 2;
    }
    const QString path = options.positional.first();
    // Opened only to check that it opens; SecuriteSociale reads the dossier through its own
    // connection.
    if (!devtool::ouvreDossier(path))
        return 1;
    SecuriteSociale securiteSociale;
    // Opened read-only, so the check cannot write to the dossier.
    securiteSociale.db().open(path, sql::OpenMode::ReadOnly);
    // An empty result is shown with the screen's alert about undeclared contracts and still ends
    // with exit 0.
    const std::optional<VerificationDesDroits> verification = securiteSociale.verifieLesDroits(date);
    devtool::out() << "date\t" << date.toString(Qt::ISODate) << '\n';
    if (!verification) {
        devtool::out() << "alerte\tVos droits sociaux ne peuvent pas être calculés, car vous n'avez déclaré aucun "
                          "contrat.\n";
        return 0;
    }
    const SommesDesDroits &s = verification->sommes;
    // The integer gross sums are turned into double because amount() takes a double.
    devtool::out() << "smic\t" << devtool::amount(s.smic) << '\n'
                   << "date du smic\t" << s.dateDuSmic.toString(Qt::ISODate) << '\n'
                   << "heures mois\t" << s.heuresMois << '\n'
                   << "heures 30 jours\t" << s.heures30Jours << '\n'
                   << "heures 3 mois\t" << s.heures3Mois << '\n'
                   << "heures trimestre\t" << s.heuresTrimestre << '\n'
                   << "heures annee\t" << s.heuresAnnee << '\n'
                   << "heures 365 jours\t" << s.heures365Jours << '\n'
                   << "brut mois\t" << devtool::amount(double(s.brutMois)) << '\n'
                   << "brut 30 jours\t" << devtool::amount(double(s.brut30Jours)) << '\n'
                   << "brut annee\t" << devtool::amount(double(s.brutAnnee)) << '\n'
                   << "brut 12 mois\t" << devtool::amount(s.brut12Mois) << '\n'
                   << "brut 12 mois entier\t" << devtool::amount(double(s.brut12MoisEntier)) << '\n'
                   << "contrats effectues\t" << s.contratsEffectues << '\n';
    // Row 0 is skipped in both loops, and each column is printed whole: a grid of 4 rows gives 3
    // left lines, then 3 right lines.
    for (int i = 1; i < verification->grille.size(); ++i) {
        const RightsGridRow &rang = verification->grille.at(i);
        devtool::out() << rang.libelleGauche << '\t' << rang.ouiNonGauche << '\n';
    }
    for (int i = 1; i < verification->grille.size(); ++i) {
        const RightsGridRow &rang = verification->grille.at(i);
        devtool::out() << rang.libelleDroit << '\t' << rang.ouiNonDroit << '\n';
    }
    return 0;
}

// main checks --date under its own option name before run is called.
const devtool::Registration registration({.name = QStringLiteral("ss-rights"),
                                          .usage = QStringLiteral("DOSSIER --date YYYY-MM-DD"),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .jours = {{QStringLiteral("date")}}});

} // namespace
