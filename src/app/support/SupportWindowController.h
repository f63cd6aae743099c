#pragma once
// The support window, "Informations et Support": a toolbar of three panes,
// help and support, about, and the companion application. The main window
// controller makes it once, on first use, and keeps it:
//
//   support = new SupportWindowController(controller);   // the about pane's delegate
//   QWidget *w = support->window();
//   windowplacement::centreOver(*w, mainWindow);
//   w->show(); w->raise(); w->activateWindow();

#include "app/WebPages.h"

#include <QObject>
#include <QPointer>

#include "app/ToolbarPanedWindow.h"

class SupportAboutViewController;
class SupportHelpViewController;
class SupportNuvraLiveViewController;

class controllerProtocol;

class SupportWindowController : public QObject {
    Q_OBJECT
public:
    explicit SupportWindowController(controllerProtocol *delegate, QObject *parent = nullptr);
    ~SupportWindowController() override;

    ToolbarPanedWindow *window();
    bool isWindowLoaded() const { return window_ != nullptr; }

    // Where the links are opened; the user's browser by default.
    void setUrlOpener(webpages::Opener opener);

    SupportHelpViewController *help() const { return help_; }
    SupportAboutViewController *about() const { return about_; }
    SupportNuvraLiveViewController *live() const { return live_; }

private:
    controllerProtocol *delegate_;
    webpages::Opener opener_ = webpages::desktopOpener();
    QPointer<ToolbarPanedWindow> window_;
    SupportHelpViewController *help_ = nullptr;
    SupportAboutViewController *about_ = nullptr;
    SupportNuvraLiveViewController *live_ = nullptr;
};
