// The contracts tab: the entry form of one contract, its rules, its worked
// days and the quick add of an employer. Its save, the copy and the deletion
// of contracts are in ContractsViewControllerEnregistrement.cpp; its linked
// expenses are FraisLiesContrat; its templates are in ContractsViewControllerModeles.cpp.
#include "contracts/ui/ContractsViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "contracts/Contrats.h"
#include "contracts/Employeurs.h"
#include "contracts/FormulaireContrat.h"
#include "contracts/ReglesContrats.h"
#include "contracts/SaisieContrat.h"
#include "contracts/ui/CalendrierPlage.h"
#include "contracts/ui/ContratsListeModele.h"
#include "contracts/ui/PopOversContrats.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/FormHeader.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/forms/PopOvers.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ReglesDesControles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The fixed width of the form pane. uncollapseRightView also uses it to share the splitter between
// the list and the form.
constexpr int LargeurDuFormulaire = 465;

// Read-only fields are also taken out of the Tab chain, so the keyboard only stops on fields the
// user can type into.
QLineEdit *champ(QWidget *parent, const char *nom, bool lectureSeule = false)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(nom));
    field->setReadOnly(lectureSeule);
    if (lectureSeule)
        field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Plain text, so a label never reads its text as markup.
QLabel *libelle(const QString &texte, QWidget *parent, const char *nom = nullptr)
{
    auto *l = new QLabel(texte, parent);
    l->setTextFormat(Qt::PlainText);
    if (nom)
        l->setObjectName(QLatin1String(nom));
    return l;
}

RVSwitch *bascule(QWidget *parent, const char *nom)
{
    auto *s = new RVSwitch(parent);
    s->setObjectName(QLatin1String(nom));
    return s;
}

// An amount as the form's fields show it: "1 234,56".
QString montant(double valeur) { return Functions::nombre(valeur, 2); }

// The number a field holds; 0 for an empty field or one that is not a number.
double nombreDu(const QLineEdit *field)
{
    return Functions::lisMontantSaisi(field->text(), QString()).value_or(0.0);
}

// The unit after a count of days as typed: whole days, as the save reads them.
QString uniteDesJours(const QLineEdit *jours)
{
    // The count is cut to whole days before the unit is chosen. "2,5" reads 2 and asks
    // libelleJours for the plural form (2); "1,9" reads 1 and an empty field reads 0, and both ask
    // for the singular form (1).
    return reglescontrats::libelleJours(std::trunc(nombreDu(jours)) > 1 ? 2 : 1);
}

// Rows of fixed 24-point height, selected as whole rows, never edited in place, with no row
// header.
QTableWidget *table(int colonnes, const char *nom, QWidget *parent)
{
    auto *t = new QTableWidget(0, colonnes, parent);
    t->setObjectName(QLatin1String(nom));
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(24);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(false);
    return t;
}

} // namespace

// ---------------------------------------------------------------- Construction

// The widgets are made in the order of the form: Tab follows it.
void ContractsViewController::construitLeFormulaire()
{
    // The pane is a child of the splitter, so it sits beside the list and collapseRightView can
    // give its room away.
    formPane_ = new QWidget(mySplitView_);
    formPane_->setObjectName(QStringLiteral("formPane"));
    formPane_->setFixedWidth(LargeurDuFormulaire);
    auto *colonne = new QVBoxLayout(formPane_);
    colonne->setContentsMargins(0, 0, 0, 8);
    colonne->setSpacing(6);
    panelHeader_ = new FormHeader(formPane_);
    panelHeader_->setObjectName(QStringLiteral("panelHeader"));
    colonne->addWidget(panelHeader_);

    contratTabs_ = new QTabWidget(formPane_);
    contratTabs_->setObjectName(QStringLiteral("contratTabs"));
    contratTabs_->setDocumentMode(true);
    contratTabs_->addTab(construitLaPageDuContrat(), QStringLiteral("Contrat"));
    contratTabs_->addTab(construitLaPageDesJours(), QStringLiteral("Jours et notes"));
    // This must come after the contract page is built, because FraisLiesContrat is given the start
    // date field, and that field exists only from then on.
    fraisLies_ = new FraisLiesContrat(this, this, contratsDateDebut_, contratTabs_);
    contratTabs_->addTab(fraisLies_, QStringLiteral("Frais"));
    colonne->addWidget(contratTabs_, 1);

    contratsBttnValider_ = new QPushButton(QStringLiteral("Enregistrer"), formPane_);
    contratsBttnValider_->setObjectName(QStringLiteral("contratsBttnValider"));
    // The save is the pane's default button, so Return in the form presses it.
    contratsBttnValider_->setDefault(true);
    returnPressesDefaultButton(formPane_);
    auto *bas = new QHBoxLayout;
    bas->setContentsMargins(14, 0, 14, 0);
    bas->addStretch(1);
    bas->addWidget(contratsBttnValider_);
    colonne->addLayout(bas);

    // Connects the signals last, because it needs every control built above, including fraisLies_.
    relieLeFormulaire();
}

QWidget *ContractsViewController::construitLaPageDuContrat()
{
    // The contract page scrolls only vertically. Its document is resized to the area's width, so
    // the fixed pane width holds.
    rightScrollView_ = new QScrollArea(contratTabs_);
    rightScrollView_->setObjectName(QStringLiteral("rightScrollView"));
    rightScrollView_->setWidgetResizable(true);
    rightScrollView_->setFrameShape(QFrame::NoFrame);
    rightScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *document = new QWidget(rightScrollView_);
    auto *form = new QFormLayout(document);
    form->setContentsMargins(14, 8, 14, 10);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(6);
    ajouteLEmployeur(form, document);
    ajouteLEmploiEtLeType(form, document);
    ajouteLesDates(form, document);
    ajouteLesJoursEtLesHeures(form, document);
    ajouteLesMontants(form, document);
    ajouteLeStatut(form, document);
    rightScrollView_->setWidget(document);
    return rightScrollView_;
}

