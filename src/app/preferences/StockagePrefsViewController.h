#pragma once
// The storage pane of the preferences: the three folders that hold the
// dossiers (the local folder, and the Dropbox and Google Drive folders, which
// the services' own applications keep in step). Choosing a Dropbox or Google
// Drive folder that holds the predecessor's folder "Nuvra" and no "Tramelo"
// offers to use it (renamed "Tramelo") or to create "Tramelo" beside it.

#include "kit/ToolbarPanedWindow.h"

class QLineEdit;
class QPushButton;

class StockagePrefsViewController : public ToolbarPane {
    Q_OBJECT
public:
    explicit StockagePrefsViewController(QWidget *parent = nullptr);
    ~StockagePrefsViewController() override;

    QString identifier() const override { return QStringLiteral("StockagePrefsViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Stockages"); }

    // Asks for a folder for the place whose button sent it, and stores it.
    void chooseDirectory(QObject *sender);

    QLineEdit *localPath() const { return localPath_; }
    QLineEdit *dropboxPath() const { return dropboxPath_; }
    QLineEdit *googleDrivePath() const { return googleDrivePath_; }
    QPushButton *localBttn() const { return localBttn_; }
    QPushButton *dropboxBttn() const { return dropboxBttn_; }
    QPushButton *googleDriveBttn() const { return googleDriveBttn_; }

protected:
    void loadView() override;

private:
    // "Nuvra" without "Tramelo" in a synchronised folder: use it or start afresh.
    void proposeDossierNuvra(const QString &folder, const QString &title);

    QLineEdit *localPath_ = nullptr;
    QLineEdit *dropboxPath_ = nullptr;
    QLineEdit *googleDrivePath_ = nullptr;
    QPushButton *localBttn_ = nullptr;
    QPushButton *dropboxBttn_ = nullptr;
    QPushButton *googleDriveBttn_ = nullptr;
};
