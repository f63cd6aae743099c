/*
 * Builds and drives the file manager screen: a header with the storage chooser, the drop view
 * holding the dossier list, a quick preview beside it, and a bottom bar of row actions with a
 * conversion progress bar. The rows come from the "Files" preference for local storage, or from a
 * fixed subfolder of the chosen cloud folder. Every rebuild goes through addFilesToTableView,
 * which also clears the selection state. Openings run an OuvertureDossier made by preparePipeline;
 * the result leads to setFile or to the unlock view. verrouille_ with fichierVerrouille_ hides and
 * disables the screen, and only leveLaBarriere clears it.
 */
#include "datafile/ui/FilesViewController.h"

#include "datafile/Chemins.h"
#include "datafile/Lock.h"
#include "datafile/Sauvegardes.h"
#include "datafile/ui/ApercuDossier.h"
#include "kit/controls/Bars.h"
#include "kit/controls/ControlFonts.h"
#include "kit/WindowPlacement.h"
#include "kit/forms/PopOvers.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Presenter.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/ui/FilesList.h"
#include "datafile/ui/ProtectedViewController.h"
#include "datafile/ui/StartAssistant.h"
#include "datafile/ui/StorageImages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString noFileMessage = QStringLiteral(
    "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
const QString fermer = QStringLiteral("Fermer");
const QString titreSuppression = QStringLiteral("Suppression de fichier");
// Read once; rows are matched and read by this key throughout the controller.
const QString colonneNom = FilesListModel::colonneNom();

QVariantMap rangee(const QString &path)
{
    return {{FilesListModel::colonneNom(), path}, {FilesListModel::colonneChemin(), path}};
}

// A popover: a small frame that closes when the user clicks elsewhere.
PopUpPanel *popover(QWidget *parent, const QString &name)
{
    auto *frame = new PopUpPanel(parent);
    frame->setObjectName(name);
    return frame;
}