void ContractsViewController::ajouteLEmployeur(QFormLayout *form, QWidget *document)
{
    // The label is kept so that afficheLesLibellesDeLEmploi can rename it "Clients :" for an
    // auto-entrepreneur.
    lblEmployeurs_ = libelle(QStringLiteral("Employeurs :"), document, "lblEmployeurs");
    contratsPopUpEmployeur_ = new QComboBox(document);
    contratsPopUpEmployeur_->setObjectName(QStringLiteral("contratsPopUpEmployeur"));
    contratsPopUpEmployeur_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    contratsPopUpEmployeur_->setMinimumContentsLength(14);
    ajoutRapideEmployeur_ = new QPushButton(QStringLiteral("+"), document);
    ajoutRapideEmployeur_->setObjectName(QStringLiteral("ajoutRapideEmployeur"));
    ajoutRapideEmployeur_->setToolTip(QStringLiteral("Ajouter un employeur"));
    ajoutRapideEmployeur_->setFixedWidth(30);
    auto *ligneEmployeur = new QHBoxLayout;
    ligneEmployeur->addWidget(contratsPopUpEmployeur_, 1);
    ligneEmployeur->addWidget(ajoutRapideEmployeur_);
    form->addRow(lblEmployeurs_, ligneEmployeur);
    // The state of this switch is written to the preferences each time it is toggled, and a new
    // form reads it back.
    contratsBloqueEmployeur_ = bascule(document, "contratsBloqueEmployeur");
    auto *ligneMemoriser = new QHBoxLayout;
    ligneMemoriser->addWidget(contratsBloqueEmployeur_);
    ligneMemoriser->addWidget(libelle(QStringLiteral("pour les prochains contrats"), document));
    ligneMemoriser->addStretch(1);
    form->addRow(QStringLiteral("Mémoriser :"), ligneMemoriser);
}

void ContractsViewController::ajouteLEmploiEtLeType(QFormLayout *form, QWidget *document)
{
    contratsPopUpEmploi_ = new QComboBox(document);
    contratsPopUpEmploi_->setObjectName(QStringLiteral("contratsPopUpEmploi"));
    form->addRow(QStringLiteral("Emploi :"), contratsPopUpEmploi_);
    contratsPopUpType_ = new QComboBox(document);
    contratsPopUpType_->setObjectName(QStringLiteral("contratsPopUpType"));
    form->addRow(QStringLiteral("Type :"), contratsPopUpType_);
}

void ContractsViewController::ajouteLesDates(QFormLayout *form, QWidget *document)
{
    // A range picked here reaches choisitPlage through plageChoisie and replaces the worked days.
    calendrier_ = new CalendrierPlage(document);
    calendrier_->setMinimumHeight(190);
    form->addRow(libelle(QStringLiteral("Jours travaillés :"), document), calendrier_);
    form->addRow(QString(), libelle(QStringLiteral("Clic ou Entrée : un jour ; avec Maj : le dernier."), document));
    // Both date fields send dateChanged to datesSaisies. Dates the form sets itself are ignored
    // there.
    contratsDateDebut_ = new ChampDate(QStringLiteral("Du"), document);
    contratsDateDebut_->setObjectName(QStringLiteral("contratsDateDebut"));
    contratsDateFin_ = new ChampDate(QStringLiteral("au"), document);
    contratsDateFin_->setObjectName(QStringLiteral("contratsDateFin"));
    auto *ligneDates = new QHBoxLayout;
    ligneDates->addWidget(contratsDateDebut_);
    ligneDates->addWidget(libelle(QStringLiteral("au"), document));
    ligneDates->addWidget(contratsDateFin_);
    ligneDates->addStretch(1);
    form->addRow(QStringLiteral("Du :"), ligneDates);
}

void ContractsViewController::ajouteLesJoursEtLesHeures(QFormLayout *form, QWidget *document)
{
    contratsJours_ = champ(document, "contratsJours");
    contratsJours_->setMaximumWidth(70);
    // The unit label is kept in step with the count by the textChanged connection in
    // relieLeFormulaire.
    contratsJoursLbl_ = libelle(QStringLiteral("jour"), document, "contratsJoursLbl");
    contratsHeures_ = champ(document, "contratsHeures");
    contratsHeures_->setMaximumWidth(70);
    contratsAP_ = bascule(document, "contratsAP");
    auto *ligneJours = new QHBoxLayout;
    ligneJours->addWidget(contratsJours_);
    ligneJours->addWidget(contratsJoursLbl_);
    ligneJours->addSpacing(16);
    ligneJours->addWidget(libelle(QStringLiteral("Heures :"), document));
    ligneJours->addWidget(contratsHeures_);
    ligneJours->addSpacing(10);
    ligneJours->addWidget(libelle(QStringLiteral("AP :"), document));
    ligneJours->addWidget(contratsAP_);
    ligneJours->addStretch(1);
    form->addRow(QStringLiteral("Jours :"), ligneJours);
}

void ContractsViewController::ajouteLesMontants(QFormLayout *form, QWidget *document)
{
    // The gross label is kept so that it can read "Montant facturé :" for an auto-entrepreneur.
    lblSalaireBrut_ = libelle(QStringLiteral("Salaire brut :"), document, "lblSalaireBrut");
    contratsSalaireBrut_ = champ(document, "contratsSalaireBrut");
    form->addRow(lblSalaireBrut_, contratsSalaireBrut_);
    lblAbattement_ = libelle(QStringLiteral("Abattement :"), document, "lblAbattement");
    contratsPopUpAbattement_ = new QComboBox(document);
    contratsPopUpAbattement_->setObjectName(QStringLiteral("contratsPopUpAbattement"));
    // Kept so that it can be hidden with the abatement row.
    lblPercent_ = libelle(QStringLiteral("%"), document, "lblPercent");
    auto *ligneAbattement = new QHBoxLayout;
    ligneAbattement->addWidget(contratsPopUpAbattement_);
    ligneAbattement->addWidget(lblPercent_);
    ligneAbattement->addStretch(1);
    form->addRow(lblAbattement_, ligneAbattement);
    lblBrutAbattu_ = libelle(QStringLiteral("Brut abattu :"), document, "lblBrutAbattu");
    // Computed only: gross after abatement for a salaried job, turnover to declare for an
    // auto-entrepreneur.
    contratsBrutApresAbattement_ = champ(document, "contratsBrutApresAbattement", true);
    form->addRow(lblBrutAbattu_, contratsBrutApresAbattement_);
    contratsSalaireNet_ = champ(document, "contratsSalaireNet");
    form->addRow(QStringLiteral("Salaire net :"), contratsSalaireNet_);
    contratsSalaireNetAPayer_ = champ(document, "contratsSalaireNetAPayer");
    form->addRow(QStringLiteral("Net à payer :"), contratsSalaireNetAPayer_);
    pas_ = champ(document, "pas");
    pas_->setMaximumWidth(70);
    // Computed only, from the net and the PAS rate.
    pasMontant_ = champ(document, "pasMontant", true);
    auto *lignePas = new QHBoxLayout;
    lignePas->addWidget(pas_);
    lignePas->addWidget(libelle(QStringLiteral("%"), document));
    lignePas->addSpacing(10);
    lignePas->addWidget(pasMontant_, 1);
    form->addRow(QStringLiteral("PAS :"), lignePas);
}

