/*
 * Builds the route window: a top row with the destination label, a three-segment choice and a
 * traffic switch, the map view in the middle, and distance and time labels at the bottom. The
 * window keeps the coordinates, both addresses and the file as plain fields; the caller sets them
 * and then calls present. Each time the window becomes active, changeEvent goes through
 * windowDidBecomeKey to switchLayers, which reloads the route. The map later signals
 * computeDistanceTime, and its answer fills the two bottom labels.
 */
#include "contracts/ui/MapsWindowController.h"

#include "base/Functions.h"
#include "contracts/EmployeursFiche.h"
#include "contracts/PagesCarte.h"
#include "contracts/ui/VueCarte.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/platform/Entier.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Indices of bttnChoice_'s segments, in the order of the labels set in the constructor.
constexpr int SegmentDomicile = 0;
constexpr int SegmentTrajet = 1;
constexpr int SegmentDestination = 2;

// Plain text, so an address or a distance holding markup characters is shown as typed and not read
// as rich text.
QLabel *libelle(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

MapsWindowController::MapsWindowController(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MapsWindowController"));
    setWindowTitle(QStringLiteral("Trajets"));

    auto *contenu = new QWidget(this);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(12, 10, 12, 10);
    colonne->setSpacing(8);

    auto *haut = new QHBoxLayout;
    labelTrajets_ = libelle(QString(), contenu);
    // An ignored horizontal size lets a long destination shrink the label rather than widen the
    // window; the stretch factor of 1 gives it the spare width.
    labelTrajets_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    haut->addWidget(labelTrajets_, 1);
    bttnChoice_ = new SegmentedControl(contenu);
    bttnChoice_->setLabels({QStringLiteral("Domicile"), QStringLiteral("Trajet"), QStringLiteral("Employeur")});
    // Opens on the route segment, which is the page switchLayers loads.
    bttnChoice_->setSelectedSegment(SegmentTrajet);
    haut->addWidget(bttnChoice_);
    haut->addSpacing(16);
    haut->addWidget(libelle(QStringLiteral("Trafic"), contenu));
    switchTraffic_ = new RVSwitch(contenu);
    switchTraffic_->setFixedSize(42, 24);
    haut->addWidget(switchTraffic_);
    colonne->addLayout(haut);

    webView_ = new VueCarte(true, contenu);
    colonne->addWidget(webView_, 1);

    auto *bas = new QHBoxLayout;
    bas->addWidget(libelle(QStringLiteral("Distance :"), contenu));
    distanceLabel_ = libelle(QString(), contenu);
    distanceLabel_->setMinimumWidth(90);
    bas->addWidget(distanceLabel_);
    bas->addSpacing(24);
    bas->addWidget(libelle(QStringLiteral("Durée :"), contenu));
    timeLabel_ = libelle(QString(), contenu);
    timeLabel_->setMinimumWidth(90);
    bas->addWidget(timeLabel_);
    bas->addStretch(1);
    colonne->addLayout(bas);
    setCentralWidget(contenu);

    connect(switchTraffic_, &RVSwitch::action, this, &MapsWindowController::switchLayers);
    connect(bttnChoice_, &SegmentedControl::action, this, &MapsWindowController::mapChoice);
    connect(webView_, &VueCarte::computeDistanceTime, this, &MapsWindowController::computeDistanceTime);
    resize(900, 640);
}

MapsWindowController::~MapsWindowController() = default;

void MapsWindowController::present(QWidget *over)
{
    windowplacement::setLevel(*this, windowplacement::NormalLevel);
    // With no anchor widget, a null window is passed to centreOver.
    windowplacement::centreOver(*this, over ? over->window() : nullptr);
    // Read before show and activateWindow, since afterwards the window would count as active in
    // both cases.
    const bool dejaActive = isVisible() && isActiveWindow();
    show();
    raise();
    activateWindow();
    // Already key: no activation will come to rebuild the page with the new values.
    if (dejaActive)
        switchLayers();
}

// ActivationChange comes both on gaining and on losing focus; the isActiveWindow test keeps only
// the gain.
void MapsWindowController::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowDidBecomeKey();
}

void MapsWindowController::switchLayers()
{
    labelTrajets_->setText(QStringLiteral("Destination : %1").arg(adresseDestination_));
    // Puts the control back on the route, so it matches the page whether the call came from the
    // switch, from activation or from present.
    bttnChoice_->setSelectedSegment(SegmentTrajet);
    // The page is built from the preferences, the stored coordinates and the home address, with
    // traffic only while the switch is on.
    webView_->afficheItineraire(cartes::configurationDesPreferences(), latitude_, longitude_, adresseDomicile_,
                                switchTraffic_->isOn());
}

void MapsWindowController::mapChoice()
{
    // With no dossier file, an alert with a single "Fermer" button is shown and no page is loaded.
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Trajets"), employeurs::messageAucunFichier,
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    const int segment = bttnChoice_->selectedSegment();
    if (segment == SegmentDomicile)
        geolocalisationDomicile();
    else if (segment == SegmentTrajet)
        switchLayers();
    else if (segment == SegmentDestination)
        geolocalisationDestination();
    // Any segment other than the route turns the traffic switch off; choosing the route keeps its
    // state.
    if (segment != SegmentTrajet)
        switchTraffic_->setOn(false);
}

void MapsWindowController::geolocalisationDomicile()
{
    webView_->afficheGeocodage(cartes::configurationDesPreferences(), adresseDomicile_);
}

void MapsWindowController::geolocalisationDestination()
{
    webView_->afficheGeocodage(cartes::configurationDesPreferences(), adresseDestination_);
}

void MapsWindowController::computeDistanceTime()
{
    // Answered by the map, a child of the window, also as it goes.
    const Entier<MapsWindowController> garde(this);
    // The callback touches the labels only while garde.get() still yields the window; a null
    // result ends it without effect.
    webView_->litDistanceEtTemps([garde](const QString &distance, const QString &temps) {
        MapsWindowController *fenetre = garde.get();
        if (!fenetre)
            return;
        fenetre->timeLabel_->setText(temps);
        fenetre->distanceLabel_->setText(distance);
    });
}
