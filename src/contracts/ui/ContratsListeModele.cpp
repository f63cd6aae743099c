/*
 * Serves the contracts table to a Qt view. setLignes replaces every row in one model reset and
 * works out each row's employer colour at that moment, so data() only has to look the colour up by
 * row. Columns come from the single static table colonnes(), whose position is the column number,
 * and each cell is read from the row through the column's key with valeur(). Image columns answer
 * with an icon, a tooltip or the raw value; the other columns answer with text, alignment and
 * colour. The colours for kinds of contract come from preferences, read by the constructor and
 * again by litLesCouleurs.
 */
#include "contracts/ui/ContratsListeModele.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Ruvedovazavu.h"
#include "contracts/Contrats.h"
#include "kit/forms/CheckImages.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// The flag and image columns.
bool estUneImage(const QString &cle)
{
    // These keys must match the cle of colonnes() exactly. A key listed here never gets a
    // DisplayRole, so no text is drawn beside its image.
    static const QStringList images = {QStringLiteral("Type"),  QStringLiteral("Effectue"), QStringLiteral("Paye"),
                                       QStringLiteral("Conges"), QStringLiteral("Guso"),   QStringLiteral("AEM - FP")};
    return images.contains(cle);
}

// The pixmap is twice the logical size and has a device pixel ratio of 2, so it covers 20 by 20
// logical units at double resolution. The rounded square is inset by 1 on each side, and the
// letters are centred in the full 20 by 20.
QPixmap tuile(const QString &lettres, const QColor &couleur)
{
    const int taille = 20;
    QPixmap pixmap(taille * 2, taille * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawRoundedRect(QRectF(1, 1, taille - 2, taille - 2), 4, 4);
    QFont police = p.font();
    police.setBold(true);
    // Two letters ("RG", "AE") get 8 pixels so they fit the tile; a single letter gets 11.
    police.setPixelSize(lettres.size() > 1 ? 8 : 11);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, taille, taille), Qt::AlignCenter, lettres);
    return pixmap;
}

} // namespace

ContratsListeModele::ContratsListeModele(QObject *parent) : QAbstractTableModel(parent) { litLesCouleurs(); }

// The position of an entry here is the model's column number, and data, headerData and colonne()
// all index into this list. "AEM - FP" and "Guso" have no preference key and a balanced width of
// 0.
const QList<ColonneContrats> &ContratsListeModele::colonnes()
{
    static const QList<ColonneContrats> table = {
        {QStringLiteral("Type"), QStringLiteral("Type"), QStringLiteral("Contrats_Col_Type"), 40, 44},
        {QStringLiteral("Effectue"), QStringLiteral("Effectué"), QStringLiteral("Contrats_Col_Effectue"), 68, 68},
        {QStringLiteral("Paye"), QStringLiteral("Payé"), QStringLiteral("Contrats_Col_Paye"), 159, 52},
        {QStringLiteral("Date Debut"), QStringLiteral("Début"), QStringLiteral("Contrats_Col_Debut"), 191, 90},
        {QStringLiteral("Date Fin"), QStringLiteral("Fin"), QStringLiteral("Contrats_Col_Fin"), 164, 90},
        {QStringLiteral("Employeur"), QStringLiteral("Employeur"), QStringLiteral("Contrats_Col_Employeur"), 64, 180},
        {QStringLiteral("Emploi"), QStringLiteral("Emploi"), QStringLiteral("Contrats_Col_Emploi"), 321, 100},
        {QStringLiteral("Heures"), QStringLiteral("Heures"), QStringLiteral("Contrats_Col_Heures"), 321, 62},
        {QStringLiteral("Salaire Brut"), QStringLiteral("Brut"), QStringLiteral("Contrats_Col_Brut"), 321, 92},
        {QStringLiteral("Salaire Net"), QStringLiteral("Net"), QStringLiteral("Contrats_Col_Net"), 321, 92},
        {QStringLiteral("Conges"), QStringLiteral("Congés"), QStringLiteral("Contrats_Col_Conges"), 321, 62},
        {QStringLiteral("AEM - FP"), QStringLiteral("AEM - FP"), QString(), 0, 72},
        {QStringLiteral("Guso"), QStringLiteral("Guso"), QString(), 0, 52},
        {QStringLiteral("Fonction"), QStringLiteral("Fonction"), QStringLiteral("Contrats_Col_Fonction"), 321, 110},
        {QStringLiteral("Note"), QStringLiteral("Note"), QStringLiteral("Contrats_Col_Note"), 321, 120},
    };
    return table;
}

