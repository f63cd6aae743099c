/*
 * Sorts rows of column-keyed maps by a list of sort descriptors, keeping equal rows in their
 * original order. Each descriptor's key is resolved once before sorting, so the comparator only
 * looks values up and compares them, numerically when both are numbers and as locale-aware text
 * otherwise.
 */
#include "protection/Tri.h"

#include <algorithm>

namespace protection {

namespace {

// Bool counts as a number, so false and true sort as 0 and 1.
bool estNombre(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

int compare(const QVariant &a, const QVariant &b)
{
    if (estNombre(a) && estNombre(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Reached when either side is not a number; a missing key gives an invalid value, which
    // compares as empty text.
    return QString::localeAwareCompare(a.toString(), b.toString());
}

} // namespace

void trieLesLignes(QList<QVariantMap> &lignes, const prefs::SortDescriptors &tri,
                   const QHash<QString, QString> &clesDeTri)
{
    // No descriptor or fewer than two rows: the list is left untouched.
    if (tri.isEmpty() || lignes.size() < 2)
        return;
    QList<std::pair<QString, bool>> cles;
    for (const prefs::SortDescriptor &d : tri) {
        QString cle = clesDeTri.value(d.key, d.key);
        // Only the first row decides whether the " SQLite" column exists, and only when clesDeTri
        // has no other key for this one; the choice then holds for every row.
        if (cle == d.key && lignes.first().contains(d.key + QStringLiteral(" SQLite")))
            cle = d.key + QStringLiteral(" SQLite");
        cles.append({cle, d.ascending});
    }
    // Keys are tried in descriptor order and the first unequal one decides, its result reversed
    // when descending. Example: by Du ascending then Heures descending, two rows of the same Du
    // are ordered by Heures, larger first; rows equal on every key keep their place.
    std::stable_sort(lignes.begin(), lignes.end(), [&cles](const QVariantMap &a, const QVariantMap &b) {
        for (const auto &[cle, croissant] : cles) {
            const int c = compare(a.value(cle), b.value(cle));
            if (c != 0)
                return croissant ? c < 0 : c > 0;
        }
        return false;
    });
}

} // namespace protection
