/*
 * The storage pane shows three folders, each in a path field with a "Choisir..." button. loadView
 * lays out the rows and shows the stored paths. Each button calls chooseDirectory with itself as
 * sender, which asks for a folder, shows it and stores it. For the Dropbox and Google Drive rows
 * only, it then calls proposeDossierNuvra to look for "Nuvra" in the chosen folder.
 */
#include "app/preferences/StockagePrefsViewController.h"

#include "kit/FormRows.h"
#include "kit/PaneImages.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Presenter.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StockagePrefsViewController::StockagePrefsViewController(QWidget *parent) : ToolbarPane(parent) {}

StockagePrefsViewController::~StockagePrefsViewController() = default;

QIcon StockagePrefsViewController::toolbarItemImage() const { return paneimages::icon(QStringLiteral("storage.png")); }

void StockagePrefsViewController::loadView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 24);
    layout->setSpacing(8);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Dossiers de stockage"), this));
    layout->addWidget(formrows::note(
        QStringLiteral("Les fichiers de travail sont rangés dans le dossier local. Les dossiers Dropbox et Google "
                       "Drive sont tenus à jour par les applications de ces services."),
        this));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // The lambda takes references to the member pointers, so each call fills the pane's own field
    // and button. grid is captured by reference and used only while loadView runs.
    auto row = [&](QLineEdit *&field, QPushButton *&button, const char *fieldName, const char *buttonName,
                   const QString &label, int index) {
        auto *text = new QLabel(label, this);
        field = formrows::pathField(this);
        field->setObjectName(QLatin1String(fieldName));
        field->setPlaceholderText(QStringLiteral("Aucun dossier choisi"));
        button = new QPushButton(QStringLiteral("Choisir..."), this);
        button->setObjectName(QLatin1String(buttonName));
        text->setBuddy(button);
        grid->addWidget(text, index, 0, Qt::AlignRight);
        grid->addWidget(field, index, 1);
        grid->addWidget(button, index, 2);
        // The slot captures the button pointer by value, so chooseDirectory learns which row was
        // clicked.
        QPushButton *sender = button;
        connect(button, &QPushButton::clicked, this, [this, sender]() { chooseDirectory(sender); });
    };
    row(localPath_, localBttn_, "localPath", "localBttn", QStringLiteral("Local :"), 0);
    row(dropboxPath_, dropboxBttn_, "dropboxPath", "dropboxBttn", QStringLiteral("Dropbox :"), 1);
    row(googleDrivePath_, googleDriveBttn_, "googleDrivePath", "googleDriveBttn", QStringLiteral("Google Drive :"), 2);
    // Only the path column grows when the pane widens.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    setMinimumWidth(560);

    const Preferences prefs;
    formrows::showPath(localPath_, prefs.litDossierDeStockage());
    formrows::showPath(dropboxPath_, prefs.litStockageDropbox());
    formrows::showPath(googleDrivePath_, prefs.litStockageGoogleDrive());
}

void StockagePrefsViewController::chooseDirectory(QObject *sender)
{
    // Any other sender, such as a direct call with nullptr, does nothing.
    if (sender != localBttn_ && sender != dropboxBttn_ && sender != googleDriveBttn_)
        return;
    // The dialog starts at the last path stored under "filesLastPath", or at the default storage
    // folder when none is stored.
    QString start = prefs::readText(QStringLiteral("filesLastPath"));
    if (start.isEmpty())
        start = prefs::defaultStorageFolder();
    const QString folder =
        Presenter::current().chooseFolder(QStringLiteral("Choisir un dossier de stockage"), start, window());
    // An empty result leaves both the field and the stored path unchanged.
    if (folder.isEmpty())
        return;

    Preferences prefs;
    if (sender == localBttn_) {
        formrows::showPath(localPath_, folder);
        prefs.enregistreDossierDeStockage(folder);
    } else if (sender == dropboxBttn_) {
        formrows::showPath(dropboxPath_, folder);
        prefs.enregistreStockageDropbox(folder);
        proposeDossierNuvra(folder, QStringLiteral("Localisation de Dropbox"));
    } else {
        formrows::showPath(googleDrivePath_, folder);
        prefs.enregistreStockageGoogleDrive(folder);
        proposeDossierNuvra(folder, QStringLiteral("Localisation de Google Drive"));
    }
}

void StockagePrefsViewController::proposeDossierNuvra(const QString &folder, const QString &title)
{
    const QDir place(folder);
    const QString tramelo = QStringLiteral("Tramelo");
    const QString nuvra = QStringLiteral("Nuvra");
    // No question is asked when "Tramelo" already exists, as a file or a folder, or when "Nuvra"
    // is not a folder. A folder holding both is therefore left alone.
    if (QFileInfo(place.filePath(tramelo)).exists() || !QFileInfo(place.filePath(nuvra)).isDir())
        return;
    const bool useIt = Presenter::current().question(
        title,
        QStringLiteral("Tramelo a détecté la présence d'un dossier nommé Nuvra, pouvant contenir des fichiers de "
                       "travail.\n\nVous pouvez utiliser celui-ci, ou en créer un nouveau."),
        QStringLiteral("Utiliser ce dossier"), QStringLiteral("Créer le dossier Tramelo"), window());
    // Using it renames "Nuvra" to "Tramelo". Refusing creates an empty "Tramelo" beside it and
    // leaves "Nuvra" in place.
    const bool done = useIt ? QDir(folder).rename(nuvra, tramelo) : QDir(folder).mkdir(tramelo);
    if (!done) {
        // The alert names whichever step failed, and the stored path is kept either way.
        Functions::alerteAvecTitre(title,
                                   useIt ? QStringLiteral("Le dossier Nuvra n'a pas pu être renommé en Tramelo.")
                                         : QStringLiteral("Le dossier Tramelo n'a pas pu être créé."),
                                   QStringLiteral("Fermer"), QString(), Presenter::Warning, window());
    }
}
