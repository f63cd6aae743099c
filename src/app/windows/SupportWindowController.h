#pragma once
// The support window, "Informations et Support": a toolbar of three panes,
// help and support, about, and the companion application. The main window
// controller makes it once, on first use, and keeps it:
//
//   support = new SupportWindowController(controller, mainWindow);   // the about pane's delegate
//   windowplacement::centreOver(*support, mainWindow);
//   support->showWindow(controller);

#include "kit/ToolbarPanedWindow.h"
#include "app/WebPages.h"

class SupportAboutViewController;
class SupportHelpViewController;
class SupportNuvraLiveViewController;
class controllerProtocol;

class SupportWindowController : public ToolbarPanedWindow {
    Q_OBJECT
public:
    explicit SupportWindowController(controllerProtocol *delegate, QWidget *parent = nullptr);
    ~SupportWindowController() override;

    // Makes the window key and brings it to the front.
    void showWindow(QObject *sender = nullptr);

    // Where the links are opened; the user's browser by default.
    void setUrlOpener(webpages::Opener opener);

    SupportHelpViewController *help() const { return help_; }
    SupportAboutViewController *about() const { return about_; }
    SupportNuvraLiveViewController *live() const { return live_; }

private:
    SupportHelpViewController *help_ = nullptr;
    SupportAboutViewController *about_ = nullptr;
    SupportNuvraLiveViewController *live_ = nullptr;
};
