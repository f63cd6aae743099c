#pragma once
// The start assistant: a small window that greets the user at the first launch
// (and at every launch when asked) and from which new dossiers are made. Its
// main page leads to a new dossier (a three-page form), the example dossier,
// opening a dossier, the CSV import and export, and a backup copy of the open
// dossier; at the first launch, a file of the predecessor Nuvra found in the
// dossier folder is offered on a page of its own.
//
// The assistant writes the example dossier itself (through Fichiers) and
// hands the description of a new dossier to the main window controller, which
// creates and opens it. A dossier name is checked before anything is written,
// and an existing file is replaced only when the user agrees (it then goes to
// the trash).
//
// One assistant lives as long as the application; closing its window only
// hides it. Each showing starts on blank forms; each page's fields are checked
// when the user goes on to the next page. The window is prepared (its
// folders, lists and the offer of a predecessor's file) the first time it is
// shown, so that the open dossier handed over before is taken into account.
//
//   auto *assistant = new Assistant(mainWindow);
//   assistant->setDelegateTab(filesTab);   // opens files, makes backup copies
//   assistant->setDelegate(filesTab);      // opens the example dossier
//   assistant->setDelegate2(controller);   // new dossiers and the CSV windows
//   assistant->setFile(openFile);          // before it is first shown
//   windowplacement::centreOver(*assistant, mainWindow);
//   if (Assistant::isShownAtLaunch()) assistant->showWindow(controller);

#include "datafile/ui/StartAssistant.h"
#include "kit/Protocols.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class ChampDate;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class RVSwitch;
class SegmentedControl;

class Assistant : public QWidget {
    Q_OBJECT
public:
    explicit Assistant(QWidget *parent = nullptr);
    ~Assistant() override;

    // Shown at start-up at the first launch, or at every launch when the user asked.
    static bool isShownAtLaunch();

    // Makes the window key and brings it to the front, on the page at activeTab.
    void showWindow(QObject *sender = nullptr);
    // Prepares the window once (done by the first showing).
    void windowDidLoad();
    bool isPrepared() const { return prepared_; }

    void setDelegateTab(filesTabProtocol *delegate) { delegateTab_ = delegate; }
    filesTabProtocol *delegateTab() const { return delegateTab_; }
    void setDelegate(AssistantDelegate *delegate) { delegate_ = delegate; }
    AssistantDelegate *delegate() const { return delegate_; }
    void setDelegate2(filesProtocol *delegate) { delegate2_ = delegate; }
    filesProtocol *delegate2() const { return delegate2_; }

    // The open dossier ("" when none is open or while it is locked); after an
    // example dossier was made, that dossier. The copy made before an example
    // is of it, and it is never replaced.
    void setFile(const QString &file);
    const QString &file() const { return file_; }

    // The page shown when the window becomes key.
    void setActiveTab(int index);
    int activeTab() const { return activeTab_; }

    // The dossier folder: the documents folder + "/Tramelo" unless set (tests).
    void setDefaultFolder(const QString &folder) { defaultFolder_ = folder; }
    QString defaultFolder() const;

    // The pages, by identifier: "mainTab", "newFileTab", "newFileTab2",
    // "newFileTab3", "sampleFileTab", "oldFile".
    QStackedWidget *tabs() const { return tabs_; }
    int indexOfPage(const QString &identifier) const;
    QString selectedPage() const;
    // False when no page has that identifier.
    bool selectPage(const QString &identifier);

    const QString &db_path() const { return db_path_; }
    const QString &oldFilePath() const { return oldFilePath_; }

    // ---- Actions
    void newFile(QObject *sender = nullptr);
    void openFile(QObject *sender = nullptr);
    void sampleFile(QObject *sender = nullptr);
    void csvImport(QObject *sender = nullptr);
    void csvExport(QObject *sender = nullptr);
    void save(QObject *sender = nullptr);
    void showMainTab(QObject *sender = nullptr);
    void showNewFileTab2(QObject *sender = nullptr);
    void showNewFileTab3(QObject *sender = nullptr);
    void switchIsLocked(QObject *sender = nullptr);
    void createNewFileChooseDirectory(QObject *sender = nullptr);
    void sampleChooseDirectory(QObject *sender = nullptr);
    // Checks the form, then hands the new dossier's description to delegate2.
    // False when nothing was handed over (the user was told why, or asked).
    bool createFile(QObject *sender = nullptr);
    // Writes the example dossier and has it opened. False when the user was
    // told why nothing was written, or declined.
    bool createSampleFile(QObject *sender = nullptr);
    void openOldFile(QObject *sender = nullptr);
    void saveShowOnLaunch(QObject *sender = nullptr);

    // Selects the page at activeTab when the window comes up.
    void windowDidBecomeKey();

