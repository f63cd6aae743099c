/*
 * Implements the drop view around the file list. Dropped local files are merged into the "Files"
 * preference list, and the rows of the whole list go to the delegate. Drag enter, move and leave
 * keep highlight_ set only for an image drag, and paintEvent draws a grey frame while it is set. A
 * left press records its position and sets pressed_. Mouse move clears pressed_ once the pointer
 * has travelled the platform drag distance, so one press starts at most one copy drag of the
 * view's picture.
 */
#include "datafile/ui/FilesTab.h"

#include "datafile/Chemins.h"

#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

namespace {

QStringList cheminsDeposes(const QMimeData *mime)
{
    QStringList paths;
    // Only local file URLs are kept, so a drop holding only remote URLs gives an empty list, which
    // depose refuses.
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

QVariantMap rangee(const QString &path)
{
    // Both keys get the same path, as the list model reads them.
    return {{QStringLiteral("Filename"), path}, {QStringLiteral("FilepathOnly"), path}};
}

} // namespace

FilesTab::FilesTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilesTab"));
    // Without this, no drag or drop events reach the widget.
    setAcceptDrops(true);
}

bool FilesTab::accepteLeDepot(const QStringList &paths)
{
    if (paths.isEmpty())
        return false;
    // Only the first path is checked. suffix() is the text after the last dot, so "a.b.tm4" gives
    // "TM4", and a name with no dot gives an empty suffix, which is refused.
    const QString extension = QFileInfo(paths.first()).suffix().toUpper();
    return extension == QLatin1String("TM4") || extension == QLatin1String("NV3") || extension == QLatin1String("NVW");
}

bool FilesTab::depose(const QStringList &paths)
{
    if (!accepteLeDepot(paths))
        return false;
    const QString key = QStringLiteral("Files");
    QStringList known = prefs::readList(key);
    QList<QVariantMap> rows;
    QStringList canoniques;
    // Rows are rebuilt from the stored list in its stored order; new paths follow after them.
    for (const QString &path : std::as_const(known)) {
        rows.append(rangee(path));
        // Known paths are compared in the form chemins::canonique returns, so a path already known
        // under another spelling is not added twice.
        canoniques.append(chemins::canonique(path));
    }
    // Every dropped path joins the list once, whatever its extension.
    for (const QString &path : paths) {
        const QString canonique = chemins::canonique(path);
        if (canoniques.contains(canonique))
            continue;
        canoniques.append(canonique);
        // The canonical form, not the dropped spelling, is what gets stored and shown.
        known.append(canonique);
        rows.append(rangee(canonique));
    }
    // The preference is written even when every dropped path was already known.
    prefs::writeList(key, known);
    settings::store().sync();
    // With no delegate the preference still changes, but no rows are handed on.
    if (delegate_)
        delegate_->addFilesToTableView(rows);
    return true;
}

void FilesTab::setHighlight(bool highlight)
{
    // Skips the repaint when the state does not change.
    if (highlight_ == highlight)
        return;
    highlight_ = highlight;
    update();
}

void FilesTab::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    // The frame lights only for an image drag that allows copying, and that drag is forced to a
    // copy.
    if (mime->hasImage() && (event->possibleActions() & Qt::CopyAction)) {
        setHighlight(true);
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    // Dragged files: the drop itself decides.
    if (mime->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void FilesTab::dragMoveEvent(QDragMoveEvent *event)
{
    // The highlight stands for the image drag accepted on enter, so each move keeps it a copy.
    if (highlight_) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void FilesTab::dragLeaveEvent(QDragLeaveEvent *event)
{
    setHighlight(false);
    QWidget::dragLeaveEvent(event);
}

void FilesTab::dropEvent(QDropEvent *event)
{
    // The frame goes before the paths are examined, whether or not the drop is taken. An image
    // drag without local file URLs reaches depose with an empty list and is ignored.
    setHighlight(false);
    if (depose(cheminsDeposes(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FilesTab::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!highlight_)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::gray, 5));
    painter.setBrush(Qt::NoBrush);
    // The 5-px pen is centred on the rectangle's edge; insetting by half its width keeps the whole
    // frame inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
}

void FilesTab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Only the left button arms a drag.
        pressed_ = true;
        pressPosition_ = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void FilesTab::mouseMoveEvent(QMouseEvent *event)
{
    // Distance from the press in Manhattan terms, e.g. a press at (10,10) and a move to (14,13)
    // give 7; the drag starts once this reaches QApplication::startDragDistance().
    if (pressed_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressPosition_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before startDrag, so later moves of the same press do not start another drag.
        pressed_ = false;
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FilesTab::startDrag()
{
    // A copy of the view: a PDF picture of its bounds, with the picture and
    // the application's own type offered empty.
    const QPixmap picture = grab();
    QByteArray pdf;
    {
        // The buffer, writer and painter live in this block, so the painter has ended and the PDF
        // is complete in pdf before it goes on the mime data.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 72 dpi one device unit is one point, so a page of width() by height() points maps the
        // widget's pixels one to one.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(width(), height()), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.drawPixmap(QRect(QPoint(), size()), picture);
    }
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("application/pdf"), pdf);
    mime->setData(QStringLiteral("image/tiff"), QByteArray());
    mime->setData(pasteboardType(), QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // The drag image is a third of the widget's width, and at least 1 px so a very narrow widget
    // still gives a valid pixmap.
    drag->setPixmap(picture.scaledToWidth(qMax(1, width() / 3), Qt::SmoothTransformation));
    // exec blocks until the drag ends, offering only a copy.
    drag->exec(Qt::CopyAction);
}
