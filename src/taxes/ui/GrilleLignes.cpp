/*
 * ModeleLignes holds a list of column descriptions and a list of row maps, and answers each view
 * role either from the column's optional functions or from the row's value under the column's key.
 * GrilleLignes is a read-only table view that selects whole rows; it owns that model and a
 * delegate that can draw a divider after each cell. Setting the columns resets the model and gives
 * each column either a fixed, resizable width or a stretched share of what is left. A header click
 * does no sorting here: it only moves the indicator and emits triDemande with a one-key order, and
 * the receiver is expected to sort the rows and call setLignes.
 */
#include "taxes/ui/GrilleLignes.h"

#include "kit/forms/LignesModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace taxesui {

namespace {

// Draws a solid line at the right edge of each cell when asked.
class DelegueLignes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // paint reads this on every call; appliqueLignesVerticales sets it from the preference and
    // repaints the viewport.
    bool lignesVerticales = false;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The default painting runs first, so the divider is drawn over the cell's background and
        // text.
        QStyledItemDelegate::paint(painter, option, index);
        if (!lignesVerticales)
            return;
        // save and restore keep the pen change from leaking into later painting with the same
        // painter.
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

ModeleLignes::ModeleLignes(QObject *parent) : QAbstractTableModel(parent) {}

void ModeleLignes::setColonnes(const QList<ColonneGrille> &colonnes)
{
    // A full reset, not column insert or remove signals, because any number of columns may change
    // at once; views drop their selection and rebuild.
    beginResetModel();
    colonnes_ = colonnes;
    endResetModel();
}

void ModeleLignes::setLignes(const QList<QVariantMap> &lignes)
{
    beginResetModel();
    lignes_ = lignes;
    endResetModel();
}

void ModeleLignes::setTitre(int colonne, const QString &titre)
{
    // An out-of-range column is ignored without any signal.
    if (colonne < 0 || colonne >= colonnes_.size())
        return;
    colonnes_[colonne].titre = titre;
    emit headerDataChanged(Qt::Horizontal, colonne, colonne);
}

int ModeleLignes::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(lignes_.size()); }

int ModeleLignes::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(colonnes_.size()); }

QVariant ModeleLignes::data(const QModelIndex &index, int role) const
{
    // Rows or columns past the stored lists give an empty value instead of reading out of range.
    if (!index.isValid() || index.row() >= lignes_.size() || index.column() >= colonnes_.size())
        return {};
    const QVariantMap &ligne = lignes_.at(index.row());
    const ColonneGrille &colonne = colonnes_.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Stored text is shown as it stands: the views take it as plain text.
        if (colonne.icone)
            return role == Qt::ToolTipRole && colonne.texte ? QVariant(colonne.texte(ligne)) : QVariant();
        // Without a text function, the row's value under cle is converted with toString, so a
        // missing key shows an empty cell.
        return colonne.texte ? colonne.texte(ligne) : ligne.value(colonne.cle).toString();
    case Qt::DecorationRole:
        return colonne.icone ? QVariant(colonne.icone(ligne)) : QVariant();
    case Qt::TextAlignmentRole:
        // Icon columns are always centred, whatever alignement holds.
        return int(colonne.icone ? Qt::AlignCenter : colonne.alignement);
    case Qt::ForegroundRole:
        if (colonne.couleur) {
            const QColor couleur = colonne.couleur(ligne);
            // An invalid colour from the function falls back to the view's default foreground.
            if (couleur.isValid())
                return couleur;
        }
        return {};
    case Qt::FontRole:
        if (colonne.gras) {
            // A default QFont made bold, not the view's own font made bold.
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeleLignes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= colonnes_.size())
        return {};
    if (role == Qt::DisplayRole)
        return colonnes_.at(section).titre;
    if (role == Qt::TextAlignmentRole)
        return int(colonnes_.at(section).alignement);
    return {};
}

Qt::ItemFlags ModeleLignes::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // There is no ItemIsEditable flag, which matches the NoEditTriggers set on the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

