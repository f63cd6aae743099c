/*
 * Holds rows as maps from column key to value and presents them to item views through a read-only
 * table model. The columns are fixed at construction. setLignes() and trie() replace or reorder
 * the rows inside a model reset. data() turns each value into text, alignment, icon, font and
 * colour according to its column's kind and the screen's optional style and image callbacks. The
 * lignes helpers read the highlighted rows from the selection model rather than the current index,
 * tell a screen when a reset or removal changes them, give the keyboard back to a list when a form
 * hides, and find a saved record's row again after the list is reloaded.
 */
#include "kit/forms/LignesModel.h"

#include "base/Functions.h"
#include "kit/forms/CheckImages.h"
#include "kit/platform/Entier.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <memory>

LignesModel::LignesModel(const QList<ColonneLignes> &colonnes, QObject *parent)
    : QAbstractTableModel(parent), colonnes_(colonnes)
{
}

void LignesModel::setLignes(const QList<QVariantMap> &lignes)
{
    beginResetModel();
    lignes_ = lignes;
    endResetModel();
}

void LignesModel::setValeur(int row, const QString &cle, const QVariant &valeur)
{
    if (row < 0 || row >= lignes_.size())
        return;
    // The value is stored even under a key that no column shows; only a shown column emits
    // dataChanged.
    lignes_[row].insert(cle, valeur);
    const int column = colonne(cle);
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int LignesModel::colonne(const QString &cle) const
{
    // Linear search; if two columns share a key, the first one wins.
    for (int i = 0; i < colonnes_.size(); ++i) {
        if (colonnes_.at(i).cle == cle)
            return i;
    }
    return -1;
}

QString LignesModel::identifiant(int column) const
{
    return column >= 0 && column < colonnes_.size() ? colonnes_.at(column).cle : QString();
}

QString LignesModel::texte(int ligne, const QString &cle) const
{
    const int c = colonne(cle);
    if (ligne < 0 || ligne >= lignes_.size() || c < 0)
        return QString();
    const QVariant valeur = lignes_.at(ligne).value(cle);
    // A missing key and a null value both show as empty text, whatever the column's kind.
    if (!valeur.isValid() || valeur.isNull())
        return QString();
    // Drapeau and Image cells give no text because their content comes through DecorationRole.
    switch (colonnes_.at(c).genre) {
    case ColonneLignes::Montant:
        return Functions::montantEnEuros(valeur.toDouble());
    case ColonneLignes::Entier:
        return QString::number(valeur.toLongLong());
    case ColonneLignes::Drapeau:
    case ColonneLignes::Image:
        return QString();
    case ColonneLignes::Valeur:
        // Only a double becomes an amount: an int 12 falls through and shows "12".
        if (valeur.typeId() == QMetaType::Double)
            return Functions::montantEnEuros(valeur.toDouble());
        break;
    case ColonneLignes::Texte:
        break;
    }
    return valeur.toString();
}

void LignesModel::trie(const prefs::SortDescriptors &tri)
{
    // Without descriptors or a sorter, the rows stay as they are and no reset is emitted.
    if (tri.isEmpty() || !trieur_)
        return;
    // A reset makes views drop their selection, which suitLaSelection notices through modelReset.
    beginResetModel();
    trieur_(lignes_, tri);
    endResetModel();
}

// A flat table: any valid parent has no children.
int LignesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(lignes_.size()); }

int LignesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(colonnes_.size()); }

namespace {
bool aDroite(ColonneLignes::Genre genre)
{
    return genre == ColonneLignes::Montant || genre == ColonneLignes::Entier || genre == ColonneLignes::Valeur;
}
} // namespace

