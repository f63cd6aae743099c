#pragma once
// The self-employed pane of the profile window: whether the user is
// self-employed, the professional category, the activity, the periodicity of
// the declarations, the flat-rate tax option, the SIRET number and the password
// of the declaration portal, each written to the dossier when it changes. It
// also opens the portal in the in-app browser with the stored login.

#include "app/profile/ProfilePane.h"

#include <memory>

class Profil;
class QComboBox;
class QLineEdit;
class QPushButton;
class RVSwitch;

class AutoEntrepreneurViewController : public ProfilePane {
    Q_OBJECT
public:
    explicit AutoEntrepreneurViewController(QWidget *parent = nullptr);
    ~AutoEntrepreneurViewController() override;

    QString identifier() const override { return QStringLiteral("AutoEntrepreneurViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Auto-entrepreneur"); }

    // Stored periodicity of a pop-up position (1 monthly, 3 quarterly, 0 none),
    // and the position of a stored value (-1 when it has none).
    static int periodicityForPosition(int position);
    static int positionForPeriodicity(int stored);

    // Actions of the pane's controls.
    void saveAE();
    void saveAeCategory();
    void saveAeActivity();
    void saveAePeriodicity();
    void saveAeTax();
    // Opens the self-employed portal in the in-app browser, then closes the profile window.
    void openAeWebsite();

    RVSwitch *isAE() const { return isAE_; }
    QComboBox *AeCategory() const { return AeCategory_; }
    QComboBox *AePeriodicity() const { return AePeriodicity_; }
    QComboBox *AeActivity() const { return AeActivity_; }
    RVSwitch *isAETax() const { return isAETax_; }
    QLineEdit *AeSiret() const { return AeSiret_; }
    QLineEdit *AePassword() const { return AePassword_; }
    QPushButton *AeWebsite() const { return AeWebsite_; }

protected:
    void loadView() override;

private:
    std::unique_ptr<Profil> profil_;
    RVSwitch *isAE_ = nullptr;
    QComboBox *AeCategory_ = nullptr;
    QComboBox *AePeriodicity_ = nullptr;
    QComboBox *AeActivity_ = nullptr;
    RVSwitch *isAETax_ = nullptr;
    QLineEdit *AeSiret_ = nullptr;
    QLineEdit *AePassword_ = nullptr;
    QPushButton *AeWebsite_ = nullptr;
};
