#pragma once
// The civil-status pane of the profile window: names, address, job, civility
// and the user's photo (which the main window's toolbar can show on its
// profile item). Each field is written to the dossier when its editing ends or
// its control changes. The pane also prints the profile sheet, whose sections
// are chosen in its print menu.

#include "app/profile/ProfilePane.h"

#include <functional>
#include <memory>

class ComboBoxPopUp;
class Profil;
class ProfilView;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RVMenuButton;
class RVSwitch;

class EtatCivilViewController : public ProfilePane {
    Q_OBJECT
public:
    explicit EtatCivilViewController(QWidget *parent = nullptr);
    ~EtatCivilViewController() override;

    QString identifier() const override { return QStringLiteral("EtatCivilViewController"); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override { return QStringLiteral("Etat Civil"); }

    // Actions of the pane's controls.
    void saveJob();
    void saveCivility();
    void addPicture();
    void deletePicture();
    void clearPicture() { deletePicture(); }
    void switchPhotoOnProfilButton();
    // Printing: the section menu, one of its items, the sheet itself.
    void showPdfMenu();
    void pdfMenuClick(QAction *item);
    void generatePdf();

    // How the composed sheet is printed; the print dialog unless replaced (tests).
    using SheetPrinter = std::function<bool(const ProfilView &sheet, const QString &jobTitle, QWidget *parent)>;
    void setSheetPrinter(SheetPrinter printer) { sheetPrinter_ = std::move(printer); }

    Profil *profil() const { return profil_.get(); }
    QComboBox *job() const { return job_; }
    QComboBox *civility() const { return civility_; }
    QLineEdit *firstName() const { return firstName_; }
    QLineEdit *lastName() const { return lastName_; }
    QLineEdit *address() const { return address_; }
    QLineEdit *postalCode() const { return postalCode_; }
    QLineEdit *city() const { return city_; }
    QLineEdit *country() const { return country_; }
    QLineEdit *nationality() const { return nationality_; }
    QLineEdit *nickname() const { return nickname_; }
    QLabel *photo() const { return photo_; }
    // The name of the placeholder shown ("profile_man", "profile_woman"), empty while a photo is shown.
    const QString &photoPlaceholder() const { return placeholder_; }
    QMenu *pdfMenu() const { return pdfMenu_; }
    QPushButton *addPictureBttn() const { return addPictureBttn_; }
    QPushButton *clearPictureBttn() const { return clearPictureBttn_; }
    RVSwitch *useImageForProfilButton() const { return useImageForProfilButton_; }

signals:
    // The toolbar's profile item must be drawn again (civility or photo changed).
    void applyToolbarTheme();
    // The photo switch changed.
    void updateProfilButtonWithState(bool state);

protected:
    void loadView() override;

private:
    void showPhoto(const QImage &image);
    void showPlaceholder(bool male);
    void refusedWithoutFile();
    void storeSectionChoice(QAction *item);

    std::unique_ptr<Profil> profil_;
    QComboBox *job_ = nullptr;
    QComboBox *civility_ = nullptr;
    QLineEdit *firstName_ = nullptr;
    QLineEdit *lastName_ = nullptr;
    QLineEdit *address_ = nullptr;
    QLineEdit *postalCode_ = nullptr;
    QLineEdit *city_ = nullptr;
    QLineEdit *country_ = nullptr;
    QLineEdit *nationality_ = nullptr;
    QLineEdit *nickname_ = nullptr;
    QLabel *photo_ = nullptr;
    QString placeholder_;
    QMenu *pdfMenu_ = nullptr;
    RVMenuButton *pdfButton_ = nullptr;
    QPushButton *addPictureBttn_ = nullptr;
    QPushButton *clearPictureBttn_ = nullptr;
    RVSwitch *useImageForProfilButton_ = nullptr;
    SheetPrinter sheetPrinter_;
};
