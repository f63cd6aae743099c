#include "web/ModuleWeb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QPointer>
#include <QQuickWindow>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

quint32 monde(moteurweb::Monde m)
{
    return m == moteurweb::Monde::Application ? QWebEngineScript::ApplicationWorld : QWebEngineScript::MainWorld;
}

// What both kinds of view share: the page's life reported through the callbacks.
class VueMoteur : public QWebEngineView, public moteurweb::Vue {
public:
    VueMoteur(moteurweb::Rappels rappels, QWidget *parent) : QWebEngineView(parent), rappels_(std::move(rappels))
    {
        connect(this, &QWebEngineView::loadStarted, this, [this] {
            if (rappels_.chargementCommence)
                rappels_.chargementCommence();
        });
        connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (rappels_.chargementFini)
                rappels_.chargementFini(ok);
        });
        connect(this, &QWebEngineView::titleChanged, this, [this](const QString &titre) {
            if (rappels_.titreChange)
                rappels_.titreChange(titre);
        });
        connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl &adresse) {
            if (rappels_.adresseChangee)
                rappels_.adresseChangee(adresse);
        });
    }

    QWidget *widget() override { return this; }
    void charge(const QUrl &adresse) override
    {
        avantChargement();
        load(adresse);
    }
    void chargeHtml(const QString &html) override
    {
        avantChargement();
        setHtml(html);
    }
    QUrl adresse() const override { return url(); }
    QString titre() const override { return title(); }
    void execute(const QString &script, moteurweb::Monde m, std::function<void(const QVariant &)> resultat) override
    {
        if (resultat)
            page()->runJavaScript(script, monde(m), std::move(resultat));
        else
            page()->runJavaScript(script, monde(m));
    }

    const moteurweb::Rappels &rappels() const { return rappels_; }

protected:
    virtual void avantChargement() {}

private:
    moteurweb::Rappels rappels_;
};

// A browser view: its own profile, in memory; PDF documents and other
// downloads go where the owner says.
class VueNavigateur : public VueMoteur {
public:
    VueNavigateur(moteurweb::Rappels rappels, QWidget *parent) : VueMoteur(std::move(rappels), parent)
    {
        auto *profil = new QWebEngineProfile(this);
        setPage(new QWebEnginePage(profil, this));
        settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        connect(profil, &QWebEngineProfile::downloadRequested, this, &VueNavigateur::telechargement);
    }
    ~VueNavigateur() override
    {
        // The page must go before the profile it was made on.
        delete page();
    }

private:
    void telechargement(QWebEngineDownloadRequest *demande)
    {
        if (demande->page() != page())
            return;
        const QString chemin = rappels().telechargement
                                   ? rappels().telechargement({demande->mimeType(), demande->url(),
                                                               demande->suggestedFileName()})
                                   : QString();
        if (chemin.isEmpty()) {
            demande->cancel();
            return;
        }
        const QFileInfo fichier(chemin);
        demande->setDownloadDirectory(fichier.absolutePath());
        demande->setDownloadFileName(fichier.fileName());
        QPointer<VueNavigateur> vue(this);
        connect(demande, &QWebEngineDownloadRequest::isFinishedChanged, this, [vue, demande, chemin] {
            if (!vue || !demande->isFinished())
                return;
            if (vue->rappels().telechargementFini)
                vue->rappels().telechargementFini(
                    chemin, demande->state() == QWebEngineDownloadRequest::DownloadCompleted);
        });
        demande->accept();
    }
};

// The fenced page: only the view's own loads reach the main frame; no
// window, no dialog but the alert, which goes to the owner.
class PageFermee : public QWebEnginePage {
public:
    PageFermee(QWebEngineProfile *profil, VueMoteur *vue) : QWebEnginePage(profil, vue), vue_(vue) {}

    // Set just before the view loads one of its own pages.
    void attendChargement() { chargementAttendu_ = true; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("about");
        // Links, redirections and scripts cannot take the page elsewhere.
        const bool attendu = chargementAttendu_;
        chargementAttendu_ = false;
        return attendu;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl &, const QString &msg) override
    {
        if (vue_ && vue_->rappels().alertePage)
            vue_->rappels().alertePage(msg);
    }
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }

