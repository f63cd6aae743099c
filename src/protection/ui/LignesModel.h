#pragma once
// The lists and grids of social security, paid leave and neighbouring rights:
// rows keyed by column identifier, as the core returns them, shown in a
// QTableView. Nothing is computed here: the model shows the values, a flag
// column as its check image, an amount as currency.

#include "base/PreferenceKeys.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QTableView;

struct ColonneLignes {
    enum Genre {
        Texte,   // the value as text
        Entier,  // a whole number, right-aligned
        Montant, // an amount in euros, right-aligned
        Drapeau, // "CHECKED" for a value other than 0, "UNCHECKED" for 0
        Image,   // the icon the model's image provider gives
    };
    QString identifiant;
    QString titre;
    Genre genre = Texte;
    int largeur = 100;
};

class LignesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LignesModel(const QList<ColonneLignes> &colonnes, QObject *parent = nullptr);

    void setLignes(const QList<QVariantMap> &lignes);
    const QList<QVariantMap> &lignes() const { return lignes_; }
    QVariantMap ligne(int row) const { return lignes_.value(row); }
    // Changes one value of a row, as a flag toggled from the list.
    void setValeur(int row, const QString &identifiant, const QVariant &valeur);
    const QList<ColonneLignes> &colonnes() const { return colonnes_; }
    int colonne(const QString &identifiant) const;
    QString identifiant(int column) const;

    // The icon of an Image column for a row.
    void setImages(std::function<QIcon(const QVariantMap &, const QString &)> images) { images_ = std::move(images); }
    // Sort keys of the columns shown as dates (their stored text).
    void setClesDeTri(const QHash<QString, QString> &cles) { clesDeTri_ = cles; }
    // The first row drawn in bold (a heading row).
    void setPremierRangEnGras(bool gras) { premierRangEnGras_ = gras; }
    // Sorts the rows as the descriptors say.
    void trie(const prefs::SortDescriptors &tri);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A click on a column header: the rows are sorted and triChange tells the descriptors.
    void sort(int column, Qt::SortOrder order) override;

signals:
    void triChange(const prefs::SortDescriptors &tri);

private:
    QList<ColonneLignes> colonnes_;
    QList<QVariantMap> lignes_;
    std::function<QIcon(const QVariantMap &, const QString &)> images_;
    QHash<QString, QString> clesDeTri_;
    bool premierRangEnGras_ = false;
};

namespace lignes {
// A list of rows: whole rows selected, nothing edited in place, rows of the
// given height, vertical lines as the preferences say, column widths of the model.
void configure(QTableView *table, LignesModel *model, int hauteurDesRangs, bool triable);
// The header shows the sort (none for no descriptor) without sorting again.
void montreLeTri(QTableView *table, const LignesModel *model, const prefs::SortDescriptors &tri);
// The rows selected, in ascending order.
QList<int> rangsSelectionnes(const QTableView *table);
} // namespace lignes
