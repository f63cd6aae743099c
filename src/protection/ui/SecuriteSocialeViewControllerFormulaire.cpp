// The social-security screen's entry form: a period added, modified or
// copied, the days picked in its calendar, a row of the list filling it.
#include "protection/ui/SecuriteSocialeViewController.h"

#include "base/Functions.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/PopOvers.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "protection/SecuriteSociale.h"
#include "protection/SecuriteSocialeEcritures.h"
#include "protection/ui/Habillage.h"
#include "protection/ui/Lignes.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {
// Reads the nine form controls at the moment of the call into one securitesociale::Formulaire
// value; the save and the duplicate paths both build it here, so the core receives the same fields
// either way.
securitesociale::Formulaire formulaire(ChampDate *debut, ChampDate *fin, QComboBox *type, QLineEdit *note,
                                       RVSwitch *rembourse, RVSwitch *mutuelle, RVSwitch *ald, QLineEdit *suspendus,
                                       QLineEdit *totalIJ)
{
    securitesociale::Formulaire f;
    f.debut = debut->date();
    f.fin = fin->date();
    // When the combo has no usable id, a negative value such as -1 becomes 0 through qMax on
    // qint64, before the narrowing to int.
    f.typeId = int(qMax<qint64>(0, ComboBoxPopUp::selectedIdOf(type)));
    f.note = note->text();
    f.rembourse = rembourse->isOn();
    f.rembourseMutuelle = mutuelle->isOn();
    f.ald = ald->isOn();
    // The suspended days and the total are sent as raw text: the core reads them and can refuse
    // them, and champNomme then finds these two fields by their labels.
    f.joursSuspendus = suspendus->text();
    f.totalIJ = totalIJ->text();
    return f;
}
} // namespace

