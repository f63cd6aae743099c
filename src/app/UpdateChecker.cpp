/*
 * Checks a web feed for a newer version than the one installed. check() reads the feed address
 * from the preferences and requests it with the installed version added, a user agent and a size
 * cap. It turns the reply into a Result, either an error or the best version lisFlux found in the
 * feed. termine always emits finished. Dialogs are shown only when the check came through
 * checkForUpdates. Only one request runs at a time, held in reply_.
 */
#include "app/UpdateChecker.h"

#include "base/AppInfo.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QWidget>
#include <QXmlStreamReader>

namespace {

const QString titre = QStringLiteral("Mises à jour");

// The number at the start of a part ("12rc1" reads 12), and what follows.
int nombreEnTete(const QString &part, QString *reste)
{
    qsizetype i = 0;
    while (i < part.size() && part.at(i).isDigit())
        ++i;
    *reste = part.mid(i);
    bool ok = false;
    const int value = part.left(i).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

UpdateChecker::UpdateChecker(QObject *parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

UpdateChecker::~UpdateChecker()
{
    // A pending request is cut off when the checker goes away.
    if (reply_)
        reply_->abort();
}

QList<UpdateChecker::FeedParameter> UpdateChecker::feedParametersForUpdater(bool)
{
    const QString version = appinfo::bundleVersion();
    // The flag is ignored; the installed version is sent under the key shortVersion.
    return {{QStringLiteral("shortVersion"), QStringLiteral("Short Version"), version, version}};
}

QUrl UpdateChecker::requestUrl(const QUrl &feed)
{
    QUrl url = feed;
    QUrlQuery query(url);
    for (const FeedParameter &parameter : feedParametersForUpdater(false)) {
        // A value already in the feed's address under the same key is replaced rather than
        // doubled.
        query.removeAllQueryItems(parameter.key);
        query.addQueryItem(parameter.key, parameter.value);
    }
    url.setQuery(query);
    return url;
}

int UpdateChecker::compareVersions(const QString &a, const QString &b)
{
    // Parts missing on one side read as empty, meaning 0 with no suffix, so "4.1" equals "4.1.0".
    // Parts compare as numbers, so "4.10" is newer than "4.9".
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        QString restLeft, restRight;
        const int x = nombreEnTete(left.value(i), &restLeft);
        const int y = nombreEnTete(right.value(i), &restRight);
        if (x != y)
            return x < y ? -1 : 1;
        // "4.1" is newer than "4.1rc1": a part without suffix is the release.
        if (restLeft != restRight) {
            if (restLeft.isEmpty())
                return 1;
            if (restRight.isEmpty())
                return -1;
            // Two suffixes compare as text: "rc1" < "rc2". The result is always -1, 0 or 1.
            return restLeft < restRight ? -1 : 1;
        }
    }
    return 0;
}

UpdateChecker::Result UpdateChecker::lisFlux(const QByteArray &feed, const QString &installedVersion)
{
    Result best;
    best.status = Status::UpToDate;
    bool found = false;

    QXmlStreamReader xml(feed);
    bool inItem = false;
    QString itemVersion, itemShortVersion;
    QUrl itemPage;
    // An item's version is its short version when it has one, otherwise its version. Items with
    // neither are ignored. Only a strictly higher version replaces the best, so on a tie the
    // earlier item is kept.
    auto finItem = [&]() {
        const QString version = itemShortVersion.isEmpty() ? itemVersion : itemShortVersion;
        if (version.isEmpty())
            return;
        if (!found || compareVersions(version, best.version) > 0) {
            found = true;
            best.version = version;
            // A link that is not a web address is dropped, which later leads to the alert with no
            // page offer.
            best.page = webpages::isWebAddress(itemPage) ? itemPage : QUrl();
        }
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("item")) {
                inItem = true;
                itemVersion.clear();
                itemShortVersion.clear();
                itemPage = QUrl();
            } else if (inItem && name == QLatin1String("enclosure")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                for (const QXmlStreamAttribute &attribute : attributes) {
                    if (attribute.name() == QLatin1String("shortVersionString"))
                        itemShortVersion = attribute.value().toString().trimmed();
                    else if (attribute.name() == QLatin1String("version"))
                        itemVersion = attribute.value().toString().trimmed();
                }
            } else if (inItem && name == QLatin1String("shortVersionString")) {
                itemShortVersion = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            } else if (inItem && name == QLatin1String("version")) {
                itemVersion = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            } else if (inItem && name == QLatin1String("link") && xml.namespaceUri().isEmpty()) {
                itemPage = QUrl(xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed(),
                                QUrl::StrictMode);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("item")) {
            finItem();
            inItem = false;
        }
    }
    // An XML error fails the whole feed even when items were already read.
    if (xml.hasError() || !found) {
        Result failed;
        failed.status = Status::Failed;
        failed.error = QStringLiteral("La réponse du serveur des mises à jour n'est pas lisible.");
        return failed;
    }
    // A version equal to the installed one counts as up to date, and the page is then dropped.
    best.status = compareVersions(best.version, installedVersion) > 0 ? Status::NewerVersion : Status::UpToDate;
    if (best.status == Status::UpToDate)
        best.page = QUrl();
    return best;
}

void UpdateChecker::check()
{
    // A check started while one is pending returns with no result.
    if (reply_)
        return;
    const QUrl feed(prefs::readText(QStringLiteral("SUFeedURL")).trimmed(), QUrl::StrictMode);
    // An empty, invalid or non-web address reports NotConfigured at once, before this call
    // returns.
    if (!feed.isValid() || feed.isEmpty() || !webpages::isWebAddress(feed)) {
        Result result;
        result.status = Status::NotConfigured;
        termine(result);
        return;
    }
    QNetworkRequest request(requestUrl(feed));
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("%1/%2").arg(appinfo::applicationName(), appinfo::bundleVersion()));
    request.setTransferTimeout(30000);
    QNetworkReply *reply = network_->get(request);
    reply_ = reply;
    // Cut off past the cap; the cancelled reply ends as "not readable" in the finished handler.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > MaximumFeedSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        // Deleted later so it stays usable in the rest of the handler. reply_ is cleared before
        // termine, so a listener of finished can start a new check.
        reply->deleteLater();
        reply_ = nullptr;
        Result result;
        // 0 when there is no HTTP status.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Cancellation is checked first, then HTTP errors before network errors, so a 404 reports
        // its code rather than "not reached".
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            result.error = QStringLiteral("La réponse du serveur des mises à jour n'est pas lisible.");
        } else if (status >= 400) {
            result.error = QStringLiteral("Le serveur des mises à jour a répondu par une erreur (%1).").arg(status);
        } else if (reply->error() != QNetworkReply::NoError) {
            result.error = QStringLiteral("Le serveur des mises à jour n'a pas pu être joint.");
        } else {
            // Reading one byte past the cap tells an over-size body from one exactly at the cap,
            // even if the progress check missed it.
            const QByteArray body = reply->read(MaximumFeedSize + 1);
            result = body.size() > MaximumFeedSize
                         ? Result{Status::Failed, {}, {},
                                  QStringLiteral("La réponse du serveur des mises à jour n'est pas lisible.")}
                         : lisFlux(body, appinfo::bundleVersion());
        }
        termine(result);
    });
}

