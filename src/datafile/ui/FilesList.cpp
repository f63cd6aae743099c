/*
 * Supplies the file manager's list as a two-column table model over rows of path maps, plus a
 * delegate that paints those rows. setRows replaces every row with a model reset. setOpenFile only
 * marks every cell changed, so the open dossier's row takes or loses its olive colour. The model
 * reads the name key for column 0 and the path key for column 1. It hands the raw path out through
 * CheminRole and the open state through EstOuvertRole. The delegate draws from those two roles,
 * not from the display text, putting a name line over a grey path line.
 */
#include "datafile/ui/FilesList.h"

#include "datafile/Chemins.h"
#include "kit/controls/ControlFonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>

void FilesListModel::setRows(const QList<QVariantMap> &rows)
{
    // A full reset rather than row inserts: attached views drop their selection and query every
    // row again.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void FilesListModel::setOpenFile(const QString &path)
{
    openFile_ = path;
    // Only the open state changes, so one dataChanged from row 0 to the last row over both columns
    // is enough; with no rows there is no valid range to emit.
    if (!rows_.isEmpty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 1));
}

// A flat table: only the invisible root has children.
int FilesListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int FilesListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant FilesListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Any section other than 0 gets the location title.
    return section == 0 ? QStringLiteral("Fichier") : QStringLiteral("Emplacement");
}

QVariant FilesListModel::data(const QModelIndex &index, int role) const
{
    // Refuses indexes past the end, which can be left over from before a reset shrank the list.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const QVariantMap &row = rows_.at(index.row());
    // Column 0 reads the name key and column 1 the path key; a missing key gives an empty path.
    const QString path = row.value(index.column() == 0 ? colonneNom() : colonneChemin()).toString();
    switch (role) {
    case Qt::DisplayRole:
        // Column 0 shows the file name, a newline, then the full path, e.g. "/a/b/paie.tm4" gives
        // "paie.tm4\n/a/b/paie.tm4". The delegate clears this text and draws from CheminRole
        // instead.
        return index.column() == 0 ? QFileInfo(path).fileName() + QLatin1Char('\n') + path : path;
    case Qt::ToolTipRole:
    case CheminRole:
        return path;
    case EstOuvertRole:
        // chemins::memeFichier, not string equality, decides which row is the open one.
        return chemins::memeFichier(path, openFile_);
    case Qt::ForegroundRole:
        // Only the name column turns olive; the path column keeps the palette colour.
        if (index.column() == 0 && chemins::memeFichier(path, openFile_))
            return couleurFichierOuvert();
        return {};
    default:
        return {};
    }
}

void FilesListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString path = index.data(FilesListModel::CheminRole).toString();
    const bool selected = opt.state & QStyle::State_Selected;
    // The background, selection and focus as the style draws them, without text.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Drawn with the text cleared, so the style's own text does not show beneath the two custom
    // lines.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    painter->save();
    // The text area sits 10 px in from the left, 8 from the right and 2 from the top and bottom.
    const QRect area = option.rect.adjusted(10, 2, -8, -2);
    // On a selected row the path uses the highlight text colour so it stays readable on the
    // selection; otherwise it is a fixed grey.
    const QColor grey = selected ? opt.palette.color(QPalette::HighlightedText) : QColor(0x80, 0x86, 0x8c);
    if (index.column() == 0) {
        const QFont nameFont = controlfonts::systemFont(18, true);
        const QFont pathFont = controlfonts::systemFont(12);
        const QFontMetrics nameMetrics(nameFont);
        const QFontMetrics pathMetrics(pathFont);
        const int total = nameMetrics.height() + pathMetrics.height();
        // Centres the 18-point name and the 12-point path as one block; when the block is taller
        // than the area, qMax makes it start at the area's top rather than above it.
        const int top = area.top() + qMax(0, (area.height() - total) / 2);
        QColor ink = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // The olive shows only on an unselected row; a selected open row uses the highlight text
        // colour.
        if (index.data(FilesListModel::EstOuvertRole).toBool() && !selected)
            ink = FilesListModel::couleurFichierOuvert();
        painter->setFont(nameFont);
        painter->setPen(ink);
        painter->drawText(QRect(area.left(), top, area.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, area.width()));
        painter->setFont(pathFont);
        painter->setPen(grey);
        painter->drawText(QRect(area.left(), top + nameMetrics.height(), area.width(), pathMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          pathMetrics.elidedText(path, Qt::ElideMiddle, area.width()));
    } else {
        const QFont pathFont = controlfonts::systemFont(12);
        painter->setFont(pathFont);
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(pathFont).elidedText(path, Qt::ElideMiddle, area.width()));
    }
    // The separator is drawn only on the right edge of the name column, on the full cell rectangle
    // rather than the padded area.
    if (verticalLines_ && index.column() == 0) {
        painter->setPen(QColor(0xd8, 0xdc, 0xe0));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    // Puts back the painter's font and pen for the next cell.
    painter->restore();
}

QSize FilesListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A fixed height of 40, the same as the view's fixed section size; the width still comes from
    // the base delegate.
    size.setHeight(40);
    return size;
}