void ContractsViewController::ajouteLeStatut(QFormLayout *form, QWidget *document)
{
    contratsEffectue_ = bascule(document, "contratsEffectue");
    contratsPaye_ = bascule(document, "contratsPaye");
    contratsConges_ = bascule(document, "contratsConges");
    aemFpRecue_ = bascule(document, "aemFpRecue");
    auto *grilleBascules = new QGridLayout;
    grilleBascules->setHorizontalSpacing(10);
    const std::pair<RVSwitch *, QString> bascules[] = {{contratsEffectue_, QStringLiteral("Effectué")},
                                                       {contratsPaye_, QStringLiteral("Payé")},
                                                       {contratsConges_, QStringLiteral("Congés")},
                                                       {aemFpRecue_, QStringLiteral("AEM - FP reçue")}};
    // Lays the four switches out two per row, each followed by its label. For i = 3 that gives row
    // 1, switch in column 2, label in column 3. Column 3 takes the spare width.
    for (int i = 0; i < 4; ++i) {
        grilleBascules->addWidget(bascules[i].first, i / 2, (i % 2) * 2);
        grilleBascules->addWidget(libelle(bascules[i].second, document), i / 2, (i % 2) * 2 + 1);
    }
    grilleBascules->setColumnStretch(3, 1);
    form->addRow(QStringLiteral("Statut :"), grilleBascules);
    anneeEncaissement_ = new QComboBox(document);
    anneeEncaissement_->setObjectName(QStringLiteral("anneeEncaissement"));
    form->addRow(QStringLiteral("Encaissement :"), anneeEncaissement_);
}

QWidget *ContractsViewController::construitLaPageDesJours()
{
    auto *details = new QWidget(contratTabs_);
    auto *colonneDetails = new QVBoxLayout(details);
    colonneDetails->setContentsMargins(14, 8, 14, 10);
    auto *formDetails = new QFormLayout;
    formDetails->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formDetails->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    contratsFonction_ = champ(details, "contratsFonction");
    lieu_ = champ(details, "lieu");
    contratsNote_ = champ(details, "contratsNote");
    formDetails->addRow(QStringLiteral("Fonction :"), contratsFonction_);
    formDetails->addRow(QStringLiteral("Lieu :"), lieu_);
    formDetails->addRow(QStringLiteral("Note :"), contratsNote_);
    colonneDetails->addLayout(formDetails);
    colonneDetails->addWidget(libelle(QStringLiteral("Jours travaillés"), details));
    workingDaysList_ = table(1, "workingDaysList", details);
    workingDaysList_->setHorizontalHeaderLabels({QStringLiteral("Jour")});
    workingDaysList_->horizontalHeader()->setStretchLastSection(true);
    // Several days can be selected, so several can be removed at once.
    workingDaysList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    colonneDetails->addWidget(workingDaysList_, 1);
    supprimeJours_ = new QPushButton(QStringLiteral("Retirer les jours sélectionnés"), details);
    supprimeJours_->setObjectName(QStringLiteral("deleteWorkingDays"));
    auto *ligneSupprime = new QHBoxLayout;
    ligneSupprime->addStretch(1);
    ligneSupprime->addWidget(supprimeJours_);
    colonneDetails->addLayout(ligneSupprime);
    // A hidden field that holds the worked days as text. The save and the changed-form check read
    // it, and remplitLesJoursTravailles writes it.
    contratsDatesTravaillees_ = champ(details, "contratsDatesTravaillees", true);
    contratsDatesTravaillees_->hide();
    colonneDetails->addWidget(contratsDatesTravaillees_);
    return details;
}

void ContractsViewController::relieLeFormulaire()
{
    // Every control is given itself as the sender, the same as the shell's calls.
    connect(contratsBttnValider_, &QPushButton::clicked, this, [this] { contratsValider(contratsBttnValider_); });
    // The job, the kind and the employer fill other fields: only when another is chosen.
    ComboBoxPopUp::surChoix(contratsPopUpEmploi_, this, [this] { contratsEmploi(contratsPopUpEmploi_); });
    ComboBoxPopUp::surChoix(contratsPopUpType_, this, [this] { contratsPopUpTypeChange(contratsPopUpType_); });
    // The abatement is recomputed on every choice the user makes, even when the same rate is
    // chosen again.
    connect(contratsPopUpAbattement_, &QComboBox::activated, this,
            [this] { contratsAbattement(contratsPopUpAbattement_); });
    ComboBoxPopUp::surChoix(contratsPopUpEmployeur_, this,
                            [this] { contratsPopUpEmployeurClick(contratsPopUpEmployeur_); });
    connect(contratsBloqueEmployeur_, &RVSwitch::action, this, [this](RVSwitch *s) { contratsMemoriserEmployeurBloque(s); });
    connect(contratsAP_, &RVSwitch::action, this, [this](RVSwitch *s) { contratsAPClick(s); });
    connect(calendrier_, &CalendrierPlage::plageChoisie, this, &ContractsViewController::choisitPlage);
    connect(ajoutRapideEmployeur_, &QPushButton::clicked, this,
            [this] { afficheFenetreEmployeursAjoutRapide(ajoutRapideEmployeur_); });
    connect(supprimeJours_, &QPushButton::clicked, this, [this] { deleteWorkingDays(supprimeJours_); });
    connect(fraisLies_->retirerFrais(), &QPushButton::clicked, this,
            [this] { supprimeFraisAssocie(fraisLies_->retirerFrais()); });
    // Finishing any typed field recomputes the derived amounts and the PAS amount.
    for (QLineEdit *field : {contratsJours_, contratsHeures_, contratsSalaireBrut_, contratsSalaireNet_,
                             contratsSalaireNetAPayer_, pas_, contratsFonction_, lieu_, contratsNote_})
        connect(field, &QLineEdit::editingFinished, this, &ContractsViewController::controlTextDidEndEditing);
    for (ChampDate *d : {contratsDateDebut_, contratsDateFin_})
        connect(d, &ChampDate::dateChanged, this, &ContractsViewController::datesSaisies);
    // The unit agrees with the count shown, typed or computed.
    connect(contratsJours_, &QLineEdit::textChanged, this,
            [this] { contratsJoursLbl_->setText(uniteDesJours(contratsJours_)); });
}

