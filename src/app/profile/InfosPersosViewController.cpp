/*
 * Builds the personal-information pane and converts between its controls and the values stored for
 * them. Text fields save through Profil setters via profil_. The children and rate fields first
 * turn their text into numbers with childrenValue and rateValue, and are given refusal functions
 * built on fichiers::refusHorsBornes. The vehicle pop-ups map positions to stored codes in both
 * directions with the static helpers. The birth date saves on every change except while loadView
 * sets it (loading_), and the 60-year limit goes to the user's preferences through prefs_ rather
 * than to the dossier.
 */
#include "app/profile/InfosPersosViewController.h"

#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "app/profile/ProfileImages.h"
#include "base/AppInfo.h"
#include "base/Preferences.h"
#include "base/Profil.h"
#include "datafile/NombresFinis.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Positions of the power pop-up stand for the classes from the highest down.
constexpr int PowerClasses = 7;
// What the pop-ups show before anything is read.
constexpr int DefaultTypePosition = 0;
// Position 2 is the 5 CV class, since position p stands for PowerClasses - p.
constexpr int DefaultPowerPosition = 2;

// Writes a number in French form with as few digits as needed, so 12.5 is shown as "12,5", which
// rateValue reads back as 12.5.
QString frenchNumber(double value) { return QLocale(QLocale::French).toString(value, 'f', QLocale::FloatingPointShortest); }

// The number a text starts with, held at just past an int's range when it has more digits.
qint64 leadingNumber(const QString &text)
{
    // For example, "  42 enfants" gives 42, "-3" gives -3, "abc" gives 0, and "99999999999" stops
    // at 2147483648.
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Capping at INT_MAX + 1 keeps an overlong number just outside an int's range, so callers can
    // tell it from any real count, and it keeps long runs of digits from overflowing qint64.
    constexpr qint64 pastAnInt = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < text.size() && text.at(i).isDigit() && value < pastAnInt; ++i)
        value = std::min(value * 10 + text.at(i).digitValue(), pastAnInt);
    return negative ? -value : value;
}

} // namespace

InfosPersosViewController::InfosPersosViewController(QWidget *parent)
    : ProfilePane(parent), prefs_(std::make_unique<Preferences>())
{
    setObjectName(identifier());
}

InfosPersosViewController::~InfosPersosViewController() = default;

QIcon InfosPersosViewController::toolbarItemImage() const
{
    return profileimages::icon(QStringLiteral("infos_persos.png"));
}

int InfosPersosViewController::vehicleTypeForPosition(int position)
{
    // Positions 0 to 2 (Automobile, Motocyclette, Cyclomoteur) are stored as 1 to 3. Any other
    // position, such as -1 for no selection, stores 0.
    return position >= 0 && position <= 2 ? position + 1 : 0;
}

int InfosPersosViewController::positionForVehicleType(int stored)
{
    // A kind never chosen (0) shows the first entry, the column's default.
    if (stored == 0 || stored == 1)
        return 0;
    // Codes 2 and 3 go back to positions 1 and 2. Any other code gives -1, which loadView takes as
    // leaving the pop-up on its default.
    return stored == 2 || stored == 3 ? stored - 1 : -1;
}

int InfosPersosViewController::vehiclePowerForPosition(int position)
{
    // Position 0 is 7 CV and more and position 6 is 1 CV. Positions outside 0 to 6 store 0.
    return position >= 0 && position < PowerClasses ? PowerClasses - position : 0;
}

int InfosPersosViewController::positionForVehiclePower(int stored)
{
    // A power never chosen (0) shows class 5.
    if (stored == 0)
        return DefaultPowerPosition;
    // Stored 7 gives position 0 and stored 1 gives position 6. Codes outside 0 to 7 give -1, so
    // loadView keeps the default.
    return stored >= 1 && stored <= PowerClasses ? PowerClasses - stored : -1;
}

int InfosPersosViewController::childrenValue(const QString &text)
{
    // An overlong entry comes back from leadingNumber as 2147483648 or its negative and is saved
    // as 0, while "3" saves 3 and "-2" saves -2.
    const qint64 value = leadingNumber(text);
    // A number of children fits an int; more digits than that are not a number of children.
    return std::abs(value) > std::numeric_limits<int>::max() ? 0 : int(value);
}

QString InfosPersosViewController::childrenRefusal(const QString &text)
{
    // The bound check sees the capped number rather than childrenValue's 0. An overlong entry is
    // therefore measured as 2147483648 against fichiers::enfantsMaximum instead of passing as
    // zero.
    return fichiers::refusHorsBornes(QStringLiteral("Enfants à charge"), double(leadingNumber(text)),
                                     fichiers::enfantsMaximum);
}

