#pragma once
// The paid-leave screen (stand-in until the screen itself is built): the
// interface the main window controller drives.

#include "kit/StandInScreen.h"

class filesProtocol;
class QComboBox;
class QDateEdit;
class SegmentedControl;

class CongesSpectaclesViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit CongesSpectaclesViewController(QWidget *parent = nullptr);

    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    // 0 contracts, 1 statistics, 2 graph.
    void switchBottomViews(QObject *sender);
    void initialiseGrillesConges();
    void congesPeriodeChange(QObject *sender);

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    // 0 the current leave year, 1 a custom period.
    QComboBox *congesPeriode() const { return congesPeriode_; }
    QDateEdit *periodFrom() const { return periodFrom_; }
    QDateEdit *periodTo() const { return periodTo_; }

private:
    filesProtocol *delegateFiles_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QComboBox *congesPeriode_ = nullptr;
    QDateEdit *periodFrom_ = nullptr;
    QDateEdit *periodTo_ = nullptr;
};
