#pragma once
// The grids of the taxes and expenses screens: rows handed by the core as
// dictionaries keyed by column, shown as plain text, never edited in place.
// A click on a sortable column's header asks the screen to sort (the core
// sorts, the screen stores the order); vertical lines follow the preference
// "gridsShowVerticalLines".

#include "base/PreferenceKeys.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QTableView>
#include <QVariantMap>

#include <functional>

namespace taxesui {

struct ColonneGrille {
    ColonneGrille(const QString &cle, const QString &titre, int largeur = 0,
                  Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter)
        : cle(cle), titre(titre), largeur(largeur), alignement(alignement)
    {
    }
    ColonneGrille avecTexte(std::function<QString(const QVariantMap &)> f) const
    {
        ColonneGrille c = *this;
        c.texte = std::move(f);
        return c;
    }
    ColonneGrille avecIcone(std::function<QIcon(const QVariantMap &)> f) const
    {
        ColonneGrille c = *this;
        c.icone = std::move(f);
        return c;
    }
    ColonneGrille avecCouleur(std::function<QColor(const QVariantMap &)> f) const
    {
        ColonneGrille c = *this;
        c.couleur = std::move(f);
        return c;
    }
    ColonneGrille enGras() const
    {
        ColonneGrille c = *this;
        c.gras = true;
        return c;
    }

    QString cle;    // the row's key
    QString titre;
    int largeur = 0;  // 0: the view shares what is left
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter;
    // What the cell shows; by default the row's value as text.
    std::function<QString(const QVariantMap &)> texte;
    std::function<QIcon(const QVariantMap &)> icone;
    std::function<QColor(const QVariantMap &)> couleur;
    bool gras = false;
};

class ModeleLignes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleLignes(QObject *parent = nullptr);

    void setColonnes(const QList<ColonneGrille> &colonnes);
    const QList<ColonneGrille> &colonnes() const { return colonnes_; }
    void setLignes(const QList<QVariantMap> &lignes);
    const QList<QVariantMap> &lignes() const { return lignes_; }
    void setTitre(int colonne, const QString &titre);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<ColonneGrille> colonnes_;
    QList<QVariantMap> lignes_;
};

class GrilleLignes : public QTableView {
    Q_OBJECT
public:
    // hauteurLigne: 30 points in lists, 17 in statistics and totals.
    GrilleLignes(int hauteurLigne, bool triable, QWidget *parent = nullptr);

    ModeleLignes *modele() const { return modele_; }
    void setColonnes(const QList<ColonneGrille> &colonnes);
    // Keeps the sort indicator; clears the selection.
    void setLignes(const QList<QVariantMap> &lignes);
    const QList<QVariantMap> &lignes() const { return modele_->lignes(); }
    // The rows selected, in ascending row order.
    QList<int> lignesSelectionnees() const;
    // Shows the column order (the indicator) without sorting.
    void montreTri(const prefs::SortDescriptors &tri);
    // Vertical lines from the preference.
    void appliqueLignesVerticales();
    // As a click on the column's header (tests and keyboard).
    void cliqueEnTete(int colonne);

signals:
    // The user asked for this order.
    void triDemande(const prefs::SortDescriptors &tri);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    ModeleLignes *modele_ = nullptr;
    prefs::SortDescriptors tri_;
};

} // namespace taxesui
