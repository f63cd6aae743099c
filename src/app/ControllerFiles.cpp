// The main window controller: the file events reported by the file manager
// and the start assistant, the unlock pane, and the lock popover. The lock is a
// gate: while the open dossier is locked and its password has not been given,
// no screen, menu, window or alert shows or changes anything of it.
#include "app/Controller.h"

#include "app/MainWindow.h"
#include "app/shell/LockPopOver.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/shell/ToolbarImages.h"
#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Presenter.h"
#include "base/Sqlite.h"
#include "datafile/Chemins.h"
#include "datafile/Fichiers.h"
#include "datafile/Lock.h"
#include "datafile/ui/FilesViewController.h"
#include "datafile/ui/ProtectedViewController.h"
#include "kit/Overlay.h"
#include "kit/controls/RVBadge.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

namespace {
// Shown by alertNoFile whenever an action needs an open dossier and file_ is empty.
const QString noFileMessage = QStringLiteral(
    "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
const QString titreProtection = QStringLiteral("Protection des données");
// Shared by the popover's lock tab and its change tab when the typed password is refused.
const QString motDePasseIncorrect = QStringLiteral("Mot de passe incorrect.");
// Used both when choosing a first password and when changing one.
const QString motDePasseVide = QStringLiteral("Le mot de passe ne peut pas être vide.");
const QString motsDePasseDifferents = QStringLiteral("Les deux mots de passe tapés ne sont pas identiques.");

// A dossier without a password would be locked by the empty text: its
// password is chosen here, typed twice, never empty. True when the dossier is
// now locked with it; every refusal is told.
bool verrouilleAvecUnNouveauMotDePasse(const QString &file, QWidget *window)
{
    Presenter &presenter = Presenter::current();
    // Each refusal tells its reason, adds that nothing was locked, and returns false, so every
    // refusing branch is a single return statement.
    const auto refuse = [&](const QString &raison) {
        presenter.information(titreProtection, raison + QStringLiteral(" Le dossier n'a pas été verrouillé."),
                              QStringLiteral("Fermer"), window);
        return false;
    };
    const std::optional<QString> premier = presenter.askPassword(
        titreProtection,
        QStringLiteral("Ce dossier n'a pas encore de mot de passe. Choisissez celui qui le protégera :"), window);
    // A cancelled prompt gives no value and returns false without any message; only refusals are
    // told.
    if (!premier)
        return false;
    // An empty password is refused before the second prompt, so the user is never asked to confirm
    // it.
    if (premier->isEmpty())
        return refuse(motDePasseVide);
    const std::optional<QString> second =
        presenter.askPassword(titreProtection, QStringLiteral("Tapez-le une seconde fois pour le confirmer :"), window);
    if (!second)
        return false;
    if (*second != *premier)
        return refuse(motsDePasseDifferents);
    // The stored form is computed before the file is opened; an empty result is treated as a write
    // failure below.
    const QString stored = verrou::storedFormOfPassword(*premier);
    sql::Connection db(file, sql::OpenMode::ReadWrite);
    // SQLite's secure_delete makes the connection overwrite deleted content, so what the UPDATE
    // replaces does not stay readable in free pages.
    db.exec(QStringLiteral("PRAGMA secure_delete = ON;"));
    sql::Transaction transaction(db);
    // The chain short-circuits: an empty stored form, an inactive transaction, a failed UPDATE, or
    // a count other than one row (no row with f_id 1) each skip the commit. Password and lock flag
    // are written in one statement, so a dossier is never locked without its password.
    const bool written = !stored.isEmpty() && transaction.isActive() &&
                         db.exec(QStringLiteral("UPDATE file SET f_password = ?, f_locked = 1 WHERE f_id = 1;"),
                                 {stored}) &&
                         db.changes() == 1 && transaction.commit();
    // The message is composed by echecEcriture from the file and the reason.
    if (!written)
        return refuse(messagesdossier::echecEcriture(
            file, QStringLiteral("Le mot de passe n'a pas pu être enregistré : le fichier ne peut pas être écrit.")));
    return true;
}

} // namespace

// The name is kept in lockButtonImage_ and in the button's imageName property as well as drawn as
// the icon.
void Controller::setLockButtonImage(const QString &name)
{
    lockButtonImage_ = name;
    lockButton_->setIcon(toolbarimages::icon(name, toolbarimages::leftBarInk()));
    lockButton_->setProperty("imageName", name);
}

// Called after each change of file_, including to the empty path when no dossier is open.
void Controller::retientLeDossierOuvert()
{
    Preferences().enregistreCheminDuFichier(file_);
}

void Controller::alertNoFile(const QString &title)
{
    alerteAvecTitre(title, noFileMessage, QStringLiteral("Fermer"), QString(), 0, mainWindow_);
}

// ---------------------------------------------------------------- File events

void Controller::didCreateNewFile(const DescriptionNouveauFichier &description)
{
    // An empty path means no file was chosen: the window returns to having no dossier, with its
    // gate open.
    if (description.chemin.isEmpty()) {
        file_ = QStringLiteral("");
        gateClosed_ = false;
        retientLeDossierOuvert();
        handDossierToScreens();
        removeProtectedPane();
        updateWindowTitle();
    } else {
        Fichiers fichier(description.chemin, description.abattementState, description.taux, description.emploiId,
                         description.ouvertureDesDroits, description.civiliteId, description.prenom, description.nom,
                         description.autoEntrepreneur, description.motDePasse, description.verrouille);
        // The Resultat tests false when creation failed and carries the message to show.
        const Fichiers::Resultat resultat = fichier.nouveauV4();
        if (!resultat) {
            // Nothing was created: what was open stays open.
            alerteAvecTitre(QStringLiteral("Nouveau fichier"), resultat.message, QStringLiteral("Fermer"), QString(), 0,
                            mainWindow_);
            return;
        }
        // An empty result means the new file could not be opened; file_ and the screens then stay
        // as they were.
        const QString opened = filesTab_->ouvertureSQLite_v4(description.chemin, description.chemin,
                                                             OuvertureDossier::Origine::Ouverture);
        if (opened.isEmpty())
            return;
        // Its creator has just chosen the password: the new dossier opens unlocked.
        file_ = opened;
        // The gate is cleared before fileIsNotProtected, which does nothing while gateClosed_ is
        // true.
        gateClosed_ = false;
        retientLeDossierOuvert();
        removeProtectedPane();
        fileIsNotProtected();
        filesTab_->setFile(file_);
        filesTab_->setDossierVerrouille(false);
        handDossierToScreens();
        updateWindowTitle();
    }
    // 1 goes to the dashboard and opens the profile, 0 to the contracts screen; any other value
    // leaves the current screen. Both branches are also reached after the empty-path case.
    if (description.ecranSuivant == 1) {
        tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(1));
        afficheTabTDB(nullptr);
        openProfile(nullptr);
    } else if (description.ecranSuivant == 0) {
        tb_->setSelectedItemIdentifier(QStringLiteral("Contrats"));
        afficheTabContrats(nullptr);
    }
}

