/*
 * Builds the behaviour pane of the preferences and keeps each control in step with its stored
 * value. loadView creates the Preferences object, lays out the switches, the invoice-prefix list,
 * the update button and the two map fields, reads the stored values into them and only then
 * connects their signals to the save methods. Each save method reads its own control and writes it
 * straight away, either through the Preferences object or through the prefs key functions. The two
 * map fields are always saved together, and the note under them is recomputed from their trimmed
 * text after loading and after each save.
 */
#include "app/preferences/ComportementPrefsViewController.h"

#include "kit/FormRows.h"
#include "kit/PaneImages.h"
#include "kit/controls/RVSwitch.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "contracts/PagesCarte.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ComportementPrefsViewController::ComportementPrefsViewController(QWidget *parent) : ToolbarPane(parent) {}

// The pointers start as null and are set only in loadView, so a pane whose view was never built
// has nothing to disconnect.
ComportementPrefsViewController::~ComportementPrefsViewController()
{
    // A field that has the keyboard ends its editing as the window goes away,
    // when this pane is already half destroyed.
    if (mapScriptAddress_)
        mapScriptAddress_->disconnect(this);
    if (mapKey_)
        mapKey_->disconnect(this);
}

QIcon ComportementPrefsViewController::toolbarItemImage() const
{
    return paneimages::icon(QStringLiteral("comportement.png"));
}

void ComportementPrefsViewController::loadView()
{
    // The Preferences object is made with the view; every save method uses it, so none of them may
    // run before loadView.
    prefs_ = std::make_unique<Preferences>();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 24);
    layout->setSpacing(6);

    // The pointer is taken by reference, so the lambda fills the member itself; the object name
    // lets the switch be found by name.
    auto make = [this](RVSwitch *&control, const char *name) {
        control = new RVSwitch(this);
        control->setObjectName(QLatin1String(name));
    };
    make(openLastFile_, "openLastFile");
    make(showAssistant_, "showAssistant");
    make(showLastTab_, "showLastTab");
    make(equilibrateColumns_, "equilibrateColumns");
    make(showAEReminder_, "showAEReminder");

    layout->addWidget(formrows::sectionTitle(QStringLiteral("Au lancement"), this));
    layout->addWidget(formrows::switchRow(openLastFile_, QStringLiteral("Ouvrir le dernier fichier utilisé"), this));
    layout->addWidget(
        formrows::switchRow(showAssistant_, QStringLiteral("Afficher l'assistant à chaque lancement"), this));
    layout->addWidget(formrows::switchRow(
        showLastTab_, QStringLiteral("Afficher le dernier onglet utilisé plutôt que le tableau de bord"), this));

    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Affichage"), this));
    layout->addWidget(formrows::switchRow(
        equilibrateColumns_, QStringLiteral("Rétablir la largeur d'origine des colonnes des tableaux"), this));
    layout->addWidget(formrows::switchRow(
        showAEReminder_, QStringLiteral("Rappel de l'activité d'auto-entrepreneur"), this));

    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Factures"), this));
    auto *prefixRow = new QHBoxLayout;
    auto *prefixLabel = new QLabel(QStringLiteral("Préfixe des numéros de facture :"), this);
    // The item order is the stored value: index 0 is no prefix, 1 the year, 2 the year and month.
    invoicesPrefix_ = new QComboBox(this);
    invoicesPrefix_->setObjectName(QStringLiteral("invoicesPrefix"));
    invoicesPrefix_->addItems({QStringLiteral("Aucun préfixe"), QStringLiteral("Année (AAAA-)"),
                               QStringLiteral("Année et mois (AAAAMM-)")});
    prefixLabel->setBuddy(invoicesPrefix_);
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(invoicesPrefix_);
    prefixRow->addStretch(1);
    layout->addLayout(prefixRow);

    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Mises à jour"), this));
    auto *updateRow = new QHBoxLayout;
    checkUpdate_ = new QPushButton(QStringLiteral("Vérifier les mises à jour..."), this);
    checkUpdate_->setObjectName(QStringLiteral("checkUpdate"));
    updateRow->addWidget(checkUpdate_);
    updateRow->addStretch(1);
    layout->addLayout(updateRow);

    // Employers: the maps service of the employer map.
    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Carte des employeurs"), this));
    auto *mapForm = new QFormLayout;
    mapScriptAddress_ = new QLineEdit(this);
    mapScriptAddress_->setObjectName(QStringLiteral("mapScriptAddress"));
    mapScriptAddress_->setPlaceholderText(QStringLiteral("https://"));
    mapKey_ = new QLineEdit(this);
    mapKey_->setObjectName(QStringLiteral("mapKey"));
    // The key belongs to the user's account with the service: never shown.
    mapKey_->setEchoMode(QLineEdit::Password);
    mapForm->addRow(QStringLiteral("Adresse du script de cartes :"), mapScriptAddress_);
    mapForm->addRow(QStringLiteral("Clé du service :"), mapKey_);
    layout->addLayout(mapForm);
    mapNote_ = formrows::note(QString(), this);
    layout->addWidget(mapNote_);
    layout->addStretch(1);

    setMinimumWidth(520);

    // The stored values.
    openLastFile_->setOn(prefs_->litOuvertureFichierAuDemarrage() == 1);
    showAssistant_->setOn(prefs_->litShowAssistant() == 1);
    equilibrateColumns_->setOn(prefs_->litEquilibrerLesColonnes());
    showAEReminder_->setOn(prefs_->litShowAEReminder() == 1);
    const int prefix = prefs_->litInvoicesPrefixIndex();
    // An index outside the list falls back to the first item: a stored 5 with three items selects
    // no prefix, as does a negative one.
    invoicesPrefix_->setCurrentIndex(prefix >= 0 && prefix < invoicesPrefix_->count() ? prefix : 0);
    // This switch and the two map fields go through the prefs key functions, not the Preferences
    // object.
    showLastTab_->setOn(prefs::readBool(QStringLiteral("OpenLastTab")));
    mapScriptAddress_->setText(prefs::readText(QStringLiteral("AdresseScriptCarte")));
    mapKey_->setText(prefs::readText(QStringLiteral("CleCarte")));
    // The note is set from the values just loaded, before the user has typed anything.
    showMapNote();

    // The signals are connected only after the stored values are in place, so loading them saves
    // nothing back.
    connect(openLastFile_, &RVSwitch::action, this, [this](RVSwitch *s) { saveOpenLastFile(s); });
    connect(showAssistant_, &RVSwitch::action, this, [this](RVSwitch *s) { saveShowAssistant(s); });
    connect(showLastTab_, &RVSwitch::action, this, [this](RVSwitch *s) { saveShowLastTab(s); });
    connect(equilibrateColumns_, &RVSwitch::action, this, [this](RVSwitch *s) { saveEquilibrateColumns(s); });
    connect(showAEReminder_, &RVSwitch::action, this, [this](RVSwitch *s) { saveShowAEReminder(s); });
    // activated fires only on a choice made by the user, not on the setCurrentIndex above.
    connect(invoicesPrefix_, &QComboBox::activated, this, [this]() { saveInvoicesPrefix(invoicesPrefix_); });
    connect(checkUpdate_, &QPushButton::clicked, this, &ComportementPrefsViewController::checkForUpdatesRequested);
    // Leaving either field saves both, so the address and the key are always stored as a pair.
    connect(mapScriptAddress_, &QLineEdit::editingFinished, this, [this]() { saveMapSettings(mapScriptAddress_); });
    connect(mapKey_, &QLineEdit::editingFinished, this, [this]() { saveMapSettings(mapKey_); });
}