QVariant LignesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= lignes_.size() || index.column() >= colonnes_.size())
        return {};
    const ColonneLignes &c = colonnes_.at(index.column());
    const QVariantMap &ligne = lignes_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return texte(index.row(), c.cle);
    case Qt::DecorationRole:
        // A flag is set when its value converts to a non-zero int: 1 or "1" shows CHECKED, while
        // 0, a missing key or "abc" shows UNCHECKED.
        if (c.genre == ColonneLignes::Drapeau)
            return checkimages::icon(ligne.value(c.cle).toInt() != 0 ? QStringLiteral("CHECKED")
                                                                      : QStringLiteral("UNCHECKED"));
        // A null icon from the provider becomes an empty variant, so the view draws no decoration.
        if (c.genre == ColonneLignes::Image && images_) {
            const QIcon icone = images_(ligne, c.cle);
            if (!icone.isNull())
                return icone;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (c.genre == ColonneLignes::Image || c.genre == ColonneLignes::Drapeau)
            return int(Qt::AlignCenter);
        // Amounts, whole numbers and Valeur columns align right so their digits line up; the other
        // kinds align left, and all are vertically centred.
        return int((aDroite(c.genre) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole:
        // The style's font wins over the bold first row; a style that gives only a colour still
        // lets row 0 be bold.
        if (style_)
            if (const Apparence a = style_(ligne, c.cle); a.police)
                return *a.police;
        // A default QFont made bold, so the row otherwise keeps the application's font.
        if (premierRangEnGras_ && index.row() == 0) {
            QFont gras;
            gras.setBold(true);
            return gras;
        }
        return {};
    case Qt::ForegroundRole:
        if (style_)
            if (const Apparence a = style_(ligne, c.cle); a.couleur)
                return *a.couleur;
        return {};
    case Qt::ToolTipRole:
        // A text cut short by its column reads whole in the tip.
        return c.genre == ColonneLignes::Texte ? ligne.value(c.cle).toString() : QVariant();
    default:
        return {};
    }
}

QVariant LignesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers carry titles; the vertical header, which configure() hides, gets
    // nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= colonnes_.size())
        return {};
    if (role == Qt::DisplayRole)
        return colonnes_.at(section).titre;
    if (role == Qt::TextAlignmentRole) {
        // A title stands over its cells: a check box or an image is centred.
        const ColonneLignes::Genre genre = colonnes_.at(section).genre;
        if (genre == ColonneLignes::Image || genre == ColonneLignes::Drapeau)
            return int(Qt::AlignCenter);
        return int((aDroite(genre) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags LignesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Nothing is edited in place.
    return selectionnable_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

void LignesModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= colonnes_.size() || !trieur_)
        return;
    // One descriptor for the clicked column, with ascending mapped to true: "Amount" sorted
    // descending gives {"Amount", false}.
    const prefs::SortDescriptors tri = {{colonnes_.at(column).cle, order == Qt::AscendingOrder}};
    trie(tri);
    // Emitted after the rows are sorted, so a listener sees the order now shown.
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
        // A copy filled from the index, so the background, selection and alternate row colour are
        // drawn as for any other cell, without the default text and icon layout.
        QStyleOptionViewItem fond = option;
        initStyleOption(&fond, index);
        const QWidget *vue = option.widget;
        QStyle *style = vue ? vue->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &fond, painter, vue);
        const QIcon icone = index.data(Qt::DecorationRole).value<QIcon>();
        if (icone.isNull())
            return;
        // Centred in the cell: a 100 x 30 cell at (0,0) has its centre at (49,14), so a 16 x 16
        // icon lands at (41,6).
        const QSize taille = option.decorationSize.isValid() ? option.decorationSize : QSize(16, 16);
        const QRect cible(option.rect.center() - QPoint(taille.width() / 2, taille.height() / 2), taille);
        icone.paint(painter, cible);
    }
};

} // namespace

void montreLeTri(QTableView *table, const LignesModel *model, const prefs::SortDescriptors &tri)
{
    QHeaderView *header = table->horizontalHeader();
    // Blocking the header's signals keeps the connection made in configure() from sorting the rows
    // again.
    const QSignalBlocker bloque(header);
    // An empty descriptor list, or a key that no column has, gives -1, which clears the indicator.
    const int column = tri.isEmpty() ? -1 : model->colonne(tri.first().key);
    header->setSortIndicator(column, !tri.isEmpty() && !tri.first().ascending ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder);
}

void configure(QTableView *table, LignesModel *model, int hauteurDesRangs, bool triable)
{
    // The model goes in first, because the column widths and delegates below index its columns.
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
    // The preference is read once, when the table is configured.
    table->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    table->setGridStyle(Qt::SolidLine);
    table->setIconSize(QSize(16, 16));
    for (int i = 0; i < model->colonnes().size(); ++i) {
        table->setColumnWidth(i, model->colonnes().at(i).largeur);
        const ColonneLignes::Genre genre = model->colonnes().at(i).genre;
        // Each delegate is parented to the table, which deletes it.
        if (genre == ColonneLignes::Drapeau || genre == ColonneLignes::Image)
            table->setItemDelegateForColumn(i, new IconeCentree(table));
    }
    // Starts with no indicator; a stored order is shown later with montreLeTri, without sorting.
    montreLeTri(table, model, {});
    if (triable) {
        // The rows are sorted only when the user clicks a header, never again by the view.
        QObject::connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, model,
                         [model](int column, Qt::SortOrder order) { model->sort(column, order); });
    }
}