void Controller::didCreateExampleFile(const QString &path)
{
    // No path means no example was made; the screen stays as it is.
    if (path.isEmpty())
        return;
    tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(1));
    afficheTabTDB(nullptr);
}

void Controller::didOpenFile(const QString &path)
{
    ResultatOuverture ouverture;
    // The file manager opens the path, given the current dossier as well; an empty result means it
    // opened nothing.
    ouverture.chemin = filesTab_->ouvertureSQLite_v4(path, file_);
    if (ouverture.chemin.isEmpty())
        return;
    ouverture.etat = ResultatOuverture::Etat::Ouvert;
    // The lock state is read from the file itself, then the common overload does the rest.
    ouverture.verrouille = verrou::isFileLocked(ouverture.chemin);
    didOpenFile(ouverture);
}

void Controller::didOpenFile(const ResultatOuverture &ouverture)
{
    // A cancelled or failed opening leaves the open dossier, its title and its gate as they were.
    if (!ouverture.ouvert() || ouverture.chemin.isEmpty())
        return;
    // Computed before file_ is overwritten, since it compares against the dossier open until now.
    const bool same = chemins::memeFichier(ouverture.chemin, file_);
    file_ = ouverture.chemin;
    // The gate closes for a locked dossier, and stays closed when the dossier already gated is
    // reopened. Example: gated A reopened with verrouille false gives false || (true && true), so
    // it stays closed; a different unlocked B gives false || false, so it opens.
    gateClosed_ = ouverture.verrouille || (same && gateClosed_);
    retientLeDossierOuvert();
    // The file manager learns the file and its gate before the screens are handed the dossier.
    filesTab_->setFile(file_);
    filesTab_->setDossierVerrouille(gateClosed_);
    handDossierToScreens();
    updateWindowTitle();
    if (!gateClosed_) {
        removeProtectedPane();
        // Opened after a locked dossier (an example made from the assistant),
        // the window shows its toolbar and the open padlock again.
        fileIsNotProtected();
    }
}

