#pragma once
// The check for a newer version of the application. It reads the update feed
// whose address is the preference "SUFeedURL" and tells whether the feed
// offers a version newer than the running one, with the address of that
// version's page. It never downloads or runs anything and sends no system
// profile: the one parameter added to the feed's address is "shortVersion".
//
// The feed is an RSS document; each <item> offers one version, given by a
// "shortVersionString" or "version" element or attribute of its enclosure (any
// namespace), and its page by <link>.

#include "app/WebPages.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QNetworkReply>

class QNetworkAccessManager;
class QWidget;

class UpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit UpdateChecker(QObject *parent = nullptr);
    ~UpdateChecker() override;

    // What the feed request carries besides its address, whatever the profile
    // setting says: the short version, shown and sent alike.
    struct FeedParameter {
        QString key;
        QString displayKey;
        QString value;
        QString displayValue;
    };
    static QList<FeedParameter> feedParametersForUpdater(bool sendingSystemProfile);

    // The feed's address with the parameters added to its query.
    static QUrl requestUrl(const QUrl &feed);

    enum class Status { NotConfigured, UpToDate, NewerVersion, Failed };
    struct Result {
        Status status = Status::Failed;
        QString version;  // the newest version offered (NewerVersion, UpToDate)
        QUrl page;        // its page; invalid when the feed gives no web address
        QString error;    // why the check failed, in French (Failed)
    };
    // Reads a feed against the running version.
    static Result lisFlux(const QByteArray &feed, const QString &installedVersion);
    // Compares dotted versions number by number: negative, 0 or positive.
    static int compareVersions(const QString &a, const QString &b);
    // What the check says while no update address is set.
    static QString messageSansAdresse();

    // Starts a check of the feed of the preferences; finished() tells its
    // result. A check already running is left to end.
    void check();
    bool isChecking() const { return reply_ != nullptr; }

    // The application menu's "Vérifier les mises à jour...": checks, then
    // tells the user, offering to open the page of a newer version.
    void checkForUpdates(QWidget *window);

    void setUrlOpener(webpages::Opener opener) { opener_ = std::move(opener); }
    // The largest feed read, in bytes.
    static constexpr qint64 MaximumFeedSize = 1024 * 1024;

signals:
    void finished(const UpdateChecker::Result &result);

private:
    void termine(const Result &result);
    void presente(const Result &result);

    QNetworkAccessManager *network_;
    QPointer<QNetworkReply> reply_;
    QPointer<QWidget> window_;
    bool presenter_ = false;
    webpages::Opener opener_ = webpages::desktopOpener();
};
