#pragma once
// What the printed reports of social security, paid leave and neighbouring
// rights share: the separator, the tab stops of a whole report, plain numbers.

#include "base/TextView.h"

#include <QList>
#include <QString>
#include <QTextOption>

namespace protection::rapports {

// The separator image "ligne" at the insertion point.
void ajouteLigne(TextView &view);
// The same tab stops for every paragraph of the report.
void appliqueTabulations(TextView &view, const QList<QTextOption::Tab> &tabulations);
// An amount as a plain decimal number: rounded to the cent, no grouping, no
// trailing zeros ("1500", "123.45").
QString nombreSimple(double montant);
// Text attributes of the report titles: "Lucida Grande" in black at a size.
QTextCharFormat titre(double taille);

} // namespace protection::rapports
