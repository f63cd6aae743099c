/*
 * Builds the support window on the first call to window() and returns the same one afterwards,
 * with the three panes created then and the about pane given the delegate. setUrlOpener keeps the
 * opener and passes it to whichever panes exist, so it may be called before or after the window is
 * built.
 */
#include "app/support/SupportWindowController.h"

#include "app/ToolbarPanedWindow.h"
#include "app/support/SupportPanes.h"

SupportWindowController::SupportWindowController(controllerProtocol *delegate, QObject *parent)
    : QObject(parent), delegate_(delegate)
{
}

// The window is made without a parent, so it is deleted here; QPointer yields null if it was
// destroyed already.
SupportWindowController::~SupportWindowController() { delete window_.data(); }

ToolbarPanedWindow *SupportWindowController::window()
{
    if (window_)
        return window_;
    auto *window = new ToolbarPanedWindow;
    window_ = window;
    window->setObjectName(QStringLiteral("SupportWindowController"));
    window->setWindowTitle(QStringLiteral("Informations et Support"));
    help_ = new SupportHelpViewController;
    about_ = new SupportAboutViewController;
    about_->setDelegateController(delegate_);
    live_ = new SupportNuvraLiveViewController;
    // An opener set before the panes existed only reached opener_; this hands it to the new panes.
    setUrlOpener(opener_);
    window->addPane(help_);
    window->addPane(about_);
    window->addPane(live_);
    window->selectPane(help_->identifier());
    return window;
}

void SupportWindowController::setUrlOpener(webpages::Opener opener)
{
    opener_ = std::move(opener);
    for (SupportPane *pane : {static_cast<SupportPane *>(help_), static_cast<SupportPane *>(about_),
                              static_cast<SupportPane *>(live_)}) {
        if (pane)
            pane->setUrlOpener(opener_);
    }
}
