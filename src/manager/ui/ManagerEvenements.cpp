// The manager screen's third pane: the events, their pop-over and the
// payments of the employees paid for each.
#include "manager/ui/ManagerViewController.h"

#include "base/Functions.h"
#include "base/Preferences.h"
#include "base/Sqlite.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/CheckImages.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "manager/Employes.h"
#include "manager/Evenements.h"
#include "manager/PropositionsLibelles.h"
#include "manager/References.h"
#include "manager/ui/ManagerUi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of evenementsList_, in the order of its header labels; listEvenements fills each
// row's cells in this same order.
enum ColonnesEvenements { ColDate, ColNom, ColEmployeur, ColStructure, ColNonPayes };
// Column indexes of paiementsList_; a click in ColPaye toggles that employee's payment.
enum ColonnesPaiements { ColPaye, ColPrenom, ColNomPaiement };

} // namespace

void ManagerViewController::buildEvenementsPane()
{
    prestationsView_ = new QWidget(leftView_);
    prestationsView_->setObjectName(QStringLiteral("prestationsView"));
    auto *colonne = new QVBoxLayout(prestationsView_);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    QHBoxLayout *boutons = nullptr;
    // barreDeTitre returns the title bar and sets boutons to its row of buttons, which the three
    // buttons below are added to.
    colonne->addWidget(managerui::barreDeTitre(QStringLiteral("Événements"), prestationsView_, &boutons));
    paiementsButton_ = managerui::bouton(QStringLiteral("Paiements…"), prestationsView_);
    paiementsButton_->setObjectName(QStringLiteral("paiementsButton"));
    evenementsEdit_ = managerui::bouton(QStringLiteral("Modifier"), prestationsView_);
    evenementsEdit_->setObjectName(QStringLiteral("evenementsEdit"));
    evenementsDel_ = managerui::bouton(QStringLiteral("Supprimer"), prestationsView_);
    evenementsDel_->setObjectName(QStringLiteral("evenementsDel"));
    boutons->addWidget(paiementsButton_);
    boutons->addWidget(evenementsEdit_);
    boutons->addWidget(evenementsDel_);

    // Five columns, one for each ColonnesEvenements value.
    evenementsList_ = new QTableWidget(0, 5, prestationsView_);
    evenementsList_->setObjectName(QStringLiteral("evenementsList"));
    evenementsList_->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Événement"),
                                                QStringLiteral("Employeur"), QStringLiteral("Structure"),
                                                QStringLiteral("Non payés")});
    managerui::prepareGrille(evenementsList_);
    evenementsList_->setColumnWidth(ColDate, 100);
    evenementsList_->setColumnWidth(ColEmployeur, 220);
    evenementsList_->setColumnWidth(ColStructure, 200);
    evenementsList_->setColumnWidth(ColNonPayes, 100);
    // Only the name column stretches; the other columns keep the widths set above.
    evenementsList_->horizontalHeader()->setSectionResizeMode(ColNom, QHeaderView::Stretch);
    colonne->addWidget(evenementsList_, 1);
    leftView_->addWidget(prestationsView_);

    // This handler runs only for the user's selections: listEvenements blocks the table's signals
    // while it rebuilds and reselects.
    connect(evenementsList_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int id = idDeLaLigne(evenementsList_);
        // The open pop-over saves the event it was opened on, or a new one.
        if (id != 0 && !(addEvenementPopOver_ && addEvenementPopOver_->isVisible()))
            evenementIdInEditionMode_ = id;
        // The payments shown are those of the selected event, which a tick writes to.
        if (paiementsPopOver_ && paiementsPopOver_->isVisible())
            listPaiements();
        updateButtons();
    });
    connect(evenementsList_, &QTableWidget::cellDoubleClicked, this,
            [this] { showPopUpInEditionMode(evenementsEdit_); });
    connect(evenementsEdit_, &QPushButton::clicked, this, [this] { showPopUpInEditionMode(evenementsEdit_); });
    connect(evenementsDel_, &QPushButton::clicked, this, [this] { removeEvenement(evenementsDel_); });
    connect(paiementsButton_, &QPushButton::clicked, this, [this] { showPaiementsPopOver(paiementsButton_); });
}

