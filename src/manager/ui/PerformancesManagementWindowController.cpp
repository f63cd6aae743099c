/*
 * Runs the catalogue window over the database at file_, opening a fresh sql::Connection through
 * Prestations for each read or write. Choosing a group refills the item list through changeGroup,
 * which then shows the chosen item's price, note and per-person flag through changePerformance, so
 * every refill ends with the details matching the lists. Two pop-overs add a group or an item.
 * After each add or delete the lists are read again from the database rather than patched. Every
 * showing rereads the lists, and closing shuts the pop-overs and emits fermee.
 */
#include "manager/ui/PerformancesManagementWindowController.h"

#include "base/Functions.h"
#include "base/Sqlite.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/controls/RVSwitch.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "manager/Prestations.h"
#include "manager/ResultatManager.h"
#include "manager/ui/ManagerUi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Alert title for item errors; addGroup uses its own title for group errors.
const QString titrePrestations = QStringLiteral("Gestion des prestations");

// Replaces every entry of combo with one per group, in the order given, titled by its label and
// carrying its id for ComboBoxPopUp::selectId and selectedIdOf.
void remplisGroupes(QComboBox *combo, const QList<GroupeDePrestations> &groupes)
{
    ComboBoxPopUp menu(combo);
    menu.removeAllItems();
    for (const GroupeDePrestations &g : groupes)
        menu.addItemWithTitle(g.libelle, g.id);
}

} // namespace

// Qt::Window makes this a top-level window even when given a parent, which still owns it and its
// pop-overs.
PerformancesManagementWindowController::PerformancesManagementWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PerformancesManagementWindowController"));
    setWindowTitle(QStringLiteral("Gestion des prestations"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(12);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    groupes_ = new QComboBox(this);
    groupes_->setObjectName(QStringLiteral("groupes"));
    groupes_->setMinimumWidth(260);
    prestations_ = new QComboBox(this);
    prestations_->setObjectName(QStringLiteral("prestations"));
    prix_ = new QLabel(this);
    prix_->setTextFormat(Qt::PlainText);
    note_ = new QLabel(this);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    parPersonne_ = new RVSwitch(this);
    // The switch only displays the current item's flag; ignoring the mouse keeps a click from
    // changing it, since nothing in this window edits the flag of an existing item.
    parPersonne_->setAttribute(Qt::WA_TransparentForMouseEvents);
    parPersonne_->setFixedSize(parPersonne_->sizeHint());
    form->addRow(QStringLiteral("Groupe :"), groupes_);
    form->addRow(QStringLiteral("Prestation :"), prestations_);
    form->addRow(QStringLiteral("Prix :"), prix_);
    form->addRow(QStringLiteral("Détails :"), note_);
    form->addRow(QStringLiteral("Prix par personne :"), parPersonne_);
    colonne->addLayout(form);
    colonne->addStretch(1);

    auto *boutons = new QHBoxLayout;
    newGroupButton_ = managerui::bouton(QStringLiteral("Nouveau groupe…"), this);
    deleteGroupButton_ = managerui::bouton(QStringLiteral("Supprimer le groupe"), this);
    newPerformanceButton_ = managerui::bouton(QStringLiteral("Nouvelle prestation…"), this);
    deletePerformanceButton_ = managerui::bouton(QStringLiteral("Supprimer la prestation"), this);
    boutons->addWidget(newGroupButton_);
    boutons->addWidget(deleteGroupButton_);
    boutons->addStretch(1);
    boutons->addWidget(newPerformanceButton_);
    boutons->addWidget(deletePerformanceButton_);
    colonne->addLayout(boutons);

    newGroupPopOver_ = new PopOver(QStringLiteral("Nouveau groupe"), this);
    newGroupLabel_ = new QLineEdit(newGroupPopOver_);
    newGroupLabel_->setMinimumWidth(220);
    newGroupPopOver_->form()->addRow(QStringLiteral("Libellé :"), newGroupLabel_);
    QPushButton *ajouteGroupe = newGroupPopOver_->addValidation(QStringLiteral("Ajouter"));

    newPerformancePopOver_ = new PopOver(QStringLiteral("Nouvelle prestation"), this);
    newPerformanceGroup_ = new QComboBox(newPerformancePopOver_);
    newPerformanceLabel_ = new QLineEdit(newPerformancePopOver_);
    newPerformanceLabel_->setMinimumWidth(240);
    newPerformancePrice_ = new QLineEdit(QStringLiteral("0"), newPerformancePopOver_);
    newPerformanceNote_ = new QLineEdit(newPerformancePopOver_);
    newPerformancePerPerson_ = new RVSwitch(newPerformancePopOver_);
    newPerformancePerPerson_->setFixedSize(newPerformancePerPerson_->sizeHint());
    // A new item starts as priced per person only at construction: addPerformance turns the switch
    // off after each add, and opening the pop-over does not turn it back on.
    newPerformancePerPerson_->setOn(true);
    QFormLayout *f = newPerformancePopOver_->form();
    // The label first: the pop-over opens in it, its group already chosen.
    f->addRow(QStringLiteral("Libellé :"), newPerformanceLabel_);
    f->addRow(QStringLiteral("Groupe :"), newPerformanceGroup_);
    f->addRow(QStringLiteral("Prix :"), newPerformancePrice_);
    f->addRow(QStringLiteral("Détails :"), newPerformanceNote_);
    f->addRow(QStringLiteral("Prix par personne :"), newPerformancePerPerson_);
    QPushButton *ajoutePrestation = newPerformancePopOver_->addValidation(QStringLiteral("Ajouter"));

    // Each lambda passes its own widget as sender, which the show methods use as the pop-over's
    // anchor and the other handlers ignore.
    connect(groupes_, &QComboBox::activated, this, [this] { changeGroup(groupes_); });
    connect(prestations_, &QComboBox::activated, this, [this] { changePerformance(prestations_); });
    connect(newGroupButton_, &QPushButton::clicked, this, [this] { showNewGroupPopOver(newGroupButton_); });
    connect(deleteGroupButton_, &QPushButton::clicked, this, [this] { deleteGroup(deleteGroupButton_); });
    connect(newPerformanceButton_, &QPushButton::clicked, this,
            [this] { showNewPerformancePopOver(newPerformanceButton_); });
    connect(deletePerformanceButton_, &QPushButton::clicked, this,
            [this] { deletePerformance(deletePerformanceButton_); });
    connect(ajouteGroupe, &QPushButton::clicked, this, [this, ajouteGroupe] { addGroup(ajouteGroupe); });
    connect(ajoutePrestation, &QPushButton::clicked, this, [this, ajoutePrestation] { addPerformance(ajoutePrestation); });

    resize(640, 330);
}

void PerformancesManagementWindowController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rereads the lists at every showing, so what the database holds now is what the window shows.
    windowDidBecomeKey();
}