private:
    QPointer<VueMoteur> vue_;
    bool chargementAttendu_ = false;
};

// The bridge object on the channel; the page never reaches it (see below).
class ObjetPont : public QObject {
    Q_OBJECT
public:
    explicit ObjetPont(VueMoteur *vue) : QObject(vue), vue_(vue) {}
    Q_INVOKABLE void appel()
    {
        if (vue_ && vue_->rappels().appelDuPont)
            vue_->rappels().appelDuPont();
    }

private:
    QPointer<VueMoteur> vue_;
};

// The page's world gets a frozen object with the one method, which only
// raises a DOM event; the application's isolated world, where the channel
// lives, turns the event into the call. Neither the page nor an outside
// script loaded by it ever reaches the channel.
const char *scriptPontPage = R"JS(
(function (noms) {
  var methodes = {};
  methodes[noms[1]] = function () { document.dispatchEvent(new CustomEvent('tramelo-pont')); };
  Object.defineProperty(window, noms[0], {value: Object.freeze(methodes), writable: false, configurable: false});
})(%1);
)JS";

const char *scriptPontIsole = R"JS(
(function () {
  var pont = null, enAttente = 0;
  document.addEventListener('tramelo-pont', function () {
    if (pont) pont.appel(); else enAttente++;
  });
  new QWebChannel(qt.webChannelTransport, function (canal) {
    pont = canal.objects.pont;
    for (; enAttente > 0; enAttente--) pont.appel();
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

// Every fenced view shares it: off the record, nothing kept on disk.
QWebEngineProfile *profilFerme()
{
    static QWebEngineProfile *partage = [] {
        auto *p = new QWebEngineProfile();  // no storage name: off the record
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        return p;
    }();
    return partage;
}

class VueFermee : public VueMoteur {
public:
    VueFermee(const moteurweb::Pont &pont, moteurweb::Rappels rappels, QWidget *parent)
        : VueMoteur(std::move(rappels), parent)
    {
        page_ = new PageFermee(profilFerme(), this);
        setPage(page_);
        QWebEngineSettings *reglages = page_->settings();
        reglages->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        reglages->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        reglages->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        reglages->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        setContextMenuPolicy(Qt::NoContextMenu);
        if (!pont.objet.isEmpty()) {
            auto *canal = new QWebChannel(this);
            canal->registerObject(QStringLiteral("pont"), new ObjetPont(this));
            page_->setWebChannel(canal, QWebEngineScript::ApplicationWorld);
            const QString noms =
                QString::fromUtf8(QJsonDocument(QJsonArray{pont.objet, pont.methode}).toJson(QJsonDocument::Compact));
            page_->scripts().insert(script(QStringLiteral("pont-page"), QString::fromUtf8(scriptPontPage).arg(noms),
                                           QWebEngineScript::MainWorld));
            page_->scripts().insert(script(QStringLiteral("pont-isole"),
                                           bibliothequeDuCanal() + QString::fromUtf8(scriptPontIsole),
                                           QWebEngineScript::ApplicationWorld));
        }
    }

protected:
    void avantChargement() override { page_->attendChargement(); }

private:
    PageFermee *page_;
};

// Without OpenGL (the shared context the application made is not valid), the
// pages are drawn into the window in software: Qt Quick's OpenGL path would
// end the process on a display without OpenGL. Chosen before the first view.
void choisitLeRendu()
{
    static const bool choisi = [] {
        const QOpenGLContext *partage = QOpenGLContext::globalShareContext();
        if (!partage || !partage->isValid())
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(choisi);
}

} // namespace

moteurweb::Vue *ModuleWeb::navigateur(moteurweb::Rappels rappels, QWidget *parent)
{
    choisitLeRendu();
    return new VueNavigateur(std::move(rappels), parent);
}

moteurweb::Vue *ModuleWeb::vueFermee(const moteurweb::Pont &pont, moteurweb::Rappels rappels, QWidget *parent)
{
    choisitLeRendu();
    return new VueFermee(pont, std::move(rappels), parent);
}

#include "ModuleWeb.moc"
