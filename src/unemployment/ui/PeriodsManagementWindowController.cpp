/*
 * A window listing the dossier's periods with add, edit and delete, the form living in a separate
 * tool dialog placed above the button that opened it. etat_ holds the mode that savePeriod acts
 * on: empty when idle, "ajout" for an addition, "modif" for a change. ligneChargee_ is the row
 * whose values fill the form and idSelectedLine_ its Id; periodsList reloads rows from the file
 * and forgets the loaded row. chargement_ is raised around dates set by the code, so only a start
 * date the user changes proposes a new end. After a successful save or delete the delegate
 * dashboard is asked to refresh.
 */
#include "unemployment/ui/PeriodsManagementWindowController.h"

#include "base/Functions.h"
#include "base/Periodes.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/ChampRefuse.h"
#include "unemployment/GestionPeriodes.h"
#include "unemployment/ui/FormulaireDePeriode.h"
#include "kit/forms/LignesModel.h"
#include "unemployment/ui/TdbProtocol.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The keys contain accented letters, so they are built from the source's UTF-8 bytes.
QString cle(const char *text) { return QString::fromUtf8(text); }

} // namespace

PeriodsManagementWindowController::PeriodsManagementWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PeriodsManagementWindowController"));
    setWindowTitle(QStringLiteral("Gestion des périodes"));

    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(16, 14, 16, 14);
    racine->setSpacing(10);
    // Each first string is a key of the row maps from Periodes::listeLesPeriodes; the second is
    // the column's header.
    modele_ = new LignesModel({{cle("Début"), cle("Début"), ColonneLignes::Texte},
                                {cle("Fin"), cle("Fin"), ColonneLignes::Texte},
                                {cle("Libelle"), cle("Libellé"), ColonneLignes::Texte},
                                {cle("Notes"), cle("Notes"), ColonneLignes::Texte},
                                {cle("Congés"), cle("Congés"), ColonneLignes::Entier},
                                {cle("Franchise salaires"), cle("Franchise"), ColonneLignes::Entier},
                                {cle("Délai d'attente"), cle("Attente"), ColonneLignes::Entier}},
                               this);
    liste_ = new QTableView(this);
    liste_->setObjectName(QStringLiteral("liste"));
    liste_->setModel(modele_);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->verticalHeader()->hide();
    liste_->verticalHeader()->setDefaultSectionSize(30);
    liste_->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    liste_->setAlternatingRowColors(true);
    liste_->horizontalHeader()->setStretchLastSection(false);
    // Fixed widths for the seven columns; the label column then stretches to take the width left
    // over.
    for (const auto &[colonne, largeur] : std::initializer_list<std::pair<int, int>>{
             {0, 92}, {1, 92}, {2, 300}, {3, 170}, {4, 70}, {5, 76}, {6, 70}})
        liste_->setColumnWidth(colonne, largeur);
    liste_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    racine->addWidget(liste_, 1);

    auto *boutons = new QHBoxLayout;
    addBttn_ = new QPushButton(QStringLiteral("Ajouter…"), this);
    editBttn_ = new QPushButton(QStringLiteral("Modifier…"), this);
    deleteBttn_ = new QPushButton(QStringLiteral("Supprimer"), this);
    // The edit and delete buttons appear only once a row is selected, in selectionChangee.
    editBttn_->hide();
    deleteBttn_->hide();
    boutons->addWidget(addBttn_);
    boutons->addWidget(editBttn_);
    boutons->addWidget(deleteBttn_);
    boutons->addStretch(1);
    racine->addLayout(boutons);

    // The form, a small window attached to the button that opened it; a dialog,
    // so that Return saves and Escape closes it.
    popOver_ = new QDialog(this, Qt::Tool);
    popOver_->setObjectName(QStringLiteral("popOver"));
    popOver_->setWindowTitle(QStringLiteral("Période"));
    lignes::rendLeClavierALaListe(popOver_, liste_);
    auto *formulaire = new QFormLayout(popOver_);
    formulaire->setContentsMargins(16, 14, 16, 14);
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    startDate_ = new ChampDate(QStringLiteral("Début"), popOver_);
    startDate_->setObjectName(QStringLiteral("startDate"));
    endDate_ = new ChampDate(QStringLiteral("Fin"), popOver_);
    endDate_->setObjectName(QStringLiteral("endDate"));
    formulaireperiode::bornesLarges({startDate_, endDate_});
    note_ = new QLineEdit(popOver_);
    note_->setObjectName(QStringLiteral("note"));
    note_->setMinimumWidth(220);
    conges_ = formulaireperiode::champJours(popOver_, QStringLiteral("_conges"));
    franchiseSalaires_ = formulaireperiode::champJours(popOver_, QStringLiteral("_franchiseSalaires"));
    delaiAttente_ = formulaireperiode::champJours(popOver_, QStringLiteral("_delaiAttente"));
    formulaire->addRow(QStringLiteral("Début"), startDate_);
    formulaire->addRow(QStringLiteral("Fin"), endDate_);
    formulaire->addRow(QStringLiteral("Note"), note_);
    formulaire->addRow(QStringLiteral("Jours de congés payés"), conges_);
    formulaire->addRow(QStringLiteral("Jours de franchise salaires"), franchiseSalaires_);
    formulaire->addRow(QStringLiteral("Délai d'attente"), delaiAttente_);
    saveBttn_ = new QPushButton(QStringLiteral("Enregistrer"), popOver_);
    saveBttn_->setDefault(true);
    formulaire->addRow(QString(), saveBttn_);

    connect(addBttn_, &QPushButton::clicked, this, [this] { showPopOver(); });
    connect(editBttn_, &QPushButton::clicked, this, [this] { edit(); });
    connect(deleteBttn_, &QPushButton::clicked, this, [this] { deletePeriode(); });
    connect(saveBttn_, &QPushButton::clicked, this, [this] { savePeriod(); });
    // A double click does what "Modifier…" does, once the list is done with it.
    connect(liste_, &QTableView::doubleClicked, this, [this] { edit(); }, Qt::QueuedConnection);
    lignes::suitLaSelection(liste_, this, [this] { selectionChangee(); });
    // Date sets made by the code raise chargement_, so this reacts only to the user's own change
    // of start.
    connect(startDate_, &ChampDate::dateChanged, this, [this] {
        if (!chargement_)
            startDateWillChange();
    });
    // Starts idle, both dates on today.
    cancelEditionMode();
    resize(900, 420);
}