double InfosPersosViewController::rateValue(const QString &text)
{
    QString number;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number.append(text.at(i++));
    bool separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !separator) {
            separator = true;
            number.append(QLatin1Char('.'));
        } else {
            break;
        }
    }
    // Text with no digits, such as "" or "-", fails to convert and counts as 0.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

QString InfosPersosViewController::rateRefusal(const QString &text)
{
    // The rate is a percentage, so 100 is its upper bound.
    return fichiers::refusHorsBornes(QStringLiteral("Taux de prélèvement à la source"), rateValue(text), 100);
}

void InfosPersosViewController::loadView()
{
    setFixedWidth(PaneWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 16);
    QFormLayout *form = makeForm();
    outer->addLayout(form);

    // The saver looks up profil_ when it runs, so these fields can be built before profil_ is
    // created below.
    auto bind = [this](bool (Profil::*save)(const QString &)) {
        return [this, save](const QString &text) { return (profil_.get()->*save)(text); };
    };
    dob_ = new ChampDate(QStringLiteral("Né(e) le"), this);
    dob_->setObjectName(QStringLiteral("dob"));
    dob_->setMinimumDate(QDate(1900, 1, 1));
    dob_->setMinimumWidth(130);
    placeOfBirth_ = textField(QStringLiteral("placeOfBirth"), bind(&Profil::savePlaceOfBirth));
    landline_ = textField(QStringLiteral("landline"), bind(&Profil::saveLandline));
    mobilePhone_ = textField(QStringLiteral("mobilePhone"), bind(&Profil::saveMobilePhone));
    fax_ = textField(QStringLiteral("fax"), bind(&Profil::saveFax));
    email_ = textField(QStringLiteral("email"), bind(&Profil::saveEmail));
    website_ = textField(QStringLiteral("website"), bind(&Profil::saveWebsite));
    // The children and rate fields save numbers, not text. Their savers convert the text with
    // childrenValue or rateValue, and each field is also given the matching refusal function.
    children_ = textField(
        QStringLiteral("children"), [this](const QString &text) { return profil_->saveChildren(childrenValue(text)); },
        &InfosPersosViewController::childrenRefusal);
    pas_ = textField(
        QStringLiteral("pas"), [this](const QString &text) { return profil_->savePas(rateValue(text)); },
        &InfosPersosViewController::rateRefusal);
    children_->setMaximumWidth(70);
    pas_->setMaximumWidth(70);

    vehicleType_ = new QComboBox(this);
    vehicleType_->setObjectName(QStringLiteral("vehicleType"));
    vehicleType_->addItems({QStringLiteral("Automobile"), QStringLiteral("Motocyclette"), QStringLiteral("Cyclomoteur")});
    vehicleType_->setCurrentIndex(DefaultTypePosition);
    vehiclePower_ = new QComboBox(this);
    vehiclePower_->setObjectName(QStringLiteral("vehiclePower"));
    // The items are built from vehiclePowerForPosition, so the labels read "7 CV et plus", "6 CV"
    // down to "1 CV" in the same order as the stored codes.
    for (int position = 0; position < PowerClasses; ++position) {
        const int power = vehiclePowerForPosition(position);
        vehiclePower_->addItem(power == PowerClasses ? QStringLiteral("%1 CV et plus").arg(power)
                                                     : QStringLiteral("%1 CV").arg(power));
    }
    vehiclePower_->setCurrentIndex(DefaultPowerPosition);

    is60yearsLimited_ = new RVSwitch(this);
    is60yearsLimited_->setObjectName(QStringLiteral("is60yearsLimited"));
    is60yearsLimited_->setFixedSize(38, 20);
    soonButton_ = new QPushButton(QStringLiteral("Pourquoi ?"), this);
    soonButton_->setObjectName(QStringLiteral("soon"));

    auto *birthRow = new QHBoxLayout;
    birthRow->setSpacing(8);
    birthRow->addWidget(dob_);
    birthRow->addWidget(new QLabel(QStringLiteral("à"), this));
    birthRow->addWidget(placeOfBirth_, 1);
    form->addRow(QStringLiteral("Né(e) le"), birthRow);
    form->addRow(QStringLiteral("Téléphone fixe"), landline_);
    form->addRow(QStringLiteral("Téléphone mobile"), mobilePhone_);
    form->addRow(QStringLiteral("Fax"), fax_);
    form->addRow(QStringLiteral("Adresse électronique"), email_);
    form->addRow(QStringLiteral("Site internet"), website_);
    form->addRow(QStringLiteral("Enfants à charge"), children_);
    auto *pasRow = new QHBoxLayout;
    pasRow->setSpacing(8);
    pasRow->addWidget(pas_);
    pasRow->addWidget(new QLabel(QStringLiteral("%"), this));
    pasRow->addWidget(soonButton_);
    pasRow->addStretch(1);
    form->addRow(QStringLiteral("Taux de prélèvement à la source"), pasRow);
    auto *vehicleRow = new QHBoxLayout;
    vehicleRow->setSpacing(8);
    vehicleRow->addWidget(vehicleType_, 1);
    vehicleRow->addWidget(vehiclePower_, 1);
    form->addRow(QStringLiteral("Véhicule"), vehicleRow);
    auto *limitRow = new QHBoxLayout;
    limitRow->setSpacing(10);
    limitRow->addWidget(is60yearsLimited_);
    limitRow->addWidget(new QLabel(QStringLiteral("Limiter le calcul des droits à 60 ans"), this), 1);
    form->addRow(QStringLiteral("Limite d'âge"), limitRow);

    // dateChanged also fires when loadView sets the date, and saveDob ignores it while loading_ is
    // true. The pop-ups use activated, which Qt emits only for a choice by the user, so their
    // setCurrentIndex calls below need no such guard.
    connect(dob_, &ChampDate::dateChanged, this, &InfosPersosViewController::saveDob);
    connect(vehicleType_, &QComboBox::activated, this, &InfosPersosViewController::saveVehicleType);
    connect(vehiclePower_, &QComboBox::activated, this, &InfosPersosViewController::saveVehiclePower);
    connect(is60yearsLimited_, &RVSwitch::action, this, &InfosPersosViewController::saveLimit60years);
    connect(soonButton_, &QPushButton::clicked, this, &InfosPersosViewController::soon);

    // The record through which the pane saves.
    profil_ = std::make_unique<Profil>(recordPath());
    // loading_ stays true until all the controls are filled, which covers both setDate calls
    // below.
    loading_ = true;
    if (hasFile()) {
        // The controls show the profile as the dossier holds it.
        const auto read = Profil::initDepuisLaTableV4(recordPath());
        // A birth date never entered shows today, and is stored only once picked.
        dob_->setDate(read->dateDeNaissance().isValid() ? read->dateDeNaissance() : QDate::currentDate());
        setFieldText(placeOfBirth_, read->lieuDeNaissance());
        setFieldText(mobilePhone_, read->noTelephoneMobile());
        setFieldText(landline_, read->noTelephoneFixe());
        setFieldText(email_, read->email());
        setFieldText(fax_, read->noFax());
        setFieldText(website_, read->website());
        // The rate is shown through frenchNumber, whose output rateValue reads back to the same
        // number.
        setFieldText(children_, QString::number(read->nombreEnfants()));
        setFieldText(pas_, frenchNumber(read->pas()));
        // A code with no position (-1) leaves the pop-up on the default set above.
        const int type = positionForVehicleType(read->vehicleType());
        if (type >= 0)
            vehicleType_->setCurrentIndex(type);
        const int power = positionForVehiclePower(read->vehiclePower());
        if (power >= 0)
            vehiclePower_->setCurrentIndex(power);
    } else {
        dob_->setDate(QDate::currentDate());
    }
    // The age limit is a preference of the user, whatever dossier is open.
    is60yearsLimited_->setOn(prefs_->litLimiteAge() != 0);
    loading_ = false;
}

