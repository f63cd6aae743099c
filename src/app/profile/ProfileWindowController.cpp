/*
 * Builds the profile window on a single dossier path. It creates the five panes, gives the path to
 * the four profile panes, adds all five to the toolbar in a fixed order, and relays two signals of
 * the civil-status pane as its own. A factory supplied by the caller builds the employment-agency
 * pane. Without a factory, or when the factory returns null, a grey placeholder label takes that
 * place. setBrowserProvider reaches only the panes that are ProfilePanes. centreOver picks the
 * first pane when none is current, then sizes and places the window.
 */
#include "app/profile/ProfileWindowController.h"

#include "kit/WindowPlacement.h"
#include "app/profile/AutoEntrepreneurViewController.h"
#include "app/profile/CoordAdministrativesViewController.h"
#include "app/profile/EtatCivilViewController.h"
#include "app/profile/InfosPersosViewController.h"
#include "app/profile/ProfileImages.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Holds the place of the employment-agency pane until that pane is supplied.
class AgencyPanePlace : public ToolbarPane {
public:
    QString identifier() const override { return QStringLiteral("ProfilPoleEmploiViewController"); }
    QIcon toolbarItemImage() const override { return profileimages::icon(QStringLiteral("tb_poleemploi_mono.png")); }
    QString toolbarItemLabel() const override { return QStringLiteral("Pôle Emploi"); }

protected:
    void loadView() override
    {
        // The same width as the profile panes, so switching to the placeholder does not change the
        // window's width.
        setFixedSize(ProfilePane::PaneWidth, 200);
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(QStringLiteral("Pôle Emploi"), this);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: #8a949e;"));
        layout->addWidget(label);
    }
};

} // namespace

ProfileWindowController::ProfileWindowController(const QString &file, const PaneFactory &agencyPane, QWidget *parent)
    : ToolbarPanedWindow(parent), file_(file)
{
    setObjectName(QStringLiteral("ProfileWindowController"));
    setWindowTitle(QStringLiteral("Profil"));
    // Let go on the next turn of the event loop once closed.
    setAttribute(Qt::WA_DeleteOnClose);

    // Every pane receives the dossier before its view is loaded.
    etatCivil_ = new EtatCivilViewController;
    etatCivil_->setFile(file);
    infosPersos_ = new InfosPersosViewController;
    infosPersos_->setFile(file);
    // The factory receives the path itself. setFile is not called on its result, because that
    // result need not be a ProfilePane.
    profilPoleEmploi_ = agencyPane ? agencyPane(file) : nullptr;
    if (!profilPoleEmploi_)
        profilPoleEmploi_ = new AgencyPanePlace;
    coordAdministratives_ = new CoordAdministrativesViewController;
    coordAdministratives_->setFile(file);
    autoEntrepreneur_ = new AutoEntrepreneurViewController;
    autoEntrepreneur_->setFile(file);

    // The agency pane third, as the toolbar orders them.
    addPane(etatCivil_);
    addPane(infosPersos_);
    addPane(profilPoleEmploi_);
    addPane(coordAdministratives_);
    addPane(autoEntrepreneur_);

    connect(etatCivil_, &EtatCivilViewController::applyToolbarTheme, this, &ProfileWindowController::applyToolbarTheme);
    connect(etatCivil_, &EtatCivilViewController::updateProfilButtonWithState, this,
            &ProfileWindowController::updateProfilButtonWithState);
}

ProfileWindowController::~ProfileWindowController() = default;

void ProfileWindowController::setBrowserProvider(const ProfilePane::BrowserProvider &provider)
{
    for (ToolbarPane *pane : panes()) {
        // qobject_cast gives null for the placeholder and for any factory pane not derived from
        // ProfilePane, so those panes get no provider.
        if (auto *profilePane = qobject_cast<ProfilePane *>(pane))
            profilePane->setBrowserProvider(provider);
    }
}

void ProfileWindowController::centreOver(const QWidget *mainWindow)
{
    // The first pane decides the size before the window is first shown.
    if (!currentPane() && !panes().isEmpty())
        selectPane(panes().first()->identifier());
    // The size is settled before centring, so the placement uses the window's final size.
    adjustSize();
    windowplacement::centreOver(*this, mainWindow);
}