// A spontaneous hide comes from the window system, such as a minimise; only a hide the program
// asks for also hides the form.
void PeriodsManagementWindowController::hideEvent(QHideEvent *event)
{
    // Its period's window would stay on the screen, over another window,
    // with no list left to save into.
    if (!event->spontaneous())
        popOver_->hide();
    QWidget::hideEvent(event);
}

// ferme is handed on to alerteAvecTitre; avertitPourLaLigne uses it to go on once the warning is
// closed.
void PeriodsManagementWindowController::alerte(const QString &titre, const QString &message,
                                               std::function<void(int)> ferme)
{
    Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), Presenter::Warning, this,
                               std::move(ferme));
}

void PeriodsManagementWindowController::periodsList()
{
    if (!file_.isEmpty()) {
        Periodes periodes(file_);
        if (periodes.nombreDePeriodes() > 0)
            dataSourcePeriodes_ = periodes.listeLesPeriodes();
    } else {
        // Nothing of an earlier dossier stays on view.
        dataSourcePeriodes_.clear();
    }
    // Reloading forgets the loaded row, so the next selection, even of the same row, loads it into
    // the form again.
    modele_->setLignes(dataSourcePeriodes_);
    liste_->clearSelection();
    ligneChargee_ = -1;
}

void PeriodsManagementWindowController::cacheLesBoutons()
{
    editBttn_->hide();
    deleteBttn_->hide();
}

void PeriodsManagementWindowController::cancelEditionMode()
{
    // Idle mode: a save then neither adds nor modifies. Only the dates and the note are reset
    // here; the three counts keep their text.
    etat_ = QStringLiteral("");
    chargement_ = true;
    startDate_->setDate(aujourdhui());
    endDate_->setDate(aujourdhui());
    chargement_ = false;
    note_->clear();
    liste_->clearSelection();
}

void PeriodsManagementWindowController::ouvreLeFormulaire(QWidget *bouton)
{
    popOver_->adjustSize();
    const QPoint coin = bouton->mapToGlobal(QPoint(0, 0));
    // Example: a button whose top is at global y 600 and a form 300 high put the form's top at
    // 292, just above the button.
    popOver_->move(coin.x(), coin.y() - popOver_->height() - 8);
    popOver_->show();
    popOver_->raise();
    popOver_->activateWindow();
}

