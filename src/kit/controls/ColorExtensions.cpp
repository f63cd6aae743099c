#include "kit/controls/ColorExtensions.h"

namespace colorextensions {
namespace {
QColor shifted(const QColor &color, double value)
{
    if (!color.isValid())
        return {};
    const QColor rgb = color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
    return QColor::fromRgbF(float(rgb.redF() + value), float(rgb.greenF() + value), float(rgb.blueF() + value), 1.0f);
}
} // namespace

QColor lightenColorByValue(const QColor &color, double value) { return shifted(color, value); }

QColor darkenColorByValue(const QColor &color, double value) { return shifted(color, -value); }

bool isLightColor(const QColor &color)
{
    if (!color.isValid())
        return false;
    const QColor rgb = color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
    const double mean = (double(rgb.redF()) + rgb.greenF() + rgb.blueF()) / 3.0;
    // Components are kept on 16 bits: 0.8 may come back a hair above itself, and
    // a mean of exactly 0.8 must stay "dark".
    constexpr double storageRounding = 0.5 / 65535.0;
    return mean > 0.8 + storageRounding;
}

} // namespace colorextensions
