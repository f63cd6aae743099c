/*
 * The security pane builds its controls in loadView and fills them from the stored preferences.
 * Only then does it connect them, so loading writes nothing back. Each connected control calls one
 * save method, which writes its own preference at once. Two parts depend on the open dossier:
 * rempliDelais fills the unpaid-contract delays from a Ruvedovazavu made for dossier(), and
 * prefsFichierSauvegarde builds the sample backup name from a Preferences made for it. setFile
 * runs both again when the dossier changes.
 */
#include "app/preferences/SecurityPrefsViewController.h"

#include "kit/FormRows.h"
#include "kit/PaneImages.h"
#include "kit/controls/RVSwitch.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Ruvedovazavu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

SecurityPrefsViewController::SecurityPrefsViewController(QWidget *parent) : ToolbarPane(parent) {}

SecurityPrefsViewController::~SecurityPrefsViewController()
{
    // A field that has the keyboard ends its editing as the window goes away,
    // when this pane is already half destroyed.
    if (saveDaysNb_)
        saveDaysNb_->disconnect(this);
}

QIcon SecurityPrefsViewController::toolbarItemImage() const { return paneimages::icon(QStringLiteral("security.png")); }

// An invalid today_, as after default construction, means the real current date. setToday with a
// valid date fixes the two date samples built in loadView.
QDate SecurityPrefsViewController::today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

// An empty path, a folder or a path to nothing all give an empty string, which the callers then
// pass to Ruvedovazavu and Preferences.
QString SecurityPrefsViewController::dossier() const
{
    // Only an existing dossier is opened: a record object would create a missing file.
    return !file_.isEmpty() && QFileInfo(file_).isFile() ? file_ : QString();
}

void SecurityPrefsViewController::setFile(const QString &file)
{
    file_ = file;
    // Before loadView the controls are null. loadView itself reads file_ through dossier(), so
    // storing the path is enough.
    if (!isViewLoaded())
        return;
    rempliDelais();
    // This is the same refresh as at the end of loadView: a null sender only rebuilds the sample
    // name for the new dossier.
    prefsFichierSauvegarde(nullptr);
}

