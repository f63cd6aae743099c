#pragma once
// What the web module provides and how it is spoken to. The web engine is
// heavy to load (a hundred libraries, an OpenGL context under X), and most
// sessions show no web page: it lives in a module of its own, loaded the first
// time a view is made (VueWeb), so that the application does not link it.
//
// This header is all the module and the kit share. It declares no function and
// no Qt meta-object of ours, only abstract classes and plain values, so that
// the module needs nothing of the application's code: it links Qt alone.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace moteurweb {

// Where a script runs: the page's own world, or one of the application's that
// the page's scripts can neither see nor change.
enum class Monde { Page, Application };

// A download the page started.
struct DemandeTelechargement {
    QString typeMime;
    QUrl adresse;
    QString nomPropose;
};

// What a view reports to its owner; an empty function is not called.
struct Rappels {
    std::function<void()> chargementCommence;
    std::function<void(bool reussi)> chargementFini;
    std::function<void(const QString &titre)> titreChange;
    std::function<void(const QUrl &adresse)> adresseChangee;
    // Fenced views: the page's alerts, and its call through the bridge.
    std::function<void(const QString &texte)> alertePage;
    std::function<void()> appelDuPont;
    // Browser views: the full path to save a download under, "" to refuse it;
    // then the path and whether it was saved.
    std::function<QString(const DemandeTelechargement &demande)> telechargement;
    std::function<void(const QString &chemin, bool reussi)> telechargementFini;
};

// The one call a fenced page may make into the application:
// window.<objet>.<methode>(), answered by Rappels::appelDuPont.
struct Pont {
    QString objet;
    QString methode;
};

// A view made by the module. It lives as long as its widget.
class Vue {
public:
    virtual ~Vue() = default;
    virtual QWidget *widget() = 0;
    virtual void charge(const QUrl &adresse) = 0;
    virtual void chargeHtml(const QString &html) = 0;
    virtual QUrl adresse() const = 0;
    virtual QString titre() const = 0;
    // The result comes later, on the main thread (an invalid value when the script failed).
    virtual void execute(const QString &script, Monde monde, std::function<void(const QVariant &)> resultat) = 0;
};

class Fabrique {
public:
    virtual ~Fabrique() = default;
    // A browser view: a profile of its own kept in memory (cookies and
    // downloads concern this view only), no PDF viewer, no plug-ins.
    virtual Vue *navigateur(Rappels rappels, QWidget *parent) = 0;
    // A fenced view for pages the application builds: nothing but its own
    // loads reaches the main frame, no window opens, no local file is read,
    // nothing is kept on disk, and the page's only call into the application
    // is the bridge, when one is named. Every fenced view shares one profile.
    virtual Vue *vueFermee(const Pont &pont, Rappels rappels, QWidget *parent) = 0;
};

} // namespace moteurweb

#define TRAMELO_MOTEUR_WEB_IID "fr.tramelo.MoteurWeb/1"
Q_DECLARE_INTERFACE(moteurweb::Fabrique, TRAMELO_MOTEUR_WEB_IID)
