#include "kit/web/VueWeb.h"

#include "kit/web/DemarrageMoteur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QVBoxLayout>

// QtGui's own, out of its public headers: the context every OpenGL context of
// the application shares, which the web engine needs.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

// The context every OpenGL context shares, which the engine needs, made only
// now rather than when the application starts: it costs a graphics driver's
// loading, and most sessions show no page. Qt::AA_ShareOpenGLContexts is not
// set: Qt takes it only before the application exists, where it would make
// this context at every start; the engine and the widgets share through the
// context itself.
void prepareLeContexteOpenGLPartage()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *contexte = new QOpenGLContext(QCoreApplication::instance());
    contexte->setFormat(QSurfaceFormat::defaultFormat());
    contexte->create();  // may fail (no OpenGL): the engine then draws without it
    qt_gl_set_global_share_context(contexte);
}

struct Module {
    moteurweb::Fabrique *fabrique = nullptr;
    // Without a factory, why the page cannot be shown (French): the view shows it instead.
    QString raison;
};

// Loaded once, kept until the process ends; never when the engine would end
// the process as it starts.
const Module &module()
{
    static const Module charge = [] {
        Module m;
        m.raison = demarragemoteur::empechement(demarragemoteur::conditionsDuSysteme());
        if (!m.raison.isEmpty()) {
            qWarning("Web engine not started: %s", qUtf8Printable(m.raison));
            return m;
        }
        prepareLeContexteOpenGLPartage();
        QPluginLoader chargeur(VueWeb::cheminDuModule());
        QObject *racine = chargeur.instance();
        m.fabrique = qobject_cast<moteurweb::Fabrique *>(racine);
        if (!m.fabrique) {
            const QString erreur = racine ? QStringLiteral("not a Tramelo web module") : chargeur.errorString();
            qWarning("Web module not loaded: %s", qUtf8Printable(erreur));
            m.raison = QStringLiteral("La page ne peut pas être affichée : le composant web de Tramelo (%1) n'a pas "
                                      "pu être chargé.")
                           .arg(QFileInfo(VueWeb::cheminDuModule()).fileName());
        }
        return m;
    }();
    return charge;
}

} // namespace

QString VueWeb::cheminDuModule()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TRAMELO_MODULE_WEB));
}

VueWeb::VueWeb(Genre genre, const moteurweb::Pont &pont, QWidget *parent) : QWidget(parent)
{
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    moteurweb::Fabrique *fabrique = module().fabrique;
    if (!fabrique) {
        indisponible_ = new QLabel(module().raison, this);
        indisponible_->setTextFormat(Qt::PlainText);
        indisponible_->setWordWrap(true);
        indisponible_->setAlignment(Qt::AlignCenter);
        disposition->addWidget(indisponible_);
        return;
    }

    moteurweb::Rappels rappels;
    rappels.chargementCommence = [this] { emit loadStarted(); };
    rappels.chargementFini = [this](bool ok) { emit loadFinished(ok); };
    rappels.titreChange = [this](const QString &titre) { emit titleChanged(titre); };
    rappels.adresseChangee = [this](const QUrl &adresse) { emit urlChanged(adresse); };
    rappels.alertePage = [this](const QString &texte) { emit pageAlert(texte); };
    rappels.appelDuPont = [this] { emit bridgeCalled(); };
    rappels.telechargement = [this](const moteurweb::DemandeTelechargement &demande) {
        return decideTelechargement_ ? decideTelechargement_(demande) : QString();
    };
    rappels.telechargementFini = [this](const QString &chemin, bool ok) { emit downloadFinished(chemin, ok); };
    vue_ = genre == Navigateur ? fabrique->navigateur(std::move(rappels), this)
                               : fabrique->vueFermee(pont, std::move(rappels), this);
    disposition->addWidget(vue_->widget());
    setFocusProxy(vue_->widget());
}

VueWeb::~VueWeb()
{
    // The engine's view calls back into this one: it goes while this one is whole.
    if (vue_)
        delete vue_->widget();
}

void VueWeb::load(const QUrl &url)
{
    if (vue_)
        vue_->charge(url);
}

void VueWeb::setHtml(const QString &html)
{
    if (vue_)
        vue_->chargeHtml(html);
}

QUrl VueWeb::url() const { return vue_ ? vue_->adresse() : QUrl(); }

QString VueWeb::title() const { return vue_ ? vue_->titre() : QString(); }

void VueWeb::runJavaScript(const QString &script, moteurweb::Monde monde,
                           std::function<void(const QVariant &)> resultat)
{
    if (vue_)
        vue_->execute(script, monde, std::move(resultat));
    else if (resultat)
        resultat(QVariant());
}

QWidget *VueWeb::moteur() const { return vue_ ? vue_->widget() : nullptr; }
