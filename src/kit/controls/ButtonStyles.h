#pragma once
// The ten named colour styles shared by the styled button and the styled view.

#include <QColor>
#include <QString>

namespace buttonstyles {
// The style number of a name: "Default" (also an empty or null name) 0, "Primary" 1,
// "Info" 2, "Success" 3, "Warning" 4, "Danger" 5, "Inverse" 6, "GUSO" 7,
// "BlueLogo" 8, "Disabled" 9. A name not in the list answers current.
int typeForName(const QString &name, int current);
// The colour of a style number; style 0 takes defaultColor. Outside 0..9: an invalid colour.
QColor colorForType(int type, const QColor &defaultColor);
} // namespace buttonstyles
