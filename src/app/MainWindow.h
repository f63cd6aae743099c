#pragma once
// The application's main window: the toolbar, the left bar and the tab view
// of the screens, built by the main window controller, which it tells when it
// is resized, becomes active or is closed.

#include <QMainWindow>
#include <QRect>

class Controller;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Controller *controller, QWidget *parent = nullptr);

    // The path of the open dossier (an empty text when none is open).
    const QString &openFile() const;

    // The free area of the screen the window is on (its available geometry
    // unless set; tests set it).
    QRect screenArea() const;
    void setScreenArea(const QRect &area) { screenArea_ = area; }
    // Sizes the window for its first showing, centred in the screen's free area.
    void placeOnScreen();

    // The first geometry: 1280 by 800 when the free area leaves room for it
    // and a title bar, less otherwise, never below the minimum; centred.
    static QRect firstGeometry(const QRect &area, const QSize &minimum);
    // The minimum size: 1024 by 640, or what the screens' controls need when
    // that is more, never more than the free area.
    static QSize minimumFor(const QSize &needed, const QRect &area);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void followLayoutMinimum();
    void keepGrowthOnScreen();

    Controller *controller_;
    QRect screenArea_;
};
