#pragma once
// The neighbouring-rights screen: the income received from the collecting
// bodies (entries with their date, body, category, amount and details), the
// totals per body and their pie chart, the entry form at the right, the quick
// category pop-over, the categories window and the printed report. Every
// figure comes from the core (protection/DroitsVoisins.h).

#include "kit/Protocols.h"
#include "kit/Screen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class ChampDate;
class DeletePopOver;
class DvCategoriesManagementWindowController;
class FormHeader;
class LignesModel;
class PieChart;
class PopOverPanel;
class PrintSectionsMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RVSwitch;
class SaisieEnCours;
class SegmentedControl;

class DroitsVoisinsViewController : public Screen, public dvTabProtocol {
    Q_OBJECT
public:
    explicit DroitsVoisinsViewController(QWidget *parent = nullptr);
    ~DroitsVoisinsViewController() override;

    // ---- What the shell drives
    void updateContext(const ScreenContext &context) override;
    void cancelEditionMode();
    // 0 entries, 1 totals per body, 2 pie chart.
    void switchBottomViews(QObject *sender) override;
    // A record being added or modified whose fields changed asks whether to save it.
    bool confirmLeave(Leave leave) override;
    void toggleRightView(QObject *sender);
    void addEverything(QObject *sender) override { toggleRightView(sender); }
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    PrintSectionsMenu *printMenu() const override { return pdfMenu_; }

    // Empties the pop-up and, with a dossier open, fills it with the bodies in
    // alphabetical order (each carrying its id) and selects the first.
    void fillOrganisms(QComboBox *popUp);
    void fillCategories(QComboBox *popUp);
    void listItems();
    void stats();

    // ---- The form and the list
    void activateEditionMode(QObject *sender);
    void edit();
    // True once the income is saved; a refusal is told and leaves the form as it is.
    bool save();
    void duplicate();
    void showRemovePopOver();
    void deleteSelectedItems();
    void showAddCategoryQuicklyPanel();
    void saveNewCategory();
    void showCategories();
    void sortByOrganism();
    void sortedOrganismHasChanged();
    void generatePdf();
    void updateCategoriesList(const QString &label) override;

    QComboBox *organization() const { return organization_; }
    QComboBox *sortedOrganization() const { return sortedOrganization_; }
    QComboBox *category() const { return category_; }
    QLineEdit *totalAmount() const { return totalAmount_; }
    ChampDate *date() const { return date_; }
    QLineEdit *amount() const { return amount_; }
    QLineEdit *notes() const { return notes_; }
    RVSwitch *isOrganizationSorted() const { return isOrganizationSorted_; }
    QTableView *list() const { return list_; }
    LignesModel *entries() const { return dataSource_; }
    QTableView *totalList() const { return totalList_; }
    LignesModel *totals() const { return dataSourceTotal_; }
    PieChart *pieChart() const { return pieChart_; }
    QWidget *rightView() const { return rightView_; }
    FormHeader *panelHeader() const { return panelHeader_; }
    QPushButton *saveButton() const { return saveButton_; }
    QPushButton *duplicateButton() const { return duplicateButton_; }
    QPushButton *deleteAllItemsButton() const { return deleteAllItemsButton_; }
    QPushButton *editBttn() const { return editBttn_; }
    QPushButton *categoriesButton() const { return categoriesButton_; }
    PopOverPanel *popOver() const { return popOver_; }
    QLineEdit *textNewCategory() const { return textNewCategory_; }
    DeletePopOver *removePopOver() const { return removePopOver_; }
    DvCategoriesManagementWindowController *categoriesWindow() const;
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    int idSelectedLine() const { return idSelectedLine_; }
    // The report as it would print now.
    void composeReport(TextView &view) const;

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void buildView();
    void closeWindowsOfAnotherDossier();
    // The body filter: the stored body, else the first body, whose id is stored.
    void restoreOrganismFilter();
    // False when the user stayed on the form's input: the selection is back as it was.
    bool chargeLaLigne(int row);
    void selectionChanged();
    void collapseRightView();
    void uncollapseRightView();
    bool isRightViewCollapsed() const;

    QString etatEditionDonnees_;
    int idSelectedLine_ = 0;
    // What the form held when it was filled, to ask before its input is dropped.
    std::unique_ptr<SaisieEnCours> saisie_;
    // The save itself, which save() runs through saisie_.
    bool enregistreLeFormulaire();
    bool retourALaLigne_ = false;
    QVariantList valeursDuFormulaire() const;

    LignesModel *dataSource_ = nullptr;
    LignesModel *dataSourceTotal_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QTableView *list_ = nullptr;
    QTableView *totalList_ = nullptr;
    QLineEdit *totalAmount_ = nullptr;
    QLabel *totalLabel_ = nullptr;
    PieChart *pieChart_ = nullptr;
    RVSwitch *isOrganizationSorted_ = nullptr;
    QComboBox *sortedOrganization_ = nullptr;
    QWidget *rightView_ = nullptr;
    FormHeader *panelHeader_ = nullptr;
    QComboBox *organization_ = nullptr;
    ChampDate *date_ = nullptr;
    QLineEdit *amount_ = nullptr;
    QComboBox *category_ = nullptr;
    QPushButton *addCategoryButton_ = nullptr;
    QLineEdit *notes_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *duplicateButton_ = nullptr;
    QPushButton *deleteAllItemsButton_ = nullptr;
    QPushButton *editBttn_ = nullptr;
    QPushButton *categoriesButton_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    PrintSectionsMenu *pdfMenu_ = nullptr;
    DeletePopOver *removePopOver_ = nullptr;
    PopOverPanel *popOver_ = nullptr;
    QLineEdit *textNewCategory_ = nullptr;
    QPushButton *saveNewCategoryButton_ = nullptr;
    QPointer<DvCategoriesManagementWindowController> dvCategoriesManagementWindowController_;
};
