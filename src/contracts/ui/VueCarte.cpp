/*
 * Drives the map page of a fenced web view. Each display method loads a page built by cartes::
 * through chargePage, and results are read back by script from attributes of the page's element
 * "body", with two reads chained per request. Bridge calls are passed on as the
 * computeDistanceTime signal, page alerts are kept, signalled and shown, and loads that finish
 * well are counted.
 */
#include "contracts/ui/VueCarte.h"

#include "base/Presenter.h"
#include "datafile/NombresFinis.h"
#include "kit/platform/Entier.h"

#include <QPointer>

#include <cmath>

namespace {

// A coordinate the page gives, within -maximum to maximum degrees: what the
// page holds past it is no position, and is never saved (the opening would
// refuse the dossier).
std::optional<double> coordonnee(const QVariant &valeur, int maximum)
{
    // The value is read as text and trimmed before parsing; an invalid value gives an empty text,
    // which fails to parse. With a maximum of 90, " 45.5 " gives 45.5 and "90" is kept, while
    // "90.5", an infinite value and "abc" give nothing.
    bool ok = false;
    const double n = valeur.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n) || std::abs(n) > double(maximum))
        return std::nullopt;
    return n;
}

QString texte(const QVariant &valeur)
{
    // Invalid and null values both become an empty, non-null text, so a missing attribute reads as
    // "".
    return valeur.isValid() && !valeur.isNull() ? valeur.toString() : QStringLiteral("");
}

} // namespace

VueCarte::VueCarte(bool avecPont, QWidget *parent)
    : VueWeb(Fermee,
             avecPont ? moteurweb::Pont{QStringLiteral("CocoaObjetControleur"), QStringLiteral("computeDistanceTime")}
                      : moteurweb::Pont{},
             parent)
{
    // The bridge call is passed on as this view's own signal; made without a bridge, the view
    // gives the page no name to call.
    connect(this, &VueWeb::bridgeCalled, this, &VueCarte::computeDistanceTime);
    connect(this, &VueWeb::pageAlert, this, &VueCarte::alerteDeLaPage);
    // Failed loads are not counted: chargements() grows only on loads that finished well.
    connect(this, &VueWeb::loadFinished, this, [this](bool ok) {
        if (ok)
            ++chargements_;
    });
}

VueCarte::~VueCarte() = default;

void VueCarte::chargePage(const std::optional<QString> &html)
{
    setHtml(html.value_or(cartes::pageNonConfiguree()));
}

void VueCarte::vide()
{
    chargePage(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>"));
}

void VueCarte::afficheCarteVierge(const ConfigurationCarte &configuration)
{
    chargePage(cartes::pageVierge(configuration));
}

void VueCarte::afficheGeocodage(const ConfigurationCarte &configuration, const QString &adresse)
{
    chargePage(cartes::pageGeocodage(configuration, adresse));
}

void VueCarte::afficheItineraire(const ConfigurationCarte &configuration, double latitude, double longitude,
                                 const QString &adresseDomicile, bool trafic)
{
    chargePage(cartes::pageItineraire(configuration, latitude, longitude, adresseDomicile, trafic));
}

void VueCarte::litCoordonnees(std::function<void(std::optional<double>, std::optional<double>)> fini)
{
    // The engine answers what is pending as it goes, after this view's own destructor.
    const Entier<VueCarte> vue(this);
    runJavaScript(QStringLiteral("document.getElementById('body').getAttribute('lat');"), moteurweb::Monde::Page,
                  [vue, fini](const QVariant &lat) {
                      // When vue no longer holds the view at the first answer, fini still runs,
                      // with no position, so the caller is always answered once.
                      if (!vue) {
                          fini(std::nullopt, std::nullopt);
                          return;
                      }
                      // The second read starts only after the first answer; its callback keeps lat
                      // by value.
                      vue.get()->runJavaScript(QStringLiteral("document.getElementById('body').getAttribute('lng');"),
                                         moteurweb::Monde::Page,
                                         [fini, lat](const QVariant &lng) {
                                             fini(coordonnee(lat, fichiers::latitudeMaximale),
                                                  coordonnee(lng, fichiers::longitudeMaximale));
                                         });
                  });
}

void VueCarte::litDistanceEtTemps(std::function<void(const QString &, const QString &)> fini)
{
    const Entier<VueCarte> vue(this);
    runJavaScript(QStringLiteral("document.getElementById('body').getAttribute('distance')"), moteurweb::Monde::Page,
                  [vue, fini](const QVariant &distance) {
                      if (!vue) {
                          // Without the view, the distance already read is passed on with an empty
                          // time.
                          fini(texte(distance), QString());
                          return;
                      }
                      vue.get()->runJavaScript(
                          QStringLiteral("document.getElementById('body').getAttribute('temps');"),
                          moteurweb::Monde::Page,
                          [fini, distance](const QVariant &temps) { fini(texte(distance), texte(temps)); });
                  });
}

void VueCarte::alerteDeLaPage(const QString &texte)
{
    // The text is kept and signalled before the presenter is asked to show it, titled "Carte",
    // over the view's window.
    derniereAlerte_ = texte;
    emit alerte(texte);
    Presenter::current().alert(QStringLiteral("Carte"), texte, QStringLiteral("Fermer"), QString(),
                               Presenter::Warning, window(), {});
}

