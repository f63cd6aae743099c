#include "app/windows/Assistant.h"

#include "datafile/Chemins.h"
#include "datafile/Ecriture.h"
#include "kit/FormRows.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/ChampRefuse.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Presenter.h"
#include "datafile/Fichiers.h"
#include "datafile/Sauvegardes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardPaths>

namespace {

QString affiche(const QString &path) { return QDir::toNativeSeparators(path); }

QString sansTilde(const QString &folder)
{
    if (folder == QLatin1String("~"))
        return QDir::homePath();
    if (folder.startsWith(QLatin1String("~/")))
        return QDir::homePath() + folder.mid(1);
    return folder;
}

void alerte(const QString &titre, const QString &message, QWidget *window)
{
    Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), Presenter::Warning, window);
}

} // namespace

const QString Assistant::titreNouveau = QStringLiteral("Nouveau fichier");
const QString Assistant::titreExemple = QStringLiteral("Fichier d'exemple");

// ---------------------------------------------------------------- Window

Assistant::Assistant(QWidget *parent) : QWidget(parent, Qt::Window)
{
    formrows::ensureResources();
    buildWindow();
}

Assistant::~Assistant() = default;

bool Assistant::isShownAtLaunch()
{
    return prefs::readInt(QStringLiteral("Launches")) == 1 || prefs::readInt(QStringLiteral("ShowAssistant")) == 1;
}

QString Assistant::defaultFolder() const
{
    return defaultFolder_.isEmpty() ? prefs::defaultStorageFolder() : defaultFolder_;
}

void Assistant::setFile(const QString &file)
{
    const bool avait = !file_.isEmpty();
    file_ = file;
    // A copy can only be made of a dossier that is open.
    if (prepared_ && avait != !file_.isEmpty()) {
        sampleBackup_->setOn(!file_.isEmpty());
        sampleBackup_->setEnabled(!file_.isEmpty());
    }
}

void Assistant::showWindow(QObject *)
{
    windowDidLoad();
    show();
    raise();
    activateWindow();
    windowDidBecomeKey();
}

int Assistant::indexOfPage(const QString &identifier) const
{
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->widget(i)->objectName() == identifier)
            return i;
    }
    return -1;
}

QString Assistant::selectedPage() const
{
    return tabs_->currentWidget() ? tabs_->currentWidget()->objectName() : QString();
}

bool Assistant::selectPage(const QString &identifier)
{
    const int index = indexOfPage(identifier);
    if (index < 0)
        return false;
    tabs_->setCurrentIndex(index);
    return true;
}

void Assistant::setActiveTab(int index)
{
    activeTab_ = index;
    activeTabSet_ = true;
    pageAVenir_ = true;
    // Shown already: the page changes now; otherwise when the window comes up.
    if (isVisible())
        windowDidBecomeKey();
}

void Assistant::windowDidBecomeKey()
{
    // Only when the window comes up or its page was set: coming back from a
    // folder panel keeps the page the user is on.
    if (!pageAVenir_)
        return;
    pageAVenir_ = false;
    if (activeTab_ >= 0 && activeTab_ < tabs_->count())
        tabs_->setCurrentIndex(activeTab_);
}

void Assistant::showEvent(QShowEvent *event)
{
    // Each showing starts blank: what was typed and left is not carried into
    // the next dossier. A window brought back from the dock keeps it.
    if (prepared_ && !event->spontaneous())
        videLesFormulaires();
    windowDidLoad();
    QWidget::showEvent(event);
    windowDidBecomeKey();
}

void Assistant::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit windowWillClose();
}

void Assistant::hideEvent(QHideEvent *event)
{
    pageAVenir_ = true;
    QWidget::hideEvent(event);
}

void Assistant::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowDidBecomeKey();
}

void Assistant::setCreateNewFileFolder(const QString &folder)
{
    createNewFileFolder_ = sansTilde(folder);
    formrows::showPath(createNewFilePath_, createNewFileFolder_);
}

void Assistant::setSampleFolder(const QString &folder)
{
    sampleFolder_ = sansTilde(folder);
    formrows::showPath(samplePath_, sampleFolder_);
}

