#pragma once
// The pages of the employer map, built from the templates in resources/cartes
// with the values spliced in: texts as script string literals (JSON-escaped,
// "<" included, so no value can close the script or run as code), numbers
// with a point and six decimals whatever the locale. The maps service's
// script address and key are settings; without them there is no page.

#include <QString>

#include <optional>

struct ConfigurationCarte {
    QString adresseScript;  // "AdresseScriptCarte": an https address
    QString cle;            // "CleCarte": sent as the query parameter "key"

    // Both set, and the address is https with a host.
    bool estConfiguree() const;
    // The script address with the key; empty when not configured.
    QString adresseDuScript() const;
};

namespace cartes {

// Says where the map is set: the preferences' pane that holds it, as the window names it.
inline const QString messageNonConfiguree =
    QStringLiteral("La carte n'est pas configurée. Indiquez l'adresse du script de cartes et la clé du service dans "
                   "Préférences › Comportement, rubrique « Carte des employeurs ».");

ConfigurationCarte configurationDesPreferences();

// The address the map geocodes: address, postcode and town joined by single blanks.
QString adresseComplete(const QString &adresse, const QString &codePostal, const QString &commune);

// nullopt when the map is not configured.
std::optional<QString> pageVierge(const ConfigurationCarte &configuration);
std::optional<QString> pageGeocodage(const ConfigurationCarte &configuration, const QString &adresse);
std::optional<QString> pageItineraire(const ConfigurationCarte &configuration, double latitude, double longitude,
                                      const QString &adresseDomicile, bool trafic);
// A page saying that the map is not configured.
QString pageNonConfiguree();

// A text as a script string literal, quotes included.
QString litteralDeScript(const QString &texte);
// A coordinate as the pages write it: "48.856600".
QString nombreDeScript(double valeur);

} // namespace cartes