void Controller::fileWillClose()
{
    // Cleared before retientLeDossierOuvert, so the empty path is what gets remembered.
    file_ = QStringLiteral("");
    retientLeDossierOuvert();
    // The gate opens before fileIsNotProtected below, otherwise the toolbar would stay hidden.
    gateClosed_ = false;
    handDossierToScreens();
    removeProtectedPane();
    // The badge may not exist yet.
    if (badgeAlertes_)
        badgeAlertes_->setHidden(true);
    updateWindowTitle();
    fileIsNotProtected();
    afficheTabFichiers(nullptr);
}

void Controller::fileIsProtected()
{
    // Unlike fileIsNotProtected, this ignores the gate: the toolbar hides and the padlock closes
    // in every case.
    tb_->setVisible(false);
    setLockButtonImage(QStringLiteral("locked"));
}

void Controller::fileIsNotProtected()
{
    // A locked dossier stays behind its gate until its password is given.
    if (gateClosed_)
        return;
    tb_->setVisible(true);
    setLockButtonImage(QStringLiteral("unlocked"));
}

void Controller::openedFileIsProtected()
{
    // The toolbar hides even with the gate open or no file; the pane is laid only for a gated,
    // open dossier.
    tb_->setVisible(false);
    if (!gateClosed_ || file_.isEmpty())
        return;
    setLockButtonImage(QStringLiteral("locked"));
    // False leaves the name label empty, so the user's name is not read from the locked file.
    prepareProtectedPane(false);
    // The pane covers the dashboard tab's view.
    layProtectedPane(ongletsNuvra_->itemView(ongletsNuvra_->indexOfTabViewItemWithIdentifier(QStringLiteral("tabTDB"))));
    // The file manager lays its own pane; any other screen shown now is an
    // emptied one whose buttons still answer, so the pane takes its place.
    if (ongletsNuvra_->selectedIdentifier() != QLatin1String("tabFichiers"))
        ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabTDB"));
    if (badgeAlertes_)
        badgeAlertes_->setHidden(true);
    giveKeyboardToLock();
}

void Controller::fileHasBeenUnlocked()
{
    // Opened first, since handDossierToScreens and fileIsNotProtected-style steps depend on it.
    gateClosed_ = false;
    filesTab_->setDossierVerrouille(false);
    handDossierToScreens();
    tb_->setVisible(true);
    setLockButtonImage(QStringLiteral("unlocked"));
    tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(1));
    afficheTabTDB(this);
    // The pane is removed only after the dashboard is selected, so no emptied screen shows in
    // between.
    removeProtectedPane();
    applyToolbarTheme(nullptr);
    windowDidBecomeKey();
}

// ---------------------------------------------------------------- The unlock pane

