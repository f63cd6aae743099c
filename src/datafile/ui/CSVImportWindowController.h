#pragma once
// The CSV import window: reads a delimited text file into a grid, lets the user
// choose above each column which employer field it holds, and adds the lines
// as employers to the dossier handed over with setFile.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class DataTableHeaderView;
class RVSwitch;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The lines read, as the grid shows them: a line shorter than the grid has
// empty cells; columns are named "Col_0", "Col_1", ...
class CSVGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setLines(const QList<QStringList> &lines, int columns);
    const QList<QStringList> &lines() const { return lines_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<QStringList> lines_;
    int columns_ = 0;
};

class CSVImportWindowController : public QWidget {
    Q_OBJECT
public:
    explicit CSVImportWindowController(QWidget *parent = nullptr);

    QComboBox *importFrom() const { return importFrom_; }
    QComboBox *separator() const { return separator_; }
    QTableView *list() const { return list_; }
    QComboBox *encoding() const { return encoding_; }
    RVSwitch *areColumnsOnFirstLine() const { return areColumnsOnFirstLine_; }
    QPushButton *importButton() const { return importButton_; }
    DataTableHeaderView *header() const { return header_; }
    const QString &CSVFile() const { return CSVFile_; }
    void setCSVFile(const QString &path);
    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }

    // The lines the grid shows, one per row: those the import adds, the first
    // line of the file left out while the switch says it holds column names.
    const QList<QStringList> &dataSource() const { return model_->lines(); }
    // The selected item above each column, in column order.
    QStringList columnMapping() const;
    // Chooses the item above a column; false when there is no such column or item.
    bool setColumnMapping(int column, const QString &item);
    // The separator and encoding chosen in the pop-ups.
    QChar selectedSeparator() const;
    int selectedEncoding() const;

    // The choose button: an open panel for a CSV file, then reads it.
    void open();
    // A change of separator or encoding reads the chosen file again.
    void changeOption();
    // Reads the file into the grid; each column gets its field pop-up.
    void parse(const QString &path);
    // The field pop-ups of the columns: given anew (first item selected) or removed.
    void setColumnPopUps(int columns);
    // The import button: checks the mapping and adds the lines as employers.
    void import();
    // The first-line switch: the grid shows again the lines the import would add.
    void firstLineChanged();

private:
    QComboBox *importFrom_ = nullptr;
    QComboBox *separator_ = nullptr;
    QComboBox *encoding_ = nullptr;
    RVSwitch *areColumnsOnFirstLine_ = nullptr;
    QLabel *fileLabel_ = nullptr;
    QPushButton *chooseButton_ = nullptr;
    QPushButton *importButton_ = nullptr;
    QTableView *list_ = nullptr;
    DataTableHeaderView *header_ = nullptr;
    CSVGridModel *model_ = nullptr;
    QList<QStringList> lues_;  // every line read, the first included
    int colonnes_ = 0;
    QString CSVFile_;
    QString file_;
};
