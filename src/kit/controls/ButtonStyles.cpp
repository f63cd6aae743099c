/*
 * Maps a style name to its number, and a number to its colour. A name's index in the table is its
 * style number, and colorForType's cases follow the same numbering, so the two must be changed
 * together.
 */
#include "kit/controls/ButtonStyles.h"

#include "base/Functions.h"

#include <array>

namespace buttonstyles {
namespace {
// Position in this array is the number typeForName returns.
const std::array<const char *, 10> names = {"Default", "Primary", "Info",    "Success",  "Warning",
                                            "Danger",  "Inverse", "GUSO",    "BlueLogo", "Disabled"};
} // namespace

int typeForName(const QString &name, int current)
{
    // An empty name is style 0 without a lookup.
    if (name.isEmpty())
        return 0;
    for (int type = 0; type < int(names.size()); ++type)
        if (name == QLatin1String(names[type]))
            return type;
    // An unknown name keeps the caller's style: "Purple" with current 3 answers 3. The match is
    // case-sensitive, so "primary" also lands here.
    return current;
}

QColor colorForType(int type, const QColor &defaultColor)
{
    switch (type) {
    case 0:
        return defaultColor;
    case 1:
        return QColor::fromRgbF(0.0f, 0.33f, 0.80f, 1.0f);
    case 2:
        return QColor::fromRgbF(0.18f, 0.59f, 0.71f, 1.0f);
    case 3:
        return Functions::colorWith255sRGBRed(115, 223, 135, 1.0);
    case 4:
        return QColor::fromRgbF(0.97f, 0.58f, 0.02f, 1.0f);
    case 5:
        return QColor::fromRgbF(0.74f, 0.21f, 0.18f, 1.0f);
    case 6:
        return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 1.0f);
    case 7:
        return Functions::colorWith255sRGBRed(228, 52, 135, 1.0);
    case 8:
        return Functions::colorWith255sRGBRed(87, 186, 235, 1.0);
    case 9:
        return Functions::colorWith255sRGBRed(169, 185, 199, 1.0);
    // Any number outside 0..9 gets an invalid QColor.
    default:
        return {};
    }
}

} // namespace buttonstyles
