/*
 * Edits one quote: its header, its lines, charges, discount and validity. It also has pop-overs
 * for a quick employer, a new line and a new discount, and a catalogue window. Nothing is loaded
 * when the window is built. The first activation fills the pop-ups from file_, then either resets
 * for a new quote or loads propositionId_, and hands the starting values to saisie_. The lines
 * live in editeur_, and the grid is redrawn from it after each change. Every database read opens
 * its own sql::Connection on file_. A save goes through saisie_ into enregistreLaProposition,
 * which tells delegate_ and closes the window.
 */
#include "manager/ui/NewPropositionWindowController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Sqlite.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "manager/EmployeurRapide.h"
#include "manager/References.h"
#include "manager/Remises.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/PerformancesManagementWindowController.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Title of the alerts and of the SaisieEnCours form.
const QString titreProposition = QStringLiteral("Proposition");
// These keys store the pop-up's index, not the row's id. refillPopUps(false) applies them again as
// indexes, and resetForNewQuote clamps the charges one to the two choices.
const QString clefEmployeur = QStringLiteral("Propositions_Employer");
const QString clefRemise = QStringLiteral("Propositions_Discount");
const QString clefDelai = QStringLiteral("Propositions_Delay");
const QString clefCharges = QStringLiteral("Propositions_Tax");