void PeriodsManagementWindowController::showPopOver()
{
    // Resets to idle first, which clears the selection, so no row loaded earlier stays behind the
    // form.
    cancelEditionMode();
    // The counts are kept for the new period, but not a text a save would
    // refuse: it never comes back on a new record.
    const std::array<QLineEdit *, 3> comptes = champsDesComptes();
    // Example: the leave count reads "abc" after a refused save; litLeCompte fails for rank 0 and
    // the field gets back the count last loaded or saved.
    for (int rang = 0; rang < 3; ++rang)
        if (!GestionPeriodes::litLeCompte(comptes[rang]->text(), rang))
            comptes[rang]->setText(comptesRetenus_[rang]);
    etat_ = QStringLiteral("ajout");
    const QString emploi = Functions::retrouveEmploiUtilisateurFromFile(file_);
    chargement_ = true;
    // The proposed end for a start of today and the user's job.
    endDate_->setDate(GestionPeriodes::finProposee(startDate_->date(), emploi, aujourdhui()));
    chargement_ = false;
    ouvreLeFormulaire(addBttn_);
}

void PeriodsManagementWindowController::edit()
{
    // Nothing selected, such as after a double click on an empty area: no form opens.
    if (!liste_->selectionModel()->hasSelection())
        return;
    // The current period's warning first; the form once it is closed.
    avertitPourLaLigne(ligneChargee_, [fenetre = QPointer(this)] {
        // The QPointer makes the continuation do nothing if the window was destroyed while the
        // warning was up; the selection is checked again since it may have changed meanwhile.
        if (!fenetre || !fenetre->liste_->selectionModel()->hasSelection())
            return;
        fenetre->etat_ = QStringLiteral("modif");
        // The form is anchored to the edit button while it is shown, otherwise to the list.
        fenetre->ouvreLeFormulaire(fenetre->editBttn_->isVisible() ? static_cast<QWidget *>(fenetre->editBttn_)
                                                                   : fenetre->liste_);
    });
}

void PeriodsManagementWindowController::avertitPourLaLigne(int ligne, std::function<void()> ensuite)
{
    // The warning is given only for the row loaded in the form whose label is the dossier's
    // current period; any other row, or no dossier, runs ensuite at once.
    if (!file_.isEmpty() && ligne >= 0 && ligne == ligneChargee_ && ligne < dataSourcePeriodes_.size() &&
        dataSourcePeriodes_.at(ligne).value(cle("Libelle")).toString() == Periodes(file_).periodeEnCours()) {
        alerte(QStringLiteral("Périodes"), QStringLiteral("Vous allez modifier la période en cours d'utilisation..."),
               [ensuite](int) {
                   if (ensuite)
                       ensuite();
               });
        return;
    }
    if (ensuite)
        ensuite();
}

void PeriodsManagementWindowController::selectionneLigne(int ligne)
{
    if (file_.isEmpty() || ligne < 0 || ligne >= dataSourcePeriodes_.size())
        return;
    // chargementLigne_ stays true until the method returns, so the selection changes made here
    // neither re-enter selectionneLigne nor forget ligneChargee_.
    const QScopedValueRollback<bool> enCours(chargementLigne_, true);
    liste_->selectRow(ligne);
    // Leaving add mode resets the form and clears the selection, hence the row is selected again
    // just after.
    if (etat_ == QLatin1String("ajout"))
        cancelEditionMode();
    liste_->selectRow(ligne);
    ligneChargee_ = ligne;
    const QVariantMap &row = dataSourcePeriodes_.at(ligne);
    idSelectedLine_ = row.value(cle("Id")).toInt();
    chargement_ = true;
    // The dates come from the SQLite-format columns, not from the displayed Début and Fin.
    startDate_->setDate(Functions::convertionDateSQLiteEnNSDate(row.value(cle("Début SQLite")).toString()));
    endDate_->setDate(Functions::convertionDateSQLiteEnNSDate(row.value(cle("Fin SQLite")).toString()));
    chargement_ = false;
    note_->setText(row.value(cle("Notes")).toString());
    // A missing count shows as 0, since an absent value converts to 0.
    conges_->setText(QString::number(row.value(cle("Congés")).toInt()));
    franchiseSalaires_->setText(QString::number(row.value(cle("Franchise salaires")).toInt()));
    delaiAttente_->setText(QString::number(row.value(cle("Délai d'attente")).toInt()));
    // The loaded counts become what showPopOver puts back when a typed count is unreadable.
    retiensLesComptes();
}

void PeriodsManagementWindowController::retiensLesComptes()
{
    const std::array<QLineEdit *, 3> comptes = champsDesComptes();
    for (int rang = 0; rang < 3; ++rang)
        comptesRetenus_[rang] = comptes[rang]->text();
}

