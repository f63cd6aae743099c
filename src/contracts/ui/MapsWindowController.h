#pragma once
// The route window: the driving route from the user's home to an employer,
// with its distance and time, or either address alone on the map. The
// employers screen keeps one and hands it fresh values each time it opens it;
// the route page is built again each time the window becomes the key window.

#include <QMainWindow>
#include <QString>

class QLabel;
class RVSwitch;
class SegmentedControl;
class VueCarte;

class MapsWindowController : public QMainWindow {
    Q_OBJECT
public:
    explicit MapsWindowController(QWidget *parent = nullptr);
    ~MapsWindowController() override;

    double latitude() const { return latitude_; }
    void setLatitude(double v) { latitude_ = v; }
    double longitude() const { return longitude_; }
    void setLongitude(double v) { longitude_ = v; }
    const QString &adresseDomicile() const { return adresseDomicile_; }
    void setAdresseDomicile(const QString &v) { adresseDomicile_ = v; }
    const QString &adresseDestination() const { return adresseDestination_; }
    void setAdresseDestination(const QString &v) { adresseDestination_ = v; }
    const QString &file() const { return file_; }
    void setFile(const QString &v) { file_ = v; }

    // Normal level, centred over the main window, in front and key; the route page follows.
    void present(QWidget *over);

    // The traffic switch's action: builds and loads the route page.
    void switchLayers();
    void windowDidBecomeKey() { switchLayers(); }
    // bttnChoice's action: 0 the home address, 1 the route, 2 the employer's address.
    void mapChoice();
    void geolocalisationDomicile();
    void geolocalisationDestination();
    // Called by the route page: shows its distance and time.
    void computeDistanceTime();

    VueCarte *webView() const { return webView_; }
    QLabel *labelTrajets() const { return labelTrajets_; }
    RVSwitch *switchTraffic() const { return switchTraffic_; }
    QLabel *distanceLabel() const { return distanceLabel_; }
    QLabel *timeLabel() const { return timeLabel_; }
    SegmentedControl *bttnChoice() const { return bttnChoice_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    double latitude_ = 0;
    double longitude_ = 0;
    QString adresseDomicile_ = QStringLiteral("");
    QString adresseDestination_ = QStringLiteral("");
    QString file_ = QStringLiteral("");

    VueCarte *webView_ = nullptr;
    QLabel *labelTrajets_ = nullptr;
    RVSwitch *switchTraffic_ = nullptr;
    QLabel *distanceLabel_ = nullptr;
    QLabel *timeLabel_ = nullptr;
    SegmentedControl *bttnChoice_ = nullptr;
};
