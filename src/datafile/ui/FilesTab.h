#pragma once
// The file manager's drop view: dossier files dropped on it join the known
// files list. It also lends itself as a drag source (a picture of itself).

#include <QList>
#include <QVariantMap>
#include <QWidget>

// What the drop view asks of the file manager.
class testProtocol {
public:
    virtual ~testProtocol() = default;
    // Replaces every row of the list with these and shows them.
    virtual void addFilesToTableView(const QList<QVariantMap> &rows) = 0;
};

class FilesTab : public QWidget {
    Q_OBJECT
public:
    explicit FilesTab(QWidget *parent = nullptr);

    // The application's own drag type.
    static QString pasteboardType() { return QStringLiteral("application/x-tramelo-fichiers"); }
    // A drop is taken when the extension of its first file is one of a dossier
    // ("tm4", "nv3", "nvw", in any case).
    static bool accepteLeDepot(const QStringList &paths);

    testProtocol *delegate() const { return delegate_; }
    void setDelegate(testProtocol *delegate) { delegate_ = delegate; }
    bool highlight() const { return highlight_; }

    // Adds the dropped paths to the known files list ("Files"), each once,
    // after those already known, and hands the delegate the rows of the whole
    // list. False when the drop is refused (nothing changes).
    bool depose(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setHighlight(bool highlight);
    void startDrag();

    testProtocol *delegate_ = nullptr;
    bool highlight_ = false;
    QPoint pressPosition_;
    bool pressed_ = false;
};
