#pragma once
// Comma-joined id lists: the membership of employees and structures and the
// employees of an event are stored as decimal ids joined by "," ("" when
// empty). An id belongs to a list when it equals one of its elements, so
// "11,21" does not hold 1.

#include <QString>
#include <QStringList>

namespace listeids {

// The elements of a list; "" has none.
QStringList elements(const QString &liste);
bool contient(const QString &liste, qint64 id);
// Appends the id unless the list already holds it.
QString ajoute(const QString &liste, qint64 id);
// Removes every element equal to the id; a list left empty is "".
QString retire(const QString &liste, qint64 id);
// The ids of the elements that are whole numbers, in order.
QList<qint64> ids(const QString &liste);

} // namespace listeids