QPushButton *boutonDeBarre(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    // Tab focus only, so clicking a bar button does not take focus away from the list.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// ---------------------------------------------------------------- Construction

FilesViewController::FilesViewController(QWidget *parent) : Screen(QStringLiteral("Fichiers"), true, parent)
{
    setObjectName(QStringLiteral("tabFichiers"));
    // viewDidLoad must come last: it reads the list's delegate and the widgets built by the two
    // calls before it.
    buildView();
    buildPopovers();
    viewDidLoad();
}

FilesViewController::~FilesViewController() = default;

QColor FilesViewController::couleurFichierOuvert() { return FilesListModel::couleurFichierOuvert(); }

QString FilesViewController::imageStockage(int root)
{
    // Any value other than the two cloud roots, unknown ones included, gives the local image.
    switch (root) {
    case Dropbox:
        return QStringLiteral("dropbox_flat");
    case GoogleDrive:
        return QStringLiteral("googledrive_flat");
    default:
        return QStringLiteral("local");
    }
}

QWidget *FilesViewController::filesGrid() const { return filesList_; }
QGroupBox *FilesViewController::filePanel() const { return apercu_->filePanel(); }
QLabel *FilesViewController::previewLabel() const { return apercu_->previewLabel(); }
QGroupBox *FilesViewController::backupPanel() const { return apercu_->backupPanel(); }
QLabel *FilesViewController::dateBackupLabel() const { return apercu_->dateBackupLabel(); }
QLabel *FilesViewController::nextDateBackupLabel() const { return apercu_->nextDateBackupLabel(); }

// A valid today_ replaces the system date for previews and backup dates.
QDate FilesViewController::today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

void FilesViewController::buildView()
{
    // Every control lives under screen_, so disabling screen_ behind the gate disables them all at
    // once; the unlock view is shown over the controller, not inside screen_.
    screen_ = new QWidget(this);
    screen_->setObjectName(QStringLiteral("filesScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(screen_);

    // Header: the screen's title and the storage chooser.
    auto *header = new QWidget(screen_);
    header->setObjectName(QStringLiteral("filesHeader"));
    auto *title = new QLabel(QStringLiteral("Mes dossiers"), header);
    title->setFont(controlfonts::systemFont(20, true));
    cloudsButton_ = new QPushButton(header);
    cloudsButton_->setObjectName(QStringLiteral("cloudsButton"));
    cloudsButton_->setFlat(true);
    cloudsButton_->setIconSize(QSize(28, 28));
    cloudsButton_->setFixedSize(40, 36);
    cloudsButton_->setToolTip(QStringLiteral("Choisir l'emplacement de vos dossiers"));
    cloudsLabel_ = new QPushButton(header);
    cloudsLabel_->setObjectName(QStringLiteral("cloudsLabel"));
    cloudsLabel_->setFlat(true);
    cloudsLabel_->setFont(controlfonts::systemFont(14, true));
    cloudsLabel_->setToolTip(cloudsButton_->toolTip());
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(18, 12, 14, 4);
    headerLayout->addWidget(title);
    headerLayout->addStretch();
    headerLayout->addWidget(cloudsButton_);
    headerLayout->addWidget(cloudsLabel_);

    // The list, inside the drop view, and the hint under it.
    content_ = new FilesTab(screen_);
    // The controller is the drop view's delegate: a drop hands the rows of the whole list back to
    // addFilesToTableView.
    content_->setDelegate(this);
    filesList_ = new QTableView(content_);
    filesList_->setObjectName(QStringLiteral("filesList"));
    model_ = new FilesListModel(filesList_);
    filesList_->setModel(model_);
    auto *delegate = new FilesListDelegate(filesList_);
    filesList_->setItemDelegate(delegate);
    filesList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    filesList_->setSelectionMode(QAbstractItemView::SingleSelection);
    filesList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    filesList_->setSortingEnabled(false);
    filesList_->setShowGrid(false);
    filesList_->setAlternatingRowColors(true);
    filesList_->setWordWrap(false);
    filesList_->verticalHeader()->hide();
    filesList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at 40, the same height the delegate's sizeHint returns.
    filesList_->verticalHeader()->setDefaultSectionSize(40);
    filesList_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    filesList_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    filesList_->horizontalHeader()->setSectionsClickable(false);
    filesList_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    filesList_->setContextMenuPolicy(Qt::CustomContextMenu);
    filesList_->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Viewport presses reach eventFilter before the view handles them, so a press on the row
    // already selected can preview it again.
    filesList_->viewport()->installEventFilter(this);
    infoLabel_ = new QLabel(content_);
    infoLabel_->setObjectName(QStringLiteral("infoLabel"));
    infoLabel_->setAlignment(Qt::AlignCenter);
    ApercuDossier::enGrisDIndication(infoLabel_);
    auto *listLayout = new QVBoxLayout(content_);
    listLayout->setContentsMargins(8, 8, 8, 6);
    listLayout->setSpacing(6);
    listLayout->addWidget(filesList_, 1);
    listLayout->addWidget(infoLabel_);

    // The quick preview and the backup dates of the file selected.
    apercu_ = new ApercuDossier(screen_);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(10, 0, 0, 0);
    middle->setSpacing(6);
    middle->addWidget(content_, 1);
    middle->addWidget(apercu_);

    // The bottom bar: the assistant, the row actions and the conversion's progress.
    auto *bar = new BottomBar(screen_);
    bar->setObjectName(QStringLiteral("filesBottomBar"));
    assistantButton_ = boutonDeBarre(QStringLiteral("Assistant..."), QStringLiteral("assistantButton"), bar);
    assistantButton_->setToolTip(QStringLiteral("Créer un nouveau dossier, un dossier d'exemple, ou en ouvrir un"));
    openSelectedFileButton_ = boutonDeBarre(QStringLiteral("Ouvrir"), QStringLiteral("openSelectedFileButton"), bar);
    closeButton_ = boutonDeBarre(QStringLiteral("Fermer"), QStringLiteral("closeButton"), bar);
    folderButton_ = boutonDeBarre(QStringLiteral("Afficher le dossier"), QStringLiteral("folderButton"), bar);
    removeButton_ = boutonDeBarre(QStringLiteral("Retirer de la liste"), QStringLiteral("removeButton"), bar);
    deleteButton_ = boutonDeBarre(QStringLiteral("Supprimer..."), QStringLiteral("deleteButton"), bar);
    backupButton_ = boutonDeBarre(QStringLiteral("Sauvegarder..."), QStringLiteral("backupButton"), bar);
    backupButton_->setToolTip(QStringLiteral("Copie de sauvegarde du dossier ouvert"));
    progressLabel_ = new QLabel(Fichiers::texteConversionEnCours(), bar);
    progressLabel_->setObjectName(QStringLiteral("progressLabel"));
    QPalette onBar = progressLabel_->palette();
    onBar.setColor(QPalette::WindowText, Qt::white);
    progressLabel_->setPalette(onBar);
    progressBar_ = new QProgressBar(bar);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedWidth(140);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 8, 12, 8);
    barLayout->setSpacing(8);
    barLayout->addWidget(assistantButton_);
    barLayout->addSpacing(16);
    barLayout->addWidget(openSelectedFileButton_);
    barLayout->addWidget(closeButton_);
    barLayout->addWidget(folderButton_);
    barLayout->addWidget(removeButton_);
    barLayout->addWidget(deleteButton_);
    barLayout->addStretch();
    barLayout->addWidget(progressLabel_);
    barLayout->addWidget(progressBar_);
    barLayout->addSpacing(8);
    barLayout->addWidget(backupButton_);

    auto *layout = new QVBoxLayout(screen_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(middle, 1);
    layout->addWidget(bar);

    // The context menu of the list.
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("filesMenu"));
    // Each menu action works on the current selection; the context menu handler below selects the
    // clicked row first.
    contextMenu_->addAction(QStringLiteral("Ouvrir"), this, [this]() { menuOpen(contextMenu_); });
    contextMenu_->addAction(QStringLiteral("Afficher le dossier"), this, [this]() { menuOpenParentFolder(contextMenu_); });
    contextMenu_->addSeparator();
    contextMenu_->addAction(QStringLiteral("Retirer de la liste"), this, [this]() { menuRemove(contextMenu_); });
    contextMenu_->addAction(QStringLiteral("Supprimer le fichier..."), this, [this]() { menuDelete(contextMenu_); });
    contextMenu_->addSeparator();
    contextMenu_->addAction(QStringLiteral("Copie de sauvegarde du dossier ouvert..."), this,
                            [this]() { menuBackup(contextMenu_); });

    connect(filesList_, &QTableView::doubleClicked, this, [this]() { doubleClick(filesList_); });
    connect(filesList_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = filesList_->indexAt(at);
        // A right click on empty space shows no menu.
        if (!index.isValid())
            return;
        // An unselected row becomes the selection so the menu acts on it; an already selected row
        // leaves the selection untouched.
        if (!filesList_->selectionModel()->isRowSelected(index.row(), QModelIndex()))
            filesList_->selectRow(index.row());
        contextMenu_->popup(filesList_->viewport()->mapToGlobal(at));
    });
    connect(filesList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        const QModelIndexList rows = filesList_->selectionModel()->selectedRows();
        // Only the first selected row is previewed; with single selection it is the only one.
        if (!rows.isEmpty())
            previewRow(rows.first().row());
        selectionDidChange();
    });
    connect(assistantButton_, &QPushButton::clicked, this, [this]() { showAssistant(assistantButton_); });
    connect(openSelectedFileButton_, &QPushButton::clicked, this, [this]() { openSelectedFile(openSelectedFileButton_); });
    connect(closeButton_, &QPushButton::clicked, this, [this]() { closeFile(closeButton_); });
    connect(folderButton_, &QPushButton::clicked, this, [this]() { openFileParentFolder(folderButton_); });
    connect(removeButton_, &QPushButton::clicked, this, [this]() { showRemovePopOver(removeButton_); });
    connect(deleteButton_, &QPushButton::clicked, this, [this]() { deleteFile(deleteButton_); });
    connect(backupButton_, &QPushButton::clicked, this, [this]() { backupFile(backupButton_); });
    connect(cloudsButton_, &QPushButton::clicked, this, [this]() { showCloudsPopover(cloudsButton_); });
    connect(cloudsLabel_, &QPushButton::clicked, this, [this]() { showCloudsPopover(cloudsLabel_); });
}

