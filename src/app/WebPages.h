#pragma once
// Outside web pages the windows open in the user's browser: pages of the
// product's site (an address kept in the preferences, paths fixed here) and
// the other addresses of the preferences (guide book, social pages, stores).
// Only http and https addresses are ever handed to the desktop.

#include <QString>
#include <QUrl>

#include <functional>

namespace webpages {

// Opens a page in the user's browser; the default asks the desktop.
using Opener = std::function<bool(const QUrl &)>;
Opener desktopOpener();

// The product's site ("AdresseSiteWeb"), without a final "/"; empty when unset.
QString siteAddress();
// A page of the site: the site's address followed by the path ("/help.php").
// An invalid URL when the site's address is unset or not http(s).
QUrl pageOfSite(const QString &path);
// The address stored under a preference key; invalid when unset or not http(s).
QUrl addressOf(const QString &key);
// True for an absolute http or https address with a host.
bool isWebAddress(const QUrl &url);

// Paths on the product's site.
inline QString helpPath() { return QStringLiteral("/help.php"); }
inline QString ideaPath() { return QStringLiteral("/idea.php"); }
inline QString userGuidePath() { return QStringLiteral("/fichiers/eBook_v4.pdf"); }

} // namespace webpages
