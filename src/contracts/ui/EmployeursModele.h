#pragma once
// The rows of the employer list as a table model: texts shown as plain text,
// the three flags as check images, the colour column as the word "Couleur"
// in the employer's colour, and the employers without contracts in grey.
// Sorting is the core's (employeurs::trie) by the list's stored sort order.

#include "base/PreferenceKeys.h"
#include "contracts/EmployeursListe.h"

#include <QAbstractTableModel>
#include <QStringList>

class EmployeursModele : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column identifiers, as the list's sort order names them.
    static const QStringList &colonnes();

    explicit EmployeursModele(QObject *parent = nullptr);

    void setRows(const QList<EmployerListRow> &rows);
    const QList<EmployerListRow> &rows() const { return rows_; }
    const EmployerListRow *row(int index) const;
    int rowOfId(int id) const;
    // Sorts the rows in place (the selection is the view's to clear).
    void trie(const prefs::SortDescriptors &ordre);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<EmployerListRow> rows_;
};
