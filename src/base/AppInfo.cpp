/*
 * Gives the fixed application name and build version from BuildInfo, and the web site address read
 * from the settings, falling back to the registered default of that setting.
 */
#include "base/AppInfo.h"

#include "BuildInfo.h"
#include "base/PreferenceKeys.h"

namespace appinfo {
QString applicationName() { return QStringLiteral("Tramelo"); }
QString bundleVersion() { return QStringLiteral(TRAMELO_VERSION); }
int bundleVersionMajor() { return TRAMELO_VERSION_MAJOR; }
// A setting ("AdresseSiteWeb"), its registered value when never written.
QString webSite()
{
    // Only a null text falls back to the default. An empty text that was stored is kept and ends
    // empty.
    QString site = prefs::readText(QStringLiteral("AdresseSiteWeb"));
    if (site.isNull()) {
        if (const prefs::Key *key = prefs::find(QStringLiteral("AdresseSiteWeb")))
            site = prefs::defaultValue(*key).toString();
    }
    // Blanks go first, then every trailing slash, so an address ending in "//" loses both slashes.
    site = site.trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}
} // namespace appinfo
