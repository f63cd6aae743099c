#pragma once
// The allowances received from the paid-leave fund: the list of payments of
// the dossier, their form (new or modified payment), the cashed flag toggled
// from the list, deletion and the hand-over to the CSV export. Made once by
// the paid-leave screen and kept.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class ChampDate;
class filesProtocol;
class LignesModel;
class QCloseEvent;
class PopOverPanel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class RVSwitch;

class LeavePaymentHistoryWindowController : public QWidget {
    Q_OBJECT
public:
    explicit LeavePaymentHistoryWindowController(QWidget *parent = nullptr);

    void setFile(const QString &file) { file_ = file; }
    const QString &file() const { return file_; }
    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }

    // Reads the payments again (none without a dossier) and clears the selection.
    void listItems();
    // The new and modify buttons open the form.
    void showPopOver(QPushButton *sender);
    void save();
    void deleteSelectedItems();
    void exportCSV();
    // A click in a cell: the "Encaissé" column switches the payment's flag.
    void cellClicked(const QModelIndex &index);

    QTableView *list() const { return list_; }
    LignesModel *model() const { return model_; }
    PopOverPanel *addPopOver() const { return addPopOver_; }
    ChampDate *date() const { return date_; }
    QLineEdit *amount() const { return amount_; }
    RVSwitch *cashed() const { return cashed_; }
    QPushButton *saveButton() const { return saveButton_; }
    QPushButton *nwButton() const { return nwButton_; }
    QPushButton *editButton() const { return editButton_; }
    QPushButton *delSelectedButton() const { return delSelectedButton_; }
    QPushButton *exportButton() const { return exportButton_; }
    const QString &etatEditionDonnees() const { return etat_; }
    int idSelectedLine() const { return idSelectedLine_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void selectionChanged();

    QString file_;
    filesProtocol *delegateFiles_ = nullptr;
    QString etat_;
    int idSelectedLine_ = 0;
    bool triApplique_ = false;

    LignesModel *model_ = nullptr;
    QTableView *list_ = nullptr;
    PopOverPanel *addPopOver_ = nullptr;
    ChampDate *date_ = nullptr;
    QLineEdit *amount_ = nullptr;
    RVSwitch *cashed_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *nwButton_ = nullptr;
    QPushButton *editButton_ = nullptr;
    QPushButton *delSelectedButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
};
