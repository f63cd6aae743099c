#pragma once
// The base of every tab screen of the main window.
//
// The shell owns the screens for the life of the application. It hands each
// one the protocols it calls back once, when it installs it, and then, each
// time the screen's tab is shown, calls showScreen() with what the screen
// needs of the moment: the open dossier's path ("" when none), whether the
// dossier is behind its lock gate, and today's date. A screen keeps nothing
// of a dossier between two showings: it reads everything again from the file.
//
// showScreen() runs, in order:
//   - behind the gate (a locked dossier not yet unlocked): clearScreen() and
//     nothing else, so that nothing of the dossier shows or changes;
//   - with no dossier open: clearScreen(), then prepare(), which does the
//     steps that need no file (date fields show today()...);
//   - the add button takes the state the screen shows with (addEnabledOnShow);
//   - prepare(sender): put the bottom pane back on its first segment
//     (showFirstBottomPane), leave any edit, fill the pop-ups that depend on
//     the file, restore the controls from the preferences, list the rows.
// The shell then selects the screen's tab, calls didAppear(sender) for what
// needs the screen on view (a geometry from its real size), and remembers the
// tab under "LastTabUsed".
// updateContext() tells a screen that is not being shown that the dossier
// changed, closed or went behind its gate: it clears itself when needed.
//
// A screen with an entry form drives the shared add button of the toolbar:
// setAddCancels(true) when its form opens (the button reads "Annuler"),
// setAddCancels(false) when it closes; setAddEnabled() and setAddFeminine()
// ("Nouvelle"). The shell calls addEverything() when the button is pressed on
// the screen's tab. A screen that prints owns a PrintSectionsMenu (printMenu())
// and composes the sections of the PDF dossier it names in pdfReportNames().
//
// Figures are computed by the subsystem's core from plain values and handed
// back as plain results; a screen only shows them. See docs/architecture.md,
// "How to add a screen".
//
//   class EmployersViewController : public Screen {
//   public:
//       explicit EmployersViewController(QWidget *parent = nullptr)
//           : Screen(QStringLiteral("Employeurs"), true, parent) { ... build the widgets ... }
//       void addEverything(QObject *sender) override { toggleRightView(sender); }
//   protected:
//       void prepare(QObject *sender) override
//       {
//           showFirstBottomPane(sender);
//           annuleModeEdition();
//           if (hasFile()) { ... fill the pop-ups with Functions::rempliListe...(menu, file()) ... }
//           employeursListeLesEmployeurs();
//       }
//       void clearScreen() override { ... empty the list, the pop-ups, the labels ... }
//   };

#include "kit/PdfReport.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class controllerProtocol;
class filesProtocol;
class pdfProtocol;
class PrintSectionsMenu;
class SegmentedControl;
class tabsProtocol;
class toolbarProtocol;

// What the shell hands a screen each time its tab is shown.
struct ScreenContext {
    QString file;             // the open dossier, "" when none is open
    bool gateClosed = false;  // the open dossier is locked and its password not yet given
    QDate today;              // today's calendar day (invalid: the clock's)
};

// The shell's protocols a screen calls back; none is owned.
struct ScreenProtocols {
    controllerProtocol *controller = nullptr;
    filesProtocol *files = nullptr;
    tabsProtocol *tabs = nullptr;
    toolbarProtocol *toolbar = nullptr;
    pdfProtocol *pdf = nullptr;
};

class Screen : public QWidget, public pdfReportProtocol {
    Q_OBJECT
public:
    // The title names the screen (its tab); addEnabledOnShow is the state the
    // shared add button takes each time the screen is shown.
    Screen(const QString &title, bool addEnabledOnShow, QWidget *parent = nullptr);

    QWidget *view() { return this; }
    const QString &title() const { return title_; }

