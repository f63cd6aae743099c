#pragma once
// The personal-information pane of the profile window: birth date and place,
// telephone numbers, e-mail and web site, dependent children, the
// withholding-tax rate and the vehicle of the mileage allowance, each written
// to the dossier when its editing ends or its control changes; and the user's
// switch for the 60-year age limit (a preference).

#include "app/profile/ProfilePane.h"

#include <memory>

class ChampDate;
class Preferences;
class Profil;
class QComboBox;
class QLineEdit;
class QPushButton;
class RVSwitch;

class InfosPersosViewController : public ProfilePane {
    Q_OBJECT
public:
    explicit InfosPersosViewController(QWidget *parent = nullptr);
    ~InfosPersosViewController() override;

    QString identifier() const override { return QStringLiteral("InfosPersosViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Infos persos"); }

    // The stored vehicle values of the pop-ups' positions, and back (-1 when a
    // stored value has no position).
    static int vehicleTypeForPosition(int position);
    static int positionForVehicleType(int stored);
    static int vehiclePowerForPosition(int position);
    static int positionForVehiclePower(int stored);
    // The number a children text starts with (0 when it starts with none).
    static int childrenValue(const QString &text);
    // Why that number is refused (below 0, or more children than the dossier
    // would open with); empty when it is not.
    static QString childrenRefusal(const QString &text);
    // The rate a text starts with, with a comma or a point (0 when none).
    static double rateValue(const QString &text);
    // Why that rate is refused (below 0 or above 100 %, which the dossier
    // would not open with); empty when it is not.
    static QString rateRefusal(const QString &text);

    // Actions of the pane's controls.
    void saveDob();
    void saveLimit60years();
    void saveVehicleType();
    void saveVehiclePower();
    void soon();

    Profil *profil() const { return profil_.get(); }
    Preferences *prefs() const { return prefs_.get(); }
    ChampDate *dob() const { return dob_; }
    QLineEdit *placeOfBirth() const { return placeOfBirth_; }
    QLineEdit *mobilePhone() const { return mobilePhone_; }
    QLineEdit *landline() const { return landline_; }
    QLineEdit *email() const { return email_; }
    QLineEdit *fax() const { return fax_; }
    QLineEdit *website() const { return website_; }
    QLineEdit *children() const { return children_; }
    QLineEdit *pas() const { return pas_; }
    QComboBox *vehicleType() const { return vehicleType_; }
    QComboBox *vehiclePower() const { return vehiclePower_; }
    RVSwitch *is60yearsLimited() const { return is60yearsLimited_; }

protected:
    void loadView() override;

private:
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Profil> profil_;
    ChampDate *dob_ = nullptr;
    QLineEdit *placeOfBirth_ = nullptr;
    QLineEdit *mobilePhone_ = nullptr;
    QLineEdit *landline_ = nullptr;
    QLineEdit *email_ = nullptr;
    QLineEdit *fax_ = nullptr;
    QLineEdit *website_ = nullptr;
    QLineEdit *children_ = nullptr;
    QLineEdit *pas_ = nullptr;
    QComboBox *vehicleType_ = nullptr;
    QComboBox *vehiclePower_ = nullptr;
    RVSwitch *is60yearsLimited_ = nullptr;
    QPushButton *soonButton_ = nullptr;
    bool loading_ = false;
};
