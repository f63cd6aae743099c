#pragma once
// A read-only table of rows keyed by column identifier (the rows the cores
// hand the screens), with the look of each column: text, whole number,
// amount in euros or a flag image. A screen gives a styling function for the
// fonts and colours that depend on the row.

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <optional>

class ModeleLignes : public QAbstractTableModel {
    Q_OBJECT
public:
    // Valeur: a text as it is, a number as an amount in euros.
    enum class Genre { Texte, Entier, Montant, Image, Valeur };
    struct Colonne {
        QString cle;
        QString titre;
        Genre genre = Genre::Texte;
    };
    // What a cell looks like beyond its value.
    struct Apparence {
        std::optional<QFont> police;
        std::optional<QColor> couleur;
    };
    using Style = std::function<Apparence(const QVariantMap &row, const QString &cle)>;
    // The image of a flag cell; a null icon for none.
    using Image = std::function<QIcon(const QVariantMap &row, const QString &cle)>;

    explicit ModeleLignes(const QList<Colonne> &colonnes, QObject *parent = nullptr);

    void setLignes(const QList<QVariantMap> &lignes);
    const QList<QVariantMap> &lignes() const { return lignes_; }
    const QList<Colonne> &colonnes() const { return colonnes_; }
    int colonne(const QString &cle) const;
    void setStyle(Style style) { style_ = std::move(style); }
    void setImage(Image image) { image_ = std::move(image); }
    void setSelectionnable(bool oui) { selectionnable_ = oui; }
    // The text a cell shows.
    QString texte(int ligne, const QString &cle) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Colonne> colonnes_;
    QList<QVariantMap> lignes_;
    Style style_;
    Image image_;
    bool selectionnable_ = true;
};