    // ---- The shell's calls
    // Once, when the shell installs the screen.
    virtual void setProtocols(const ScreenProtocols &protocols);
    const ScreenProtocols &protocols() const { return protocols_; }
    // The tab is shown: the one call that prepares the screen again.
    void showScreen(const ScreenContext &context, QObject *sender);
    // The dossier changed while the screen is not shown: it keeps the new
    // context and clears what it shows when no dossier is open or the gate
    // is closed.
    virtual void updateContext(const ScreenContext &context);
    // The tab is selected, after showScreen(); never behind the gate.
    virtual void didAppear(QObject *sender) { (void)sender; }
    // Whether the screen is prepared behind the gate (the file manager).
    bool showsBehindGate() const { return preparesBehindGate(); }
    // The shared add button was pressed on this screen's tab.
    virtual void addEverything(QObject *sender);
    // What the screen is left for: another tab or its own shown again
    // (Tab); another dossier opened or created, the dossier closed, or
    // quitting (Dossier).
    enum class Leave { Tab, Dossier };
    // Asked before the screen is left: a form of the screen (and, when the
    // dossier is left, a window it opened) holding input not yet saved asks
    // whether to save it ("Enregistrer", "Ne pas enregistrer", "Annuler",
    // kit/forms/SaisieEnCours.h). True when leaving may go on; false when
    // the user chose to stay, and nothing must change then.
    virtual bool confirmLeave(Leave leave)
    {
        (void)leave;
        return true;
    }
    // The main window was resized (during and at the end of a live resize)
    // while this screen's tab was shown.
    virtual void windowDidResize() {}
    virtual void windowDidEndLiveResize() {}

    // ---- The dossier the screen shows
    const ScreenContext &context() const { return context_; }
    const QString &file() const { return context_.file; }
    // A dossier is open and not behind its gate.
    bool hasFile() const { return !context_.file.isEmpty() && !context_.gateClosed; }
    bool isGateClosed() const { return context_.gateClosed; }
    QDate today() const;

    // ---- The shared add button as this screen wants it
    bool addEnabledOnShow() const { return addEnabledOnShow_; }
    bool isAddEnabled() const { return addEnabled_; }
    // "Nouveau", "Nouvelle" or, while the screen's form is open, "Annuler".
    QString addTitle() const;
    bool isFormOpen() const { return addCancels_; }

    // ---- Printing
    // The screen's print menu; none by default.
    virtual PrintSectionsMenu *printMenu() const { return nullptr; }
    // The PDF dossier's sections this screen composes (pdfReportProtocol),
    // by report name; the shell registers the screen for each.
    virtual QStringList pdfReportNames() const { return {}; }

    // ---- The bottom pane selector, when the screen has one
    virtual SegmentedControl *bottomSegments() const { return nullptr; }
    virtual void switchBottomViews(QObject *sender) { (void)sender; }

protected:
    // Prepares everything the screen shows from context(), with a dossier
    // open or none; never called behind the gate.
    virtual void prepare(QObject *sender) = 0;
    // Empties everything the screen shows of a dossier.
    virtual void clearScreen() = 0;
    // Whether prepare() also runs behind the gate (the file manager, which
    // shows the list of dossiers and not the dossier's own data).
    virtual bool preparesBehindGate() const { return false; }

    // Segment 0 of the bottom selector, then switchBottomViews(sender).
    void showFirstBottomPane(QObject *sender);

    // A window the screen opens on its dossier (a history, a categories or a
    // templates window): Escape and Ctrl+W close it, as they close every
    // auxiliary window, and it closes when another dossier is opened, the
    // dossier is closed or goes behind its gate, so that it never goes on
    // showing or changing a dossier that is no longer the open one.
    void closesWithDossier(QWidget *window);

    // The add button, told to the shell through controllerProtocol.
    void setAddEnabled(bool enabled);
    void setAddCancels(bool cancels);
    void setAddFeminine(bool feminine);

    controllerProtocol *delegateController() const { return protocols_.controller; }
    filesProtocol *delegateFiles() const { return protocols_.files; }
    tabsProtocol *delegateTabs() const { return protocols_.tabs; }
    toolbarProtocol *delegateToolbar() const { return protocols_.toolbar; }
    pdfProtocol *delegatePdf() const { return protocols_.pdf; }

private:
    void closeDossierWindows(const ScreenContext &next);

    QString title_;
    bool addEnabledOnShow_ = true;
    bool addEnabled_ = true;
    bool addCancels_ = false;
    bool addFeminine_ = false;
    ScreenContext context_;
    ScreenProtocols protocols_;
    QList<QPointer<QWidget>> dossierWindows_;
};
