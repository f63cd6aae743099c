#pragma once
// The management window of expense categories (stand-in until the window
// itself is built): an empty window with its title, and what the main window
// controller hands it.

#include <QString>
#include <QWidget>

class ChargesViewController;

class FeesCategoryManagementWindowController : public QWidget {
    Q_OBJECT
public:
    explicit FeesCategoryManagementWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    // The expenses screen, told to refill its category lists after a change.
    ChargesViewController *delegate() const { return delegate_; }
    void setDelegate(ChargesViewController *delegate) { delegate_ = delegate; }

private:
    QString file_;
    ChargesViewController *delegate_ = nullptr;
};
