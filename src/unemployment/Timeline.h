#pragma once
// The geometry of the dashboard's rights timeline: two bars side by side, the
// days already paid and the days left, sharing the width of the panel less 40
// points, in proportion of calendar days.

#include <QDate>

namespace timeline {

struct Largeurs {
    double payes = 0;     // width of the bar of days paid
    double restants = 0;  // width of the bar of days left
};

// From the opening date of rights, their end and today, in a panel of that
// width. Rights already ended fill the first bar; a period that has not begun
// fills the second; a period without length (end not after opening) is shown
// as ended. Never negative, never more than the width available.
Largeurs calcule(const QDate &ouverture, const QDate &fin, const QDate &aujourdhui, double largeurPanneau);

} // namespace timeline
