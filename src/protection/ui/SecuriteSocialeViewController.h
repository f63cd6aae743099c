#pragma once
// The social-security screen: the sickness, accident, maternity and similar
// periods of the dossier, filtered by time and by type, their entry form at
// the right (incidence on rights and overlap checks made by the core), the
// flags toggled from the list, the entitlement check and the printed report.

#include "kit/Screen.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class ChampDate;
class DeletePopOver;
class FormHeader;
class LignesModel;
class PrintSectionsMenu;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QTableView;
class RVSwitch;
class SaisieEnCours;
class SegmentedControl;
struct RightsGridRow;

class SecuriteSocialeViewController : public Screen {
    Q_OBJECT
public:
    explicit SecuriteSocialeViewController(QWidget *parent = nullptr);
    ~SecuriteSocialeViewController() override;

    // ---- What the shell drives
    // Re-reads the list with the current filters (the text is not used).
    void listItems(const QString &filtre);
    void cancelEditionMode();
    // 0 periods, 1 entitlement check, 2 legend of the types.
    void switchBottomViews(QObject *sender) override;
    // A record being added or modified whose fields changed asks whether to save it.
    bool confirmLeave(Leave leave) override;
    void periodHasChanged(QObject *sender);
    void toggleRightView(QObject *sender);
    void addEverything(QObject *sender) override { toggleRightView(sender); }
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    PrintSectionsMenu *printMenu() const override { return pdfMenu_; }
    QStringList pdfReportNames() const override;
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;

    // ---- Filters
    void isSortedByTypeHasChanged();
    void typeHasChanged();
    void sortedPeriodFromHasChanged();
    void sortedPeriodToHasChanged();
    void periodListAndSaveDates();

    // ---- The form and the list
    void activateEditionMode(QObject *sender);
    void edit();
    void periodTypeHasChanged();
    // True once the period is saved; a refusal is told and leaves the form as it is.
    bool save();
    void duplicate();
    void showRemovePopOver();
    void deleteSelectedItems();
    // A click in a flag column of the list switches that flag.
    void cellClicked(const QModelIndex &index);

    // ---- Entitlement check
    void initialiseGrilleSecuriteSociale();
    void checkRights();
    void checkDateHasChanged();

    void generatePdf();
    void composeReport(TextView &view) const;

    QComboBox *type() const { return type_; }
    QComboBox *sortedType() const { return sortedType_; }
    QComboBox *periode() const { return periode_; }
    ChampDate *sortedPeriodFrom() const { return sortedPeriodFrom_; }
    ChampDate *sortedPeriodTo() const { return sortedPeriodTo_; }
    QPushButton *periodButton() const { return periodButton_; }
    RVSwitch *isSortedByType() const { return isSortedByType_; }
    QTableView *list() const { return list_; }
    LignesModel *periodes() const { return dataSource_; }
    QWidget *rightView() const { return rightView_; }
    FormHeader *panelHeader() const { return panelHeader_; }
    QCalendarWidget *calendrier() const { return calendrier_; }
    ChampDate *dateDebut() const { return dateDebut_; }
    ChampDate *dateFin() const { return dateFin_; }
    QLineEdit *joursSuspendus() const { return joursSuspendus_; }
    QLineEdit *totalIJ() const { return totalIJ_; }
    QLineEdit *note() const { return note_; }
    RVSwitch *rembourse() const { return rembourse_; }
    RVSwitch *rembourseMutuelle() const { return rembourseMutuelle_; }
    RVSwitch *ald() const { return ald_; }
    QLabel *aldLabel() const { return aldLabel_; }
    QPushButton *saveButton() const { return saveButton_; }
    QPushButton *duplicateButton() const { return duplicateButton_; }
    QPushButton *deleteButton() const { return deleteButton_; }
    QPushButton *editButton() const { return editButton_; }
    ChampDate *checkDate() const { return checkDate_; }
    QTableView *grilleDroits() const { return grilleDroits_; }
    LignesModel *droits() const { return droits_; }
    DeletePopOver *removePopOver() const { return removePopOver_; }
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    int idSelectedLine() const { return idSelectedLine_; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void buildView();
    // The entry form at the right, in its own file.
    void construitLeFormulaire();
    // False when the user stayed on the form's input: the selection is back as it was.
    bool chargeLaLigne(int row);
    void selectionChanged();
    void startDateHasChanged();
    void calendarClicked(const QDate &date);
    void showRangeInCalendar();
    void clampSuspendedDays();
    void setGrid(const QList<RightsGridRow> &rows);
    void restoreColumnWidths();
    void storeColumnWidth(int column, int width);
    bool isRightViewCollapsed() const;

    QString etatEditionDonnees_;
    int idSelectedLine_ = 0;
    // What the form held when it was filled, to ask before its input is dropped.
    std::unique_ptr<SaisieEnCours> saisie_;
    // The save itself, which save() runs through saisie_.
    bool enregistreLeFormulaire();
    // The field of the form a refusal names, by its label.
    QWidget *champNomme(const QString &nom) const;
    bool retourALaLigne_ = false;
    QVariantList valeursDuFormulaire() const;

    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QComboBox *periode_ = nullptr;
    ChampDate *sortedPeriodFrom_ = nullptr;
    ChampDate *sortedPeriodTo_ = nullptr;
    QLabel *sortedPeriodLabel_ = nullptr;
    QPushButton *periodButton_ = nullptr;
    RVSwitch *isSortedByType_ = nullptr;
    QComboBox *sortedType_ = nullptr;
    LignesModel *dataSource_ = nullptr;
    QTableView *list_ = nullptr;
    QWidget *rightView_ = nullptr;
    FormHeader *panelHeader_ = nullptr;
    QCalendarWidget *calendrier_ = nullptr;
    ChampDate *dateDebut_ = nullptr;
    ChampDate *dateFin_ = nullptr;
    QComboBox *type_ = nullptr;
    QLineEdit *joursSuspendus_ = nullptr;
    QLineEdit *totalIJ_ = nullptr;
    QLineEdit *note_ = nullptr;
    RVSwitch *rembourse_ = nullptr;
    RVSwitch *rembourseMutuelle_ = nullptr;
    RVSwitch *ald_ = nullptr;
    QLabel *aldLabel_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *duplicateButton_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    QPushButton *editButton_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    ChampDate *checkDate_ = nullptr;
    QPushButton *checkButton_ = nullptr;
    LignesModel *droits_ = nullptr;
    QTableView *grilleDroits_ = nullptr;
    PrintSectionsMenu *pdfMenu_ = nullptr;
    DeletePopOver *removePopOver_ = nullptr;
    bool restoringWidths_ = false;
};