// ---------------------------------------------------------------- Edit mode and form pane

bool ContractsViewController::isRightViewCollapsed() const { return formPane_->isHidden(); }

void ContractsViewController::collapseRightView()
{
    // The keyboard in the form goes to the list (lignes::rendLeClavierALaListe).
    formPane_->hide();
    // Gives the whole width to the list, so the pane takes no room while it is hidden.
    mySplitView_->setSizes({mySplitView_->width(), 0});
    // The room is the list's again: the tools and filters the form set aside
    // come back, however the form was left.
    for (QWidget *w : outilsDeLaListe())
        w->show();
}

QList<QWidget *> ContractsViewController::outilsDeLaListe() const
{
    return {exportButton_, exportCSV_, contratsPopUpNouveauxModeles_, sortPanel_};
}

void ContractsViewController::uncollapseRightView()
{
    formPane_->show();
    const int total = mySplitView_->width();
    // With a total width of 1200 and a 5-point handle, the list gets 730 and the form gets 465. A
    // splitter narrower than the form gives the list 0.
    mySplitView_->setSizes({qMax(0, total - LargeurDuFormulaire - mySplitView_->handleWidth()), LargeurDuFormulaire});
}

// Resets the form to a blank new contract and closes the pane. The job, employer, type and
// abatement come from the dossier and the preferences, today is the single worked day, the amounts
// are 0, and the linked expenses and template counts are cleared.
void ContractsViewController::annuleModeEdition()
{
    setAddCancels(false);
    etatEditionDonnees_ = QStringLiteral("");
    panelHeader_->setEditState(etatEditionDonnees_);
    if (hasFile() && contratsPopUpEmploi_->count() > 0) {
        // Runs the job's own change, so the types, labels, hours and abatement follow the default
        // job.
        ComboBoxPopUp::selectId(contratsPopUpEmploi_, formulairecontrat::emploiIdUtilisateur(file()));
        contratsEmploi(nullptr);
        const formulairecontrat::EmployeurParDefaut employeur = formulairecontrat::employeurParDefaut(
            file(), prefs::readBool(QStringLiteral("Prefs_ContratsMemoriserEmployeurParDefaut")),
            prefs::readInt(QStringLiteral("Contrats_EmployeurParDefaut")));
        // The core corrected the default employer stored in the preferences, so the stored value
        // is set to 1.
        if (employeur.corrige)
            prefs::writeInt(QStringLiteral("Contrats_EmployeurParDefaut"), 1);
        selectionneEmployeur(employeur.id);
        // For a salaried default job, the type is set to Prestations, replacing the type
        // contratsEmploi chose.
        if (emploiChoisi() != emplois::AutoEntrepreneur)
            ComboBoxPopUp::selectId(contratsPopUpType_, typescontrat::Prestations);
        ComboBoxPopUp::selectId(contratsPopUpAbattement_, formulairecontrat::abattementIdUtilisateur(file()));
    }
    contratsBloqueEmployeur_->setOn(prefs::readBool(QStringLiteral("Prefs_ContratsMemoriserEmployeurParDefaut")));
    const QDate jour = today();
    // The calendar range is today alone (length 0). The date fields and the worked days also show
    // today, and any date correction in progress ends.
    calendrier_->setPlage(jour, 0);
    afficheDates(jour, jour);
    afficheHeures(0, false);
    datesTravaillees_ = {Functions::dateAffichee(jour)};
    listeDatesTravaillees();
    for (QLineEdit *field : {contratsSalaireBrut_, contratsSalaireNet_, contratsSalaireNetAPayer_})
        field->setText(QStringLiteral("0"));
    for (QLineEdit *field : {contratsNote_, contratsFonction_, lieu_})
        field->clear();
    // The computed fields start at a fixed zero text, not one computed from the zero amounts.
    contratsBrutApresAbattement_->setText(QStringLiteral("0,00 €"));
    pasMontant_->setText(QStringLiteral("0,00 €"));
    contratsAP_->setOn(false);
    // A new contract starts as done and with the AEM received, and neither paid nor on leave.
    contratsEffectue_->setOn(true);
    contratsPaye_->setOn(false);
    contratsConges_->setOn(false);
    aemFpRecue_->setOn(true);
    fraisLies_->vide();
    contratModeleActifNbreJours_ = 0;
    contratModeleActifNbreHeures_ = 0;
    contratsBttnDupliquer_->hide();
    delSelectedButton_->hide();
    editBttn_->hide();
    collapseRightView();
    // Runs after the collapse, so the form no longer stands for any contract of the list.
    contratMontre_ = 0;
}

void ContractsViewController::toggleRightView(QObject *sender)
{
    // Opening the pane starts a new contract. Closing it drops the form and shows the row buttons
    // for the highlighted contract again.
    if (isRightViewCollapsed()) {
        uncollapseRightView();
        contratsNouveau(sender);
        setAddCancels(true);
    } else {
        collapseRightView();
        setAddCancels(false);
        // What was typed is dropped: the contract still highlighted is shown
        // again as recorded, with its row actions.
        etatEditionDonnees_ = QStringLiteral("");
        panelHeader_->setEditState(etatEditionDonnees_);
        contratMontre_ = 0;
        selectionChangee();
    }
}

void ContractsViewController::contratsNouveau(QObject *sender)
{
    // The reset closes the pane, and basculeEnModeEdition opens it again in add mode.
    annuleModeEdition();
    basculeEnModeEdition(QStringLiteral("contrats"), sender);
}

void ContractsViewController::placeLesOutils(bool ajout)
{
    // Leaving the add mode hides all the list's tools. Entering it shows them, then hides them as
    // the window's width requires.
    for (QWidget *w : outilsDeLaListe())
        w->setVisible(ajout);
    if (!ajout)
        return;
    // A narrow window leaves no room beside the form for the tools, then for the filters.
    const int largeur = window() ? window()->width() : width();
    // With a window 1400 wide, the tools are hidden but the filters stay. With 1300, both are
    // hidden.
    if (largeur < 1490) {
        exportButton_->hide();
        exportCSV_->hide();
        contratsPopUpNouveauxModeles_->hide();
    }
    if (largeur < 1380)
        sortPanel_->hide();
}