// Searches the list in order, so colonne("Note") is 14 and any key not in the table gives -1.
int ContratsListeModele::colonne(const QString &cle)
{
    for (int i = 0; i < colonnes().size(); ++i)
        if (colonnes().at(i).cle == cle)
            return i;
    return -1;
}

QIcon ContratsListeModele::iconeDuType(int type)
{
    // The table is built by the lambda on the first call only. Kinds 100 to 103 all share one "AE"
    // icon, and value() gives a null QIcon for any other kind, which leaves the cell without an
    // image.
    static const QHash<int, QIcon> icones = [] {
        QHash<int, QIcon> h;
        h.insert(1, QIcon(tuile(QStringLiteral("P"), QColor(0x2f, 0x7c, 0xc1))));
        h.insert(2, QIcon(tuile(QStringLiteral("E"), QColor(0x2e, 0x9a, 0x62))));
        h.insert(3, QIcon(tuile(QStringLiteral("F"), QColor(0xc0, 0x7a, 0x16))));
        h.insert(4, QIcon(tuile(QStringLiteral("RG"), QColor(0x80, 0x3c, 0x8f))));
        const QIcon ae(tuile(QStringLiteral("AE"), QColor(0x5a, 0x63, 0x70)));
        for (int t = 100; t <= 103; ++t)
            h.insert(t, ae);
        return h;
    }();
    return icones.value(type);
}

// Only the first three comma-separated fields are read. For example, "255, 128,0" gives (1.0,
// about 0.50, 0.0). An empty string, fewer than three fields or any field that does not parse
// gives the mode's default colour. Values outside 0 to 255 are clamped, so "300,0,0" reads as (1,
// 0, 0).
QColor ContratsListeModele::couleurEmployeur(const QString &stocke, bool sombre)
{
    const QColor parDefaut = sombre ? QColor(Qt::white) : QColor(Qt::black);
    const QStringList parts = stocke.split(QLatin1Char(','));
    if (stocke.isEmpty() || parts.size() < 3)
        return parDefaut;
    double c[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double v = parts.at(i).trimmed().toDouble(&ok);
        if (!ok)
            return parDefaut;
        c[i] = qBound(0.0, v / 255.0, 1.0);
    }
    // Exact comparison works here: after the division and clamp, only 0 (or below) gives exactly
    // 0, and only 255 (or above) gives exactly 1.
    const bool noir = c[0] == 0 && c[1] == 0 && c[2] == 0;
    const bool blanc = c[0] == 1 && c[1] == 1 && c[2] == 1;
    if ((sombre && noir) || (!sombre && blanc))
        return parDefaut;
    return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]));
}

void ContratsListeModele::litLesCouleurs()
{
    groupes_ = prefs::readColour(QStringLiteral("couleursContratsGroupes"));
    regimeGeneral_ = prefs::readColour(QStringLiteral("couleursRegimeGeneral"));
    autoEntrepreneur_ = prefs::readColour(QStringLiteral("couleursAutoEntrepreneur"));
}

// The swap sits between begin and end of the reset so the view drops every index it holds. Each
// distinct stored string is converted once through dejaVues, and one colour is appended per row in
// row order, so couleursEmployeurs_ always has one entry per row. Dark mode is read here, so a
// later switch of mode shows only at the next setLignes.
void ContratsListeModele::setLignes(QList<LigneContrat> lignes)
{
    beginResetModel();
    lignes_ = std::move(lignes);
    couleursEmployeurs_.clear();
    couleursEmployeurs_.reserve(lignes_.size());
    const bool sombre = Ruvedovazavu::isDarkMode();
    QHash<QString, QColor> dejaVues;
    for (const LigneContrat &l : lignes_) {
        auto it = dejaVues.constFind(l.couleurEmployeur);
        if (it == dejaVues.constEnd())
            it = dejaVues.insert(l.couleurEmployeur, couleurEmployeur(l.couleurEmployeur, sombre));
        couleursEmployeurs_.append(*it);
    }
    endResetModel();
}

