#pragma once
// Private stand-ins for two pieces of the screen kit that are not merged yet:
// the bar record of the charts and the rounding to the cent. Removed when the
// kit's own are in place.

#include <QColor>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

struct BarPlotRecord {
    double position = 0;
    double height = 0;
    QString category;
    QColor colour;
};

namespace kitstandin {

inline std::optional<double> montantAuCentime(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::strtod(text, nullptr);
}

} // namespace kitstandin
