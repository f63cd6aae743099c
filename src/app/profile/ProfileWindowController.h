#pragma once
// The profile window: the user's profile of the open dossier, in five panes
// chosen from its toolbar (civil status, personal information, the employment
// agency, administrative identifiers, self-employed status). There is no save
// or cancel button: each pane writes a field as soon as its editing ends or its
// control changes, to the dossier the window was built with.
//
// The main window builds it on first opening with the path of the dossier it
// holds open ("" when none), centres it over itself each time it shows it, and
// lets it go when it closes: the window deletes itself on the next turn of the
// event loop after closing, so the next opening builds a new one on the dossier
// open at that moment.
//
//   if (!profileWindow_)   // a QPointer: cleared once the closed window is gone
//       profileWindow_ = new ProfileWindowController(openFile, agencyPaneFactory);
//   profileWindow_->centreOver(mainWindow);
//   profileWindow_->show(); profileWindow_->raise(); profileWindow_->activateWindow();

#include "kit/ToolbarPanedWindow.h"
#include "app/profile/ProfilePane.h"

#include <functional>

class AutoEntrepreneurViewController;
class CoordAdministrativesViewController;
class EtatCivilViewController;
class InfosPersosViewController;

class ProfileWindowController : public ToolbarPanedWindow {
    Q_OBJECT
public:
    // Builds the employment-agency pane (third position) on the dossier.
    using PaneFactory = std::function<ToolbarPane *(const QString &file)>;

    explicit ProfileWindowController(const QString &file, const PaneFactory &agencyPane = {},
                                     QWidget *parent = nullptr);
    ~ProfileWindowController() override;

    const QString &file() const { return file_; }

    EtatCivilViewController *etatCivil() const { return etatCivil_; }
    InfosPersosViewController *infosPersos() const { return infosPersos_; }
    ToolbarPane *profilPoleEmploi() const { return profilPoleEmploi_; }
    CoordAdministrativesViewController *coordAdministratives() const { return coordAdministratives_; }
    AutoEntrepreneurViewController *autoEntrepreneur() const { return autoEntrepreneur_; }

    // The in-app browser the panes open; the application's shared one unless set.
    void setBrowserProvider(const ProfilePane::BrowserProvider &provider);

    // Centres the window over the main window; only its origin changes.
    void centreOver(const QWidget *mainWindow);

signals:
    // The toolbar's profile item must be drawn again (civility or photo changed).
    void applyToolbarTheme();
    // The switch "photo on the toolbar" changed.
    void updateProfilButtonWithState(bool state);

private:
    QString file_;
    EtatCivilViewController *etatCivil_;
    InfosPersosViewController *infosPersos_;
    ToolbarPane *profilPoleEmploi_;
    CoordAdministrativesViewController *coordAdministratives_;
    AutoEntrepreneurViewController *autoEntrepreneur_;
};