void FilesViewController::buildPopovers()
{
    cloudsPopover_ = popover(this, QStringLiteral("cloudsPopover"));
    auto *question = new QLabel(QStringLiteral("Où sont rangés vos dossiers ?"), cloudsPopover_);
    question->setFont(controlfonts::systemFont(13, true));
    // Icons are fetched once, for the screen's pixel ratio at build time.
    const qreal ratio = devicePixelRatioF();
    const auto choix = [this, ratio](const QString &title, const QString &image, const QString &name) {
        auto *button = new QPushButton(storageimages::icon(image, ratio), title, cloudsPopover_);
        button->setObjectName(name);
        button->setIconSize(QSize(24, 24));
        button->setMinimumHeight(36);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
        // Each button passes itself; chooseCloud tells the storages apart by comparing the sender
        // with the three member buttons.
        connect(button, &QPushButton::clicked, this, [this, button]() { chooseCloud(button); });
        return button;
    };
    localButton_ = choix(QStringLiteral("Disque local"), QStringLiteral("local"), QStringLiteral("localButton"));
    dropboxButton_ = choix(QStringLiteral("Dropbox"), QStringLiteral("dropbox_flat"), QStringLiteral("dropboxButton"));
    googleDriveButton_ =
        choix(QStringLiteral("Google Drive"), QStringLiteral("googledrive_flat"), QStringLiteral("googleDriveButton"));
    auto *cloudsLayout = new QVBoxLayout(cloudsPopover_);
    cloudsLayout->setContentsMargins(12, 10, 12, 10);
    cloudsLayout->setSpacing(2);
    cloudsLayout->addWidget(question);
    cloudsLayout->addSpacing(4);
    cloudsLayout->addWidget(localButton_);
    cloudsLayout->addWidget(dropboxButton_);
    cloudsLayout->addWidget(googleDriveButton_);

    removePopOver_ = popover(this, QStringLiteral("removePopOver"));
    auto *text = new QLabel(QStringLiteral("Retirer ce fichier de la liste ?\nLe fichier reste sur le disque."),
                            removePopOver_);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), removePopOver_);
    removeConfirmButton_ = new QPushButton(QStringLiteral("Retirer"), removePopOver_);
    removeConfirmButton_->setObjectName(QStringLiteral("removeConfirmButton"));
    removeConfirmButton_->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(removeConfirmButton_);
    auto *removeLayout = new QVBoxLayout(removePopOver_);
    removeLayout->setContentsMargins(14, 12, 14, 12);
    removeLayout->addWidget(text);
    removeLayout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, removePopOver_, &QWidget::hide);
    // Confirming removes the selected row from the list only; the file stays on disk.
    connect(removeConfirmButton_, &QPushButton::clicked, this, [this]() { removeFile(removeConfirmButton_); });
}

