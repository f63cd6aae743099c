/*
 * Builds the three-pane support window. The help, about and companion panes are made, added in
 * that order, and the help pane is selected first. Only the about pane gets the delegate, which it
 * uses as its controller. showWindow ignores its sender and shows, raises and activates the
 * window.
 */
#include "app/windows/SupportWindowController.h"

#include "app/support/SupportPanes.h"

SupportWindowController::SupportWindowController(controllerProtocol *delegate, QWidget *parent)
    : ToolbarPanedWindow(parent)
{
    setObjectName(QStringLiteral("SupportWindowController"));
    setWindowTitle(QStringLiteral("Informations et Support"));
    help_ = new SupportHelpViewController;
    about_ = new SupportAboutViewController;
    about_->setDelegateController(delegate);
    live_ = new SupportNuvraLiveViewController;
    addPane(help_);
    addPane(about_);
    addPane(live_);
    selectPane(help_->identifier());
}

SupportWindowController::~SupportWindowController() = default;

void SupportWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}

// The same opener goes to all three panes through their common SupportPane base, so every link in
// the window opens the same way.
void SupportWindowController::setUrlOpener(webpages::Opener opener)
{
    for (SupportPane *pane : {static_cast<SupportPane *>(help_), static_cast<SupportPane *>(about_),
                              static_cast<SupportPane *>(live_)})
        pane->setUrlOpener(opener);
}
