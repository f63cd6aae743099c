/*
 * A stand-alone window that collects a new rights period: two dates, a note, three day counts, a
 * reference daily wage and a daily allowance. showWindow runs prepare the first time and whenever
 * file_ has changed since, so the proposed dates and the zeroed amounts follow the current
 * dossier. Changing the start date proposes a new end from the user's job. The create button
 * validates the dates and amounts, hands the form to GestionPeriodes::creeDepuisAssistant, points
 * a refusal at the field concerned, then asks the delegate to refresh and hides the window.
 */
#include "unemployment/ui/NewPeriodAssistantWindowController.h"

#include "base/Functions.h"
#include "base/Presenter.h"
#include "datafile/NombresFinis.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/controls/RVSwitch.h"
#include "rules/TablesLegales.h"
#include "unemployment/GestionPeriodes.h"
#include "unemployment/ui/FormulaireDePeriode.h"
#include "unemployment/ui/TdbProtocol.h"
#include "kit/forms/PopOvers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewPeriodAssistantWindowController::NewPeriodAssistantWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("NewPeriodAssistantWindowController"));
    setWindowTitle(QStringLiteral("Nouvelle période"));
    // Non-modal, so the dashboard stays usable while the assistant is open.
    setWindowModality(Qt::NonModal);

    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(20, 16, 20, 16);
    racine->setSpacing(12);
    auto *titre = new QLabel(QStringLiteral("Ouvrir une nouvelle période de droits"), this);
    QFont police = titre->font();
    police.setBold(true);
    police.setPointSizeF(police.pointSizeF() * 1.2);
    titre->setFont(police);
    racine->addWidget(titre);

    auto *formulaire = new QFormLayout;
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formulaire->setHorizontalSpacing(12);
    formulaire->setVerticalSpacing(8);
    startDate_ = new ChampDate(QStringLiteral("Début"), this);
    startDate_->setObjectName(QStringLiteral("startDate"));
    endDate_ = new ChampDate(QStringLiteral("Fin"), this);
    endDate_->setObjectName(QStringLiteral("endDate"));
    formulaireperiode::bornesLarges({startDate_, endDate_});
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("note"));
    conges_ = formulaireperiode::champJours(this, QStringLiteral("_conges"));
    franchiseSalaires_ = formulaireperiode::champJours(this, QStringLiteral("_franchiseSalaires"));
    delaiAttente_ = formulaireperiode::champJours(this, QStringLiteral("_delaiAttente"));
    formulaire->addRow(QStringLiteral("Début"), startDate_);
    formulaire->addRow(QStringLiteral("Fin"), endDate_);
    formulaire->addRow(QStringLiteral("Note"), note_);
    formulaire->addRow(QStringLiteral("Jours de congés payés"), conges_);
    formulaire->addRow(QStringLiteral("Jours de franchise salaires"), franchiseSalaires_);
    formulaire->addRow(QStringLiteral("Délai d'attente"), delaiAttente_);
    SRJ_ = new QLineEdit(this);
    SRJ_->setObjectName(QStringLiteral("SRJ"));
    srjLabel_ = new QLabel(QStringLiteral("Salaire de référence journalier"), this);
    formulaire->addRow(srjLabel_, SRJ_);
    allocation_ = new QLineEdit(this);
    allocation_->setObjectName(QStringLiteral("allocation"));
    formulaire->addRow(QStringLiteral("Allocation journalière"), allocation_);
    racine->addLayout(formulaire);

    auto *profil = new QHBoxLayout;
    autoUpdate_ = new RVSwitch(this);
    autoUpdate_->setObjectName(QStringLiteral("autoUpdate"));
    // Starts on, and prepare never resets it, so a switch turned off stays off for later dossiers
    // too.
    autoUpdate_->setOn(true);
    profil->addWidget(autoUpdate_);
    profil->addWidget(new QLabel(QStringLiteral("Reporter le début et les montants dans le profil"), this));
    profil->addStretch(1);
    racine->addLayout(profil);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    createButton_ = new QPushButton(QStringLiteral("Créer la période"), this);
    createButton_->setDefault(true);
    returnPressesDefaultButton(this);
    boutons->addWidget(createButton_);
    racine->addLayout(boutons);

    // Every start-date change proposes a new end, replacing an end the user typed; prepare blocks
    // this signal while it sets its own dates.
    connect(startDate_, &ChampDate::dateChanged, this, [this] { startDateWillChange(); });
    connect(createButton_, &QPushButton::clicked, this, [this] { createNewPeriod(createButton_); });
    resize(520, 420);
}