void InfosPersosViewController::saveDob()
{
    // Without a dossier, a date that is picked is not stored.
    if (loading_ || !hasFile())
        return;
    checkWrite(profil_->saveDob(dob_->date()));
}

// Written to prefs_ as 1 or 0 whether or not a dossier is open.
void InfosPersosViewController::saveLimit60years() { prefs_->enregistreLimiteAge(is60yearsLimited_->isOn() ? 1 : 0); }

void InfosPersosViewController::saveVehicleType()
{
    // A pop-up with no selection (-1) is not saved.
    if (!hasFile() || vehicleType_->currentIndex() < 0)
        return;
    checkWrite(profil_->saveVehicleType(vehicleTypeForPosition(vehicleType_->currentIndex())));
}

void InfosPersosViewController::saveVehiclePower()
{
    if (!hasFile() || vehiclePower_->currentIndex() < 0)
        return;
    // Position 2, for example, is saved as 5.
    checkWrite(profil_->saveVehiclePower(vehiclePowerForPosition(vehiclePower_->currentIndex())));
}

void InfosPersosViewController::soon()
{
    // Opens a page of the application's website in the system browser, not in the in-app browser.
    QDesktopServices::openUrl(QUrl(appinfo::webSite() + QStringLiteral("/psa_why.php")));
}
