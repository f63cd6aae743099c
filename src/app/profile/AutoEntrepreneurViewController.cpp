/*
 * The auto-entrepreneur pane of the profile. loadView builds the controls, connects each to a save
 * slot and creates profil_ for recordPath(). When a dossier file exists, it also reads the stored
 * values through Profil::initDepuisLaTableV4 into the controls. Each slot writes one field through
 * profil_, passes the result to checkWrite and does nothing without a file. Category and activity
 * are stored counting from 1, while list positions start at 0. The periodicity is stored as 1 or 3
 * and shown at positions 0 and 1.
 */
#include "app/profile/AutoEntrepreneurViewController.h"

#include "kit/WindowPlacement.h"
#include "app/browser/LoginFill.h"
#include "app/browser/WebBrowserWindowController.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/RVSwitch.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "app/profile/ProfileImages.h"
#include "base/Functions.h"
#include "base/Profil.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

AutoEntrepreneurViewController::AutoEntrepreneurViewController(QWidget *parent) : ProfilePane(parent)
{
    setObjectName(identifier());
}

AutoEntrepreneurViewController::~AutoEntrepreneurViewController() = default;

QIcon AutoEntrepreneurViewController::toolbarItemImage() const
{
    return profileimages::icon(QStringLiteral("autoentrepreneur_mono.png"));
}

// Position 0 (Mensuelles) gives 1 and position 1 (Trimestrielles) gives 3. Anything else, such as
// -1 for no selection, gives 0.
int AutoEntrepreneurViewController::periodicityForPosition(int position)
{
    switch (position) {
    case 0: return 1;
    case 1: return 3;
    default: return 0;
    }
}

// The inverse mapping: 1 gives 0 and 3 gives 1. Any other stored value gives -1, and loadView then
// keeps the default position.
int AutoEntrepreneurViewController::positionForPeriodicity(int stored)
{
    switch (stored) {
    case 1: return 0;
    case 3: return 1;
    default: return -1;
    }
}

