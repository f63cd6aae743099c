/*
 * Window that reads a CSV file and imports employers from it. parse reads the file with the chosen
 * separator and encoding through csvimport::lis, keeps every line read in lues_ and the widest
 * line's column count in colonnes_, shows them in the read-only CSVGridModel and gives each column
 * a header pop-up listing csvimport::entetes. The first-line switch only changes which of the kept
 * lines the grid shows; a new separator or encoding reads the file again. import passes all kept
 * lines, the field chosen for each column and the switch's state to csvimport::importeEmployeurs,
 * then shows its result.
 */
#include "datafile/ui/CSVImportWindowController.h"

#include "kit/controls/DataTableHeaderView.h"
#include "kit/controls/PopUpTableHeaderCell.h"
#include "kit/controls/RVSwitch.h"
#include "base/Functions.h"
#include "base/Presenter.h"
#include "base/PreferenceKeys.h"
#include "datafile/CsvImport.h"
#include "kit/forms/PopOvers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Title of the window and of every alert it raises.
const QString titreImportation = QStringLiteral("Importation CSV");
}

// ---------------------------------------------------------------- Grid

void CSVGridModel::setLines(const QList<QStringList> &lines, int columns)
{
    // A full reset, because both the rows and the column count change.
    beginResetModel();
    lines_ = lines;
    columns_ = columns;
    endResetModel();
}

// Flat table: a valid parent has no children.
int CSVGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

int CSVGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : columns_; }

QVariant CSVGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size())
        return QVariant();
    // value() gives an empty string past a line's end, so with colonnes 4 a two-field line shows
    // blanks in columns 2 and 3.
    return lines_.at(index.row()).value(index.column());
}

QVariant CSVGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return QStringLiteral("Col_%1").arg(section);
    return section + 1;
}

