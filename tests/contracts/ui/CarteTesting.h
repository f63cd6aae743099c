#pragma once
// The maps service for the map tests: a stub of its script interface served on
// 127.0.0.1, reached through an https address that the map views' profile
// redirects there. Geocoding answers one position, or ZERO_RESULTS for an
// address holding "INTROUVABLE"; the route is always found, 12,3 km, 15 min.

#include "contracts/PagesCarte.h"
#include "contracts/ui/VueCarte.h"

#include "../../app/browser/LocalWebServer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace cartetesting {

constexpr int Patience = 30000;  // a generous bound for the web engine, never a measure

inline const QByteArray scriptBouchon = R"JS(
window.stubAdresses = [];
window.stubCentres = [];
var google = {maps: {
  LatLng: function (lat, lng) { this.lat = function () { return lat; }; this.lng = function () { return lng; }; },
  Map: function (element, options) {
    window.stubCentres.push(options.center.lat() + ',' + options.center.lng() + '@' + options.zoom);
    this.setCenter = function (c) { window.stubCentres.push(c.lat() + ',' + c.lng()); };
  },
  Marker: function (options) { window.stubMarqueur = options.position.lat(); },
  Geocoder: function () {
    this.geocode = function (requete, rappel) {
      window.stubAdresses.push(requete.address);
      setTimeout(function () {
        if (requete.address.indexOf('INTROUVABLE') >= 0) rappel([], 'ZERO_RESULTS');
        else rappel([{geometry: {location: new google.maps.LatLng(48.8566, 2.3522)}}], 'OK');
      }, 0);
    };
  },
  TrafficLayer: function () { this.setMap = function () { window.stubTrafic = true; }; },
  DirectionsRenderer: function () { this.setMap = function () {}; this.setDirections = function () {}; },
  DirectionsService: function () {
    this.route = function (requete, rappel) { setTimeout(function () { rappel({routes: [1]}, 'OK'); }, 0); };
  },
  DistanceMatrixService: function () {
    this.getDistanceMatrix = function (requete, rappel) {
      setTimeout(function () {
        rappel({rows: [{elements: [{distance: {text: '12,3 km'}, duration: {text: '15 min'}}]}]}, 'OK');
      }, 0);
    };
  },
  TravelMode: {DRIVING: 'DRIVING'},
  UnitSystem: {METRIC: 0}
}};
)JS";

// Sends the stub's https address to the local server.
class Redirection : public QWebEngineUrlRequestInterceptor {
public:
    void setCible(const QUrl &cible) { cible_ = cible; }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.requestUrl().host() == QLatin1String("cartes.test"))
            info.redirect(cible_);
    }

private:
    QUrl cible_;
};

// The profile every map view shares, inside the web module.
inline QWebEngineProfile *profilDesCartes()
{
    VueCarte vue(false);
    auto *moteur = qobject_cast<QWebEngineView *>(vue.moteur());
    return moteur ? moteur->page()->profile() : nullptr;
}

// Serves the stub while it lives, and points the settings at it.
class ServiceBouchon {
public:
    ServiceBouchon()
    {
        serveur_.add("/js", "text/javascript; charset=utf-8", scriptBouchon);
        redirection_.setCible(serveur_.url(QStringLiteral("/js")));
        profil_ = profilDesCartes();
        EXPECT_NE(profil_, nullptr) << "the web module is not loaded";
        if (profil_)
            profil_->setUrlRequestInterceptor(&redirection_);
    }
    ~ServiceBouchon()
    {
        if (profil_)
            profil_->setUrlRequestInterceptor(nullptr);
    }
    static ConfigurationCarte configuration()
    {
        return {QStringLiteral("https://cartes.test/js"), QStringLiteral("CLE-ESSAI")};
    }
    int requetes() const { return serveur_.requests(); }

private:
    LocalWebServer serveur_;
    Redirection redirection_;
    QWebEngineProfile *profil_ = nullptr;
};

inline QVariant evalue(VueWeb *vue, const QString &script, moteurweb::Monde monde = moteurweb::Monde::Page)
{
    QVariant resultat;
    QEventLoop boucle;
    vue->runJavaScript(script, monde, [&](const QVariant &valeur) {
        resultat = valeur;
        boucle.quit();
    });
    QTimer::singleShot(Patience, &boucle, &QEventLoop::quit);
    boucle.exec();
    return resultat;
}

// Waits until the script answers true (the page's asynchronous answers).
inline bool attend(VueWeb *vue, const QString &condition)
{
    for (int i = 0; i < Patience / 20; ++i) {
        if (evalue(vue, condition).toBool())
            return true;
        QEventLoop boucle;
        QTimer::singleShot(20, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return false;
}

inline bool attendChargement(VueCarte &vue, int chargements)
{
    for (int i = 0; i < Patience / 20 && vue.chargements() < chargements; ++i) {
        QEventLoop boucle;
        QTimer::singleShot(20, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return vue.chargements() >= chargements;
}

} // namespace cartetesting
