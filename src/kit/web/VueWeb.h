#pragma once
// A web page inside a window. The engine comes from the web module
// (MoteurWeb.h), loaded from the program's own folder the first time a view is
// made; when it cannot be loaded the view says so in place of the page and
// every load does nothing.
//
//   auto *vue = new VueWeb(VueWeb::Navigateur, this);
//   connect(vue, &VueWeb::loadFinished, this, [](bool ok) { ... });
//   vue->load(QUrl(QStringLiteral("https://example.org/")));

#include "kit/web/MoteurWeb.h"

#include <QWidget>

class QLabel;

class VueWeb : public QWidget {
    Q_OBJECT
public:
    enum Genre {
        // Outside sites: a profile of the view's own, downloads through setTelechargement.
        Navigateur,
        // Pages the application builds (see moteurweb::Fabrique::vueFermee).
        Fermee,
    };

    explicit VueWeb(Genre genre, QWidget *parent = nullptr) : VueWeb(genre, {}, parent) {}
    // A fenced view whose page may call the bridge (bridgeCalled).
    VueWeb(Genre genre, const moteurweb::Pont &pont, QWidget *parent = nullptr);
    ~VueWeb() override;

    // False when the web module could not be loaded: the view shows why.
    bool disponible() const { return vue_ != nullptr; }

    void load(const QUrl &url);
    void setHtml(const QString &html);
    QUrl url() const;
    QString title() const;
    // `resultat` runs once, on the main thread; with no engine, at once with an invalid value.
    void runJavaScript(const QString &script, moteurweb::Monde monde,
                       std::function<void(const QVariant &)> resultat = {});

    // Browser views: decides where a download goes (the full path, "" to refuse it).
    // With none set, every download is refused.
    void setTelechargement(std::function<QString(const moteurweb::DemandeTelechargement &)> decide)
    {
        decideTelechargement_ = std::move(decide);
    }

    // The engine's own widget (tests reach the engine through it).
    QWidget *moteur() const;

    // The module's file, in the program's folder: never a path taken from the
    // working folder or the environment, which someone else may control.
    static QString cheminDuModule();

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);
    void pageAlert(const QString &text);
    void bridgeCalled();
    void downloadFinished(const QString &path, bool ok);

private:
    moteurweb::Vue *vue_ = nullptr;
    QLabel *indisponible_ = nullptr;
    std::function<QString(const moteurweb::DemandeTelechargement &)> decideTelechargement_;
};