QLabel *libelle(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Has no focus policy, so tabbing passes over the computed totals.
QLineEdit *champEnLecture(QWidget *parent)
{
    auto *c = new QLineEdit(parent);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Selects the item of that id, or the item at the index when no item carries it.
void choisis(QComboBox *combo, qint64 id, int index)
{
    // The index is used only when the id matches no item and the index is within range. Example:
    // an index of 5 read from preferences with 3 items leaves the current selection as it is. With
    // an id of -1, as refillPopUps passes, the index alone decides, unless some item carries -1.
    if (!ComboBoxPopUp::selectId(combo, id) && index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

void alerte(const QString &titre, const QString &message, QWidget *fenetre)
{
    Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), 0, fenetre);
}

// Rounds to the cent before formatting. An amount that montantAuCentime returns no value for shows
// as zero.
QString texteMontant(double montant) { return Functions::montantEnEuros(Functions::montantAuCentime(montant).value_or(0)); }

} // namespace

// Builds every widget, pop-over and connection. Data comes only with the first activation, in
// windowDidBecomeKey.
NewPropositionWindowController::NewPropositionWindowController(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("NewPropositionWindowController"));
    setWindowTitle(QStringLiteral("Proposition"));
    auto *colonne = new QVBoxLayout(this);
    // No margin on the top or sides, so the coloured header runs from edge to edge. The body gets
    // its own margins below.
    colonne->setContentsMargins(0, 0, 0, 14);
    colonne->setSpacing(10);

    // The header box.
    auto *entete = new QLabel(QStringLiteral("Proposition"), this);
    entete->setObjectName(QStringLiteral("enteteProposition"));
    entete->setContentsMargins(18, 10, 18, 10);
    QFont police = entete->font();
    police.setBold(true);
    police.setPointSizeF(police.pointSizeF() * 1.2);
    entete->setFont(police);
    // Without auto-fill, the label does not paint the palette's Window colour behind itself.
    entete->setAutoFillBackground(true);
    QPalette palette = entete->palette();
    palette.setColor(QPalette::Window, Functions::headerColor());
    palette.setColor(QPalette::WindowText, Qt::white);
    entete->setPalette(palette);
    colonne->addWidget(entete);

    auto *corps = new QVBoxLayout;
    corps->setContentsMargins(18, 4, 18, 0);
    corps->setSpacing(10);
    // Stretch 1, so the body and its lines grid take the extra height of the window.
    colonne->addLayout(corps, 1);

    // The quote's header.
    auto *grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(8);
    libelle_ = new QLineEdit(this);
    libelle_->setObjectName(QStringLiteral("libelle"));
    employeur_ = new QComboBox(this);
    employeur_->setObjectName(QStringLiteral("employeur"));
    employeur_->setMinimumWidth(220);
    employeurPlus_ = managerui::bouton(QStringLiteral("Nouvel employeur…"), this);
    qualite_ = new QComboBox(this);
    date_ = new ChampDate(QStringLiteral("Date"), this);
    commune_ = new QLineEdit(this);
    heure_ = new QTimeEdit(this);
    heure_->setDisplayFormat(QStringLiteral("HH:mm"));
    // The switch says whether the time is given. It is kept at its size hint so the row's stretch
    // goes elsewhere.
    heureSwitch_ = new RVSwitch(this);
    heureSwitch_->setFixedSize(heureSwitch_->sizeHint());
    duree_ = new QTimeEdit(this);
    duree_->setDisplayFormat(QStringLiteral("HH:mm"));
    dureeSwitch_ = new RVSwitch(this);
    dureeSwitch_->setFixedSize(dureeSwitch_->sizeHint());

    auto *ligneEmployeur = new QHBoxLayout;
    ligneEmployeur->addWidget(employeur_, 1);
    ligneEmployeur->addWidget(employeurPlus_);
    auto *ligneHeure = new QHBoxLayout;
    ligneHeure->addWidget(heureSwitch_);
    ligneHeure->addWidget(heure_);
    ligneHeure->addSpacing(14);
    ligneHeure->addWidget(new QLabel(QStringLiteral("Durée :"), this));
    ligneHeure->addWidget(dureeSwitch_);
    ligneHeure->addWidget(duree_);
    ligneHeure->addStretch(1);

    grille->addWidget(libelle(QStringLiteral("Libellé :"), this), 0, 0);
    grille->addWidget(libelle_, 0, 1);
    grille->addWidget(libelle(QStringLiteral("Date :"), this), 0, 2);
    grille->addWidget(date_, 0, 3);
    grille->addWidget(libelle(QStringLiteral("Employeur :"), this), 1, 0);
    grille->addLayout(ligneEmployeur, 1, 1);
    grille->addWidget(libelle(QStringLiteral("Commune :"), this), 1, 2);
    grille->addWidget(commune_, 1, 3);
    grille->addWidget(libelle(QStringLiteral("Qualité :"), this), 2, 0);
    grille->addWidget(qualite_, 2, 1);
    grille->addWidget(libelle(QStringLiteral("Heure :"), this), 2, 2);
    grille->addLayout(ligneHeure, 2, 3);
    // The spare width goes 3 to 2 between the two field columns; the label columns keep their
    // natural width.
    grille->setColumnStretch(1, 3);
    grille->setColumnStretch(3, 2);
    corps->addLayout(grille);

    // The lines.
    lignes_ = new QTableWidget(0, 6, this);
    lignes_->setObjectName(QStringLiteral("lignes"));
    lignes_->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Groupe"), QStringLiteral("Prestation"),
                                        QStringLiteral("Détails"), QStringLiteral("Montant"),
                                        QStringLiteral("Personnes")});
    managerui::prepareGrille(lignes_);
    lignes_->setColumnWidth(0, 90);
    lignes_->setColumnWidth(1, 120);
    lignes_->setColumnWidth(2, 170);
    lignes_->setColumnWidth(4, 100);
    lignes_->setColumnWidth(5, 80);
    // The details column takes whatever width the fixed columns leave.
    lignes_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    corps->addWidget(lignes_, 1);
    auto *boutonsLignes = new QHBoxLayout;
    ajouteLigne_ = managerui::bouton(QStringLiteral("Ajouter une prestation…"), this);
    supprimeLigne_ = managerui::bouton(QStringLiteral("Supprimer la ligne"), this);
    catalogueButton_ = managerui::bouton(QStringLiteral("Catalogue…"), this);
    boutonsLignes->addWidget(ajouteLigne_);
    boutonsLignes->addWidget(supprimeLigne_);
    boutonsLignes->addStretch(1);
    boutonsLignes->addWidget(catalogueButton_);
    corps->addLayout(boutonsLignes);
    // Hidden until a row is selected. The selection connection, showLines and windowDidBecomeKey
    // keep it in step.
    supprimeLigne_->hide();

    // The amounts.
    auto *montants = new QGridLayout;
    montants->setHorizontalSpacing(10);
    montants->setVerticalSpacing(8);
    charges_ = new QComboBox(this);
    // The order matters: index 1 means the charges are added, as totaux, recomputeTotals and
    // enregistreLaProposition test. A loaded quote maps chargesIncluses to index 0.
    charges_->addItems({QStringLiteral("Charges incluses"), QStringLiteral("Charges en sus")});
    chargesMontant_ = new QLineEdit(QStringLiteral("0"), this);
    chargesMontant_->setAlignment(Qt::AlignRight);
    chargesMontant_->setMaximumWidth(110);
    remise_ = new QComboBox(this);
    remise_->setObjectName(QStringLiteral("remise"));
    remise_->setMinimumWidth(130);
    remiseSwitch_ = new RVSwitch(this);
    remiseSwitch_->setFixedSize(remiseSwitch_->sizeHint());
    remisePlus_ = managerui::bouton(QStringLiteral("Nouvelle remise…"), this);
    remiseNote_ = new QLabel(this);
    remiseNote_->setTextFormat(Qt::PlainText);
    remiseNote_->setStyleSheet(QStringLiteral("color: #667;"));
    delai_ = new QComboBox(this);
    total_ = champEnLecture(this);
    totalRemise_ = champEnLecture(this);
    montantsNote_ = new QLabel(this);
    montantsNote_->setObjectName(QStringLiteral("montantsNote"));
    montantsNote_->setTextFormat(Qt::PlainText);
    montantsNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden until recomputeTotals gives it a text.
    montantsNote_->setStyleSheet(QStringLiteral("color: #b3261e;"));
    montantsNote_->hide();
    auto *ligneCharges = new QHBoxLayout;
    ligneCharges->addWidget(charges_);
    ligneCharges->addWidget(chargesMontant_);
    ligneCharges->addStretch(1);
    auto *ligneRemise = new QHBoxLayout;
    ligneRemise->addWidget(remiseSwitch_);
    ligneRemise->addWidget(remise_);
    ligneRemise->addWidget(remisePlus_);
    ligneRemise->addWidget(remiseNote_, 1);
    montants->addWidget(libelle(QStringLiteral("Charges :"), this), 0, 0);
    montants->addLayout(ligneCharges, 0, 1);
    montants->addWidget(libelle(QStringLiteral("Total :"), this), 0, 2);
    montants->addWidget(total_, 0, 3);
    montants->addWidget(libelle(QStringLiteral("Remise :"), this), 1, 0);
    montants->addLayout(ligneRemise, 1, 1);
    montants->addWidget(libelle(QStringLiteral("Total remisé :"), this), 1, 2);
    montants->addWidget(totalRemise_, 1, 3);
    montants->addWidget(libelle(QStringLiteral("Validité :"), this), 2, 0);
    auto *ligneDelai = new QHBoxLayout;
    ligneDelai->addWidget(delai_);
    ligneDelai->addStretch(1);
    montants->addLayout(ligneDelai, 2, 1);
    // The note spans all four columns under the amounts.
    montants->addWidget(montantsNote_, 3, 0, 1, 4);
    montants->setColumnStretch(1, 1);
    corps->addLayout(montants);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    QPushButton *fermer = managerui::bouton(QStringLiteral("Fermer"), this);
    enregistrer_ = managerui::bouton(QStringLiteral("Enregistrer"), this, QStringLiteral("Primary"));
    boutons->addWidget(fermer);
    boutons->addWidget(enregistrer_);
    corps->addLayout(boutons);

    // Quick employer.
    employeurRapide_ = new PopOver(QStringLiteral("Nouvel employeur"), this);
    // The eight fields are stored in this order, and saveNewEmployer reads them by index 0 to 7.
    // Changing the list means changing both places.
    for (const char *nom : {"Nom :", "Adresse :", "Code postal :", "Commune :", "Téléphone :", "Fax :", "E-mail :",
                            "Interlocuteur :"}) {
        auto *champ = new QLineEdit(employeurRapide_);
        champ->setMinimumWidth(240);
        employeurRapide_->form()->addRow(QString::fromUtf8(nom), champ);
        employeurChamps_.append(champ);
    }
    employeurConventionne_ = new RVSwitch(employeurRapide_);
    employeurConventionne_->setFixedSize(employeurConventionne_->sizeHint());
    // On by default. showQuickEmployer clears the fields but leaves this switch as it was last
    // set.
    employeurConventionne_->setOn(true);
    employeurRapide_->form()->addRow(QStringLiteral("Conventionné :"), employeurConventionne_);
    QPushButton *enregistreEmployeur = employeurRapide_->addValidation(QStringLiteral("Enregistrer"));

    // Add a line.
    ligne_ = new PopOver(QStringLiteral("Ajouter une prestation"), this);
    lignes::rendLeClavierALaListe(ligne_, lignes_);
    ligneDate_ = new ChampDate(QStringLiteral("Date"), ligne_);
    ligneGroupe_ = new QComboBox(ligne_);
    ligneGroupe_->setMinimumWidth(240);
    lignePrestation_ = new QComboBox(ligne_);
    lignePrix_ = new QLabel(ligne_);
    ligneNote_ = new QLabel(ligne_);
    ligneNote_->setTextFormat(Qt::PlainText);
    ligneNote_->setWordWrap(true);
    // Shown only for a prestation priced per person; changePerformance sets its visibility.
    ligneCalcul_ = new QWidget(ligne_);
    auto *calcul = new QHBoxLayout(ligneCalcul_);
    calcul->setContentsMargins(0, 0, 0, 0);
    lignePersonnes_ = new QLineEdit(QStringLiteral("1"), ligneCalcul_);
    lignePersonnes_->setMaximumWidth(60);
    lignePersonnes_->setAlignment(Qt::AlignRight);
    ligneTotal_ = new QLabel(ligneCalcul_);
    calcul->addWidget(new QLabel(QStringLiteral("×"), ligneCalcul_));
    calcul->addWidget(lignePersonnes_);
    lignePersonnesLibelle_ = new QLabel(QStringLiteral("personne ="), ligneCalcul_);
    calcul->addWidget(lignePersonnesLibelle_);
    calcul->addWidget(ligneTotal_);
    calcul->addStretch(1);
    QFormLayout *f = ligne_->form();
    f->addRow(QStringLiteral("Date :"), ligneDate_);
    f->addRow(QStringLiteral("Groupe :"), ligneGroupe_);
    f->addRow(QStringLiteral("Prestation :"), lignePrestation_);
    f->addRow(QStringLiteral("Prix :"), lignePrix_);
    f->addRow(QString(), ligneCalcul_);
    f->addRow(QStringLiteral("Détails :"), ligneNote_);
    QPushButton *ajoute = ligne_->addValidation(QStringLiteral("Ajouter"));

    // New discount.
    nouvelleRemise_ = new PopOver(QStringLiteral("Nouvelle remise"), this);
    nouvelleRemiseMontant_ = new QLineEdit(QStringLiteral("0"), nouvelleRemise_);
    nouvelleRemiseUnite_ = new QComboBox(nouvelleRemise_);
    // The unit is passed to Remises::ajoute as the index, with 0 for % and 1 for €.
    nouvelleRemiseUnite_->addItems({QStringLiteral("%"), QStringLiteral("€")});
    nouvelleRemiseNote_ = new QLineEdit(nouvelleRemise_);
    nouvelleRemiseNote_->setMinimumWidth(200);
    auto *ligneMontant = new QHBoxLayout;
    ligneMontant->addWidget(nouvelleRemiseMontant_, 1);
    ligneMontant->addWidget(nouvelleRemiseUnite_);
    nouvelleRemise_->form()->addRow(QStringLiteral("Montant :"), ligneMontant);
    nouvelleRemise_->form()->addRow(QStringLiteral("Note :"), nouvelleRemiseNote_);
    QPushButton *ajouteRemise = nouvelleRemise_->addValidation(QStringLiteral("Ajouter"));

    // The save goes through saisie_, which calls enregistreLaProposition.
    connect(enregistrer_, &QPushButton::clicked, this, [this] { save(enregistrer_); });
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    // The employer fills the town and the quality, the group the items: only
    // when another is chosen.
    ComboBoxPopUp::surChoix(employeur_, this, [this] { changeEmployer(employeur_); });
    // activated fires only on a user choice, so the handler gets a sender and remembers the
    // choice. Programmatic selections call changeDiscount(nullptr) and remember nothing.
    connect(remise_, &QComboBox::activated, this, [this] { changeDiscount(remise_); });
    connect(remiseSwitch_, &RVSwitch::action, this, [this] { changeIsDiscounted(remiseSwitch_); });
    connect(delai_, &QComboBox::activated, this, [this] { changeDelay(delai_); });
    connect(charges_, &QComboBox::activated, this, [this] { changeTax(charges_); });
    // Totals follow the charges on Enter or on leaving the field, not on each keystroke.
    connect(chargesMontant_, &QLineEdit::editingFinished, this, [this] { recomputeTotals(); });
    connect(employeurPlus_, &QPushButton::clicked, this, [this] { showQuickEmployer(employeurPlus_); });
    connect(enregistreEmployeur, &QPushButton::clicked, this,
            [this, enregistreEmployeur] { saveNewEmployer(enregistreEmployeur); });
    connect(ajouteLigne_, &QPushButton::clicked, this, [this] { showNewPerformance(ajouteLigne_); });
    ComboBoxPopUp::surChoix(ligneGroupe_, this, [this] { changeGroup(ligneGroupe_); });
    connect(lignePrestation_, &QComboBox::activated, this, [this] { changePerformance(lignePrestation_); });
    // The line's own total, by contrast, follows every keystroke of the persons count.
    connect(lignePersonnes_, &QLineEdit::textChanged, this, [this] { updateLineTotal(); });
    connect(ajoute, &QPushButton::clicked, this, [this, ajoute] { addNewPerformance(ajoute); });
    connect(supprimeLigne_, &QPushButton::clicked, this, [this] { deletePerformance(supprimeLigne_); });
    connect(lignes_, &QTableWidget::itemSelectionChanged, this,
            [this] { supprimeLigne_->setVisible(!lignes_->selectedItems().isEmpty()); });
    connect(remisePlus_, &QPushButton::clicked, this, [this] { showAddDiscountPopOver(remisePlus_); });
    connect(ajouteRemise, &QPushButton::clicked, this, [this, ajouteRemise] { addDiscount(ajouteRemise); });
    connect(catalogueButton_, &QPushButton::clicked, this,
            [this] { showPerformancesManagement(catalogueButton_); });

    // SaisieEnCours receives the title, a test of whether the window is shown, the current values
    // of the listed widgets, the save and the close. A field left out of the list is not part of
    // what it is given.
    saisie_ = std::make_unique<SaisieEnCours>(
        this, SaisieEnCours::Formulaire{titreProposition, [this] { return isVisible(); },
                                        [this] {
                                            return saisie::valeursDe({libelle_, employeur_, qualite_, date_, commune_,
                                                                      heure_, heureSwitch_, duree_, dureeSwitch_,
                                                                      charges_, chargesMontant_, remise_, remiseSwitch_,
                                                                      delai_, lignes_});
                                        },
                                        [this] { return enregistreLaProposition(); }, [this] { close(); }});

    // Starting size only; the layouts decide the rest.
    resize(960, 640);
}

