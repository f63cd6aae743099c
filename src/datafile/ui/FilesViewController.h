#pragma once
// The file manager screen (stand-in until the screen itself is built): it
// opens and closes a dossier and reports it to the main window controller,
// shows the start assistant and makes backup copies. The list of known files
// and its previews come with the screen itself.

#include "app/Protocols.h"
#include "app/shell/StandInScreen.h"
#include "app/windows/Assistant.h"
#include "datafile/Ouverture.h"

class ProtectedViewController;
class QLabel;
class QPushButton;

class FilesViewController : public StandInScreen, public filesTabProtocol, public AssistantDelegate {
    Q_OBJECT
public:
    explicit FilesViewController(QWidget *parent = nullptr);

    void setDelegate(filesProtocol *delegate) { delegate_ = delegate; }
    void setMainWindow(QWidget *window) { mainWindow_ = window; }
    // The one start assistant of the application.
    void setAssistant(Assistant *assistant) { assistant_ = assistant; }
    Assistant *assistant() const { return assistant_; }
    // While the open dossier is locked nothing of it shows here.
    void setDossierVerrouille(bool verrouille);
    bool isDossierVerrouille() const { return verrouille_; }

    void updateInfoLabel();
    void listFiles();
    // The start assistant on its first page.
    void showAssistant(QObject *sender);
    void showAssistantWithPage(int page);

    // Asks for a dossier with the open panel (withOpenPanel true, no path) or
    // opens the one given, tells the main window controller, then lays the
    // unlock pane or shows the dashboard.
    void openFile(const QString &path, bool withOpenPanel) override;
    void backupFile(QObject *sender) override;
    // Closes the open dossier.
    void closeFile(QObject *sender);
    // Opens a dossier by path through the opening pipeline (detection,
    // conversion when the user agrees, upgrade); the path of the dossier now
    // open, or an empty text when none was (a failure has been told).
    // The origin says who asks (by default the main window, by path); a
    // dossier chosen or created by the user is recorded among the known files.
    QString ouvertureSQLite_v4(const QString &path, const QString &dejaOuvert);
    QString ouvertureSQLite_v4(const QString &path, const QString &dejaOuvert, OuvertureDossier::Origine origine);
    // Opens the example dossier the start assistant has just written.
    void ouvertureBaseSQLite(const QString &path) override;
    // The unlock pane's success.
    void fileHasBeenUnlocked();

    QPushButton *openButton() const { return openButton_; }
    QPushButton *closeButton() const { return closeButton_; }
    ProtectedViewController *protectedPane() const { return protectedPane_; }

private:
    void refresh();

    filesProtocol *delegate_ = nullptr;
    QWidget *mainWindow_ = nullptr;
    Assistant *assistant_ = nullptr;
    ProtectedViewController *protectedPane_ = nullptr;
    QLabel *openFileLabel_ = nullptr;
    QPushButton *openButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
    QString dernierOuvert_;
    OuvertureDossier::Origine origine_ = OuvertureDossier::Origine::ParChemin;
    bool verrouille_ = false;
};
