#pragma once
// The small interfaces through which screens, panes, the start assistant and
// the auxiliary windows call back the main window controller. The controller
// implements all of them; a screen holds the one it needs, not owned.

#include "datafile/Ouverture.h"

#include <QDate>
#include <QList>
#include <QString>

class QObject;
class QWidget;

// What the start assistant hands over to create a new dossier, in the order of
// its form: the twelve values of the new-file description.
struct DescriptionNouveauFichier {
    QString chemin;              // 0: full path of the file to create
    int abattementState = 0;     // 1: deduction state
    double taux = 0.0;           // 2: allowance rate
    int emploiId = 1;            // 3: job id
    QDate ouvertureDesDroits;    // 4: opening date of rights
    int civiliteId = 0;          // 5: civility id
    QString prenom;              // 6
    QString nom;                 // 7
    int ecranSuivant = 0;        // 8: 1 the dashboard and the profile, 0 the contracts
    bool autoEntrepreneur = false;  // 9
    QString motDePasse;          // 10
    int verrouille = 0;          // 11
};

// File events and the hand-offs that concern the open dossier.
class filesProtocol {
public:
    virtual ~filesProtocol() = default;

    virtual void didCreateNewFile(const DescriptionNouveauFichier &description) = 0;
    virtual void didCreateExampleFile(const QString &path) = 0;
    // A dossier named by its path becomes the open one: it is opened first.
    virtual void didOpenFile(const QString &path) = 0;
    // A dossier the file manager has just opened becomes the open one, as its
    // opening found it: one opening per user action.
    virtual void didOpenFile(const ResultatOuverture &ouverture) { didOpenFile(ouverture.chemin); }
    virtual void fileWillClose() = 0;
    // Asked before the open dossier is closed or another one takes its place
    // (opened or created): the forms holding input not yet saved ask whether
    // to save it. False when the user chose to stay; nothing changes then.
    virtual bool fileMayClose() { return true; }
    virtual void fileIsProtected() = 0;
    virtual void openedFileIsProtected() = 0;
    virtual void fileIsNotProtected() = 0;
    virtual void fileHasBeenUnlocked() = 0;
    // The file manager shows the dashboard after opening an unlocked dossier.
    virtual void afficheTabTDB(QObject *sender) = 0;

    virtual void showCSVImportAssistant() = 0;
    virtual void showCSVExportAssistantForTag(int tag) = 0;
    virtual void updateContractsFiltersFromTaxesWithEmployer(const QString &employer, const QDate &from,
                                                             const QDate &to) = 0;

    // The shell's in-app browser on a destination's site ("conges",
    // "autoentrepreneur", "poleemploi"), with the open dossier's login filled in.
    // A profile pane gives its window: the browser opens over it and keeps a
    // page of that site already shown.
    virtual void showWebSite(const QString &destination, QWidget *profileWindow = nullptr)
    {
        (void)destination;
        (void)profileWindow;
    }
};

// The shared add button of the toolbar, driven by the screens and panes.
class controllerProtocol {
public:
    virtual ~controllerProtocol() = default;

    // Enables or disables the add button (one name for what the screens ask).
    virtual void changeStateAddEverythingBttn(bool enabled) = 0;
    // 0 "Nouveau", 1 "Nouvelle"; any other value leaves the label.
    virtual void changeAddEverythingBttnLabel(int feminine) = 0;
    virtual void resetAddEverythingBttn() = 0;
    virtual void switchAddEverythingBttnToCancel() = 0;
    virtual void updateProfilButtonWithState(bool state) = 0;
    virtual void applyToolbarTheme(QObject *sender) = 0;
    virtual void checkFormUpdateMenuItemPerformAction() = 0;
    virtual void openSupport(QObject *sender) = 0;
};

// Calls of the dashboard into the shell.
class tabsProtocol {
public:
    virtual ~tabsProtocol() = default;
    virtual void tdbLanceAnalyse(QObject *sender) = 0;
    // Unemployment insurance: the next-allowance message opens the profile window.
    virtual void openProfile(QObject *sender) { (void)sender; }
};

// The design pane re-applies the toolbar's images.
class toolbarProtocol {
public:
    virtual ~toolbarProtocol() = default;
    virtual void applyToolbarTheme(QObject *sender) = 0;
};

// The PDF dossier window and the expenses screen.
class pdfProtocol {
public:
    virtual ~pdfProtocol() = default;
    // Sixteen choices, 1 when the section is chosen.
    virtual void willCreatePdfFolder(const QList<qint64> &sections) { (void)sections; }
    // The period the expenses screen shows; the shell keeps no use of it.
    virtual void chargesCallBack(const QString &periode) { (void)periode; }
};

// What the start assistant asks of the file manager screen.
class filesTabProtocol {
public:
    virtual ~filesTabProtocol() = default;
    // No path and true: the open panel; a path and false: that file.
    virtual void openFile(const QString &path, bool withOpenPanel) = 0;
    virtual void backupFile(QObject *sender) = 0;
};

// Neighbouring rights: the categories window calls back the screen that opened it.
class dvTabProtocol {
public:
    virtual ~dvTabProtocol() = default;
    // The label just added or changed, selected in the screen's pop-up; a null
    // text after deletions.
    virtual void updateCategoriesList(const QString &label) = 0;
};

// Contracts (Contrats, ContratsModeles): the templates window and the expense
// picker call back the contracts screen.
class contractsProtocol {
public:
    virtual ~contractsProtocol() = default;
    // The templates changed: the templates menu is built again.
    virtual void initialisePopupMenuContratsModeles() = 0;
    // The expense chosen in the picker joins the form's linked expenses.
    virtual void ajouteFraisALier(qint64 fraisId) = 0;
};

// Contracts: an employer was added from the contract form.
class Employers {
public:
    virtual ~Employers() = default;
    // Both employer pop-ups filled again; the form selects that employer.
    virtual void updateEmployersPopups(const QString &name) = 0;
};

// Manager: the quote editor tells the manager screen that a quote was saved.
class Propositions {
public:
    virtual ~Propositions() = default;
    // Re-reads the quotes list.
    virtual void fillPropositions() = 0;
    // The quote `id` was saved: the list is read again and goes on from it.
    virtual void propositionEnregistree(qint64 id)
    {
        Q_UNUSED(id);
        fillPropositions();
    }
};
