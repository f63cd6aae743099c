#include "contracts/ui/VueCarte.h"

#include "base/Presenter.h"

#include <QFile>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// The page's name for the bridge, and the DOM event that carries its one call
// from the page's world to the isolated world where the channel lives: the
// page and the maps service's script never reach the channel itself.
const QString nomDuPont = QStringLiteral("CocoaObjetControleur");

const char *scriptDuPontPage = R"JS(
(function () {
  var pont = Object.freeze({
    computeDistanceTime: function () { document.dispatchEvent(new CustomEvent('tramelo-distance-temps')); }
  });
  Object.defineProperty(window, 'CocoaObjetControleur', {value: pont, writable: false, configurable: false});
})();
)JS";

const char *scriptDuPontIsole = R"JS(
(function () {
  var pont = null, enAttente = 0;
  document.addEventListener('tramelo-distance-temps', function () {
    if (pont) pont.computeDistanceTime(); else enAttente++;
  });
  new QWebChannel(qt.webChannelTransport, function (canal) {
    pont = canal.objects.CocoaObjetControleur;
    for (; enAttente > 0; enAttente--) pont.computeDistanceTime();
  });
})();
)JS";

QString bibliothequeDuCanal()
{
    QFile fichier(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
}

QWebEngineScript script(const QString &nom, const QString &source, quint32 monde)
{
    QWebEngineScript s;
    s.setName(nom);
    s.setSourceCode(source);
    s.setWorldId(monde);
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setRunsOnSubFrames(false);
    return s;
}

// What the page may call: computeDistanceTime, and nothing else.
class PontCarte : public QObject {
    Q_OBJECT
public:
    explicit PontCarte(VueCarte *vue) : QObject(vue), vue_(vue) {}
    Q_INVOKABLE void computeDistanceTime()
    {
        if (vue_)
            emit vue_->computeDistanceTime();
    }

private:
    QPointer<VueCarte> vue_;
};

std::optional<double> nombre(const QVariant &valeur)
{
    bool ok = false;
    const double n = valeur.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

QString texte(const QVariant &valeur)
{
    return valeur.isValid() && !valeur.isNull() ? valeur.toString() : QStringLiteral("");
}

} // namespace

class PageCarte : public QWebEnginePage {
public:
    PageCarte(QWebEngineProfile *profil, VueCarte *vue) : QWebEnginePage(profil, vue), vue_(vue) {}

    // Set just before the view loads one of its own pages.
    void attendChargement() { chargementAttendu_ = true; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(url);
        Q_UNUSED(type);
        if (!isMainFrame)
            return url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("about");
        // The page's own load only: links, redirections and scripts cannot take it elsewhere.
        const bool attendu = chargementAttendu_;
        chargementAttendu_ = false;
        return attendu;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl &, const QString &msg) override
    {
        if (vue_)
            vue_->alerteDeLaPage(msg);
    }
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }

private:
    QPointer<VueCarte> vue_;
    bool chargementAttendu_ = false;
};

VueCarte::VueCarte(bool avecPont, QWidget *parent) : QWebEngineView(parent)
{
    auto *page = new PageCarte(profil(), this);
    setPage(page);
    QWebEngineSettings *reglages = page->settings();
    reglages->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    reglages->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    reglages->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    reglages->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    if (avecPont) {
        canal_ = new QWebChannel(this);
        canal_->registerObject(nomDuPont, new PontCarte(this));
        page->setWebChannel(canal_, QWebEngineScript::ApplicationWorld);
        page->scripts().insert(
            script(QStringLiteral("pont-page"), QString::fromUtf8(scriptDuPontPage), QWebEngineScript::MainWorld));
        page->scripts().insert(script(QStringLiteral("pont-isole"),
                                      bibliothequeDuCanal() + QString::fromUtf8(scriptDuPontIsole),
                                      QWebEngineScript::ApplicationWorld));
    }
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok)
            ++chargements_;
    });
}

VueCarte::~VueCarte() = default;

QWebEngineProfile *VueCarte::profil()
{
    static QWebEngineProfile *partage = [] {
        auto *p = new QWebEngineProfile();  // no storage name: off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        return p;
    }();
    return partage;
}

void VueCarte::chargePage(const std::optional<QString> &html)
{
    static_cast<PageCarte *>(page())->attendChargement();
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
    QPointer<VueCarte> vue(this);
    page()->runJavaScript(
        QStringLiteral("document.getElementById('body').getAttribute('lat');"),
        [vue, fini](const QVariant &lat) {
            if (!vue) {
                fini(std::nullopt, std::nullopt);
                return;
            }
            vue->page()->runJavaScript(QStringLiteral("document.getElementById('body').getAttribute('lng');"),
                                       [fini, lat](const QVariant &lng) { fini(nombre(lat), nombre(lng)); });
        });
}

void VueCarte::litDistanceEtTemps(std::function<void(const QString &, const QString &)> fini)
{
    QPointer<VueCarte> vue(this);
    page()->runJavaScript(
        QStringLiteral("document.getElementById('body').getAttribute('distance')"),
        [vue, fini](const QVariant &distance) {
            if (!vue) {
                fini(texte(distance), QString());
                return;
            }
            vue->page()->runJavaScript(QStringLiteral("document.getElementById('body').getAttribute('temps');"),
                                       [fini, distance](const QVariant &temps) { fini(texte(distance), texte(temps)); });
        });
}

void VueCarte::alerteDeLaPage(const QString &texte)
{
    derniereAlerte_ = texte;
    emit alerte(texte);
    Presenter::current().alert(QStringLiteral("Carte"), texte, QStringLiteral("Fermer"), QString(),
                               Presenter::Warning, window(), {});
}

#include "VueCarte.moc"
