/*
 * Serves a list of row maps to Qt views as a read-only table. Each column's key looks up its cell
 * in a row map, and the column's Genre decides the display text, the alignment and whether an icon
 * is asked of the image function. When a style function is set, it is consulted per cell for the
 * font and the colour. setLignes replaces all rows with a full model reset, so attached views
 * reload every cell.
 */
#include "unemployment/ui/ModeleLignes.h"

#include "base/Functions.h"

ModeleLignes::ModeleLignes(const QList<Colonne> &colonnes, QObject *parent)
    : QAbstractTableModel(parent), colonnes_(colonnes)
{
}

// A full reset rather than row inserts: views drop their selection and query every cell again.
void ModeleLignes::setLignes(const QList<QVariantMap> &lignes)
{
    beginResetModel();
    lignes_ = lignes;
    endResetModel();
}

// Linear search over the columns, first match wins; -1 when no column has that key, which texte
// turns into an empty cell.
int ModeleLignes::colonne(const QString &cle) const
{
    for (int i = 0; i < colonnes_.size(); ++i)
        if (colonnes_.at(i).cle == cle)
            return i;
    return -1;
}

int ModeleLignes::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(lignes_.size()); }

int ModeleLignes::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colonnes_.size());
}

// A row index out of range, an unknown key, a key absent from the row or a null value all give an
// empty text, whatever the column's Genre.
QString ModeleLignes::texte(int ligne, const QString &cle) const
{
    const int c = colonne(cle);
    if (ligne < 0 || ligne >= lignes_.size() || c < 0)
        return QString();
    const QVariant valeur = lignes_.at(ligne).value(cle);
    if (!valeur.isValid() || valeur.isNull())
        return QString();
    switch (colonnes_.at(c).genre) {
    case Genre::Montant:
        return Functions::montantEnEuros(valeur.toDouble());
    case Genre::Entier:
        return QString::number(valeur.toLongLong());
    // Image cells carry no text; what they show comes from DecorationRole in data.
    case Genre::Image:
        return QString();
    // Only values stored as double are formatted as amounts; an int or a string falls through to
    // toString, so 12 stays "12".
    case Genre::Valeur:
        if (valeur.typeId() == QMetaType::Double)
            return Functions::montantEnEuros(valeur.toDouble());
        break;
    case Genre::Texte:
        break;
    }
    return valeur.toString();
}

QVariant ModeleLignes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= lignes_.size() || index.column() >= colonnes_.size())
        return {};
    const Colonne &colonne = colonnes_.at(index.column());
    const QVariantMap &row = lignes_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return texte(index.row(), colonne.cle);
    case Qt::DecorationRole:
        // Without an image function, or when it returns a null icon, the cell shows nothing.
        if (colonne.genre == Genre::Image && image_) {
            const QIcon icone = image_(row, colonne.cle);
            if (!icone.isNull())
                return icone;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (colonne.genre == Genre::Image)
            return int(Qt::AlignCenter);
        // Valeur cells are right-aligned here, while headerData right-aligns only Montant and
        // Entier headers.
        if (colonne.genre == Genre::Montant || colonne.genre == Genre::Entier || colonne.genre == Genre::Valeur)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        // The style function is called once per role, so twice per displayed cell; an optional
        // left empty keeps the view's default font or colour.
        if (style_)
            if (const Apparence a = style_(row, colonne.cle); a.police)
                return *a.police;
        return {};
    case Qt::ForegroundRole:
        if (style_)
            if (const Apparence a = style_(row, colonne.cle); a.couleur)
                return *a.couleur;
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
    if (role == Qt::TextAlignmentRole) {
        const Genre genre = colonnes_.at(section).genre;
        return int((genre == Genre::Montant || genre == Genre::Entier ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags ModeleLignes::flags(const QModelIndex &index) const
{
    // With setSelectionnable(false) rows stay enabled but cannot be selected.
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Nothing is edited in place.
    return selectionnable_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}
