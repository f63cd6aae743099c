// tramelo-devtool contract-form --job ID --kind ID --from D --to D [--gross X] [--rate R] [--ap]
//                               [--worked-days D,D... [--shown-from D --shown-to D]] [--today D]
// What the contract form derives from a range picked in its calendar: days,
// unit, hours, grouped colour, the gross after deduction (the turnover for
// the self-employed job), the done switch and the cash-in years. With
// --worked-days, from dates typed into a form that held those worked days
// and showed --shown-from to --shown-to (by default their first and last)
// when the correction began, whichever date is typed first: "modifies" 0 when
// the form keeps its days, count and hours.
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
    const QStringList emplois = {QStringLiteral("Artiste"), QStringLiteral("Ouvrier"), QStringLiteral("Technicien"),
                                 QStringLiteral("Régime Général"), QStringLiteral("Auto Entrepreneur")};
    bool okJob = false, okKind = false, okRate = true;
    const int emploiId = options.value(QStringLiteral("job")).toInt(&okJob);
    const int type = options.value(QStringLiteral("kind")).toInt(&okKind);
    // Read as the form reads its amount, in its words.
    const QString champBrut = emploiId == emplois::AutoEntrepreneur ? QStringLiteral("Montant facturé")
                                                                    : QStringLiteral("Salaire brut");
    QString illisible;
    const std::optional<double> montant =
        Functions::lisMontantSaisi(options.value(QStringLiteral("gross")), champBrut, &illisible);
    if (!montant && illisible == Functions::nombreTropGrand(champBrut)) {
        devtool::err() << illisible << '\n';
        return 1;
    }
    const bool okGross = montant.has_value();
    const double brut = montant.value_or(0.0);
    const QDate du = devtool::jourOption(options, QStringLiteral("from"));
    const QDate au = devtool::jourOption(options, QStringLiteral("to"));
    const QDate aujourdhui = devtool::jourOption(options, QStringLiteral("today"), QDate::currentDate());
    const int taux = options.has(QStringLiteral("rate")) ? options.value(QStringLiteral("rate")).toInt(&okRate) : 0;
    const bool saisies = options.has(QStringLiteral("worked-days"));
    QStringList jours;
    const bool okJours =
        !saisies || devtool::joursTravaillesOption(options.value(QStringLiteral("worked-days")), jours);
    const reglescontrats::BornesJoursTravailles bornes = reglescontrats::bornesJoursTravailles(jours);
    const QDate montreDu = devtool::jourOption(options, QStringLiteral("shown-from"), bornes.premier);
    const QDate montreAu = devtool::jourOption(options, QStringLiteral("shown-to"), bornes.dernier);
    const bool montres = options.has(QStringLiteral("shown-from")) || options.has(QStringLiteral("shown-to"));
    const bool okMontres = !montres || (saisies && montreDu.isValid() && montreAu.isValid());
    if (!okJob || emploiId < 1 || emploiId > 5 || !okKind || !du.isValid() || !au.isValid() || au < du
        || !aujourdhui.isValid() || !okGross || !okRate || taux < 0 || taux > 100 || !okJours || !okMontres) {
        if (!illisible.isEmpty())
            devtool::err() << illisible << '\n';
        devtool::err() << "usage: tramelo-devtool contract-form " << usage << '\n';
        return 2;
    }
    const QString emploi = emplois.at(emploiId - 1);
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
