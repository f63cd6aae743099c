#pragma once
// The preferences window: a toolbar of four panes, behaviour, design,
// security and storage, titled "Préférences". The main window controller
// makes it once, on first use, and keeps it:
//
//   prefs = new PreferencesWindowController(controller, openFile, mainWindow);
//   prefs->setFile(openFile);        // each time it is shown ("" while locked)
//   windowplacement::centreOver(*prefs, mainWindow);
//   prefs->showWindow(controller);

#include "kit/ToolbarPanedWindow.h"

#include <QString>

class ComportementPrefsViewController;
class DesignPrefsViewController;
class SecurityPrefsViewController;
class StockagePrefsViewController;
class toolbarProtocol;

class PreferencesWindowController : public ToolbarPanedWindow {
    Q_OBJECT
public:
    // The design pane redraws the toolbar through the delegate (not owned).
    PreferencesWindowController(toolbarProtocol *delegate, const QString &file, QWidget *parent = nullptr);
    ~PreferencesWindowController() override;

    // Makes the window key and brings it to the front.
    void showWindow(QObject *sender = nullptr);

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
    QString file_;
    ComportementPrefsViewController *comportement_ = nullptr;
    DesignPrefsViewController *design_ = nullptr;
    SecurityPrefsViewController *security_ = nullptr;
    StockagePrefsViewController *stockage_ = nullptr;
};
