#include "base/AppInfo.h"

#include "BuildInfo.h"

namespace appinfo {
QString applicationName() { return QStringLiteral("Tramelo"); }
QString bundleVersion() { return QStringLiteral(TRAMELO_VERSION); }
int bundleVersionMajor() { return TRAMELO_VERSION_MAJOR; }
QString webSite() { return QStringLiteral("https://www.tramelo.fr"); }
} // namespace appinfo
