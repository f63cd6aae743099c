#pragma once
// A fenced web view (VueWeb::Fermee) showing one page of the employer map
// (built by cartes::): nothing but the page's own load reaches the main frame,
// no window opens, no local file is read, and the only call the page can make
// into the application is computeDistanceTime of the bridge
// "CocoaObjetControleur", when the view is made with one. The page's alerts
// go through the presenter.

#include "contracts/PagesCarte.h"
#include "kit/web/VueWeb.h"

#include <functional>
#include <optional>

class VueCarte : public VueWeb {
    Q_OBJECT
public:
    explicit VueCarte(bool avecPont, QWidget *parent = nullptr);
    ~VueCarte() override;

    // Loads the page, or the page saying that the map is not configured.
    void chargePage(const std::optional<QString> &html);
    // An empty page: nothing of a dossier left on show.
    void vide();
    void afficheCarteVierge(const ConfigurationCarte &configuration);
    void afficheGeocodage(const ConfigurationCarte &configuration, const QString &adresse);
    void afficheItineraire(const ConfigurationCarte &configuration, double latitude, double longitude,
                           const QString &adresseDomicile, bool trafic);

    // The position the geocoding page found: its body's "lat" and "lng", each
    // read as a number (nothing when absent, not a number, or off the globe:
    // a latitude past ±90, a longitude past ±180). Read one after
    // the other, asynchronously; `fini` runs once, on the main thread.
    void litCoordonnees(std::function<void(std::optional<double> latitude, std::optional<double> longitude)> fini);
    // The route page's "distance" and "temps" texts (empty when absent).
    void litDistanceEtTemps(std::function<void(const QString &distance, const QString &temps)> fini);

    // The text of the page's last alert, and the number of page loads finished.
    const QString &derniereAlerte() const { return derniereAlerte_; }
    int chargements() const { return chargements_; }

signals:
    // The route page asked, through the bridge, for its distance and time to be read.
    void computeDistanceTime();
    void alerte(const QString &texte);

private:
    void alerteDeLaPage(const QString &texte);

    QString derniereAlerte_;
    int chargements_ = 0;
};
