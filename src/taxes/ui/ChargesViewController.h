#pragma once
// The expenses screen: the expense notes of a period with a category filter
// and the orphans switch, the totals by category, the kilometres and the
// totals by employer, two pies, the printed report, and the entry form on the
// right (add, modify, duplicate, delete, attached file, quick category).
// The figures come from the taxes core (NotesDeFrais, Frais).

#include "kit/Screen.h"
#include "taxes/Frais.h"
#include "taxes/NotesDeFrais.h"
#include "taxes/ui/ChargesTabProtocol.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"

#include <QPointer>

#include <memory>
#include <QStackedWidget>

namespace taxesui {
class GrilleLignes;
} // namespace taxesui

class PopUpPanel;

class ChampDate;
class DeletePopOver;
class FormHeader;
class PieChart;
class PrintSectionsMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class RVSwitch;
class SaisieEnCours;
class SegmentedControl;

class ChargesViewController : public Screen, public chargesTabProtocol {
    Q_OBJECT
public:
    explicit ChargesViewController(QWidget *parent = nullptr);
    ~ChargesViewController() override;

    // ---- What the shell drives
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    // 0 the list, 1 the totals, 2 the charts.
    void switchBottomViews(QObject *sender) override;
    void addEverything(QObject *sender) override { toggleRightView(sender); }
    // The categories button shows only while the left area is wider than 700 points.
    void windowDidEndLiveResize() override;
    PrintSectionsMenu *printMenu() const override { return printMenu_; }
    QStringList pdfReportNames() const override;
    bool composePdfReport(const QString &reportName, const QString &file, TextView &view) override;
    void updateContext(const ScreenContext &context) override;
    // An expense being added or modified whose fields changed asks whether to save it.
    bool confirmLeave(Leave leave) override;
    void openDB() {}

    // ---- The list, the totals and the filters
    void listItems();
    void listByCategoryAndEmployer();
    void periodHasChanged(QObject *sender);
    void dateHasChanged(QObject *sender);
    void periodListAndSaveDates(QObject *sender);
    void sort(QObject *sender);
    void sortedCategoryHasChanged(QObject *sender);
    void onlyOrphans(QObject *sender);
    void exportCSV(QObject *sender);
    // 0 the pie "Cumuls", 1 the pie "Employeurs".
    void showHide(QObject *sender);
    void generatePdf(QObject *sender);
    void updateCategoriesLists(const QString &name) override;
    // A double click in the list: the attached file opens, the reimbursed flag flips.
    void cellDoubleClicked(int row, const QString &column);

    // ---- The entry form
    void toggleRightView(QObject *sender);
    void cancelEditionMode();
    void activateEditionMode(QObject *sender);
    void categoryHasChanged(QObject *sender);
    void edit(QObject *sender);
    // True once the expense is saved; a refusal is told and leaves the form as it is.
    bool save(QObject *sender);
    // Inserts the form as a new expense; false (the user told) when nothing was written.
    bool addItemToDb();
    void duplicate(QObject *sender);
    void showRemovePopOver(QObject *sender);
    void deleteSelectedItems(QObject *sender);
    void joinFile(QObject *sender);
    void showAddCategoryQuicklyPanel(QObject *sender);
    void saveNewCategory(QObject *sender);
    void showCategories(QObject *sender);