void ContractsViewController::basculeEnModeEdition(const QString &, QObject *)
{
    // Closing first shows the list's tools again and resets the splitter. Opening then lays the
    // pane out at its fixed width.
    collapseRightView();
    uncollapseRightView();
    setAddCancels(true);
    anneeEncaissement_->setEnabled(true);
    etatEditionDonnees_ = FormHeader::Ajout;
    panelHeader_->setEditState(etatEditionDonnees_);
    if (hasFile()) {
        // The PAS rate comes from the dossier and is shown as an amount with two decimals.
        const double taux = Functions::retrouvePASFromFile(file());
        pas_->setText(montant(taux));
    }
    // The hours start at one day of the chosen job and are shown in the plain colour.
    afficheHeures(Functions::nombreHeuresParJourPour(nomEmploiChoisi()), false);
    // Offers the cash-in years around the current year and picks the current year. If the current
    // year is not offered, afficheAnnees falls back to the second entry.
    afficheAnnees(reglescontrats::anneesEncaissement(today().year()), today().year());
    afficheJours(1, QStringLiteral("jour"));
    contratsBttnValider_->show();
    contratsBttnDupliquer_->hide();
    delSelectedButton_->hide();
    editBttn_->hide();
    placeLesOutils(true);
    rightScrollView_->verticalScrollBar()->setValue(0);
    // The new contract is typed from its first field, not from the list.
    contratsPopUpEmployeur_->setFocus();
    // Records the blank form as it now stands, so confirmLeave only asks once something has been
    // typed.
    saisie_->retiens();
}

QVariantList ContractsViewController::valeursDuFormulaire() const
{
    // What the user sets; the amounts the form derives from them are left out.
    QVariantList valeurs = saisie::valeursDe(
        {contratsPopUpEmployeur_, contratsPopUpEmploi_, contratsPopUpType_, contratsDateDebut_, contratsDateFin_,
         contratsJours_, contratsHeures_, contratsAP_, contratsSalaireBrut_, contratsPopUpAbattement_,
         contratsSalaireNet_, contratsSalaireNetAPayer_, pas_, contratsEffectue_, contratsPaye_, contratsConges_,
         aemFpRecue_, anneeEncaissement_, contratsFonction_, lieu_, contratsNote_, contratsDatesTravaillees_});
    // The expense ids are added as a single list entry, so linking or removing an expense counts
    // as a change.
    QVariantList frais;
    for (const FraisLie &f : dataSourceFraisLies())
        frais.append(f.id);
    valeurs.append(QVariant(frais));
    return valeurs;
}

void ContractsViewController::edit(QObject *)
{
    // Only the contract highlighted is modified, and the form shows it.
    const auto montre = [this] {
        const LigneContrat *ligne = modele_->ligne(lignes::rangSeul(contratsListe_));
        return ligne && ligne->id == contratMontre_;
    };
    // Loading the row can be declined when the form has typed changes. In that case the check
    // below stays false and the form is not put into modify mode.
    if (!montre())
        chargeLaLigne(lignes::rangSeul(contratsListe_));
    if (montre()) {
        etatEditionDonnees_ = FormHeader::Modif;
        panelHeader_->setEditState(etatEditionDonnees_);
        collapseRightView();
        uncollapseRightView();
        setAddCancels(true);
    }
    // The tools and the row buttons are hidden even when the row was not loaded.
    placeLesOutils(false);
    contratsBttnDupliquer_->hide();
    delSelectedButton_->hide();
    editBttn_->hide();
    // The contract is modified from the first field of the page shown, not
    // from wherever the hidden "Modifier" let the keyboard go.
    if (montre())
        for (QWidget *champ : platform::ordreDeLecture(contratTabs_->currentWidget()))
            if (!qobject_cast<QScrollArea *>(champ)) {
                champ->setFocus(Qt::OtherFocusReason);
                break;
            }
}

// ---------------------------------------------------------------- A contract of the list

void ContractsViewController::chargeLaLigne(int row)
{
    // Nothing is done for a row the model does not have, without a dossier, or while the list is
    // going back to the form's own row.
    if (!modele_->ligne(row) || !hasFile() || retourALaLigne_)
        return;
    // The row's contract takes the form's place: what was typed in it is asked about first.
    const bool formulaireQuitte = saisie_->modifie();
    // prendLaLigne returns the row to load. If it returns none, the user chose to stay on the
    // form.
    const LigneContrat *ligne = modele_->ligne(saisie_->prendLaLigne(row));
    if (!ligne) {
        // The user stays on the form: the list's row buttons stay hidden, as while it is open.
        contratsBttnDupliquer_->hide();
        delSelectedButton_->hide();
        editBttn_->hide();
        return;
    }
    // The form left, the row's buttons follow its selection again.
    if (formulaireQuitte)
        selectionChangee();
    const LigneContrat l = *ligne;
    if (etatEditionDonnees_ == FormHeader::Ajout) {
        // The new contract being typed is dropped.
        remplissageEnCours_ = true;
        annuleModeEdition();
        remplissageEnCours_ = false;
    }
    idLigneSelectionneeCachets_ = l.id;
    contratMontre_ = l.id;
    selectionneEmployeur(l.employeurId);
    ComboBoxPopUp::selectId(contratsPopUpEmploi_, l.emploiId);
    // The calendar covers the contract's span: 3 to 5 March gives a length of 2. If either date is
    // invalid, the length is 0.
    calendrier_->setPlage(l.debut, l.debut.isValid() && l.fin.isValid() ? int(l.debut.daysTo(l.fin)) : 0);
    afficheDates(l.debut, l.fin);
    // The abatement must be chosen before chargeContrat, because chargeContrat reads the chosen
    // rate through tauxAbattementChoisi.
    ComboBoxPopUp::selectId(contratsPopUpAbattement_, l.abattement);
    const formulairecontrat::ContratCharge c =
        formulairecontrat::chargeContrat(l, tauxAbattementChoisi(), Functions::retrouveEmploiUtilisateurFromFile(file()),
                                         today());
    datesTravaillees_ = c.dates;
    remplitLesJoursTravailles();
    contratsDatesTravaillees_->setText(l.datesTravaillees);
    contratsSalaireBrut_->setText(montant(l.brut));
    contratsSalaireNet_->setText(montant(l.net));
    contratsSalaireNetAPayer_->setText(montant(l.netAPayer));
    contratsEffectue_->setOn(l.effectue != 0);
    contratsPaye_->setOn(l.paye != 0);
    aemFpRecue_->setOn(l.aemFp != 0);
    contratsNote_->setText(l.note);
    lieu_->setText(l.lieu);
    pas_->setText(montant(l.pas));
    pasMontant_->setText(Functions::montantEnEuros(c.montantPAS));
    // For an auto-entrepreneur this runs calculsContratAE. The two lines that set the gross after
    // abatement and the hours come later and put back the loaded figures.
    afficheLesTypesPourEmploi(l.emploiId, false, l.type);
    contratsBrutApresAbattement_->setText(Functions::montantEnEuros(c.brutApresAbattement));
    contratsFonction_->setText(l.fonction);
    contratsConges_->setOn(l.conges != 0);
    afficheJours(l.jours, c.libelleJours);
    contratsHeures_->setText(QString::number(c.heures));
    // The hours' colour changes only when the core asks for it. Otherwise the previous colour
    // stays.
    if (c.changeCouleur)
        afficheHeures(c.heures, c.couleurGroupee);
    contratModeleActifNbreJours_ = 0;
    fraisLies_->remplace(l.fraisLies);
    afficheAnnees(c.anneesEncaissement, c.anneeEncaissement);
    // Records the loaded contract, so that leaving it later asks only if it was changed.
    saisie_->retiens(l.id);
}

