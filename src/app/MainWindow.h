#pragma once
// The application's main window: the toolbar, the left bar and the tab view
// of the screens, built by the main window controller, which it tells when it
// is resized, becomes active or is closed.

#include <QMainWindow>
#include <QMargins>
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
    // Sizes the window for its first showing, centred in the screen's free
    // area with its frame; once shown, the frame the desktop gave it is kept
    // within that area too.
    void placeOnScreen();

    // The first geometry: 1280 by 800 when the free area leaves room for it
    // and its frame, less otherwise, never below the minimum; the frame
    // centred within the area. `frame`: the desktop's frame around the
    // window; none known, room for a title bar above it.
    static QRect firstGeometry(const QRect &area, const QSize &minimum, const QMargins &frame = QMargins());
    // The minimum size: 1024 by 640, or what the screens' controls need when
    // that is more, never more than the free area less the frame.
    static QSize minimumFor(const QSize &needed, const QRect &area, const QMargins &frame = QMargins());

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The frame the desktop adds around the window; none while not known.
    QMargins knownFrame() const;
    void followLayoutMinimum();
    void keepGrowthOnScreen();
    void keepFrameOnScreen();

    Controller *controller_;
    QRect screenArea_;
    // Placed before the desktop told the size of its frame: kept within the
    // screen once it has.
    bool frameAwaited_ = false;
};
