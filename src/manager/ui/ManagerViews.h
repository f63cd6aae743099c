#pragma once
// The employees grid and the structures outline of the manager screen, with
// the drag of an employee onto a structure. A drag carries a type of this
// application's own and starts only from the employees grid; a drop elsewhere
// than on a structure, or of anything else, is refused.

#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

class GrilleEmployes : public QTableWidget {
    Q_OBJECT
public:
    static QString typeMime();
    explicit GrilleEmployes(QWidget *parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTableWidgetItem *> &items) const override;
};

class ArbreStructures : public QTreeWidget {
    Q_OBJECT
public:
    // Roles of the items' data: the row's id, and whether it is a structure.
    static constexpr int RoleId = Qt::UserRole;
    static constexpr int RoleStructure = Qt::UserRole + 1;

    explicit ArbreStructures(QWidget *parent = nullptr);
    // Decides a drop: the data, the row under the drop (invalid over the
    // empty area) and where the drag came from. True when it was taken.
    void setDepot(std::function<bool(const QMimeData *, QTreeWidgetItem *, QObject *)> depot)
    {
        depot_ = std::move(depot);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::function<bool(const QMimeData *, QTreeWidgetItem *, QObject *)> depot_;
};