// Both values are trimmed before they are stored, and both keys are written whichever field
// finished editing.
void ComportementPrefsViewController::saveMapSettings(QObject *)
{
    const ConfigurationCarte configuration{mapScriptAddress_->text().trimmed(), mapKey_->text().trimmed()};
    prefs::writeText(QStringLiteral("AdresseScriptCarte"), configuration.adresseScript);
    prefs::writeText(QStringLiteral("CleCarte"), configuration.cle);
    showMapNote();
}

void ComportementPrefsViewController::showMapNote()
{
    const ConfigurationCarte configuration{mapScriptAddress_->text().trimmed(), mapKey_->text().trimmed()};
    if (configuration.estConfiguree())
        mapNote_->setText(QStringLiteral("Les employeurs sont situés sur la carte de ce service."));
    else if (!configuration.adresseScript.isEmpty()
             && !configuration.adresseScript.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        mapNote_->setText(QStringLiteral("L'adresse du script doit commencer par « https:// » : la carte n'est pas "
                                         "affichée."));
    else
        mapNote_->setText(QStringLiteral("Sans adresse ni clé, la carte des employeurs n'est pas affichée."));
}

void ComportementPrefsViewController::saveOpenLastFile(QObject *)
{
    // The switch is stored as 1 when on and 0 when off, the values loadView compares with 1.
    prefs_->enregistreOuvertureFichierAuDemarrage(openLastFile_->isOn() ? 1 : 0);
}

void ComportementPrefsViewController::saveShowAssistant(QObject *)
{
    prefs_->enregistreShowAssistant(showAssistant_->isOn() ? 1 : 0);
}

void ComportementPrefsViewController::saveShowLastTab(QObject *)
{
    // Stored as a plain boolean under the same key loadView reads.
    prefs::writeBool(QStringLiteral("OpenLastTab"), showLastTab_->isOn());
}

void ComportementPrefsViewController::saveEquilibrateColumns(QObject *)
{
    // Unlike the other switches, this one is stored as a boolean and read back without comparing
    // with 1.
    prefs_->enregistreEquilibrerLesColonnes(equilibrateColumns_->isOn());
}

void ComportementPrefsViewController::saveShowAEReminder(QObject *)
{
    prefs_->enregistreShowAEReminder(showAEReminder_->isOn() ? 1 : 0);
}

void ComportementPrefsViewController::saveInvoicesPrefix(QObject *)
{
    // The stored number is the list position, from 0 to 2.
    prefs_->enregistreInvoicesPrefix(invoicesPrefix_->currentIndex());
}