void FilesViewController::viewDidLoad()
{
    // The static_cast relies on buildView having set a FilesListDelegate on the list.
    auto *delegate = static_cast<FilesListDelegate *>(filesList_->itemDelegate());
    // The vertical-lines preference is read only here, at load.
    delegate->setVerticalLines(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    apercu_->setPanelsVisible(false);
    deleteButton_->setEnabled(false);
    removeButton_->setEnabled(false);
    folderButton_->setEnabled(false);
    // The progress widgets show only while a pipeline reports progress; each opening hides them
    // again when the pipeline returns.
    progressBar_->hide();
    progressLabel_->hide();
    updateInfoLabel();
    listFiles();
}

// ---------------------------------------------------------------- What the controller hands over

void FilesViewController::setFile(const QString &file)
{
    file_ = file;
    // The model repaints so the olive follows the new open dossier.
    static_cast<FilesListModel *>(model_)->setOpenFile(file);
    // Nothing more is done when no gate is up or when the gate already belongs to this file.
    if (!verrouille_ || chemins::memeFichier(file, fichierVerrouille_))
        return;
    // Another dossier is now open: the gate follows its own lock.
    if (!file.isEmpty() && verrou::isFileLocked(file)) {
        fichierVerrouille_ = file;
        // Only an unlock view already on screen is prepared again; the gate flag stays set either
        // way.
        if (protectedViewController_ && protectedViewController_->isShown())
            protectedViewController_->prepare(file, this, delegate_);
    } else {
        leveLaBarriere();
    }
}

void FilesViewController::setProtocols(const ScreenProtocols &protocols)
{
    Screen::setProtocols(protocols);
    // The files protocol becomes the delegate, which setDelegate also passes on to an existing
    // unlock view.
    setDelegate(protocols.files);
}

void FilesViewController::prepare(QObject *)
{
    // setFile runs first because setDossierVerrouille takes the gated file from file_.
    setFile(context().file);
    setDossierVerrouille(context().gateClosed);
    updateInfoLabel();
    // The list is rebuilt on each prepare, which also drops files no longer on disk.
    listFiles();
}

void FilesViewController::addEverything(QObject *sender)
{
    showAssistant(sender);
    if (assistant_)
        assistant_->selectPage(QStringLiteral("newFileTab"));
}

void FilesViewController::setDelegate(filesProtocol *delegate)
{
    delegate_ = delegate;
    // An unlock screen shown before the controller was known tells it too.
    if (protectedViewController_)
        protectedViewController_->setDelegate(delegate);
}

void FilesViewController::setDossierVerrouille(bool verrouille)
{
    // Clearing lifts only a gate that is up; otherwise nothing changes.
    if (!verrouille) {
        if (verrouille_)
            leveLaBarriere();
        return;
    }
    // A lock with no open dossier does nothing, since there is no file to unlock.
    if (file_.isEmpty())
        return;
    verrouille_ = true;
    fichierVerrouille_ = file_;
    appliqueBarriere();
    // Whoever shows this tab meanwhile finds the unlock screen over it.
    if (!protectedViewController_ || !protectedViewController_->isShown()) {
        // The unlock view is made on first need and kept; one already shown is left as it is.
        if (!protectedViewController_)
            protectedViewController_ = new ProtectedViewController(this);
        protectedViewController_->prepare(file_, this, delegate_);
        protectedViewController_->showOver(this);
    }
}

void FilesViewController::appliqueBarriere()
{
    // The selection goes first, so no preview or row action refers to a file behind the gate.
    filesList_->clearSelection();
    selectedFile_.clear();
    filesList_->hide();
    apercu_->setPanelsVisible(false);
    apercu_->efface();
    setRowButtonsEnabled(false);
    // Nothing under the unlock screen can be reached, not even with the keyboard.
    screen_->setEnabled(false);
}

void FilesViewController::leveLaBarriere()
{
    verrouille_ = false;
    fichierVerrouille_.clear();
    if (protectedViewController_)
        protectedViewController_->removeFromView();
    screen_->setEnabled(true);
    filesList_->show();
}

void FilesViewController::fileHasBeenUnlocked() { leveLaBarriere(); }

// Unlike setDossierVerrouille, this makes the path the open dossier itself and shows the unlock
// view even when one is already shown.
void FilesViewController::couvreAvecEcranDeVerrouillage(const QString &path)
{
    if (!protectedViewController_)
        protectedViewController_ = new ProtectedViewController(this);
    file_ = path;
    static_cast<FilesListModel *>(model_)->setOpenFile(path);
    verrouille_ = true;
    fichierVerrouille_ = path;
    appliqueBarriere();
    // The delegate hears of the protection before the unlock view is prepared with it.
    if (delegate_)
        delegate_->openedFileIsProtected();
    protectedViewController_->prepare(path, this, delegate_);
    protectedViewController_->showOver(this);
}

// ---------------------------------------------------------------- The list

void FilesViewController::updateInfoLabel()
{
    // Missing or unknown root values fall back to the local hint.
    switch (prefs::readInt(QStringLiteral("Fichiers_RootPath"))) {
    case Dropbox:
        infoLabel_->setText(QStringLiteral("Dossier Dropbox"));
        break;
    case GoogleDrive:
        infoLabel_->setText(QStringLiteral("Dossier Google Drive"));
        break;
    default:
        infoLabel_->setText(QStringLiteral("Glissez vos fichiers sur la liste"));
        break;
    }
}

void FilesViewController::setStockage(int root)
{
    switch (root) {
    case Dropbox:
        cloudsLabelText_ = QStringLiteral("Dropbox");
        break;
    case GoogleDrive:
        cloudsLabelText_ = QStringLiteral("Google Drive");
        break;
    default:
        // Unknown roots become DisqueLocal, so the icon and the label agree.
        root = DisqueLocal;
        cloudsLabelText_ = QStringLiteral("Disque local");
        break;
    }
    cloudsImage_ = imageStockage(root);
    cloudsButton_->setIcon(storageimages::icon(cloudsImage_, devicePixelRatioF()));
    cloudsLabel_->setText(cloudsLabelText_);
}

void FilesViewController::listFiles()
{
    // Known files that were deleted or moved leave the list.
    const QStringList known = prefs::readList(QStringLiteral("Files"));
    // Iterates the list read before any removal; removeFileFromPreferences changes the stored
    // list, which the local branch reads again below.
    for (const QString &path : known) {
        if (!QFileInfo::exists(path))
            Functions::removeFileFromPreferences(path);
    }
    const int root = prefs::readInt(QStringLiteral("Fichiers_RootPath"));
    setStockage(root);
    QString folder;
    // A cloud root with no folder configured leaves folder empty, and so the list empty.
    if (root == Dropbox || root == GoogleDrive) {
        const QString cloud = prefs::readText(root == Dropbox ? QStringLiteral("Fichiers_StockageDropbox")
                                                              : QStringLiteral("Fichiers_StockageGoogleDrive"));
        if (!cloud.isEmpty())
            folder = cloud + QStringLiteral("/Tramelo");
    }

    QList<QVariantMap> rows;
    // The branch follows the label setStockage has just written, so an unknown root counts as
    // local.
    if (nomStockage() == QLatin1String("Disque local")) {
        for (const QString &path : prefs::readList(QStringLiteral("Files")))
            rows.append(rangee(path));
    } else if (!folder.isEmpty()) {
        // The cloud folder's dossiers, without descending into subfolders.
        const QDir dir(folder);
        // Hidden and system entries are listed too, sorted by name; subfolders are not entered.
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            // A name of fewer than four characters cannot end in a dot and a three-letter
            // extension. Temporary files are skipped whatever their extension.
            if (name.size() < 4 || fichiers::estFichierTemporaire(name))
                continue;
            // Case-insensitive, e.g. "Paie.Tm4" gives ".TM4".
            const QString end = name.right(4).toUpper();
            if (end == QLatin1String(".TM4") || end == QLatin1String(".NV3") || end == QLatin1String(".NVW"))
                rows.append(rangee(folder + QLatin1Char('/') + name));
        }
    }
    // An empty list still goes through, which empties the view.
    addFilesToTableView(rows);
}