void SecurityPrefsViewController::loadView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 24);
    layout->setSpacing(6);

    // The switches are made first because the row builders below take them.
    auto makeSwitch = [this](RVSwitch *&control, const char *name) {
        control = new RVSwitch(this);
        control->setObjectName(QLatin1String(name));
    };
    makeSwitch(alertsActivated_, "alertsActivated");
    makeSwitch(saveActivated_, "saveActivated");
    makeSwitch(savePrefix_, "savePrefix");
    makeSwitch(saveName_, "saveName");
    makeSwitch(saveDate_, "saveDate");

    // Alerts
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Alertes"), this));
    layout->addWidget(formrows::switchRow(alertsActivated_, QStringLiteral("Activer les alertes"), this));
    auto *daysRow = new QHBoxLayout;
    alertsFrom_ = new QComboBox(this);
    alertsFrom_->setObjectName(QStringLiteral("alertsFrom"));
    alertsTo_ = new QComboBox(this);
    alertsTo_->setObjectName(QStringLiteral("alertsTo"));
    // Each item's text equals its day, so the stored day is found by text. Day 15 selects index
    // 14, and a stored day outside 1 to 31 finds nothing and leaves no selection.
    for (int day = 1; day <= 31; ++day) {
        alertsFrom_->addItem(QString::number(day));
        alertsTo_->addItem(QString::number(day));
    }
    daysRow->addWidget(new QLabel(QStringLiteral("Actualisation mensuelle : alerte du"), this));
    daysRow->addWidget(alertsFrom_);
    daysRow->addWidget(new QLabel(QStringLiteral("au"), this));
    daysRow->addWidget(alertsTo_);
    daysRow->addWidget(new QLabel(QStringLiteral("de chaque mois"), this));
    daysRow->addStretch(1);
    layout->addLayout(daysRow);
    auto *rateRow = new QHBoxLayout;
    contractsAlertRate_ = new QComboBox(this);
    contractsAlertRate_->setObjectName(QStringLiteral("contractsAlertRate"));
    contractsAlertRate_->setMinimumContentsLength(8);
    rateRow->addWidget(new QLabel(QStringLiteral("Contrat non payé : alerte"), this));
    rateRow->addWidget(contractsAlertRate_);
    rateRow->addWidget(new QLabel(QStringLiteral("après la fin du contrat"), this));
    rateRow->addStretch(1);
    layout->addLayout(rateRow);

    // Backups
    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Sauvegardes"), this));
    auto *reminderRow = new QHBoxLayout;
    reminderRow->setSpacing(6);
    reminderRow->addWidget(
        formrows::switchRow(saveActivated_, QStringLiteral("Proposer une copie de sauvegarde tous les"), this));
    saveDaysNb_ = new QSpinBox(this);
    saveDaysNb_->setObjectName(QStringLiteral("saveDaysNb"));
    // With keyboard tracking off, valueChanged fires only when typing is committed, so typing 30
    // does not first store 3.
    saveDaysNb_->setRange(0, 9999);
    saveDaysNb_->setKeyboardTracking(false);
    reminderRow->addWidget(saveDaysNb_);
    reminderRow->addWidget(new QLabel(QStringLiteral("jours"), this));
    reminderRow->addStretch(1);
    layout->addLayout(reminderRow);

    saveBox_ = new QGroupBox(this);
    saveBox_->setObjectName(QStringLiteral("saveBox"));
    auto *boxLayout = new QVBoxLayout(saveBox_);
    boxLayout->setSpacing(4);
    boxLayout->addWidget(formrows::switchRow(savePrefix_, QStringLiteral("Commencer le nom par « Tramelo »"), saveBox_));
    boxLayout->addWidget(formrows::switchRow(saveName_, QStringLiteral("Ajouter le nom de l'utilisateur"), saveBox_));
    boxLayout->addWidget(formrows::switchRow(saveDate_, QStringLiteral("Ajouter la date du jour"), saveBox_));
    auto *orderRow = new QHBoxLayout;
    saveDateFormat_ = new QComboBox(saveBox_);
    saveDateFormat_->setObjectName(QStringLiteral("saveDateFormat"));
    orderRow->addWidget(new QLabel(QStringLiteral("Forme de la date :"), saveBox_));
    orderRow->addWidget(saveDateFormat_);
    orderRow->addStretch(1);
    boxLayout->addLayout(orderRow);
    layout->addWidget(saveBox_);

    // The list of files
    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Liste des fichiers"), this));
    deleteAlerts_ = new QCheckBox(QStringLiteral("Demander avant de retirer un fichier de la liste"), this);
    deleteAlerts_->setObjectName(QStringLiteral("deleteAlerts"));
    layout->addWidget(deleteAlerts_);
    layout->addStretch(1);
    setMinimumWidth(560);

    // The stored values.
    Preferences prefs;
    alertsActivated_->setOn(prefs.litActivationDesAlertes());
    alertsFrom_->setCurrentIndex(alertsFrom_->findText(QString::number(prefs.litAlerteActualisationDebut())));
    alertsTo_->setCurrentIndex(alertsTo_->findText(QString::number(prefs.litAlerteActualisationFin())));
    rempliDelais();

    const QDate day = today();
    saveDateFormat_->clear();
    // Month and day are padded to two digits: month 3 and day 5 become 03 and 05, so this item
    // ends with 0305 and the next one begins with 0503. Position 0 is therefore year first and
    // position 1 is day first.
    saveDateFormat_->addItem(QStringLiteral("%1%2%3")
                                 .arg(day.year())
                                 .arg(day.month(), 2, 10, QLatin1Char('0'))
                                 .arg(day.day(), 2, 10, QLatin1Char('0')));
    saveDateFormat_->addItem(QStringLiteral("%1%2%3")
                                 .arg(day.day(), 2, 10, QLatin1Char('0'))
                                 .arg(day.month(), 2, 10, QLatin1Char('0'))
                                 .arg(day.year()));
    const int order = prefs.litSaveDateFormat();
    // The stored value is the position in this list, and anything but 0 or 1 leaves no selection.
    saveDateFormat_->setCurrentIndex(order >= 0 && order < saveDateFormat_->count() ? order : -1);

    saveActivated_->setOn(prefs::readBool(QStringLiteral("Configuration_FichierSauvegardeAuto")));
    savePrefix_->setOn(prefs::readBool(QStringLiteral("Configuration_FichierSauvegardePrefixe")));
    saveName_->setOn(prefs::readBool(QStringLiteral("Configuration_FichierSauvegardeNom")));
    saveDate_->setOn(prefs::readBool(QStringLiteral("Configuration_FichierSauvegardeDate")));
    deleteAlerts_->setChecked(prefs::readBool(QStringLiteral("Preferences_DeleteAlerts")));
    saveDaysNb_->setValue(prefs.litSauvegardeJours());
    // This runs after the switches are set, since the sample name is built from their current
    // states.
    prefsFichierSauvegarde(nullptr);

    connect(alertsActivated_, &RVSwitch::action, this, [this](RVSwitch *s) { saveAlertsActivated(s); });
    // QComboBox::activated fires for user choices only, not for the setCurrentIndex calls above.
    connect(alertsFrom_, &QComboBox::activated, this, [this]() { saveAlertsFromTo(alertsFrom_); });
    // Both day lists share one saver, which writes the pair together whichever list sent the
    // change.
    connect(alertsTo_, &QComboBox::activated, this, [this]() { saveAlertsFromTo(alertsTo_); });
    connect(contractsAlertRate_, &QComboBox::activated, this, [this]() { saveContractsAlertRate(contractsAlertRate_); });
    connect(saveActivated_, &RVSwitch::action, this, [this](RVSwitch *s) { saveSaveActivated(s); });
    // The three name switches and the date order share prefsFichierSauvegarde, which tells them
    // apart by sender.
    for (RVSwitch *control : {savePrefix_, saveName_, saveDate_})
        connect(control, &RVSwitch::action, this, [this](RVSwitch *s) { prefsFichierSauvegarde(s); });
    connect(saveDateFormat_, &QComboBox::activated, this, [this]() { prefsFichierSauvegarde(saveDateFormat_); });
    connect(deleteAlerts_, &QCheckBox::clicked, this, [this]() { saveDeleteAlerts(deleteAlerts_); });
    connect(saveDaysNb_, &QSpinBox::editingFinished, this, [this]() { controlTextDidEndEditing(saveDaysNb_); });
    // valueChanged covers the arrows and committed typing, and editingFinished covers leaving the
    // field. Both store the current value, so one change can write the same number twice.
    connect(saveDaysNb_, &QSpinBox::valueChanged, this, [this]() { controlTextDidEndEditing(saveDaysNb_); });
}

