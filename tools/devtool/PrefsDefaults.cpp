// prefs-defaults: every preference key with the value registered at start,
// "key<TAB>type<TAB>value", sorted by key.
#include "Devtool.h"

#include "base/PreferenceKeys.h"

#include <QColor>

#include <algorithm>

namespace {

// Returns "none" when no default value is registered for the key.
QString shown(const prefs::Key &key)
{
    const QVariant value = prefs::defaultValue(key);
    if (!value.isValid())
        return QStringLiteral("none");
    switch (key.type) {
    case prefs::Type::Bool:
        return value.toBool() ? QStringLiteral("YES") : QStringLiteral("NO");
    // Four components between 0 and 1 with three decimals: opaque pure red gives
    // "1.000,0.000,0.000,1.000".
    case prefs::Type::Colour: {
        const QColor colour = value.value<QColor>();
        return QStringLiteral("%1,%2,%3,%4")
            .arg(colour.redF(), 0, 'f', 3)
            .arg(colour.greenF(), 0, 'f', 3)
            .arg(colour.blueF(), 0, 'f', 3)
            .arg(colour.alphaF(), 0, 'f', 3);
    }
    case prefs::Type::Int:
        return QString::number(value.toInt());
    case prefs::Type::Text:
    case prefs::Type::Sort:
    case prefs::Type::List:
        return value.toString();
    }
    // Reached only by a type value outside the cases above.
    return value.toString();
}

int run(const devtool::Options &)
{
    QList<prefs::Key> keys = prefs::keys();
    // Sorted by name, so the output order does not follow the order in which the keys were
    // registered.
    std::sort(keys.begin(), keys.end(), [](const prefs::Key &a, const prefs::Key &b) { return a.name < b.name; });
    for (const prefs::Key &key : keys)
        devtool::out() << key.name << '\t' << prefs::typeName(key.type) << '\t' << shown(key) << '\n';
    return 0;
}

// The command takes no options, hence the empty usage text.
const devtool::Registration registration({QStringLiteral("prefs-defaults"), QString(), run});

} // namespace
