#pragma once
// The paid-leave screen (stand-in until the screen itself is built): the
// interface the main window controller drives. Each showing restores the
// period pop-up and the remembered period of the dossier (today without one).

#include "kit/StandInScreen.h"

class QComboBox;
class QDateEdit;

class CongesSpectaclesViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit CongesSpectaclesViewController(QWidget *parent = nullptr);

    // 0 contracts, 1 statistics, 2 graph.
    void switchBottomViews(QObject *sender) override;
    void initialiseGrillesConges();
    void congesPeriodeChange(QObject *sender);

    // 0 the current leave year, 1 a custom period.
    QComboBox *congesPeriode() const { return congesPeriode_; }
    QDateEdit *periodFrom() const { return periodFrom_; }
    QDateEdit *periodTo() const { return periodTo_; }

protected:
    void prepare(QObject *sender) override;

private:
    QComboBox *congesPeriode_ = nullptr;
    QDateEdit *periodFrom_ = nullptr;
    QDateEdit *periodTo_ = nullptr;
};