void Controller::prepareProtectedPane(bool withName)
{
    // Built once with the main window as parent and reused for each later lock.
    if (!protectedViewController_)
        protectedViewController_ = new ProtectedViewController(mainWindow_);
    ProtectedViewController *pane = protectedViewController_;
    pane->filenameLabel()->setText(QFileInfo(file_).fileName());
    // Text, message and colours from an earlier attempt are cleared each time.
    pane->password()->clear();
    pane->messageLabel()->clear();
    LockPopOver::setBackgroundColour(pane->password(), Qt::white);
    LockPopOver::setTextColour(pane->password(), Qt::black);
    pane->setDelegateTab(filesTab_);
    pane->setDelegate(this);
    pane->setFile(file_);
    if (!withName) {
        pane->firstLastNameLabel()->clear();
        return;
    }
    // Read only, and only when withName is true: the user's row has u_id 1.
    sql::Connection db(file_, sql::OpenMode::ReadOnly);
    sql::Statement statement = db.prepare(QStringLiteral("SELECT u_prenom, u_nom FROM utilisateur WHERE u_id = 1;"));
    QString prenom;
    QString nom;
    // A missing row or an invalid statement leaves both names empty, which gives "Profil
    // incomplet".
    if (statement.isValid() && statement.next()) {
        prenom = statement.columnText(0);
        nom = statement.columnText(1);
    }
    QString name;
    // With only one of the two names, that one is shown alone; with both, first name then last
    // name.
    if (prenom.isEmpty() && nom.isEmpty())
        name = QStringLiteral("Profil incomplet");
    else if (prenom.isEmpty())
        name = nom;
    else if (nom.isEmpty())
        name = prenom;
    else
        name = QStringLiteral("%1 %2").arg(prenom, nom);
    pane->firstLastNameLabel()->setText(name);
}

void Controller::layProtectedPane(QWidget *over)
{
    // Expects prepareProtectedPane to have built protectedViewController_ first.
    overlay::lay(protectedViewController_, over);
}

void Controller::removeProtectedPane()
{
    if (protectedViewController_)
        overlay::remove(protectedViewController_);
}

// ---------------------------------------------------------------- Lock popover

void Controller::showLockPopOver(QWidget *sender)
{
    // The popover acts on the open dossier; behind the gate it offers nothing.
    if (gateClosed_)
        return;
    // The label offers the opposite of the current state: a locked dossier shows the open padlock
    // and "Désactiver". With no file, it offers to activate.
    if (!file_.isEmpty() && verrou::isFileLocked(file_)) {
        lockPopOver_->setLockUnlockImage(QStringLiteral("unlocked"));
        lockPopOver_->lockLabel()->setText(QStringLiteral("Désactiver le verrouillage"));
    } else {
        lockPopOver_->setLockUnlockImage(QStringLiteral("locked"));
        lockPopOver_->lockLabel()->setText(QStringLiteral("Activer le verrouillage"));
    }
    // Tab 0 is the home of the popover; showPassword uses 1 and showPasswordChange uses 2.
    lockPopOver_->lockTabView()->setCurrentIndex(0);
    lockPopOver_->showRelativeTo(sender);
}

void Controller::showPassword(QObject *)
{
    if (file_.isEmpty()) {
        alertNoFile(QStringLiteral("Protection des données"));
        return;
    }
    // With the gate open, an unlocked dossier whose password is the empty text has none yet, so
    // one is chosen instead of asked for.
    if (!gateClosed_ && !verrou::isFileLocked(file_) && verrou::isPassword(QString(), file_)) {
        // Hidden first, so the prompts do not open behind the popover.
        lockPopOver_->hide();
        if (verrouilleAvecUnNouveauMotDePasse(file_, mainWindow_))
            setLockButtonImage(QStringLiteral("locked"));
        return;
    }
    lockPopOver_->setMessage(lockPopOver_->passwordMessage(), QString());
    lockPopOver_->password()->clear();
    lockPopOver_->lockTabView()->setCurrentIndex(1);
    lockPopOver_->password()->setFocus();
}

void Controller::showPasswordChange(QObject *)
{
    if (file_.isEmpty()) {
        alertNoFile(QStringLiteral("Protection des données"));
        return;
    }
    // The three fields are emptied and reset to white on every visit to the change tab.
    for (QLineEdit *field : {lockPopOver_->actualPassword(), lockPopOver_->changedPassword(),
                             lockPopOver_->confirmPassword()}) {
        field->clear();
        LockPopOver::setBackgroundColour(field, Qt::white);
    }
    lockPopOver_->setMessage(lockPopOver_->changeMessage(), QString());
    lockPopOver_->lockTabView()->setCurrentIndex(2);
    lockPopOver_->actualPassword()->setFocus();
}

void Controller::backHome(QObject *)
{
    lockPopOver_->lockTabView()->setCurrentIndex(0);
}

