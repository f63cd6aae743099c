#pragma once
// The contract templates window: the templates of the dossier in name order,
// and a form to add, modify or delete one. After each save or deletion it
// tells its delegate (the contracts screen) to build its templates menu again.
// One window serves the whole application (shared()): the contracts screen and
// the employers screen open the same one.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class contractsProtocol;
class FormHeader;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class RVSwitch;
struct SaisieModele;

class ContractsModelsManagementWindowController : public QWidget {
    Q_OBJECT
public:
    explicit ContractsModelsManagementWindowController(QWidget *parent = nullptr);

    // The application's one templates window, made by the first screen that
    // opens it; it belongs to the window it is shown over (the main window)
    // and lasts as long as that one, at most until the application quits.
    static ContractsModelsManagementWindowController *shared();
    // The window when a screen has made it, else null.
    static ContractsModelsManagementWindowController *existing();
    // Hands the window, when made, the dossier now open ("" when none is or
    // the open one is behind its lock). Left open on another one, it would go
    // on showing and writing a dossier that is locked, closed or no longer the
    // one open: it closes first.
    static void suitLeDossier(const QString &file);

    // Each opening hands the dossier (and, from the contracts screen, the delegate).
    void setFile(const QString &file);
    const QString &file() const { return file_; }
    void setDelegate(contractsProtocol *delegate) { delegate_ = delegate; }
    contractsProtocol *delegate() const { return delegate_; }
    // Centred over the main window, which it now belongs to, brought to the front.
    void showWindow(QWidget *mainWindow);

    void listItems();
    void add();
    void edit();
    void cancel();
    void toggleRightView();
    void save();
    void deleteSelectedItems();
    void jobHasChanged();
    void typeHasChanged();
    void joinFee();
    void cancelEditionMode();
    // From the list: "modif"; from anything else: "ajout".
    void activateEditionMode(bool depuisLaListe);
    // A click on a row fills the form.
    void selectionneLigne(int row);
    // Sorts by the column of that key, as a click on its header does.
    void trie(const QString &cle, bool ascendant);

    const QList<QVariantMap> &dataSource() const { return dataSource_; }
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    int idSelectedLine() const { return idSelectedLine_; }
    bool isRightViewCollapsed() const;
    // The form's values as the save reads them.
    SaisieModele saisie() const;

    QTableWidget *list() const { return list_; }
    FormHeader *panelHeader() const { return panelHeader_; }
    QLineEdit *name() const { return name_; }
    QComboBox *job() const { return job_; }
    QComboBox *type() const { return type_; }
    QLineEdit *days() const { return days_; }
    QLineEdit *hours() const { return hours_; }
    QLineEdit *salaireBrut() const { return salaireBrut_; }
    QLineEdit *salaireNet() const { return salaireNet_; }
    QLineEdit *salaireNetAPayer() const { return salaireNetAPayer_; }
    QComboBox *employer() const { return employer_; }
    RVSwitch *doICreateFee() const { return doICreateFee_; }
    QComboBox *feeCategory() const { return feeCategory_; }
    QLineEdit *feeAmount() const { return feeAmount_; }
    QLineEdit *feeNote() const { return feeNote_; }
    RVSwitch *isFeePeriodic() const { return isFeePeriodic_; }
    QPushButton *addButton() const { return addButton_; }
    QPushButton *editBttn() const { return editBttn_; }
    QPushButton *delSelectedButton() const { return delSelectedButton_; }
    QPushButton *saveButton() const { return saveButton_; }

private:
    void remplitLesPopUps();
    void afficheLaListe();
    void remplitLesTypes(int emploiId);
    void selectionChangee();
    void collapseRightView();
    void uncollapseRightView();
    void alerte(const QString &message);

    QString file_;
    contractsProtocol *delegate_ = nullptr;
    QList<QVariantMap> dataSource_;
    QString etatEditionDonnees_ = QStringLiteral("");
    int idSelectedLine_ = 0;
    bool remplissageEnCours_ = false;

    QSplitter *mySplitView_ = nullptr;
    QWidget *formPane_ = nullptr;
    QTableWidget *list_ = nullptr;
    FormHeader *panelHeader_ = nullptr;
    QLineEdit *name_ = nullptr;
    QComboBox *job_ = nullptr;
    QComboBox *type_ = nullptr;
    QLineEdit *days_ = nullptr;
    QLineEdit *hours_ = nullptr;
    QLineEdit *salaireBrut_ = nullptr;
    QLineEdit *salaireNet_ = nullptr;
    QLineEdit *salaireNetAPayer_ = nullptr;
    QComboBox *employer_ = nullptr;
    RVSwitch *doICreateFee_ = nullptr;
    QComboBox *feeCategory_ = nullptr;
    QLineEdit *feeAmount_ = nullptr;
    QLineEdit *feeNote_ = nullptr;
    RVSwitch *isFeePeriodic_ = nullptr;
    QPushButton *addButton_ = nullptr;
    QPushButton *editBttn_ = nullptr;
    QPushButton *delSelectedButton_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};
