#pragma once
// Sorts rows of a grid (dictionaries keyed by column) the way the user last
// clicked a column header.

#include "base/PreferenceKeys.h"

#include <QList>
#include <QVariantMap>

namespace trilignes {

// Numbers, and texts that read whole as numbers, compare as numbers; a column
// that carries its date as stored text too ("Date" beside "Date SQLite")
// compares by that text, and a day shown alone ("31/12/2024") as a day, so
// that days sort by the calendar; other texts compare in the French
// collation. Equal rows keep their order.
void trie(QList<QVariantMap> &rows, const prefs::SortDescriptors &descriptors);

} // namespace trilignes