// ---------------------------------------------------------------- Rules of the form

int ContractsViewController::emploiChoisi() const { return int(ComboBoxPopUp::selectedIdOf(contratsPopUpEmploi_)); }

int ContractsViewController::typeChoisi() const { return int(ComboBoxPopUp::selectedIdOf(contratsPopUpType_)); }

// The rate is the number in the pop-up's text. Text that is not a whole number reads 0.
int ContractsViewController::tauxAbattementChoisi() const { return contratsPopUpAbattement_->currentText().toInt(); }

QString ContractsViewController::nomEmploiChoisi() const { return contratsPopUpEmploi_->currentText(); }

QDate ContractsViewController::dernierJourTravaille() const
{
    return reglescontrats::bornesJoursTravailles(datesTravaillees_).dernier;
}

void ContractsViewController::selectionneEmployeur(qint64 id)
{
    // An id the pop-up does not have leaves no employer chosen, rather than the previous one.
    if (!ComboBoxPopUp::selectId(contratsPopUpEmployeur_, id))
        contratsPopUpEmployeur_->setCurrentIndex(-1);
}

void ContractsViewController::afficheHeures(int heures, bool groupe)
{
    contratsHeures_->setText(QString::number(heures));
    QPalette palette = contratsHeures_->palette();
    // Hours of a grouped contract use the colour stored in the preferences. Other hours go back to
    // the style's plain text colour.
    palette.setColor(QPalette::Text, groupe ? prefs::readColour(QStringLiteral("couleursContratsGroupes"))
                                            : contratsHeures_->style()->standardPalette().color(QPalette::Text));
    contratsHeures_->setPalette(palette);
}

void ContractsViewController::afficheJours(int jours, const QString &libelle)
{
    contratsJours_->setText(QString::number(jours));
    contratsJoursLbl_->setText(libelle);
}

void ContractsViewController::afficheAnnees(const QList<int> &annees, int choisie)
{
    ComboBoxPopUp menu(anneeEncaissement_);
    menu.removeAllItems();
    for (int annee : annees)
        menu.addItemWithTitle(QString::number(annee), annee);
    // A chosen year that is not offered falls back to the second entry, or to the first when only
    // one year is offered. With years 2023, 2024 and 2025 and 2030 chosen, 2024 is shown.
    if (!menu.selectItemWithId(choisie))
        anneeEncaissement_->setCurrentIndex(annees.size() > 1 ? 1 : 0);
}

void ContractsViewController::afficheLesLibellesDeLEmploi(bool autoEntrepreneur)
{
    // An auto-entrepreneur has no net, hours or abatement to type. Those fields are disabled and
    // the abatement row is hidden.
    contratsSalaireNet_->setEnabled(!autoEntrepreneur);
    contratsHeures_->setEnabled(!autoEntrepreneur);
    contratsPopUpAbattement_->setEnabled(!autoEntrepreneur);
    for (QWidget *w : {static_cast<QWidget *>(contratsPopUpAbattement_), static_cast<QWidget *>(lblAbattement_),
                       static_cast<QWidget *>(lblPercent_)})
        w->setVisible(!autoEntrepreneur);
    // The whole row goes, so that no gap is left in the form.
    if (auto *form = qobject_cast<QFormLayout *>(lblAbattement_->parentWidget()->layout()))
        form->setRowVisible(lblAbattement_, !autoEntrepreneur);
    lblEmployeurs_->setText(autoEntrepreneur ? QStringLiteral("Clients :") : QStringLiteral("Employeurs :"));
    lblSalaireBrut_->setText(autoEntrepreneur ? QStringLiteral("Montant facturé :") : QStringLiteral("Salaire brut :"));
    lblBrutAbattu_->setText(autoEntrepreneur ? QStringLiteral("CA à déclarer :") : QStringLiteral("Brut abattu :"));
}

void ContractsViewController::afficheLesTypesPourEmploi(int emploiId, bool parLibelle, int typeId)
{
    ComboBoxPopUp types(contratsPopUpType_);
    formulairecontrat::rempliTypesPourEmploi(types, file(), emploiId, parLibelle);
    const bool autoEntrepreneur = emploiId == emplois::AutoEntrepreneur;
    afficheLesLibellesDeLEmploi(autoEntrepreneur);
    // A type the job does not offer falls back to the first type, or to none when the list is
    // empty.
    if (!types.selectItemWithId(typeId))
        contratsPopUpType_->setCurrentIndex(contratsPopUpType_->count() > 0 ? 0 : -1);
    if (autoEntrepreneur)
        calculsContratAE();
}