void UpdateChecker::checkForUpdates(QWidget *window)
{
    // This is the path that shows the result to the user; a plain check() only emits finished.
    window_ = window;
    presenter_ = true;
    check();
}

void UpdateChecker::termine(const Result &result)
{
    if (presenter_) {
        // Cleared before presenting, so a later silent check shows nothing.
        presenter_ = false;
        presente(result);
    }
    emit finished(result);
}

QString UpdateChecker::messageSansAdresse()
{
    return QStringLiteral("Cette installation de Tramelo ne peut pas rechercher elle-même ses mises à jour. Pour "
                          "savoir si une nouvelle version est disponible, consultez le site de Tramelo.");
}

void UpdateChecker::presente(const Result &result)
{
    QObject *window = window_.data();
    const QString installed = appinfo::bundleVersion();
    switch (result.status) {
    case Status::NotConfigured:
        Functions::alerteAvecTitre(titre,
                                   messageSansAdresse(),
                                   QStringLiteral("Fermer"), QString(), Presenter::Informational, window);
        break;
    case Status::UpToDate:
        Functions::alerteAvecTitre(titre,
                                   QStringLiteral("Vous utilisez la dernière version de Tramelo (%1).").arg(installed),
                                   QStringLiteral("Fermer"), QString(), Presenter::Informational, window);
        break;
    case Status::Failed:
        Functions::alerteAvecTitre(titre,
                                   QStringLiteral("La vérification des mises à jour n'a pas abouti. %1").arg(result.error),
                                   QStringLiteral("Fermer"), QString(), Presenter::Warning, window);
        break;
    case Status::NewerVersion: {
        const QString message = QStringLiteral("La version %1 de Tramelo est disponible. Vous utilisez la version %2.")
                                    .arg(result.version, installed);
        // With no valid page there is nothing to open, so a plain alert is shown instead of the
        // question.
        if (!result.page.isValid()) {
            Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), Presenter::Informational,
                                       window);
            break;
        }
        const bool voir = Presenter::current().question(
            titre, message + QStringLiteral("\n\nSouhaitez-vous consulter la page de cette version ?"),
            QStringLiteral("Voir la page"), QStringLiteral("Plus tard"), window);
        // The page opens only if the user asks and an opener has been given.
        if (voir && opener_)
            opener_(result.page);
        break;
    }
    }
}