void FilesViewController::addFilesToTableView(const QList<QVariantMap> &rows)
{
    // dataSource_ mirrors the model's rows and is what every row-index lookup here reads.
    dataSource_ = rows;
    static_cast<FilesListModel *>(model_)->setRows(rows);
    // A rebuilt list has no row selected: nothing to preview, no row to act on.
    selectedFile_.clear();
    apercu_->setPanelsVisible(false);
    setRowButtonsEnabled(false);
}

bool FilesViewController::selectFile(const QString &path)
{
    // Behind the gate nothing is selected or previewed.
    if (verrouille_)
        return false;
    for (int row = 0; row < dataSource_.size(); ++row) {
        // An exact string match on the stored name, unlike isOpenFile, which goes through
        // memeFichier.
        if (dataSource_.at(row).value(colonneNom).toString() != path)
            continue;
        // Selecting a row that is already selected emits no selectionChanged, so the preview is
        // asked for directly.
        if (filesList_->selectionModel()->isRowSelected(row, QModelIndex()))
            previewRow(row);
        else
            filesList_->selectRow(row);
        return true;
    }
    return false;
}

void FilesViewController::setRowButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {openSelectedFileButton_, folderButton_, closeButton_, removeButton_, deleteButton_})
        button->setEnabled(enabled);
}

bool FilesViewController::isOpenFile(const QString &path) const { return chemins::memeFichier(path, file_); }

// ---------------------------------------------------------------- Selection and quick preview

bool FilesViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the row already selected previews it again.
    if (watched == filesList_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = filesList_->indexAt(mouse->position().toPoint());
        // Only a press on an already selected row; other presses are handled through
        // selectionChanged.
        if (index.isValid() && filesList_->selectionModel()->isRowSelected(index.row(), QModelIndex()))
            previewRow(index.row());
    }
    // The event is never consumed, so the view still handles the press.
    return QWidget::eventFilter(watched, event);
}

void FilesViewController::previewRow(int row)
{
    // Refuses rows outside dataSource_ and anything while the gate is up.
    if (row < 0 || row >= dataSource_.size() || verrouille_)
        return;
    // selectedFile_ is set before the file check, so a missing file remains the target of the row
    // actions.
    selectedFile_ = dataSource_.at(row).value(colonneNom).toString();
    // A missing path or a folder shows no preview and leaves the panels as they were.
    if (!QFileInfo(selectedFile_).isFile())
        return;
    apercu_->setPanelsVisible(true);
    // Not read at all when SQLite would take what lies beside it for its
    // journal: a pipe would hold the screen for ever.
    const QString version =
        fichiers::refusDuVoisinage(selectedFile_).isEmpty() ? checkVersion(selectedFile_) : QStringLiteral("0");
    apercu_->montre(selectedFile_, version, today());
    // Only versions "3" and "4" go on to set the buttons; any other leaves them as they were.
    if (version != QLatin1String("3") && version != QLatin1String("4"))
        return;
    const bool ouvert = isOpenFile(selectedFile_);
    // The open dossier cannot be deleted. Removal from the list also needs local storage, since a
    // cloud list is read from its folder, not the preference.
    deleteButton_->setEnabled(!ouvert);
    removeButton_->setEnabled(!ouvert && nomStockage() == QLatin1String("Disque local"));
    folderButton_->setEnabled(true);
}

