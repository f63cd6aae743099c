#pragma once
// The file manager's list of dossiers: one row per file (its name over its
// folder, then its full path), the open dossier's name in olive.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariantMap>

class FilesListModel : public QAbstractTableModel {
public:
    enum Roles { CheminRole = Qt::UserRole + 1, EstOuvertRole };
    // The keys of a row: both hold the full path.
    static QString colonneNom() { return QStringLiteral("Filename"); }
    static QString colonneChemin() { return QStringLiteral("FilepathOnly"); }
    // The olive of the open dossier's name.
    static QColor couleurFichierOuvert() { return QColor::fromRgbF(0.5f, 0.5f, 0.0f, 1.0f); }

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<QVariantMap> &rows);
    // The open dossier ("" when none); its row shows as open.
    void setOpenFile(const QString &path);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<QVariantMap> rows_;
    QString openFile_;
};

// Draws a row as the list shows it: the file's name in large bold type over
// its folder in small grey type, 40 points high.
class FilesListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setVerticalLines(bool lines) { verticalLines_ = lines; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool verticalLines_ = false;
};