void ManagerViewController::buildEvenementPopOvers()
{
    addEvenementPopOver_ = new PopOver(QStringLiteral("Événement"), this);
    addEvenementPopOver_->setObjectName(QStringLiteral("addEvenementPopOver"));
    evenementDate_ = new ChampDate(QStringLiteral("Date"), addEvenementPopOver_);
    evenementDate_->setObjectName(QStringLiteral("evenementDate"));
    // The date starts on today; edition or a linked quote replace it.
    evenementDate_->setDate(QDate::currentDate());
    evenementNom_ = new QLineEdit(addEvenementPopOver_);
    evenementNom_->setObjectName(QStringLiteral("evenementNom"));
    evenementNom_->setMinimumWidth(260);
    isLinkedWithProposition_ = new RVSwitch(addEvenementPopOver_);
    isLinkedWithProposition_->setObjectName(QStringLiteral("isLinkedWithProposition"));
    // The switch is fixed at its size hint, so the quote combo takes the rest of the row.
    isLinkedWithProposition_->setFixedSize(isLinkedWithProposition_->sizeHint());
    propositionsPopUp_ = new QComboBox(addEvenementPopOver_);
    propositionsPopUp_->setObjectName(QStringLiteral("propositionsPopUp"));
    employeursPopUp_ = new QComboBox(addEvenementPopOver_);
    employeursPopUp_->setObjectName(QStringLiteral("employeursPopUp"));
    structuresPopUp_ = new QComboBox(addEvenementPopOver_);
    structuresPopUp_->setObjectName(QStringLiteral("structuresPopUp"));
    auto *lien = new QHBoxLayout;
    lien->addWidget(isLinkedWithProposition_);
    lien->addWidget(propositionsPopUp_, 1);
    QFormLayout *f = addEvenementPopOver_->form();
    // The link to a quote first: it fills in the name and the date, which are
    // then typed over, never the other way round.
    f->addRow(QStringLiteral("Proposition :"), lien);
    f->addRow(QStringLiteral("Nom :"), evenementNom_);
    f->addRow(QStringLiteral("Date :"), evenementDate_);
    f->addRow(QStringLiteral("Employeur :"), employeursPopUp_);
    f->addRow(QStringLiteral("Structure :"), structuresPopUp_);
    QPushButton *enregistre = addEvenementPopOver_->addValidation(QStringLiteral("Enregistrer"));
    connect(enregistre, &QPushButton::clicked, this, [this] { saisieEvenement_->enregistre(); });
    // Turning the link on, or choosing another quote, copies its wording and date.
    connect(isLinkedWithProposition_, &RVSwitch::action, this, [this] {
        // Turning the switch off keeps the name and date already copied from the quote.
        if (isLinkedWithProposition_->isOn())
            linkWithProposition(isLinkedWithProposition_);
    });
    // Choosing a quote while the switch is off changes nothing in the form, and addEvenement
    // ignores that choice too.
    ComboBoxPopUp::surChoix(propositionsPopUp_, this, [this] {
        if (isLinkedWithProposition_->isOn())
            linkWithProposition(propositionsPopUp_);
    });

    paiementsPopOver_ = new PopOver(QStringLiteral("Paiements"), this);
    paiementsPopOver_->setObjectName(QStringLiteral("paiementsPopOver"));
    // Each tick is written at once by togglePaiement, so this pop-over has no validation and its
    // cancel button only closes it.
    paiementsPopOver_->cancelButton()->setText(QStringLiteral("Fermer"));
    paiementsList_ = new QTableWidget(0, 3, paiementsPopOver_);
    paiementsList_->setObjectName(QStringLiteral("paiementsList"));
    paiementsList_->setHorizontalHeaderLabels({QStringLiteral("Payé"), QStringLiteral("Prénom"), QStringLiteral("Nom")});
    managerui::prepareGrille(paiementsList_);
    // Rows are only clicked to toggle a payment; the event shown stays the one selected in
    // evenementsList_.
    paiementsList_->setSelectionMode(QAbstractItemView::NoSelection);
    paiementsList_->setColumnWidth(ColPaye, 50);
    paiementsList_->setColumnWidth(ColPrenom, 140);
    paiementsList_->horizontalHeader()->setStretchLastSection(true);
    paiementsList_->setMinimumSize(380, 240);
    paiementsPopOver_->content()->insertWidget(1, paiementsList_);
    connect(paiementsList_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Clicks outside the Payé column do nothing.
        if (column == ColPaye)
            togglePaiement(row);
    });
}

void ManagerViewController::listEvenements()
{
    if (!hasFile())
        return;
    // The id is read before the rebuild so the same event can be selected again once the rows are
    // refilled.
    const int courant = evenementIdInEditionMode_;
    // Blocks itemSelectionChanged while rows are cleared and refilled, so the handler neither
    // changes evenementIdInEditionMode_ nor lists payments midway; updateButtons is called at the
    // end instead.
    const QSignalBlocker bloque(evenementsList_);
    evenementsList_->setRowCount(0);
    sql::Connection db(file());
    const QList<Evenement> evenements = Evenements(db).liste();
    // An invalid colour from the preferences leaves the cell's default foreground.
    const QColor couleur = Preferences().litCouleurMontantsNegatifs();
    evenementsList_->setRowCount(int(evenements.size()));
    for (int r = 0; r < evenements.size(); ++r) {
        const Evenement &e = evenements[r];
        // A count of 0 shows as a blank cell; with 3 unpaid employees the cell reads "3".
        const QStringList textes{Functions::dateAffichee(e.date), e.nom, e.employeur, e.structure,
                                 e.nonPayes == 0 ? QString() : QString::number(e.nonPayes)};
        for (int c = 0; c < textes.size(); ++c) {
            auto *cellule = new QTableWidgetItem(textes[c]);
            // Every cell of the row carries the event id, so the id can be read from any cell the
            // selection lands on.
            cellule->setData(Qt::UserRole, e.id);
            if (c == ColNonPayes) {
                cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (couleur.isValid())
                    cellule->setForeground(couleur);
            }
            evenementsList_->setItem(r, c, cellule);
        }
    }
    // 0 means there is no event to reselect, as after a save or a deletion.
    if (courant != 0)
        selectionneLigne(evenementsList_, courant);
    updateButtons();
}

