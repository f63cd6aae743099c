#pragma once
// The main window's tab view: one page per screen, each known by its
// identifier ("tabFichiers", "tabTDB", ...). No tab bar: the toolbar and the
// menus choose the page. Each item has a view of its own, in which the screen's
// view is installed, so that a pane can be laid over an item's view.

#include <QStackedWidget>
#include <QStringList>

class TabView : public QStackedWidget {
    Q_OBJECT
public:
    explicit TabView(QWidget *parent = nullptr);

    // Appends an item with an empty view; returns its index.
    int addItem(const QString &identifier);
    // Installs a screen's view in the item at that index (setView:).
    void setView(int index, QWidget *view);
    // The item's own view (the page), or nullptr.
    QWidget *itemView(int index) const;
    // The screen's view installed in the item, or nullptr.
    QWidget *installedView(int index) const;

    // -1 for an unknown identifier.
    int indexOfTabViewItemWithIdentifier(const QString &identifier) const;
    QString identifierAt(int index) const;
    const QStringList &identifiers() const { return identifiers_; }

    void selectTabViewItemWithIdentifier(const QString &identifier);
    void selectTabViewItemAtIndex(int index);
    // The selected item's identifier; empty when none.
    QString selectedIdentifier() const;

    // What the page on view needs: the window follows the screen shown, not
    // the largest screen ever built.
    QSize minimumSizeHint() const override;

signals:
    // A different item was selected.
    void didSelectTabViewItem(const QString &identifier);

private:
    QStringList identifiers_;
};