void AutoEntrepreneurViewController::loadView()
{
    setFixedWidth(PaneWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 16);
    QFormLayout *form = makeForm();
    outer->addLayout(form);

    isAE_ = new RVSwitch(this);
    isAE_->setObjectName(QStringLiteral("isAE"));
    isAE_->setFixedSize(38, 20);
    AeCategory_ = new QComboBox(this);
    AeCategory_->setObjectName(QStringLiteral("AeCategory"));
    AeCategory_->addItems(Functions::professionsAE());
    AeActivity_ = new QComboBox(this);
    AeActivity_->setObjectName(QStringLiteral("AeActivity"));
    AeActivity_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AeActivity_->setMinimumContentsLength(20);
    AePeriodicity_ = new QComboBox(this);
    AePeriodicity_->setObjectName(QStringLiteral("AePeriodicity"));
    AePeriodicity_->addItems({QStringLiteral("Mensuelles"), QStringLiteral("Trimestrielles")});
    // Trimestrielles stays shown when no dossier is open or the stored periodicity is unknown.
    AePeriodicity_->setCurrentIndex(1);
    isAETax_ = new RVSwitch(this);
    isAETax_->setObjectName(QStringLiteral("isAETax"));
    isAETax_->setFixedSize(38, 20);
    // The saver lambda reads profil_ only when called, and profil_ is made further down, before
    // loadView returns.
    AeSiret_ = textField(QStringLiteral("AeSiret"), [this](const QString &text) { return profil_->saveAeSiret(text); });
    AePassword_ = passwordField(QStringLiteral("AePassword"),
                                [this](const QString &text) { return profil_->saveAePassword(text); });
    auto *website = new RVBSButtonCell(QStringLiteral("Ouvrir le portail"), this);
    website->setObjectName(QStringLiteral("AeWebsite"));
    website->setStyle(QStringLiteral("Primary"));
    website->setMinimumSize(130, 24);
    AeWebsite_ = website;

    auto switchRow = [this](RVSwitch *control, const QString &text) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(control);
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        row->addWidget(label, 1);
        return row;
    };
    form->addRow(QStringLiteral("Auto-entrepreneur"),
                 switchRow(isAE_, QStringLiteral("J'exerce une activité d'auto-entrepreneur")));
    form->addRow(QStringLiteral("Catégorie"), AeCategory_);
    form->addRow(QStringLiteral("Activité"), AeActivity_);
    form->addRow(QStringLiteral("Déclarations"), AePeriodicity_);
    form->addRow(QStringLiteral("Versement libératoire"),
                 switchRow(isAETax_, QStringLiteral("Prélèvement libératoire de l'impôt sur le revenu")));
    form->addRow(QStringLiteral("SIRET"), AeSiret_);
    auto *passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(8);
    passwordRow->addWidget(AePassword_, 1);
    passwordRow->addWidget(AeWebsite_);
    form->addRow(QStringLiteral("Mot de passe"), passwordRow);

    connect(isAE_, &RVSwitch::action, this, &AutoEntrepreneurViewController::saveAE);
    connect(isAETax_, &RVSwitch::action, this, &AutoEntrepreneurViewController::saveAeTax);
    connect(AeCategory_, &QComboBox::activated, this, &AutoEntrepreneurViewController::saveAeCategory);
    connect(AeActivity_, &QComboBox::activated, this, &AutoEntrepreneurViewController::saveAeActivity);
    connect(AePeriodicity_, &QComboBox::activated, this, &AutoEntrepreneurViewController::saveAePeriodicity);
    connect(AeWebsite_, &QPushButton::clicked, this, &AutoEntrepreneurViewController::openAeWebsite);

    // profil_ is made even without a file, so the lambdas given to textField and passwordField
    // never meet a null profil_. The slots below test hasFile() before writing.
    profil_ = std::make_unique<Profil>(recordPath());
    if (!hasFile())
        return;
    const auto read = Profil::initDepuisLaTableV4(recordPath());
    // Only a stored 1 turns the switch on; any other value leaves it off.
    isAE_->setOn(read->aeFlag() == 1);
    // A stored category of 3 selects index 2. A value of 0, a negative value or one beyond the
    // list leaves the first item selected.
    if (read->aeCategory() >= 1 && read->aeCategory() <= AeCategory_->count())
        AeCategory_->setCurrentIndex(read->aeCategory() - 1);
    const int periodicity = positionForPeriodicity(read->aePeriodicity());
    if (periodicity >= 0)
        AePeriodicity_->setCurrentIndex(periodicity);
    isAETax_->setOn(read->aeTaxFlag() == 1);
    setFieldText(AeSiret_, read->aeSiret());
    setFieldText(AePassword_, read->aePassword());
    // The activity list starts empty and is filled from the dossier only here, so the stored
    // activity is checked against the list's real length afterwards.
    ComboBoxPopUp activities(AeActivity_);
    Functions::rempliListeActivitesAE(activities, recordPath());
    if (read->aeActivity() >= 1 && read->aeActivity() <= AeActivity_->count())
        AeActivity_->setCurrentIndex(read->aeActivity() - 1);
}

void AutoEntrepreneurViewController::saveAE()
{
    if (hasFile())
        checkWrite(profil_->saveAeFlag(isAE_->isOn() ? 1 : 0));
}

void AutoEntrepreneurViewController::saveAeCategory()
{
    // -1 means nothing is selected, so nothing is stored; otherwise index 0 is stored as 1.
    if (hasFile() && AeCategory_->currentIndex() >= 0)
        checkWrite(profil_->saveAeCategoryId(AeCategory_->currentIndex() + 1));
}

void AutoEntrepreneurViewController::saveAeActivity()
{
    if (hasFile() && AeActivity_->currentIndex() >= 0)
        checkWrite(profil_->saveAeActivity(AeActivity_->currentIndex() + 1));
}

void AutoEntrepreneurViewController::saveAePeriodicity()
{
    // With no selection, periodicityForPosition would receive -1 and store 0.
    if (hasFile())
        checkWrite(profil_->saveAePeriodicity(periodicityForPosition(AePeriodicity_->currentIndex())));
}

void AutoEntrepreneurViewController::saveAeTax()
{
    if (hasFile())
        checkWrite(profil_->saveAeTaxFlag(isAETax_->isOn() ? 1 : 0));
}

void AutoEntrepreneurViewController::openAeWebsite()
{
    // What is being typed reaches the dossier before the browser reads it.
    commitEditing();
    WebBrowserWindowController *browser = this->browser();
    // Without a browser, the profile window stays open.
    if (!browser)
        return;
    browser->setDestination(loginfill::autoEntrepreneur());
    browser->setLoginFromProfile(file());
    QWidget *profileWindow = window();
    browser->present(profileWindow, windowplacement::NormalLevel);
    browser->loadStartPageIfElsewhere();
    // Only a profile window separate from this pane is closed, once the browser is shown. A pane
    // without a parent is its own window and stays open.
    if (profileWindow && profileWindow != this)
        profileWindow->close();
}