void PerformancesManagementWindowController::closeEvent(QCloseEvent *event)
{
    // Open pop-overs are shut with the window; fermee comes last, once the base handler has run.
    newGroupPopOver_->ferme();
    newPerformancePopOver_->ferme();
    QWidget::closeEvent(event);
    emit fermee();
}

void PerformancesManagementWindowController::windowDidBecomeKey()
{
    // Without a dossier nothing is read: the three lists are emptied, and changePerformance then
    // finds no current item and blanks price, note and flag.
    if (file_.isEmpty()) {
        groupes_->clear();
        prestations_->clear();
        newPerformanceGroup_->clear();
        changePerformance(nullptr);
        return;
    }
    // -1 forces no selection, so the lists open on whatever the fresh fill leaves current.
    refillGroups(-1);
}

void PerformancesManagementWindowController::refillGroups(qint64 selectedId)
{
    // One read serves both group lists, keeping the main list and the pop-over's list identical.
    sql::Connection db(file_);
    const QList<GroupeDePrestations> groupes = Prestations(db).groupes();
    remplisGroupes(groupes_, groupes);
    remplisGroupes(newPerformanceGroup_, groupes);
    // Only a positive id is selected, in both lists: addGroup passes the new group's id, say 7,
    // and both lists then show group 7, while -1 fails the test and selects nothing.
    if (selectedId > 0) {
        ComboBoxPopUp::selectId(groupes_, selectedId);
        ComboBoxPopUp::selectId(newPerformanceGroup_, selectedId);
    }
    // The item list follows the group now current, whatever the selection above did.
    changeGroup(nullptr);
}

void PerformancesManagementWindowController::changeGroup(QObject *)
{
    ComboBoxPopUp menu(prestations_);
    menu.removeAllItems();
    // The list stays empty with no dossier or no current group; the id is narrowed to int for
    // Prestations.
    if (!file_.isEmpty() && groupes_->currentIndex() >= 0) {
        sql::Connection db(file_);
        for (const Prestation &p : Prestations(db).prestationsDuGroupe(int(ComboBoxPopUp::selectedIdOf(groupes_))))
            menu.addItemWithTitle(p.libelle, p.id);
    }
    // The details then follow the item now current, or blank when the list is empty.
    changePerformance(nullptr);
}

void PerformancesManagementWindowController::changePerformance(QObject *)
{
    // An empty optional, from no dossier or no current item, blanks the price and note and turns
    // the flag off.
    std::optional<Prestation> p;
    if (!file_.isEmpty() && prestations_->currentIndex() >= 0) {
        sql::Connection db(file_);
        p = Prestations(db).prestation(int(ComboBoxPopUp::selectedIdOf(prestations_)));
    }
    prix_->setText(p ? Functions::montantEnEuros(p->montant) : QString());
    note_->setText(p ? p->note : QString());
    parPersonne_->setOn(p && p->parPersonne);
}

void PerformancesManagementWindowController::showNewGroupPopOver(QObject *sender)
{
    // A new group's own label, not what the last one left or had refused.
    if (newGroupPopOver_->isHidden())
        newGroupLabel_->clear();
    newGroupPopOver_->ouvreSur(qobject_cast<QWidget *>(sender));
    newGroupLabel_->setFocus();
}

