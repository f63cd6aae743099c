/*
 * Builds this subsystem's list models: a sorter that keeps a copy of the date-key map and calls
 * protection::trieLesLignes, and a model given that sorter with no date keys.
 */
#include "protection/ui/Lignes.h"

#include "protection/Tri.h"

namespace protectionui {

LignesModel::Trieur trieur(const QHash<QString, QString> &clesDeTri)
{
    return [clesDeTri](QList<QVariantMap> &lignes, const prefs::SortDescriptors &tri) {
        protection::trieLesLignes(lignes, tri, clesDeTri);
    };
}

LignesModel *modele(const QList<ColonneLignes> &colonnes, QObject *parent)
{
    auto *model = new LignesModel(colonnes, parent);
    model->setTrieur(trieur());
    return model;
}

} // namespace protectionui
