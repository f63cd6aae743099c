#pragma once
// The tax payments history: what the user paid to the tax administration and
// what it paid back, listed, added, changed, deleted and exported (CSV).

#include "base/PreferenceKeys.h"

#include <QString>
#include <QWidget>

namespace taxesui {
class GrilleLignes;
} // namespace taxesui

class PopUpPanel;

class ChampDate;
class filesProtocol;
class QLineEdit;
class QPushButton;
class RVSwitch;

class TaxPaymentHistoryWindowController : public QWidget {
    Q_OBJECT
public:
    explicit TaxPaymentHistoryWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    filesProtocol *delegateFiles() const { return delegateFiles_; }
    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }

    // Re-reads the rows in the date order of "FiscaliteHistorique_Sens".
    void listItems();
    // From nwButton (a new payment) or modifButton (the selected one).
    void showPopOver(QObject *sender);
    void save(QObject *sender);
    void deleteSelectedItems(QObject *sender);
    void exportCSV(QObject *sender);

    taxesui::GrilleLignes *list() const { return list_; }
    PopUpPanel *addPopOver() const { return addPopOver_; }
    ChampDate *date() const { return date_; }
    QLineEdit *amount() const { return amount_; }
    RVSwitch *credit() const { return credit_; }
    QPushButton *nwButton() const { return nwButton_; }
    QPushButton *modifButton() const { return modifButton_; }
    QPushButton *delSelectedButton() const { return delSelectedButton_; }
    QPushButton *exportButton() const { return exportButton_; }
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    qint64 idSelectedLine() const { return idSelectedLine_; }

private:
    void selectionChanged();
    void sortRows(const prefs::SortDescriptors &tri);

    QString file_;
    filesProtocol *delegateFiles_ = nullptr;
    QString etatEditionDonnees_;
    qint64 idSelectedLine_ = 0;
    bool premierListage_ = false;
    taxesui::GrilleLignes *list_ = nullptr;
    PopUpPanel *addPopOver_ = nullptr;
    ChampDate *date_ = nullptr;
    QLineEdit *amount_ = nullptr;
    RVSwitch *credit_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *nwButton_ = nullptr;
    QPushButton *modifButton_ = nullptr;
    QPushButton *delSelectedButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
};
