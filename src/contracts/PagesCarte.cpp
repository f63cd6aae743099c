/*
 * Builds the HTML pages of the map view from templates stored as Qt resources, along with the
 * address of the script those pages load. Each page function first checks
 * ConfigurationCarte::estConfiguree and returns nothing when it fails. It then fills the
 * template's {{NAME}} markers in one pass. Each value is escaped for where it lands: the script
 * address as HTML text, addresses as script string literals, coordinates as fixed decimals and
 * traffic as a script boolean.
 */
#include "contracts/PagesCarte.h"

#include "base/PreferenceKeys.h"

#include <QFile>
#include <QHash>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace {

QString modele(const char *nom)
{
    // "vierge" opens ":/cartes/vierge.html".
    QFile fichier(QStringLiteral(":/cartes/%1.html").arg(QLatin1String(nom)));
    // A template missing from the resources gives an empty string, so the page built from it is
    // empty too.
    if (!fichier.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(fichier.readAll());
}

// Escapes the five characters that can end an attribute value or open markup: "a&b" becomes
// "a&amp;b".
QString echappeHtml(const QString &texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case '&': sortie += QStringLiteral("&amp;"); break;
        case '"': sortie += QStringLiteral("&quot;"); break;
        case '\'': sortie += QStringLiteral("&#39;"); break;
        case '<': sortie += QStringLiteral("&lt;"); break;
        case '>': sortie += QStringLiteral("&gt;"); break;
        default: sortie += c;
        }
    }
    return sortie;
}

// One pass over the template: a spliced value is never read again, so a
// value holding "{{...}}" stays as it is.
QString remplit(const QString &texte, const QHash<QString, QString> &valeurs)
{
    QString sortie;
    sortie.reserve(texte.size() + 256);
    qsizetype i = 0;
    while (i < texte.size()) {
        const qsizetype debut = texte.indexOf(QLatin1String("{{"), i);
        if (debut < 0) {
            sortie += QStringView(texte).mid(i);
            break;
        }
        // A "{{" with no closing "}}" copies the rest of the template unchanged.
        const qsizetype fin = texte.indexOf(QLatin1String("}}"), debut + 2);
        if (fin < 0) {
            sortie += QStringView(texte).mid(i);
            break;
        }
        sortie += QStringView(texte).mid(i, debut - i);
        const QString nom = texte.mid(debut + 2, fin - debut - 2);
        const auto valeur = valeurs.constFind(nom);
        // An unknown marker is kept as written, braces included. "x{{A}}y" with A set to "1" gives
        // "x1y".
        sortie += valeur != valeurs.constEnd() ? *valeur : texte.mid(debut, fin + 2 - debut);
        i = fin + 2;
    }
    return sortie;
}

} // namespace

bool ConfigurationCarte::estConfiguree() const
{
    // A blank key means the map is not configured.
    if (cle.trimmed().isEmpty())
        return false;
    // StrictMode rejects malformed text instead of correcting it. Only an https address with a
    // host and no user information passes.
    const QUrl url(adresseScript.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
           && url.userInfo().isEmpty();
}

QString ConfigurationCarte::adresseDuScript() const
{
    if (!estConfiguree())
        return QString();
    QUrl url(adresseScript.trimmed(), QUrl::StrictMode);
    QUrlQuery requete(url);
    // Drops any key already in the address, so the configured key is the only one sent.
    requete.removeAllQueryItems(QStringLiteral("key"));
    // "&", "=", "#" and "+" of the key must reach the service as the key's own characters.
    requete.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(cle.trimmed())));
    url.setQuery(requete);
    // Drops the fragment, so the address ends with the query.
    url.setFragment(QString());
    return url.toString(QUrl::FullyEncoded);
}

namespace cartes {

ConfigurationCarte configurationDesPreferences()
{
    return {prefs::readText(QStringLiteral("AdresseScriptCarte")), prefs::readText(QStringLiteral("CleCarte"))};
}

QString adresseComplete(const QString &adresse, const QString &codePostal, const QString &commune)
{
    // The parts are joined by single spaces, so an empty part leaves a double space.
    return QStringLiteral("%1 %2 %3").arg(adresse, codePostal, commune);
}

QString litteralDeScript(const QString &texte)
{
    QString sortie = QStringLiteral("\"");
    sortie.reserve(texte.size() + 2);
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"': sortie += QStringLiteral("\\\""); break;
        case '\\': sortie += QStringLiteral("\\\\"); break;
        case '\n': sortie += QStringLiteral("\\n"); break;
        case '\r': sortie += QStringLiteral("\\r"); break;
        case '\t': sortie += QStringLiteral("\\t"); break;
        // Markup characters are written as escapes: no value can close the
        // script element ("</script>") or open a comment in it.
        case '<':
        case '>':
        case '&':
        case '\'':
        // U+2028 and U+2029 are line terminators in script source, and written raw they could end
        // the literal.
        case 0x2028:
        case 0x2029:
            sortie += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            break;
        default:
            if (u < 0x20)
                sortie += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            else
                sortie += c;
        }
    }
    sortie += QLatin1Char('"');
    return sortie;
}

QString nombreDeScript(double valeur)
{
    // NaN and infinities are written as 0, because "nan" and "inf" are not script numbers. Six
    // decimals follow: 48.8566 gives "48.856600".
    return QString::number(std::isfinite(valeur) ? valeur : 0.0, 'f', 6);
}

std::optional<QString> pageVierge(const ConfigurationCarte &configuration)
{
    // Without a valid configuration there is no page, and the caller can show pageNonConfiguree
    // instead.
    if (!configuration.estConfiguree())
        return std::nullopt;
    return remplit(modele("vierge"), {{QStringLiteral("SCRIPT"), echappeHtml(configuration.adresseDuScript())}});
}

std::optional<QString> pageGeocodage(const ConfigurationCarte &configuration, const QString &adresse)
{
    if (!configuration.estConfiguree())
        return std::nullopt;
    return remplit(modele("geocodage"), {{QStringLiteral("SCRIPT"), echappeHtml(configuration.adresseDuScript())},
                                         {QStringLiteral("ADRESSE"), litteralDeScript(adresse)}});
}

std::optional<QString> pageItineraire(const ConfigurationCarte &configuration, double latitude, double longitude,
                                      const QString &adresseDomicile, bool trafic)
{
    if (!configuration.estConfiguree())
        return std::nullopt;
    // Every value is escaped or formatted before the one-pass splice, so no value can add markers
    // or markup of its own.
    return remplit(modele("itineraire"),
                   {{QStringLiteral("SCRIPT"), echappeHtml(configuration.adresseDuScript())},
                    {QStringLiteral("LATITUDE"), nombreDeScript(latitude)},
                    {QStringLiteral("LONGITUDE"), nombreDeScript(longitude)},
                    {QStringLiteral("DOMICILE"), litteralDeScript(adresseDomicile)},
                    {QStringLiteral("TRAFIC"), trafic ? QStringLiteral("true") : QStringLiteral("false")}});
}

QString pageNonConfiguree()
{
    // The message is escaped as HTML text before it goes into the paragraph.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>html, body { height: 100%; "
                          "margin: 0; } body { display: flex; align-items: center; justify-content: center; "
                          "font-family: sans-serif; font-size: 13px; color: #555; background: #f4f4f4; "
                          "box-sizing: border-box; padding: 0 24px; text-align: center; }</style>"
                          "</head><body><p>%1</p></body></html>")
        .arg(echappeHtml(messageNonConfiguree));
}

} // namespace cartes
