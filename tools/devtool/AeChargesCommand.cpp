// tramelo-devtool ae-charges --year Y --kind 100..103 --turnover X [--liberatoire]
//                            [--category 1..3] [--activity 1..5] [--alsace] [--moselle]
// The contributions of a self-employed activity on one kind of turnover.
#include "Devtool.h"

#include "base/Functions.h"
#include "contracts/ReglesContrats.h"
#include "rules/RVTMAutoEntrepreneur.h"

#include <QDate>

namespace {

const char *usage = "--year Y --kind 100..103 --turnover X [--liberatoire] [--category 1..3] [--activity 1..5] "
                    "[--alsace] [--moselle]";

int run(const devtool::Options &options)
{
    bool anneeOk = false, typeOk = false, categorieOk = true, activiteOk = true;
    const int annee = options.value(QStringLiteral("year")).toInt(&anneeOk);
    const int type = options.value(QStringLiteral("kind")).toInt(&typeOk);
    // Read as the contract form reads an invoiced amount, in its words.
    QString illisible;
    const std::optional<double> montant =
        Functions::lisMontantSaisi(options.value(QStringLiteral("turnover")), QStringLiteral("Montant facturé"), &illisible);
    const bool caOk = options.has(QStringLiteral("turnover")) && montant.has_value();
    const double ca = montant.value_or(0.0);
    const int categorie = options.value(QStringLiteral("category"), QStringLiteral("0")).toInt(&categorieOk);
    const int activite = options.value(QStringLiteral("activity"), QStringLiteral("0")).toInt(&activiteOk);
    if (!anneeOk || !typeOk || !caOk || !categorieOk || !activiteOk || type < 100 || type > 103
        || !options.positional.isEmpty()) {
        if (!illisible.isEmpty())
            devtool::err() << illisible << '\n';
        // A figure too large reads, but no form takes it.
        if (illisible == Functions::nombreTropGrand(QStringLiteral("Montant facturé")))
            return 1;
        devtool::err() << "usage: tramelo-devtool ae-charges " << usage << "\n";
        return 2;
    }
    if (const QString refus = RVTMAutoEntrepreneur::refusAnnee(annee); !refus.isEmpty()) {
        devtool::err() << refus << '\n';
        return 1;
    }
    // No more than the form takes: an invoiced amount past the hours a contract holds.
    if (reglescontrats::calculsContratAE(ca, type, Functions::smicHoraireEnCours(QDate::currentDate())).tropDHeures) {
        devtool::err() << reglescontrats::montantFactureTropEleve() << '\n';
        return 1;
    }
    RVTMAutoEntrepreneur calculateur;
    calculateur.setAnnee(annee);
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
    const double taux = type == 100   ? calculateur.tauxChargesVentes()
                        : type == 101 ? calculateur.tauxChargesServicesBIC()
                                      : calculateur.tauxChargesServicesBNC();
    devtool::out() << "annee\t" << annee << '\n'
                   << "type\t" << type << '\n'
                   << "chiffreAffaires\t" << devtool::amount(ca) << '\n'
                   << "tauxCharges\t" << QString::number(taux, 'f', 3) << '\n'
                   << "tauxCFE\t" << QString::number(calculateur.tauxCFE(), 'f', 3) << '\n'
                   << "tauxFraisDeChambre\t" << QString::number(calculateur.tauxFraisDeChambre(), 'f', 3) << '\n'
                   << "charges\t" << devtool::amount(charges) << '\n';
    return 0;
}

const devtool::Registration
    registration({.name = QStringLiteral("ae-charges"),
                  .usage = QString::fromLatin1(usage),
                  .run = run,
                  .valeurs = {QStringLiteral("year"), QStringLiteral("kind"), QStringLiteral("turnover"),
                              QStringLiteral("category"), QStringLiteral("activity")},
                  .drapeaux = {QStringLiteral("liberatoire"), QStringLiteral("alsace"), QStringLiteral("moselle")}});

} // namespace