void Controller::saveLockStatus(QObject *)
{
    if (file_.isEmpty() || gateClosed_)
        return;
    const bool locked = verrou::isFileLocked(file_);
    // Same first-password case as in showPassword.
    if (!locked && verrou::isPassword(QString(), file_)) {
        lockPopOver_->hide();
        if (verrouilleAvecUnNouveauMotDePasse(file_, mainWindow_))
            setLockButtonImage(QStringLiteral("locked"));
        return;
    }
    // Either toggle needs the password typed on tab 1; a wrong one turns orange and shows the
    // refusal.
    if (!verrou::isPassword(lockPopOver_->password()->text(), file_)) {
        LockPopOver::setTextColour(lockPopOver_->password(), QColor(255, 128, 0));
        lockPopOver_->setMessage(lockPopOver_->passwordMessage(), motDePasseIncorrect);
        return;
    }
    sql::Connection db(file_, sql::OpenMode::ReadWrite);
    // Writes the opposite of the current flag: locked true writes 0. Exactly one changed row
    // counts as success.
    const bool written = db.exec(QStringLiteral("UPDATE file SET f_locked = ? WHERE f_id = 1;"), {locked ? 0 : 1})
                         && db.changes() == 1;
    // The file is closed before any alert or change to the window.
    db.close();
    if (!written) {
        alerteAvecTitre(QStringLiteral("Protection des données"),
                        QStringLiteral("Le verrouillage du dossier n'a pas pu être modifié : le fichier ne peut pas "
                                       "être écrit."),
                        QStringLiteral("Fermer"), QString(), 0, mainWindow_);
        return;
    }
    // Only the padlock changes: gateClosed_ stays as it is, so locking from here does not close
    // the dossier already open.
    setLockButtonImage(locked ? QStringLiteral("unlocked") : QStringLiteral("locked"));
    lockPopOver_->password()->clear();
    lockPopOver_->hide();
}

void Controller::changePassword(QObject *)
{
    if (file_.isEmpty() || gateClosed_)
        return;
    QLineEdit *actual = lockPopOver_->actualPassword();
    QLineEdit *confirm = lockPopOver_->confirmPassword();
    // Checks run in order: current password, then that both new fields match, then emptiness.
    if (!verrou::isPassword(actual->text(), file_)) {
        LockPopOver::setTextColour(actual, QColor(255, 128, 0));
        lockPopOver_->setMessage(lockPopOver_->changeMessage(), motDePasseIncorrect);
        return;
    }
    LockPopOver::setBackgroundColour(actual, Qt::white);
    if (lockPopOver_->changedPassword()->text() != confirm->text()) {
        LockPopOver::setTextColour(confirm, QColor(255, 128, 0));
        lockPopOver_->setMessage(lockPopOver_->changeMessage(), motsDePasseDifferents);
        return;
    }
    // Tested after equality, so two empty fields report an empty password rather than a mismatch.
    if (confirm->text().isEmpty()) {
        lockPopOver_->setMessage(lockPopOver_->changeMessage(), motDePasseVide);
        return;
    }
    LockPopOver::setBackgroundColour(confirm, Qt::white);
    // A false result means the new password was not written; the fields keep their text.
    if (!verrou::enregistreMotDePasse(confirm->text(), file_)) {
        alerteAvecTitre(QStringLiteral("Protection des données"),
                        messagesdossier::echecEcriture(
                            file_, QStringLiteral("Le nouveau mot de passe n'a pas pu être enregistré : le fichier ne "
                                                  "peut pas être écrit.")),
                        QStringLiteral("Fermer"), QString(), 0, mainWindow_);
        return;
    }
    for (QLineEdit *field : {actual, lockPopOver_->changedPassword(), confirm})
        field->clear();
    lockPopOver_->hide();
}

// Any keystroke sets all four fields back to black and clears both messages, undoing the orange
// marks of a refusal.
void Controller::controlTextDidChange()
{
    for (QLineEdit *field : {lockPopOver_->password(), lockPopOver_->actualPassword(),
                             lockPopOver_->changedPassword(), lockPopOver_->confirmPassword()})
        LockPopOver::setTextColour(field, Qt::black);
    lockPopOver_->setMessage(lockPopOver_->passwordMessage(), QString());
    lockPopOver_->setMessage(lockPopOver_->changeMessage(), QString());
}
