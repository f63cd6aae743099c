/*
 * Sets up the preferences window as four panes in a toolbar-paned window, with the behaviour pane
 * selected on opening. Only the design pane receives the toolbar delegate, and only the security
 * pane receives the open file. setFile keeps that pane in step when the file changes. The
 * behaviour pane's request to check for updates is re-emitted as this window's own signal.
 */
#include "app/windows/PreferencesWindowController.h"

#include "app/preferences/ComportementPrefsViewController.h"
#include "app/preferences/DesignPrefsViewController.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/preferences/StockagePrefsViewController.h"

PreferencesWindowController::PreferencesWindowController(toolbarProtocol *delegate, const QString &file,
                                                         QWidget *parent)
    : ToolbarPanedWindow(parent), file_(file)
{
    setObjectName(QStringLiteral("PreferencesWindowController"));
    setWindowTitle(QStringLiteral("Préférences"));

    comportement_ = new ComportementPrefsViewController;
    design_ = new DesignPrefsViewController;
    design_->setDelegate(delegate);
    security_ = new SecurityPrefsViewController;
    // The file is passed through the constructor as well as by setFile, so the security pane has
    // it before the window is first shown.
    security_->setFile(file_);
    stockage_ = new StockagePrefsViewController;
    addPane(comportement_);
    addPane(design_);
    addPane(security_);
    addPane(stockage_);
    connect(comportement_, &ComportementPrefsViewController::checkForUpdatesRequested, this,
            &PreferencesWindowController::checkForUpdatesRequested);
    // Selecting after all addPane calls ensures the identifier belongs to a pane already added.
    selectPane(comportement_->identifier());
}

PreferencesWindowController::~PreferencesWindowController() = default;

void PreferencesWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}

void PreferencesWindowController::setFile(const QString &file)
{
    file_ = file;
    security_->setFile(file);
}
