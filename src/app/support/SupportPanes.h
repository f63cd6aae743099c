#pragma once
// The three panes of the support window: links to help pages, the "about"
// pane with the version and the update check, and the companion application.
// Every link opens its page in the user's browser; a link whose address is
// not configured is shown disabled.

#include "kit/ToolbarPanedWindow.h"
#include "app/WebPages.h"

#include <QUrl>

class QLabel;
class QPushButton;
class controllerProtocol;

// The plain backgrounds of the "about" and companion panes.
class SupportAboutView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    static QColor backgroundColor();

protected:
    void paintEvent(QPaintEvent *event) override;
};

class SupportNuvraLiveView : public SupportAboutView {
    Q_OBJECT
public:
    using SupportAboutView::SupportAboutView;
};

// What the panes share: the page opener.
class SupportPane : public ToolbarPane {
    Q_OBJECT
public:
    using ToolbarPane::ToolbarPane;
    void setUrlOpener(webpages::Opener opener) { opener_ = std::move(opener); }

protected:
    // Opens a page; an invalid address opens nothing.
    void ouvre(const QUrl &url);
    // A link button, disabled when its address is not configured.
    QPushButton *lien(const QString &title, const char *name, const QUrl &url, QWidget *parent);

private:
    webpages::Opener opener_ = webpages::desktopOpener();
};

class SupportHelpViewController : public SupportPane {
    Q_OBJECT
public:
    explicit SupportHelpViewController(QWidget *parent = nullptr);

    QString identifier() const override { return QStringLiteral("SupportHelpViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Aide et Support"); }

    void iBookStore(QObject *sender = nullptr);
    void manual(QObject *sender = nullptr);
    void support(QObject *sender = nullptr);
    void webSite(QObject *sender = nullptr);
    void facebook(QObject *sender = nullptr);
    void twitter(QObject *sender = nullptr);
    void pinterest(QObject *sender = nullptr);

protected:
    void loadView() override;
};

class SupportAboutViewController : public SupportPane {
    Q_OBJECT
public:
    explicit SupportAboutViewController(QWidget *parent = nullptr);

    QString identifier() const override { return QStringLiteral("SupportAboutViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("A propos..."); }

    void setDelegateController(controllerProtocol *delegate) { delegateController_ = delegate; }
    controllerProtocol *delegateController() const { return delegateController_; }

    // Closes the support window, then runs the application menu's update check.
    void checkForUpdate(QObject *sender = nullptr);
    void openFacebook(QObject *sender = nullptr);

    QLabel *version() const { return version_; }
    QLabel *copyrightsLabel() const { return copyrightsLabel_; }

protected:
    void loadView() override;

private:
    controllerProtocol *delegateController_ = nullptr;
    QLabel *version_ = nullptr;
    QLabel *copyrightsLabel_ = nullptr;
};

class SupportNuvraLiveViewController : public SupportPane {
    Q_OBJECT
public:
    explicit SupportNuvraLiveViewController(QWidget *parent = nullptr);

    QString identifier() const override { return QStringLiteral("SupportNuvraLiveViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Tramelo Live"); }

    void openAppStore(QObject *sender = nullptr);
    void openPlayStore(QObject *sender = nullptr);

protected:
    void loadView() override;
};