    // ---- The form (null before the window is built)
    RVSwitch *showOnLaunch() const { return showOnLaunch_; }
    QLabel *showOnLaunchLabel() const { return showOnLaunchLabel_; }
    QPushButton *createNewFileButton() const { return createNewFileButton_; }
    QComboBox *sampleJob() const { return sampleJob_; }
    RVSwitch *sampleBackup() const { return sampleBackup_; }
    QLineEdit *samplePath() const { return samplePath_; }
    QLineEdit *sampleFilename() const { return sampleFilename_; }
    QComboBox *createNewFileCivilite() const { return createNewFileCivilite_; }
    QLineEdit *createNewFileNom() const { return createNewFileNom_; }
    QLineEdit *createNewFilePrenom() const { return createNewFilePrenom_; }
    QComboBox *createNewFileEmploi() const { return createNewFileEmploi_; }
    ChampDate *createNewFileDateOuvertureDesDroits() const { return createNewFileDateOuvertureDesDroits_; }
    QLineEdit *createNewFileTaux() const { return createNewFileTaux_; }
    RVSwitch *createNewFileAbattement() const { return createNewFileAbattement_; }
    RVSwitch *createNewFileAutoEntrepreneur() const { return createNewFileAutoEntrepreneur_; }
    SegmentedControl *createNewFileBttnChoice() const { return createNewFileBttnChoice_; }
    QLineEdit *createNewFilePassword() const { return createNewFilePassword_; }
    QLineEdit *createNewFileConfirm() const { return createNewFileConfirm_; }
    QLineEdit *createNewFilePath() const { return createNewFilePath_; }
    QLineEdit *createNewFileFilename() const { return createNewFileFilename_; }
    RVSwitch *createNewFileLock() const { return createNewFileLock_; }
    QLabel *lblOldFile() const { return lblOldFile_; }

    // The folders the path controls show.
    const QString &createNewFileFolder() const { return createNewFileFolder_; }
    void setCreateNewFileFolder(const QString &folder);
    const QString &sampleFolder() const { return sampleFolder_; }
    void setSampleFolder(const QString &folder);

    // The name check of a new or example dossier: a French message, or a null
    // text when the name can be used.
    static QString verifieNomDeFichier(const QString &name);

signals:
    // The window is closed: by the user, or as it hands a choice over.
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The titles of the new dossier's and the example's pages, and of their alerts.
    static const QString titreNouveau;
    static const QString titreExemple;

    // The window and its pages (AssistantPages.cpp).
    void buildWindow();
    QWidget *pageMain();
    QWidget *pageNewFile();
    QWidget *pageNewFile2();
    QWidget *pageNewFile3();
    QWidget *pageSample();
    QWidget *pageOldFile();
    // Empties the new dossier's form (names, rights, file name, lock).
    void videFormulaireNouveauFichier();
    // Both forms as a showing finds them: the new dossier's empty, the example's
    // first profile and name.
    void videLesFormulaires();
    // The checks of the first two pages: the user is told, and the page with
    // the field to put right is shown.
    bool verifieNom();
    std::optional<double> lisTaux();
    // Makes the folder, with its parents, when it is missing; tells the user
    // when it cannot be made. True when the folder is there.
    bool prepareDossier(const QString &folder, const QString &titre);
    // The path of the dossier named in a folder: a final ".tm4" typed by the
    // user is not doubled.
    static QString cheminDuDossier(const QString &folder, const QString &name);
    // Makes room for a new dossier at path: true when the path is free, or the
    // user agreed to replace the file there and it went to the trash. Never
    // where a journal lies beside the name (fichiers::refusDuJournal).
    bool libereChemin(const QString &path, const QString &titre);

    filesTabProtocol *delegateTab_ = nullptr;
    AssistantDelegate *delegate_ = nullptr;
    filesProtocol *delegate2_ = nullptr;
    QString file_;
    QString db_path_;
    QString oldFilePath_;
    QString defaultFolder_;
    QString createNewFileFolder_;
    QString sampleFolder_;
    int activeTab_ = 0;
    // Set by setActiveTab before the first showing: the preparation keeps it.
    bool activeTabSet_ = false;
    // The page at activeTab is still to be shown.
    bool pageAVenir_ = true;
    bool prepared_ = false;

    QStackedWidget *tabs_ = nullptr;
    RVSwitch *showOnLaunch_ = nullptr;
    QLabel *showOnLaunchLabel_ = nullptr;
    QPushButton *createNewFileButton_ = nullptr;
    QComboBox *sampleJob_ = nullptr;
    RVSwitch *sampleBackup_ = nullptr;
    QLineEdit *samplePath_ = nullptr;
    QLineEdit *sampleFilename_ = nullptr;
    QComboBox *createNewFileCivilite_ = nullptr;
    QLineEdit *createNewFileNom_ = nullptr;
    QLineEdit *createNewFilePrenom_ = nullptr;
    QComboBox *createNewFileEmploi_ = nullptr;
    ChampDate *createNewFileDateOuvertureDesDroits_ = nullptr;
    QLineEdit *createNewFileTaux_ = nullptr;
    RVSwitch *createNewFileAbattement_ = nullptr;
    RVSwitch *createNewFileAutoEntrepreneur_ = nullptr;
    SegmentedControl *createNewFileBttnChoice_ = nullptr;
    QLineEdit *createNewFilePassword_ = nullptr;
    QLineEdit *createNewFileConfirm_ = nullptr;
    QLineEdit *createNewFilePath_ = nullptr;
    QLineEdit *createNewFileFilename_ = nullptr;
    RVSwitch *createNewFileLock_ = nullptr;
    QLabel *lblOldFile_ = nullptr;
};
