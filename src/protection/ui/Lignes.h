#pragma once
// The lists of this subsystem: the kit's row model, sorted in the
// subsystem's own order (protection::trieLesLignes).

#include "kit/forms/LignesModel.h"

#include <QHash>

namespace protectionui {

// Sorts as protection::trieLesLignes does; a column shown as a date sorts by
// the stored text `clesDeTri` names for it.
LignesModel::Trieur trieur(const QHash<QString, QString> &clesDeTri = {});
// A model of these columns, sorted that way.
LignesModel *modele(const QList<ColonneLignes> &colonnes, QObject *parent);

} // namespace protectionui
