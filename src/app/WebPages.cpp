/*
 * Turns preference values into addresses the windows may open: the site's address followed by a
 * fixed path, or the text stored under a key. Each is parsed strictly and must pass isWebAddress,
 * or the result is an invalid URL.
 */
#include "app/WebPages.h"

#include "base/AppInfo.h"
#include "base/PreferenceKeys.h"

#include <QDesktopServices>

namespace webpages {

Opener desktopOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

QString siteAddress() { return appinfo::webSite(); }

QUrl pageOfSite(const QString &path)
{
    const QString site = siteAddress();
    if (site.isEmpty())
        return {};
    // The path is appended as it stands, with no separator added or removed.
    const QUrl url(site + path, QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

QUrl addressOf(const QString &key)
{
    const QUrl url(prefs::readText(key).trimmed(), QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

} // namespace webpages