void Assistant::windowDidLoad()
{
    if (prepared_)
        return;
    prepared_ = true;

    // The first page, unless a page was asked for already.
    if (!activeTabSet_) {
        tabs_->setCurrentIndex(0);
        activeTab_ = 0;
        pageAVenir_ = true;
    }
    showOnLaunch_->setOn(false);
    createNewFileLock_->setOn(false);
    oldFilePath_.clear();

    // Both folders: the last one used, else the dossier folder.
    const QString lastPath = prefs::readText(QStringLiteral("filesLastPath"));
    const QString folder = lastPath.isEmpty() ? defaultFolder() : lastPath;
    setCreateNewFileFolder(folder);
    setSampleFolder(folder);

    showOnLaunch_->setOn(Preferences().litShowAssistant() == 1);

    // The example dossier's three kinds of work.
    sampleJob_->clear();
    sampleJob_->addItems(Fichiers::profilsDExemple());

    // A copy can only be made of a dossier that is open.
    const bool fileOpen = !file_.isEmpty();
    sampleBackup_->setOn(fileOpen);
    sampleBackup_->setEnabled(fileOpen);

    createNewFileCivilite_->clear();
    createNewFileCivilite_->addItems(Functions::sexes());
    createNewFileEmploi_->clear();
    createNewFileEmploi_->addItems(Functions::professions());
    videLesFormulaires();

    // The predecessor's file, offered at the first launch only.
    if (prefs::readInt(QStringLiteral("Launches")) == 1) {
        const QDir dossier(defaultFolder());
        for (const QString &name : {QStringLiteral("nuvra.nvw"), QStringLiteral("nuvra.nv3")}) {
            if (QFileInfo(dossier.filePath(name)).isFile()) {
                lblOldFile_->setText(name);
                oldFilePath_ = dossier.filePath(name);
                if (!activeTabSet_) {
                    activeTab_ = indexOfPage(QStringLiteral("oldFile"));
                    tabs_->setCurrentIndex(activeTab_);
                }
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- Navigation

void Assistant::newFile(QObject *) { selectPage(QStringLiteral("newFileTab")); }

bool Assistant::verifieNom()
{
    // The dossier is someone's: without a name it could not be told from another.
    if (!createNewFileNom_->text().trimmed().isEmpty())
        return true;
    alerte(titreNouveau, QStringLiteral("Indiquez le nom de la personne à qui appartient ce dossier."), this);
    selectPage(QStringLiteral("newFileTab"));
    createNewFileNom_->setFocus();
    return false;
}

std::optional<double> Assistant::lisTaux()
{
    const QString champ = QStringLiteral("Allocation journalière");
    QString refus;
    const std::optional<double> taux = Functions::lisMontantSaisi(createNewFileTaux_->text(), champ, &refus);
    // One past what a dossier holds would make the new dossier refuse to open.
    if (taux && *taux >= 0.0)
        refus = Fichiers::refusDeLAllocation(*taux);
    else if (refus != Functions::nombreTropGrand(champ))
        refus = QStringLiteral("L'allocation journalière doit être un montant en euros, par exemple 48,25.");
    if (refus.isEmpty())
        return taux;
    selectPage(QStringLiteral("newFileTab2"));
    champrefuse::alerte(createNewFileTaux_, titreNouveau, refus);
    return std::nullopt;
}

void Assistant::sampleFile(QObject *) { selectPage(QStringLiteral("sampleFileTab")); }

void Assistant::showMainTab(QObject *) { selectPage(QStringLiteral("mainTab")); }

void Assistant::showNewFileTab2(QObject *)
{
    // What a page holds is checked on that page, where it can be put right.
    if (selectedPage() == QLatin1String("newFileTab") && !verifieNom())
        return;
    selectPage(QStringLiteral("newFileTab2"));
}

void Assistant::showNewFileTab3(QObject *)
{
    if (selectedPage() == QLatin1String("newFileTab2") &&
        (!ChampDate::valables({createNewFileDateOuvertureDesDroits_}) || !lisTaux()))
        return;
    createNewFilePassword_->setEnabled(false);
    createNewFileConfirm_->setEnabled(false);
    createNewFileLock_->setOn(false);
    selectPage(QStringLiteral("newFileTab3"));
}

void Assistant::switchIsLocked(QObject *)
{
    const bool locked = createNewFileLock_->isOn();
    createNewFilePassword_->setEnabled(locked);
    createNewFileConfirm_->setEnabled(locked);
}

void Assistant::saveShowOnLaunch(QObject *) { Preferences().enregistreShowAssistant(showOnLaunch_->isOn() ? 1 : 0); }

// ---------------------------------------------------------------- Hand-offs

void Assistant::openFile(QObject *)
{
    close();
    if (delegateTab_)
        delegateTab_->openFile(QString(), true);
}

void Assistant::openOldFile(QObject *)
{
    close();
    if (delegateTab_)
        delegateTab_->openFile(oldFilePath_, false);
}

void Assistant::csvImport(QObject *)
{
    close();
    if (delegate2_)
        delegate2_->showCSVImportAssistant();
}

void Assistant::csvExport(QObject *)
{
    close();
    if (delegate2_)
        delegate2_->showCSVExportAssistantForTag(0);
}

void Assistant::save(QObject *sender)
{
    close();
    if (delegateTab_)
        delegateTab_->backupFile(sender);
}

void Assistant::createNewFileChooseDirectory(QObject *)
{
    const QString lastPath = prefs::readText(QStringLiteral("filesLastPath"));
    const QString chosen = Presenter::current().chooseFolder(
        QStringLiteral("Dossier du nouveau fichier"), lastPath.isEmpty() ? defaultFolder() : lastPath, this);
    if (!chosen.isEmpty())
        setCreateNewFileFolder(chosen);
}

void Assistant::sampleChooseDirectory(QObject *)
{
    const QString lastPath = prefs::readText(QStringLiteral("filesLastPath"));
    const QString chosen = Presenter::current().chooseFolder(
        QStringLiteral("Dossier du fichier d'exemple"), lastPath.isEmpty() ? defaultFolder() : lastPath, this);
    if (!chosen.isEmpty())
        setSampleFolder(chosen);
}

// ---------------------------------------------------------------- Creation

void Assistant::videFormulaireNouveauFichier()
{
    createNewFilePrenom_->clear();
    createNewFileNom_->clear();
    createNewFilePrenom_->setFocus();
    createNewFileCivilite_->setCurrentIndex(0);
    createNewFileEmploi_->setCurrentIndex(0);
    createNewFileDateOuvertureDesDroits_->setDate(QDate::currentDate());
    createNewFileTaux_->clear();
    createNewFileAbattement_->setOn(false);
    createNewFileAutoEntrepreneur_->setOn(false);
    createNewFileFilename_->clear();
    createNewFileLock_->setOn(false);
    createNewFilePassword_->clear();
    createNewFileConfirm_->clear();
    createNewFilePassword_->setEnabled(false);
    createNewFileConfirm_->setEnabled(false);
}

void Assistant::videLesFormulaires()
{
    videFormulaireNouveauFichier();
    sampleJob_->setCurrentIndex(0);
    sampleFilename_->setText(QStringLiteral("Exemple"));
}

bool Assistant::prepareDossier(const QString &folder, const QString &titre)
{
    // The storage folder of a new account does not exist yet: it is made, with its parents.
    if (!folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder)))
        return true;
    alerte(titre,
           folder.isEmpty() ? QStringLiteral("Aucun dossier n'a été choisi : choisissez le dossier du fichier.")
                            : QStringLiteral("Le dossier « %1 » n'a pas pu être créé : choisissez un autre dossier.")
                                  .arg(affiche(folder)),
           this);
    return false;
}

QString Assistant::verifieNomDeFichier(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Indiquez le nom du fichier à créer.");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("Le nom du fichier ne peut pas contenir le caractère « / ».");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Le nom du fichier ne peut pas commencer par un point.");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Le nom du fichier ne peut pas contenir de caractère de contrôle.");
    }
    return QString();
}