void FilesViewController::selectionDidChange()
{
    const bool selected = filesList_->selectionModel()->hasSelection();
    if (!selected)
        selectedFile_.clear();
    setRowButtonsEnabled(selected);
    apercu_->setPanelsVisible(selected);
}

// ---------------------------------------------------------------- Actions

void FilesViewController::closeFile(QObject *)
{
    // The user who stays on a form not yet saved keeps the dossier open.
    if (delegate_ && !delegate_->fileMayClose())
        return;
    // The delegate hears of the close before the controller clears its open file.
    if (delegate_)
        delegate_->fileWillClose();
    // Nothing is open any more: no gate, no name in olive.
    setFile(QStringLiteral(""));
    // Makes sure the gate is down even when setFile left it up.
    if (verrouille_)
        leveLaBarriere();
}

void FilesViewController::showRemovePopOver(QWidget *sender)
{
    // With the delete alerts preference off, the row is removed without asking.
    if (prefs::readBool(QStringLiteral("Preferences_DeleteAlerts")))
        removePopOver_->ouvreSur(sender);
    else
        removeFile(sender);
}

void FilesViewController::removeFile(QObject *)
{
    const QModelIndexList rows = filesList_->selectionModel()->selectedRows();
    // Checked against dataSource_, so a selection past the end of the rows does nothing.
    if (!rows.isEmpty() && rows.first().row() < dataSource_.size()) {
        selectedFile_ = dataSource_.at(rows.first().row()).value(colonneNom).toString();
        Functions::removeFileFromPreferences(selectedFile_);
        // Reading the list again also clears the selection and disables the row buttons.
        listFiles();
    }
    // The popover hides even when there was nothing to remove.
    removePopOver_->hide();
}

void FilesViewController::deleteFile(QObject *)
{
    Presenter &presenter = Presenter::current();
    // The checks run in order: a selection, not the open dossier, then the file still on disk;
    // each failure only informs.
    if (dataSource_.isEmpty() || selectedFile_.isEmpty()) {
        presenter.information(titreSuppression, QStringLiteral("Veuillez sélectionner un fichier."), fermer, this);
        return;
    }
    const QString path = selectedFile_;
    if (isOpenFile(path)) {
        presenter.information(titreSuppression, QStringLiteral("Ce fichier est actuellement ouvert dans Tramelo."),
                              fermer, this);
        return;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        presenter.information(titreSuppression, QStringLiteral("Le fichier n'existe pas."), fermer, this);
        return;
    }
    // The answer that changes nothing is the default.
    if (!presenter.questionDefaultNo(
            titreSuppression,
            QStringLiteral("%1 va définitivement supprimer le fichier :\n\n%2\n\nEtes-vous sur ?")
                .arg(QStringLiteral("Tramelo"), info.fileName()),
            QStringLiteral("Supprimer le fichier"), QStringLiteral("Ne pas supprimer le fichier"), this))
        return;
    // The preference entry goes only after a successful removal and only for local storage, where
    // the list is that preference; the list is read again either way.
    if (QFile::remove(path) && prefs::readInt(QStringLiteral("Fichiers_RootPath")) == DisqueLocal)
        Functions::removeFileFromPreferences(path);
    listFiles();
}

bool FilesViewController::openUrl(const QUrl &url)
{
    // A set urlOpener_ replaces the desktop service for every folder and link this screen opens.
    return urlOpener_ ? urlOpener_(url) : QDesktopServices::openUrl(url);
}

void FilesViewController::openFileParentFolder(QObject *)
{
    if (dataSource_.isEmpty() || selectedFile_.isEmpty())
        return;
    // Opens the folder that holds the selected file, not the file itself.
    openUrl(QUrl::fromLocalFile(QFileInfo(selectedFile_).absolutePath()));
}

void FilesViewController::backupFile(QObject *)
{
    // Behind the gate the open dossier cannot be copied.
    if (verrouille_)
        return;
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Export PDF"), noFileMessage, fermer, QString(), 0, this);
        return;
    }
    // The preview's backup dates are refilled only when the copy succeeded, the selected file is
    // the open dossier and the backup panel is visible.
    if (sauvegardes::copieDeSauvegardeWithFile(file_, QString(), this) && isOpenFile(selectedFile_) &&
        apercu_->backupPanel()->isVisibleTo(this))
        apercu_->remplitSauvegardes(file_, today());
}

void FilesViewController::showCloudsPopover(QWidget *sender) { cloudsPopover_->ouvreSur(sender); }

