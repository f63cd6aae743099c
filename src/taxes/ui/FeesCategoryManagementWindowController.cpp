/*
 * Manages the expense categories of the dossier held in file_ through a separate window. A
 * single-column grid lists the categories from FraisTypes, with buttons to add, rename and delete
 * them. One pop-over with a name field serves both add and rename; etatEditionDonnees_ tells save
 * which of the two is meant. The list reloads each time the window is activated, after a sort,
 * after each write and after each deletion. After a write or a deletion, delegate_, when set,
 * receives updateCategoriesLists so the expenses screen can refresh its category lists.
 */
#include "taxes/ui/FeesCategoryManagementWindowController.h"

#include "base/FraisTypes.h"
#include "base/Functions.h"
#include "taxes/CategoriesFrais.h"
#include "taxes/Messages.h"
#include "taxes/TriLignes.h"
#include "taxes/ui/ChargesTabProtocol.h"
#include "taxes/ui/GrilleLignes.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/PopOvers.h"
#include "kit/forms/LignesModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace taxesui;

namespace {
const QString kTri = QStringLiteral("gridFeesCategoriesSortOrder");
}

FeesCategoryManagementWindowController::FeesCategoryManagementWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FeesCategoryManagementWindowController"));
    setWindowTitle(QStringLiteral("Catégories de frais"));

    list_ = new GrilleLignes(30, true, this);
    list_->setColonnes({ColonneGrille(QStringLiteral("Catégorie"), QStringLiteral("Catégorie"))});
    // A sort requested in the grid's header goes to sortRows.
    connect(list_, &GrilleLignes::triDemande, this, &FeesCategoryManagementWindowController::sortRows);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FeesCategoryManagementWindowController::selectionChanged);

    nwButton_ = new QPushButton(QStringLiteral("Nouvelle"), this);
    modifButton_ = new QPushButton(QStringLiteral("Renommer"), this);
    delSelectedButton_ = new QPushButton(QStringLiteral("Supprimer"), this);
    connect(nwButton_, &QPushButton::clicked, this, [this] { showPopOver(nwButton_); });
    connect(modifButton_, &QPushButton::clicked, this, [this] { showPopOver(modifButton_); });
    connect(delSelectedButton_, &QPushButton::clicked, this, [this] { deleteSelectedItems(delSelectedButton_); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(nwButton_);
    buttons->addWidget(modifButton_);
    buttons->addWidget(delSelectedButton_);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    addPopOver_ = new PopUpPanel(this);
    lignes::rendLeClavierALaListe(addPopOver_, list_);
    addPopOver_->setObjectName(QStringLiteral("addPopOver"));
    category_ = new QLineEdit(addPopOver_);
    category_->setPlaceholderText(QStringLiteral("Nom de la catégorie"));
    category_->setMinimumWidth(220);
    saveButton_ = new QPushButton(QStringLiteral("Enregistrer"), addPopOver_);
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(saveButton_); });
    auto *form = new QVBoxLayout(addPopOver_);
    form->setContentsMargins(14, 12, 14, 12);
    auto *title = new QLabel(QStringLiteral("Catégorie :"), addPopOver_);
    form->addWidget(title);
    form->addWidget(category_);
    form->addWidget(saveButton_, 0, Qt::AlignRight);

    list_->appliqueLignesVerticales();
    // Rename and delete stay hidden until a row is selected.
    cancelEditionMode();
    resize(380, 420);
}

bool FeesCategoryManagementWindowController::event(QEvent *event)
{
    // A dossier opened or changed meanwhile shows at once.
    if (event->type() == QEvent::WindowActivate)
        listItems();
    return QWidget::event(event);
}

void FeesCategoryManagementWindowController::listItems()
{
    if (!file_.isEmpty()) {
        // A failed read yields an empty list rather than stale rows.
        list_->setLignes(FraisTypes(file_).toutesLesCategories().value_or(QList<QVariantMap>()));
    } else {
        list_->setLignes({});
    }
    list_->clearSelection();
    // Called explicitly because clearing an already empty selection emits no signal. The buttons
    // must still be hidden after the reload.
    selectionChanged();
}

