/*
 * Shows rows of QVariantMap, keyed by column identifier, in a flat read-only table model and sets
 * up the views that use it. Each column's genre decides how its value is displayed, aligned and
 * decorated. Flag and image columns show only an icon, which the IconeCentree delegate draws in
 * the centre of the cell. A header click reaches sort through the connection made in configure;
 * sort reorders the rows in place and emits triChange with a single descriptor. montreLeTri later
 * restores the header indicator with the header's signals blocked, so the rows are not sorted a
 * second time.
 */
#include "protection/ui/LignesModel.h"

#include "base/Functions.h"
#include "kit/forms/CheckImages.h"
#include "protection/Tri.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

LignesModel::LignesModel(const QList<ColonneLignes> &colonnes, QObject *parent)
    : QAbstractTableModel(parent), colonnes_(colonnes)
{
}

void LignesModel::setLignes(const QList<QVariantMap> &lignes)
{
    // This is a full reset, so views drop their selection and current index; a caller that keeps a
    // selected row must find it again.
    beginResetModel();
    lignes_ = lignes;
    endResetModel();
}

void LignesModel::setValeur(int row, const QString &identifiant, const QVariant &valeur)
{
    if (row < 0 || row >= lignes_.size())
        return;
    // insert adds the key when the row lacks it, so the value is stored even for an identifier
    // with no column; in that case no view is notified.
    lignes_[row].insert(identifiant, valeur);
    const int column = colonne(identifiant);
    // Only one cell is signalled, not a reset, so the view keeps its selection and scroll
    // position.
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int LignesModel::colonne(const QString &identifiant) const
{
    for (int i = 0; i < colonnes_.size(); ++i) {
        if (colonnes_.at(i).identifiant == identifiant)
            return i;
    }
    // Gives -1 when no column has this identifier; if two columns share it, the first one wins.
    return -1;
}

QString LignesModel::identifiant(int column) const
{
    return column >= 0 && column < colonnes_.size() ? colonnes_.at(column).identifiant : QString();
}

void LignesModel::trie(const prefs::SortDescriptors &tri)
{
    // With no descriptor the rows keep their order and no reset is sent, so the selection
    // survives.
    if (tri.isEmpty())
        return;
    beginResetModel();
    protection::trieLesLignes(lignes_, tri, clesDeTri_);
    endResetModel();
}

// A valid parent has no rows, which keeps the model a flat table.
int LignesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(lignes_.size()); }

int LignesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(colonnes_.size()); }

QVariant LignesModel::data(const QModelIndex &index, int role) const
{
    // An index past the current rows or columns gives no data instead of reading out of range, for
    // example a stale index after setLignes shrank the list.
    if (!index.isValid() || index.row() >= lignes_.size() || index.column() >= colonnes_.size())
        return {};
    const ColonneLignes &c = colonnes_.at(index.column());
    const QVariantMap &ligne = lignes_.at(index.row());
    const QVariant valeur = ligne.value(c.identifiant);
    switch (role) {
    case Qt::DisplayRole:
        switch (c.genre) {
        case ColonneLignes::Montant:
            // A missing value shows as an empty cell, not as 0 converted to euros.
            return valeur.isValid() ? Functions::montantEnEuros(valeur.toDouble()) : QString();
        case ColonneLignes::Entier:
            return valeur.isValid() ? QString::number(valeur.toLongLong()) : QString();
        case ColonneLignes::Drapeau:
        case ColonneLignes::Image:
            return {};
        case ColonneLignes::Texte:
            return valeur.toString();
        }
        return {};
    case Qt::DecorationRole:
        if (c.genre == ColonneLignes::Drapeau)
            return checkimages::icon(valeur.toInt() != 0 ? QStringLiteral("CHECKED") : QStringLiteral("UNCHECKED"));
        if (c.genre == ColonneLignes::Image && images_)
            return images_(ligne, c.identifiant);
        return {};
    case Qt::TextAlignmentRole:
        if (c.genre == ColonneLignes::Montant || c.genre == ColonneLignes::Entier)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        // A default QFont made bold, so the heading row differs from the others only in weight.
        if (premierRangEnGras_ && index.row() == 0) {
            QFont gras;
            gras.setBold(true);
            return gras;
        }
        return {};
    case Qt::ToolTipRole:
        // Only text columns repeat their value as a tooltip, so long elided text can still be
        // read.
        return c.genre == ColonneLignes::Texte ? valeur.toString() : QVariant();
    default:
        return {};
    }
}

