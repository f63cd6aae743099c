/*
 * Presents a list of EmployerListRow as a flat table. colonnes() fixes the 11 column identifiers
 * and their order. data() turns each cell and role into text, a check icon, a colour or an
 * alignment, and headerData supplies the column titles. setRows and trie replace or reorder the
 * rows inside a model reset so views reload completely. row() and rowOfId convert between row
 * positions and employer ids.
 */
#include "contracts/ui/EmployeursModele.h"

#include "base/Ruvedovazavu.h"
#include "kit/forms/CheckImages.h"

#include <QColor>
#include <QHash>

namespace {

const QString Enseigne = QStringLiteral("Enseigne");
const QString Commune = QStringLiteral("Commune");
const QString CodePostal = QStringLiteral("Code Postal");
const QString Interlocuteur = QStringLiteral("Interlocuteur");
const QString Telephone = QStringLiteral("Telephone");
const QString Email = QStringLiteral("Email");
// The Contrats column's identifier is "Is Prospect", and this identifier, not the title, is what
// r->valeur receives.
const QString Contrats = QStringLiteral("Is Prospect");
const QString Conventionne = QStringLiteral("Conventionne");
const QString Modele = QStringLiteral("ContratModeleId");
const QString Guso = QStringLiteral("GUSO");
const QString Couleur = QStringLiteral("Couleur");

QString titre(const QString &colonne)
{
    static const QHash<QString, QString> titres = {
        {Enseigne, QStringLiteral("Enseigne")},         {CodePostal, QStringLiteral("Code postal")},
        {Commune, QStringLiteral("Commune")},           {Interlocuteur, QStringLiteral("Interlocuteur")},
        {Telephone, QStringLiteral("Téléphone")},       {Email, QStringLiteral("E-mail")},
        {Contrats, QStringLiteral("Contrats")},         {Conventionne, QStringLiteral("Conventionné")},
        {Modele, QStringLiteral("Modèle")},             {Guso, QStringLiteral("GUSO")},
        {Couleur, QStringLiteral("Couleur")},
    };
    // An identifier missing from the table gives an empty title.
    return titres.value(colonne);
}

// These three flag columns show only an icon, with no text, and have centred headers.
bool estUneCase(const QString &colonne) { return colonne == Conventionne || colonne == Modele || colonne == Guso; }

} // namespace

const QStringList &EmployeursModele::colonnes()
{
    static const QStringList ids = {Enseigne, CodePostal, Commune,      Interlocuteur, Telephone, Email,
                                    Contrats, Conventionne, Modele, Guso, Couleur};
    return ids;
}

EmployeursModele::EmployeursModele(QObject *parent) : QAbstractTableModel(parent) {}

void EmployeursModele::setRows(const QList<EmployerListRow> &rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

// An out-of-range index gives nullptr, which lets data() return nothing for a stale index.
const EmployerListRow *EmployeursModele::row(int index) const
{
    return index >= 0 && index < rows_.size() ? &rows_.at(index) : nullptr;
}

// This is a linear search that returns the first row with the id, or -1 when the id is absent.
int EmployeursModele::rowOfId(int id) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).id == id)
            return i;
    return -1;
}

void EmployeursModele::trie(const prefs::SortDescriptors &ordre)
{
    // An empty sort order leaves the rows untouched and skips the reset, so views keep their
    // state.
    if (ordre.isEmpty())
        return;
    beginResetModel();
    employeurs::trie(rows_, ordre);
    endResetModel();
}

// A valid parent gets 0 because the table is flat, with no child rows.
int EmployeursModele::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int EmployeursModele::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colonnes().size());
}

QVariant EmployeursModele::data(const QModelIndex &index, int role) const
{
    const EmployerListRow *r = row(index.row());
    if (!r || index.column() < 0 || index.column() >= colonnes().size())
        return {};
    const QString &colonne = colonnes().at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Flag columns return no text so that only their icon shows. The colour column always
        // displays the word "Couleur", and ForegroundRole paints it in the employer's colour.
        if (estUneCase(colonne))
            return {};
        if (colonne == Couleur)
            return QStringLiteral("Couleur");
        return r->valeur(colonne);
    case Qt::DecorationRole:
        if (colonne == Modele)
            return checkimages::icon(r->contratModeleId != 0 ? QStringLiteral("CHECKED") : QStringLiteral("UNCHECKED"));
        if (colonne == Conventionne)
            return checkimages::icon(r->conventionne != 0 ? QStringLiteral("CHECKED") : QStringLiteral("UNCHECKED"));
        if (colonne == Guso)
            return checkimages::icon(r->isGuso != 0 ? QStringLiteral("CHECKED_GUSO") : QStringLiteral("UNCHECKED"));
        return {};
    case Qt::ForegroundRole:
        if (colonne == Couleur) {
            // The default black would vanish on a dark list: shown white there, as the contracts list does.
            const QColor couleur = employeurs::couleurDepuisTexte(r->couleur);
            // For example, a stored colour of black in dark mode is painted white, while any other
            // colour is returned unchanged.
            if (couleur == QColor(Qt::black) && Ruvedovazavu::isDarkMode())
                return QColor(Qt::white);
            return couleur;
        }
        // An employer without contracts is a prospect: its texts are grey.
        if (!estUneCase(colonne) && r->totalContrats == 0)
            return QColor(Qt::gray);
        return {};
    case Qt::TextAlignmentRole:
        // Contrats and Couleur are centred, and every other cell is left-aligned and vertically
        // centred.
        if (colonne == Contrats || colonne == Couleur)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        // UserRole carries the employer id, so a view row can be mapped back to its employer
        // whatever the sort order.
        return r->id;
    default:
        return {};
    }
}

QVariant EmployeursModele::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get nothing, and only flag headers are centred.
    if (orientation != Qt::Horizontal || section < 0 || section >= colonnes().size())
        return {};
    if (role == Qt::DisplayRole)
        return titre(colonnes().at(section));
    if (role == Qt::TextAlignmentRole && estUneCase(colonnes().at(section)))
        return int(Qt::AlignCenter);
    return {};
}
