// tramelo-devtool contract-check DOSSIER --kind ID --from D --to D [--employer ID] [--days N] [--worked-days D,D...]
//                                [--modify] [--today D]
// The checks of the contract form's save, without writing: "ok", or the
// first check that fails (its alert's title and message) and exit 1.
#include "Choix.h"
#include "SortieContrats.h"

#include "base/Functions.h"
#include "contracts/Contrats.h"
#include "contracts/FormulaireContrat.h"
#include "contracts/ReglesContrats.h"
#include "contracts/SaisieContrat.h"

namespace {

const char *usage =
    "DOSSIER --kind ID --from D --to D [--employer ID] [--days N] [--worked-days D,D...] [--modify] [--today D]";

int run(const devtool::Options &options)
{
    // Stays true when --worked-days is not given.
    bool okJours = true;
    SaisieContrat s;
    s.debut = devtool::jourOption(options, QStringLiteral("from"));
    s.fin = devtool::jourOption(options, QStringLiteral("to"));
    if (options.has(QStringLiteral("worked-days"))) {
        QStringList jours;
        // Fills jours and reports whether the text read. The typed dates are stored in their text
        // form.
        okJours = devtool::joursTravaillesOption(options.value(QStringLiteral("worked-days")), jours);
        s.datesTravaillees = reglescontrats::texteDatesTravaillees(jours);
    }
    const QDate aujourdhui = devtool::jourOption(options, QStringLiteral("today"), QDate::currentDate());
    // A dossier path, --kind, both range dates, readable worked days and a readable --today are
    // all required.
    if (options.positional.size() != 1 || !options.has(QStringLiteral("kind")) || !s.debut.isValid()
        || !s.fin.isValid() || !okJours || !aujourdhui.isValid()) {
        devtool::err() << "usage: tramelo-devtool contract-check " << usage << '\n';
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;
    // A kind of the form's pop-up, of any job, and an employer of its pop-up
    // (none when not given).
    PopUpList types;
    // The kinds of both jobs are merged into one list, so --kind accepts a kind of either job.
    for (const int emploi : {emplois::Artiste, emplois::AutoEntrepreneur}) {
        PopUpList typesDeLEmploi;
        formulairecontrat::rempliTypesPourEmploi(typesDeLEmploi, path, emploi, false);
        // Copies each item's title and id index by index, keeping the order of the pop-up.
        for (int i = 0; i < typesDeLEmploi.numberOfItems(); ++i)
            types.addItemWithTitle(typesDeLEmploi.itemTitles().at(i), typesDeLEmploi.idOfItemAtIndex(i));
    }
    // --employer is optional. Its id is checked against the employers the dossier's filler lists.
    for (const devtool::Refus &refus :
         {devtool::litChoix(options, QStringLiteral("kind"), QStringLiteral("Type"), types, &s.typeId),
          devtool::litChoix(options, QStringLiteral("employer"), QStringLiteral("Employeur"),
                            devtool::choixDuDossier(&Functions::rempliListeEmployeurs, path), &s.employeurId)})
        if (refus)
            return devtool::refuse(refus, QStringLiteral("contract-check"), QString::fromLatin1(usage));

    // Selects whether the checks run as a change or as an addition.
    s.etat = options.has(QStringLiteral("modify")) ? QStringLiteral("modif") : QStringLiteral("ajout");
    // --days is kept as text. By default it counts the range inclusively, so the 1st to the 3rd
    // gives 3.
    s.jours = options.value(QStringLiteral("days"), QString::number(s.debut.daysTo(s.fin) + 1));
    // Self-employed kinds and the general scheme fix the job. Any other kind takes the user's own
    // job.
    if (typescontrat::estAutoEntrepreneur(s.typeId)) {
        s.emploiId = emplois::AutoEntrepreneur;
    } else if (s.typeId == typescontrat::RegimeGeneral) {
        s.emploiId = emplois::RegimeGeneral;
    } else {
        // The user's own job, as a blank form has it.
        s.emploiId = Functions::retrouveEmploiId(Functions::retrouveEmploiUtilisateurFromFile(path), path);
        // When the user's job is not found, the form's Artiste job is used.
        if (s.emploiId == 0)
            s.emploiId = emplois::Artiste;
    }
    s.emploi = Functions::retrouveEmploiDepuisId(s.emploiId, path);
    s.employeur = s.employeurId != 0 ? Functions::retrouveEmployeurDepuisId(s.employeurId, path) : QString();
    // Self-employed kinds take their title from the profession categories. Any other kind uses the
    // contract types.
    s.type = typescontrat::estAutoEntrepreneur(s.typeId) ? Functions::retrouveAECategorieProWithId(s.typeId, path)
                                                         : Functions::retrouveContratTypeDepuisId(s.typeId, path);
    // Falls back to the id as text when no title is found.
    if (s.type.isEmpty())
        s.type = QString::number(s.typeId);

    // A Refuse result prints the alert's title and message, each through champ, and exits 1. Any
    // other result prints "ok".
    const ResultatSaisie r = saisiecontrat::verifieContrat(path, s, aujourdhui);
    if (r.issue == ResultatSaisie::Issue::Refuse) {
        devtool::out() << "titre\t" << devtool::champ(r.titre) << '\n'
                       << "message\t" << devtool::champ(r.message) << '\n';
        return 1;
    }
    devtool::out() << "ok\n";
    return 0;
}

// Declares read access to one dossier, the valued options and the modify flag. The dates are
// listed as days, with the form field names "Du" and "au" for the range, and worked-days takes a
// list.
const devtool::Registration registration(
    {.name = QStringLiteral("contract-check"),
     .usage = QString::fromLatin1(usage),
     .run = run,
     .acces = devtool::LitUnDossier,
     .valeurs = {QStringLiteral("kind"), QStringLiteral("employer"), QStringLiteral("days")},
     .drapeaux = {QStringLiteral("modify")},
     .jours = {{QStringLiteral("from"), QStringLiteral("Du")}, {QStringLiteral("to"), QStringLiteral("au")},
               {QStringLiteral("worked-days"), {}, true}, {QStringLiteral("today")}}});

} // namespace
