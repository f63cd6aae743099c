#pragma once
// The new-period assistant (stand-in until the window itself is built): an
// empty window with its title, and what the main window controller hands it.

#include <QString>
#include <QWidget>

class DashboardViewController;

class NewPeriodAssistantWindowController : public QWidget {
    Q_OBJECT
public:
    explicit NewPeriodAssistantWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    // The dashboard, refreshed after a period is created.
    DashboardViewController *delegate() const { return delegate_; }
    void setDelegate(DashboardViewController *delegate) { delegate_ = delegate; }
    void showWindow(QObject *sender);

private:
    QString file_;
    DashboardViewController *delegate_ = nullptr;
};
