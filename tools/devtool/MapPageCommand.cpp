// tramelo-devtool map-page PATH --employer ID --page geocode|route [--traffic]
//                 [--script URL] [--key KEY]
// The map page the employers screen would load for one employer: the
// geocoding page of its address, or the route page from the user's home to
// its stored position. The maps settings come from the preferences unless
// given; the key is masked in the output. Without settings: the French
// message, exit 1.
#include "Devtool.h"

#include "base/Functions.h"
#include "contracts/EmployeursListe.h"
#include "contracts/PagesCarte.h"

namespace {

int run(const devtool::Options &options)
{
    bool nombre = false;
    const int id = options.value(QStringLiteral("employer")).toInt(&nombre);
    const QString page = options.value(QStringLiteral("page"));
    if (options.positional.size() != 1 || !nombre
        || (page != QLatin1String("geocode") && page != QLatin1String("route"))) {
        devtool::err() << "usage: tramelo-devtool map-page PATH --employer ID --page geocode|route [--traffic] "
                          "[--script URL] [--key KEY]\n";
        return 2;
    }
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;
    const std::optional<EmployerListRow> employeur = employeurs::employeur(path, id);
    if (!employeur) {
        devtool::err() << QStringLiteral("Aucun employeur n'a l'identifiant %1.").arg(id) << '\n';
        return 1;
    }
    ConfigurationCarte configuration = cartes::configurationDesPreferences();
    if (options.values.contains(QStringLiteral("script")))
        configuration.adresseScript = options.value(QStringLiteral("script"));
    if (options.values.contains(QStringLiteral("key")))
        configuration.cle = options.value(QStringLiteral("key"));
    if (!configuration.estConfiguree()) {
        devtool::err() << cartes::messageNonConfiguree << '\n';
        return 1;
    }
    // The key is a secret of the user's account with the maps service.
    configuration.cle = QStringLiteral("CLE-MASQUEE");
    const std::optional<QString> html =
        page == QLatin1String("geocode")
            ? cartes::pageGeocodage(configuration, cartes::adresseComplete(employeur->adresse, employeur->codePostal,
                                                                          employeur->commune))
            : cartes::pageItineraire(configuration, employeur->latitude, employeur->longitude,
                                     Functions::retrouveAdresseUtilisateurFromFile(path),
                                     options.flags.contains(QStringLiteral("traffic")));
    devtool::out() << html.value_or(QString());
    return 0;
}

const devtool::Registration registration({.name = QStringLiteral("map-page"),
                                          .usage = QStringLiteral("PATH --employer ID --page geocode|route [--traffic] "
                                                                  "[--script URL] [--key KEY]"),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .valeurs = {QStringLiteral("employer"), QStringLiteral("page"),
                                                      QStringLiteral("script"), QStringLiteral("key")},
                                          .drapeaux = {QStringLiteral("traffic")}});

} // namespace
