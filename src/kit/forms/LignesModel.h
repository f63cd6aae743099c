#pragma once
// The read-only lists and grids of the screens: rows keyed by column
// identifier, as the cores return them, shown in a QTableView. Nothing is
// computed here: the model shows the values, each column in its kind (text,
// whole number, amount in euros, a flag as its check image, an image the
// screen gives); the screen adds the fonts and colours that depend on the row.
//
//   modele_ = new LignesModel({{QStringLiteral("Date"), QStringLiteral("Date")},
//                              {QStringLiteral("Amount"), QStringLiteral("Montant"), ColonneLignes::Montant}}, this);
//   lignes::configure(list_, modele_, 30, true);
//   modele_->setLignes(core.lignes());

#include "base/PreferenceKeys.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QAbstractItemView;
class QTableView;

struct ColonneLignes {
    enum Genre {
        Texte,   // the value as text
        Entier,  // a whole number, right-aligned
        Montant, // an amount in euros, right-aligned
        Valeur,  // a text as it is, a number as an amount in euros
        Drapeau, // "CHECKED" for a value other than 0, "UNCHECKED" for 0
        Image,   // the icon the model's image provider gives
    };
    QString cle;
    QString titre;
    Genre genre = Texte;
    int largeur = 100;
};

class LignesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a cell looks like beyond its value.
    struct Apparence {
        std::optional<QFont> police;
        std::optional<QColor> couleur;
    };
    using Style = std::function<Apparence(const QVariantMap &row, const QString &cle)>;
    // The icon of an Image column for a row; a null icon for none.
    using Images = std::function<QIcon(const QVariantMap &row, const QString &cle)>;
    // Sorts the rows as the descriptors say (the subsystem's own order).
    using Trieur = std::function<void(QList<QVariantMap> &lignes, const prefs::SortDescriptors &tri)>;

    explicit LignesModel(const QList<ColonneLignes> &colonnes, QObject *parent = nullptr);

    void setLignes(const QList<QVariantMap> &lignes);
    const QList<QVariantMap> &lignes() const { return lignes_; }
    QVariantMap ligne(int row) const { return lignes_.value(row); }
    // Changes one value of a row, as a flag toggled from the list.
    void setValeur(int row, const QString &cle, const QVariant &valeur);
    const QList<ColonneLignes> &colonnes() const { return colonnes_; }
    int colonne(const QString &cle) const;
    // The key of a column.
    QString identifiant(int column) const;
    // The text a cell shows.
    QString texte(int ligne, const QString &cle) const;

    void setImages(Images images) { images_ = std::move(images); }
    void setStyle(Style style) { style_ = std::move(style); }
    // The first row drawn in bold (a heading row).
    void setPremierRangEnGras(bool gras) { premierRangEnGras_ = gras; }
    void setSelectionnable(bool oui) { selectionnable_ = oui; }
    void setTrieur(Trieur trieur) { trieur_ = std::move(trieur); }
    // Sorts the rows as the descriptors say, with the model's sorter.
    void trie(const prefs::SortDescriptors &tri);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A click on a column header: with a sorter, the rows are sorted and
    // triChange tells the descriptors.
    void sort(int column, Qt::SortOrder order) override;

signals:
    void triChange(const prefs::SortDescriptors &tri);

private:
    QList<ColonneLignes> colonnes_;
    QList<QVariantMap> lignes_;
    Images images_;
    Style style_;
    Trieur trieur_;
    bool premierRangEnGras_ = false;
    bool selectionnable_ = true;
};

namespace lignes {
// A list of rows: whole rows selected, nothing edited in place, rows of the
// given height, vertical lines as the preferences say, column widths of the model.
void configure(QTableView *table, LignesModel *model, int hauteurDesRangs, bool triable);
// The header shows the sort (none for no descriptor) without sorting again.
void montreLeTri(QTableView *table, const LignesModel *model, const prefs::SortDescriptors &tri);
// What a list's row actions and the form beside it act on: the rows the
// user sees highlighted, never the view's current index, which the keyboard
// moves apart from them (Ctrl+arrows, Ctrl+Home, Ctrl+End, Ctrl+Space).
//
// The rows highlighted, in ascending order (top-level rows of a tree).
QList<int> rangsSelectionnes(const QAbstractItemView *liste);
// The one row highlighted; -1 when none or several are.
int rangSeul(const QAbstractItemView *liste);
// The highlighted row a form beside the list shows: the one alone, or among
// several the current one when it is highlighted, else the last; -1 when none.
int rangMontre(const QAbstractItemView *liste);

// Runs `change` at each change of the rows highlighted in the list, its
// selection changed by the user or by the screen, and its rows read again:
// a reset, a new order or rows removed empty or move the selection without
// a word from the view, and the row actions on view would then act on rows
// no longer highlighted. Called once the list has its model.
void suitLaSelection(QAbstractItemView *liste, QObject *contexte, std::function<void()> change);

// A form beside or over a list gives the keyboard back to the list as it
// closes, whichever way it closes (saved, cancelled, Escape, the add item's
// key): left to itself, the keyboard would go nowhere, or to the window's
// next control, the side bar. Only when the keyboard is in the form: a form
// hidden with its tab or its window leaves it where it is. Called again, the
// form goes back to the list last named (a form opened from two lists).
void rendLeClavierALaListe(QWidget *formulaire, QAbstractItemView *liste);
// The list's current row put on `rang` (the record just saved) without
// highlighting it: the keyboard goes on from there. Nothing for -1.
void placeSur(QAbstractItemView *liste, int rang);
// The records a list shows before a save, to find the one it wrote once
// the list is read again:
//
//     const lignes::AvantLEnregistrement avant(list_, [this](int rang) { return idDuRang(rang); });
//     ... saved, listed again ...
//     avant.placeSurLEnregistrement(modification ? id : -1);
class AvantLEnregistrement {
public:
    AvantLEnregistrement(QAbstractItemView *liste, std::function<qint64(int rang)> idDuRang);
    // The row of the record saved: the one not listed before (a new record,
    // a copy), else the row of `id`; -1 when the list does not show it.
    int rangEnregistre(qint64 id = -1) const;
    // placeSur() that row.
    void placeSurLEnregistrement(qint64 id = -1) const;

private:
    int nombreDeLignes() const;

    QPointer<QAbstractItemView> liste_;
    std::function<qint64(int rang)> idDuRang_;
    QSet<qint64> avant_;
};

// A list keeps the keyboard through a change of its selection: a form that
// closes beside it hands no key to a field out of sight.
class GardeLeClavier {
public:
    explicit GardeLeClavier(QAbstractItemView *liste);
    ~GardeLeClavier();
    GardeLeClavier(const GardeLeClavier &) = delete;
    GardeLeClavier &operator=(const GardeLeClavier &) = delete;

private:
    QPointer<QAbstractItemView> liste_;
    bool avait_ = false;
};
} // namespace lignes
