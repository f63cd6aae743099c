#pragma once
// The behaviour pane of the preferences: reopening the last dossier, the start
// assistant at every launch, the last tab at start, column widths, the
// self-employed reminder, the prefix of invoice numbers and the maps service
// of the employer map. Each control is written to the preferences as soon as
// it changes.

#include "kit/ToolbarPanedWindow.h"

#include <memory>

class Preferences;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RVSwitch;

class ComportementPrefsViewController : public ToolbarPane {
    Q_OBJECT
public:
    explicit ComportementPrefsViewController(QWidget *parent = nullptr);
    ~ComportementPrefsViewController() override;

    QString identifier() const override { return QStringLiteral("ComportementPrefsViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Comportement"); }

    void saveOpenLastFile(QObject *sender = nullptr);
    void saveShowAssistant(QObject *sender = nullptr);
    void saveShowLastTab(QObject *sender = nullptr);
    void saveEquilibrateColumns(QObject *sender = nullptr);
    void saveShowAEReminder(QObject *sender = nullptr);
    void saveInvoicesPrefix(QObject *sender = nullptr);

    RVSwitch *openLastFile() const { return openLastFile_; }
    RVSwitch *showAssistant() const { return showAssistant_; }
    RVSwitch *showLastTab() const { return showLastTab_; }
    RVSwitch *equilibrateColumns() const { return equilibrateColumns_; }
    RVSwitch *showAEReminder() const { return showAEReminder_; }
    QComboBox *invoicesPrefix() const { return invoicesPrefix_; }
    QPushButton *checkUpdate() const { return checkUpdate_; }

    // Employers: the maps service of the employer map.
    void saveMapSettings(QObject *sender = nullptr);
    QLineEdit *mapScriptAddress() const { return mapScriptAddress_; }
    QLineEdit *mapKey() const { return mapKey_; }
    QLabel *mapNote() const { return mapNote_; }

signals:
    // The user asked to look for a newer version now.
    void checkForUpdatesRequested();

protected:
    void loadView() override;

private:
    void showMapNote();

    std::unique_ptr<Preferences> prefs_;
    RVSwitch *openLastFile_ = nullptr;
    RVSwitch *showAssistant_ = nullptr;
    RVSwitch *showLastTab_ = nullptr;
    RVSwitch *equilibrateColumns_ = nullptr;
    RVSwitch *showAEReminder_ = nullptr;
    QComboBox *invoicesPrefix_ = nullptr;
    QPushButton *checkUpdate_ = nullptr;
    QLineEdit *mapScriptAddress_ = nullptr;
    QLineEdit *mapKey_ = nullptr;
    QLabel *mapNote_ = nullptr;
};
