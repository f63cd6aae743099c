#pragma once
// Lighter, darker and light-or-dark tests on colours. The components are read
// as RGB without conversion and the results are not clamped (an extended-range
// colour may come out); the alpha of the colour given is dropped.

#include <QColor>

namespace colorextensions {
// RGB (red + v, green + v, blue + v), alpha 1.
QColor lightenColorByValue(const QColor &color, double value);
// RGB (red - v, green - v, blue - v), alpha 1.
QColor darkenColorByValue(const QColor &color, double value);
// True when the mean of red, green and blue is strictly above 0.8.
bool isLightColor(const QColor &color);
} // namespace colorextensions
