/*
 * Builds the administrative pane of the profile window and fills it from the dossier. loadView
 * creates one text field per identifier, each given a saver that calls the matching Profil setter
 * through profil_. It lays the fields out in two group boxes, then creates profil_ and, only when
 * a dossier is open, copies the stored values into the fields from a separately read record.
 * openCsWebsite flushes any pending edit, hands the in-app browser the leave fund's destination
 * and the stored login, shows it and then closes the profile window.
 */
#include "app/profile/CoordAdministrativesViewController.h"

#include "kit/WindowPlacement.h"
#include "app/browser/LoginFill.h"
#include "app/browser/WebBrowserWindowController.h"
#include "kit/controls/RVBSButtonCell.h"
#include "app/profile/ProfileImages.h"
#include "base/Profil.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CoordAdministrativesViewController::CoordAdministrativesViewController(QWidget *parent) : ProfilePane(parent)
{
    setObjectName(identifier());
}

CoordAdministrativesViewController::~CoordAdministrativesViewController() = default;

QIcon CoordAdministrativesViewController::toolbarItemImage() const
{
    return profileimages::icon(QStringLiteral("administratif.png"));
}

void CoordAdministrativesViewController::loadView()
{
    setFixedWidth(PaneWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 16);
    outer->setSpacing(12);

    // Turns a Profil setter into a text saver. The inner lambda looks up profil_ each time it
    // runs, not when it is made, so the fields may be built here before profil_ is created at the
    // end of this method, as long as no save runs before then.
    auto bind = [this](bool (Profil::*save)(const QString &)) {
        return [this, save](const QString &text) { return (profil_.get()->*save)(text); };
    };
    CsNumber_ = textField(QStringLiteral("CsNumber"), bind(&Profil::saveCsNumber));
    CsPassword_ = passwordField(QStringLiteral("CsPassword"), bind(&Profil::saveCsPassword));
    SsNumber_ = textField(QStringLiteral("SsNumber"), bind(&Profil::saveSsNumber));
    identityCardNumber_ = textField(QStringLiteral("identityCardNumber"), bind(&Profil::saveIdentityCardNumber));
    drivingLicenceNumber_ = textField(QStringLiteral("drivingLicenceNumber"), bind(&Profil::saveDrivingLicenceNumber));
    GusoId_ = textField(QStringLiteral("GusoId"), bind(&Profil::saveGusoId));
    AudiensId_ = textField(QStringLiteral("AudiensId"), bind(&Profil::saveAudiensId));
    sacemNumber_ = textField(QStringLiteral("sacemNumber"), bind(&Profil::saveSacemNumber));
    RibEstablishment_ = textField(QStringLiteral("RibEstablishment"), bind(&Profil::saveRibEstablishment));
    RibDesk_ = textField(QStringLiteral("RibDesk"), bind(&Profil::saveRibDesk));
    RibAccountNumber_ = textField(QStringLiteral("RibAccountNumber"), bind(&Profil::saveRibAccount));
    RibKey_ = textField(QStringLiteral("RibKey"), bind(&Profil::saveRibKey));
    RibIban_ = textField(QStringLiteral("RibIban"), bind(&Profil::saveRibIban));

    auto *bodies = new QGroupBox(QStringLiteral("Organismes et documents"), this);
    QFormLayout *form = makeForm();
    bodies->setLayout(form);
    form->addRow(QStringLiteral("No Congés Spectacles"), CsNumber_);
    auto *website = new RVBSButtonCell(QStringLiteral("Ouvrir le site"), this);
    website->setObjectName(QStringLiteral("csWebsite"));
    website->setStyle(QStringLiteral("Primary"));
    website->setMinimumSize(120, 24);
    csWebsite_ = website;
    // The password field takes the row's spare width (stretch 1), while the site button keeps its
    // minimum size of 120 by 24 beside it.
    auto *passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(8);
    passwordRow->addWidget(CsPassword_, 1);
    passwordRow->addWidget(csWebsite_);
    form->addRow(QStringLiteral("Mot de passe"), passwordRow);
    form->addRow(QStringLiteral("No Sécurité Sociale"), SsNumber_);
    form->addRow(QStringLiteral("No Carte d'identité"), identityCardNumber_);
    form->addRow(QStringLiteral("No Permis de conduire"), drivingLicenceNumber_);
    form->addRow(QStringLiteral("No Guso"), GusoId_);
    form->addRow(QStringLiteral("No Audiens"), AudiensId_);
    form->addRow(QStringLiteral("No SACEM"), sacemNumber_);
    outer->addWidget(bodies);

    auto *bank = new QGroupBox(QStringLiteral("Relevé d'identité bancaire"), this);
    QFormLayout *bankForm = makeForm();
    bank->setLayout(bankForm);
    // The four bank codes share one form row. Stretches 2, 2, 4 and 1 split its width, so the
    // account field gets twice the width of the bank or desk field, and the key, also held to 50
    // pixels, gets the least.
    auto *codes = new QHBoxLayout;
    codes->setSpacing(8);
    RibEstablishment_->setPlaceholderText(QStringLiteral("Banque"));
    RibDesk_->setPlaceholderText(QStringLiteral("Guichet"));
    RibAccountNumber_->setPlaceholderText(QStringLiteral("Compte"));
    RibKey_->setPlaceholderText(QStringLiteral("Clé"));
    RibKey_->setMaximumWidth(50);
    codes->addWidget(RibEstablishment_, 2);
    codes->addWidget(RibDesk_, 2);
    codes->addWidget(RibAccountNumber_, 4);
    codes->addWidget(RibKey_, 1);
    bankForm->addRow(QStringLiteral("Banque, guichet, compte, clé"), codes);
    bankForm->addRow(QStringLiteral("IBAN"), RibIban_);
    outer->addWidget(bank);

    connect(csWebsite_, &QPushButton::clicked, this, &CoordAdministrativesViewController::openCsWebsite);

    // profil_ is created even when no dossier is open, so the field savers always have a record
    // object to call; the fields then simply stay empty.
    profil_ = std::make_unique<Profil>(recordPath());
    if (!hasFile())
        return;
    // The stored values come from a second Profil made by initDepuisLaTableV4 from the same record
    // path, not from profil_.
    const auto read = Profil::initDepuisLaTableV4(recordPath());
    setFieldText(CsNumber_, read->identifiantCongesSpectacles());
    setFieldText(CsPassword_, read->csPassword());
    setFieldText(SsNumber_, read->nir());
    setFieldText(identityCardNumber_, read->noCarteIdentite());
    setFieldText(drivingLicenceNumber_, read->noPermisDeConduire());
    setFieldText(GusoId_, read->identifiantGuso());
    setFieldText(AudiensId_, read->identifiantAudiens());
    setFieldText(RibEstablishment_, read->ribEtablissement());
    setFieldText(RibDesk_, read->ribGuichet());
    setFieldText(RibAccountNumber_, read->ribCompte());
    setFieldText(RibKey_, read->ribCle());
    setFieldText(RibIban_, read->ribIban());
    setFieldText(sacemNumber_, read->sacemNumber());
}

void CoordAdministrativesViewController::openCsWebsite()
{
    // What is being typed reaches the dossier before the browser reads it.
    commitEditing();
    // With no browser available the method stops here, and the profile window stays open.
    WebBrowserWindowController *browser = this->browser();
    if (!browser)
        return;
    // The destination and the login read from the open dossier are handed over before the window
    // is shown and before its start page is loaded.
    browser->setDestination(loginfill::conges());
    browser->setLoginFromProfile(file());
    QWidget *profileWindow = window();
    browser->present(profileWindow, windowplacement::FloatingLevel);
    browser->loadStartPageIfElsewhere();
    // When the pane has no separate top-level window, window() returns the pane itself, and the
    // pane is then left open rather than closing itself.
    if (profileWindow && profileWindow != this)
        profileWindow->close();
}
