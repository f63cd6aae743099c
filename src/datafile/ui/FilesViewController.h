#pragma once
// The file manager screen, first tab of the main window: the dossiers the
// system knows (or those of the cloud folder chosen as storage), a quick
// preview of the one selected, and the actions on them: open, close, remove
// from the list, delete, back up, reveal the folder, choose the storage, drop
// files on the list, and the start assistant.
//
// It is also where every dossier of the run is opened: the opening operations
// run the opening pipeline (OuvertureDossier), ask its questions through the
// presenter, then tell the main window controller (filesProtocol) and check
// the lock. A locked dossier is a gate: until its password is given, its list,
// preview and backup show nothing of it, and the unlock screen covers this one.
//
// The main window controller keeps the screen for the life of the application
// and shows it through the screen base; each showing, behind the gate too,
// hands it the open dossier and the gate (setFile, setDossierVerrouille) and
// lists the files again (updateInfoLabel, listFiles).

#include "kit/Protocols.h"
#include "kit/Screen.h"
#include "datafile/Ouverture.h"
#include "datafile/ui/FilesTab.h"
#include "datafile/ui/StartAssistant.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class ApercuDossier;
class ProtectedViewController;
class QAbstractTableModel;
class PopUpPanel;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;

class FilesViewController : public Screen, public filesTabProtocol, public testProtocol, public AssistantDelegate {
    Q_OBJECT
public:
    // The storage roots, as "Fichiers_RootPath" keeps them.
    enum Stockage { DisqueLocal = 0, Dropbox = 1, GoogleDrive = 2 };

    explicit FilesViewController(QWidget *parent = nullptr);
    ~FilesViewController() override;

    // ---- What the main window controller hands over
    // The controller's filesProtocol becomes the delegate.
    void setProtocols(const ScreenProtocols &protocols) override;
    // The add button opens the start assistant on its new-file page.
    void addEverything(QObject *sender) override;
    filesProtocol *delegate() const { return delegate_; }
    void setDelegate(filesProtocol *delegate);
    const QString &file() const { return file_; }
    // The open dossier ("" when none). Another dossier than the one behind the
    // gate closes or lifts the gate by its own lock.
    void setFile(const QString &file);
    QWidget *mainWindow() const { return mainWindow_; }
    void setMainWindow(QWidget *window) { mainWindow_ = window; }
    // The one start assistant of the application (not owned).
    StartAssistant *assistant() const { return assistant_; }
    void setAssistant(StartAssistant *assistant) { assistant_ = assistant; }
    // The controller's view of the gate: true while the open dossier is locked
    // and its password has not been given. False lifts the gate.
    void setDossierVerrouille(bool verrouille);
    bool isDossierVerrouille() const { return verrouille_; }

    // ---- The list
    void updateInfoLabel();
    // Forgets the known files that are gone, then shows the known files list
    // (local disk) or the dossiers of the cloud folder.
    void listFiles();
    // testProtocol: the rows of a drop.
    void addFilesToTableView(const QList<QVariantMap> &rows) override;
    // Rows: "Filename" and "FilepathOnly", both the full path.
    const QList<QVariantMap> &dataSource() const { return dataSource_; }
    // The path of the row selected or last previewed; empty when none.
    const QString &selectedFile() const { return selectedFile_; }
    // Selects the row of that path (as a click does); false when none shows it.
    bool selectFile(const QString &path);

    // ---- Opening (every dossier of the run)
    // The open operation: the open panel (withOpenPanel) or the path given.
    // The path opened, or "" when nothing was.
    QString openFileWithOpenPanel(const QString &path, bool withOpenPanel);
    // filesTabProtocol: the same, for the start assistant.
    void openFile(const QString &path, bool withOpenPanel) override;
    // Opens a dossier by path for the main window controller; the previous
    // dossier is reopened when the user declines a conversion. The path of
    // the dossier now open, or "" when none could be.
    QString ouvertureSQLite_v4(const QString &path, const QString &dejaOuvert);
    // The same for a dossier the user has just made (origin Ouverture): it is
    // recorded among the known files and as the one to reopen.
    QString ouvertureSQLite_v4(const QString &path, const QString &dejaOuvert, OuvertureDossier::Origine origine);
    // The example dossier the start assistant has just written.
    void ouvertureBaseSQLite(const QString &path) override;
    // The format of a file ("0", "1", "2", "2.5", "3" or "4"); only read.
    static QString checkVersion(const QString &path);
    // Opening from the list: double-click, context menu, open button.
    void doubleClick(QObject *sender);
    void menuOpen(QObject *sender) { doubleClick(sender); }
    void openSelectedFile(QObject *sender) { doubleClick(sender); }

    // ---- Actions
    void closeFile(QObject *sender);
    void showRemovePopOver(QWidget *sender);
    void removeFile(QObject *sender);
    void menuRemove(QObject *sender) { removeFile(sender); }
    void deleteFile(QObject *sender);
    void menuDelete(QObject *sender) { deleteFile(sender); }
    void openFileParentFolder(QObject *sender);
    void menuOpenParentFolder(QObject *sender) { openFileParentFolder(sender); }
    // filesTabProtocol: a backup copy of the open dossier.
    void backupFile(QObject *sender) override;
    void menuBackup(QObject *sender) { backupFile(sender); }
    void showCloudsPopover(QWidget *sender);
    // Sent by the three buttons of the storage popover.
    void chooseCloud(QObject *sender);
    // "LOCAL", "DB" or "GD": the storage root, its image and name, then the list.
    void updateClouds(const QString &tag);
    void showAssistant(QObject *sender);
    void showAssistantWithPage(int page);
    void showAssistantNewFile(QObject *sender);
    // The unlock screen's success: the list shows again.
    void fileHasBeenUnlocked();

