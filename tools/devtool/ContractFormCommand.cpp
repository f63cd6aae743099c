// tramelo-devtool contract-form --job ID --kind ID --from D --to D [--gross X] [--rate R] [--ap]
//                               [--worked-days D,D... [--shown-from D --shown-to D]] [--today D]
// What the contract form derives from a range picked in its calendar: days,
// unit, hours, grouped colour, the gross after deduction (the turnover for
// the self-employed job), the done switch and the cash-in years. With
// --worked-days, from dates typed into a form that held those worked days
// and showed --shown-from to --shown-to (by default their first and last)
// when the correction began, whichever date is typed first: "modifies" 0 when
// the form keeps its days, count and hours.
#include "Choix.h"
#include "SortieContrats.h"

#include "base/Functions.h"
#include "base/Saisie.h"
#include "contracts/Contrats.h"
#include "contracts/ReglesContrats.h"
#include "datafile/NombresFinis.h"

namespace {

const char *usage = "--job ID --kind ID --from D --to D [--gross X] [--rate R] [--ap] "
                    "[--worked-days D,D... [--shown-from D --shown-to D]] [--today D]";

int run(const devtool::Options &options)
{
    if (!options.has(QStringLiteral("job")) || !options.has(QStringLiteral("kind"))) {
        devtool::err() << "usage: tramelo-devtool contract-form " << usage << '\n';
        return 2;
    }
    // The items of the form's pop-ups: the job, the kinds of that job, the
    // deductions (a percentage, as their titles show it); then the amount read
    // as the form reads it, in its words.
    const QString commande = QStringLiteral("contract-form");
    const PopUpList lesEmplois = devtool::choixDUnDossierNeuf(QStringLiteral("SELECT e_id, e_emploi FROM emplois ORDER BY e_id;"));
    int emploiId = 0;
    if (const devtool::Refus refus =
            devtool::litChoix(options, QStringLiteral("job"), QStringLiteral("Emploi"), lesEmplois, &emploiId))
        return devtool::refuse(refus, commande, QString::fromLatin1(usage));
    const QString champBrut = emploiId == emplois::AutoEntrepreneur ? QStringLiteral("Montant facturé")
                                                                    : QStringLiteral("Salaire brut");
    int type = 0, taux = 0;
    double brut = 0;
    for (const devtool::Refus &refus :
         {devtool::litChoix(options, QStringLiteral("kind"), QStringLiteral("Type"),
                            devtool::choixDUnDossierNeuf(
                                emploiId == emplois::AutoEntrepreneur
                                    ? QStringLiteral("SELECT ae_id, ae_type FROM autoentrepreneurtypes ORDER BY ae_id;")
                                    : QStringLiteral("SELECT ct_id, ct_type FROM contratstypes ORDER BY ct_id;")),
                            &type),
          devtool::litChoix(options, QStringLiteral("rate"), QStringLiteral("Abattement"),
                            devtool::choixDUnDossierNeuf(QStringLiteral(
                                "SELECT a_pourcentage, a_pourcentage || ' %' FROM abattements ORDER BY a_pourcentage;")),
                            &taux),
          devtool::litNombre(options, QStringLiteral("gross"), champBrut, &brut)})
        if (refus)
            return devtool::refuse(refus, commande, QString::fromLatin1(usage));
    const QDate du = devtool::jourOption(options, QStringLiteral("from"));
    const QDate au = devtool::jourOption(options, QStringLiteral("to"));
    const QDate aujourdhui = devtool::jourOption(options, QStringLiteral("today"), QDate::currentDate());
    const bool saisies = options.has(QStringLiteral("worked-days"));
    QStringList jours;
    const bool okJours =
        !saisies || devtool::joursTravaillesOption(options.value(QStringLiteral("worked-days")), jours);
    const reglescontrats::BornesJoursTravailles bornes = reglescontrats::bornesJoursTravailles(jours);
    const QDate montreDu = devtool::jourOption(options, QStringLiteral("shown-from"), bornes.premier);
    const QDate montreAu = devtool::jourOption(options, QStringLiteral("shown-to"), bornes.dernier);
    const bool montres = options.has(QStringLiteral("shown-from")) || options.has(QStringLiteral("shown-to"));
    const bool okMontres = !montres || (saisies && montreDu.isValid() && montreAu.isValid());
    if (!du.isValid() || !au.isValid() || au < du || !aujourdhui.isValid() || !okJours || !okMontres) {
        devtool::err() << "usage: tramelo-devtool contract-form " << usage << '\n';
        return 2;
    }
    const QString emploi = lesEmplois.itemTitles().at(lesEmplois.indexOfItemWithId(emploiId));
    // What the form's fields refuse, in their words, before a range of years is listed.
    QString refus = saisie::refusDeLaDate(QStringLiteral("Du"), du);
    if (refus.isEmpty())
        refus = saisie::refusDeLaDate(QStringLiteral("au"), au);
    const reglescontrats::CompteDeLaPlage compte = reglescontrats::compteDeLaPlage(du, int(du.daysTo(au)), emploi);
    const int heuresDeLaPlage = options.has(QStringLiteral("ap")) ? reglescontrats::heuresAP(compte.jours, true)
                                                                   : compte.heures;
    if (refus.isEmpty() && emploiId != emplois::AutoEntrepreneur && heuresDeLaPlage > fichiers::compteMaximal)
        refus = fichiers::depassement(QStringLiteral("Heures"));
    if (refus.isEmpty() && compte.jours > fichiers::compteMaximal)
        refus = fichiers::depassement(QStringLiteral("Jours"));
    if (!refus.isEmpty()) {
        devtool::err() << refus << '\n';
        return 1;
    }
    QTextStream &out = devtool::out();
    reglescontrats::Calendrier c;
    if (saisies) {
        c = reglescontrats::joursSelonDates({jours, montreDu, montreAu}, du, au, emploi, aujourdhui)
                .value_or(reglescontrats::calendrierDesJours(jours, du, au, emploi, aujourdhui));
        out << "modifies\t" << (c.dates != jours ? 1 : 0) << '\n';
    } else {
        c = reglescontrats::calendrier(du, int(du.daysTo(au)), emploi, aujourdhui);
    }
    int heures = c.heures;
    out << "jours\t" << c.jours << '\n';
    out << "unite\t" << c.libelleJours << '\n';
    if (emploiId == emplois::AutoEntrepreneur) {
        const reglescontrats::ChiffreAE ae =
            reglescontrats::calculsContratAE(brut, type, Functions::smicHoraireEnCours(aujourdhui));
        out << "heures\t" << ae.heures << '\n';
        out << "groupe\t0\n";
        out << "chiffre_affaires\t" << devtool::amount(ae.chiffreAffaires) << '\n';
    } else {
        if (options.has(QStringLiteral("ap")))
            heures = reglescontrats::heuresAP(c.jours, true);
        out << "heures\t" << heures << '\n';
        out << "groupe\t" << (c.groupe ? 1 : 0) << '\n';
        out << "brut_abattu\t" << devtool::amount(reglescontrats::brutAbattuArrondi(brut, taux)) << '\n';
    }
    out << "effectue\t" << (c.effectue ? 1 : 0) << '\n';
    QStringList annees;
    for (int annee : c.anneesEncaissement)
        annees.append(QString::number(annee));
    out << "annees_encaissement\t" << annees.join(QLatin1Char(',')) << '\n';
    out << "annee_encaissement\t" << c.anneesEncaissement.value(1) << '\n';
    out << "dates\t" << reglescontrats::texteDatesTravaillees(c.dates) << '\n';
    return 0;
}

const devtool::Registration registration(
    {.name = QStringLiteral("contract-form"),
     .usage = QString::fromLatin1(usage),
     .run = run,
     .valeurs = {QStringLiteral("job"), QStringLiteral("kind"), QStringLiteral("gross"), QStringLiteral("rate")},
     .drapeaux = {QStringLiteral("ap")},
     .jours = {{QStringLiteral("from"), QStringLiteral("Du")}, {QStringLiteral("to"), QStringLiteral("au")},
               {QStringLiteral("worked-days"), {}, true}, {QStringLiteral("shown-from"), QStringLiteral("Du")},
               {QStringLiteral("shown-to"), QStringLiteral("au")}, {QStringLiteral("today")}}});

} // namespace
