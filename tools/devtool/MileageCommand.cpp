// tramelo-devtool mileage --year Y --vehicle 1|2|3 --power P --km N
// The mileage allowance of the kilometric scale of a year (1 car, 2 motorcycle, 3 moped).
#include "Choix.h"
#include "SortieTaxes.h"

#include "taxes/BaremeKilometrique.h"

namespace {

const char *usage = "--year Y --vehicle 1|2|3 --power P --km N";

int run(const devtool::Options &options)
{
    const std::optional<int> vehicule = devtool::entier(options.value(QStringLiteral("vehicle")));
    const std::optional<int> puissance = devtool::entier(options.value(QStringLiteral("power")));
    if (!options.has(QStringLiteral("year")) || !vehicule || !puissance || !options.has(QStringLiteral("km"))
        || !options.positional.isEmpty()) {
        devtool::err() << "usage: tramelo-devtool mileage " << usage << '\n';
        return 2;
    }
    // A year as every verb takes it, and the distance as the expense form reads it, in its words.
    int annee = 0;
    double km = 0;
    const devtool::Lecteur distance = [](const QString &texte, const QString &, QString *message) {
        return BaremeKilometrique::lisDistance(texte, message);
    };
    for (const devtool::Refus &refus :
         {devtool::litAnnee(options, &annee),
          devtool::litNombre(options, QStringLiteral("km"), QStringLiteral("Kilométrage"), &km, distance)})
        if (refus)
            return devtool::refuse(refus, QStringLiteral("mileage"), QString::fromLatin1(usage));
    // Only a vehicle the profile offers.
    if (const QString refus = BaremeKilometrique::refusDuVehicule(*vehicule, *puissance); !refus.isEmpty()) {
        devtool::err() << refus << '\n';
        return 1;
    }
    const std::optional<double> frais = BaremeKilometrique::fraisKm(annee, *vehicule, *puissance, km);
    devtool::out() << "annee\t" << annee << '\n'
                   << "vehicule\t" << *vehicule << '\n'
                   << "puissance\t" << *puissance << '\n'
                   << "km\t" << devtool::amount(km) << '\n';
    if (frais)
        devtool::out() << "bareme\t" << BaremeKilometrique::anneeDuBareme(annee) << '\n'
                       << "fraisReels\t" << devtool::amount(*frais) << '\n';
    else
        devtool::out() << "bareme\tBarème kilométrique " << annee << " non disponible\n";
    return 0;
}

const devtool::Registration registration({.name = QStringLiteral("mileage"),
                                          .usage = QString::fromLatin1(usage),
                                          .run = run,
                                          .valeurs = {QStringLiteral("year"), QStringLiteral("vehicle"),
                                                      QStringLiteral("power"), QStringLiteral("km")}});

} // namespace
