#pragma once
// The main window's toolbar: items known by their identifiers, each showing a
// named image (ToolbarImages) and a label. The screens' items are selectable,
// one at a time, like the tabs they show; the others are plain buttons.

#include <QHash>
#include <QStringList>
#include <QToolBar>

class QAction;
class QActionGroup;

class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolbar(QWidget *parent = nullptr);

    // Appends an item. A selectable item stays highlighted while selected.
    QAction *addItem(const QString &identifier, const QString &label, const QString &imageName, bool selectable);
    void addFlexibleSpace();

    // nullptr for an unknown identifier.
    QAction *item(const QString &identifier) const;
    QString identifierOf(const QAction *item) const;
    QStringList itemIdentifiers() const { return order_; }

    // The identifier of the selected item; empty when none is.
    QString selectedItemIdentifier() const;
    // An empty or unknown identifier leaves no item selected.
    void setSelectedItemIdentifier(const QString &identifier);
    // An item that opened a window lets go of its pressed and hovered look:
    // the window came up under the pointer, which never left the item.
    void releaseItem(const QString &identifier);

    // The name of the image the item shows; empty for a picture set with setItemPicture.
    QString imageName(const QString &identifier) const;
    void setImage(const QString &identifier, const QString &imageName);
    // Shows a picture of the user's own (the profile photo) instead of a named image.
    void setItemPicture(const QString &identifier, const QIcon &picture);
    // An item whose label changes ("Nouveau", "Nouvelle", "Annuler") keeps the
    // width of its widest label: the items after it never slide under the pointer.
    void setItemLabels(const QString &identifier, const QStringList &labels);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

signals:
    // The user chose an item.
    void itemTriggered(const QString &identifier);

private:
    void keepItemWidths();

    QHash<QString, QAction *> items_;
    QStringList order_;
    QHash<QString, QStringList> labels_;
    QActionGroup *selection_ = nullptr;
};