void FilesViewController::chooseCloud(QObject *sender)
{
    // An unknown sender leaves the tag empty, which updateClouds stores as local.
    QString tag = QStringLiteral("");
    if (sender == localButton_)
        tag = QStringLiteral("LOCAL");
    const bool dropbox = sender == dropboxButton_;
    if (dropbox || sender == googleDriveButton_) {
        tag = dropbox ? QStringLiteral("DB") : QStringLiteral("GD");
        const QString service = dropbox ? QStringLiteral("Dropbox") : QStringLiteral("Google Drive");
        const QString key = dropbox ? QStringLiteral("Fichiers_StockageDropbox")
                                    : QStringLiteral("Fichiers_StockageGoogleDrive");
        // The setup question comes only when the stored folder for the service is not an existing
        // folder.
        if (!QFileInfo(prefs::readText(key)).isDir()) {
            const QString titre = QStringLiteral("Le dossier %1 n'est pas configuré").arg(service);
            // Answers follow the button order: 0 downloads, 1 locates the folder, anything else
            // cancels.
            const int reponse = Presenter::current().choice(
                titre,
                QStringLiteral("Si ce n'est pas déjà fait, vous devez d'abord installer l'application %1 sur votre "
                               "ordinateur.")
                    .arg(service),
                {QStringLiteral("Télécharger %1").arg(service), QStringLiteral("Localiser mon dossier %1").arg(service),
                 QStringLiteral("Annuler")},
                this);
            if (reponse == 0) {
                openUrl(QUrl(dropbox ? QStringLiteral("https://www.dropbox.com/install")
                                     : QStringLiteral("https://www.google.com/drive/download/")));
                // After the download page opens, storage falls back to local because the service
                // has no folder yet.
                tag = QStringLiteral("LOCAL");
            } else if (reponse == 1) {
                QString depart = prefs::readText(QStringLiteral("filesLastPath"));
                if (depart.isEmpty())
                    depart = prefs::defaultStorageFolder();
                const QString dossier = Presenter::current().chooseFolder(
                    QStringLiteral("Localiser mon dossier %1").arg(service), depart, this);
                // A cancelled folder choice leaves the stored folder as it was but keeps the
                // service's tag.
                if (!dossier.isEmpty())
                    prefs::writeText(key, dossier);
            } else {
                tag = QStringLiteral("LOCAL");
            }
        }
        // The dossiers live in the folder "Tramelo" of the service's folder.
        const QString dossier = prefs::readText(key);
        // The subfolder is created only inside an existing service folder.
        if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) {
            const QDir service(dossier);
            if (!service.exists(QStringLiteral("Tramelo")))
                service.mkdir(QStringLiteral("Tramelo"));
        }
    }
    updateClouds(tag);
    cloudsPopover_->hide();
}

void FilesViewController::updateClouds(const QString &tag)
{
    // Any tag other than "DB" or "GD", the empty one included, stores DisqueLocal.
    int root = DisqueLocal;
    if (tag == QLatin1String("DB"))
        root = Dropbox;
    else if (tag == QLatin1String("GD"))
        root = GoogleDrive;
    prefs::writeInt(QStringLiteral("Fichiers_RootPath"), root);
    // The list and then the hint both read the root just written.
    listFiles();
    updateInfoLabel();
}

void FilesViewController::showAssistant(QObject *) { showAssistantWithPage(0); }

void FilesViewController::showAssistantWithPage(int page)
{
    // Nothing happens until the controller has been given an assistant.
    if (!assistant_)
        return;
    // Delegates are set on every show, so the assistant always sees the current files protocol.
    assistant_->setDelegates(this, delegate_);
    QWidget *window = assistant_->window();
    if (!window)
        return;
    window->adjustSize();
    assistant_->setActiveTab(page);
    assistant_->showWindow();
    // Centred once shown, when the size of its frame is known.
    windowplacement::centreOver(*window, mainWindow_);
}

void FilesViewController::showAssistantNewFile(QObject *sender)
{
    showAssistant(sender);
    if (assistant_)
        assistant_->selectPage(QStringLiteral("newFileTab"));
}

// ---------------------------------------------------------------- Opening

QString FilesViewController::checkVersion(const QString &path)
{
    // A new Fichiers is made for each call; nothing is kept between checks.
    Fichiers fichiers;
    return fichiers.checkVersion(path);
}

OuvertureDossier FilesViewController::preparePipeline()
{
    OuvertureDossier ouverture;
    // The pipeline asks its questions through the presenter, with this screen as the parent.
    ouverture.setQuestion([this](const QString &titre, const QString &message, const QString &oui, const QString &non) {
        return Presenter::current().question(titre, message, oui, non, this);
    });
    ouverture.setProgression([this](int valeur) {
        progressLabel_->show();
        progressBar_->show();
        progressBar_->setValue(valeur);
        // The conversion runs on this thread: draw its progress now.
        progressBar_->repaint();
        progressLabel_->repaint();
    });
    return ouverture;
}

void FilesViewController::afficheEchec(const ResultatOuverture &resultat)
{
    // Only a failure is shown; other states that leave nothing open pass silently.
    if (resultat.etat == ResultatOuverture::Etat::Echec)
        Presenter::current().information(resultat.titre, resultat.message, fermer, this);
}

QString FilesViewController::openFileWithOpenPanel(const QString &path, bool withOpenPanel)
{
    // Returns only the path, which is empty when nothing was opened.
    return ouvreDepuisLeGestionnaire(path, withOpenPanel).chemin;
}

