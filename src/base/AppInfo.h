#pragma once
#include <QString>

namespace appinfo {
QString applicationName();   // "Tramelo"
QString bundleVersion();     // the project version, "4.0.0"
int bundleVersionMajor();    // its first number: 4
} // namespace appinfo
