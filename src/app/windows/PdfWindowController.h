#pragma once
// The PDF dossier window: sixteen switches, one per section, a scope control
// that turns them all on or off, and the generate button, which hands the
// choice to the delegate (the main window controller, or the PdfDossier it
// keeps). The main window controller makes it on first use and keeps it; the
// switches keep what the user set across closings.
//
//   auto *pdfWindow = new PdfWindowController(mainWindow);   // once
//   pdfDossier.afficheFenetrePDF(*pdfWindow, mainWindow);     // each time

#include <QList>
#include <QWidget>

#include <array>

class pdfProtocol;
class QPushButton;

class RVSwitch;
class SegmentedControl;

class PdfWindowController : public QWidget {
    Q_OBJECT
public:
    explicit PdfWindowController(QWidget *parent = nullptr);
    ~PdfWindowController() override;

    void setDelegate(pdfProtocol *delegate) { delegate_ = delegate; }
    pdfProtocol *delegate() const { return delegate_; }

    // Makes the window key and brings it to the front.
    void showWindow(QObject *sender = nullptr);

    // Segment 0 turns every switch on, segment 1 every switch off.
    void scopeHasChanged(QObject *sender = nullptr);
    // Hands the sixteen states (1 on, 0 off) to the delegate; the window stays open.
    void generate(QObject *sender = nullptr);

    // The switches, in the order of the sections.
    RVSwitch *sectionSwitch(int index) const;
    RVSwitch *poleEmploiAnalysis() const { return sectionSwitch(0); }
    RVSwitch *csActualPeriod() const { return sectionSwitch(1); }
    RVSwitch *csPreviousPeriod() const { return sectionSwitch(2); }
    RVSwitch *taxPeriod() const { return sectionSwitch(3); }
    RVSwitch *feesAll() const { return sectionSwitch(4); }
    RVSwitch *feesPeriod() const { return sectionSwitch(5); }
    RVSwitch *feesYear() const { return sectionSwitch(6); }
    RVSwitch *activityEmployers() const { return sectionSwitch(7); }
    RVSwitch *activityContratsPlanifies() const { return sectionSwitch(8); }
    RVSwitch *informations() const { return sectionSwitch(9); }
    RVSwitch *activityFromOuvertureDroits() const { return sectionSwitch(10); }
    RVSwitch *poleEmploiActualisationActualMonth() const { return sectionSwitch(11); }
    RVSwitch *poleEmploiActualisationPreviousMonth() const { return sectionSwitch(12); }
    RVSwitch *ssAll() const { return sectionSwitch(13); }
    RVSwitch *ssPeriod() const { return sectionSwitch(14); }
    RVSwitch *ssYear() const { return sectionSwitch(15); }
    SegmentedControl *scopeButton() const { return scopeButton_; }
    QPushButton *generateButton() const { return generateButton_; }

    // The states of the sixteen switches, 1 on and 0 off.
    QList<qint64> choice() const;

private:
    void windowDidLoad();

    pdfProtocol *delegate_ = nullptr;
    std::array<RVSwitch *, 16> switches_{};
    SegmentedControl *scopeButton_ = nullptr;
    QPushButton *generateButton_ = nullptr;
};
