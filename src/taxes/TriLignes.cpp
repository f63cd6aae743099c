/*
 * Sorts grid rows in place by a list of keys, each ascending or descending; the first key on which
 * two rows differ decides their order. For each key, compare uses the first reading that both
 * values allow. That is the stored SQLite text, then numbers, then dd/MM/yyyy days, then French
 * collation.
 */
#include "taxes/TriLignes.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>

namespace trilignes {

namespace {

// Numeric types convert directly. Any other value counts as a number when its trimmed text parses,
// so "12.5" sorts as 12.5 but "12,5" falls through to the later tests.
bool estNombre(const QVariant &value, double *number)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        *number = value.toDouble();
        return true;
    default:
        break;
    }
    bool ok = false;
    *number = value.toString().trimmed().toDouble(&ok);
    return ok;
}

// A day as the grids show it ("31/12/2024"); invalid for any other text.
QDate jourAffiche(const QVariant &value)
{
    const QString text = value.toString();
    return text.size() == 10 ? QDate::fromString(text, QStringLiteral("dd/MM/yyyy")) : QDate();
}

int compare(const QVariantMap &a, const QVariantMap &b, const QString &key, const QCollator &collator)
{
    const QString stored = key + QStringLiteral(" SQLite");
    if (a.contains(stored) && b.contains(stored))
        return QString::compare(a.value(stored).toString(), b.value(stored).toString());
    const QVariant va = a.value(key);
    const QVariant vb = b.value(key);
    double na = 0, nb = 0;
    if (estNombre(va, &na) && estNombre(vb, &nb))
        return na < nb ? -1 : (na > nb ? 1 : 0);
    // A shown day without its stored text ("Au" of the contracts) sorts by the calendar, not by its first digits.
    const QDate da = jourAffiche(va);
    const QDate db = jourAffiche(vb);
    if (da.isValid() && db.isValid())
        return da < db ? -1 : (da > db ? 1 : 0);
    return collator.compare(va.toString(), vb.toString());
}

} // namespace

void trie(QList<QVariantMap> &rows, const prefs::SortDescriptors &descriptors)
{
    // An empty descriptor list leaves the rows in their current order.
    if (descriptors.isEmpty())
        return;
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    // stable_sort keeps rows that tie on every key in their input order.
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        for (const prefs::SortDescriptor &d : descriptors) {
            const int c = compare(a, b, d.key, collator);
            if (c != 0)
                return d.ascending ? c < 0 : c > 0;
        }
        return false;
    });
}

} // namespace trilignes
