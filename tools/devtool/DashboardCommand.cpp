// tramelo-devtool dashboard DOSSIER [--today YYYY-MM-DD] [--sens ASC|DESC] [--unlocked]
// What the dashboard shows: the list of the period by month, the statistics,
// the re-examination message, the bars, the timeline and the rings.
#include "SortieRegles.h"
#include "SortieTableauDeBord.h"

#include "unemployment/SituationDesDroits.h"
#include "unemployment/TableauDeBord_v4.h"

namespace {

// fromUtf8 keeps keys such as "Libellé" and "Pôle Emploi" equal to the model's map keys.
QString cle(const char *text) { return QString::fromUtf8(text); }

// The row's kind is chosen by its keys. Without "Date Fin" it is the totals row; with "Date Fin"
// but no "Raison Sociale" it is a month heading; with both it is one contract item.
void imprimeLigne(const QVariantMap &row)
{
    using namespace devtool;
    // A missing key converts to 0 and prints "0.00".
    auto montant = [&](const char *key) { return amount(row.value(cle(key)).toDouble()); };
    if (!row.contains(cle("Date Fin"))) {
        out() << "totaux\t" << row.value(cle("Nombre Jours")).toInt() << '\t'
              << row.value(cle("Nombre Heures")).toInt() << '\t' << montant("Bruts") << '\t'
              << montant("Net imposable") << '\t' << montant("Net") << '\n';
    } else if (!row.contains(cle("Raison Sociale"))) {
        out() << "mois\t" << champ(row.value(cle("Date Debut")).toString()) << ' '
              << champ(row.value(cle("Date Fin")).toString())
              << '\n';
    } else {
        out() << "item\t" << dateIso(row.value(cle("Date Debut")).toString()) << '\t'
              << dateIso(row.value(cle("Date Fin")).toString()) << '\t' << champ(row.value(cle("Type")).toString()) << '\t'
              << champ(row.value(cle("Raison Sociale")).toString()) << '\t' << row.value(cle("Paye")).toInt()
              << '\t' << row.value(cle("Nombre Jours")).toInt() << '\t' << row.value(cle("Nombre Heures")).toInt()
              << '\t' << montant("Bruts") << '\t' << montant("Net imposable") << '\t' << montant("Net") << '\t'
              << row.value(cle("GUSO")).toInt() << '\n';
    }
}

// Exit 2 for malformed arguments, 1 when the dossier cannot be opened, 0 after the whole dashboard
// is printed.
int run(const devtool::Options &options)
{
    const QString usage =
        QStringLiteral("usage: tramelo-devtool dashboard DOSSIER [--today YYYY-MM-DD] [--sens ASC|DESC] [--unlocked]\n");
    const QDate aujourdhui = devtool::dateOption(options, QStringLiteral("today"), QDate::currentDate());
    // The comparison is exact, so "asc" is refused with the usage text.
    const QString sens = options.value(QStringLiteral("sens"), QStringLiteral("ASC"));
    if (options.positional.size() != 1 || !aujourdhui.isValid() ||
        (sens != QLatin1String("ASC") && sens != QLatin1String("DESC"))) {
        devtool::err() << usage;
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;

    // Today's date and the period lock are set before listeContrats, which depends on them. The
    // period stays locked unless --unlocked is given.
    TableauDeBord_v4 modele(path);
    modele.setAujourdhui(aujourdhui);
    modele.setBloquePeriode(!options.has(QStringLiteral("unlocked")));
    // The same Liste supplies the item lines, the bars and the maximum printed further down.
    const TableauDeBord_v4::Liste liste = modele.listeContrats(sens);
    for (const QVariantMap &row : liste.lignes)
        imprimeLigne(row);

    const QList<QVariantMap> statistiques = modele.statistiques();
    // Each statistics row prints eight lines: four counts as integers and four amounts.
    for (const QVariantMap &row : statistiques) {
        const QString libelle = devtool::champ(row.value(cle("Libellé")).toString());
        for (const char *key : {"Jours", "Heures", "Jours SS", "Jours suspendus"})
            devtool::out() << libelle << ':' << cle(key) << '\t' << row.value(cle(key)).toInt() << '\n';
        for (const char *key : {"Bruts", "Net imposable", "Net", "Pôle Emploi"})
            devtool::out() << libelle << ':' << cle(key) << '\t' << devtool::amount(row.value(cle(key)).toDouble())
                           << '\n';
    }
    devtool::out() << "message\t" << devtool::champ(modele.dossierValidable()) << '\n';

    for (const BarPlotRecord &barre : liste.barres)
        devtool::out() << "barre\t" << devtool::amount(barre.position) << '\t' << devtool::amount(barre.height)
                       << '\t' << devtool::champ(barre.category) << '\n';
    devtool::out() << "maximum\t" << devtool::amount(liste.maximum) << '\n';

    // Takes the hours of the second statistics row. QList::value returns an empty map when there
    // are fewer than two rows, so heures is then 0.
    const int heures = statistiques.value(1).value(cle("Heures")).toInt();
    const SituationDesDroits s = TableauDeBordSituation::calcule(path, heures, 0, aujourdhui);
    // Booleans print as 1 or 0, and dates as ISO text, which is empty for an invalid QDate.
    devtool::out() << "periodeDeReference\t" << s.periodeDeReference << '\n'
                   << "ouverture\t" << s.ouverture.toString(Qt::ISODate) << '\n'
                   << "finDeDroits\t" << s.finDeDroits.toString(Qt::ISODate) << '\n'
                   << "timelineStart\t" << s.timelineStart << '\n'
                   << "timelineEnd\t" << s.timelineEnd << '\n'
                   << "droitsTermines\t" << (s.droitsTermines ? 1 : 0) << '\n'
                   << "timelineJoursIndemnises\t" << s.timelineJoursIndemnises << '\n'
                   << "timelineJoursIndemnisesRestants\t" << s.timelineJoursIndemnisesRestants << '\n'
                   << "timelineSituation\t" << devtool::champ(s.timelineSituation) << '\n'
                   << "tdbPeriodeReferenceBarreLbl\t" << devtool::champ(s.tdbPeriodeReferenceBarreLbl) << '\n'
                   << "praProgress\t" << devtool::ratio(s.praProgress) << '\n'
                   << "heuresProgress\t" << devtool::ratio(s.heuresProgress) << '\n'
                   << "tdbPeriodeAllongement\t" << s.tdbPeriodeAllongement << '\n'
                   << "anneeBlanche\t" << (TableauDeBordSituation::anneeBlancheProposee(path) ? 1 : 0) << '\n';
    return 0;
}

// Takes --sens with a value and --unlocked as a flag; --today is checked as a day by main() before
// run.
const devtool::Registration
    registration({.name = QStringLiteral("dashboard"),
                  .usage = QStringLiteral("DOSSIER [--today YYYY-MM-DD] [--sens ASC|DESC] [--unlocked]"),
                  .run = run,
                  .acces = devtool::LitUnDossier,
                  .valeurs = {QStringLiteral("sens")},
                  .drapeaux = {QStringLiteral("unlocked")},
                  .jours = {{QStringLiteral("today")}}});

} // namespace
