#pragma once
// The periods window: every rights period of the dossier, newest first; a
// small form to add one or change the selected one, and the deletion of the
// selected one (refused for the current period and for the last one left).
// The dashboard is told after every change. Made once by the dashboard.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>

class ChampDate;
class LignesModel;
class QLineEdit;
class QPushButton;
class QTableView;
class tdbProtocol;

class PeriodsManagementWindowController : public QWidget {
    Q_OBJECT
public:
    explicit PeriodsManagementWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    tdbProtocol *delegate() const { return delegate_; }
    void setDelegate(tdbProtocol *delegate) { delegate_ = delegate; }
    void setAujourdhui(const QDate &date) { aujourdhui_ = date; }

    // Refills the list from the dossier and clears the selection.
    void periodsList();
    // The edit and delete buttons hidden (before each showing).
    void cacheLesBoutons();
    // Resets the form: no edit state, both dates today, empty note, no selection.
    void cancelEditionMode();
    void showPopOver();
    // "Modifier…" and a double click: the form on the period chosen; on the
    // current period, once its warning is closed.
    void edit();
    void savePeriod();
    void deletePeriode();
    void startDateWillChange();
    // A row chosen in the list (as a click does): loads it into the form.
    void selectionneLigne(int ligne);

    const QList<QVariantMap> &dataSourcePeriodes() const { return dataSourcePeriodes_; }
    const QString &etatEditionDonnees() const { return etat_; }
    int idSelectedLine() const { return idSelectedLine_; }
    QTableView *liste() const { return liste_; }
    QWidget *popOver() const { return popOver_; }
    ChampDate *startDate() const { return startDate_; }
    ChampDate *endDate() const { return endDate_; }
    QLineEdit *note() const { return note_; }
    QLineEdit *conges() const { return conges_; }
    QLineEdit *franchiseSalaires() const { return franchiseSalaires_; }
    QLineEdit *delaiAttente() const { return delaiAttente_; }
    QPushButton *addBttn() const { return addBttn_; }
    QPushButton *editBttn() const { return editBttn_; }
    QPushButton *deleteBttn() const { return deleteBttn_; }
    QPushButton *saveBttn() const { return saveBttn_; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void selectionChangee();
    // The warning of the current period, for the row loaded in the form; then
    // what follows (at once when there is nothing to warn of, else once the
    // warning is closed).
    void avertitPourLaLigne(int ligne, std::function<void()> ensuite = {});
    void ouvreLeFormulaire(QWidget *bouton);
    void alerte(const QString &titre, const QString &message, std::function<void(int)> ferme = {});
    std::array<QLineEdit *, 3> champsDesComptes() const { return {conges_, franchiseSalaires_, delaiAttente_}; }
    void retiensLesComptes();
    QDate aujourdhui() const { return aujourdhui_.isValid() ? aujourdhui_ : QDate::currentDate(); }

    QString file_;
    tdbProtocol *delegate_ = nullptr;
    QDate aujourdhui_;
    QString etat_ = QStringLiteral("");
    int idSelectedLine_ = 0;
    bool chargement_ = false;
    // The row whose period the form holds; -1 when none. A row chosen with the
    // keyboard loads its period as a click does.
    int ligneChargee_ = -1;
    bool chargementLigne_ = false;
    QList<QVariantMap> dataSourcePeriodes_;
    // The counts of the period last loaded or saved: a new period's form
    // keeps its counts, but one a save would refuse goes back to these.
    std::array<QString, 3> comptesRetenus_;

    LignesModel *modele_ = nullptr;
    QTableView *liste_ = nullptr;
    QPushButton *addBttn_ = nullptr;
    QPushButton *editBttn_ = nullptr;
    QPushButton *deleteBttn_ = nullptr;
    QWidget *popOver_ = nullptr;
    ChampDate *startDate_ = nullptr;
    ChampDate *endDate_ = nullptr;
    QLineEdit *note_ = nullptr;
    QLineEdit *conges_ = nullptr;
    QLineEdit *franchiseSalaires_ = nullptr;
    QLineEdit *delaiAttente_ = nullptr;
    QPushButton *saveBttn_ = nullptr;
};
