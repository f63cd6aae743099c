/*
 * Builds the civil-status pane and reacts to its controls. loadView lays out a photo column, a
 * form of text fields whose savers call Profil setters through profil_, and a print button whose
 * menu holds the print action and six checkable section items kept as preferences. It then fills
 * the job and civility pop-ups and the fields from the dossier, or shows the man placeholder when
 * none is open. The photo slots, saveJob, saveCivility and generatePdf check hasFile first, and
 * photo or civility changes emit applyToolbarTheme. Printing goes through sheetPrinter_, which the
 * constructor sets to printWithDialog.
 */
#include "app/profile/EtatCivilViewController.h"

#include "kit/controls/RVMenuButton.h"
#include "kit/controls/RVSwitch.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/ReportPrinter.h"
#include "app/profile/ProfilView.h"
#include "app/profile/ProfileImages.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "base/Profil.h"
#include "base/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Shown by refusedWithoutFile and generatePdf when no dossier is open.
const QString noFileMessage =
    QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
// Side in pixels of the square photo label. Pictures are scaled to fit 4 pixels less, keeping
// their shape, so a 1000 by 500 photo is shown at 124 by 62.
constexpr int PhotoSide = 128;

// The print menu's section items, at positions 2 to 7 (their tags).
struct Section {
    const char *key;
    const char *title;
};
// The order fixes the tags: entry i gets tag FirstSectionTag + i, so the RIB item, the sixth, has
// tag 7. storeSectionChoice maps a tag back to its entry by subtracting FirstSectionTag.
const Section sections[] = {
    {"Profil_ImpressionsPhoto", "Photo"},
    {"Profil_ImpressionsEtatCivil", "Etat civil"},
    {"Profil_ImpressionsPersonnelles", "Informations personnelles"},
    {"Profil_ImpressionsAdministratives", "Coordonnées administratives"},
    {"Profil_ImpressionsAE", "Auto-entrepreneur"},
    {"Profil_ImpressionsRIB", "Relevé d'identité bancaire"},
};
// Tags 0 and 1 belong to the print action and the separator, which come before the sections in the
// menu.
constexpr int FirstSectionTag = 2;

// Default SheetPrinter. It hands reportprinter::printPage a callback that draws the sheet with the
// printer's painter, at ProfilView's page size, and returns whatever printPage reports.
bool printWithDialog(const ProfilView &sheet, const QString &jobTitle, QWidget *parent)
{
    return reportprinter::printPage([&sheet](QPainter &painter) { sheet.drawRect(painter); },
                                    QSizeF(ProfilView::Width, ProfilView::Height), jobTitle,
                                    QStringLiteral("Relevé d'informations"), parent);
}

} // namespace

EtatCivilViewController::EtatCivilViewController(QWidget *parent) : ProfilePane(parent), sheetPrinter_(printWithDialog)
{
    setObjectName(identifier());
}

EtatCivilViewController::~EtatCivilViewController() = default;

QIcon EtatCivilViewController::toolbarItemImage() const { return profileimages::icon(QStringLiteral("etat_civil.png")); }

