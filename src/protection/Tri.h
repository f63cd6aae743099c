#pragma once
// The column sort of the lists of this subsystem: rows keyed by column
// identifier, sorted by the stored sort descriptors.

#include "base/PreferenceKeys.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace protection {

// Sorts the rows, stable, by each descriptor in turn. A column shown as a
// date sorts by its stored text: the key followed by " SQLite" when the rows
// have it, or the key that `clesDeTri` names for it. Numbers compare as
// numbers, texts in the user's language order.
void trieLesLignes(QList<QVariantMap> &lignes, const prefs::SortDescriptors &tri,
                   const QHash<QString, QString> &clesDeTri = {});

} // namespace protection
