#pragma once
// What the in-app browser may fill into a page, and how: the destinations and
// their own hosts, the decision to fill, the page script with every value as an
// escaped string literal, and the safe name of a downloaded PDF.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace loginfill {

// The three sites on which the user has an account.
inline QString poleEmploi() { return QStringLiteral("poleemploi"); }
inline QString conges() { return QStringLiteral("conges"); }
inline QString autoEntrepreneur() { return QStringLiteral("autoentrepreneur"); }

// The domains of a destination's own sites (a host is one of them or below
// one of them); empty for any other destination.
QStringList hostsOf(const QString &destination);
// True when the page may receive the destination's login: an https address of
// one of its own hosts. Anything else (http, another host, no host) is refused.
bool shouldFill(const QString &destination, const QUrl &url);

// The page where the destination's login is asked; empty for other destinations.
QUrl startPage(const QString &destination);
// The public site opened in the user's own browser: the leave fund's and the
// portal's sites; a web search engine for the agency. Empty for other destinations.
QUrl publicSite(const QString &destination);
// The window title shown for a destination.
QString title(const QString &destination);

// A JavaScript string literal of the text, escaped as a JSON encoder does
// (quotes, backslashes, and what caracteres::sorte does not find visible:
// control characters, U+2028 and U+2029, invisible characters), so that no
// value can end the literal nor hide in the script.
QString jsStringLiteral(const QString &text);

// One input to fill: selected by its id or by its name.
struct Target {
    enum By { Id, Name };
    By by;
    QString key;
    QString value;
};

// The fields of a destination, in order, with the values to put in them.
// The agency's password and postal code are never filled.
QList<Target> targets(const QString &destination, const QString &identifiant, const QString &password,
                      const QString &nom, const QString &prenom, const QString &siret);

// A script that fills every input of the document matching a target, from the
// last match to the first, and leaves alone an input that already holds text
// (typed by the user) and every target whose value is empty. It returns the
// number of inputs filled.
QString fillScript(const QList<Target> &targets);

// The name a downloaded PDF is saved under: the last component of the
// address, without folders or a leading dot, ending in ".pdf"; without ":"
// nor any character caracteres::sorte does not find visible.
QString safeDownloadName(const QString &suggested);
// A path in the folder for that name that names no existing file and none of
// the reserved paths: "name.pdf", else "name (1).pdf", "name (2).pdf"...
QString freeDownloadPath(const QString &folder, const QString &name, const QSet<QString> &reserved = {});

} // namespace loginfill