// An out-of-range row gives null rather than failing, and data() uses this to answer nothing for a
// stale index.
const LigneContrat *ContratsListeModele::ligne(int row) const
{
    return row >= 0 && row < lignes_.size() ? &lignes_.at(row) : nullptr;
}

// The table is flat: only the invalid root index has rows or columns.
int ContratsListeModele::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lignes_.size());
}

int ContratsListeModele::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colonnes().size());
}

// The first case that applies decides. A Prestations row for an Artiste gets the grouped colour
// only when span() is 5 or more; otherwise it gets no colour, and the later cases are not tried.
// An invalid QColor means the view keeps its default text colour.
QColor ContratsListeModele::couleurDuTexte(const LigneContrat &l) const
{
    if (l.type == typescontrat::Prestations && l.emploiId == emplois::Artiste)
        return l.span() >= 5 ? groupes_ : QColor();
    if (l.type == typescontrat::RegimeGeneral)
        return regimeGeneral_;
    if (typescontrat::estAutoEntrepreneur(l.type))
        return autoEntrepreneur_;
    return QColor();
}

QVariant ContratsListeModele::data(const QModelIndex &index, int role) const
{
    const LigneContrat *l = ligne(index.row());
    if (!l || index.column() < 0 || index.column() >= colonnes().size())
        return {};
    const QString &cle = colonnes().at(index.column()).cle;
    // Image columns answer only the decoration, the Type tooltip and the raw value; every other
    // role gets an empty QVariant.
    if (estUneImage(cle)) {
        if (role == Qt::DecorationRole) {
            if (cle == QLatin1String("Type"))
                return iconeDuType(l->type);
            // Any non-zero value counts as checked. A value that does not convert to an int reads
            // as 0, which shows as unchecked.
            const int valeur = l->valeur(cle).toInt();
            if (cle == QLatin1String("Guso"))
                return checkimages::icon(valeur != 0 ? QStringLiteral("CHECKED_GUSO") : QStringLiteral("check_moins"));
            return checkimages::icon(valeur != 0 ? QStringLiteral("CHECKED") : QStringLiteral("check_moins"));
        }
        if (role == Qt::ToolTipRole && cle == QLatin1String("Type"))
            return typescontrat::estAutoEntrepreneur(l->type) ? QStringLiteral("Auto-entrepreneur") : QVariant();
        // The raw stored value, not the image, for callers asking for UserRole.
        if (role == Qt::UserRole)
            return l->valeur(cle);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // Amounts are stored as numbers and shown in euros; a value that does not convert to a
        // number shows as 0.
        if (cle == QLatin1String("Salaire Brut") || cle == QLatin1String("Salaire Net"))
            return Functions::montantEnEuros(l->valeur(cle).toDouble());
        return l->valeur(cle);
    case Qt::ForegroundRole: {
        // The colour was already worked out in setLignes. value() gives an invalid QColor for a
        // row past the end.
        if (cle == QLatin1String("Employeur"))
            return couleursEmployeurs_.value(index.row());
        const QColor couleur = couleurDuTexte(*l);
        // An invalid colour is turned into an empty QVariant so the view keeps its palette.
        return couleur.isValid() ? QVariant(couleur) : QVariant();
    }
    case Qt::TextAlignmentRole:
        if (cle == QLatin1String("Heures") || cle == QLatin1String("Salaire Brut") || cle == QLatin1String("Salaire Net"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        return l->valeur(cle);
    default:
        return {};
    }
}

// Only the horizontal header has titles; rows have no header text.
QVariant ContratsListeModele::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= colonnes().size())
        return {};
    if (role == Qt::DisplayRole)
        return colonnes().at(section).titre;
    return {};
}
