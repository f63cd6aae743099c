/*
 * Builds the preferences window on demand and keeps it. window() makes the window and its four
 * panes on the first call and returns the same window afterwards. setFile can come before or after
 * that call, because the path waits in file_ until the security pane exists.
 */
#include "app/preferences/PreferencesWindowController.h"

#include "app/ToolbarPanedWindow.h"
#include "app/preferences/ComportementPrefsViewController.h"
#include "app/preferences/DesignPrefsViewController.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/preferences/StockagePrefsViewController.h"

PreferencesWindowController::PreferencesWindowController(toolbarProtocol *delegate, QObject *parent)
    : QObject(parent), delegate_(delegate)
{
}

// window_ is a QPointer, so a window already destroyed elsewhere leaves it null and this delete
// does nothing.
PreferencesWindowController::~PreferencesWindowController() { delete window_.data(); }

ToolbarPanedWindow *PreferencesWindowController::window()
{
    if (window_)
        return window_;
    auto *window = new ToolbarPanedWindow;
    window_ = window;
    window->setObjectName(QStringLiteral("PreferencesWindowController"));
    window->setWindowTitle(QStringLiteral("Préférences"));

    comportement_ = new ComportementPrefsViewController;
    design_ = new DesignPrefsViewController;
    design_->setDelegate(delegate_);
    security_ = new SecurityPrefsViewController;
    // file_ may have been set before this first call, so the pane gets it here.
    security_->setFile(file_);
    stockage_ = new StockagePrefsViewController;
    window->addPane(comportement_);
    window->addPane(design_);
    window->addPane(security_);
    window->addPane(stockage_);
    connect(comportement_, &ComportementPrefsViewController::checkForUpdatesRequested, this,
            &PreferencesWindowController::checkForUpdatesRequested);
    window->selectPane(comportement_->identifier());
    return window;
}

void PreferencesWindowController::setFile(const QString &file)
{
    file_ = file;
    if (security_)
        security_->setFile(file);
}
