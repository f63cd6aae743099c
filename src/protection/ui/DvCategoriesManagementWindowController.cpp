/*
 * A window that lists one dossier's neighbouring-rights categories, read from droitsvoisins for
 * file_, and adds, relabels or deletes them through a small pop-over form. Every activation of the
 * window reloads the list, so it shows whichever file_ was set last. The selection drives the
 * buttons and copies the shown line's id and label into idSelectedLine_ and the category field,
 * which showPopOver and save then use. etat_, "ajout" or "modif", tells the core whether save
 * creates or renames. After each write the list is reloaded and the delegate, when set, is told
 * through updateCategoriesList.
 */
#include "protection/ui/DvCategoriesManagementWindowController.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "kit/Protocols.h"
#include "protection/DroitsVoisins.h"
#include "protection/ui/Lignes.h"
#include "kit/forms/PopOvers.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Title of the delete-failure alert, and of a refused save when the core gives no title of its
// own.
const QString Titre = QStringLiteral("Gestion des catégories de droits voisins");
}

DvCategoriesManagementWindowController::DvCategoriesManagementWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DvCategoriesManagementWindowController"));
    setWindowTitle(QStringLiteral("Catégories de droits voisins"));
    resize(420, 440);

    // One text column. The lines also carry an "Id" key, which selectionChanged, save and
    // deleteSelectedItems read.
    model_ = protectionui::modele({{QStringLiteral("Catégorie"), QStringLiteral("Catégorie"), ColonneLignes::Texte, 300}},
                             this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("list"));
    lignes::configure(list_, model_, 30, true);

    nwButton_ = new QPushButton(QStringLiteral("Nouvelle"), this);
    nwButton_->setObjectName(QStringLiteral("nwButton"));
    editButton_ = new QPushButton(QStringLiteral("Modifier"), this);
    editButton_->setObjectName(QStringLiteral("editButton"));
    deleteButton_ = new QPushButton(QStringLiteral("Supprimer"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(nwButton_);
    buttons->addWidget(editButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    addPopOver_ = new PopOverPanel(this);
    addPopOver_->setObjectName(QStringLiteral("addPopOver"));
    lignes::rendLeClavierALaListe(addPopOver_, list_);
    category_ = new QLineEdit(addPopOver_);
    category_->setObjectName(QStringLiteral("category"));
    category_->setMinimumWidth(200);
    saveButton_ = new QPushButton(QStringLiteral("Enregistrer"), addPopOver_);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setDefault(true);
    addPopOver_->form()->addRow(QStringLiteral("Catégorie :"), category_);
    addPopOver_->buttons()->addWidget(saveButton_);

    // Hidden until selectionChanged shows them: delete with any selection, edit with exactly one
    // row.
    deleteButton_->hide();
    editButton_->hide();

    connect(nwButton_, &QPushButton::clicked, this, [this] { showPopOver(nwButton_); });
    connect(editButton_, &QPushButton::clicked, this, [this] { showPopOver(editButton_); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteSelectedItems(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    // A sort drops the selection without a word: the buttons follow it all the same.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectionChanged(); });
    // The sort the user picks is stored under this key, and listItems reads it back on every
    // reload, so it survives reloads and reopenings.
    connect(model_, &LignesModel::triChange, this, [](const prefs::SortDescriptors &tri) {
        prefs::writeSort(QStringLiteral("gridDvCategoriesSortOrder"), tri);
    });
}

bool DvCategoriesManagementWindowController::event(QEvent *event)
{
    // Each time the window comes to the front the list is reloaded, so it follows changes made
    // while it was in the background.
    if (event->type() == QEvent::WindowActivate)
        listItems();
    return QWidget::event(event);
}

void DvCategoriesManagementWindowController::closeEvent(QCloseEvent *event)
{
    // The pop-over is closed with the window so it does not stay open on its own.
    addPopOver_->ferme();
    QWidget::closeEvent(event);
}

void DvCategoriesManagementWindowController::listItems()
{
    model_->setLignes(droitsvoisins::listeDesCategories(file_));
    const prefs::SortDescriptors tri = prefs::readSort(QStringLiteral("gridDvCategoriesSortOrder"));
    model_->trie(tri);
    lignes::montreLeTri(list_, model_, tri);
    // With nothing selected, clearSelection emits no signal, so selectionChanged is called
    // directly to hide both buttons. idSelectedLine_ and the field keep their last values, since
    // they are written only when a row is selected.
    list_->clearSelection();
    selectionChanged();
}

int DvCategoriesManagementWindowController::categoriesCounter() const
{
    return droitsvoisins::categoriesCounter(file_);
}

int DvCategoriesManagementWindowController::categoryCounterWithId(int id) const
{
    return droitsvoisins::categoryCounterWithId(file_, id);
}

void DvCategoriesManagementWindowController::selectionChanged()
{
    // Two rows selected, for example, show delete and hide edit, while the field holds the line
    // under rangMontre.
    const QList<int> rangs = lignes::rangsSelectionnes(list_);
    if (!rangs.isEmpty() && !file_.isEmpty()) {
        const QVariantMap ligne = model_->ligne(lignes::rangMontre(list_));
        idSelectedLine_ = ligne.value(QStringLiteral("Id")).toInt();
        category_->setText(ligne.value(QStringLiteral("Catégorie")).toString());
    }
    deleteButton_->setVisible(!rangs.isEmpty());
    editButton_->setVisible(rangs.size() == 1);
}

void DvCategoriesManagementWindowController::showPopOver(QPushButton *sender)
{
    if (sender == nwButton_) {
        etat_ = QStringLiteral("ajout");
        category_->clear();
        addPopOver_->ouvreSur(sender);
    } else if (sender == editButton_) {
        // The field keeps the label that selectionChanged loaded, so the user edits the current
        // text.
        etat_ = QStringLiteral("modif");
        if (lignes::rangsSelectionnes(list_).isEmpty())
            return;
        addPopOver_->ouvreSur(sender);
    }
}

void DvCategoriesManagementWindowController::save()
{
    const QString libelle = category_->text();
    // The selection is noted before the write, with a function that maps a row to its Id, or -1
    // when the row has none, so that it can be placed again after the reload.
    const lignes::AvantLEnregistrement avant(
        list_, [this](int rang) { return model_->ligne(rang).value(QStringLiteral("Id"), -1).toLongLong(); });
    const droitsvoisins::Resultat r = droitsvoisins::enregistreCategorie(file_, etat_, idSelectedLine_, libelle);
    // The pop-over closes whether or not the core wrote anything.
    addPopOver_->ferme();
    if (!r.ecrit) {
        // A refusal with no message closes silently. Otherwise the core's title is used, or Titre
        // when it is empty.
        if (!r.message.isEmpty())
            Functions::alerteAvecTitre(r.titre.isEmpty() ? Titre : r.titre, r.message, QStringLiteral("Fermer"),
                                       QString(), 0, this);
        return;
    }
    listItems();
    // A rename goes back to the same id. An addition passes -1, since idSelectedLine_ does not
    // hold the new id.
    avant.placeSurLEnregistrement(etat_ == QLatin1String("modif") ? idSelectedLine_ : -1);
    if (delegate_)
        delegate_->updateCategoriesList(r.libelle);
}

void DvCategoriesManagementWindowController::deleteSelectedItems()
{
    QList<QVariantMap> choisies;
    // The lines are copied before any question is asked, because reactivating the window after a
    // dialog reloads the model through event().
    for (int rang : lignes::rangsSelectionnes(list_))
        choisies.append(model_->ligne(rang));
    QString echec;
    for (const QVariantMap &ligne : choisies) {
        const int id = ligne.value(QStringLiteral("Id")).toInt();
        // A category still used by entries needs consent. "Ne rien faire" skips only that category
        // and the loop goes on with the others.
        if (categoryCounterWithId(id) > 0) {
            const bool toutSupprimer = Presenter::current().question(
                QStringLiteral("Vérification des données..."),
                QStringLiteral("Des droits sont attribués à la catégorie : %1.\n\nSouhaitez-vous tout supprimer, ou ne "
                               "rien faire ?")
                    .arg(ligne.value(QStringLiteral("Catégorie")).toString()),
                QStringLiteral("Tout supprimer"), QStringLiteral("Ne rien faire"), this);
            if (!toutSupprimer)
                continue;
        }
        if (!droitsvoisins::supprimeCategorie(file_, id))
            echec = messagesdossier::echecEcriture(file_);
    }
    if (!echec.isEmpty())
        Functions::alerteAvecTitre(Titre, echec, QStringLiteral("Fermer"), QString(), 0, this);
    listItems();
    if (delegate_)
        delegate_->updateCategoriesList(QString());
}
