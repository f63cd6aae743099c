// The update check: the one parameter sent, the reading of the feed, and a
// check against a feed served on the loopback by the test itself.
#include "app/UpdateChecker.h"
#include "base/AppInfo.h"

#include "AuxTesting.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

using namespace auxtesting;
using namespace Qt::StringLiterals;

namespace {

// A one-page web server on 127.0.0.1: answers every request with the body,
// and keeps the request lines it received.
class FeedServer : public QObject {
public:
    // Listens on a loopback port chosen by the system. Each socket's data is added to buffer_
    // until a blank line ends the headers, and any request body is ignored. The server then
    // records the request line and the header block, answers with body_ and the set status, and
    // closes the connection. buffer_ is shared by every connection, so requests are expected one
    // after another.
    explicit FeedServer(QByteArray body, int status = 200) : body_(std::move(body)), status_(status)
    {
        // With no port given, the system picks a free one; address() reads it back through
        // serverPort().
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this]() {
            // One newConnection signal can stand for several waiting sockets, so the loop drains
            // them all.
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                // With the socket as context object, the handler is dropped once the socket is
                // deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                    buffer_ += socket->readAll();
                    // A request can arrive in several pieces; nothing is answered until the
                    // "\r\n\r\n" that ends the headers has been read.
                    if (!buffer_.contains("\r\n\r\n"))
                        return;
                    // Only the first line is kept, e.g. "GET /appcast.xml?shortVersion=…
                    // HTTP/1.1", which the checker test compares whole.
                    requests << QString::fromUtf8(buffer_.left(buffer_.indexOf("\r\n")));
                    headers << QString::fromUtf8(buffer_.left(buffer_.indexOf("\r\n\r\n")));
                    buffer_.clear();
                    // Only 200 reads "OK"; any other status, such as the 404 used below, is sent
                    // as "Not Found".
                    const QByteArray reason = status_ == 200 ? "OK" : "Not Found";
                    // Content-Length lets the client know where the body ends, and "Connection:
                    // close" matches the disconnect that follows.
                    socket->write("HTTP/1.1 " + QByteArray::number(status_) + " " + reason +
                                  "\r\nContent-Type: application/rss+xml\r\nContent-Length: " +
                                  QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
                    // Closing after the reply leads to disconnected, whose handler deletes the
                    // socket later.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // The path is fixed, and the server answers whatever path is asked. The port is valid only
    // once listen has succeeded.
    QString address() const { return u"http://127.0.0.1:%1/appcast.xml"_s.arg(server_.serverPort()); }

    // Left public so the tests can check what the checker sent: the request lines here, the header
    // blocks in headers.
    QStringList requests;
    QStringList headers;

private:
    QTcpServer server_;
    QByteArray body_;
    QByteArray buffer_;
    int status_;
};

// Builds a feed with two items: an older one fixed at 3.9 (sp:version 390), and a newer one whose
// short version is %1 and whose page link is %2. A reader that takes the first item would report
// 3.9, so the expected results below show that the newest version is chosen.
QByteArray feed(const QString &version, const QString &link)
{
    return u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sp=\"http://www.example.org/xml-namespaces/update\">\n<channel>\n"
           "<title>Tramelo</title>\n"
           "<item><title>Ancienne</title><link>https://www.example.org/3.9</link>"
           "<enclosure url=\"https://www.example.org/t-3.9.zip\" sp:version=\"390\" sp:shortVersionString=\"3.9\"/></item>\n"
           "<item><title>Nouvelle</title><link>%2</link>"
           "<enclosure url=\"https://www.example.org/t.zip\" sp:version=\"999\" sp:shortVersionString=\"%1\"/></item>\n"
           "</channel>\n</rss>\n"_s.arg(version, link)
        .toUtf8();
}

// The spy is created before check() so that a finished signal sent during the call is still
// counted. The wait, up to 10 s, happens only if none has come yet. Exactly one result is
// expected. When none comes, a default Result is returned, so the caller's status check fails
// instead of reading an empty spy.
UpdateChecker::Result checkOnce(UpdateChecker &checker)
{
    QSignalSpy spy(&checker, &UpdateChecker::finished);
    checker.check();
    if (spy.isEmpty())
        spy.wait(10000);
    EXPECT_EQ(spy.size(), 1);
    return spy.isEmpty() ? UpdateChecker::Result{} : spy.first().first().value<UpdateChecker::Result>();
}

using UpdateCheckerTest = WindowTest;

} // namespace

TEST(UpdateChecker, SendsTheShortVersionAndNothingElseWhateverTheProfileSetting)
{
    // Both profile settings must give the same single parameter, so the setting changes nothing
    // that is sent.
    for (bool profile : {true, false}) {
        const QList<UpdateChecker::FeedParameter> parameters = UpdateChecker::feedParametersForUpdater(profile);
        ASSERT_EQ(parameters.size(), 1);
        EXPECT_EQ(parameters.first().key, u"shortVersion"_s);
        EXPECT_EQ(parameters.first().displayKey, u"Short Version"_s);
        EXPECT_EQ(parameters.first().value, appinfo::bundleVersion());
        EXPECT_EQ(parameters.first().displayValue, appinfo::bundleVersion());
    }
    // The query item already in the address is kept and shortVersion is added, which is why
    // exactly 2 items are expected.
    const QUrl url = UpdateChecker::requestUrl(QUrl(u"https://maj.example.org/feed.xml?canal=stable"_s));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue(u"shortVersion"_s), appinfo::bundleVersion());
    EXPECT_EQ(query.queryItemValue(u"canal"_s), u"stable"_s);
}

TEST(UpdateChecker, ComparesVersionsNumberByNumber)
{
    const struct {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"4.0.0", "4.0.0", 0}, {"4.0", "4.0.0", 0},  {"4.0.1", "4.0.0", 1}, {"4.10", "4.9", 1},
        {"3.9.9", "4.0", -1},  {"4.1rc1", "4.1", -1}, {"4.1", "4.1rc1", 1}, {"5", "4.99.99", 1},
    };
    for (const auto &c : cases) {
        const int result = UpdateChecker::compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // The result is reduced to its sign, e.g. 7 → 1 and -3 → -1, so any magnitude passes. The
        // cases show that missing parts count as zero ("4.0" equals "4.0.0"), that 10 beats 9 as a
        // number, and that an rc suffix ranks below the plain release.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(UpdateChecker, ReadsTheNewestVersionOfTheFeed)
{
    // The feed bytes are read against the running version "4.0.0"; 4.2 is newer, so its item's
    // link becomes the page.
    UpdateChecker::Result newer = UpdateChecker::lisFlux(feed(u"4.2"_s, u"https://www.example.org/4.2"_s), u"4.0.0"_s);
    EXPECT_EQ(newer.status, UpdateChecker::Status::NewerVersion);
    EXPECT_EQ(newer.version, u"4.2"_s);
    EXPECT_EQ(newer.page, QUrl(u"https://www.example.org/4.2"_s));

    UpdateChecker::Result same = UpdateChecker::lisFlux(feed(u"4.0.0"_s, u"https://www.example.org/4"_s), u"4.0.0"_s);
    EXPECT_EQ(same.status, UpdateChecker::Status::UpToDate);

    // A page that is not a web page is never offered.
    UpdateChecker::Result strange = UpdateChecker::lisFlux(feed(u"4.2"_s, u"file:///usr/bin/xterm"_s), u"4.0.0"_s);
    // The version is still reported as newer, but the file: link is dropped, leaving an invalid
    // page.
    EXPECT_EQ(strange.status, UpdateChecker::Status::NewerVersion);
    EXPECT_FALSE(strange.page.isValid());

    // Text that is not XML and a channel with no item both fail, each with a message.
    for (const QByteArray &bad : {QByteArray("pas du xml"), QByteArray("<rss><channel></channel></rss>")}) {
        UpdateChecker::Result failed = UpdateChecker::lisFlux(bad, u"4.0.0"_s);
        EXPECT_EQ(failed.status, UpdateChecker::Status::Failed);
        EXPECT_FALSE(failed.error.isEmpty());
    }
}

TEST_F(UpdateCheckerTest, AsksTheConfiguredFeedAndTellsOfANewerVersion)
{
    FeedServer server(feed(u"9.1"_s, u"https://www.example.org/9.1"_s));
    // Points the checker at the local server through the preference it reads the feed address
    // from.
    prefs::writeText(u"SUFeedURL"_s, server.address());
    UpdateChecker checker;
    QStringList opened;
    // The opener records the address instead of opening a browser, and returns true as if it had
    // succeeded.
    checker.setUrlOpener([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    QSignalSpy spy(&checker, &UpdateChecker::finished);
    // The queued "yes" answers the question about the new version, which is what leads to the page
    // being opened.
    presenter.answerQuestions({true});
    checker.checkForUpdates(nullptr);
    if (spy.isEmpty())
        spy.wait(10000);
    ASSERT_EQ(spy.size(), 1);
    const auto result = spy.first().first().value<UpdateChecker::Result>();
    EXPECT_EQ(result.status, UpdateChecker::Status::NewerVersion);
    EXPECT_EQ(result.version, u"9.1"_s);

    ASSERT_EQ(server.requests.size(), 1);
    // The request carries only shortVersion on the configured path, matching
    // feedParametersForUpdater.
    EXPECT_EQ(server.requests.first(), u"GET /appcast.xml?shortVersion=%1 HTTP/1.1"_s.arg(appinfo::bundleVersion()));
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions.first().title, u"Mises à jour"_s);
    EXPECT_TRUE(presenter.questions.first().message.startsWith(
        u"La version 9.1 de Tramelo est disponible. Vous utilisez la version %1."_s.arg(appinfo::bundleVersion())));
    EXPECT_EQ(opened, QStringList{u"https://www.example.org/9.1"_s});
}

TEST_F(UpdateCheckerTest, TellsWhenUpToDateUnreachableOrNotConfigured)
{
    // One checker serves every step; each check follows the preference as it stands when the check
    // runs.
    UpdateChecker checker;
    // No address: nothing is asked of the network.
    EXPECT_EQ(checkOnce(checker).status, UpdateChecker::Status::NotConfigured);

    // The feed's version equals the running one, so the check finds nothing newer.
    FeedServer current(feed(appinfo::bundleVersion(), u"https://www.example.org/"_s));
    prefs::writeText(u"SUFeedURL"_s, current.address());
    EXPECT_EQ(checkOnce(checker).status, UpdateChecker::Status::UpToDate);

    FeedServer missing(QByteArray("introuvable"), 404);
    prefs::writeText(u"SUFeedURL"_s, missing.address());
    const UpdateChecker::Result failed = checkOnce(checker);
    EXPECT_EQ(failed.status, UpdateChecker::Status::Failed);
    // The HTTP status code is written into the error text.
    EXPECT_EQ(failed.error, u"Le serveur des mises à jour a répondu par une erreur (404)."_s);

    // Nobody listening there.
    QString closedAddress;
    {
        // The server is created only to get a free port and is destroyed when the block ends, so
        // nothing listens on closedAddress.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        closedAddress = u"http://127.0.0.1:%1/appcast.xml"_s.arg(closed.serverPort());
    }
    prefs::writeText(u"SUFeedURL"_s, closedAddress);
    const UpdateChecker::Result unreachable = checkOnce(checker);
    EXPECT_EQ(unreachable.status, UpdateChecker::Status::Failed);
    EXPECT_EQ(unreachable.error, u"Le serveur des mises à jour n'a pas pu être joint."_s);

    // Presented to the user: an alert, and no page to open.
    QSignalSpy spy(&checker, &UpdateChecker::finished);
    // The earlier calls were check(), and they left no alert. Only checkForUpdates shows the
    // result, here the unreachable server, which is why exactly one alert and no question are
    // expected.
    checker.checkForUpdates(nullptr);
    if (spy.isEmpty())
        spy.wait(10000);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.first().title, u"Mises à jour"_s);
    EXPECT_TRUE(presenter.questions.isEmpty());
}
