#pragma once
// The new-period assistant: a start and an end date, a note and three day
// counts (paid leave, wage franchise, waiting days); creating the period adds
// a row to the dossier's periods and, while the profile switch is on, records
// the start, the reference daily wage and the daily rate in the profile. The
// dashboard is then told to refresh; the new period does not become the
// current one. Each opener keeps its own instance; the set-up runs again when
// a showing brings another dossier.

#include <QDate>
#include <QString>
#include <QWidget>

class ChampDate;
class QLabel;
class QLineEdit;
class QPushButton;
class RVSwitch;
class tdbProtocol;

class NewPeriodAssistantWindowController : public QWidget {
    Q_OBJECT
public:
    explicit NewPeriodAssistantWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    // The dashboard, refreshed after a period is created.
    tdbProtocol *delegate() const { return delegate_; }
    void setDelegate(tdbProtocol *delegate) { delegate_ = delegate; }
    // The day the proposed dates start from (today unless set).
    void setAujourdhui(const QDate &date) { aujourdhui_ = date; }
    void showWindow(QObject *sender);

    void createNewPeriod(QObject *sender);
    void startDateWillChange();

    ChampDate *startDate() const { return startDate_; }
    ChampDate *endDate() const { return endDate_; }
    QLineEdit *note() const { return note_; }
    QLineEdit *conges() const { return conges_; }
    QLineEdit *franchiseSalaires() const { return franchiseSalaires_; }
    QLineEdit *delaiAttente() const { return delaiAttente_; }
    QLineEdit *SRJ() const { return SRJ_; }
    QLabel *srjLabel() const { return srjLabel_; }
    QLineEdit *allocation() const { return allocation_; }
    RVSwitch *autoUpdate() const { return autoUpdate_; }
    QPushButton *createButton() const { return createButton_; }

private:
    void prepare();
    QDate aujourdhui() const { return aujourdhui_.isValid() ? aujourdhui_ : QDate::currentDate(); }

    QString file_;
    QString preparedFor_;
    bool prepared_ = false;
    tdbProtocol *delegate_ = nullptr;
    QDate aujourdhui_;

    ChampDate *startDate_ = nullptr;
    ChampDate *endDate_ = nullptr;
    QLineEdit *note_ = nullptr;
    QLineEdit *conges_ = nullptr;
    QLineEdit *franchiseSalaires_ = nullptr;
    QLineEdit *delaiAttente_ = nullptr;
    QLineEdit *SRJ_ = nullptr;
    QLabel *srjLabel_ = nullptr;
    QLineEdit *allocation_ = nullptr;
    RVSwitch *autoUpdate_ = nullptr;
    QPushButton *createButton_ = nullptr;
};