Qt::ItemFlags CSVGridModel::flags(const QModelIndex &index) const
{
    // No ItemIsEditable flag, so cells cannot be edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---------------------------------------------------------------- Window

CSVImportWindowController::CSVImportWindowController(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(titreImportation);
    setObjectName(QStringLiteral("CSVImportWindowController"));

    importFrom_ = new QComboBox(this);
    // Employers are the only target offered.
    importFrom_->addItem(QStringLiteral("Employeurs"));

    fileLabel_ = new QLabel(QStringLiteral("Aucun fichier choisi"), this);
    fileLabel_->setTextFormat(Qt::PlainText);
    chooseButton_ = new QPushButton(QStringLiteral("Choisir..."), this);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel_, 1);
    fileRow->addWidget(chooseButton_);

    // The separator is the item's data: the title of the tab cannot show it.
    separator_ = new QComboBox(this);
    // Each separator is stored as QChar item data, which selectedSeparator reads back.
    separator_->addItem(QStringLiteral(", (virgule)"), QChar(QLatin1Char(',')));
    separator_->addItem(QStringLiteral("; (point-virgule)"), QChar(QLatin1Char(';')));
    separator_->addItem(QStringLiteral("Tabulation"), QChar(QLatin1Char('\t')));
    separator_->addItem(QStringLiteral(": (deux-points)"), QChar(QLatin1Char(':')));
    separator_->addItem(QStringLiteral("| (barre verticale)"), QChar(QLatin1Char('|')));

    encoding_ = new QComboBox(this);
    encoding_->addItems(csvimport::encodages());
    // The encoding is passed on as this index, so the list order has to match
    // csvimport::encodages.
    encoding_->setCurrentIndex(csvimport::UTF8);

    areColumnsOnFirstLine_ = new RVSwitch(this);
    areColumnsOnFirstLine_->setOn(true);
    auto *firstLineRow = new QHBoxLayout;
    firstLineRow->addWidget(areColumnsOnFirstLine_);
    firstLineRow->addWidget(new QLabel(QStringLiteral("La première ligne contient les noms des colonnes"), this), 1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Importer :"), importFrom_);
    form->addRow(QStringLiteral("Fichier :"), fileRow);
    form->addRow(QStringLiteral("Séparateur :"), separator_);
    form->addRow(QStringLiteral("Encodage :"), encoding_);
    form->addRow(QString(), firstLineRow);

    model_ = new CSVGridModel(this);
    list_ = new QTableView(this);
    // The custom header is installed before the model, and it holds the pop-up cells.
    header_ = new DataTableHeaderView(list_);
    list_->setHorizontalHeader(header_);
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->verticalHeader()->setDefaultSectionSize(30);
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    header_->setStretchLastSection(true);
    header_->setDefaultSectionSize(150);
    list_->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    list_->setMinimumSize(640, 300);

    importButton_ = new QPushButton(QStringLiteral("Importer"), this);
    importButton_->setDefault(true);
    returnPressesDefaultButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(chooseButton_, &QPushButton::clicked, this, [this]() { open(); });
    // activated fires only on a user choice; both options read the file again.
    connect(separator_, &QComboBox::activated, this, [this]() { changeOption(); });
    connect(encoding_, &QComboBox::activated, this, [this]() { changeOption(); });
    connect(importButton_, &QPushButton::clicked, this, [this]() { import(); });
    // The switch only filters lues_ again; the file is not reread.
    connect(areColumnsOnFirstLine_, &RVSwitch::action, this, [this]() { firstLineChanged(); });
}

void CSVImportWindowController::setCSVFile(const QString &path)
{
    CSVFile_ = path;
    // An empty path puts the placeholder text back.
    fileLabel_->setText(path.isEmpty() ? QStringLiteral("Aucun fichier choisi") : path);
}

QChar CSVImportWindowController::selectedSeparator() const { return separator_->currentData().toChar(); }

int CSVImportWindowController::selectedEncoding() const { return encoding_->currentIndex(); }

QStringList CSVImportWindowController::columnMapping() const
{
    QStringList items;
    // One entry per grid column; a column without a pop-up cell counts as nePasImporter.
    for (int column = 0; column < model_->columnCount(); ++column) {
        const PopUpTableHeaderCell *cell = header_->headerCell(column);
        items.append(cell ? cell->title() : csvimport::nePasImporter());
    }
    return items;
}

bool CSVImportWindowController::setColumnMapping(int column, const QString &item)
{
    PopUpTableHeaderCell *cell = header_->headerCell(column);
    // Returns false, leaving the mapping unchanged, when the column has no cell or the cell does
    // not offer that title.
    if (!cell || !cell->itemTitles().contains(item))
        return false;
    cell->selectItemWithTitle(item);
    // The cell changed outside the header, so its viewport is repainted by hand.
    header_->viewport()->update();
    return true;
}

void CSVImportWindowController::setColumnPopUps(int columns)
{
    // Removes cells for the model's current column count, which is why parse clears the pop-ups
    // before emptying the model.
    for (int column = 0; column < model_->columnCount(); ++column)
        header_->setHeaderCell(column, nullptr);
    for (int column = 0; column < columns; ++column) {
        auto *cell = new PopUpTableHeaderCell;
        cell->addItemsWithTitles(csvimport::entetes());
        header_->setHeaderCell(column, cell);
    }
}

void CSVImportWindowController::open()
{
    const QString path = Presenter::current().openFile(QStringLiteral("Choisir un fichier CSV"), QDir::homePath(),
                                                       {QStringLiteral("csv")}, this);
    // A cancelled dialog keeps the previous file and grid.
    if (path.isEmpty())
        return;
    setCSVFile(path);
    parse(path);
}

void CSVImportWindowController::changeOption()
{
    // Nothing to reread until a file was chosen.
    if (!CSVFile_.isEmpty())
        parse(CSVFile_);
}

void CSVImportWindowController::parse(const QString &path)
{
    // Order matters: old cells go while the model still has the old column count, then the grid is
    // emptied.
    setColumnPopUps(0);
    model_->setLines({}, 0);
    const csvimport::Lecture lecture = csvimport::lis(path, selectedSeparator(), selectedEncoding());
    // The lines read before a failure stay in the grid.
    lues_ = lecture.lignes;
    colonnes_ = lecture.colonnes;
    // The grid gets its new column count before the pop-ups are created for it.
    firstLineChanged();
    setColumnPopUps(lecture.colonnes);
    // The alert comes after the partial lines were put in the grid.
    if (!lecture.ok) {
        qWarning("CSV reading failed: %s", qPrintable(lecture.message));
        Functions::alerteAvecTitre(titreImportation, lecture.message, QStringLiteral("Fermer"), QString(), 0, this);
    }
}

// mid(1) drops the names' line, so a file of one line leaves an empty grid.
void CSVImportWindowController::firstLineChanged()
{
    // The columns stay as wide as the longest line, the names' line included,
    // so the chosen fields keep their columns.
    model_->setLines(areColumnsOnFirstLine_->isOn() ? lues_.mid(1) : lues_, colonnes_);
}

void CSVImportWindowController::import()
{
    // Every line read is passed, the names' line included, together with the switch's state.
    const csvimport::Resultat result =
        csvimport::importeEmployeurs(file_, lues_, columnMapping(), areColumnsOnFirstLine_->isOn());
    // Informational or Warning icon depending on result.ok.
    Functions::alerteAvecTitre(result.titre, result.message, QStringLiteral("Fermer"), QString(),
                               result.ok ? Presenter::Informational : Presenter::Warning, this);
}