NewPropositionWindowController::~NewPropositionWindowController()
{
    // A field that has the keyboard ends its editing as the window goes away,
    // when this editor is already half destroyed.
    chargesMontant_->disconnect(this);
}

// Asks saisie_ the same question closeEvent asks, for a caller that needs to know whether the
// window may go.
bool NewPropositionWindowController::confirmeFermeture() { return saisie_->confirmeDepart(); }

QLineEdit *NewPropositionWindowController::quickEmployerField(int index) const
{
    // QList::value gives nullptr for an index outside the eight fields.
    return employeurChamps_.value(index);
}

void NewPropositionWindowController::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Data is refreshed when the window becomes active, not when it is shown, so returning from
    // another window reloads the pop-ups too.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowDidBecomeKey();
}

void NewPropositionWindowController::closeEvent(QCloseEvent *event)
{
    // "Fermer", the title bar or Ctrl+W: the quote being written is not dropped without a word.
    if (!saisie_->confirmeDepart()) {
        event->ignore();
        return;
    }
    // The pop-overs and the catalogue belong to this window and are closed with it, so none stays
    // open over a closed editor.
    for (PopOver *popOver : {employeurRapide_, ligne_, nouvelleRemise_})
        popOver->ferme();
    if (catalogue_)
        catalogue_->close();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- Activation

void NewPropositionWindowController::windowDidBecomeKey()
{
    // The delete button follows the grid's selection on every activation.
    supprimeLigne_->setVisible(!lignes_->selectedItems().isEmpty());
    // The order matters here. Pop-ups are filled before the reset or load selects in them.
    // editeur_ is emptied before loadQuote fills it. saisie_->retiens() comes last, once every
    // field holds its starting value.
    if (firstLoad_) {
        refillPopUps(false);
        editeur_.vide();
        if (isNew_)
            resetForNewQuote();
        else
            loadQuote();
        firstLoad_ = false;
        showLines();
        recomputeTotals();
        // A new showing starts in the wording, not on the button the last save left focused.
        libelle_->setFocus();
        saisie_->retiens();
    } else {
        // Later activations, such as the one fermee triggers when the catalogue closes, reload the
        // pop-ups but keep what was chosen.
        refillPopUps(true);
        recomputeTotals();
    }
}

void NewPropositionWindowController::refillPopUps(bool keepSelections)
{
    // The chosen ids are taken before the items are removed, because afterwards no item is left to
    // read them from.
    const qint64 employeur = ComboBoxPopUp::selectedIdOf(employeur_);
    const qint64 qualite = ComboBoxPopUp::selectedIdOf(qualite_);
    const qint64 remise = ComboBoxPopUp::selectedIdOf(remise_);
    const qint64 delai = ComboBoxPopUp::selectedIdOf(delai_);
    ComboBoxPopUp employeurs(employeur_), qualites(qualite_), remises(remise_), delais(delai_);
    employeurs.removeAllItems();
    qualites.removeAllItems();
    remises.removeAllItems();
    delais.removeAllItems();
    // With no file, all four pop-ups stay empty.
    if (!file_.isEmpty()) {
        sql::Connection db(file_);
        const References references(db);
        for (const EmployeurDeProposition &e : references.employeurs())
            employeurs.addItemWithTitle(e.raisonSociale, e.id);
        for (const Qualite &q : references.qualites())
            qualites.addItemWithTitle(q.libelle, q.id);
        for (const Remise &r : Remises(db).liste())
            remises.addItemWithTitle(r.titreEditeur(), r.id);
        for (const Delai &d : references.delais())
            delais.addItemWithTitle(d.titre(), d.id);
    }
    if (keepSelections) {
        // Each pop-up gets back the row of its old id, or index 0 if that row is gone. For
        // example, employer 42 deleted in the catalogue gives the first employer.
        choisis(employeur_, employeur, 0);
        choisis(qualite_, qualite, 0);
        choisis(remise_, remise, 0);
        choisis(delai_, delai, 0);
    } else {
        // There is no preference for the quality. For a new quote, changeEmployer fills it from
        // the employer in resetForNewQuote.
        choisis(employeur_, -1, prefs::readInt(clefEmployeur));
        choisis(remise_, -1, prefs::readInt(clefRemise));
        choisis(delai_, -1, prefs::readInt(clefDelai));
    }
    // Called with a null sender, so the discount note and totals refresh without the selection
    // being remembered.
    changeDiscount(nullptr);
}

void NewPropositionWindowController::resetForNewQuote()
{
    // The stored index is clamped to the two choices: a stored 3 gives 1, and -2 gives 0.
    charges_->setCurrentIndex(std::clamp(prefs::readInt(clefCharges), 0, 1));
    chargesMontant_->setText(QStringLiteral("0"));
    remiseSwitch_->setOn(false);
    libelle_->clear();
    commune_->clear();
    date_->setDate(QDate::currentDate());
    // Selects the first discount but turns its switch off, so the totals start undiscounted.
    if (remise_->count() > 0)
        remise_->setCurrentIndex(0);
    heure_->setTime(QTime(20, 0));
    duree_->setTime(QTime(4, 0));
    // Runs after commune_ is cleared, so the town and quality come from the employer chosen by the
    // preferences. The null sender leaves that preference unchanged.
    if (!file_.isEmpty())
        changeEmployer(nullptr);
    heureSwitch_->setOn(true);
    dureeSwitch_->setOn(true);
    changeDiscount(nullptr);
}

void NewPropositionWindowController::loadQuote()
{
    // The wording is set first, so it shows even with no file or with unreadable lines.
    libelle_->setText(wordingFound_);
    if (file_.isEmpty())
        return;
    sql::Connection db(file_);
    const PropositionLue p = PropositionsLibelles(db).lis(propositionId_);
    editeur_.charge(p);
    // A quote none of whose lines can be read loads only its wording.
    if (!p.enTete)
        return;
    const EnTeteDeProposition &h = *p.enTete;
    // The employer comes from the last line and the delay from the first line.
    const LigneDeProposition &derniere = p.lignes.last();
    ComboBoxPopUp::selectId(employeur_, derniere.employeurId);
    const RemiseAppliquee remise = p.remise();
    // AucuneRemise marks a quote with no discount. The switch goes off and remise_ keeps the
    // selection the refill gave it.
    if (remise.id == RemiseAppliquee::AucuneRemise) {
        remiseSwitch_->setOn(false);
    } else {
        ComboBoxPopUp::selectId(remise_, remise.id);
        remiseSwitch_->setOn(true);
    }
    ComboBoxPopUp::selectId(delai_, p.lignes.first().delaiId);
    date_->setDate(h.date);
    commune_->setText(h.commune);
    heure_->setTime(h.heure);
    duree_->setTime(h.duree);
    chargesMontant_->setText(Functions::nombre(h.chargesMontant, 2));
    // Included charges are index 0 and added charges are index 1, as in the constructor's item
    // order.
    charges_->setCurrentIndex(h.chargesIncluses ? 0 : 1);
    ComboBoxPopUp::selectId(qualite_, h.qualiteId);
    heureSwitch_->setOn(h.heureDonnee);
    dureeSwitch_->setOn(h.dureeDonnee);
    // Refreshes the discount note and the totals for the loaded discount.
    changeDiscount(nullptr);
}

// ---------------------------------------------------------------- Lines and totals

void NewPropositionWindowController::showLines()
{
    const QList<QuoteLineRow> &lignes = editeur_.lignes();
    // The grid is rebuilt from editeur_ each time, so grid row r always shows editeur_'s line r.
    // deletePerformance relies on this.
    lignes_->clearContents();
    lignes_->setRowCount(int(lignes.size()));
    for (int r = 0; r < lignes.size(); ++r) {
        const QuoteLineRow &l = lignes[r];
        const QStringList textes{l.date, l.group, l.performance, l.details, texteMontant(l.amount),
                                 QString::number(l.numberOf)};
        for (int c = 0; c < textes.size(); ++c) {
            auto *cellule = new QTableWidgetItem(textes[c]);
            // Columns 4 and 5 hold the amount and the number of persons.
            if (c >= 4)
                cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lignes_->setItem(r, c, cellule);
        }
    }
    supprimeLigne_->setVisible(!lignes_->selectedItems().isEmpty());
}

TotauxEditeur NewPropositionWindowController::totaux() const
{
    // Charges that cannot be read count as 0 here. recomputeTotals decides whether such totals are
    // shown at all.
    const double charges = Functions::lisMontantSaisi(chargesMontant_->text(), QString()).value_or(0.0);
    std::optional<RemiseAppliquee> remise;
    // The discount counts only when its switch is on, an item is chosen and a file is open. It is
    // read again from the database, so edits made in the catalogue are applied.
    if (remiseSwitch_->isOn() && remise_->currentIndex() >= 0 && !file_.isEmpty()) {
        sql::Connection db(file_);
        if (const std::optional<Remise> r = Remises(db).remise(int(ComboBoxPopUp::selectedIdOf(remise_))))
            remise = r->appliquee();
    }
    // currentIndex() == 1 tells editeur_ that the charges are added to the total rather than
    // included in it.
    return editeur_.totaux(charges, charges_->currentIndex() == 1, remise);
}

void NewPropositionWindowController::recomputeTotals()
{
    // Beside the totals, what they cannot show: charges that are not a number
    // (the save refuses them too), or a discount above the total.
    QString note;
    const bool chargesLues =
        Functions::lisMontantSaisi(chargesMontant_->text(), QStringLiteral("Charges"), &note).has_value();
    // Added charges that cannot be read clear both totals. Included charges that cannot be read
    // still give totals, computed with 0 charges, and note shows why.
    if (!chargesLues && charges_->currentIndex() == 1) {
        // Added charges that cannot be read leave no total to show.
        total_->clear();
        totalRemise_->clear();
    } else {
        const TotauxEditeur t = totaux();
        total_->setText(texteMontant(t.total));
        totalRemise_->setText(texteMontant(t.totalRemise));
        // The excess message is given only when the charges were read, so it never hides the
        // reader's refusal.
        if (chargesLues && t.remiseExcedeTotal)
            note = QStringLiteral("La remise dépasse le total : le montant à régler est ramené à %1.")
                       .arg(Functions::montantEnEuros(0));
    }
    montantsNote_->setText(note);
    montantsNote_->setVisible(!note.isEmpty());
}

// ---------------------------------------------------------------- Choices

void NewPropositionWindowController::changeEmployer(QObject *sender)
{
    // Only a user choice passes a sender, and only then is the employer's index remembered.
    if (sender)
        prefs::writeInt(clefEmployeur, employeur_->currentIndex());
    if (file_.isEmpty())
        return;
    sql::Connection db(file_);
    const References references(db);
    const std::optional<EmployeurDeProposition> e = references.employeur(int(ComboBoxPopUp::selectedIdOf(employeur_)));
    // An employer that cannot be found clears the town and leaves the quality as it was.
    commune_->setText(e ? e->commune : QString());
    if (e)
        ComboBoxPopUp::selectId(qualite_, e->qualiteId);
}

void NewPropositionWindowController::changeDiscount(QObject *sender)
{
    remiseNote_->setText(QString());
    // Without a file, the note is hidden and the totals are not recomputed.
    remiseNote_->setVisible(!file_.isEmpty());
    if (file_.isEmpty())
        return;
    if (remise_->currentIndex() >= 0) {
        sql::Connection db(file_);
        if (const std::optional<Remise> r = Remises(db).remise(int(ComboBoxPopUp::selectedIdOf(remise_))))
            remiseNote_->setText(r->note);
    }
    // The totals change with the discount even while its switch is off, since the switch is tested
    // inside totaux.
    recomputeTotals();
    if (sender)
        prefs::writeInt(clefRemise, remise_->currentIndex());
}

// The switch changes only the totals; the chosen discount and its note stay.
void NewPropositionWindowController::changeIsDiscounted(QObject *) { recomputeTotals(); }

// The validity only needs remembering: it plays no part in the totals.
void NewPropositionWindowController::changeDelay(QObject *) { prefs::writeInt(clefDelai, delai_->currentIndex()); }

void NewPropositionWindowController::changeTax(QObject *)
{
    prefs::writeInt(clefCharges, charges_->currentIndex());
    recomputeTotals();
}

// ---------------------------------------------------------------- Quick employer

void NewPropositionWindowController::showQuickEmployer(QObject *sender)
{
    // Every opening starts from empty fields, whatever the last one left.
    for (QLineEdit *champ : employeurChamps_)
        champ->clear();
    // Anchored to the widget that was clicked. A sender that is not a widget gives a null anchor.
    employeurRapide_->ouvreSur(qobject_cast<QWidget *>(sender));
    // There is always a first field: the constructor adds eight.
    employeurChamps_.first()->setFocus();
}

void NewPropositionWindowController::saveNewEmployer(QObject *)
{
    if (file_.isEmpty()) {
        alerte(QStringLiteral("Gestion des employeurs"), textesmanager::aucunFichier(), this);
        return;
    }
    EmployeurRapide e;
    // Indexes 0 to 7 follow the order of the labels in the constructor.
    e.raisonSociale = employeurChamps_[0]->text();
    e.adresse = employeurChamps_[1]->text();
    e.codePostal = employeurChamps_[2]->text();
    e.commune = employeurChamps_[3]->text();
    e.telephone = employeurChamps_[4]->text();
    e.fax = employeurChamps_[5]->text();
    e.email = employeurChamps_[6]->text();
    e.interlocuteur = employeurChamps_[7]->text();
    e.conventionne = employeurConventionne_->isOn();
    const ResultatManager r = e.enregistre(file_);
    // On a refusal the pop-over stays open with what was typed, so it can be corrected.
    if (!r) {
        managerui::signale(r, this);
        return;
    }
    // Only the employer pop-up is reloaded. Selecting by the id the save returned does not run
    // changeEmployer, so the town and the quality stay as they were.
    ComboBoxPopUp employeurs(employeur_);
    employeurs.removeAllItems();
    sql::Connection db(file_);
    for (const EmployeurDeProposition &employeur : References(db).employeurs())
        employeurs.addItemWithTitle(employeur.raisonSociale, employeur.id);
    ComboBoxPopUp::selectId(employeur_, r.id);
    employeurRapide_->ferme();
}

// ---------------------------------------------------------------- Add a line

void NewPropositionWindowController::showNewPerformance(QObject *sender)
{
    // Groups are reloaded at each opening, so groups made in the catalogue appear here.
    ComboBoxPopUp groupes(ligneGroupe_);
    groupes.removeAllItems();
    if (!file_.isEmpty()) {
        sql::Connection db(file_);
        for (const GroupeDePrestations &g : Prestations(db).groupes())
            groupes.addItemWithTitle(g.libelle, g.id);
    }
    // The line's date starts at the quote's date.
    ligneDate_->setDate(date_->date());
    // Fills the prestations of the first group and, through changePerformance, their price and
    // note.
    changeGroup(nullptr);
    // Only an empty or "0" count goes back to 1. Any other count is kept from the last line added.
    if (lignePersonnes_->text().isEmpty() || lignePersonnes_->text() == QStringLiteral("0"))
        lignePersonnes_->setText(QStringLiteral("1"));
    ligne_->ouvreSur(qobject_cast<QWidget *>(sender));
}

void NewPropositionWindowController::changeGroup(QObject *)
{
    // The prestation list always follows the group. With no group or no file it stays empty.
    ComboBoxPopUp prestations(lignePrestation_);
    prestations.removeAllItems();
    if (!file_.isEmpty() && ligneGroupe_->currentIndex() >= 0) {
        sql::Connection db(file_);
        for (const Prestation &p : Prestations(db).prestationsDuGroupe(int(ComboBoxPopUp::selectedIdOf(ligneGroupe_))))
            prestations.addItemWithTitle(p.libelle, p.id);
    }
    changePerformance(nullptr);
}

void NewPropositionWindowController::changePerformance(QObject *)
{
    std::optional<Prestation> p;
    if (!file_.isEmpty() && lignePrestation_->currentIndex() >= 0) {
        sql::Connection db(file_);
        p = Prestations(db).prestation(int(ComboBoxPopUp::selectedIdOf(lignePrestation_)));
    }
    // With no prestation, the price and the note are blanked.
    lignePrix_->setText(p ? texteMontant(p->montant) : QString());
    ligneNote_->setText(p ? p->note : QString());
    // The persons row is shown only for a prestation priced per person.
    ligneCalcul_->setVisible(p && p->parPersonne);
    updateLineTotal();
}

int NewPropositionWindowController::persons(bool *ok, QString *message) const
{
    // lisPersonnes gives no value for a count it refuses, and its message explains why. Here that
    // becomes 0, with ok false.
    const std::optional<int> nombre = EditeurDeProposition::lisPersonnes(lignePersonnes_->text(), message);
    if (ok)
        *ok = nombre.has_value();
    return nombre.value_or(0);
}

void NewPropositionWindowController::updateLineTotal()
{
    // The line's own total: the quote's totals change only when the line is added.
    std::optional<Prestation> p;
    // The prestation is read again on each keystroke in the persons field.
    if (!file_.isEmpty() && lignePrestation_->currentIndex() >= 0) {
        sql::Connection db(file_);
        p = Prestations(db).prestation(int(ComboBoxPopUp::selectedIdOf(lignePrestation_)));
    }
    bool ok = false;
    const int nombre = persons(&ok);
    // The total is blank when there is no prestation or the count cannot be read.
    ligneTotal_->setText(p && ok ? texteMontant(EditeurDeProposition::totalDeLigne(*p, nombre)) : QString());
    // The wording agrees with the count; an unreadable count is treated as 2 for the wording.
    lignePersonnesLibelle_->setText(Functions::accordeAuNombre(ok ? nombre : 2, QStringLiteral("personne ="),
                                                               QStringLiteral("personnes =")));
}

void NewPropositionWindowController::addNewPerformance(QObject *)
{
    // The checks run in order: date, file, selections, count, and then whether the prestation
    // still exists. The first one that fails leaves the pop-over open.
    if (!ChampDate::valables({ligneDate_}))
        return;
    if (file_.isEmpty()) {
        alerte(QStringLiteral("Ajout de Prestation"), textesmanager::aucunFichier(), this);
        return;
    }
    if (ligneGroupe_->currentIndex() < 0 || lignePrestation_->currentIndex() < 0)
        return;
    bool ok = false;
    QString refus;
    // The count is checked even for a prestation not priced per person, whose persons row is
    // hidden.
    const int nombre = persons(&ok, &refus);
    if (!ok) {
        champrefuse::alerte(lignePersonnes_, titreProposition, refus);
        return;
    }
    sql::Connection db(file_);
    const std::optional<Prestation> p = Prestations(db).prestation(int(ComboBoxPopUp::selectedIdOf(lignePrestation_)));
    if (!p)
        return;
    // The line takes the group's shown text, not its id. The grid and totals are redrawn only
    // after editeur_ has changed.
    editeur_.ajouteLigne(*p, ligneGroupe_->currentText(), ligneDate_->date(), nombre);
    showLines();
    recomputeTotals();
    ligne_->ferme();
}

void NewPropositionWindowController::deletePerformance(QObject *)
{
    const QList<QTableWidgetItem *> choisies = lignes_->selectedItems();
    if (choisies.isEmpty())
        return;
    // Only the first selected row's line is removed. Its row number is the line's index in
    // editeur_, since showLines writes lines in order.
    editeur_.supprimeLigne(choisies.first()->row());
    showLines();
    recomputeTotals();
}

// ---------------------------------------------------------------- New discount

void NewPropositionWindowController::showAddDiscountPopOver(QObject *sender)
{
    // A new discount's own values, not what the last one left or had refused.
    if (nouvelleRemise_->isHidden())
        managerui::nouvelleRemise(nouvelleRemiseMontant_, nouvelleRemiseNote_);
    // The amount field is selected so a new value replaces it.
    nouvelleRemise_->ouvreSur(qobject_cast<QWidget *>(sender));
    nouvelleRemiseMontant_->setFocus();
    nouvelleRemiseMontant_->selectAll();
}

void NewPropositionWindowController::addDiscount(QObject *)
{
    if (file_.isEmpty()) {
        alerte(QStringLiteral("Gestion des Remises"), textesmanager::aucunFichier(), this);
        return;
    }
    QString message;
    const std::optional<double> montant =
        Functions::lisMontantSaisi(nouvelleRemiseMontant_->text(), QStringLiteral("Montant"), &message);
    if (!montant) {
        champrefuse::alerte(nouvelleRemiseMontant_, titreProposition, message);
        return;
    }
    sql::Connection db(file_);
    // The unit index is kept at 0 or above, so no selection counts as %.
    const ResultatManager r = Remises(db).ajoute(*montant, std::max(0, nouvelleRemiseUnite_->currentIndex()),
                                                 nouvelleRemiseNote_->text(), QStringLiteral("Gestion des remises"));
    // Any outcome other than a refused amount empties the fields, including other refusals.
    const bool montantRefuse = r.champ == ResultatManager::Champ::Montant;
    // A refused amount stays as typed, to be mended.
    if (!montantRefuse) {
        nouvelleRemiseMontant_->setText(QStringLiteral("0"));
        nouvelleRemiseNote_->clear();
    }
    if (!r) {
        managerui::signale(r, this, montantRefuse ? nouvelleRemiseMontant_ : nullptr);
        return;
    }
    // Reloading with keepSelections keeps the other pop-ups as chosen. The new discount is then
    // selected by the id the save returned.
    refillPopUps(true);
    ComboBoxPopUp::selectId(remise_, r.id);
    nouvelleRemise_->ferme();
    // Passing remise_ as the sender makes the new discount the remembered preference and refreshes
    // the note and totals.
    changeDiscount(remise_);
}

// ---------------------------------------------------------------- Catalogue

void NewPropositionWindowController::showPerformancesManagement(QObject *)
{
    // Created once and kept in catalogue_, so later clicks reopen the same window with its
    // connection already made.
    if (!catalogue_) {
        catalogue_ = new PerformancesManagementWindowController(this);
        windowplacement::closesFromKeyboard(*catalogue_);
        // Its changes show in the pop-ups once it is closed.
        connect(catalogue_, &PerformancesManagementWindowController::fermee, this, [this] { windowDidBecomeKey(); });
    }
    // The file is set at each opening, since file_ may have changed since the catalogue was
    // created.
    catalogue_->setFile(file_);
    // Application modal, so the quote cannot be edited while the catalogue is open.
    catalogue_->setWindowModality(Qt::ApplicationModal);
    // At the editor's level: under a floating editor it would block every
    // window while out of sight.
    windowplacement::setLevel(*catalogue_, windowplacement::level(*this));
    windowplacement::centreOver(*catalogue_, this);
    catalogue_->show();
    catalogue_->raise();
    catalogue_->activateWindow();
}

// ---------------------------------------------------------------- Save

bool NewPropositionWindowController::save(QObject *) { return saisie_->enregistre(); }

bool NewPropositionWindowController::enregistreLaProposition()
{
    // The date is checked before the file and before anything is read from the fields.
    if (!ChampDate::valables({date_}))
        return false;
    if (file_.isEmpty()) {
        alerte(titreProposition, textesmanager::aucunFichier(), this);
        return false;
    }
    PropositionAEnregistrer p;
    p.libelle = libelle_->text();
    p.employeurId = int(ComboBoxPopUp::selectedIdOf(employeur_));
    p.qualiteId = int(ComboBoxPopUp::selectedIdOf(qualite_));
    p.date = date_->date();
    p.commune = commune_->text();
    p.heure = heure_->time();
    p.heureDonnee = heureSwitch_->isOn();
    p.duree = duree_->time();
    p.dureeDonnee = dureeSwitch_->isOn();
    // A typed amount that is not a number, or too large, is refused by the
    // save, after the wording and the lines, in the amount reader's words.
    QString illisible;
    const QString champCharges = QStringLiteral("Charges");
    // A failed read tells its two refusals apart by the reader's message. For example, "abc" gives
    // NaN, and a figure past the reader's limit gives infinity. The save then refuses either one
    // in its own words.
    p.chargesMontant = Functions::lisNombreSaisi(chargesMontant_->text(), champCharges, &illisible)
                           .value_or(illisible == Functions::nombreTropGrand(champCharges)
                                         ? std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::quiet_NaN());
    p.chargesAjoutees = charges_->currentIndex() == 1;
    // A discount is saved only when its switch is on and an item is chosen; otherwise the quote
    // gets AucuneRemise.
    p.remiseActive = remiseSwitch_->isOn() && remise_->currentIndex() >= 0;
    p.remiseId = p.remiseActive ? int(ComboBoxPopUp::selectedIdOf(remise_)) : RemiseAppliquee::AucuneRemise;
    p.delaiId = int(ComboBoxPopUp::selectedIdOf(delai_));
    sql::Connection db(file_);
    // editeur_ joins its lines to the header built here before the save.
    const ResultatManager r = PropositionsLibelles(db).enregistre(editeur_.aEnregistrer(p));
    if (!r) {
        // A refusal puts the keyboard back where it applies: the charges for an amount, the
        // wording for a name, and nowhere otherwise.
        managerui::signale(r, this,
                           r.champ == ResultatManager::Champ::Montant ? static_cast<QWidget *>(chargesMontant_)
                           : r.champ == ResultatManager::Champ::Nom  ? libelle_
                                                                      : nullptr);
        return false;
    }
    // The delegate learns the saved id before the window closes.
    if (delegate_)
        delegate_->propositionEnregistree(r.id);
    close();
    return true;
}
