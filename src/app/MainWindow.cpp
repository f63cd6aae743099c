#include "app/MainWindow.h"

#include "base/AppInfo.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    QMenu *fichier = menuBar()->addMenu(QStringLiteral("Fichier"));
    QAction *ouvrir = fichier->addAction(QStringLiteral("Ouvrir..."), this, &MainWindow::ouvrir);
    ouvrir->setShortcut(QKeySequence::Open);
    ouvrir->setObjectName(QStringLiteral("actionOuvrir"));

    placeholder_ = new QLabel(this);
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setTextFormat(Qt::PlainText);
    setCentralWidget(placeholder_);
    afficheTitre();
    resize(1100, 720);
}

void MainWindow::afficheTitre()
{
    const QString nom = file_.isEmpty() ? QStringLiteral("Aucun fichier ouvert...") : QFileInfo(file_).fileName();
    // Application name, version, an empty text, then the file.
    setWindowTitle(
        QStringLiteral("%1 %2 %3 - %4").arg(appinfo::applicationName(), appinfo::bundleVersion(), QString(), nom));
    placeholder_->setText(file_.isEmpty() ? QStringLiteral("Aucun fichier ouvert...") : QString());
}

void MainWindow::ouvrir()
{
    QString dossier = prefs::readText(QStringLiteral("filesLastPath"));
    if (dossier.isEmpty())
        dossier = prefs::defaultStorageFolder();
    const QStringList extensions{QStringLiteral("tm4"), QStringLiteral("nv3"), QStringLiteral("nvw")};
    const QString path = Presenter::current().openFile(QStringLiteral("Ouvrir"), dossier, extensions, this);
    if (!path.isEmpty())
        ouvreDossier(path, OuvertureDossier::Origine::Ouverture);
}

bool MainWindow::ouvreDossier(const QString &path, OuvertureDossier::Origine origine)
{
    OuvertureDossier ouverture;
    ouverture.setQuestion([this](const QString &titre, const QString &message, const QString &oui, const QString &non) {
        return Presenter::current().question(titre, message, oui, non, this);
    });
    const ResultatOuverture resultat = ouverture.ouvre(path, origine);
    if (resultat.etat == ResultatOuverture::Etat::Echec)
        Presenter::current().information(resultat.titre, resultat.message, QStringLiteral("Fermer"), this);
    if (!resultat.ouvert())
        return false;
    file_ = resultat.chemin;
    locked_ = resultat.verrouille;
    afficheTitre();
    return true;
}
