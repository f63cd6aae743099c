#pragma once
// The application's main window: the toolbar, the left bar and the tab view
// of the screens, built by the main window controller, which it tells when it
// is resized, becomes active or is closed.

#include <QMainWindow>

class Controller;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Controller *controller, QWidget *parent = nullptr);

    // The path of the open dossier (an empty text when none is open).
    const QString &openFile() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Controller *controller_;
};