GrilleLignes::GrilleLignes(int hauteurLigne, bool triable, QWidget *parent) : QTableView(parent)
{
    modele_ = new ModeleLignes(this);
    setModel(modele_);
    // The view installs a delegate of its own type here, and appliqueLignesVerticales relies on
    // that when it casts itemDelegate back.
    setItemDelegate(new DelegueLignes(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the same fixed height, and sections can't be made smaller than it.
    verticalHeader()->setMinimumSectionSize(hauteurLigne);
    verticalHeader()->setDefaultSectionSize(hauteurLigne);
    horizontalHeader()->setHighlightSections(false);
    // Non-sortable grids ignore header clicks, so cliqueEnTete is then reached only by direct
    // calls.
    horizontalHeader()->setSectionsClickable(triable);
    horizontalHeader()->setSortIndicatorShown(false);
    if (triable)
        connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GrilleLignes::cliqueEnTete);
    appliqueLignesVerticales();
}

void GrilleLignes::setColonnes(const QList<ColonneGrille> &colonnes)
{
    modele_->setColonnes(colonnes);
    // restantes counts the columns with no width, which share the leftover space.
    int restantes = 0;
    for (int i = 0; i < colonnes.size(); ++i) {
        if (colonnes.at(i).largeur > 0) {
            horizontalHeader()->setSectionResizeMode(i, QHeaderView::Interactive);
            setColumnWidth(i, colonnes.at(i).largeur);
        } else {
            horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
            ++restantes;
        }
    }
    // The last section stretches only when every column has a fixed width; widths 110, 0 and 70
    // give one stretched column and no last-section stretch.
    horizontalHeader()->setStretchLastSection(restantes == 0);
}

void GrilleLignes::setLignes(const QList<QVariantMap> &lignes)
{
    // The selection is cleared before the reset and the current index after it, so no row looks
    // chosen once the rows change.
    clearSelection();
    modele_->setLignes(lignes);
    if (selectionModel())
        selectionModel()->clearCurrentIndex();
}

QList<int> GrilleLignes::lignesSelectionnees() const { return lignes::rangsSelectionnes(this); }

void GrilleLignes::montreTri(const prefs::SortDescriptors &tri)
{
    tri_ = tri;
    // An empty order hides the indicator; tri_ still records it, so the next click starts
    // ascending.
    if (tri.isEmpty()) {
        horizontalHeader()->setSortIndicatorShown(false);
        return;
    }
    const QList<ColonneGrille> &colonnes = modele_->colonnes();
    for (int i = 0; i < colonnes.size(); ++i) {
        // Only the first descriptor is shown; if its key matches no column, the indicator is left
        // as it was.
        if (colonnes.at(i).cle == tri.first().key) {
            horizontalHeader()->setSortIndicatorShown(true);
            horizontalHeader()->setSortIndicator(i, tri.first().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
            return;
        }
    }
}

void GrilleLignes::appliqueLignesVerticales()
{
    // The static_cast holds because the constructor installed a DelegueLignes; installing another
    // delegate would break it.
    auto *delegue = static_cast<DelegueLignes *>(itemDelegate());
    delegue->lignesVerticales = prefs::readBool(QStringLiteral("gridsShowVerticalLines"));
    viewport()->update();
}

void GrilleLignes::cliqueEnTete(int colonne)
{
    const QList<ColonneGrille> &colonnes = modele_->colonnes();
    if (colonne < 0 || colonne >= colonnes.size())
        return;
    // A second click on the same column turns the order round.
    const bool ascending =
        !(!tri_.isEmpty() && tri_.first().key == colonnes.at(colonne).cle && tri_.first().ascending);
    // The new order has a single key, so any secondary keys are dropped.
    const prefs::SortDescriptors tri = {{colonnes.at(colonne).cle, ascending}};
    montreTri(tri);
    emit triDemande(tri);
}

void GrilleLignes::focusInEvent(QFocusEvent *event)
{
    // Whether a current index existed is read before the base handler runs, because that handler
    // may set one on focus.
    const bool aucune = !currentIndex().isValid();
    QTableView::focusInEvent(event);
    // Taking the focus marks no row: the first row is not chosen for the user.
    if (aucune && selectionModel() && !selectionModel()->hasSelection())
        selectionModel()->clearCurrentIndex();
}

} // namespace taxesui