void FeesCategoryManagementWindowController::sortRows(const prefs::SortDescriptors &tri)
{
    QList<QVariantMap> rows = list_->lignes();
    trilignes::trie(rows, tri);
    // The sort is applied to the grid's own rows and then stored under kTri.
    list_->setLignes(rows);
    prefs::writeSort(kTri, tri);
    // Sorting moves the rows, so the shown row is read again to refresh the selected id and name.
    selectionChanged();
}

void FeesCategoryManagementWindowController::cancelEditionMode()
{
    modifButton_->setVisible(false);
    delSelectedButton_->setVisible(false);
}

void FeesCategoryManagementWindowController::selectionChanged()
{
    const QList<int> rows = list_->lignesSelectionnees();
    if (rows.isEmpty()) {
        cancelEditionMode();
        return;
    }
    delSelectedButton_->setVisible(true);
    modifButton_->setVisible(rows.size() == 1);
    // Without a dossier only the buttons follow the selection; the id and the name field are left
    // as they are.
    if (file_.isEmpty())
        return;
    const QVariantMap &ligne = list_->lignes().at(lignes::rangMontre(list_));
    idSelectedLine_ = ligne.value(QStringLiteral("Id")).toInt();
    // The name fills the pop-over's field, so a rename starts from the current name.
    category_->setText(ligne.value(QStringLiteral("Catégorie")).toString());
}

void FeesCategoryManagementWindowController::showPopOver(QObject *sender)
{
    if (sender == nwButton_) {
        // A new category starts with no selection and an empty field.
        list_->clearSelection();
        category_->clear();
        etatEditionDonnees_ = QStringLiteral("ajout");
        addPopOver_->ouvreSur(nwButton_);
    } else if (sender == modifButton_) {
        etatEditionDonnees_ = QStringLiteral("modif");
        // The state becomes rename even when nothing is selected, but the pop-over opens only with
        // a selection.
        if (!list_->lignesSelectionnees().isEmpty())
            addPopOver_->ouvreSur(modifButton_);
    }
}

void FeesCategoryManagementWindowController::save(QObject *)
{
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(categoriesfrais::TitreFenetre, messagestaxes::aucunFichier(),
                                   messagestaxes::fermer(), QString(), 0, this);
        return;
    }
    const QString nom = category_->text();
    // Records the list before the write. After the reload, placeSurLEnregistrement moves the
    // selection to the renamed id, or is given -1 for an add. Rows without an Id read as -1.
    const lignes::AvantLEnregistrement avant(
        list_, [this](int rang) { return list_->lignes().value(rang).value(QStringLiteral("Id"), -1).toLongLong(); });
    const ResultatCategorie resultat =
        categoriesfrais::enregistre(file_, etatEditionDonnees_ != QLatin1String("modif"), idSelectedLine_, nom);
    if (!resultat.ok) {
        champrefuse::alerte(category_, resultat.titre, resultat.message, messagestaxes::fermer());
        return;
    }
    const bool modification = etatEditionDonnees_ == QLatin1String("modif");
    listItems();
    cancelEditionMode();
    avant.placeSurLEnregistrement(modification ? idSelectedLine_ : -1);
    addPopOver_->hide();
    if (delegate_)
        delegate_->updateCategoriesLists(resultat.nom);
    cancelEditionMode();
}

void FeesCategoryManagementWindowController::deleteSelectedItems(QObject *)
{
    if (file_.isEmpty())
        return;
    QList<int> ids;
    for (int row : list_->lignesSelectionnees())
        ids.append(list_->lignes().at(row).value(QStringLiteral("Id")).toInt());
    // supprime returns the refusals. The list and the delegate are refreshed whatever happens,
    // since some of the categories may still have been removed.
    const QList<categoriesfrais::Refus> refus = categoriesfrais::supprime(file_, ids);
    listItems();
    if (delegate_)
        delegate_->updateCategoriesLists(QString());
    // One line per reason a category was kept.
    QStringList messages;
    // Duplicate reasons are merged: three categories kept for the same reason give a single line.
    for (const categoriesfrais::Refus &r : refus)
        if (!messages.contains(r.message))
            messages.append(r.message);
    if (!messages.isEmpty())
        Functions::alerteAvecTitre(categoriesfrais::TitreFenetre, messages.join(QLatin1Char('\n')),
                                   messagestaxes::fermer(), QString(), 0, this);
}