// Creates every control of the right panel, with rightView_ as their Qt parent, and connects their
// signals only at the end, once all the controls exist. The members it sets start as nullptr, so
// this must run before any method that reads the form.
void SecuriteSocialeViewController::construitLeFormulaire()
{
    // At the right, 270 points wide.
    rightView_ = habillage::panneauLateral(this, 270);
    panelHeader_ = new FormHeader(rightView_);
    calendrier_ = new QCalendarWidget(rightView_);
    calendrier_->setObjectName(QStringLiteral("calendrier"));
    calendrier_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendrier_->setGridVisible(false);
    calendrier_->setMaximumHeight(190);
    // A French locale with Monday as the first column, so the single-letter day headers and the
    // week layout follow French usage.
    calendrier_->setLocale(QLocale(QLocale::French, QLocale::France));
    calendrier_->setFirstDayOfWeek(Qt::Monday);
    calendrier_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendrier_->setToolTip(QStringLiteral("Un clic ou Entrée choisit le premier jour ; avec Maj, le dernier"));
    dateDebut_ = new ChampDate(QStringLiteral("Du"), rightView_);
    dateDebut_->setObjectName(QStringLiteral("dateDebut"));
    dateFin_ = new ChampDate(QStringLiteral("Au"), rightView_);
    dateFin_->setObjectName(QStringLiteral("dateFin"));
    habillage::largeurDesDates({dateDebut_, dateFin_});
    auto *dates = new QWidget(rightView_);
    auto *datesLayout = new QFormLayout(dates);
    datesLayout->setContentsMargins(0, 0, 0, 0);
    datesLayout->setVerticalSpacing(4);
    datesLayout->addRow(QStringLiteral("Du"), dateDebut_);
    datesLayout->addRow(QStringLiteral("Au"), dateFin_);
    type_ = new QComboBox(rightView_);
    type_->setObjectName(QStringLiteral("type"));
    joursSuspendus_ = new QLineEdit(rightView_);
    joursSuspendus_->setObjectName(QStringLiteral("joursSuspendus"));
    joursSuspendus_->setAlignment(Qt::AlignRight);
    totalIJ_ = new QLineEdit(rightView_);
    totalIJ_->setObjectName(QStringLiteral("totalIJ"));
    totalIJ_->setAlignment(Qt::AlignRight);
    auto *nombres = new QWidget(rightView_);
    auto *nombresLayout = new QHBoxLayout(nombres);
    nombresLayout->setContentsMargins(0, 0, 0, 0);
    auto *suspendusColonne = new QVBoxLayout;
    suspendusColonne->addWidget(new QLabel(QStringLiteral("Jours suspendus"), nombres));
    suspendusColonne->addWidget(joursSuspendus_);
    auto *ijColonne = new QVBoxLayout;
    ijColonne->addWidget(new QLabel(QStringLiteral("Total des I.J. (€)"), nombres));
    ijColonne->addWidget(totalIJ_);
    nombresLayout->addLayout(suspendusColonne);
    nombresLayout->addLayout(ijColonne);
    note_ = new QLineEdit(rightView_);
    note_->setObjectName(QStringLiteral("note"));
    rembourse_ = new RVSwitch(rightView_);
    rembourse_->setObjectName(QStringLiteral("rembourse"));
    rembourseMutuelle_ = new RVSwitch(rightView_);
    rembourseMutuelle_->setObjectName(QStringLiteral("rembourseMutuelle"));
    ald_ = new RVSwitch(rightView_);
    ald_->setObjectName(QStringLiteral("ald"));
    aldLabel_ = new QLabel(QStringLiteral("Affection de longue durée"), rightView_);
    // Puts each switch at the top left of its row and gives its label stretch 1 with word wrap, so
    // long labels wrap inside the narrow panel instead of widening it.
    const auto ligneSwitch = [](RVSwitch *control, QLabel *label) {
        label->setWordWrap(true);
        auto *row = new QHBoxLayout;
        row->addWidget(control, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        return row;
    };
    saveButton_ = habillage::bouton(QStringLiteral("Enregistrer"), QStringLiteral("saveButton"), rightView_);
    // saveButton_ becomes the panel's default button, the one returnPressesDefaultButton works
    // with.
    saveButton_->setDefault(true);
    returnPressesDefaultButton(rightView_);
    auto *form = new QVBoxLayout;
    form->setContentsMargins(10, 8, 10, 8);
    form->setSpacing(3);
    // The dates first, where a new period opens; the calendar under them
    // shows and picks their range.
    form->addWidget(dates);
    form->addSpacing(4);
    form->addWidget(calendrier_);
    form->addSpacing(4);
    habillage::ajouteChamp(form, QStringLiteral("Type"), type_);
    form->addWidget(nombres);
    form->addSpacing(4);
    habillage::ajouteChamp(form, QStringLiteral("Note"), note_);
    form->addLayout(ligneSwitch(rembourse_, new QLabel(QStringLiteral("Remboursé par la Sécurité Sociale"), rightView_)));
    form->addLayout(ligneSwitch(rembourseMutuelle_, new QLabel(QStringLiteral("Remboursé par la mutuelle"), rightView_)));
    // aldLabel_ is kept as a member, unlike the other switch labels, because periodTypeHasChanged
    // hides and shows it together with ald_.
    form->addLayout(ligneSwitch(ald_, aldLabel_));
    form->addSpacing(6);
    form->addWidget(saveButton_, 0, Qt::AlignRight);
    form->addStretch();
    auto *rightLayout = new QVBoxLayout(rightView_);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(panelHeader_);
    // A short window scrolls the form instead of growing to hold it.
    auto *defilement = new QScrollArea(rightView_);
    defilement->setObjectName(QStringLiteral("rightScrollView"));
    defilement->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's width, and with no horizontal bar the form only
    // ever scrolls vertically.
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *contenu = new QWidget(defilement);
    contenu->setLayout(form);
    defilement->setWidget(contenu);
    rightLayout->addWidget(defilement, 1);

    // The combo's activated signal fires only on a user's choice, so selectId in chargeLaLigne and
    // cancelEditionMode does not reach this handler; those methods call periodTypeHasChanged
    // themselves.
    connect(type_, &QComboBox::activated, this, [this] { periodTypeHasChanged(); });
    connect(dateDebut_, &ChampDate::dateChanged, this, [this] { startDateHasChanged(); });
    // A change of the end date only redraws the range and bounds the days, while a change of the
    // start date also moves the end date (see startDateHasChanged).
    connect(dateFin_, &ChampDate::dateChanged, this, [this] {
        showRangeInCalendar();
        clampSuspendedDays();
    });
    connect(calendrier_, &QCalendarWidget::clicked, this, [this](const QDate &date) { calendarClicked(date); });
    // From the keyboard: the arrows move to a day, Entrée chooses it as a click does.
    connect(calendrier_, &QCalendarWidget::activated, this, [this](const QDate &date) { calendarClicked(date); });
    // textEdited fires only on typing, not on setText, so the setText inside clampSuspendedDays
    // does not call it again.
    connect(joursSuspendus_, &QLineEdit::textEdited, this, [this] { clampSuspendedDays(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
}

// Reads the nine input controls in one fixed order, giving the form's current values as a single
// list.
QVariantList SecuriteSocialeViewController::valeursDuFormulaire() const
{
    return saisie::valeursDe(
        {dateDebut_, dateFin_, type_, note_, rembourse_, rembourseMutuelle_, ald_, joursSuspendus_, totalIJ_});
}

// ---------------------------------------------------------------- The form

bool SecuriteSocialeViewController::isRightViewCollapsed() const { return rightView_->isHidden(); }

// Puts the form back to a blank add state dated today and closes it. The dates are set with their
// signals blocked, so startDateHasChanged does not run; the calendar is then updated by hand.
void SecuriteSocialeViewController::cancelEditionMode()
{
    setAddCancels(false);
    etatEditionDonnees_.clear();
    panelHeader_->setEditState(QString());
    // The form no longer shows the period: chosen again, it is read again.
    idSelectedLine_ = 0;
    {
        const QSignalBlocker a(dateDebut_), b(dateFin_);
        dateDebut_->setDate(today());
        dateFin_->setDate(today());
    }
    calendrier_->setSelectedDate(today());
    showRangeInCalendar();
    // Maladie is chosen only when a file is open, and periodTypeHasChanged runs only when selectId
    // found that id, so the fields it enables always match the type shown.
    if (hasFile() && ComboBoxPopUp::selectId(type_, SecuriteSociale::Maladie))
        periodTypeHasChanged();
    note_->clear();
    duplicateButton_->hide();
    deleteButton_->hide();
    editButton_->hide();
    // Closed, the form has given the keyboard to the list.
    rightView_->hide();
}

// Hiding and then showing the panel gives it a fresh show even when it was already visible.
void SecuriteSocialeViewController::activateEditionMode(QObject *sender)
{
    rightView_->hide();
    rightView_->show();
    setAddCancels(true);
    // Any sender other than the list means a new period: both numeric fields start at 0. From the
    // list, the values loaded by chargeLaLigne stay.
    if (sender != list_) {
        etatEditionDonnees_ = FormHeader::Ajout;
        panelHeader_->setEditState(FormHeader::Ajout);
        joursSuspendus_->setText(QStringLiteral("0"));
        totalIJ_->setText(QStringLiteral("0"));
    } else {
        etatEditionDonnees_ = FormHeader::Modif;
        panelHeader_->setEditState(FormHeader::Modif);
    }
    saveButton_->show();
    duplicateButton_->hide();
    deleteButton_->hide();
    editButton_->hide();
    dateDebut_->setFocus();
    // The snapshot carries the row's id for a modification, and no id for an addition.
    saisie_->retiens(sender == list_ ? std::optional<qint64>(idSelectedLine_) : std::nullopt);
}

void SecuriteSocialeViewController::toggleRightView(QObject *sender)
{
    if (isRightViewCollapsed()) {
        // The form is reset before it opens, so an addition starts from today's dates and an empty
        // note. cancelEditionMode also hides rightView_, which activateEditionMode shows again.
        cancelEditionMode();
        activateEditionMode(sender);
        setAddCancels(true);
    } else {
        rightView_->hide();
        cancelEditionMode();
        // The period still highlighted fills the form again, with its row actions.
        idSelectedLine_ = 0;
        // Because idSelectedLine_ is 0, selectionChanged sees the highlighted row as a different
        // row and reloads it through chargeLaLigne.
        selectionChanged();
    }
}

void SecuriteSocialeViewController::edit()
{
    // Only a selection opens the form in modification; the row was already loaded when it was
    // selected.
    if (!lignes::rangsSelectionnes(list_).isEmpty())
        activateEditionMode(list_);
}

// Returns true without loading anything when there is no file, when the row is out of range, or
// while a selection is being put back (retourALaLigne_). prendLaLigne is consulted only for a
// different row or during an addition; it can hand back another row, or a negative one when the
// user keeps what was typed. For example, during an addition with typed input, a click on row 3
// followed by staying gives -1, and the method returns false.
bool SecuriteSocialeViewController::chargeLaLigne(int row)
{
    if (!hasFile() || row < 0 || row >= dataSource_->rowCount() || retourALaLigne_)
        return true;
    // The row's period takes the form's place: what was typed in it is asked about first.
    const int id = dataSource_->ligne(row).value(QStringLiteral("Id Securite Sociale")).toInt();
    if (id != idSelectedLine_ || etatEditionDonnees_ == FormHeader::Ajout) {
        row = saisie_->prendLaLigne(row);
        if (row < 0)
            return false;
    }
    // An addition in progress is closed first, so the header drops Ajout and the form shows the
    // row.
    if (etatEditionDonnees_ == FormHeader::Ajout)
        cancelEditionMode();
    const QVariantMap ligne = dataSource_->ligne(row);
    idSelectedLine_ = ligne.value(QStringLiteral("Id Securite Sociale")).toInt();
    {
        // With the signals blocked, startDateHasChanged cannot overwrite the stored end date with
        // the start date.
        const QSignalBlocker a(dateDebut_), b(dateFin_);
        dateDebut_->setDate(Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Date Debut SQLite")).toString()));
        dateFin_->setDate(Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Date Fin SQLite")).toString()));
    }
    calendrier_->setSelectedDate(dateDebut_->date());
    showRangeInCalendar();
    ComboBoxPopUp::selectId(type_, ligne.value(QStringLiteral("Type")).toInt());
    note_->setText(ligne.value(QStringLiteral("Note")).toString());
    rembourse_->setOn(ligne.value(QStringLiteral("Rembourse")).toInt() != 0);
    joursSuspendus_->setText(QString::number(ligne.value(QStringLiteral("Journees Suspendues")).toInt()));
    // The total is shown with two decimals through Functions::nombre, and the days as a whole
    // number.
    totalIJ_->setText(Functions::nombre(ligne.value(QStringLiteral("Total I.J.")).toDouble(), 2));
    ald_->setOn(ligne.value(QStringLiteral("ALD")).toInt() != 0);
    rembourseMutuelle_->setOn(ligne.value(QStringLiteral("Remboursement Mutuelle")).toInt() != 0);
    // This runs after the fields are filled, so a type without indemnities sets the loaded total
    // and days back to 0 and disables them.
    periodTypeHasChanged();
    // The snapshot is taken last, so it matches the row exactly as it was loaded.
    saisie_->retiens(idSelectedLine_);
    return true;
}

void SecuriteSocialeViewController::selectionChanged()
{
    if (retourALaLigne_)
        return;
    const lignes::GardeLeClavier clavier(list_);
    const QList<int> rangs = lignes::rangsSelectionnes(list_);
    if (rangs.isEmpty()) {
        deleteButton_->hide();
        // The user who stays on what was typed keeps the form open.
        if (saisie_->confirmeDepart())
            cancelEditionMode();
        duplicateButton_->hide();
        editButton_->hide();
        return;
    }
    // The form follows the highlighted row last chosen, also from the keyboard.
    const int montre = lignes::rangMontre(list_);
    // A row whose id is already in the form is not reloaded. If chargeLaLigne returns false, the
    // method returns before the row buttons are shown.
    if (dataSource_->ligne(montre).value(QStringLiteral("Id Securite Sociale")).toInt() != idSelectedLine_
        && !chargeLaLigne(montre))
        return;
    deleteButton_->show();
    // Delete works on several rows; duplicate and edit are offered only for a single one.
    duplicateButton_->setVisible(rangs.size() == 1);
    editButton_->setVisible(rangs.size() == 1);
}

void SecuriteSocialeViewController::periodTypeHasChanged()
{
    // A type without indemnities (typeSansIndemnites) sets the total and the days to 0, disables
    // them, and hides the ALD switch and its label; any other type enables and shows them again.
    const bool sansIndemnites =
        SecuriteSociale::typeSansIndemnites(int(ComboBoxPopUp::selectedIdOf(type_)));
    if (sansIndemnites) {
        totalIJ_->setText(QStringLiteral("0"));
        joursSuspendus_->setText(QStringLiteral("0"));
    }
    totalIJ_->setEnabled(!sansIndemnites);
    joursSuspendus_->setEnabled(!sansIndemnites);
    ald_->setVisible(!sansIndemnites);
    aldLabel_->setVisible(!sansIndemnites);
}

// The end date follows the start date, so a new start gives a one-day period. Example: a start set
// to 10 March also sets the end to 10 March. The end's own handler is blocked, which is why the
// redraw and the bounding are called here.
void SecuriteSocialeViewController::startDateHasChanged()
{
    {
        const QSignalBlocker bloque(dateFin_);
        dateFin_->setDate(dateDebut_->date());
    }
    calendrier_->setSelectedDate(dateDebut_->date());
    showRangeInCalendar();
    clampSuspendedDays();
}

void SecuriteSocialeViewController::calendarClicked(const QDate &date)
{
    // A click or Return chooses the first day; with Shift held, the last day of the range.
    if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) && date >= dateDebut_->date()) {
        dateFin_->setDate(date);
    } else {
        dateDebut_->setDate(date);
    }
}

void SecuriteSocialeViewController::showRangeInCalendar()
{
    // A null QDate clears the formats of every day, which removes the previous range.
    calendrier_->setDateTextFormat(QDate(), QTextCharFormat());
    const QDate du = dateDebut_->date();
    const QDate au = dateFin_->date();
    // An invalid, reversed, or over-400-day range is left without colour, which also bounds the
    // loop below.
    if (!du.isValid() || !au.isValid() || au < du || du.daysTo(au) > 400)
        return;
    QTextCharFormat plage;
    plage.setBackground(QColor(0xcd, 0xdd, 0xeb));
    for (QDate d = du; d <= au; d = d.addDays(1))
        calendrier_->setDateTextFormat(d, plage);
}

void SecuriteSocialeViewController::clampSuspendedDays()
{
    // Whole days, kept within the period while the user types.
    bool ok = false;
    // Text that is not a number is left as typed.
    const int saisis = joursSuspendus_->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    const int jours = qMax(0, SecuriteSociale::nombreDeJours(dateDebut_->date(), dateFin_->date()));
    // Example: for a period that nombreDeJours counts as 10 days, 15 becomes 10 and -3 becomes 0.
    // A negative day count is first raised to 0.
    const int borne = qBound(0, saisis, jours);
    if (borne != saisis)
        joursSuspendus_->setText(QString::number(borne));
}

// saisie_ runs enregistreLeFormulaire; its result is what save returns.
bool SecuriteSocialeViewController::save() { return saisie_->enregistre(); }

QWidget *SecuriteSocialeViewController::champNomme(const QString &nom) const
{
    // A refusal that names "Au", "Jours suspendus" or "Total des I.J." is matched to that control
    // here.
    return champrefuse::nomme(nom, {{QStringLiteral("Au"), dateFin_},
                                    {QStringLiteral("Jours suspendus"), joursSuspendus_},
                                    {QStringLiteral("Total des I.J."), totalIJ_}});
}

// The dates are checked first, then the open file, then the core save with the current state
// (Ajout or Modif) and idSelectedLine_. A Refuse or Echec status shows an alert tied to the named
// field and keeps the form as it is; success reloads the list and closes the form.
bool SecuriteSocialeViewController::enregistreLeFormulaire()
{
    if (!ChampDate::valables({dateDebut_, dateFin_}))
        return false;
    if (!hasFile()) {
        habillage::alerte(securitesociale::titreDesAlertes(), habillage::aucunFichier(), this);
        return false;
    }
    const securitesociale::Resultat r = securitesociale::save(
        file(), etatEditionDonnees_, idSelectedLine_,
        formulaire(dateDebut_, dateFin_, type_, note_, rembourse_, rembourseMutuelle_, ald_, joursSuspendus_, totalIJ_));
    if (r.statut == securitesociale::Resultat::Refuse || r.statut == securitesociale::Resultat::Echec) {
        habillage::alerte(r.titre, r.message, this, champNomme(r.champ));
        return false;
    }
    periodHasChanged(nullptr);
    cancelEditionMode();
    return true;
}

// Follows the same steps as enregistreLeFormulaire, but calls securitesociale::duplicate with no
// edit state or id, and judges success by r.ecrit() instead of by the status.
void SecuriteSocialeViewController::duplicate()
{
    // A copy of what the form holds, written as the form's own save is.
    saisie_->enregistre([this] {
        if (!ChampDate::valables({dateDebut_, dateFin_}))
            return false;
        if (!hasFile()) {
            habillage::alerte(securitesociale::titreDesAlertes(), habillage::aucunFichier(), this);
            return false;
        }
        const securitesociale::Resultat r = securitesociale::duplicate(
            file(), formulaire(dateDebut_, dateFin_, type_, note_, rembourse_, rembourseMutuelle_, ald_,
                               joursSuspendus_, totalIJ_));
        if (!r.ecrit()) {
            habillage::alerte(r.titre, r.message, this, champNomme(r.champ));
            return false;
        }
        // After the copy is written, the list is read again and the form closes, as after a save.
        periodHasChanged(nullptr);
        cancelEditionMode();
        return true;
    });
}