void NewPeriodAssistantWindowController::prepare()
{
    // The proposed dates of a new period: today, and the length of the
    // user's job chosen by today.
    const QString emploi = Functions::retrouveEmploiUtilisateurFromFile(file_);
    // Without the blocker, setting today would run startDateWillChange, and the end set on the
    // next line could differ from the one finProposee gives.
    const QSignalBlocker bloque(startDate_);
    startDate_->setDate(aujourdhui());
    endDate_->setDate(GestionPeriodes::finProposee(aujourdhui(), emploi, aujourdhui()));
    SRJ_->setText(QStringLiteral("0"));
    allocation_->setText(QStringLiteral("0"));
    const QDate ouverture = Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(file_);
    // The wage field is shown only for dossiers whose rights opened before regles::bascule2007();
    // with no opening date or a later one it is hidden, and its text stays "0", which still parses
    // in createNewPeriod.
    const bool srj = ouverture.isValid() && ouverture < regles::bascule2007();
    SRJ_->setVisible(srj);
    srjLabel_->setVisible(srj);
    // Remembering the dossier lets showWindow skip prepare when the same dossier is shown again,
    // keeping what the user had typed.
    prepared_ = true;
    preparedFor_ = file_;
}

void NewPeriodAssistantWindowController::showWindow(QObject *)
{
    if (!prepared_ || preparedFor_ != file_)
        prepare();
    show();
    raise();
    activateWindow();
}

void NewPeriodAssistantWindowController::startDateWillChange()
{
    const QString emploi = Functions::retrouveEmploiUtilisateurFromFile(file_);
    endDate_->setDate(GestionPeriodes::finApresChangementDuDebut(startDate_->date(), emploi));
}

void NewPeriodAssistantWindowController::createNewPeriod(QObject *sender)
{
    // Nothing happens unless both date fields hold valid dates.
    if (!ChampDate::valables({startDate_, endDate_}))
        return;
    const QString titre = GestionPeriodes::titre();
    // Checked after the dates, so with no dossier open the no-file message appears only once both
    // dates are valid.
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(titre, formulaireperiode::messageSansFichier(), QStringLiteral("Fermer"), QString(),
                                   Presenter::Warning, this);
        return;
    }
    QString message;
    // The allowance is read only when the wage parses, so message holds the first failure, and the
    // alert below goes to SRJ_ when the wage failed and to allocation_ otherwise.
    const std::optional<double> srj =
        Functions::lisMontantSaisi(SRJ_->text(), QStringLiteral("Salaire de référence journalier"), &message);
    const std::optional<double> taux =
        srj ? Functions::lisMontantSaisi(allocation_->text(), QStringLiteral("Allocation journalière"), &message)
            : std::nullopt;
    // An allowance the dossier would not open with, when it goes to the profile.
    if (taux && autoUpdate_->isOn())
        message =
            fichiers::refusHorsBornes(QStringLiteral("Allocation journalière"), *taux, fichiers::allocationMaximale);
    // Example: wage "0" and an allowance above fichiers::allocationMaximale with the switch on:
    // both parse, refusHorsBornes fills message, and since srj is set the alert points at
    // allocation_ and nothing is written.
    if (!srj || !taux || !message.isEmpty()) {
        champrefuse::alerte(srj ? allocation_ : SRJ_, titre, message);
        return;
    }
    const FormulairePeriode formulaire{startDate_->date(),       endDate_->date(),           note_->text(),
                                       conges_->text(),          franchiseSalaires_->text(), delaiAttente_->text()};
    // The profile switch decides whether the start and the two amounts are also recorded in the
    // profile.
    const GestionPeriodes::Resultat resultat =
        GestionPeriodes::creeDepuisAssistant(file_, formulaire, autoUpdate_->isOn(), *srj, *taux);
    // Existe counts as success: the period is already there, the user is warned, and the dashboard
    // is still refreshed.
    if (resultat != GestionPeriodes::Resultat::Enregistree && resultat != GestionPeriodes::Resultat::Existe) {
        // champDuRefus gives null for a refusal that concerns no single field; the alert still
        // shows GestionPeriodes' message for the result.
        champrefuse::alerte(formulaireperiode::champDuRefus(resultat, formulaire, endDate_,
                                                            {conges_, franchiseSalaires_, delaiAttente_}),
                            titre, GestionPeriodes::message(resultat, file_, formulaire), QStringLiteral("Fermer"),
                            this);
        return;
    }
    if (resultat == GestionPeriodes::Resultat::Existe)
        Functions::alerteAvecTitre(titre, GestionPeriodes::message(resultat, file_), QStringLiteral("Fermer"), QString(),
                                   Presenter::Warning, this);
    // The create button is passed on as the sender of the dashboard's refresh.
    if (delegate_)
        delegate_->tdbRefresh(sender);
    // Without WA_DeleteOnClose, close only hides the window: the fields keep their values until a
    // showing for another dossier runs prepare.
    close();
}