void ManagerViewController::showNewEvenementPopOver(QObject *sender)
{
    sql::Connection db(hasFile() ? file() : QString());
    // The count runs only when there is a dossier, because the || stops at the first true test. An
    // event needs at least one structure.
    if (!hasFile() || db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM structures;")) == 0) {
        Functions::alerteAvecTitre(QStringLiteral("Gestion des structures"),
                                   QStringLiteral("Vous n'avez pas encore créé de structures..."),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    // The three combos are refilled on each opening, so they show the dossier's current employers,
    // structures and quotes.
    ComboBoxPopUp employeurs(employeursPopUp_), structures(structuresPopUp_), propositions(propositionsPopUp_);
    employeurs.removeAllItems();
    structures.removeAllItems();
    propositions.removeAllItems();
    for (const EmployeurDeProposition &e : References(db).employeurs())
        employeurs.addItemWithTitle(e.raisonSociale, e.id);
    for (const auto &[id, nom] : Structures(db).liste())
        structures.addItemWithTitle(nom, id);
    for (const auto &[id, libelle] : PropositionsLibelles(db).libelles())
        propositions.addItemWithTitle(libelle, id);
    // The first entry of each non-empty combo is chosen; in edition, the event's own ids are
    // selected below.
    for (QComboBox *combo : {employeursPopUp_, structuresPopUp_, propositionsPopUp_})
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    // Without a quote, there is nothing to link to nor choose.
    isLinkedWithProposition_->setEnabled(propositionsPopUp_->count() > 0);
    propositionsPopUp_->setEnabled(propositionsPopUp_->count() > 0);

    auto *ancre = qobject_cast<QWidget *>(sender);
    // Only the edit button as sender opens the event for edition; any other sender gets a blank
    // form for a new event.
    if (sender == evenementsEdit_) {
        // With no event chosen, or a row that has gone, the pop-over is not opened.
        if (evenementIdInEditionMode_ <= 0)
            return;
        const std::optional<Evenement> e = Evenements(db).evenement(evenementIdInEditionMode_);
        if (!e)
            return;
        // An invalid stored date leaves the field's date as it was.
        if (e->date.isValid())
            evenementDate_->setDate(e->date);
        const bool lie = e->propositionId != 0;
        isLinkedWithProposition_->setOn(lie);
        // When there is no link, or the linked quote is no longer listed, the first quote is shown
        // (none if the list is empty), ready to be linked.
        if (!lie || !ComboBoxPopUp::selectId(propositionsPopUp_, e->propositionId))
            propositionsPopUp_->setCurrentIndex(propositionsPopUp_->count() > 0 ? 0 : -1);
        evenementNom_->setText(e->nom);
        ComboBoxPopUp::selectId(employeursPopUp_, e->employeurId);
        ComboBoxPopUp::selectId(structuresPopUp_, e->structureId);
    } else {
        evenementNom_->clear();
        isLinkedWithProposition_->setOn(false);
    }
    // The add button of the toolbar is not in this screen: the pop-over then
    // opens over the events list.
    if (!ancre || ancre->window() != window())
        ancre = evenementsList_;
    // Closed, saved or not, the pop-over gives the keyboard to the list of
    // events, not back to wherever it was (the side bar the user came from).
    lignes::rendLeClavierALaListe(addEvenementPopOver_, evenementsList_);
    addEvenementPopOver_->ouvreSur(ancre);
    saisieEvenement_->retiens();
}

void ManagerViewController::linkWithProposition(QObject *)
{
    // There is nothing to copy without a listed quote or a dossier.
    if (propositionsPopUp_->count() == 0 || !hasFile())
        return;
    sql::Connection db(file());
    const std::optional<EnTeteDeProposition> p =
        PropositionsLibelles(db).enTete(int(ComboBoxPopUp::selectedIdOf(propositionsPopUp_)));
    // An unknown quote id leaves the form unchanged.
    if (!p)
        return;
    evenementNom_->setText(p->libelle);
    // An invalid quote date keeps the date already in the field.
    if (p->date.isValid())
        evenementDate_->setDate(p->date);
}

bool ManagerViewController::addEvenement(QObject *)
{
    // The date is checked first: an invalid date refuses the save before anything is read or
    // written.
    if (!ChampDate::valables({evenementDate_}))
        return false;
    if (!hasFile())
        return false;
    EvenementAEnregistrer e;
    e.date = evenementDate_->date();
    e.nom = evenementNom_->text();
    // 0 stands for no quote: either the switch is off or no quote is chosen.
    e.propositionId = isLinkedWithProposition_->isOn() && propositionsPopUp_->currentIndex() >= 0
                          ? int(ComboBoxPopUp::selectedIdOf(propositionsPopUp_))
                          : 0;
    // A negative id from a combo is stored as 0.
    e.employeurId = std::max(0, int(ComboBoxPopUp::selectedIdOf(employeursPopUp_)));
    e.structureId = std::max(0, int(ComboBoxPopUp::selectedIdOf(structuresPopUp_)));
    sql::Connection db(file());
    const ResultatManager r = Evenements(db).enregistre(evenementIdInEditionMode_, e);
    // The name field is handed over only when the refusal is about the name.
    managerui::signale(r, this, r.champ == ResultatManager::Champ::Nom ? evenementNom_ : nullptr);
    // A write that failed leaves what was typed in the form.
    if (!r)
        return false;
    evenementNom_->clear();
    // Set back to 0, so listEvenements selects nothing again and the next selection sets the event
    // to edit.
    evenementIdInEditionMode_ = 0;
    listEvenements();
    addEvenementPopOver_->ferme();
    return true;
}

void ManagerViewController::removeEvenement(QObject *)
{
    // The selected event: a new event begun meanwhile has set the edited one back to 0.
    const int selectionne = idDeLaLigne(evenementsList_);
    // Falls back to the edited event when no row is selected.
    const int id = selectionne != 0 ? selectionne : evenementIdInEditionMode_;
    if (id == 0 || !hasFile())
        return;
    sql::Connection db(file());
    const ResultatManager r = Evenements(db).supprime(id);
    managerui::signale(r, this);
    if (r)
        evenementIdInEditionMode_ = 0;
    // The list is read again even when the deletion was refused.
    listEvenements();
}

void ManagerViewController::showPaiementsPopOver(QObject *sender)
{
    // A selected event is needed, because the payments listed are that event's own.
    if (idDeLaLigne(evenementsList_) == 0)
        return;
    // The list is filled before the pop-over opens, so it shows the current ticks.
    listPaiements();
    lignes::rendLeClavierALaListe(paiementsPopOver_, evenementsList_);
    paiementsPopOver_->ouvreSur(qobject_cast<QWidget *>(sender));
}

void ManagerViewController::listPaiements()
{
    if (!hasFile())
        return;
    paiementsList_->setRowCount(0);
    sql::Connection db(file());
    // The event is the selected row, the same one that togglePaiement writes to.
    const QList<PaiementDEvenement> paiements = Evenements(db).paiements(idDeLaLigne(evenementsList_));
    paiementsList_->setRowCount(int(paiements.size()));
    for (int r = 0; r < paiements.size(); ++r) {
        const PaiementDEvenement &p = paiements[r];
        auto *paye = new QTableWidgetItem;
        // The employee id goes under UserRole for togglePaiement, and the paid flag under UserRole
        // + 1 as 1 or 0; the icon shows the same flag.
        paye->setData(Qt::UserRole, p.employeId);
        paye->setData(Qt::UserRole + 1, p.paye ? 1 : 0);
        paye->setData(Qt::DecorationRole, checkimages::icon(p.paye ? QStringLiteral("CHECKED")
                                                                   : QStringLiteral("check_moins.png")));
        paiementsList_->setItem(r, ColPaye, paye);
        paiementsList_->setItem(r, ColPrenom, new QTableWidgetItem(p.prenom));
        paiementsList_->setItem(r, ColNomPaiement, new QTableWidgetItem(p.nom));
    }
}

void ManagerViewController::togglePaiement(int row)
{
    const int evenement = idDeLaLigne(evenementsList_);
    QTableWidgetItem *paye = paiementsList_->item(row, ColPaye);
    // A click on an empty row, with no event selected or with no dossier, does nothing.
    if (!paye || evenement == 0 || !hasFile())
        return;
    sql::Connection db(file());
    // The employee id is the one listPaiements stored in the Payé cell.
    const ResultatManager r = Evenements(db).basculePaiement(evenement, paye->data(Qt::UserRole).toInt());
    managerui::signale(r, this);
    // Both lists are read again: the tick changes, and the event's Non payés count follows it.
    listPaiements();
    listEvenements();
}