QString Assistant::cheminDuDossier(const QString &folder, const QString &name)
{
    QString base = name;
    const QString extension = QLatin1Char('.') + Functions::fileExtension();
    if (base.endsWith(extension, Qt::CaseInsensitive) && base.size() > extension.size())
        base.chop(extension.size());
    return folder + QLatin1Char('/') + base + extension;
}

bool Assistant::libereChemin(const QString &path, const QString &titre)
{
    // Told before anything is written or put in the trash: the journal stays
    // beside the name, and would be played back into the new dossier.
    if (const QString journal = fichiers::refusDuJournal(path); !journal.isEmpty()) {
        alerte(titre, journal, this);
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString name = info.fileName();
    if (info.isDir()) {
        alerte(titre, QStringLiteral("Un dossier nommé « %1 » existe déjà à cet endroit : choisissez un autre nom.").arg(name),
               this);
        return false;
    }
    // A pipe or a device is not a file the user may have replaced.
    if (const QString refus = fichiers::refusDeDestination(path); !refus.isEmpty()) {
        alerte(titre, refus, this);
        return false;
    }
    if (!file_.isEmpty() && chemins::memeFichier(path, file_)) {
        alerte(titre,
               QStringLiteral("« %1 » est le fichier ouvert : il ne peut pas être remplacé. Choisissez un autre nom.")
                   .arg(name),
               this);
        return false;
    }
    const bool remplacer = Presenter::current().questionDefaultNo(
        titre,
        QStringLiteral("Un fichier nommé « %1 » existe déjà dans ce dossier.\n\nVoulez-vous le remplacer ? Le fichier "
                       "actuel sera placé dans la corbeille.")
            .arg(name),
        QStringLiteral("Remplacer"), QStringLiteral("Annuler"), this);
    if (!remplacer)
        return false;
    // Without the data folder (a new account) Qt's trash lands in the working directory.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!QFile::moveToTrash(path)) {
        alerte(titre,
               QStringLiteral("Le fichier « %1 » n'a pas pu être placé dans la corbeille : il a été laissé tel quel.")
                   .arg(affiche(path)),
               this);
        return false;
    }
    return true;
}

