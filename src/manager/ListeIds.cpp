/*
 * Parses and edits comma-joined id lists, comparing elements as numbers. An element that is not a
 * whole number, such as "" or "x", never equals an id: retire keeps it and ids skips it.
 */
#include "manager/ListeIds.h"

#include <algorithm>

namespace listeids {

namespace {

bool egal(const QString &element, qint64 id)
{
    bool ok = false;
    const qint64 valeur = element.toLongLong(&ok);
    return ok && valeur == id;
}

} // namespace

QStringList elements(const QString &liste)
{
    // "" yields no element, where split would give one empty element.
    if (liste.isEmpty())
        return {};
    return liste.split(QLatin1Char(','));
}

bool contient(const QString &liste, qint64 id)
{
    const QStringList parties = elements(liste);
    return std::any_of(parties.cbegin(), parties.cend(), [id](const QString &e) { return egal(e, id); });
}

QString ajoute(const QString &liste, qint64 id)
{
    // An empty list takes the id without a leading comma: ajoute("", 5) gives "5" and ajoute("5",
    // 5) leaves "5".
    if (liste.isEmpty())
        return QString::number(id);
    if (contient(liste, id))
        return liste;
    return liste + QLatin1Char(',') + QString::number(id);
}

QString retire(const QString &liste, qint64 id)
{
    QStringList restants;
    for (const QString &element : elements(liste))
        if (!egal(element, id))
            restants.append(element);
    // The elements kept stay in order and as written.
    return restants.join(QLatin1Char(','));
}

QList<qint64> ids(const QString &liste)
{
    QList<qint64> resultat;
    for (const QString &element : elements(liste)) {
        bool ok = false;
        const qint64 id = element.toLongLong(&ok);
        if (ok)
            resultat.append(id);
    }
    return resultat;
}

} // namespace listeids
