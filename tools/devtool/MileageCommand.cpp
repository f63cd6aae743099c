// tramelo-devtool mileage --year Y --vehicle 1|2|3 --power P --km N
// The mileage allowance of the kilometric scale of a year (1 car, 2 motorcycle, 3 moped).
#include "SortieTaxes.h"

#include "taxes/BaremeKilometrique.h"

namespace {

const char *usage = "--year Y --vehicle 1|2|3 --power P --km N";

int run(const devtool::Options &options)
{
    bool anneeOk = false, vehiculeOk = false, puissanceOk = false;
    const int annee = options.value(QStringLiteral("year")).toInt(&anneeOk);
    const int vehicule = options.value(QStringLiteral("vehicle")).toInt(&vehiculeOk);
    const int puissance = options.value(QStringLiteral("power")).toInt(&puissanceOk);
    if (!anneeOk || !vehiculeOk || !puissanceOk || !options.values.contains(QStringLiteral("km"))
        || !options.positional.isEmpty()) {
        devtool::err() << "usage: tramelo-devtool mileage " << usage << '\n';
        return 2;
    }
    // Only a vehicle the profile offers.
    if (const QString refus = BaremeKilometrique::refusDuVehicule(vehicule, puissance); !refus.isEmpty()) {
        devtool::err() << refus << '\n';
        return 1;
    }
    // The distance is read as the expense form reads it, refused in its words.
    QString refus;
    const std::optional<double> lu = BaremeKilometrique::lisDistance(options.value(QStringLiteral("km")), &refus);
    if (!lu) {
        devtool::err() << refus << '\n';
        return 1;
    }
    const double km = *lu;
    const std::optional<double> frais = BaremeKilometrique::fraisKm(annee, vehicule, puissance, km);
    devtool::out() << "annee\t" << annee << '\n'
                   << "vehicule\t" << vehicule << '\n'
                   << "puissance\t" << puissance << '\n'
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