bool Assistant::createFile(QObject *)
{
    if (!ChampDate::valables({createNewFileDateOuvertureDesDroits_})) {
        // Put right on its own page.
        selectPage(QStringLiteral("newFileTab2"));
        createNewFileDateOuvertureDesDroits_->setFocus();
        return false;
    }
    // A first period ending past the last day a dossier holds, refused as the
    // creation would refuse it, before any existing file is put aside.
    if (const QString refus = Fichiers::refusDeLOuverture(createNewFileEmploi_->currentIndex() + 1,
                                                          createNewFileDateOuvertureDesDroits_->date());
        !refus.isEmpty()) {
        selectPage(QStringLiteral("newFileTab2"));
        alerte(titreNouveau, refus, this);
        createNewFileDateOuvertureDesDroits_->setFocus();
        return false;
    }
    if (!verifieNom())
        return false;
    const std::optional<double> taux = lisTaux();
    if (!taux)
        return false;
    // A lock opened by the empty text would protect nothing.
    if (createNewFileLock_->isOn() && createNewFilePassword_->text().isEmpty()) {
        alerte(titreNouveau,
               QStringLiteral("Le mot de passe ne peut pas être vide : choisissez-en un, ou laissez le fichier sans "
                              "verrouillage."),
               this);
        createNewFilePassword_->setFocus();
        return false;
    }
    // A confirmation that differs refuses the creation; it turns orange.
    if (createNewFileLock_->isOn() && createNewFilePassword_->text() != createNewFileConfirm_->text()) {
        QPalette palette = createNewFileConfirm_->palette();
        palette.setColor(QPalette::Text, Functions::orange());
        createNewFileConfirm_->setPalette(palette);
        return false;
    }
    // Everything is checked before anything is written.
    const QString name = createNewFileFilename_->text();
    const QString problem = verifieNomDeFichier(name);
    if (!problem.isNull()) {
        alerte(titreNouveau, problem, this);
        return false;
    }
    const QString folder = createNewFileFolder_;
    if (!prepareDossier(folder, titreNouveau))
        return false;
    // The new dossier takes the open one's place: a form not yet saved is
    // asked about before anything is written or put in the trash.
    if (delegate2_ && !delegate2_->fileMayClose())
        return false;
    const QString path = cheminDuDossier(folder, name);
    if (!libereChemin(path, titreNouveau))
        return false;

    db_path_ = path;
    prefs::writeText(QStringLiteral("filesLastPath"), QFileInfo(db_path_).absolutePath());
    DescriptionNouveauFichier description;
    description.chemin = db_path_;
    description.abattementState = createNewFileAbattement_->isOn() ? 1 : 0;
    description.taux = *taux;
    description.emploiId = createNewFileEmploi_->currentIndex() + 1;
    description.ouvertureDesDroits = createNewFileDateOuvertureDesDroits_->date();
    description.civiliteId = createNewFileCivilite_->currentIndex() + 1;
    description.prenom = createNewFilePrenom_->text();
    description.nom = createNewFileNom_->text();
    description.ecranSuivant = createNewFileBttnChoice_->selectedSegment();
    description.autoEntrepreneur = createNewFileAutoEntrepreneur_->isOn();
    description.motDePasse = createNewFilePassword_->text();
    description.verrouille = createNewFileLock_->isOn() ? 1 : 0;

    Functions::addFileToPreferences(db_path_);
    // The next new dossier starts blank: it is someone else's, or another of the same person.
    videFormulaireNouveauFichier();
    close();
    if (delegate2_)
        delegate2_->didCreateNewFile(description);
    return true;
}