void PeriodsManagementWindowController::selectionChangee()
{
    // An empty selection hides both buttons, forgets the loaded row unless a row is being loaded,
    // and resets the form unless an addition is in progress, so a new period's input survives a
    // click off the list.
    const QModelIndexList selection = liste_->selectionModel()->selectedRows();
    if (selection.isEmpty()) {
        editBttn_->hide();
        deleteBttn_->hide();
        if (!chargementLigne_)
            ligneChargee_ = -1;
        if (etat_ != QLatin1String("ajout"))
            cancelEditionMode();
        return;
    }
    deleteBttn_->show();
    // Delete shows for any selection; edit only for a single row.
    editBttn_->setVisible(selection.size() == 1);
    // Whether by the mouse or the keyboard, the form and the period acted on
    // follow the row chosen.
    if (selection.size() == 1 && !chargementLigne_ && selection.first().row() != ligneChargee_)
        selectionneLigne(selection.first().row());
}

// Runs only for a start date the user changed; the end becomes the one proposed for the new start
// and the user's job.
void PeriodsManagementWindowController::startDateWillChange()
{
    const QString emploi = Functions::retrouveEmploiUtilisateurFromFile(file_);
    endDate_->setDate(GestionPeriodes::finApresChangementDuDebut(startDate_->date(), emploi));
}

void PeriodsManagementWindowController::savePeriod()
{
    if (!ChampDate::valables({startDate_, endDate_}))
        return;
    if (file_.isEmpty()) {
        alerte(GestionPeriodes::titre(), formulaireperiode::messageSansFichier());
        return;
    }
    const FormulairePeriode formulaire{startDate_->date(),       endDate_->date(),           note_->text(),
                                       conges_->text(),          franchiseSalaires_->text(), delaiAttente_->text()};
    // The lambda maps a row rank to its Id, -1 past the end or without an Id; AvantLEnregistrement
    // uses it to come back to a record after the list is reloaded.
    const lignes::AvantLEnregistrement avant(
        liste_, [this](int rang) { return dataSourcePeriodes_.value(rang).value(cle("Id"), -1).toLongLong(); });
    // Read now, since cancelEditionMode below clears etat_.
    const bool modification = etat_ == QLatin1String("modif");
    GestionPeriodes::Resultat resultat = GestionPeriodes::Resultat::Enregistree;
    // In idle mode neither call runs and resultat stays Enregistree, so what follows runs as after
    // a save.
    if (etat_ == QLatin1String("ajout"))
        resultat = GestionPeriodes::ajoute(file_, formulaire);
    else if (etat_ == QLatin1String("modif"))
        resultat = GestionPeriodes::modifie(file_, idSelectedLine_, formulaire);
    if (resultat != GestionPeriodes::Resultat::Enregistree && resultat != GestionPeriodes::Resultat::Existe) {
        // Nothing written: the form stays open as the user left it, the
        // keyboard in it.
        champrefuse::alerte(formulaireperiode::champDuRefus(resultat, formulaire, endDate_,
                                                            {conges_, franchiseSalaires_, delaiAttente_}),
                            GestionPeriodes::titre(), GestionPeriodes::message(resultat, file_, formulaire),
                            QStringLiteral("Fermer"), popOver_);
        return;
    }
    if (resultat == GestionPeriodes::Resultat::Existe)
        alerte(GestionPeriodes::titre(), GestionPeriodes::message(resultat, file_));
    // The counts just saved become the ones showPopOver puts back.
    retiensLesComptes();
    periodsList();
    cancelEditionMode();
    // After a modification the edited Id is passed; after an addition, -1.
    avant.placeSurLEnregistrement(modification ? idSelectedLine_ : -1);
    if (delegate_)
        delegate_->tdbRefresh(this);
    // The form closes only when the save went through.
    popOver_->hide();
}

void PeriodsManagementWindowController::deletePeriode()
{
    if (file_.isEmpty()) {
        alerte(GestionPeriodes::titre(), formulaireperiode::messageSansFichier());
        return;
    }
    // The period highlighted, never one loaded before and no longer highlighted.
    const int rang = lignes::rangSeul(liste_);
    if (rang < 0 || rang >= dataSourcePeriodes_.size())
        return;
    // Deletes by the Id stored in the row shown at that rank.
    const GestionPeriodes::Suppression resultat =
        GestionPeriodes::supprime(file_, dataSourcePeriodes_.at(rang).value(cle("Id")).toInt());
    // On success the form is reset before the reload, so no deleted row stays loaded in it.
    if (resultat == GestionPeriodes::Suppression::Supprimee) {
        cancelEditionMode();
        periodsList();
        if (delegate_)
            delegate_->tdbRefresh(this);
    } else {
        // Any other outcome shows the message GestionPeriodes gives for it, and the list is left
        // as it was.
        alerte(GestionPeriodes::titre(), GestionPeriodes::message(resultat, file_));
    }
    if (delegate_)
        delegate_->tdbRefresh(this);
}
