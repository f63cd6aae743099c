// tramelo-devtool simulation PATH FROM TO [--tri 0|1|2] [--sans-securite-sociale] [--transitoire]
// Runs a simulation of rights over a window (dates yyyy-MM-dd) in the order
// of the unemployment-insurance screen, and prints its figures and report.
#include "Devtool.h"

#include "rules/Simulation.h"
#include "rules/TablesLegales.h"

namespace {

// Prints one "label<TAB>value" line.
void ligne(const char *label, const QString &value) { devtool::out() << label << "\t" << value << "\n"; }

// Parses its own arguments, with "tri" as the only value option. The command is registered without
// an access mode, so main does not hold its output.
int run(const QStringList &args)
{
    const devtool::Options options = devtool::parse(args, {QStringLiteral("tri")});
    // A --tri that is not a number reads as 0, so "--tri x" means sort order 0. Values outside
    // 0..2 are refused below.
    const int tri = options.value(QStringLiteral("tri"), QStringLiteral("0")).toInt();
    // Both dates are read only when there are exactly three positional arguments; otherwise they
    // stay invalid and the usage is printed.
    const QDate debut = options.positional.size() == 3 ? QDate::fromString(options.positional[1], Qt::ISODate) : QDate();
    const QDate fin = options.positional.size() == 3 ? QDate::fromString(options.positional[2], Qt::ISODate) : QDate();
    if (!debut.isValid() || !fin.isValid() || tri < 0 || tri > 2) {
        devtool::err() << "usage: tramelo-devtool simulation PATH FROM TO [--tri 0|1|2] [--sans-securite-sociale] "
                          "[--transitoire]\n";
        return 2;
    }
    const QString path = options.positional.first();
    // The probe and the real simulation get the same sort order and social-security setting, so
    // the probe's last worked day matches the real run's.
    auto prepare = [&](Simulation &s) {
        s.setTriDesContrats(static_cast<TriContrats>(tri));
        s.setSecuriteSociale(!options.has(QStringLiteral("sans-securite-sociale")));
    };
    // The rule set of the window's last worked day chooses the steps.
    Simulation sonde(path, debut, fin);
    prepare(sonde);
    // A last worked day on or after the 2016 switch date selects the 2016 steps for every branch
    // below.
    const bool regles2016 = sonde.dernierJourDernierContrat() >= regles::bascule2016();

    // The steps run on a second instance built from the same path and window, not on the probe.
    Simulation s(path, debut, fin);
    prepare(s);
    // The hours must be dispatched before nbreHeures() is read.
    regles2016 ? s.dispatcheLesHeures_2016() : s.dispatcheLesHeures();
    ligne("heures", QString::number(s.nbreHeures()));
    // With no hours at all, only the report line is printed: no protocol, tier or view is
    // computed.
    if (s.nbreHeures() == 0) {
        ligne("rapport", QStringLiteral("Il n'y a rien à vérifier."));
        return 0;
    }
    // Called again on s, its result unused, so that the steps keep the screen's order before the
    // protocol is determined.
    s.dernierJourDernierContrat();
    s.determineLeProtocole();
    regles2016 ? s.determineDureePeriodeDeReference_2016() : s.determineDureePeriodeDeReference();
    // The transitional allowance is set after the reference period and before the tier is
    // determined.
    s.setAllocationTransitoire(options.has(QStringLiteral("transitoire")));
    s.determineLePalier();
    regles2016 ? s.totaux_2016() : s.totaux();
    // The calculations run only when the dossier has days; otherwise the figures stay as totaux
    // left them.
    if (s.nombreCachetsDuDossier() != 0)
        regles2016 ? s.calculs_2016() : s.calculs();

    const QDate ouverture = s.retrouveDateOuvertureDroitsUtilisateur();
    // The threshold is reached when the hours equal or pass the tier: 500 hours against a tier of
    // 507 is not reached, so an HS view is chosen.
    const bool atteint = s.nbreHeures() >= s.PRA_Palier();
    const QString protocole = s.protocoleAccord();
    TextView *vue = nullptr;
    // 06_2003 picks its OK or HS view. Any other protocol below the tier gets the 2007 HS view.
    // The 2016 OK view needs both the 2016 rules and protocol 08_2016, and every other reached
    // case gets the 2007 OK view.
    if (protocole == QStringLiteral("06_2003")) {
        vue = atteint ? &s.protocole_2003_simulation_OK(ouverture, s.nbreHeures(),
                                                        s.dateFinDeDossier(), s.salaireBrutDossierTotal(),
                                                        s.salaireBrutAbattuDossierTotal(), s.nombreCachetsDuDossier(),
                                                        s.nbrePeriodesGroupees(), s.SRJ(), s.tauxJournalier(),
                                                        s.retCsgRds(), s.retRetraiteComp(), s.tauxJournalierNet(),
                                                        debut, fin)
                      : &s.protocole_2003_simulation_HS(QVariant(), s.PRA_Palier(), s.nbreHeures(),
                                                        s.dureePeriodeDeReference(), s.nbrePeriodesGroupees());
    } else if (!atteint) {
        // Each of the four branches sets vue, so the report printed at the end always has a view.
        vue = &s.protocole_2007_simulation_HS(QVariant(), s.nbreHeures(), s.dureePeriodeDeReference(),
                                              s.nbrePeriodesGroupees(), debut, fin, s.PRA_Palier());
    } else if (regles2016 && protocole == QStringLiteral("08_2016")) {
        vue = &s.protocole_2016_simulation_OK(
            ouverture, s.nbreHeures(), s.dateFinDeDossier(), s.salaireBrutDossierTotal(),
            s.salaireBrutAbattuDossierTotal(), s.nombreCachetsDuDossier(), s.nbrePeriodesGroupees(), s.AJ_2016(),
            s.retCsgRds_2016(), s.supAlsaceMoselle_08_2016(), s.retRetraiteComp_08_2016(), s.AJ_2016_Net(), debut, fin,
            s.PRA_Palier(), s.franchiseCongesPayes(), s.differeIndemnisation());
    } else {
        vue = &s.protocole_2007_simulation_OK(
            ouverture, s.nbreHeures(), s.dateFinDeDossier(), s.salaireBrutDossierTotal(),
            s.salaireBrutAbattuDossierTotal(), s.nombreCachetsDuDossier(), s.nbrePeriodesGroupees(), s.AJ_04_2007(),
            s.retCsgRds_04_2007(), s.supAlsaceMoselle_04_2007(), s.retRetraiteComp_04_2007(), s.AJ_04_2007_Net(),
            debut, fin, s.PRA_Palier(), s.differeIndemnisation());
    }

    ligne("protocole", protocole);
    ligne("annexe", s.no_annexe());
    ligne("palier", QString::number(s.PRA_Palier()));
    ligne("dernier_jour", s.dateFinDeDossier().toString(Qt::ISODate));
    ligne("jours", QString::number(s.nombreCachetsDuDossier()));
    ligne("bruts", devtool::amount(s.salaireBrutDossierTotal()));
    ligne("bruts_abattus_retenus", devtool::amount(s.salaireBrutAbattuDossierTotal()));
    // Each allocation row is printed with its own label as the line's key and its number as an
    // amount.
    for (const LabelValueRow &row : s.tableauAllocations())
        ligne(row.libelle.toUtf8().constData(), devtool::amount(row.nombre()));
    ligne("differe", devtool::amount(s.differeIndemnisation()));
    // The paid-leave exemption exists only under the 2016 rules, so the line appears only then.
    if (regles2016)
        ligne("franchise_conges_payes", QString::number(s.franchiseCongesPayes()));
    devtool::out() << "rapport\n" << vue->plainText() << "\n";
    return 0;
}

// No access mode: main does not hold this command's output and offers no password option.
const devtool::Registration registration(
    {QStringLiteral("simulation"),
     QStringLiteral("PATH FROM TO [--tri 0|1|2] [--sans-securite-sociale] [--transitoire]"), run});

} // namespace
