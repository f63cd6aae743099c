#pragma once
// The contracts table: one row per listed contract, columns by the row keys
// of the listing ("Type", "Effectue", "Date Debut"...). Flags and kinds show
// as images, amounts in euros; the text takes the colour of its kind of
// contract, the employer's name the employer's own colour.

#include "contracts/ListeContrats.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

struct ColonneContrats {
    QString cle;            // the row key, also the column identifier
    QString titre;
    QString clePreference;  // the key of its remembered width; empty when none
    int largeurEquilibree;  // the width stored while the columns are balanced
    int largeurParDefaut;
};

class ContratsListeModele : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ContratsListeModele(QObject *parent = nullptr);

    static const QList<ColonneContrats> &colonnes();
    static int colonne(const QString &cle);
    // The image of a contract kind; none for an unknown kind.
    static QIcon iconeDuType(int type);
    // The employer's colour as stored ("r,g,b" from 0 to 255); in dark mode a
    // stored black reads white, in light mode a stored white reads black.
    static QColor couleurEmployeur(const QString &stocke, bool sombre);

    void setLignes(QList<LigneContrat> lignes);
    const QList<LigneContrat> &lignes() const { return lignes_; }
    const LigneContrat *ligne(int row) const;
    // Rereads the colours of the preferences (grouped, general scheme, self-employed).
    void litLesCouleurs();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QColor couleurDuTexte(const LigneContrat &l) const;

    QList<LigneContrat> lignes_;
    QList<QColor> couleursEmployeurs_;
    QColor groupes_;
    QColor regimeGeneral_;
    QColor autoEntrepreneur_;
};