bool Assistant::createSampleFile(QObject *)
{
    const QString name = sampleFilename_->text();
    const bool exemple = !name.trimmed().isEmpty();
    QString target;
    if (exemple) {
        const QString problem = verifieNomDeFichier(name);
        if (!problem.isNull()) {
            alerte(titreExemple, problem, this);
            return false;
        }
        if (!prepareDossier(sampleFolder_, titreExemple))
            return false;
        target = cheminDuDossier(sampleFolder_, name);
        // The example takes the open dossier's place: a form not yet saved is
        // asked about before anything is written or put in the trash.
        if (delegate2_ && !delegate2_->fileMayClose())
            return false;
    }

    // The copy of the open dossier, in the storage folder.
    const bool copie = sampleBackup_->isOn() && !file_.isEmpty();
    QString copyPath;
    if (copie) {
        QString storage = prefs::readText(QStringLiteral("prefsStockage"));
        if (storage.isEmpty())
            storage = defaultFolder();
        if (!prepareDossier(storage, titreExemple))
            return false;
        copyPath = QDir(storage).filePath(QStringLiteral("Copie de ") + QFileInfo(file_).fileName());
        if (QFileInfo::exists(copyPath)) {
            const bool remplacer = Presenter::current().questionDefaultNo(
                titreExemple,
                QStringLiteral("Une copie nommée « %1 » existe déjà dans le dossier de stockage.\n\nVoulez-vous la "
                               "remplacer par une copie du fichier ouvert ?")
                    .arg(QFileInfo(copyPath).fileName()),
                QStringLiteral("Remplacer"), QStringLiteral("Annuler"), this);
            if (!remplacer)
                return false;
        }
    }
    if (exemple && !libereChemin(target, titreExemple))
        return false;
    if (copie) {
        const sauvegardes::Resultat copy = sauvegardes::copieDuDossier(file_, copyPath);
        if (!copy.ok)
            alerte(titreExemple, copy.message, this);
    }

    // The example dossier, opened by the file manager.
    if (exemple) {
        Fichiers fichiers;
        const Fichiers::Resultat written = fichiers.demoV4(sampleJob_->currentIndex(), target);
        if (!written) {
            alerte(titreExemple, written.message, this);
            return false;
        }
        file_ = target;
        if (delegate_)
            delegate_->ouvertureBaseSQLite(target);
    }
    // The controller shows the dossier now open.
    if (delegate2_)
        delegate2_->didCreateExampleFile(file_);
    close();
    return true;
}