void SecurityPrefsViewController::rempliDelais()
{
    // With no existing dossier, the Ruvedovazavu gets an empty path.
    Ruvedovazavu intermittent(dossier());
    ComboBoxPopUp menu(contractsAlertRate_);
    intermittent.rempliListeDelais(menu);
    // The stored choice is an index, applied only after the list is filled because the list's
    // length comes from the dossier. An index beyond this dossier's list leaves no selection.
    const int index = Preferences().litContractsAlertRate();
    contractsAlertRate_->setCurrentIndex(index >= 0 && index < contractsAlertRate_->count() ? index : -1);
}

void SecurityPrefsViewController::saveAlertsActivated(QObject *)
{
    Preferences().activationDesAlertes(alertsActivated_->isOn());
}

void SecurityPrefsViewController::saveAlertsFromTo(QObject *)
{
    // Both days are written on every change. Each item's text is a day from 1 to 31, but a list
    // with no selection has empty text, which toInt turns into 0.
    Preferences().enregistreAlerteActuMensuelleDu(alertsFrom_->currentText().toInt(), alertsTo_->currentText().toInt());
}

void SecurityPrefsViewController::saveContractsAlertRate(QObject *)
{
    // The position is stored, not the text, so its meaning follows the order rempliListeDelais
    // gives the list.
    Preferences().enregistreContractsAlertRate(contractsAlertRate_->currentIndex());
}

void SecurityPrefsViewController::saveSaveActivated(QObject *)
{
    // These flags go through prefs::writeBool with the same literal keys that loadView reads.
    // Changing a key in one place only would lose the setting.
    prefs::writeBool(QStringLiteral("Configuration_FichierSauvegardeAuto"), saveActivated_->isOn());
}

void SecurityPrefsViewController::prefsFichierSauvegarde(QObject *sender)
{
    Preferences prefs(dossier());
    // Only the control that sent the call is stored. A null or other sender stores nothing and
    // just refreshes the title.
    if (sender == savePrefix_)
        prefs.enregistreFichierSauvegardePrefixe(savePrefix_->isOn());
    else if (sender == saveName_)
        prefs.enregistreFichierSauvegardeNom(saveName_->isOn());
    else if (sender == saveDate_)
        prefs.enregistreFichierSauvegardeDate(saveDate_->isOn());
    else if (sender == saveDateFormat_)
        prefs.enregistreSaveDateFormat(saveDateFormat_->currentIndex());
    // The sample uses the current state of all three switches as 1 or 0, not only the one just
    // stored.
    const QString sample = prefs.constructionNomFichierSauvegardePrefixe(savePrefix_->isOn() ? 1 : 0,
                                                                         saveName_->isOn() ? 1 : 0,
                                                                         saveDate_->isOn() ? 1 : 0);
    saveBox_->setTitle(QStringLiteral("Copie de sauvegarde (%1)").arg(sample));
}

void SecurityPrefsViewController::saveDeleteAlerts(QObject *)
{
    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), deleteAlerts_->isChecked());
}

void SecurityPrefsViewController::controlTextDidEndEditing(QObject *)
{
    // The spin box range keeps the value within 0 to 9999.
    Preferences().enregistreSauvegardeJours(saveDaysNb_->value());
}
