// tramelo-devtool ae-charges --year Y --kind 100..103 --turnover X [--liberatoire]
//                            [--category 1..3] [--activity 1..5] [--alsace] [--moselle]
// The contributions of a self-employed activity on one kind of turnover.
#include "Choix.h"

#include "base/Functions.h"
#include "contracts/ReglesContrats.h"
#include "rules/RVTMAutoEntrepreneur.h"

#include <QDate>

namespace {

// Shared by the usage error and by refuse so that both print the same text.
const char *usage = "--year Y --kind 100..103 --turnover X [--liberatoire] [--category 1..3] [--activity 1..5] "
                    "[--alsace] [--moselle]";

// Reads a year, a kind, an invoiced amount and the optional profile. It sets up an
// RVTMAutoEntrepreneur, then prints the inputs, the rates with three decimals and the computed
// charges. It opens no dossier.
int run(const devtool::Options &options)
{
    const QString commande = QStringLiteral("ae-charges");
    // --year, --kind and --turnover are required, and positional arguments are refused.
    if (!options.has(QStringLiteral("year")) || !options.has(QStringLiteral("kind"))
        || !options.has(QStringLiteral("turnover")) || !options.positional.isEmpty()) {
        devtool::err() << "usage: tramelo-devtool ae-charges " << usage << "\n";
        return 2;
    }
    // What the screens offer: a year, a self-employed kind of contract, the
    // profile's category and activity (none, 0, when not given), and an
    // invoiced amount read as the contract form reads it.
    int annee = 0, type = 0, categorie = 0, activite = 0;
    double ca = 0;
    // The braced list runs all five reads before the loop starts. Only the first refusal in list
    // order is reported. The category is numbered from 1, so --category 1 is the first title of
    // professionsAE. The kinds and activities come from the tables of a new in-memory dossier.
    for (const devtool::Refus &refus :
         {devtool::litAnnee(options, &annee),
          devtool::litChoix(options, QStringLiteral("kind"), QStringLiteral("Type"),
                            devtool::choixDUnDossierNeuf(QStringLiteral(
                                "SELECT ae_id, ae_type FROM autoentrepreneurtypes ORDER BY ae_id;")),
                            &type),
          devtool::litChoix(options, QStringLiteral("category"), QStringLiteral("Catégorie"),
                            devtool::choixNumerotes(Functions::professionsAE(), 1), &categorie),
          devtool::litChoix(options, QStringLiteral("activity"), QStringLiteral("Activité"),
                            devtool::choixDUnDossierNeuf(QStringLiteral(
                                "SELECT aea_id, aea_activite FROM autoentrepreneuractivites ORDER BY aea_id;")),
                            &activite),
          devtool::litNombre(options, QStringLiteral("turnover"), QStringLiteral("Montant facturé"), &ca)})
        if (refus)
            return devtool::refuse(refus, commande, QString::fromLatin1(usage));
    // No more than the form takes: an invoiced amount past the hours a contract holds.
    if (reglescontrats::calculsContratAE(ca, type, Functions::smicHoraireEnCours(QDate::currentDate())).tropDHeures) {
        // The hour check uses the hourly minimum wage at today's date, not at --year. Exits 1 with
        // the form's message.
        devtool::err() << reglescontrats::montantFactureTropEleve() << '\n';
        return 1;
    }
    RVTMAutoEntrepreneur calculateur;
    calculateur.setAnnee(annee);
    // The three flags count only by their presence.
    calculateur.setIsPrelevementLiberatoire(options.has(QStringLiteral("liberatoire")));
    calculateur.setIdCategoriePro(categorie);
    calculateur.setIdActivite(activite);
    calculateur.setIsAlsace(options.has(QStringLiteral("alsace")));
    calculateur.setIsMoselle(options.has(QStringLiteral("moselle")));
    // Sales of goods, commercial services, non-commercial services and liberal professions.
    if (type == 100)
        calculateur.setCaVentesDeMarchandisesBIC(ca);
    else if (type == 101)
        calculateur.setCaPrestationsDeServicesBIC(ca);
    else
        calculateur.setCaPrestationsDeServicesBNC(ca);
    const double charges = calculateur.calculeLesCharges();
    // The rate is chosen by the same mapping as the lines above, so the printed rate matches the
    // turnover line that was set.
    const double taux = type == 100   ? calculateur.tauxChargesVentes()
                        : type == 101 ? calculateur.tauxChargesServicesBIC()
                                      : calculateur.tauxChargesServicesBNC();
    // Rates print with three decimals. Amounts go through devtool::amount.
    devtool::out() << "annee\t" << annee << '\n'
                   << "type\t" << type << '\n'
                   << "chiffreAffaires\t" << devtool::amount(ca) << '\n'
                   << "tauxCharges\t" << QString::number(taux, 'f', 3) << '\n'
                   << "tauxCFE\t" << QString::number(calculateur.tauxCFE(), 'f', 3) << '\n'
                   << "tauxFraisDeChambre\t" << QString::number(calculateur.tauxFraisDeChambre(), 'f', 3) << '\n'
                   << "charges\t" << devtool::amount(charges) << '\n';
    return 0;
}

// No access is declared, since no dossier is read. The flags take no value.
const devtool::Registration
    registration({.name = QStringLiteral("ae-charges"),
                  .usage = QString::fromLatin1(usage),
                  .run = run,
                  .valeurs = {QStringLiteral("year"), QStringLiteral("kind"), QStringLiteral("turnover"),
                              QStringLiteral("category"), QStringLiteral("activity")},
                  .drapeaux = {QStringLiteral("liberatoire"), QStringLiteral("alsace"), QStringLiteral("moselle")}});

} // namespace
