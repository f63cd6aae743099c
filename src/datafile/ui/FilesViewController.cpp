#include "datafile/ui/FilesViewController.h"

#include "app/shell/Overlay.h"
#include "app/windows/Assistant.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "datafile/ui/ProtectedViewController.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FilesViewController::FilesViewController(QWidget *parent) : StandInScreen(QStringLiteral("Fichiers"), parent)
{
    auto *layout = qobject_cast<QBoxLayout *>(this->layout());
    openFileLabel_ = new QLabel(this);
    openFileLabel_->setObjectName(QStringLiteral("openFileLabel"));
    openFileLabel_->setTextFormat(Qt::PlainText);
    openFileLabel_->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout;
    row->addStretch();
    openButton_ = new QPushButton(QStringLiteral("Ouvrir un dossier..."), this);
    closeButton_ = new QPushButton(QStringLiteral("Fermer le dossier"), this);
    row->addWidget(openButton_);
    row->addWidget(closeButton_);
    row->addStretch();
    // Below the notice, before the closing stretch.
    layout->insertSpacing(layout->count() - 1, 18);
    layout->insertWidget(layout->count() - 1, openFileLabel_);
    layout->insertSpacing(layout->count() - 1, 10);
    layout->insertLayout(layout->count() - 1, row);
    connect(openButton_, &QPushButton::clicked, this, [this]() { openFile(QString(), true); });
    connect(closeButton_, &QPushButton::clicked, this, [this]() { closeFile(closeButton_); });
    refresh();
}

void FilesViewController::setDossierVerrouille(bool verrouille)
{
    verrouille_ = verrouille;
    if (!verrouille && protectedPane_)
        overlay::remove(protectedPane_);
    refresh();
}

void FilesViewController::refresh()
{
    const bool open = !file().isEmpty();
    openFileLabel_->setText(open && !verrouille_ ? QFileInfo(file()).fileName() : QString());
    closeButton_->setEnabled(open);
}

void FilesViewController::updateInfoLabel()
{
    note("updateInfoLabel");
    refresh();
}

void FilesViewController::listFiles()
{
    note("listFiles");
    refresh();
}

void FilesViewController::showAssistant(QObject *)
{
    note("showAssistant");
    showAssistantWithPage(0);
}

void FilesViewController::showAssistantWithPage(int page)
{
    if (!assistant_)
        return;
    assistant_->setDelegate(this);
    assistant_->setDelegateTab(this);
    assistant_->setDelegate2(delegate_);
    if (mainWindow_) {
        const QRect main = mainWindow_->frameGeometry();
        const QRect own = assistant_->frameGeometry();
        assistant_->move(main.x() + (main.width() - own.width()) / 2, main.y() + (main.height() - own.height()) / 2);
    }
    assistant_->setActiveTab(page);
    assistant_->showWindow(this);
}

QString FilesViewController::ouvertureSQLite_v4(const QString &path, const QString &dejaOuvert)
{
    return ouvertureSQLite_v4(path, dejaOuvert, origine_);
}

QString FilesViewController::ouvertureSQLite_v4(const QString &path, const QString &, OuvertureDossier::Origine origine)
{
    dernierOuvert_.clear();
    OuvertureDossier ouverture;
    ouverture.setQuestion([this](const QString &titre, const QString &message, const QString &oui, const QString &non) {
        return Presenter::current().question(titre, message, oui, non, this);
    });
    const ResultatOuverture resultat = ouverture.ouvre(path, origine);
    if (resultat.etat == ResultatOuverture::Etat::Echec)
        Presenter::current().information(resultat.titre, resultat.message, QStringLiteral("Fermer"), this);
    if (!resultat.ouvert())
        return QString();
    dernierOuvert_ = resultat.chemin;
    return dernierOuvert_;
}

void FilesViewController::openFile(const QString &path, bool withOpenPanel)
{
    QString chosen = path;
    if (withOpenPanel) {
        QString dossier = prefs::readText(QStringLiteral("filesLastPath"));
        if (dossier.isEmpty())
            dossier = prefs::defaultStorageFolder();
        chosen = Presenter::current().openFile(QStringLiteral("Ouvrir"), dossier,
                                               {QStringLiteral("tm4"), QStringLiteral("nv3"), QStringLiteral("nvw")}, this);
    }
    // A cancelled panel changes nothing.
    if (chosen.isEmpty() || !delegate_)
        return;
    dernierOuvert_.clear();
    // Chosen here: recorded among the known files and as the one to reopen.
    origine_ = OuvertureDossier::Origine::Ouverture;
    delegate_->didOpenFile(chosen);
    origine_ = OuvertureDossier::Origine::ParChemin;
    if (dernierOuvert_.isEmpty())
        return;
    if (Functions::isFileLocked(dernierOuvert_)) {
        delegate_->openedFileIsProtected();
        if (!protectedPane_)
            protectedPane_ = new ProtectedViewController(this);
        protectedPane_->setDelegateTab(this);
        protectedPane_->setDelegate(delegate_);
        protectedPane_->setFile(dernierOuvert_);
        protectedPane_->filenameLabel()->setText(QFileInfo(dernierOuvert_).fileName());
        protectedPane_->password()->clear();
        overlay::lay(protectedPane_, this);
    } else {
        delegate_->fileIsNotProtected();
        delegate_->afficheTabTDB(this);
    }
}

void FilesViewController::closeFile(QObject *)
{
    if (delegate_ && !file().isEmpty())
        delegate_->fileWillClose();
}

void FilesViewController::backupFile(QObject *)
{
    note("backupFile");
    // Nothing of a locked dossier leaves it before its password is given.
    if (verrouille_)
        return;
    if (file().isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Export PDF"),
                                   QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau "
                                                  "fichier, ou d'en ouvrir un."),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    Functions::copieDeSauvegardeWithFile(file(), QString(), this);
}

void FilesViewController::ouvertureBaseSQLite(const QString &path)
{
    if (!delegate_ || path.isEmpty())
        return;
    origine_ = OuvertureDossier::Origine::Exemple;
    delegate_->didOpenFile(path);
    origine_ = OuvertureDossier::Origine::ParChemin;
}

void FilesViewController::fileHasBeenUnlocked()
{
    overlay::remove(protectedPane_);
    verrouille_ = false;
    refresh();
}