    // ---- What shows (tests and the shell)
    QTableView *filesList() const { return filesList_; }
    QWidget *filesGrid() const;
    FilesTab *content() const { return content_; }
    ApercuDossier *apercu() const { return apercu_; }
    QGroupBox *filePanel() const;
    QLabel *previewLabel() const;
    QGroupBox *backupPanel() const;
    QLabel *dateBackupLabel() const;
    QLabel *nextDateBackupLabel() const;
    QLabel *infoLabel() const { return infoLabel_; }
    QPushButton *cloudsButton() const { return cloudsButton_; }
    QPushButton *cloudsLabel() const { return cloudsLabel_; }
    QString cloudsImage() const { return cloudsImage_; }
    QPushButton *openSelectedFileButton() const { return openSelectedFileButton_; }
    QPushButton *closeButton() const { return closeButton_; }
    QPushButton *folderButton() const { return folderButton_; }
    QPushButton *removeButton() const { return removeButton_; }
    QPushButton *deleteButton() const { return deleteButton_; }
    QPushButton *backupButton() const { return backupButton_; }
    QPushButton *assistantButton() const { return assistantButton_; }
    QProgressBar *progressBar() const { return progressBar_; }
    QLabel *progressLabel() const { return progressLabel_; }
    PopUpPanel *cloudsPopover() const { return cloudsPopover_; }
    QPushButton *localButton() const { return localButton_; }
    QPushButton *dropboxButton() const { return dropboxButton_; }
    QPushButton *googleDriveButton() const { return googleDriveButton_; }
    PopUpPanel *removePopOver() const { return removePopOver_; }
    QPushButton *removeConfirmButton() const { return removeConfirmButton_; }
    QMenu *contextMenu() const { return contextMenu_; }
    // The unlock screen this screen lays over itself (none before the first locked dossier).
    ProtectedViewController *protectedViewController() const { return protectedViewController_; }
    ProtectedViewController *protectedPane() const { return protectedViewController_; }

    // The olive of the open dossier's name in the list.
    static QColor couleurFichierOuvert();
    // The image name of a storage root: "local", "dropbox_flat", "googledrive_flat".
    static QString imageStockage(int root);

    // ---- What the machine offers, replaceable by tests
    // Opens a web page or a folder in the desktop's applications.
    using UrlOpener = std::function<bool(const QUrl &url)>;
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    // Today's calendar day (the clock's unless set).
    QDate today() const;
    void setToday(const QDate &day) { today_ = day; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void prepare(QObject *sender) override;
    // The list shows the known files, not the dossier's own data: nothing to clear.
    void clearScreen() override {}
    bool preparesBehindGate() const override { return true; }

private:
    void buildView();
    void buildPopovers();
    void viewDidLoad();
    void setRowButtonsEnabled(bool enabled);
    // The quick preview of a row about to be selected.
    void previewRow(int row);
    void selectionDidChange();
    // Shows the unlock screen over this one for the dossier and closes the gate.
    void couvreAvecEcranDeVerrouillage(const QString &path);
    void leveLaBarriere();
    void appliqueBarriere();
    OuvertureDossier preparePipeline();
    // The opening of a user action on this screen (the open panel, the list):
    // one run of the pipeline, whose result the controller is handed.
    ResultatOuverture ouvreDepuisLeGestionnaire(const QString &path, bool withOpenPanel);
    void afficheEchec(const ResultatOuverture &resultat);
    void setStockage(int root);
    bool isOpenFile(const QString &path) const;
    bool openUrl(const QUrl &url);
    QString nomStockage() const { return cloudsLabelText_; }

    filesProtocol *delegate_ = nullptr;
    QPointer<QWidget> mainWindow_;
    StartAssistant *assistant_ = nullptr;
    QString file_;
    QString selectedFile_;
    QList<QVariantMap> dataSource_;
    // The gate: the dossier behind it, locked and not yet unlocked.
    bool verrouille_ = false;
    QString fichierVerrouille_;
    QString cloudsImage_;
    QString cloudsLabelText_;
    UrlOpener urlOpener_;
    QDate today_;

    QWidget *screen_ = nullptr;
    FilesTab *content_ = nullptr;
    QTableView *filesList_ = nullptr;
    QAbstractTableModel *model_ = nullptr;
    QLabel *infoLabel_ = nullptr;
    QPushButton *cloudsButton_ = nullptr;
    QPushButton *cloudsLabel_ = nullptr;
    ApercuDossier *apercu_ = nullptr;
    QPushButton *openSelectedFileButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
    QPushButton *folderButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    QPushButton *backupButton_ = nullptr;
    QPushButton *assistantButton_ = nullptr;
    QProgressBar *progressBar_ = nullptr;
    QLabel *progressLabel_ = nullptr;
    PopUpPanel *cloudsPopover_ = nullptr;
    QPushButton *localButton_ = nullptr;
    QPushButton *dropboxButton_ = nullptr;
    QPushButton *googleDriveButton_ = nullptr;
    PopUpPanel *removePopOver_ = nullptr;
    QPushButton *removeConfirmButton_ = nullptr;
    QMenu *contextMenu_ = nullptr;
    ProtectedViewController *protectedViewController_ = nullptr;
};