void ContractsViewController::contratsEmploi(QObject *sender)
{
    if (!hasFile())
        return;
    // The types are refilled for the new job and its default type is chosen. Then the hours are
    // recomputed from the job, the number of worked days and the dates.
    const int emploiId = emploiChoisi();
    ComboBoxPopUp types(contratsPopUpType_);
    formulairecontrat::rempliTypesPourEmploi(types, file(), emploiId, true);
    types.selectItemWithId(formulairecontrat::typeParDefaut(emploiId, types));
    const bool autoEntrepreneur = emploiId == emplois::AutoEntrepreneur;
    afficheLesLibellesDeLEmploi(autoEntrepreneur);
    const reglescontrats::Heures heures = reglescontrats::heuresChangementEmploi(
        emploiId, nomEmploiChoisi(), int(datesTravaillees_.size()), contratsDateDebut_->date(), contratsDateFin_->date());
    afficheHeures(heures.heures, heures.groupe);
    // For an auto-entrepreneur, the net mirrors the billed amount. For a salaried job, the
    // abatement is recomputed instead. Either way, the type's own change runs after.
    if (autoEntrepreneur)
        contratsSalaireNet_->setText(contratsSalaireBrut_->text());
    else
        contratsAbattement(sender);
    contratsPopUpTypeChange(sender);
}

void ContractsViewController::contratsPopUpTypeChange(QObject *)
{
    // An auto-entrepreneur has no abatement: its figures come from the type and the billed amount.
    if (emploiChoisi() == emplois::AutoEntrepreneur) {
        calculsContratAE();
        return;
    }
    const int type = typeChoisi();
    // Each type sets its own abatement, using the user's default abatement as the base.
    ComboBoxPopUp::selectId(contratsPopUpAbattement_,
                            formulairecontrat::abattementIdPourType(type, formulairecontrat::abattementIdUtilisateur(file())));
    // The general scheme's kind goes with its job, without the job's own change.
    if (type == typescontrat::RegimeGeneral)
        ComboBoxPopUp::selectId(contratsPopUpEmploi_, emplois::RegimeGeneral);
}

void ContractsViewController::contratsAbattement(QObject *)
{
    // An empty gross field leaves the amount shown unchanged.
    if (contratsSalaireBrut_->text().isEmpty())
        return;
    contratsBrutApresAbattement_->setText(
        Functions::montantEnEuros(reglescontrats::brutAbattuArrondi(nombreDu(contratsSalaireBrut_), tauxAbattementChoisi())));
}

void ContractsViewController::contratsAPClick(QObject *)
{
    // The hours come from the number of days typed, with or without AP.
    afficheHeures(reglescontrats::heuresAP(nombreDu(contratsJours_), contratsAP_->isOn()), false);
}

void ContractsViewController::calculsContratAE()
{
    // The turnover and the hours come from the billed amount, the type and the hourly SMIC in
    // force today.
    const reglescontrats::ChiffreAE ae = reglescontrats::calculsContratAE(
        nombreDu(contratsSalaireBrut_), typeChoisi(), Functions::smicHoraireEnCours(today()));
    contratsBrutApresAbattement_->setText(Functions::montantEnEuros(ae.chiffreAffaires));
    contratsHeures_->setText(QString::number(ae.heures));
}

void ContractsViewController::controlTextDidEndEditing()
{
    if (emploiChoisi() == emplois::AutoEntrepreneur) {
        contratsSalaireNet_->setText(contratsSalaireBrut_->text());
        calculsContratAE();
    } else {
        contratsBrutApresAbattement_->setText(
            Functions::montantEnEuros(reglescontrats::brutAbattu(nombreDu(contratsSalaireBrut_), tauxAbattementChoisi())));
    }
    // The PAS amount follows the net and the rate on every edit, for every job.
    pasMontant_->setText(Functions::montantEnEuros(reglescontrats::montantPAS(nombreDu(contratsSalaireNet_), nombreDu(pas_))));
}

// ---------------------------------------------------------------- Worked days

void ContractsViewController::choisitPlage(const QDate &debut, int intervalleJours)
{
    // Template counts other than 0 also shape the worked days.
    const reglescontrats::Calendrier c =
        reglescontrats::calendrier(debut, intervalleJours, nomEmploiChoisi(), today(), contratModeleActifNbreJours_,
                                   contratModeleActifNbreHeures_);
    datesTravaillees_ = c.dates;
    listeDatesTravaillees();
    suitLeCalendrier(c);
    // With a template, the end date shown is the one the calendar computed. The first day stays as
    // listeDatesTravaillees set it.
    if (contratModeleActifNbreJours_ != 0)
        afficheDates(QDate(), c.fin);
}

void ContractsViewController::suitLeCalendrier(const reglescontrats::Calendrier &c)
{
    afficheJours(c.jours, c.libelleJours);
    afficheHeures(c.heures, c.groupe);
    contratsEffectue_->setOn(c.effectue);
    // The second year offered is chosen. With fewer than two years it reads 0, and afficheAnnees
    // then falls back to an entry by position.
    afficheAnnees(c.anneesEncaissement, c.anneesEncaissement.value(1));
}

void ContractsViewController::datesSaisies()
{
    // Ignores the dateChanged signals that afficheDates itself causes.
    if (datesDuFormulaire_)
        return;
    // The first date typed begins the correction; every later one is judged
    // from the same days, whichever field it is typed into.
    if (!avantCorrection_)
        avantCorrection_ = reglescontrats::JoursAvantCorrection{datesTravaillees_, debutMontre_, finMontree_};
    const QDate debut = contratsDateDebut_->date();
    const QDate fin = contratsDateFin_->date();
    const std::optional<reglescontrats::Calendrier> c =
        reglescontrats::joursSelonDates(*avantCorrection_, debut, fin, nomEmploiChoisi(), today());
    // The days from before, not yet changed, keep the count and hours shown with them.
    if (!c || (!derniereCorrection_ && c->dates == avantCorrection_->dates))
        return;
    // The dates stay as typed; the calendar shows their range from its first day.
    calendrier_->setPlage(debut, int(debut.daysTo(fin)));
    datesTravaillees_ = c->dates;
    remplitLesJoursTravailles();
    suitLaCorrection(*c);
}

