// The main window controller: the toolbar's shared add button, its validation,
// the toolbar's image themes and the profile photo, the update check.
#include "app/Controller.h"

#include "app/MainWindow.h"
#include "app/UpdateChecker.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/windows/Assistant.h"
#include "app/windows/SupportWindowController.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Profil.h"

#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QtDebug>

namespace {
// The add item's identifier, which is also its default label.
const QString addIdentifier = QStringLiteral("Nouveau");

// The user's photo as a round picture for the profile item.
QIcon roundPicture(const QImage &image)
{
    // The image is scaled to cover 64 by 64 and centred. For example 200 by 100 becomes 128 by 64,
    // drawn at x = -32. The clip circle is inset 2 pixels, so it is 60 across.
    const int side = 64;
    const QImage square = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(2, 2, side - 4, side - 4));
    painter.setClipPath(circle);
    painter.drawImage(QPointF((side - square.width()) / 2.0, (side - square.height()) / 2.0), square);
    return QIcon(pixmap);
}
} // namespace

QAction *Controller::tbAddEverything() const
{
    return tb_->item(addIdentifier);
}

bool Controller::isAddEverythingEnabled() const
{
    return tbAddEverything()->isEnabled();
}

// Every item other than the add button is always valid. The add button is refused on tabs 1, 6, 7
// and 8 (dashboard, Congés, Fiscalité, Pôle Emploi), judged by the current index.
bool Controller::validateToolbarItem(const QString &identifier) const
{
    if (identifier != addIdentifier)
        return true;
    const int index = ongletsNuvra_->currentIndex();
    return index != 1 && index != 6 && index != 7 && index != 8;
}

void Controller::applyAddEverythingState()
{
    // addEnabled_ keeps the screens' wish, so each change of tab can reapply it against the tab's
    // own rule.
    tbAddEverything()->setEnabled(addEnabled_ && validateToolbarItem(addIdentifier));
}

void Controller::changeStateAddEverythingBttn(bool enabled)
{
    addEnabled_ = enabled;
    applyAddEverythingState();
}

// Only 0 and 1 change the label; any other value leaves it as it is.
void Controller::changeAddEverythingBttnLabel(int feminine)
{
    if (feminine == 0)
        tbAddEverything()->setText(QStringLiteral("Nouveau"));
    else if (feminine == 1)
        tbAddEverything()->setText(QStringLiteral("Nouvelle"));
}

void Controller::resetAddEverythingBttn()
{
    tb_->setImage(addIdentifier, QStringLiteral("add"));
    tbAddEverything()->setText(QStringLiteral("Nouveau"));
    applyAddEverythingState();
}

// The enabled state is left alone: a cancel shows with whatever state the add button had.
void Controller::switchAddEverythingBttnToCancel()
{
    tb_->setImage(addIdentifier, QStringLiteral("annuler"));
    tbAddEverything()->setText(QStringLiteral("Annuler"));
}

void Controller::addEverything(QObject *sender)
{
    // The file manager offers a new dossier, behind the gate too.
    const int index = ongletsNuvra_->currentIndex();
    // On the lock item screenOfTab gives nullptr, so nothing happens there.
    if (index != 0 && gateClosed_)
        return;
    if (Screen *screen = screenOfTab(index))
        screen->addEverything(sender);
}

void Controller::updateProfilButtonWithState(bool)
{
    // The state is ignored: the theme pass decides the photo from the preferences and the gate.
    applyToolbarTheme(nullptr);
}

void Controller::applyToolbarTheme(QObject *)
{
    struct Images {
        const char *item;
        // A null name skips setImage, so the item keeps the image it already has.
        const char *c;  // nullptr: left as it is
        const char *m;
        const char *x;
    };
    static const Images table[] = {
        {"Profil", nullptr, "profil", "profil"},
        {"Tableau de bord", "dashboard", "tdb_mono", "tdb_mono"},
        {"Employeurs", "badge", "employeurs", "employeurs"},
        {"Contrats", "calendar_flat", "contrats", "contrats"},
        {"Frais", "creditcard", "frais", "frais"},
        {"Pôle Emploi", "pole_emploi", "tb_poleemploi_mono", "pole_emploi"},
        {"Congés", "audiens", "audiens_mono", "audiens"},
        {"Fiscalité", "marianne", "impots_mono", "marianne"},
        {"Sécurité Sociale", "cpam", "tb_cpam_mono", "cpam"},
        {"Droits Voisins", "vinyl", "cd", "vinyl"},
        {"Manager", "director", "manager_mono", "manager_mono"},
    };
    const QString theme = Preferences().litToolbarTheme();
    // A theme other than C, M or X changes no image, but the photo below is still considered.
    const int column = theme == QLatin1String("C") ? 0 : theme == QLatin1String("M") ? 1 : theme == QLatin1String("X") ? 2 : -1;
    if (column >= 0) {
        for (const Images &images : table) {
            const char *name = column == 0 ? images.c : column == 1 ? images.m : images.x;
            if (name)
                tb_->setImage(QString::fromUtf8(images.item), QString::fromUtf8(name));
        }
    }

    // The user's photo over the theme's image, never while the dossier is locked.
    if (file_.isEmpty() || gateClosed_ || !prefs::readBool(QStringLiteral("Profil_IsPhotoOnProfilButton")))
        return;
    const std::unique_ptr<Profil> profil = Profil::initDepuisLaTable(file_);
    // With no profile or no photo path, the theme's image stays.
    if (!profil || profil->photoPath().isEmpty())
        return;
    QImageReader reader(profil->photoPath());
    // Applies the orientation stored in the image's metadata, so a rotated photo shows upright.
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (!photo.isNull())
        tb_->setItemPicture(QStringLiteral("Profil"), roundPicture(photo));
}

void Controller::checkFormUpdateMenuItemPerformAction()
{
    const QList<QAction *> items = appMenu_->actions();
    for (qsizetype index = 0; index < items.size(); ++index) {
        // The menu item is found by its exact text; when no item matches, nothing happens.
        if (items.at(index)->text() == QStringLiteral("Vérifier les mises à jour...")) {
            qInfo("%lu", static_cast<unsigned long>(index));
            items.at(index)->trigger();
            return;
        }
    }
}

void Controller::checkForUpdates(QObject *)
{
    updateChecker()->checkForUpdates(mainWindow_);
}

void Controller::openSupport(QObject *sender)
{
    SupportWindowController *support = supportWindowController();
    // The window is centred before it is shown, so it appears in place.
    centreOverMainWindow(support);
    support->showWindow(sender);
}
