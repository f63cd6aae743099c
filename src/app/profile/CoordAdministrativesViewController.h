#pragma once
// The administrative pane of the profile window: the user's identifiers with
// the social bodies of the trade, official documents and bank details, each
// written to the dossier when its editing ends. It also opens the paid-leave
// fund's site in the in-app browser with the stored login.

#include "app/profile/ProfilePane.h"

#include <memory>

class Profil;
class QLineEdit;
class QPushButton;

class CoordAdministrativesViewController : public ProfilePane {
    Q_OBJECT
public:
    explicit CoordAdministrativesViewController(QWidget *parent = nullptr);
    ~CoordAdministrativesViewController() override;

    QString identifier() const override { return QStringLiteral("CoordAdministrativesViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Administratif"); }

    // Opens the leave fund's site in the in-app browser, then closes the profile window.
    void openCsWebsite();

    Profil *profil() const { return profil_.get(); }
    QLineEdit *CsNumber() const { return CsNumber_; }
    QLineEdit *CsPassword() const { return CsPassword_; }
    QLineEdit *SsNumber() const { return SsNumber_; }
    QLineEdit *identityCardNumber() const { return identityCardNumber_; }
    QLineEdit *drivingLicenceNumber() const { return drivingLicenceNumber_; }
    QLineEdit *GusoId() const { return GusoId_; }
    QLineEdit *AudiensId() const { return AudiensId_; }
    QLineEdit *RibEstablishment() const { return RibEstablishment_; }
    QLineEdit *RibDesk() const { return RibDesk_; }
    QLineEdit *RibAccountNumber() const { return RibAccountNumber_; }
    QLineEdit *RibKey() const { return RibKey_; }
    QLineEdit *RibIban() const { return RibIban_; }
    QLineEdit *sacemNumber() const { return sacemNumber_; }
    QPushButton *csWebsite() const { return csWebsite_; }

protected:
    void loadView() override;

private:
    std::unique_ptr<Profil> profil_;
    QLineEdit *CsNumber_ = nullptr;
    QLineEdit *CsPassword_ = nullptr;
    QLineEdit *SsNumber_ = nullptr;
    QLineEdit *identityCardNumber_ = nullptr;
    QLineEdit *drivingLicenceNumber_ = nullptr;
    QLineEdit *GusoId_ = nullptr;
    QLineEdit *AudiensId_ = nullptr;
    QLineEdit *RibEstablishment_ = nullptr;
    QLineEdit *RibDesk_ = nullptr;
    QLineEdit *RibAccountNumber_ = nullptr;
    QLineEdit *RibKey_ = nullptr;
    QLineEdit *RibIban_ = nullptr;
    QLineEdit *sacemNumber_ = nullptr;
    QPushButton *csWebsite_ = nullptr;
};