void ContractsViewController::suitLaCorrection(const reglescontrats::Calendrier &c)
{
    // Only what this step changes: a count, hours, switch or year the user
    // set since the previous step stays.
    const std::optional<reglescontrats::Calendrier> &avant = derniereCorrection_;
    // Only the figures that differ from the previous step are set again. On the first step, all of
    // them are set.
    if (!avant || avant->jours != c.jours)
        afficheJours(c.jours, c.libelleJours);
    if (!avant || avant->heures != c.heures || avant->groupe != c.groupe)
        afficheHeures(c.heures, c.groupe);
    if (!avant || avant->effectue != c.effectue)
        contratsEffectue_->setOn(c.effectue);
    if (!avant || avant->anneesEncaissement != c.anneesEncaissement)
        afficheAnnees(c.anneesEncaissement, c.anneesEncaissement.value(1));
    derniereCorrection_ = c;
}

void ContractsViewController::termineLaCorrection()
{
    // The dates now shown become the starting point of the next correction.
    debutMontre_ = contratsDateDebut_->date();
    finMontree_ = contratsDateFin_->date();
    avantCorrection_.reset();
    derniereCorrection_.reset();
}

void ContractsViewController::afficheDates(const QDate &debut, const QDate &fin)
{
    // Raises the flag for this scope only and restores its earlier value on return. This keeps the
    // dates set here from starting a correction.
    const QScopedValueRollback garde(datesDuFormulaire_, true);
    if (debut.isValid())
        contratsDateDebut_->setDate(debut);
    if (fin.isValid())
        contratsDateFin_->setDate(fin);
    // Any date the form sets itself ends the correction in progress, even when both dates given
    // are invalid.
    termineLaCorrection();
}

void ContractsViewController::remplitLesJoursTravailles()
{
    // The table, the hidden text and the calendar's marked days are all rebuilt from
    // datesTravaillees_.
    workingDaysList_->clearSelection();
    workingDaysList_->setRowCount(int(datesTravaillees_.size()));
    QList<QDate> jours;
    for (int i = 0; i < datesTravaillees_.size(); ++i) {
        workingDaysList_->setItem(i, 0, new QTableWidgetItem(datesTravaillees_.at(i)));
        jours.append(Functions::dateDepuisAffichage(datesTravaillees_.at(i)));
    }
    contratsDatesTravaillees_->setText(reglescontrats::texteDatesTravaillees(datesTravaillees_));
    calendrier_->setJours(jours);
}

void ContractsViewController::listeDatesTravaillees()
{
    remplitLesJoursTravailles();
    // With no worked days, the date fields keep what they showed.
    if (!datesTravaillees_.isEmpty())
        afficheDates(Functions::dateDepuisAffichage(datesTravaillees_.first()),
                     Functions::dateDepuisAffichage(datesTravaillees_.last()));
}

void ContractsViewController::deleteWorkingDays(QObject *)
{
    QStringList dates;
    for (int i = 0; i < workingDaysList_->rowCount(); ++i)
        dates.append(workingDaysList_->item(i, 0) ? workingDaysList_->item(i, 0)->text() : QString());
    QList<int> selection;
    for (const QModelIndex &index : workingDaysList_->selectionModel()->selectedRows())
        selection.append(index.row());
    const reglescontrats::JoursRestants r = reglescontrats::supprimeJoursTravailles(
        dates, selection, contratsDateDebut_->date(), contratsDateFin_->date(), nomEmploiChoisi());
    // Removal happens only when the table holds more than one day, so a contract always keeps a
    // worked day. Either way, the selection is cleared.
    if (dates.size() > 1) {
        datesTravaillees_ = r.dates;
        remplitLesJoursTravailles();
        // The count and the hours are set again only when the core reports a change, so hours
        // typed by hand are not overwritten otherwise.
        if (r.modifie) {
            afficheJours(r.jours, r.libelleJours);
            afficheHeures(r.heures, r.groupe);
        }
        termineLaCorrection();
    }
    workingDaysList_->clearSelection();
}

// ---------------------------------------------------------------- Employers

void ContractsViewController::contratsMemoriserEmployeurBloque(QObject *)
{
    // A new form reads this preference back to set the switch and the default employer.
    prefs::writeBool(QStringLiteral("Prefs_ContratsMemoriserEmployeurParDefaut"), contratsBloqueEmployeur_->isOn());
}

void ContractsViewController::afficheFenetreEmployeursAjoutRapide(QObject *sender)
{
    // Stops before the pop-over opens when aucunFichier reports that there is no dossier.
    if (aucunFichier(QStringLiteral("Employeurs")))
        return;
    popOver_->vide();
    popOver_->ouvreSur(qobject_cast<QWidget *>(sender));
}

void ContractsViewController::saveNewEmployer(QObject *)
{
    const QString titre = QStringLiteral("Gestion des employeurs");
    Employeurs employeur(file(), popOver_->sign()->text(), popOver_->postalAddress()->text(),
                         popOver_->zipCode()->text(), popOver_->town()->text(), popOver_->email()->text(),
                         popOver_->interlocutor()->text(), popOver_->phone()->text(), popOver_->fax()->text(), 0,
                         popOver_->isConventionne()->isOn());
    // The name as the record stores it: a name of blanks is none.
    if (employeur.raisonSociale().isEmpty() || employeur.commune().isEmpty()) {
        alerte(titre, QStringLiteral("Veuillez renseigner le nom et la commune."));
        return;
    }
    if (employeur.existanceEmployeur()) {
        alerte(titre, QStringLiteral("Cet établissement existe déjà..."));
        return;
    }
    if (!employeur.enregistreEmployeur()) {
        alerte(titre, saisiecontrat::messageEchec(file()));
        return;
    }
    // The id of the row just inserted, read right after the save, so the new employer can be
    // chosen in the form.
    const qint64 id = employeur.db().lastInsertRowId();
    // Refills both employer pop-ups, then chooses the new employer by id, so the name lookup made
    // there is replaced.
    updateEmployersPopups(employeur.raisonSociale());
    selectionneEmployeur(id);
    popOver_->hide();
}

void ContractsViewController::updateEmployersPopups(const QString &name)
{
    if (!hasFile())
        return;
    ComboBoxPopUp filtre(contratsPopUpEmployeursTri_);
    Functions::rempliListeEmployeurs(filtre, file());
    // The filter's employer pop-up is put back on id 1 after each refill.
    filtre.selectItemWithId(1);
    ComboBoxPopUp formulaire(contratsPopUpEmployeur_);
    Functions::rempliListeEmployeurs(formulaire, file());
    // A name that is not found sets the index to -1, so no employer is chosen.
    const int index = contratsPopUpEmployeur_->findText(name);
    contratsPopUpEmployeur_->setCurrentIndex(index);
}
