#pragma once
#include <QString>

namespace appinfo {
QString applicationName();   // "Tramelo"
QString bundleVersion();     // the project version, "4.0.0"
int bundleVersionMajor();    // its first number: 4
QString webSite();           // the product's web site (the setting "AdresseSiteWeb"), without a final "/"
} // namespace appinfo
