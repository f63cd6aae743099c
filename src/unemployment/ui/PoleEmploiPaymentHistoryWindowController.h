#pragma once
// The history of the allowances received from the employment agency: the
// payments of a chosen span with their total, a small form to add or change
// one, the deletion of the selected ones and the hand-over to the CSV export.
// Each opener keeps its own instance and hands it the open dossier at every
// showing.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class ChampDate;
class filesProtocol;
class LignesModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class PoleEmploiPaymentHistoryWindowController : public QWidget {
    Q_OBJECT
public:
    explicit PoleEmploiPaymentHistoryWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file);
    // Receives the CSV export of this history (source 4).
    filesProtocol *delegateFiles() const { return delegateFiles_; }
    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    void setAujourdhui(const QDate &date) { aujourdhui_ = date; }
    void showWindow(QObject *sender);

    // Lists again by the span chosen in `period` and stores the choice.
    void periodHasChanged(QObject *sender);
    void periodFromHasChanged();
    void periodToHasChanged();
    void showPopOver(QPushButton *sender);
    void save();
    void deleteSelectedItems();
    void exportCSV();
    // A row chosen in the list (as a click does): loads it into the form.
    void selectionneLigne(int ligne);

    const QList<QVariantMap> &dataSource() const { return dataSource_; }
    double cumul() const { return cumul_; }
    const QString &etatEditionDonnees() const { return etat_; }
    int idSelectedLine() const { return idSelectedLine_; }
    QComboBox *period() const { return period_; }
    ChampDate *periodFrom() const { return periodFrom_; }
    ChampDate *periodTo() const { return periodTo_; }
    QLabel *periodLabelTo() const { return periodLabelTo_; }
    QTableView *list() const { return list_; }
    QTableView *statsList() const { return statsList_; }
    QPushButton *nwButton() const { return nwButton_; }
    QPushButton *modifButton() const { return modifButton_; }
    QPushButton *delSelectedButton() const { return delSelectedButton_; }
    QPushButton *exportButton() const { return exportButton_; }
    QWidget *addPopOver() const { return addPopOver_; }
    ChampDate *date() const { return date_; }
    QLineEdit *amount() const { return amount_; }
    QPushButton *saveButton() const { return saveButton_; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void listItems(int index);
    void trie(int colonne);
    void appliqueLeTri();
    void selectionChangee();
    void alerte(const QString &message);
    QDate aujourdhui() const { return aujourdhui_.isValid() ? aujourdhui_ : QDate::currentDate(); }

    QString file_;
    QString listedFor_;
    bool listed_ = false;
    filesProtocol *delegateFiles_ = nullptr;
    QDate aujourdhui_;
    QString etat_ = QStringLiteral("");
    int idSelectedLine_ = 0;
    bool chargement_ = false;
    QList<QVariantMap> dataSource_;
    double cumul_ = 0;

    QComboBox *period_ = nullptr;
    ChampDate *periodFrom_ = nullptr;
    QLabel *periodLabelTo_ = nullptr;
    ChampDate *periodTo_ = nullptr;
    LignesModel *modele_ = nullptr;
    QTableView *list_ = nullptr;
    LignesModel *statsModele_ = nullptr;
    QTableView *statsList_ = nullptr;
    QPushButton *nwButton_ = nullptr;
    QPushButton *modifButton_ = nullptr;
    QPushButton *delSelectedButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QWidget *addPopOver_ = nullptr;
    ChampDate *date_ = nullptr;
    QLineEdit *amount_ = nullptr;
    QPushButton *saveButton_ = nullptr;
};