void EtatCivilViewController::loadView()
{
    setFixedWidth(PaneWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 16);
    outer->setSpacing(14);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(24);
    outer->addLayout(columns);

    // The photo and its controls.
    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    photo_ = new QLabel(this);
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setFixedSize(PhotoSide, PhotoSide);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setFrameShape(QFrame::StyledPanel);
    left->addWidget(photo_, 0, Qt::AlignHCenter);
    addPictureBttn_ = new QPushButton(QStringLiteral("Choisir..."), this);
    addPictureBttn_->setObjectName(QStringLiteral("addPictureBttn"));
    clearPictureBttn_ = new QPushButton(QStringLiteral("Supprimer"), this);
    clearPictureBttn_->setObjectName(QStringLiteral("clearPictureBttn"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(addPictureBttn_);
    buttons->addWidget(clearPictureBttn_);
    left->addLayout(buttons);
    left->addSpacing(6);
    auto *switchRow = new QHBoxLayout;
    useImageForProfilButton_ = new RVSwitch(this);
    useImageForProfilButton_->setObjectName(QStringLiteral("useImageForProfilButton"));
    useImageForProfilButton_->setFixedSize(38, 20);
    auto *switchLabel = new QLabel(QStringLiteral("Photo dans la barre d'outils"), this);
    switchLabel->setWordWrap(true);
    switchRow->addWidget(useImageForProfilButton_, 0, Qt::AlignVCenter);
    switchRow->addWidget(switchLabel, 1);
    left->addLayout(switchRow);
    left->addStretch(1);
    columns->addLayout(left);

    // The civil-status fields.
    QFormLayout *form = makeForm();
    civility_ = new QComboBox(this);
    civility_->setObjectName(QStringLiteral("civility"));
    job_ = new QComboBox(this);
    job_->setObjectName(QStringLiteral("job"));
    // The saver looks up profil_ when it runs, not when it is bound, so these fields can exist
    // before profil_ is created further down.
    auto bind = [this](bool (Profil::*save)(const QString &)) {
        return [this, save](const QString &text) { return (profil_.get()->*save)(text); };
    };
    firstName_ = textField(QStringLiteral("firstName"), bind(&Profil::saveFirstName));
    lastName_ = textField(QStringLiteral("lastName"), bind(&Profil::saveLastName));
    nickname_ = textField(QStringLiteral("nickname"), bind(&Profil::saveNickname));
    address_ = textField(QStringLiteral("address"), bind(&Profil::saveAddress));
    postalCode_ = textField(QStringLiteral("postalCode"), bind(&Profil::savePostalCode));
    city_ = textField(QStringLiteral("city"), bind(&Profil::saveCity));
    country_ = textField(QStringLiteral("country"), bind(&Profil::saveCountry));
    nationality_ = textField(QStringLiteral("nationality"), bind(&Profil::saveNationality));
    postalCode_->setMaximumWidth(90);
    civility_->setMinimumWidth(90);
    form->addRow(QStringLiteral("Civilité"), civility_);
    form->addRow(QStringLiteral("Prénom"), firstName_);
    form->addRow(QStringLiteral("Nom"), lastName_);
    form->addRow(QStringLiteral("Pseudonyme"), nickname_);
    form->addRow(QStringLiteral("Emploi"), job_);
    form->addRow(QStringLiteral("Adresse"), address_);
    auto *townRow = new QHBoxLayout;
    townRow->setSpacing(8);
    townRow->addWidget(postalCode_);
    townRow->addWidget(city_, 1);
    form->addRow(QStringLiteral("Code postal, commune"), townRow);
    form->addRow(QStringLiteral("Pays"), country_);
    form->addRow(QStringLiteral("Nationalité"), nationality_);
    columns->addLayout(form, 1);

    // Printing the sheet.
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    pdfMenu_ = new QMenu(this);
    pdfMenu_->setObjectName(QStringLiteral("pdfMenu"));
    QAction *print = pdfMenu_->addAction(QStringLiteral("Imprimer le relevé d'informations..."));
    print->setData(0);
    connect(print, &QAction::triggered, this, &EtatCivilViewController::generatePdf);
    // The separator takes tag 1, so that each section item's tag equals its position in the menu.
    pdfMenu_->addSeparator()->setData(1);
    int tag = FirstSectionTag;
    for (const Section &section : sections) {
        QAction *item = pdfMenu_->addAction(QString::fromUtf8(section.title));
        item->setCheckable(true);
        item->setData(tag++);
        // The items show the stored choices.
        item->setChecked(prefs::readBool(QLatin1String(section.key)));
        // For a checkable action, triggered comes after the check state has turned over, so
        // storeSectionChoice reads and stores the new state.
        connect(item, &QAction::triggered, this, [this, item]() { storeSectionChoice(item); });
    }
    pdfButton_ = new RVMenuButton(QStringLiteral("Imprimer"), this);
    pdfButton_->setObjectName(QStringLiteral("pdfButton"));
    pdfButton_->setMenu(pdfMenu_);
    pdfButton_->setMinimumWidth(110);
    auto *bottom = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("Chaque modification est enregistrée dès la fin de sa saisie."), this);
    hint->setStyleSheet(QStringLiteral("color: #6c7680;"));
    bottom->addWidget(hint, 1);
    bottom->addWidget(pdfButton_);
    outer->addLayout(bottom);

    // activated is emitted only when the user picks an entry, so the setCurrentIndex calls at the
    // end of this method do not save anything back.
    connect(job_, &QComboBox::activated, this, &EtatCivilViewController::saveJob);
    connect(civility_, &QComboBox::activated, this, &EtatCivilViewController::saveCivility);
    connect(addPictureBttn_, &QPushButton::clicked, this, &EtatCivilViewController::addPicture);
    connect(clearPictureBttn_, &QPushButton::clicked, this, &EtatCivilViewController::clearPicture);
    connect(useImageForProfilButton_, &RVSwitch::action, this, &EtatCivilViewController::switchPhotoOnProfilButton);

    // The record through which the pane saves.
    profil_ = std::make_unique<Profil>(recordPath());
    // The switch is a preference of the user, whatever dossier is open.
    useImageForProfilButton_->setState(prefs::readBool(QStringLiteral("Profil_IsPhotoOnProfilButton")));
    // The pop-ups list their titles only with a dossier open.
    civility_->clear();
    job_->clear();
    // Without a dossier, the pop-ups stay empty and the man placeholder is shown.
    if (!hasFile()) {
        showPlaceholder(true);
        return;
    }
    ComboBoxPopUp jobs(job_);
    jobs.addItemsWithTitles(Functions::professions());
    ComboBoxPopUp civilities(civility_);
    civilities.addItemsWithTitles(Functions::sexes());

    // The profile as the dossier holds it.
    const auto read = Profil::initDepuisLaTable(recordPath());
    const QImage image = profileimages::readPhoto(read->photoPath());
    // An empty photo path chooses the placeholder from the civility title, and the man image only
    // for exactly "Mr". A stored path whose file cannot be read gives a blank label through
    // showPhoto.
    if (read->photoPath().isEmpty())
        showPlaceholder(read->civiliteLibelle() == QLatin1String("Mr"));
    else
        showPhoto(image);
    // findText returns -1 for a title that is not in the list, which leaves the pop-up with no
    // selection; saveJob and saveCivility then do nothing until a title is picked.
    job_->setCurrentIndex(job_->findText(read->emploiLibelle()));
    civility_->setCurrentIndex(civility_->findText(read->civiliteLibelle()));
    setFieldText(firstName_, read->prenom());
    setFieldText(lastName_, read->nom());
    setFieldText(address_, read->adresse());
    setFieldText(postalCode_, read->codePostal());
    setFieldText(city_, read->commune());
    setFieldText(country_, read->pays());
    setFieldText(nationality_, read->nationalite());
    setFieldText(nickname_, read->pseudonyme());
}

void EtatCivilViewController::showPhoto(const QImage &image)
{
    // Cleared first, even for an unreadable image, so that photoPlaceholder() is empty whenever a
    // stored photo is meant to be shown.
    placeholder_.clear();
    // A photo that cannot be read leaves the view empty; its path stays stored.
    if (image.isNull()) {
        photo_->clear();
        return;
    }
    photo_->setPixmap(QPixmap::fromImage(
        image.scaled(PhotoSide - 4, PhotoSide - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void EtatCivilViewController::showPlaceholder(bool male)
{
    // The name is kept so that photoPlaceholder() reports which of the two images is on screen.
    placeholder_ = male ? QStringLiteral("profile_man") : QStringLiteral("profile_woman");
    photo_->setPixmap(QPixmap::fromImage(profileimages::image(placeholder_).scaled(
        PhotoSide - 4, PhotoSide - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void EtatCivilViewController::saveJob()
{
    if (!hasFile() || job_->currentIndex() < 0)
        return;
    // The pop-up shows titles but the dossier stores an id, found from the title by
    // retrouveEmploiId. checkWrite is given the save's result.
    checkWrite(profil_->saveJobId(profil_->retrouveEmploiId(job_->currentText())));
}

void EtatCivilViewController::saveCivility()
{
    if (!hasFile() || civility_->currentIndex() < 0)
        return;
    checkWrite(profil_->saveCivilityId(profil_->retrouveCiviliteId(civility_->currentText())));
    // The record is read again to learn whether a photo is stored. Only when none is stored does
    // the civility choose the placeholder, and that choice comes from the stored civility through
    // isMaleFromFile, not from the pop-up's text.
    const auto read = Profil::initDepuisLaTable(recordPath());
    if (read->photoPath().isEmpty())
        showPlaceholder(Functions::isMaleFromFile(recordPath()));
    // Emitted whether or not a photo is stored.
    emit applyToolbarTheme();
}

void EtatCivilViewController::refusedWithoutFile()
{
    profil_->alerteAvecTitre(QStringLiteral("Mise à jour du profil"), noFileMessage, QStringLiteral("Fermer"),
                             QString(), Presenter::Warning, this);
}

void EtatCivilViewController::addPicture()
{
    if (!hasFile()) {
        refusedWithoutFile();
        return;
    }
    // A missing Pictures folder would leave its name in the panel's name box.
    QString depart = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(depart).isDir())
        depart = QDir::homePath();
    const QString chosen =
        Presenter::current().openFile(QStringLiteral("Choisir une photo"), depart, {QStringLiteral("jpg")}, this);
    // An empty path means the panel was cancelled, and nothing changes.
    if (chosen.isEmpty())
        return;
    // Only a picture that can be shown is kept: nothing is stored otherwise.
    QImageReader reader(chosen);
    // Both the name and the content are checked. "portrait.JPG" passes the case-insensitive test
    // but "portrait.jpeg" does not, and a .jpg file that QImageReader cannot decode is refused
    // too.
    if (!chosen.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || !reader.canRead()) {
        Functions::alerteAvecTitre(QStringLiteral("Mise à jour du profil"),
                                   QStringLiteral("Le fichier choisi n'est pas une image JPEG lisible."),
                                   QStringLiteral("Fermer"), QString(), Presenter::Warning, this);
        return;
    }
    // If the dossier does not take the photo, the picture on screen stays as it was and the
    // toolbar is not signalled.
    if (!profil_->ajouteUnePhoto(chosen)) {
        reportFailedWrite();
        return;
    }
    // The view is drawn from the chosen file rather than read back from the dossier.
    showPhoto(profileimages::readPhoto(chosen));
    emit applyToolbarTheme();
}

void EtatCivilViewController::deletePicture()
{
    if (!hasFile()) {
        refusedWithoutFile();
        return;
    }
    // On a failed removal, the photo on screen and the toolbar are left unchanged.
    if (!profil_->supprimeLaPhoto()) {
        reportFailedWrite();
        return;
    }
    // With the photo gone, the placeholder follows the civility stored in the dossier.
    showPlaceholder(Functions::isMaleFromFile(recordPath()));
    emit applyToolbarTheme();
}

void EtatCivilViewController::switchPhotoOnProfilButton()
{
    const bool state = useImageForProfilButton_->state();
    // The preference is written before the signal is emitted, so a receiver that reads it sees the
    // new state.
    prefs::writeBool(QStringLiteral("Profil_IsPhotoOnProfilButton"), state);
    emit updateProfilButtonWithState(state);
}

void EtatCivilViewController::showPdfMenu()
{
    // The button's lower-left corner, mapped to screen coordinates, is where the menu opens, so it
    // drops down just under the button.
    pdfMenu_->popup(pdfButton_->mapToGlobal(QPoint(0, pdfButton_->height())));
}

// Only section items react here. The print action and the separator are not checkable, so passing
// either does nothing; printing runs only from the print action's own triggered connection.
void EtatCivilViewController::pdfMenuClick(QAction *item)
{
    // Triggering a check item turns its state over, then stores it.
    if (item->isCheckable())
        item->trigger();
}

void EtatCivilViewController::storeSectionChoice(QAction *item)
{
    const int tag = item->data().toInt();
    // Any tag outside 2 to 7, such as the print action's 0, is ignored. Tag 4, for example, writes
    // the "Profil_ImpressionsPersonnelles" key.
    if (tag >= FirstSectionTag && tag < FirstSectionTag + int(std::size(sections))) {
        prefs::writeBool(QLatin1String(sections[tag - FirstSectionTag].key), item->isChecked());
        // The store is synced after every single choice, so each one is written out straight away.
        settings::store().sync();
    }
}

void EtatCivilViewController::generatePdf()
{
    if (!hasFile()) {
        Functions::alerteAvecTitre(QStringLiteral("Gestion des PDF"), noFileMessage, QStringLiteral("Fermer"),
                                   QString(), Presenter::Warning, this);
        return;
    }
    // The sheet is composed afresh from the open dossier's file on each call, so it shows what has
    // been saved there.
    const auto sheet = ProfilView::composeFromFile(file());
    // The print job's title is built from today's date.
    sheetPrinter_(*sheet, ProfilView::jobTitle(QDate::currentDate()), this);
}