    // ---- Controls and state, for the shell and the tests
    QComboBox *period() const { return period_; }
    QComboBox *category() const { return category_; }
    QComboBox *sortedCategory() const { return sortedCategory_; }
    ChampDate *periodFrom() const { return periodFrom_; }
    ChampDate *periodTo() const { return periodTo_; }
    QPushButton *play() const { return play_; }
    RVSwitch *isSorted() const { return isSorted_; }
    RVSwitch *orphans() const { return orphans_; }
    QLabel *sortedAmount() const { return sortedAmount_; }
    taxesui::GrilleLignes *list() const { return list_; }
    taxesui::GrilleLignes *chargesTotalList() const { return chargesTotalList_; }
    taxesui::GrilleLignes *kmTotalList() const { return kmTotalList_; }
    taxesui::GrilleLignes *chargesEmployersList() const { return chargesEmployersList_; }
    QPushButton *categoriesButton() const { return categoriesButton_; }
    QPushButton *pdfBttn() const { return pdfBttn_; }
    QPushButton *csvBttn() const { return csvBttn_; }
    QWidget *leftView() const { return leftView_; }
    QWidget *rightView() const { return rightView_; }
    SegmentedControl *graphChoice() const { return graphChoice_; }
    PieChart *pieCumuls() const { return pieCumuls_; }
    PieChart *pieEmployeurs() const { return pieEmployeurs_; }
    FormHeader *panelHeader() const { return panelHeader_; }
    ChampDate *date() const { return date_; }
    QLabel *amountLabel() const { return amountLabel_; }
    QLineEdit *amount() const { return amount_; }
    QLineEdit *note() const { return note_; }
    RVSwitch *isRepaid() const { return isRepaid_; }
    RVSwitch *isFileJoined() const { return isFileJoined_; }
    QLabel *isFileJoinedString() const { return isFileJoinedString_; }
    QPushButton *saveButton() const { return saveButton_; }
    QPushButton *duplicateButton() const { return duplicateButton_; }
    QPushButton *delSelectedButton() const { return delSelectedButton_; }
    QPushButton *editBttn() const { return editBttn_; }
    PopUpPanel *popOver() const { return popOver_; }
    QLineEdit *textNewCategory() const { return textNewCategory_; }
    DeletePopOver *removePopOver() const { return removePopOver_; }
    FeesCategoryManagementWindowController *categoriesWindow() const { return categoriesWindow_; }
    bool isRightViewOpen() const;
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    qint64 idSelectedLine() const { return idSelectedLine_; }
    // The column widths, in the order Date, Catégorie, Montant, Unité, Note, Fichier.
    QList<int> columnWidths() const;

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    QWidget *buildTopBar();
    QWidget *buildListPane();
    QWidget *buildStatsPane();
    QWidget *buildGraphPane();
    QWidget *buildForm();
    FiltresFrais filtres() const;
    void fillCategories();
    // The categories window lists and writes the dossier the main window holds open:
    // it closes, with its form, when another dossier is opened.
    void handFileToCategoriesWindow();
    void setPickers(int index);
    void collapseRightView();
    void uncollapseRightView();
    void narrowButtons(bool withFormButtons);
    void selectionChanged();
    void chargeLaLigne(int row);
    void applyColumnWidths();
    void showPies();
    void alert(const QString &title, const QString &message);
    // The form as an expense record; nothing (the user told) when the amount is not a number.
    std::unique_ptr<Frais> fraisDuFormulaire();

    QString etatEditionDonnees_;
    qint64 idSelectedLine_ = 0;
    QList<QVariantMap> parEmployeur_;

    QComboBox *period_ = nullptr;
    ChampDate *periodFrom_ = nullptr;
    ChampDate *periodTo_ = nullptr;
    QLabel *periodToLbl_ = nullptr;
    QPushButton *play_ = nullptr;
    RVSwitch *isSorted_ = nullptr;
    QComboBox *sortedCategory_ = nullptr;
    RVSwitch *orphans_ = nullptr;
    QLabel *sortedAmount_ = nullptr;
    QPushButton *categoriesButton_ = nullptr;
    QPushButton *pdfBttn_ = nullptr;
    QPushButton *csvBttn_ = nullptr;
    QSplitter *mySplitView_ = nullptr;
    QStackedWidget *leftView_ = nullptr;
    QWidget *rightView_ = nullptr;
    taxesui::GrilleLignes *list_ = nullptr;
    taxesui::GrilleLignes *chargesTotalList_ = nullptr;
    taxesui::GrilleLignes *kmTotalList_ = nullptr;
    taxesui::GrilleLignes *chargesEmployersList_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    SegmentedControl *graphChoice_ = nullptr;
    QStackedWidget *hostView_ = nullptr;
    PieChart *pieCumuls_ = nullptr;
    PieChart *pieEmployeurs_ = nullptr;
    PrintSectionsMenu *printMenu_ = nullptr;

    FormHeader *panelHeader_ = nullptr;
    ChampDate *date_ = nullptr;
    QComboBox *category_ = nullptr;
    QPushButton *addCategoryButton_ = nullptr;
    QLabel *amountLabel_ = nullptr;
    QLineEdit *amount_ = nullptr;
    QLineEdit *note_ = nullptr;
    RVSwitch *isRepaid_ = nullptr;
    RVSwitch *isFileJoined_ = nullptr;
    QLabel *isFileJoinedString_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *duplicateButton_ = nullptr;
    QPushButton *delSelectedButton_ = nullptr;
    QPushButton *editBttn_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    PopUpPanel *popOver_ = nullptr;
    QLineEdit *textNewCategory_ = nullptr;
    bool formulaireGardeAuRechargement_ = false;
    // What the form held when it was filled, to ask before its input is dropped.
    std::unique_ptr<SaisieEnCours> saisie_;
    // The save itself, which save() runs through saisie_.
    bool enregistreLeFormulaire();
    bool retourALaLigne_ = false;
    QVariantList valeursDuFormulaire() const;
    DeletePopOver *removePopOver_ = nullptr;
    QPointer<FeesCategoryManagementWindowController> categoriesWindow_;
};
