#pragma once
// A window whose toolbar switches between panes, as settings windows do: one
// checkable toolbar item per pane, showing the pane's image and label; choosing
// an item shows that pane and fits the window to it. The toolbar is out of the
// Tab chain: Ctrl+1 to Ctrl+9 choose the first nine panes from the keyboard,
// and the pane chosen in the active window has the keyboard in its first control.
//
// A pane builds its content the first time it is shown (loadView), so that a
// pane reads its data when the user first looks at it, not when the window is
// built.
//
//   auto *window = new ToolbarPanedWindow;
//   window->setWindowTitle(QStringLiteral("Profil"));
//   window->addPane(new EtatCivilViewController(file));
//   window->show();   // shows the first pane

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QActionGroup;
class QToolBar;
class QVBoxLayout;

class ToolbarPane : public QWidget {
    Q_OBJECT
public:
    explicit ToolbarPane(QWidget *parent = nullptr);

    // The pane's identity for its window: identifier, toolbar image and label.
    virtual QString identifier() const = 0;
    virtual QIcon toolbarItemImage() const = 0;
    virtual QString toolbarItemLabel() const = 0;

    bool isViewLoaded() const { return viewLoaded_; }
    // Builds the content once.
    void loadViewIfNeeded();
    // The window is closing: what is being edited is ended (and saved) now.
    virtual void commitEditing() {}

protected:
    virtual void loadView() = 0;

private:
    bool viewLoaded_ = false;
};

class ToolbarPanedWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolbarPanedWindow(QWidget *parent = nullptr);
    ~ToolbarPanedWindow() override;

    // The window owns its panes, listed in the order they are added.
    void addPane(ToolbarPane *pane);
    const QList<ToolbarPane *> &panes() const { return panes_; }
    ToolbarPane *pane(const QString &identifier) const;
    ToolbarPane *currentPane() const { return current_; }
    // Shows the pane (building its content first); an unknown identifier changes nothing.
    void selectPane(const QString &identifier);
    QToolBar *toolbar() const { return toolbar_; }

signals:
    void paneSelected(const QString &identifier);
    // Sent before the window closes, after the panes have ended their editing.
    void windowWillClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QToolBar *toolbar_;
    QActionGroup *actions_;
    QVBoxLayout *paneHost_;
    QList<ToolbarPane *> panes_;
    ToolbarPane *current_ = nullptr;
};
