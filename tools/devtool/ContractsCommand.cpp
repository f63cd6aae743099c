// tramelo-devtool contracts DOSSIER [--period tous|periode_reference|annee|periode --from D --to D]
//   [--done 0|1|2] [--paid 0|1|2] [--job ID] [--type ID] [--employer ID] [--today D]
// The contracts screen's listing: the statistics, hours and salaries grids,
// the three pies, then one line per contract.
#include "Choix.h"
#include "SortieContrats.h"

#include "contracts/ListeContrats.h"
#include "contracts/RapportContrats.h"

namespace {

// The usage text is shared by three places: the error printed for bad arguments, devtool::refuse
// and the command's registration.
const char *usage =
    "DOSSIER [--period tous|periode_reference|annee|periode --from D --to D] [--done 0|1|2] [--paid 0|1|2] "
    "[--job ID] [--type ID] [--employer ID] [--today D]";

// Prints one "pie:NAME:label<TAB>amount" line per slice, in the list's order; an empty list prints
// nothing. Labels pass through champ so that a dossier text cannot break the line.
void pie(const char *nom, const QList<PartCamembert> &parts)
{
    for (const PartCamembert &part : parts)
        devtool::out() << "pie:" << nom << ':' << devtool::champ(part.label) << '\t' << devtool::amount(part.amount) << '\n';
}

// Returns 2 for malformed arguments, 1 when the dossier cannot be opened, whatever devtool::refuse
// gives for a refused choice, and 0 after printing. The done/paid choices are read before the
// dossier is opened, since their labels come from fixed functions. The job/type/employer choices
// are read after it, since their items come from the dossier itself.
int run(const devtool::Options &options)
{
    FiltreListeContrats filtre;
    // Defaults to the current date; the date is invalid when --today holds text that is not a day,
    // which gives a usage error below.
    const QDate aujourdhui = devtool::jourOption(options, QStringLiteral("today"), QDate::currentDate());
    // Without --period the key "tous" is used; an unknown key leaves the optional empty and gives
    // a usage error.
    const std::optional<FiltreListeContrats::Periode> periode =
        FiltreListeContrats::periodeDepuisCle(options.value(QStringLiteral("period"), QStringLiteral("tous")));
    bool ok = options.positional.size() == 1 && aujourdhui.isValid() && periode.has_value();
    // Only the "periode" period reads --from and --to into the filter. For the other periods the
    // bounds keep the filter's defaults, so --from/--to are then not used here.
    if (ok && *periode == FiltreListeContrats::Periode::Periode) {
        filtre.du = devtool::jourOption(options, QStringLiteral("from"));
        filtre.au = devtool::jourOption(options, QStringLiteral("to"));
        ok = filtre.du.isValid() && filtre.au.isValid();
    }
    if (!ok) {
        devtool::err() << "usage: tramelo-devtool contracts " << usage << '\n';
        return 2;
    }
    // The segments of the two filters, then the items of the three filter pop-ups of the dossier.
    const auto segments = [](const auto &libelle) {
        return devtool::choixNumerotes({libelle(0), libelle(1), libelle(2)}, 0);
    };
    // Both start at 0 and are written only through the pointer handed to litChoix.
    int effectues = 0, payes = 0;
    // The braced list calls both litChoix before either refusal is tested; the first refusal found
    // ends the command.
    for (const devtool::Refus &refus :
         {devtool::litChoix(options, QStringLiteral("done"), QStringLiteral("Effectués"),
                            segments([](int i) { return rapportcontrats::libelleEffectues(TriContrats(i)); }), &effectues),
          devtool::litChoix(options, QStringLiteral("paid"), QStringLiteral("Payés"),
                            segments([](int i) { return rapportcontrats::libellePayes(FiltreContrats::Paiement(i)); }),
                            &payes)})
        if (refus)
            return devtool::refuse(refus, QStringLiteral("contracts"), QString::fromLatin1(usage));
    const QString path = options.positional.first();
    // ouvreDossier prints its own French message on err(), so nothing more is written here.
    if (!devtool::ouvreDossier(path))
        return 1;
    int emploi = 0, type = 0, employeur = 0;
    for (const devtool::Refus &refus :
         {devtool::litChoix(options, QStringLiteral("job"), QStringLiteral("Emploi"),
                            devtool::choixDuDossier(&Functions::rempliListeEmplois, path), &emploi),
          devtool::litChoix(options, QStringLiteral("type"), QStringLiteral("Activité"),
                            devtool::choixDuDossier(&Functions::rempliListeTypeContrats, path), &type),
          devtool::litChoix(options, QStringLiteral("employer"), QStringLiteral("Employeur"),
                            devtool::choixDuDossier(&Functions::rempliListeEmployeurs, path), &employeur)})
        if (refus)
            return devtool::refuse(refus, QStringLiteral("contracts"), QString::fromLatin1(usage));
    filtre.periode = *periode;
    filtre.effectues = TriContrats(effectues);
    filtre.payes = FiltreContrats::Paiement(payes);
    // Each id is set only when its option was given, so an absent option leaves the filter field
    // at its default rather than setting it to 0.
    if (options.has(QStringLiteral("job")))
        filtre.emploiId = emploi;
    if (options.has(QStringLiteral("type")))
        filtre.typeId = type;
    if (options.has(QStringLiteral("employer")))
        filtre.employeurId = employeur;

    // Today's date is passed along with the filter, and the list carries the grids, the pies and
    // the period bounds printed below.
    ListeContrats liste = listecontrats::contratsListeLesContrats(path, filtre, aujourdhui);
    // Orders by start date, then by contract id among contracts that start the same day, so the
    // output order is stable.
    listecontrats::trie(liste.lignes, {{QStringLiteral("Date Debut SQLite"), true}, {QStringLiteral("Id Contrat"), true}});
    QTextStream &out = devtool::out();
    // The period line appears only when at least one bound is valid; a missing bound prints as
    // whatever devtool::jour gives for an invalid date.
    if (liste.du.isValid() || liste.au.isValid())
        out << "periode\t" << devtool::jour(liste.du) << '\t' << devtool::jour(liste.au) << '\n';
    for (const LigneStatistique &s : liste.statistiques)
        out << "stats:" << devtool::champ(s.libelle) << '\t' << (s.entier ? devtool::integer(s.montant) : devtool::amount(s.montant))
            << '\n';
    // Row 0 of heures is not printed; each later row gives three lines, one per column.
    for (int i = 1; i < liste.heures.size(); ++i) {
        const LigneHeures &h = liste.heures[i];
        const QString libelle = devtool::champ(h.libelle);
        out << "heures:" << libelle << ":Artiste\t" << devtool::champ(h.artiste) << '\n';
        out << "heures:" << libelle << ":Ouvrier\t" << devtool::champ(h.ouvrier) << '\n';
        out << "heures:" << libelle << ":Technicien\t" << devtool::champ(h.technicien) << '\n';
    }
    for (const LigneSalaires &s : liste.salaires) {
        const QString libelle = devtool::champ(s.libelle);
        out << "salaires:" << libelle << ":Annexes\t" << devtool::amount(s.annexes) << '\n';
        out << "salaires:" << libelle << ":RG\t" << devtool::amount(s.rg) << '\n';
        out << "salaires:" << libelle << ":AE\t" << devtool::amount(s.ae) << '\n';
    }
    // The three pies always print in this order, after the grids.
    pie("HeuresParAnnexe", liste.graphHeures);
    pie("HeuresParEmploi", liste.graphHeuresParEmploi);
    pie("Revenus", liste.graphRevenus);
    // One line per contract: id, days, employer, job, kind, hours, days, gross,
    // net, net to pay, done, paid, leave, "AEM - FP", linked expenses.
    for (const LigneContrat &l : liste.lignes) {
        // The fields are tab-separated in the order listed above. The numeric and flag fields are
        // streamed as they are, and only the texts go through champ.
        out << "contrat:" << l.id << '\t' << devtool::jour(l.debut) << '\t' << devtool::jour(l.fin) << '\t'
            << devtool::champ(l.employeur) << '\t' << devtool::champ(l.emploi) << '\t' << l.type << '\t' << l.heures << '\t' << l.jours << '\t'
            << devtool::amount(l.brut) << '\t' << devtool::amount(l.net) << '\t' << devtool::amount(l.netAPayer)
            << '\t' << l.effectue << '\t' << l.paye << '\t' << l.conges << '\t' << l.aemFp << '\t' << devtool::champ(l.idFraisLies)
            << '\n';
    }
    return 0;
}

// from/to/today are declared as days, so main() refuses a bad one before run. A refusal of from/to
// uses the form's field words "Du" and "au", and one of today uses its own option name.
const devtool::Registration
    registration({.name = QStringLiteral("contracts"),
                  .usage = QString::fromLatin1(usage),
                  .run = run,
                  .acces = devtool::LitUnDossier,
                  .valeurs = {QStringLiteral("period"), QStringLiteral("done"), QStringLiteral("paid"), QStringLiteral("job"), QStringLiteral("type"), QStringLiteral("employer")},
                  .jours = {{QStringLiteral("from"), QStringLiteral("Du")}, {QStringLiteral("to"), QStringLiteral("au")},
                            {QStringLiteral("today")}}});

} // namespace
