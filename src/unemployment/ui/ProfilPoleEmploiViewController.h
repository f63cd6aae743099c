#pragma once
// The employment-agency pane of the profile window: the agency identifier and
// password (kept in the credential store, shown masked), the validated daily
// rate, the validated reference daily wage (rights opened before 1 April 2007
// only) and the professional-expense deduction with its renunciation switch.
// Each field is written when its editing ends. A button brings up the in-app
// browser for the agency and closes the profile window.

#include "kit/ToolbarPanedWindow.h"

#include <QIcon>
#include <QString>


class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RVSwitch;
class filesProtocol;

class ProfilPoleEmploiViewController : public ToolbarPane {
    Q_OBJECT
public:
    explicit ProfilPoleEmploiViewController(QWidget *parent = nullptr);
    ~ProfilPoleEmploiViewController() override;

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    // The shell, which opens the in-app browser on the agency's site.
    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    void setToolbarItemImage(const QIcon &icon) { icone_ = icon; }

    QString identifier() const override { return QStringLiteral("ProfilPoleEmploiViewController"); }
    QIcon toolbarItemImage() const override { return icone_; }
    QString toolbarItemLabel() const override { return QStringLiteral("Pôle Emploi"); }
    void commitEditing() override;

    void saveFall();
    void fallRenunciation();
    void openPeWebsite();

    QLineEdit *PeId() const { return PeId_; }
    QLineEdit *PePassword() const { return PePassword_; }
    QLineEdit *allocation() const { return allocation_; }
    QLineEdit *SRJ() const { return SRJ_; }
    QLabel *SrjLabel() const { return SrjLabel_; }
    QComboBox *fall() const { return fall_; }
    RVSwitch *isFallRenunciation() const { return isFallRenunciation_; }
    QPushButton *PeWebSite() const { return PeWebSite_; }

protected:
    void loadView() override;

private:
    void debutEdition(QLineEdit *champ);
    void finEdition(QLineEdit *champ);
    bool enregistre(QLineEdit *champ);
    void alerte(const QString &message, bool information = false);
    void renonciationSelonLeTaux();

    QString file_;
    filesProtocol *delegateFiles_ = nullptr;
    QIcon icone_;
    QLineEdit *enEdition_ = nullptr;

    QLineEdit *PeId_ = nullptr;
    QLineEdit *PePassword_ = nullptr;
    QLineEdit *allocation_ = nullptr;
    QLineEdit *SRJ_ = nullptr;
    QLabel *SrjLabel_ = nullptr;
    QComboBox *fall_ = nullptr;
    RVSwitch *isFallRenunciation_ = nullptr;
    QPushButton *PeWebSite_ = nullptr;
};
