#pragma once
// The security pane of the preferences: the monthly-declaration alert days,
// the delay after which an unpaid contract raises an alert, the backup
// reminder and the form of backup names, and the question before a file is
// removed from the list. Every control is written as soon as it changes.
//
// The pane works on the dossier the main window holds open: the window hands
// it the open file each time it is shown ("" when none is open or while the
// open dossier is locked). The delays come from that dossier and the sample
// backup name is made for it.

#include "kit/ToolbarPanedWindow.h"

#include <QDate>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class RVSwitch;

class SecurityPrefsViewController : public ToolbarPane {
    Q_OBJECT
public:
    explicit SecurityPrefsViewController(QWidget *parent = nullptr);
    ~SecurityPrefsViewController() override;

    QString identifier() const override { return QStringLiteral("SecurityPrefsViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Sécurité"); }

    // The open dossier; once the view is loaded, its delays and the sample
    // name are read again.
    void setFile(const QString &file);
    const QString &file() const { return file_; }
    // The day the date orders are shown for (today unless set; tests).
    void setToday(const QDate &day) { today_ = day; }
    QDate today() const;

    void saveAlertsActivated(QObject *sender = nullptr);
    void saveAlertsFromTo(QObject *sender = nullptr);
    void saveContractsAlertRate(QObject *sender = nullptr);
    void saveSaveActivated(QObject *sender = nullptr);
    // Stores the name switch or the date order that sent it, then shows the
    // sample name in the group's title.
    void prefsFichierSauvegarde(QObject *sender = nullptr);
    void saveDeleteAlerts(QObject *sender = nullptr);
    // The days field has ended editing.
    void controlTextDidEndEditing(QObject *sender = nullptr);

    QComboBox *alertsFrom() const { return alertsFrom_; }
    QComboBox *alertsTo() const { return alertsTo_; }
    QComboBox *contractsAlertRate() const { return contractsAlertRate_; }
    QSpinBox *saveDaysNb() const { return saveDaysNb_; }
    QComboBox *saveDateFormat() const { return saveDateFormat_; }
    QGroupBox *saveBox() const { return saveBox_; }
    RVSwitch *alertsActivated() const { return alertsActivated_; }
    RVSwitch *saveActivated() const { return saveActivated_; }
    RVSwitch *savePrefix() const { return savePrefix_; }
    RVSwitch *saveName() const { return saveName_; }
    RVSwitch *saveDate() const { return saveDate_; }
    QCheckBox *deleteAlerts() const { return deleteAlerts_; }

protected:
    void loadView() override;

private:
    // The delays of the open dossier, and the stored choice among them.
    void rempliDelais();
    QString dossier() const;

    QString file_;
    QDate today_;
    QComboBox *alertsFrom_ = nullptr;
    QComboBox *alertsTo_ = nullptr;
    QComboBox *contractsAlertRate_ = nullptr;
    QSpinBox *saveDaysNb_ = nullptr;
    QComboBox *saveDateFormat_ = nullptr;
    QGroupBox *saveBox_ = nullptr;
    RVSwitch *alertsActivated_ = nullptr;
    RVSwitch *saveActivated_ = nullptr;
    RVSwitch *savePrefix_ = nullptr;
    RVSwitch *saveName_ = nullptr;
    RVSwitch *saveDate_ = nullptr;
    QCheckBox *deleteAlerts_ = nullptr;
};