QVariant LignesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < colonnes_.size())
        return colonnes_.at(section).titre;
    return {};
}

Qt::ItemFlags LignesModel::flags(const QModelIndex &index) const
{
    // Without ItemIsEditable, no view can open an editor in a cell.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void LignesModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= colonnes_.size())
        return;
    // Sorting is on the clicked column only; for example, Fin in descending order gives the single
    // descriptor {"Fin", false}.
    const prefs::SortDescriptors tri = {{colonnes_.at(column).identifiant, order == Qt::AscendingOrder}};
    trie(tri);
    // Emitted after the rows are sorted, so a listener that stores the descriptors stores the
    // order now displayed.
    emit triChange(tri);
}

namespace lignes {

namespace {

// Flags and type images sit in the middle of their cell.
class IconeCentree : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The copy is filled by initStyleOption, so selection and alternate-row backgrounds are
        // drawn as for any other cell before the icon is painted.
        QStyleOptionViewItem fond = option;
        initStyleOption(&fond, index);
        const QWidget *vue = option.widget;
        QStyle *style = vue ? vue->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &fond, painter, vue);
        const QIcon icone = index.data(Qt::DecorationRole).value<QIcon>();
        if (icone.isNull())
            return;
        // Uses the option's decoration size, or 16×16 when that size is invalid.
        const QSize taille = option.decorationSize.isValid() ? option.decorationSize : QSize(16, 16);
        // Example: for an 84×30 cell at the origin, the centre is (41, 14), so a 16×16 icon is
        // drawn from (33, 6).
        const QRect cible(option.rect.center() - QPoint(taille.width() / 2, taille.height() / 2), taille);
        icone.paint(painter, cible);
    }
};

} // namespace

void montreLeTri(QTableView *table, const LignesModel *model, const prefs::SortDescriptors &tri)
{
    QHeaderView *header = table->horizontalHeader();
    // Blocking the header stops setSortIndicator from emitting sortIndicatorChanged, which
    // configure connects to sort; otherwise the rows would be sorted again and triChange emitted
    // again.
    const QSignalBlocker bloque(header);
    // Only the first descriptor is shown; a key with no matching column gives -1, and no indicator
    // is drawn.
    const int column = tri.isEmpty() ? -1 : model->colonne(tri.first().key);
    // The order is ascending unless the first descriptor says otherwise.
    header->setSortIndicator(column, !tri.isEmpty() && !tri.first().ascending ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder);
}

void configure(QTableView *table, LignesModel *model, int hauteurDesRangs, bool triable)
{
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(hauteurDesRangs);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(triable);
    table->horizontalHeader()->setSortIndicatorShown(triable);
    table->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    table->setGridStyle(Qt::SolidLine);
    table->setIconSize(QSize(16, 16));
    for (int i = 0; i < model->colonnes().size(); ++i) {
        table->setColumnWidth(i, model->colonnes().at(i).largeur);
        const ColonneLignes::Genre genre = model->colonnes().at(i).genre;
        // Each flag or image column gets its own IconeCentree, parented to the table so it lives
        // as long as the view.
        if (genre == ColonneLignes::Drapeau || genre == ColonneLignes::Image)
            table->setItemDelegateForColumn(i, new IconeCentree(table));
    }
    // The header starts with no indicator, set before the connection below, so configuring the
    // table never sorts it.
    montreLeTri(table, model, {});
    if (triable) {
        // The rows are sorted only when the user clicks a header, never again by the view.
        QObject::connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, model,
                         [model](int column, Qt::SortOrder order) { model->sort(column, order); });
    }
}

QList<int> rangsSelectionnes(const QTableView *table)
{
    QList<int> rangs;
    // A table without a model has no selection model, and the result is an empty list.
    if (!table->selectionModel())
        return rangs;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        rangs.append(index.row());
    // Sorted ascending, whatever order the selection model lists the rows in.
    std::sort(rangs.begin(), rangs.end());
    return rangs;
}

} // namespace lignes
