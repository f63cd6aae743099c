#pragma once
// The preferences window: a toolbar of four panes, behaviour, design,
// security and storage, titled "Préférences". The main window controller
// makes it once, on first use, and keeps it:
//
//   prefs = new PreferencesWindowController(controller);   // the design pane's delegate
//   prefs->setFile(openFile);        // each time it is shown ("" while locked)
//   QWidget *w = prefs->window();    // built on first call
//   windowplacement::centreOver(*w, mainWindow);
//   w->show(); w->raise(); w->activateWindow();

#include <QObject>
#include <QPointer>

#include "app/ToolbarPanedWindow.h"
#include <QString>

class ComportementPrefsViewController;
class DesignPrefsViewController;
class SecurityPrefsViewController;
class StockagePrefsViewController;

class toolbarProtocol;

class PreferencesWindowController : public QObject {
    Q_OBJECT
public:
    explicit PreferencesWindowController(toolbarProtocol *delegate, QObject *parent = nullptr);
    ~PreferencesWindowController() override;

    // The window with its four panes, built on the first call.
    ToolbarPanedWindow *window();
    bool isWindowLoaded() const { return window_ != nullptr; }

    // The dossier the main window holds open, handed to the security pane.
    void setFile(const QString &file);
    const QString &file() const { return file_; }

    ComportementPrefsViewController *comportement() const { return comportement_; }
    DesignPrefsViewController *design() const { return design_; }
    SecurityPrefsViewController *security() const { return security_; }
    StockagePrefsViewController *stockage() const { return stockage_; }

signals:
    // The behaviour pane's "Vérifier les mises à jour..." button.
    void checkForUpdatesRequested();

private:
    toolbarProtocol *delegate_;
    QString file_;
    QPointer<ToolbarPanedWindow> window_;
    ComportementPrefsViewController *comportement_ = nullptr;
    DesignPrefsViewController *design_ = nullptr;
    SecurityPrefsViewController *security_ = nullptr;
    StockagePrefsViewController *stockage_ = nullptr;
};
