// The manager screen's first pane: the employees grid and the structures
// outline, their pop-overs, and the drag of an employee onto a structure.
#include "manager/ui/ManagerViewController.h"

#include "kit/FormRows.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/SaisieEnCours.h"
#include "base/Functions.h"
#include "base/Sqlite.h"
#include "kit/controls/RVSwitch.h"
#include "manager/Employes.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViews.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString titreEmployes = QStringLiteral("Gestion des Employés");
const QString titreStructures = QStringLiteral("Gestion des Structures");

// The employee form's text fields, in the order of its rows.
const char *champsEmploye[] = {"employePrenom", "employeNom",           "employeAdresse", "employeCP",
                               "employeVille",  "employeLieuNaissance", "employeNIR",     "employeFonction"};

} // namespace

// Builds the first page of leftView_: a splitter with the employees grid on the left and the
// structures tree on the right, each under a title bar whose button row receives its buttons. The
// Modifier and Supprimer buttons are hidden by updateButtons until their list has a selection. The
// pane is switched to by setCurrentWidget, not by its index in the stack.
void ManagerViewController::buildStructuresPane()
{
    structuresView_ = new QWidget(leftView_);
    structuresView_->setObjectName(QStringLiteral("structuresView"));
    auto *colonne = new QVBoxLayout(structuresView_);
    colonne->setContentsMargins(0, 0, 0, 0);
    // mySplitView_ is the parent of both halves built below, and its stretch factors are set once
    // both exist.
    mySplitView_ = formrows::splitView(colonne, structuresView_);

    auto *gauche = new QWidget(mySplitView_);
    // Each half is kept at least 75 px wide.
    gauche->setMinimumWidth(75);
    auto *colonneGauche = new QVBoxLayout(gauche);
    colonneGauche->setContentsMargins(0, 0, 0, 0);
    colonneGauche->setSpacing(0);
    // barreDeTitre fills this with its bar's row layout. The same pointer is reused for the
    // structures bar, so the employee buttons must be added before that second call.
    QHBoxLayout *boutons = nullptr;
    colonneGauche->addWidget(managerui::barreDeTitre(QStringLiteral("Employés"), gauche, &boutons));
    newEmployeButton_ = managerui::bouton(QStringLiteral("Nouvel employé…"), gauche);
    tvModifButton_ = managerui::bouton(QStringLiteral("Modifier"), gauche);
    tvModifButton_->setObjectName(QStringLiteral("tvModifButton"));
    employeDelButton_ = managerui::bouton(QStringLiteral("Supprimer"), gauche);
    employeDelButton_->setObjectName(QStringLiteral("employeDelButton"));
    // Edit and delete come first and the new-record button last, at the right end of the bar.
    boutons->addWidget(tvModifButton_);
    boutons->addWidget(employeDelButton_);
    boutons->addWidget(newEmployeButton_);
    employesList_ = new GrilleEmployes(gauche);
    employesList_->setObjectName(QStringLiteral("employesList"));
    // The six columns follow the order of the texts listEmployes writes into each row.
    employesList_->setColumnCount(6);
    employesList_->setHorizontalHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Prénom"),
                                              QStringLiteral("Fonction"), QStringLiteral("Ville"),
                                              QStringLiteral("Naissance"), QStringLiteral("N° de sécurité sociale")});
    managerui::prepareGrille(employesList_);
    // Column 0 (Nom) is left out here because it stretches to fill the rest of the width.
    for (const auto &[colonneGrille, largeur] : {std::pair{1, 110}, {2, 120}, {3, 110}, {4, 95}, {5, 165}})
        employesList_->setColumnWidth(colonneGrille, largeur);
    employesList_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    colonneGauche->addWidget(employesList_, 1);

    auto *droite = new QWidget(mySplitView_);
    droite->setMinimumWidth(75);
    auto *colonneDroite = new QVBoxLayout(droite);
    colonneDroite->setContentsMargins(0, 0, 0, 0);
    colonneDroite->setSpacing(0);
    colonneDroite->addWidget(managerui::barreDeTitre(QStringLiteral("Structures"), droite, &boutons));
    newStructureButton_ = managerui::bouton(QStringLiteral("Nouvelle structure…"), droite);
    ovModifButton_ = managerui::bouton(QStringLiteral("Modifier"), droite);
    ovModifButton_->setObjectName(QStringLiteral("ovModifButton"));
    structureDelButton_ = managerui::bouton(QStringLiteral("Supprimer"), droite);
    structureDelButton_->setObjectName(QStringLiteral("structureDelButton"));
    boutons->addWidget(ovModifButton_);
    boutons->addWidget(structureDelButton_);
    boutons->addWidget(newStructureButton_);
    // Structures are top-level rows and their members are child rows; fillOutlineView tells them
    // apart with RoleStructure.
    myOutlineView_ = new ArbreStructures(droite);
    myOutlineView_->setObjectName(QStringLiteral("myOutlineView"));
    myOutlineView_->setColumnCount(2);
    myOutlineView_->setHeaderLabels({QStringLiteral("Structure"), QStringLiteral("Membres")});
    managerui::prepareGrille(myOutlineView_);
    // prepareGrille turns alternating row colours on; the tree turns them back off.
    myOutlineView_->setAlternatingRowColors(false);
    myOutlineView_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    myOutlineView_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Without this, the last column would stretch as well and take width from the stretched name
    // column.
    myOutlineView_->header()->setStretchLastSection(false);
    myOutlineView_->setStyleSheet(QStringLiteral("QTreeView::item { height: 30px; }"));
    myOutlineView_->setToolTip(QStringLiteral("Glissez un employé sur une structure pour l'y ajouter."));
    // The tree hands each drop to acceptDrop with the dragged data, the row under the cursor and
    // the drag's source widget.
    myOutlineView_->setDepot([this](const QMimeData *data, QTreeWidgetItem *cible, QObject *source) {
        return acceptDrop(data, cible, source);
    });
    colonneDroite->addWidget(myOutlineView_, 1);
    // With a 3:2 ratio, the employees grid gets three fifths of any width the splitter gains or
    // loses.
    mySplitView_->setStretchFactor(0, 3);
    mySplitView_->setStretchFactor(1, 2);
    leftView_->addWidget(structuresView_);

    // A selection change in either list shows or hides that list's Modifier and Supprimer buttons.
    connect(employesList_, &QTableWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(myOutlineView_, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(newEmployeButton_, &QPushButton::clicked, this, [this] {
        // A form being written is asked about before its record is forgotten.
        if (!confirmePopOvers())
            return;
        // With every edition id at zero, the pop-over opens empty, because showNewEmployePopOver
        // loads a record only for a non-zero id. A save from another form also cannot reuse an id
        // left over from an earlier edit.
        employeIdInEditionMode_ = structureIdInEditionMode_ = evenementIdInEditionMode_ = 0;
        showNewEmployePopOver(newEmployeButton_);
    });
    connect(newStructureButton_, &QPushButton::clicked, this, [this] {
        if (!confirmePopOvers())
            return;
        employeIdInEditionMode_ = structureIdInEditionMode_ = evenementIdInEditionMode_ = 0;
        showNewStructurePopOver(newStructureButton_);
    });
    // Both edit buttons go through showPopUpInEditionMode, which picks the form from the sender.
    connect(tvModifButton_, &QPushButton::clicked, this, [this] { showPopUpInEditionMode(tvModifButton_); });
    connect(ovModifButton_, &QPushButton::clicked, this, [this] { showPopUpInEditionMode(ovModifButton_); });
    connect(employeDelButton_, &QPushButton::clicked, this, [this] { deleteEmploye(employeDelButton_); });
    // One handler deletes a structure or removes a member, depending on the selected row.
    connect(structureDelButton_, &QPushButton::clicked, this,
            [this] { removeItemFromOutlineView(structureDelButton_); });
}

// Searches linearly among the eight fields made by buildPopOvers, whose object names come from
// champsEmploye. Returns nullptr when no field has that name.
QLineEdit *ManagerViewController::employeField(const QString &name) const
{
    for (QLineEdit *champ : employeChamps_)
        if (champ->objectName() == name)
            return champ;
    return nullptr;
}

// Rebuilds the grid from the dossier's employees. Nothing happens when no dossier is open, and the
// old rows then stay.
void ManagerViewController::listEmployes()
{
    if (!hasFile())
        return;
    // While signals are blocked, emptying and refilling the grid does not fire
    // itemSelectionChanged. That is why updateButtons is called explicitly at the end.
    const QSignalBlocker bloque(employesList_);
    employesList_->setRowCount(0);
    sql::Connection db(file());
    const QList<Employe> employes = Employes(db).liste();
    employesList_->setRowCount(int(employes.size()));
    for (int r = 0; r < employes.size(); ++r) {
        const Employe &e = employes[r];
        // Same order as the column headers. Every cell of the row carries the employee id, and
        // idDuRang reads it from column 0.
        const QStringList textes{e.nom, e.prenom, e.fonction, e.ville, Functions::dateAffichee(e.naissance), e.nir};
        for (int c = 0; c < textes.size(); ++c) {
            auto *cellule = new QTableWidgetItem(textes[c]);
            cellule->setData(Qt::UserRole, e.id);
            employesList_->setItem(r, c, cellule);
        }
    }
    updateButtons();
}

// Empties the eight text fields and the birth date so the pop-over can start a new record.
void ManagerViewController::clearEmployeForm()
{
    for (QLineEdit *champ : employeChamps_)
        champ->clear();
    // An unknown birth date stays unknown: the picker starts empty.
    employeDOB_->setDateChoisie(QDate());
}

// Rebuilds the tree, which drops any selection, so updateButtons then hides its buttons. A
// structure row keeps its structure id in RoleId; a member row keeps the employee's id, and its
// structure is found through parent().
void ManagerViewController::fillOutlineView()
{
    if (!hasFile())
        return;
    const QSignalBlocker bloque(myOutlineView_);
    myOutlineView_->clear();
    sql::Connection db(file());
    QFont gras = myOutlineView_->font();
    gras.setBold(true);
    for (const StructureEtMembres &s : Structures(db).avecMembres()) {
        auto *structure = new QTreeWidgetItem(myOutlineView_, {Structures::nomAffiche(s.nom), s.libelleMembres()});
        structure->setData(0, ArbreStructures::RoleId, s.id);
        structure->setData(0, ArbreStructures::RoleStructure, true);
        structure->setFont(0, gras);
        structure->setFont(1, gras);
        for (const MembreDeStructure &m : s.membres) {
            // A member row leaves the second column empty; only a structure row shows its member
            // label there.
            auto *membre = new QTreeWidgetItem(structure, {m.nomPrenom(), QString()});
            membre->setData(0, ArbreStructures::RoleId, m.employeId);
            membre->setData(0, ArbreStructures::RoleStructure, false);
        }
    }
    // Every structure is shown expanded, so all members are visible and can be dropped on.
    myOutlineView_->expandAll();
    updateButtons();
}

// Clears the form, then loads the employee named by employeIdInEditionMode_ when it is non-zero.
// If no such record exists, the form stays empty.
void ManagerViewController::showNewEmployePopOver(QObject *sender)
{
    clearEmployeForm();
    if (employeIdInEditionMode_ != 0 && hasFile()) {
        sql::Connection db(file());
        if (const std::optional<Employe> e = Employes(db).employe(employeIdInEditionMode_)) {
            // The order of these values matches employeChamps_ and champsEmploye. value(i) yields
            // an empty string past the end of the list.
            const QStringList valeurs{e->prenom, e->nom,           e->adresse, e->codePostal,
                                      e->ville,  e->lieuNaissance, e->nir,     e->fonction};
            for (int i = 0; i < employeChamps_.size(); ++i)
                employeChamps_[i]->setText(valeurs.value(i));
            employeDOB_->setDateChoisie(e->naissance);
        }
    }
    // Closed, it gives the keyboard to the list it was opened from.
    lignes::rendLeClavierALaListe(addEmployePopOver_, sender == ovModifButton_
                                                          ? static_cast<QAbstractItemView *>(myOutlineView_)
                                                          : employesList_);
    addEmployePopOver_->ouvreSur(qobject_cast<QWidget *>(sender));
    employeChamps_.first()->setFocus();
    // retiens runs last, once every field holds its loaded value and the pop-over is open.
    saisieEmploye_->retiens();
}

// Follows the same pattern as the employee form. The name field is filled only when editing an
// existing structure, and the keyboard always goes back to the tree.
void ManagerViewController::showNewStructurePopOver(QObject *sender)
{
    structureNew_->clear();
    if (structureIdInEditionMode_ != 0 && hasFile()) {
        sql::Connection db(file());
        structureNew_->setText(Structures(db).nom(structureIdInEditionMode_));
    }
    lignes::rendLeClavierALaListe(addStructurePopOver_, myOutlineView_);
    addStructurePopOver_->ouvreSur(qobject_cast<QWidget *>(sender));
    structureNew_->setFocus();
    saisieStructure_->retiens();
}

// Zeroes every edition id, then sets only the one matching the sender and the selected row. On the
// tree, a structure row opens the structure form, and a member row opens the employee form for
// that member's employee id. With no selection it returns after the reset.
void ManagerViewController::showPopUpInEditionMode(QObject *sender)
{
    // A form being written is asked about before its record is forgotten.
    if (!confirmePopOvers())
        return;
    employeIdInEditionMode_ = structureIdInEditionMode_ = evenementIdInEditionMode_ = 0;
    if (sender == ovModifButton_) {
        QTreeWidgetItem *ligne = structureChoisie();
        if (!ligne)
            return;
        if (ligne->data(0, ArbreStructures::RoleStructure).toBool()) {
            structureIdInEditionMode_ = ligne->data(0, ArbreStructures::RoleId).toInt();
            showNewStructurePopOver(sender);
        } else {
            employeIdInEditionMode_ = ligne->data(0, ArbreStructures::RoleId).toInt();
            showNewEmployePopOver(sender);
        }
    } else if (sender == tvModifButton_) {
        // idDeLaLigne gives 0 when the grid has no selected row, so nothing opens.
        const int id = idDeLaLigne(employesList_);
        if (id == 0)
            return;
        employeIdInEditionMode_ = id;
        showNewEmployePopOver(sender);
    } else if (sender == evenementsEdit_) {
        const int id = idDeLaLigne(evenementsList_);
        if (id == 0)
            return;
        evenementIdInEditionMode_ = id;
        showNewEvenementPopOver(sender);
    }
}

// The date is checked before the dossier, so an invalid date is refused even with no file open. A
// non-zero employeIdInEditionMode_ updates that record; zero creates a new one.
bool ManagerViewController::addEmploye(QObject *)
{
    if (!ChampDate::valables({employeDOB_}))
        return false;
    if (!hasFile()) {
        Functions::alerteAvecTitre(titreEmployes, textesmanager::aucunFichier(), QStringLiteral("Fermer"), QString(),
                                   0, this);
        return false;
    }
    // Built before the write, so it sees the grid's rows and ids as they were before the save.
    const lignes::AvantLEnregistrement avant(employesList_,
                                             [this](int rang) { return idDuRang(employesList_, rang); });
    // Copied now because the edition id is reset before the selection is placed.
    const int modifie = employeIdInEditionMode_;
    Employe e;
    // These indices follow champsEmploye: 0 first name, 1 last name, through 7 job.
    e.prenom = employeChamps_[0]->text();
    e.nom = employeChamps_[1]->text();
    e.adresse = employeChamps_[2]->text();
    e.codePostal = employeChamps_[3]->text();
    e.ville = employeChamps_[4]->text();
    e.lieuNaissance = employeChamps_[5]->text();
    e.nir = employeChamps_[6]->text();
    e.fonction = employeChamps_[7]->text();
    e.naissance = employeDOB_->dateChoisie();
    sql::Connection db(file());
    const ResultatManager r = Employes(db).enregistre(employeIdInEditionMode_, e);
    // Only a refusal about the first or last name points at a field; any other refusal gives the
    // keyboard to no field.
    managerui::signale(r, this,
                       r.champ == ResultatManager::Champ::Prenom ? employeChamps_[0]
                       : r.champ == ResultatManager::Champ::Nom  ? employeChamps_[1]
                                                                 : nullptr);
    // A write that failed leaves what was typed in the form.
    if (!r)
        return false;
    clearEmployeForm();
    employeIdInEditionMode_ = 0;
    addEmployePopOver_->ferme();
    // Both views are refilled because the tree shows members' names, which an edit may have
    // changed.
    listEmployes();
    fillOutlineView();
    // An edit passes the edited id; a new record passes -1 instead.
    avant.placeSurLEnregistrement(modifie ? modifie : -1);
    return true;
}

// Mirrors addEmploye for the single name field, with the tree in place of the grid.
bool ManagerViewController::addStructure(QObject *)
{
    if (!hasFile()) {
        Functions::alerteAvecTitre(titreStructures, textesmanager::aucunFichier(), QStringLiteral("Fermer"), QString(),
                                   0, this);
        return false;
    }
    // The model's rows at column 0 are the top-level items only, so each rank maps to a structure
    // id and never to a member.
    const lignes::AvantLEnregistrement avant(myOutlineView_, [this](int rang) {
        return myOutlineView_->model()->index(rang, 0).data(ArbreStructures::RoleId).toLongLong();
    });
    const int modifiee = structureIdInEditionMode_;
    sql::Connection db(file());
    const ResultatManager r = Structures(db).enregistre(structureIdInEditionMode_, structureNew_->text());
    managerui::signale(r, this, r.champ == ResultatManager::Champ::Nom ? structureNew_ : nullptr);
    // A write that failed leaves what was typed in the form.
    if (!r)
        return false;
    structureNew_->clear();
    structureIdInEditionMode_ = 0;
    addStructurePopOver_->ferme();
    fillOutlineView();
    avant.placeSurLEnregistrement(modifiee ? modifiee : -1);
    return true;
}

// Deletes the employee of the grid's selected row and refills the grid only when the store reports
// success. The refusal, if any, is shown by signale.
void ManagerViewController::deleteEmploye(QObject *)
{
    const int id = idDeLaLigne(employesList_);
    if (id == 0 || !hasFile())
        return;
    sql::Connection db(file());
    const ResultatManager r = Employes(db).supprime(id);
    managerui::signale(r, this);
    if (r)
        listEmployes();
}

// With single selection this is 0 or 1 item, and anything else gives nullptr.
QTreeWidgetItem *ManagerViewController::structureChoisie() const
{
    // The row highlighted, never the tree's current row, which the keyboard moves apart from it.
    const QList<QTreeWidgetItem *> choisies = myOutlineView_->selectedItems();
    return choisies.size() == 1 ? choisies.first() : nullptr;
}

// A structure row deletes the structure. A member row removes that employee from its parent
// structure, using the parent's RoleId. The tree is rebuilt whatever the result.
void ManagerViewController::removeItemFromOutlineView(QObject *)
{
    QTreeWidgetItem *ligne = structureChoisie();
    if (!ligne || !hasFile())
        return;
    sql::Connection db(file());
    const Structures structures(db);
    ResultatManager r;
    if (ligne->data(0, ArbreStructures::RoleStructure).toBool()) {
        r = structures.supprime(ligne->data(0, ArbreStructures::RoleId).toInt());
    } else if (QTreeWidgetItem *parent = ligne->parent()) {
        r = structures.retireMembre(parent->data(0, ArbreStructures::RoleId).toInt(),
                                    ligne->data(0, ArbreStructures::RoleId).toInt());
    }
    managerui::signale(r, this);
    fillOutlineView();
}

// The target row stands for its structure: a structure row is used as is, and a member row is
// replaced by its parent. Returns r.ok, so a refused or failed add is reported to the tree as a
// rejected drop.
bool ManagerViewController::acceptDrop(const QMimeData *data, QTreeWidgetItem *cible, QObject *source)
{
    // Only an employee dragged from this screen's grid, onto a structure or one of its members.
    if (!data || !cible || source != employesList_ || !data->hasFormat(GrilleEmployes::typeMime()) || !hasFile())
        return false;
    QTreeWidgetItem *structure = cible->data(0, ArbreStructures::RoleStructure).toBool() ? cible : cible->parent();
    if (!structure)
        return false;
    bool ok = false;
    // The payload is read as the employee id in text. A payload that does not parse as an integer
    // refuses the drop.
    const qint64 employe = data->data(GrilleEmployes::typeMime()).toLongLong(&ok);
    if (!ok)
        return false;
    sql::Connection db(file());
    const ResultatManager r =
        Structures(db).ajouteMembre(structure->data(0, ArbreStructures::RoleId).toInt(), employe);
    if (r)
        fillOutlineView();
    return r.ok;
}

// Must run before suitLesFormulaires, whose trackers capture these pop-over pointers. The event
// pop-overs it builds last are captured the same way.
void ManagerViewController::buildPopOvers()
{
    addEmployePopOver_ = new PopOver(QStringLiteral("Employé"), this);
    addEmployePopOver_->setObjectName(QStringLiteral("addEmployePopOver"));
    const char *libelles[] = {"Prénom :", "Nom :", "Adresse :", "Code postal :", "Ville :", "Lieu de naissance :",
                              "N° de sécurité sociale :", "Fonction :"};
    // Eight fields, one per entry of champsEmploye, appended in that order. addEmploye and
    // showNewEmployePopOver rely on these indices.
    for (int i = 0; i < 8; ++i) {
        auto *champ = new QLineEdit(addEmployePopOver_);
        champ->setObjectName(QLatin1String(champsEmploye[i]));
        champ->setMinimumWidth(240);
        employeChamps_.append(champ);
    }
    // Vide::Permise lets the date stay empty, matching clearEmployeForm's empty picker.
    employeDOB_ = new ChampDate(QStringLiteral("Date de naissance"), addEmployePopOver_, ChampDate::Vide::Permise);
    employeDOB_->setObjectName(QStringLiteral("employeDOB"));
    QFormLayout *f = addEmployePopOver_->form();
    // The date row is inserted after the fifth field (Ville). The form then reads first name, last
    // name, address, postcode, town, birth date, birthplace, social security number and job, while
    // employeChamps_ keeps indices 0 to 7.
    for (int i = 0; i < 5; ++i)
        f->addRow(QString::fromUtf8(libelles[i]), employeChamps_[i]);
    f->addRow(QStringLiteral("Date de naissance :"), employeDOB_);
    for (int i = 5; i < 8; ++i)
        f->addRow(QString::fromUtf8(libelles[i]), employeChamps_[i]);
    QPushButton *enregistreEmploye = addEmployePopOver_->addValidation(QStringLiteral("Enregistrer"));
    // Saving goes through the tracker, whose save callback from suitLesFormulaires is addEmploye.
    connect(enregistreEmploye, &QPushButton::clicked, this, [this] { saisieEmploye_->enregistre(); });

    addStructurePopOver_ = new PopOver(QStringLiteral("Structure"), this);
    addStructurePopOver_->setObjectName(QStringLiteral("addStructurePopOver"));
    structureNew_ = new QLineEdit(addStructurePopOver_);
    structureNew_->setObjectName(QStringLiteral("structureNew"));
    structureNew_->setMinimumWidth(240);
    addStructurePopOver_->form()->addRow(QStringLiteral("Nom :"), structureNew_);
    QPushButton *enregistreStructure = addStructurePopOver_->addValidation(QStringLiteral("Enregistrer"));
    connect(enregistreStructure, &QPushButton::clicked, this, [this] { saisieStructure_->enregistre(); });

    buildEvenementPopOvers();
}

// Makes one SaisieEnCours per pop-over, given its title and four callbacks: the form is open while
// its pop-over is not hidden, the form's current values, its save, and closing the pop-over.
// confirmePopOvers asks these three trackers in turn.
void ManagerViewController::suitLesFormulaires()
{
    const auto formulaire = [this](const QString &titre, PopOver *popOver, std::function<QVariantList()> valeurs,
                                   std::function<bool()> enregistre) {
        return std::make_unique<SaisieEnCours>(
            this, SaisieEnCours::Formulaire{titre, [popOver] { return !popOver->isHidden(); }, std::move(valeurs),
                                            std::move(enregistre), [popOver] { popOver->ferme(); }});
    };
    saisieEmploye_ = formulaire(
        titreEmployes, addEmployePopOver_,
        [this] {
            // Eight texts in field order, then the birth date's value as the ninth entry.
            QVariantList valeurs;
            for (const QLineEdit *champ : std::as_const(employeChamps_))
                valeurs.append(champ->text());
            valeurs.append(saisie::valeurDe(employeDOB_));
            return valeurs;
        },
        [this] { return addEmploye(addEmployePopOver_); });
    saisieStructure_ = formulaire(
        titreStructures, addStructurePopOver_, [this] { return saisie::valeursDe({structureNew_}); },
        [this] { return addStructure(addStructurePopOver_); });
    saisieEvenement_ = formulaire(
        QStringLiteral("Gestion des événements"), addEvenementPopOver_,
        [this] {
            return saisie::valeursDe({evenementDate_, evenementNom_, isLinkedWithProposition_, propositionsPopUp_,
                                      employeursPopUp_, structuresPopUp_});
        },
        [this] { return addEvenement(addEvenementPopOver_); });
}