QList<int> rangsSelectionnes(const QAbstractItemView *liste)
{
    QList<int> rangs;
    if (!liste || !liste->selectionModel())
        return rangs;
    // selectedRows() lists a row only when all its columns are selected, which row selection
    // gives; rows under a parent are skipped.
    for (const QModelIndex &index : liste->selectionModel()->selectedRows())
        if (!index.parent().isValid())
            rangs.append(index.row());
    // Sorted so that callers get ascending rows whatever order the selection ranges were made in.
    std::sort(rangs.begin(), rangs.end());
    return rangs;
}

int rangSeul(const QAbstractItemView *liste)
{
    const QList<int> rangs = rangsSelectionnes(liste);
    return rangs.size() == 1 ? rangs.first() : -1;
}

int rangMontre(const QAbstractItemView *liste)
{
    const QList<int> rangs = rangsSelectionnes(liste);
    if (rangs.isEmpty())
        return -1;
    const QModelIndex courant = liste->currentIndex();
    // With rows 2, 5 and 7 highlighted and the current index on 5, row 5 is shown; with the
    // current index on row 3, which is not highlighted, row 7 is shown.
    return courant.isValid() && !courant.parent().isValid() && rangs.contains(courant.row()) ? courant.row()
                                                                                             : rangs.last();
}

void suitLaSelection(QAbstractItemView *liste, QObject *contexte, std::function<void()> change)
{
    // The rows highlighted when the screen was last told.
    auto vus = std::make_shared<QList<int>>(rangsSelectionnes(liste));
    // Neither the list nor the screen told once either has begun to be
    // destroyed: a list deletes its model as it goes (QTableWidget), which
    // reads its rows once more.
    const Entier<QAbstractItemView> vue(liste);
    const Entier<QObject> ecran(contexte);
    // The rows are recorded before calling back, so relue compares against what the screen was
    // last told.
    const auto dit = [vue, ecran, vus, change] {
        if (!vue || !ecran)
            return;
        *vus = rangsSelectionnes(vue.get());
        change();
    };
    // Calls back only when the highlighted rows differ from those last told: a removal below rows
    // {2, 5} leaves them unchanged and stays silent.
    const auto relue = [vue, vus, dit] {
        if (vue && rangsSelectionnes(vue.get()) != *vus)
            dit();
    };
    // Each connection has contexte as its receiver, so it ends when that object is destroyed.
    QObject::connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, contexte, dit);
    // Connected after the view's selection model, which has let go of the rows by then.
    QAbstractItemModel *modele = liste->model();
    QObject::connect(modele, &QAbstractItemModel::modelReset, contexte, relue);
    QObject::connect(modele, &QAbstractItemModel::layoutChanged, contexte, relue);
    QObject::connect(modele, &QAbstractItemModel::rowsRemoved, contexte, relue);
}