ResultatOuverture FilesViewController::ouvreDepuisLeGestionnaire(const QString &path, bool withOpenPanel)
{
    QString candidat;
    if (withOpenPanel) {
        QString depart = prefs::readText(QStringLiteral("filesLastPath"));
        // The panel starts in the last folder used, or else in the default storage folder.
        if (depart.isEmpty())
            depart = prefs::defaultStorageFolder();
        candidat = Presenter::current().openFile(
            QStringLiteral("Ouvrir un dossier"), depart,
            {QStringLiteral("nvw"), QStringLiteral("nv3"), QStringLiteral("tm4")}, this);
    } else {
        candidat = path;
    }

    ResultatOuverture resultat;
    // A cancelled panel or a file no longer on disk skips the pipeline, leaving resultat unopened.
    if (!candidat.isEmpty() && QFileInfo::exists(candidat)) {
        // The user who stays on a form not yet saved keeps the open dossier as it was.
        if (delegate_ && !delegate_->fileMayClose()) {
            resultat.chemin = QStringLiteral("");
            return resultat;
        }
        OuvertureDossier ouverture = preparePipeline();
        resultat = ouverture.ouvre(candidat, OuvertureDossier::Origine::Ouverture);
        // The progress widgets hide once the pipeline returns, whatever its result.
        progressBar_->hide();
        progressLabel_->hide();
        afficheEchec(resultat);
        // The known files list and "fichierPath" are recorded by the pipeline;
        // the controller takes the dossier as it was opened.
        if (resultat.ouvert() && delegate_)
            delegate_->didOpenFile(resultat);
    }
    // From here on, an empty chemin means nothing was opened.
    if (!resultat.ouvert())
        resultat.chemin = QStringLiteral("");

    // The lock check. Nothing opened: the gate and the open dossier stay as they were.
    const QString ouvert = resultat.chemin;
    if (ouvert.isEmpty()) {
        // With a gate up nothing here runs, so the unlock view stays over the screen.
        if (!verrouille_) {
            filesList_->show();
            if (delegate_) {
                delegate_->fileIsNotProtected();
                // Without an open dossier the dashboard is an empty page with
                // nothing to click: the file manager stays, where one is made or opened.
                if (!file_.isEmpty())
                    delegate_->afficheTabTDB(nullptr);
            }
        }
        return resultat;
    }
    // A locked dossier becomes the open one under the unlock view, and the dashboard is not shown.
    if (resultat.verrouille) {
        couvreAvecEcranDeVerrouillage(ouvert);
        return resultat;
    }
    // setFile may move or lift a gate; the explicit lift below covers a gate that setFile leaves
    // for this same file.
    setFile(ouvert);
    if (verrouille_)
        leveLaBarriere();
    filesList_->show();
    if (delegate_) {
        delegate_->fileIsNotProtected();
        delegate_->afficheTabTDB(nullptr);
    }
    return resultat;
}

void FilesViewController::openFile(const QString &path, bool withOpenPanel)
{
    openFileWithOpenPanel(path, withOpenPanel);
}

void FilesViewController::doubleClick(QObject *)
{
    // Works from the selection previewRow recorded, not from the clicked index.
    if (verrouille_ || selectedFile_.isEmpty() || !QFileInfo::exists(selectedFile_))
        return;
    const ResultatOuverture resultat = ouvreDepuisLeGestionnaire(selectedFile_, false);
    // A file that could not be opened leaves the open dossier, and the one to
    // reopen at start-up, as they were.
    if (resultat.chemin.isEmpty())
        return;
    if (delegate_)
        delegate_->didOpenFile(resultat);
    Preferences().enregistreCheminDuFichier(resultat.chemin);
}

QString FilesViewController::ouvertureSQLite_v4(const QString &path, const QString &dejaOuvert)
{
    // Opening by path is the origin this overload uses.
    return ouvertureSQLite_v4(path, dejaOuvert, OuvertureDossier::Origine::ParChemin);
}

QString FilesViewController::ouvertureSQLite_v4(const QString &path, const QString &dejaOuvert,
                                                OuvertureDossier::Origine origine)
{
    OuvertureDossier ouverture = preparePipeline();
    const ResultatOuverture resultat = ouverture.ouvre(path, origine);
    progressBar_->hide();
    progressLabel_->hide();
    // On success the path opened is returned, and the caller decides what to record.
    if (resultat.ouvert())
        return resultat.chemin;
    afficheEchec(resultat);
    // Declined, or the new dossier left closed: the previous dossier stays the open one.
    if (resultat.conversionProposee && !dejaOuvert.isEmpty() && !chemins::memeFichier(dejaOuvert, path))
        return ouvertureSQLite_v4(dejaOuvert, QString(), OuvertureDossier::Origine::ParChemin);
    return QStringLiteral("");
}

void FilesViewController::ouvertureBaseSQLite(const QString &path)
{
    // Kept so that, after a failure, it is known whether a dossier had been open.
    const QString precedent = file_;
    OuvertureDossier ouverture = preparePipeline();
    const ResultatOuverture resultat = ouverture.ouvre(path, OuvertureDossier::Origine::Exemple);
    progressBar_->hide();
    progressLabel_->hide();
    // Failures here show as a titled alert rather than the presenter's information box.
    if (resultat.etat == ResultatOuverture::Etat::Echec)
        Functions::alerteAvecTitre(resultat.titre, resultat.message, fermer, QString(), 0, this);
    if (resultat.ouvert()) {
        if (delegate_)
            delegate_->didOpenFile(resultat);
    } else if (precedent.isEmpty()) {
        if (delegate_)
            delegate_->fileWillClose();
    }
}