void PerformancesManagementWindowController::showNewPerformancePopOver(QObject *sender)
{
    // Fields are reset only when the pop-over was hidden, so opening it again while open keeps
    // what was typed; the per-person switch is left as it is.
    if (newPerformancePopOver_->isHidden()) {
        newPerformancePrice_->setText(QStringLiteral("0"));
        newPerformanceLabel_->clear();
        newPerformanceNote_->clear();
    }
    // The pop-over's group follows the main area's group at every opening, hidden or not.
    if (groupes_->currentIndex() >= 0)
        ComboBoxPopUp::selectId(newPerformanceGroup_, ComboBoxPopUp::selectedIdOf(groupes_));
    newPerformancePopOver_->ouvreSur(qobject_cast<QWidget *>(sender));
    newPerformanceLabel_->setFocus();
}

void PerformancesManagementWindowController::addGroup(QObject *)
{
    // Without a dossier an add is refused with an alert, whereas the delete handlers return
    // silently.
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Gestion des groupes"), textesmanager::aucunFichier(),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    sql::Connection db(file_);
    const ResultatManager r = Prestations(db).ajouteGroupe(newGroupLabel_->text());
    // A refusal gives the focus to the label field only when the result blames the name; the
    // pop-over stays open with the text to correct.
    if (!r) {
        managerui::signale(r, this, r.champ == ResultatManager::Champ::Nom ? newGroupLabel_ : nullptr);
        return;
    }
    // On success the label is cleared, both lists are read again with the new group current, then
    // the pop-over closes.
    newGroupLabel_->clear();
    refillGroups(r.id);
    newGroupPopOver_->ferme();
}

void PerformancesManagementWindowController::deleteGroup(QObject *)
{
    // Nothing happens with no dossier or no current group.
    if (file_.isEmpty() || groupes_->currentIndex() < 0)
        return;
    sql::Connection db(file_);
    const ResultatManager r = Prestations(db).supprimeGroupe(int(ComboBoxPopUp::selectedIdOf(groupes_)));
    // The result goes to signale whether or not it succeeded; only a success rereads the lists,
    // with no group forced current.
    managerui::signale(r, this);
    if (r)
        refillGroups(-1);
}

void PerformancesManagementWindowController::addPerformance(QObject *)
{
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(titrePrestations, textesmanager::aucunFichier(), QStringLiteral("Fermer"),
                                   QString(), 0, this);
        return;
    }
    // lisMontantSaisi parses the typed price under the field name Prix and fills message on
    // refusal; nothing is written then.
    QString message;
    const std::optional<double> prix =
        Functions::lisMontantSaisi(newPerformancePrice_->text(), QStringLiteral("Prix"), &message);
    if (!prix) {
        // Amounts typed anywhere in the module are refused under the same title.
        champrefuse::alerte(newPerformancePrice_, QStringLiteral("Proposition"), message);
        return;
    }
    sql::Connection db(file_);
    // The group comes from the pop-over's own list, which the user may have set apart from the
    // main area's group.
    const ResultatManager r = Prestations(db).ajoutePrestation(int(ComboBoxPopUp::selectedIdOf(newPerformanceGroup_)),
                                                               newPerformanceLabel_->text(), *prix,
                                                               newPerformanceNote_->text(),
                                                               newPerformancePerPerson_->isOn());
    if (!r) {
        // The blamed field, price or label, gets the focus; any other field gives none.
        managerui::signale(r, this,
                           r.champ == ResultatManager::Champ::Montant ? newPerformancePrice_
                           : r.champ == ResultatManager::Champ::Nom   ? newPerformanceLabel_
                                                                       : nullptr);
        return;
    }
    // The new item shows when the main area shows its group.
    changeGroup(nullptr);
    // selectId succeeds only when the new item is in the list just refilled, that is when its
    // group is the one current in the main area; otherwise the main area stays as changeGroup left
    // it.
    if (ComboBoxPopUp::selectId(prestations_, r.id))
        changePerformance(nullptr);
    // The fields are reset for the next item, with the per-person switch off.
    newPerformancePrice_->setText(QStringLiteral("0"));
    newPerformanceLabel_->clear();
    newPerformanceNote_->clear();
    newPerformancePerPerson_->setOn(false);
    newPerformancePopOver_->ferme();
}

void PerformancesManagementWindowController::deletePerformance(QObject *)
{
    if (file_.isEmpty() || prestations_->currentIndex() < 0)
        return;
    // The group is read before the delete so refillGroups can make it current again, which also
    // rereads that group's items.
    const qint64 groupe = ComboBoxPopUp::selectedIdOf(groupes_);
    sql::Connection db(file_);
    const ResultatManager r = Prestations(db).supprimePrestation(int(ComboBoxPopUp::selectedIdOf(prestations_)));
    managerui::signale(r, this);
    if (r)
        refillGroups(groupe);
}