namespace {
// Event filter parented to the form, so it is deleted with the form; it remembers the list that
// gets the keyboard back.
class RetourALaListe : public QObject {
public:
    RetourALaListe(QWidget *formulaire, QAbstractItemView *liste) : QObject(formulaire), liste_(liste)
    {
        formulaire->installEventFilter(this);
    }
    void setListe(QAbstractItemView *liste) { liste_ = Entier<QAbstractItemView>(liste); }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        auto *formulaire = static_cast<QWidget *>(objet);
        // Only as the form itself is hidden, not when it goes with its tab or
        // its window.
        if (event->type() == QEvent::WindowDeactivate && formulaire->isWindow() && formulaire->isHidden())
            perduEnSeCachant_ = true;
        // Hide also arrives when an ancestor hides, but isHidden() is true only when the form
        // itself was hidden, so a tab switch does nothing here.
        if (event->type() == QEvent::Hide) {
            if (formulaire->isHidden())
                rend(formulaire);
            // The flag covers only the hide just handled.
            perduEnSeCachant_ = false;
        }
        return QObject::eventFilter(objet, event);
    }

private:
    void rend(QWidget *formulaire)
    {
        QWidget *clavier = QApplication::focusWidget();
        // True when the focused widget is the form itself or one of its descendants.
        const bool dedans = clavier && (clavier == formulaire || formulaire->isAncestorOf(clavier));
        // A pop-up has the keyboard while it shows, and Qt hands it back to
        // the window under it before the pop-up is told it is hidden; a form
        // of its own window may have lost it to its hiding already.
        const bool popUp = formulaire->windowType() == Qt::Popup;
        if (!dedans && !popUp && !perduEnSeCachant_)
            return;
        QAbstractItemView *liste = liste_.get();
        // isVisibleTo() skips a list that would not show within its window, such as one on a
        // hidden page.
        if (liste && liste->isVisibleTo(liste->window()) && liste->isEnabled()) {
            liste->setFocus(Qt::OtherFocusReason);
            // A form that is its own window also hands activation to the list's window, so the
            // keyboard reaches it at once.
            if (formulaire->isWindow() && !popUp)
                liste->activateWindow();
        } else if (dedans) {
            // Not to the window's next control (the side bar, whose Space
            // would leave the screen): let go.
            clavier->clearFocus();
        }
    }

    Entier<QAbstractItemView> liste_;
    bool perduEnSeCachant_ = false;
};
} // namespace

void rendLeClavierALaListe(QWidget *formulaire, QAbstractItemView *liste)
{
    // A null form or list installs nothing.
    if (!formulaire || !liste)
        return;
    // A form opened from one list or another goes back to the last one named.
    for (QObject *enfant : formulaire->children())
        if (auto *retour = dynamic_cast<RetourALaListe *>(enfant)) {
            retour->setListe(liste);
            return;
        }
    // Owned by the form through its QObject parent.
    new RetourALaListe(formulaire, liste);
}

void placeSur(QAbstractItemView *liste, int rang)
{
    if (!liste || !liste->model() || rang < 0 || rang >= liste->model()->rowCount())
        return;
    const QModelIndex index = liste->model()->index(rang, 0);
    // NoUpdate moves the current index without touching the selection, so rangsSelectionnes still
    // gives the rows the user highlighted.
    liste->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    liste->scrollTo(index);
}

AvantLEnregistrement::AvantLEnregistrement(QAbstractItemView *liste, std::function<qint64(int rang)> idDuRang)
    : liste_(liste), idDuRang_(std::move(idDuRang))
{
    // The ids of every row shown before the save; a repeated id is kept once in the set.
    for (int rang = 0; rang < nombreDeLignes(); ++rang)
        avant_.insert(idDuRang_(rang));
}

int AvantLEnregistrement::nombreDeLignes() const
{
    // Zero rows when the list is gone or has no model, or when no id function was given, so both
    // loops do nothing.
    return liste_ && liste_->model() && idDuRang_ ? liste_->model()->rowCount() : 0;
}

int AvantLEnregistrement::rangEnregistre(qint64 id) const
{
    // A row whose id was absent before wins over id: with {10, 11} before and {10, 11, 12} after,
    // the row of 12 is returned even for id 10.
    for (int rang = 0; rang < nombreDeLignes(); ++rang)
        if (!avant_.contains(idDuRang_(rang)))
            return rang;
    // A negative id skips this search, leaving -1 when no new row appeared.
    for (int rang = 0; id >= 0 && rang < nombreDeLignes(); ++rang)
        if (idDuRang_(rang) == id)
            return rang;
    return -1;
}

void AvantLEnregistrement::placeSurLEnregistrement(qint64 id) const { placeSur(liste_, rangEnregistre(id)); }

// Focus is sampled once, here; with a null list avait_ is false and the destructor does nothing.
GardeLeClavier::GardeLeClavier(QAbstractItemView *liste) : liste_(liste), avait_(liste && liste->hasFocus()) {}

GardeLeClavier::~GardeLeClavier()
{
    // Refocuses only a list that had the keyboard, still exists and is visible, and has lost the
    // keyboard since.
    if (avait_ && liste_ && liste_->isVisible() && !liste_->hasFocus())
        liste_->setFocus(Qt::OtherFocusReason);
}

} // namespace lignes
