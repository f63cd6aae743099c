// The forms used from the keyboard: what the user types goes to their first
// field, Return validates them and presses the focused button, Space turns a
// switch, and the wheel changes only a list the user gave the keyboard to.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "FormulairesDuShell.h"
#include "LibellesDesChamps.h"
#include "ModificationsDesFormulaires.h"

#include "app/preferences/ComportementPrefsViewController.h"
#include "app/preferences/DesignPrefsViewController.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/preferences/StockagePrefsViewController.h"
#include "app/windows/Assistant.h"
#include "app/windows/PreferencesWindowController.h"
#include "kit/controls/RVSwitch.h"
#include "base/Preferences.h"
#include "kit/forms/LignesModel.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "contracts/ui/PopOversContrats.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "WidgetTesting.h"

#include <functional>
#include <vector>

namespace {
// Types into whatever has the keyboard, as a user does.
void tape(const QString &text)
{
    // Types `text` into the widget that has focus, as a user would. If no widget has focus, the
    // failed assertion ends only this helper, not the calling test, which then goes on to its next
    // step.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
}
// Presses and releases a single key on the widget that has focus, with the same null check as
// `tape`.
void touche(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
}
} // namespace

// The toolbar's "Nouveau" is out of the Tab chain: its key opens the
// screen's form, and cancels it while it is open.
TEST_F(ShellTest, TheAddItemsKeyOpensAndCancelsTheForm)
{
    // Starts from a new, empty file, so the contracts screen has no form open and no row selected.
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    // The assistant is closed so that the main window can become the active window and receive
    // keys.
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    // Ctrl+Shift+N is sent to the window, not to a control, so the window must be active before
    // the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.mainWindow()));
    c.afficheTabContrats(nullptr);
    ContractsViewController *contrats = c.contractsTab();
    // An empty edit state means no form is open. This makes the next check show that the key
    // opened the form, not that the form was already open.
    ASSERT_TRUE(contrats->etatEditionDonnees().isEmpty());

    // The toolbar's add item has no place in the Tab chain, so its key combination is the only way
    // to reach it from the keyboard.
    QTest::keyClick(c.mainWindow(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(contrats->etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_TRUE(contrats->formPane()->isVisible());
    // The form must take the keyboard as it opens. Otherwise the user would still be typing into
    // the list or the side bar.
    EXPECT_TRUE(contrats->formPane()->isAncestorOf(QApplication::focusWidget()));

    // The same combination is sent from inside the form. This shows the key cancels the form while
    // it is open, wherever focus is inside it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(contrats->formPane()->isVisible());
}

TEST_F(ShellTest, ThePopoversOfTheContractFormTakeTheKeyboardAndReturnValidatesThem)
{
    // The quick-add popovers belong to the contract form, so this test opens that form before
    // showing either popover.
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    c.afficheTabContrats(nullptr);
    // Opens the contract form in add mode. The employer and the expense created through the
    // popovers then go into this new contract.
    c.addEverything(nullptr);
    ContractsViewController *contrats = c.contractsTab();

    // The quick add of an employer: the name first, then the town; Return adds it.
    contrats->afficheFenetreEmployeursAjoutRapide(contrats);
    // The popover is a child of the contracts screen. If no popover was shown, findChild gives
    // null and the test stops here.
    auto *employeur = contrats->findChild<EmployeurRapidePopOver *>();
    ASSERT_TRUE(employeur && employeur->isVisible());
    tape(QStringLiteral("Theatre du Pont"));
    // Three Tabs take the keyboard from the name field to the town field. If the popover's tab
    // order between these two fields changes, this count must change with it.
    for (int champ = 0; champ < 3; ++champ)
        touche(Qt::Key_Tab);
    tape(QStringLiteral("Lyon"));
    touche(Qt::Key_Return);
    EXPECT_FALSE(employeur->isVisible());
    // The query binds both values, so the count is 1 only if a single employer row has both the
    // typed name and the typed town.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = ? AND e_commune = ?;"),
                                {QStringLiteral("Theatre du Pont"), QStringLiteral("Lyon")}),
              1);
    // The new employer must also be chosen in the contract's employer list, not only stored in the
    // file.
    EXPECT_EQ(contrats->contratsPopUpEmployeur()->currentText(), QStringLiteral("Theatre du Pont"));

    // A new expense: its category, then its amount; Return adds it to the contract.
    contrats->showPanelNewFrais(contrats);
    ASSERT_TRUE(contrats->popoverNouveauFrais()->isVisible());
    // Focus must be inside the popover, because the Tab and the typing that follow go to whatever
    // has focus.
    EXPECT_TRUE(contrats->popoverNouveauFrais()->isAncestorOf(QApplication::focusWidget()));
    // One Tab leaves the category control and reaches the amount field.
    touche(Qt::Key_Tab);
    tape(QStringLiteral("42"));
    touche(Qt::Key_Return);
    EXPECT_FALSE(contrats->popoverNouveauFrais()->isVisible());
    // Exactly one expense must be linked to the contract being added. A second Return handled
    // twice would give 2.
    EXPECT_EQ(contrats->dataSourceFraisLies().size(), 1);
    // On failure, the message shows every alert the presenter collected.
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ShellTest, OtherPopoversTakeTheKeyboardAndReturnValidatesThem)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();

    // A tax payment: its amount is ready for typing.
    c.afficheTabFiscalite(nullptr);
    // Opens the tax-payment history window. Its "new" button is what opens the amount popover.
    c.fiscaliteTab()->afficheFenetreFiscaliteHistorique(nullptr);
    TaxPaymentHistoryWindowController *versements = c.fiscaliteTab()->paymentsWindow();
    // The history window is separate from the main window, so it is made active to receive the
    // typed keys.
    QApplication::setActiveWindow(versements);
    versements->nwButton()->click();
    // No focus is set by the test. Typing lands in the amount only if opening the popover put the
    // keyboard there.
    tape(QStringLiteral("150"));
    touche(Qt::Key_Return);
    // On failure, the message also names the class of the focused widget, to show where the "150"
    // went.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fiscalitehistorique WHERE fh_montant = 150;")), 1)
        << presenter.alertMessages().join(QLatin1Char('\n')).toStdString() << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "-");

    // An employee of the manager module: Return in a field adds it.
    QApplication::setActiveWindow(c.mainWindow());
    // Shows the manager screen, then its popover for a new employee.
    c.showManagerTab(nullptr);
    c.managerTab()->showNewEmployePopOver(nullptr);
    ASSERT_TRUE(c.managerTab()->addEmployePopOver()->isVisible());
    // The first name is typed first, then Tab moves to the last name. The query below checks that
    // each value reached its own column.
    tape(QStringLiteral("Lou"));
    touche(Qt::Key_Tab);
    tape(QStringLiteral("Martin"));
    touche(Qt::Key_Return);
    EXPECT_FALSE(c.managerTab()->addEmployePopOver()->isVisible());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employes WHERE e_prenom = 'Lou' AND e_nom = 'Martin';")), 1);
}

TEST_F(ShellTest, ReturnGoesOnWithTheAssistantsPage)
{
    // No file is opened here: the assistant's new-file pages need none.
    Controller &c = start();
    Assistant *assistant = c.assistant();
    assistant->showWindow(nullptr);
    QApplication::setActiveWindow(assistant);
    // selectPage returns false when no page has that name, so the test stops before typing into
    // the wrong page.
    ASSERT_TRUE(assistant->selectPage(QStringLiteral("newFileTab")));
    // Focus is put in the first-name field by hand, so this test checks only what Return does.
    assistant->createNewFilePrenom()->setFocus();
    tape(QStringLiteral("Lise"));
    touche(Qt::Key_Tab);
    tape(QStringLiteral("Martin"));
    // Return in a field must move to the next page, not close the assistant.
    touche(Qt::Key_Return);
    EXPECT_EQ(assistant->selectedPage(), QStringLiteral("newFileTab2"));
    // The last name must be kept as typed across the page change.
    EXPECT_EQ(assistant->createNewFileNom()->text(), QStringLiteral("Martin"));
}

TEST_F(ShellTest, EachNewEntryIsTypedFromItsFormsFirstField)
{
    // The sample file gives every screen some records, so opening a form there is not a first-use
    // case.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    // A fixed size gives each run the same layout of side forms.
    c.mainWindow()->resize(1366, 700);
    QApplication::setActiveWindow(c.mainWindow());
    // Employers, contracts, expenses, social security, neighbouring rights.
    for (const int tab : {2, 3, 4, 5, 9}) {
        c.afficheTab(tab, nullptr);
        // On a screen with no form open, addEverything opens its form for a new record.
        c.addEverything(nullptr);
        Screen *screen = c.screenOfTab(tab);
        ASSERT_TRUE(screen->isFormOpen()) << tab;
        QWidget *focus = QApplication::focusWidget();
        // A field means a line edit, a combo box or a spin box. A button or a list having focus
        // fails the check.
        const bool champ = qobject_cast<QLineEdit *>(focus) || qobject_cast<QComboBox *>(focus) ||
                           qobject_cast<QAbstractSpinBox *>(focus);
        // On failure, the message names the screen and the class of the focused widget, or
        // "nothing".
        EXPECT_TRUE(champ && screen->isAncestorOf(focus))
            << screen->title().toStdString() << ": " << (focus ? focus->metaObject()->className() : "nothing");
        // A second call closes the form, so the next tab starts with no form left open.
        c.addEverything(nullptr);
    }
}

// Closing a screen's side form with "Annuler" in the toolbar must not hand the
// keyboard to the window's next control, the side bar's first button: a Space
// there would leave the screen.
TEST_F(ShellTest, ClosingASideFormLetsGoOfTheKeyboard)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());

    // Each entry of the table says how to show a screen, how to get its widget, a field inside its
    // form, and whether the form is open.
    struct Ecran {
        const char *nom;
        std::function<void()> montre;
        std::function<QWidget *()> ecran;
        std::function<QWidget *()> champ;
        std::function<bool()> formulaireOuvert;
    };
    // The lambdas capture `c` by reference. They are only called inside the loop below, while `c`
    // is still alive.
    const std::vector<Ecran> ecrans{
        {"Employeurs", [&] { c.afficheTabEmployeurs(nullptr); }, [&] { return c.employersTab(); },
         [&] { return c.employersTab()->formulaire()->employeursNom(); },
         [&] { return c.employersTab()->formulaire()->isVisible(); }},
        {"Contrats", [&] { c.afficheTabContrats(nullptr); }, [&] { return c.contractsTab(); },
         [&] { return c.contractsTab()->contratsSalaireNet(); },
         [&] { return !c.contractsTab()->isRightViewCollapsed(); }},
        {"Frais", [&] { c.afficheTabFrais(nullptr); }, [&] { return c.chargesTab(); },
         [&] { return c.chargesTab()->amount(); }, [&] { return c.chargesTab()->isRightViewOpen(); }},
        {"Sécurité Sociale", [&] { c.showSecuriteSocialeTab(nullptr); }, [&] { return c.securiteSocialeTab(); },
         [&] { return c.securiteSocialeTab()->note(); },
         [&] { return !c.securiteSocialeTab()->rightView()->isHidden(); }},
        {"Droits Voisins", [&] { c.showDvTab(nullptr); }, [&] { return c.dvTab(); },
         [&] { return c.dvTab()->amount(); }, [&] { return !c.dvTab()->rightView()->isHidden(); }},
    };
    // The screens are tried one after another in the same window. Each pass ends with its form
    // closed.
    for (const Ecran &e : ecrans) {
        SCOPED_TRACE(e.nom);
        // Shows the screen, then opens its form with the first addEverything call.
        e.montre();
        c.addEverything(nullptr);
        ASSERT_TRUE(e.formulaireOuvert());
        // Focus is placed in a field of the form, as if the user had been typing there.
        e.champ()->setFocus();
        // If the field cannot take focus, the rest of the check would not test anything, so the
        // test stops.
        ASSERT_EQ(QApplication::focusWidget(), e.champ());
        // The second addEverything call closes the form while the keyboard is inside it, which is
        // the case under test.
        c.addEverything(nullptr);
        EXPECT_FALSE(e.formulaireOuvert());
        QWidget *clavier = QApplication::focusWidget();
        // Passes if no widget has focus, or if focus is inside the screen on something other than
        // a button. Focus on a side-bar button fails.
        EXPECT_TRUE(clavier == nullptr || (e.ecran()->isAncestorOf(clavier) && !qobject_cast<QAbstractButton *>(clavier)))
            << clavier->metaObject()->className() << " " << clavier->objectName().toStdString();
    }
}

namespace {
// Tab until the keyboard is in `cible`, as a user does; false when it never gets there.
bool tabulerJusqua(QWidget *cible, int maximum = 60)
{
    // Stops once the target has focus, or after `maximum` Tabs so that a Tab cycle that never
    // reaches it still ends. For example, a target three stops away takes three presses and
    // returns true.
    for (int pas = 0; pas < maximum && QApplication::focusWidget() != cible; ++pas)
        touche(Qt::Key_Tab);
    return QApplication::focusWidget() == cible;
}
} // namespace

// A form beside or over a list, closed from the keyboard, gives the keyboard
// back to the list, on the record saved when there is one; never to a control
// out of sight nor to the side bar the user came from.
TEST_F(ShellTest, AFormClosedFromTheKeyboardGivesItBackToItsList)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    // Adds a structure and an event for the manager's events list. The last two cases edit row 0
    // of that list.
    dossier.exec(QStringLiteral("INSERT INTO structures (s_nom) VALUES ('Compagnie');"
                                "INSERT INTO evenements (e_date, e_nom, e_employeur_id, e_structure_id) "
                                "VALUES ('2025-05-01 00:00:00.000', 'Concert', 2, 1);"));
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());

    // Each case gives a way to open a form with the keyboard inside it, the key that closes it,
    // the list that should get focus back, and, when set, the text expected on that list's current
    // row.
    struct Cas {
        const char *nom;
        std::function<void()> ouvre;   // the form open, the keyboard in it
        Qt::Key touche;
        std::function<QAbstractItemView *()> liste;
        QString courant;               // the text of the list's current row, when it is told
    };
    const std::vector<Cas> lesCas{
        {"un modèle enregistré par Entrée",
         [&] {
             // Opens the contract-models window with its name field focused. The Return that
             // follows saves the model, and the list's current row must then read "Concert".
             ContractsModelsManagementWindowController *m = formulaires::modeles(c);
             QApplication::setActiveWindow(m);
             m->name()->setFocus(Qt::TabFocusReason);
         },
         Qt::Key_Return, [&] { return c.contractsTab()->modelsWindow()->list(); }, QStringLiteral("Concert")},
        {"un modèle laissé par son bouton Annuler",
         [&] {
             ContractsModelsManagementWindowController *m = formulaires::modeles(c);
             QApplication::setActiveWindow(m);
             // Starts a new model, then puts focus on its visible "Annuler" button. Space on that
             // button leaves the form without saving.
             m->add();
             for (QPushButton *b : m->findChildren<QPushButton *>())
                 if (b->text() == QStringLiteral("Annuler"))
                     b->setFocus(Qt::TabFocusReason);
         },
         Qt::Key_Space, [&] { return c.contractsTab()->modelsWindow()->list(); }},
        {"un événement laissé par Échap",
         [&] {
             QApplication::setActiveWindow(c.mainWindow());
             // Shows the manager's events pane, as its first step.
             formulaires::panneauDuManager(c, 2);
             // The keyboard where the user left it to reach the screen: the side bar.
             c.mainWindow()->findChild<QWidget *>(QStringLiteral("lockButton"))->setFocus(Qt::TabFocusReason);
             // Opens the event form while the side bar has focus. Escape must then give focus to
             // the events list, not back to the side bar.
             c.addEverything(nullptr);
         },
         Qt::Key_Escape, [&] { return c.managerTab()->evenementsList(); }},
        {"un événement enregistré par Entrée",
         [&] {
             // This case relies on the previous one having left the manager's events pane on
             // screen, so the order of the cases matters.
             c.mainWindow()->findChild<QWidget *>(QStringLiteral("lockButton"))->setFocus(Qt::TabFocusReason);
             c.managerTab()->evenementsList()->selectRow(0);
             // Opens the event in row 0 for editing. Return then saves it.
             c.managerTab()->evenementsEdit()->click();
         },
         Qt::Key_Return, [&] { return c.managerTab()->evenementsList(); }},
    };
    // The cases run one after another in the same window and file, with no reset between them.
    for (const Cas &cas : lesCas) {
        SCOPED_TRACE(cas.nom);
        cas.ouvre();
        QWidget *champ = QApplication::focusWidget();
        ASSERT_NE(champ, nullptr);
        // The list must not already have focus. Otherwise the check after the key would pass
        // whatever the key did.
        ASSERT_FALSE(cas.liste()->hasFocus());
        touche(cas.touche);
        QWidget *clavier = QApplication::focusWidget();
        EXPECT_EQ(clavier, cas.liste()) << (clavier ? clavier->metaObject()->className() : "nothing") << " "
                                        << (clavier ? clavier->objectName().toStdString() : "");
        // The row's text is checked only for the cases that set `courant`.
        if (!cas.courant.isEmpty())
            EXPECT_EQ(cas.liste()->currentIndex().data().toString(), cas.courant);
    }
    // Any alert raised by the four cases makes this fail, and the message lists them all.
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
}

namespace {

using modifications::DossierDesModifications;
using modifications::Modification;
using C = Controller &;

// Pressed from the keyboard: reached by Tab, then Return.
bool presse(QAbstractButton *bouton)
{
    // Returns false for a null, hidden or disabled button, since a user could not reach such a
    // button with Tab.
    if (!bouton || !bouton->isVisible() || !bouton->isEnabled())
        return false;
    // TabFocusReason gives the button focus the way Tab would. Return then goes to the button, and
    // the function returns what claviertesting::tape reports.
    bouton->setFocus(Qt::TabFocusReason);
    return claviertesting::tape(Qt::Key_Return);
}

// The toolbar's add item, from the keyboard: it opens a screen's form, and
// cancels it while it is open.
bool ctrlMajN()
{
    // The key is sent to the window that has focus. Without one it returns false, so callers can
    // assert on the result.
    QWindow *fenetre = QGuiApplication::focusWindow();
    if (!fenetre)
        return false;
    QTest::keyClick(fenetre, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // claviertesting::laisseFaire runs before returning, so checks made after this call come after
    // its effects.
    claviertesting::laisseFaire();
    return true;
}

// How the keyboard leaves a form without saving it.
enum class Sortie { AjoutDeLaBarre, Echap, BoutonAnnuler, CtrlW };

// Returns false when the chosen way out is unavailable, so the caller's ASSERT stops the test
// before checking where the keyboard went.
bool sort(Sortie sortie, QWidget *formulaire)
{
    switch (sortie) {
    case Sortie::AjoutDeLaBarre:
        return ctrlMajN();
    case Sortie::Echap:
        return claviertesting::tape(Qt::Key_Escape);
    case Sortie::CtrlW:
        // Ctrl+W goes to the window that has focus. Without one, this way out fails.
        if (QWindow *fenetre = QGuiApplication::focusWindow()) {
            QTest::keyClick(fenetre, Qt::Key_W, Qt::ControlModifier);
            claviertesting::laisseFaire();
            return true;
        }
        return false;
    case Sortie::BoutonAnnuler:
        // Presses the first visible child button whose text is "Annuler". If the form has none,
        // this way out fails.
        for (QPushButton *b : formulaire->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Annuler") && b->isVisible())
                return presse(b);
        return false;
    }
    // Reached only for a value outside the four handled above.
    return false;
}

// A row as the user reads it, every column.
QString rangee(const QAbstractItemView *liste, int rang)
{
    // Joins each cell's display text with "|". For example, cells "A" and "12" give "A|12".
    QStringList cellules;
    const QAbstractItemModel *m = liste->model();
    // A negative row, such as the row of an invalid current index, adds no cell, so the result is
    // an empty string.
    for (int colonne = 0; rang >= 0 && colonne < m->columnCount(); ++colonne)
        cellules.append(m->index(rang, colonne).data().toString());
    return cellules.join(QLatin1Char('|'));
}

std::string nomDe(const QWidget *w)
{
    // Names a widget in failure messages by its class and its label from libelles::libelleDe, or
    // "nothing" for null.
    return w ? std::string(w->metaObject()->className()) + " " + libelles::libelleDe(w).toStdString() : "nothing";
}

// A tab screen shown, its form opened by the add item's key.
std::function<QWidget *(C)> parLaBarre(std::function<void(C)> montre, std::function<QWidget *(C)> formulaire)
{
    // Captures `montre` and `formulaire` by value, so the returned function can outlive this call.
    // It returns the form whether or not the key showed it, and callers check visibility
    // themselves.
    return [=](C c) -> QWidget * {
        montre(c);
        // The main window is made active first, because ctrlMajN sends its key to the window that
        // has focus.
        claviertesting::active(*c.mainWindow());
        ctrlMajN();
        return formulaire(c);
    };
}

// A window shown, its button for a new record pressed from the keyboard.
template <typename Fenetre>
std::function<QWidget *(C)> parLeBouton(std::function<Fenetre *(C)> fenetre,
                                        std::function<QAbstractButton *(Fenetre *)> bouton,
                                        std::function<QWidget *(Fenetre *)> formulaire)
{
    // Shows and activates the window, lets events run, then presses its "new" button from the
    // keyboard. The result of presse is not checked here; the test checks that the returned form
    // is visible.
    return [=](C c) -> QWidget * {
        Fenetre *f = fenetre(c);
        f->show();
        claviertesting::active(*f);
        claviertesting::laisseFaire();
        presse(bouton(f));
        return formulaire(f);
    };
}

// Shows the manager pane at `rang` and returns the manager screen that holds it.
ManagerViewController *volet(C c, int rang)
{
    formulaires::panneauDuManager(c, rang);
    return c.managerTab();
}

// Describes one form that sits beside or over a list. Instances are the parameters of the
// FormulaireSurUneListe test.
struct SurUneListe {
    // Also used as the test's parameter name, so it must be made of letters, digits and
    // underscores only, and each name must be unique.
    const char *nom;
    // The list the form stands beside or over.
    std::function<QAbstractItemView *(C)> liste;
    // The form for a new record (or, without one, the form itself), opened
    // from the keyboard.
    std::function<QWidget *(C)> nouveau;
    // The key or button that leaves this form without saving.
    Sortie sortie;
    // The same form opened on a record of the list (modifications::lesModifications).
    const char *modification = nullptr;
};

// Lets gtest print a parameter by its name in failure output.
std::ostream &operator<<(std::ostream &os, const SurUneListe &s) { return os << s.nom; }

// The static list is built on the first call and then shared by every instantiated test.
const QList<SurUneListe> &lesFormulairesSurUneListe()
{
    // Most entries give the name of a modification, so the second half of the test also runs for
    // them. The last two entries give none, and for them only the new-record half runs.
    static const QList<SurUneListe> liste = {
        {"employeur", [](C c) -> QAbstractItemView * { return c.employersTab()->employeursListe(); },
         parLaBarre(touslesformulaires::onglet(&Controller::afficheTabEmployeurs),
                    [](C c) -> QWidget * { return c.employersTab()->formulaire(); }),
         Sortie::AjoutDeLaBarre, "employeur"},
        {"contrat", [](C c) -> QAbstractItemView * { return c.contractsTab()->contratsListe(); },
         parLaBarre(touslesformulaires::onglet(&Controller::afficheTabContrats),
                    [](C c) -> QWidget * { return c.contractsTab()->formPane(); }),
         Sortie::AjoutDeLaBarre, "contrat"},
        {"frais", [](C c) -> QAbstractItemView * { return c.chargesTab()->list(); },
         parLaBarre(touslesformulaires::onglet(&Controller::afficheTabFrais),
                    [](C c) -> QWidget * { return c.chargesTab()->rightView(); }),
         Sortie::AjoutDeLaBarre, "frais"},
        {"securite_sociale", [](C c) -> QAbstractItemView * { return c.securiteSocialeTab()->list(); },
         parLaBarre(touslesformulaires::onglet(&Controller::showSecuriteSocialeTab),
                    [](C c) -> QWidget * { return c.securiteSocialeTab()->rightView(); }),
         Sortie::AjoutDeLaBarre, "securite_sociale"},
        {"droits_voisins", [](C c) -> QAbstractItemView * { return c.dvTab()->list(); },
         parLaBarre(touslesformulaires::onglet(&Controller::showDvTab),
                    [](C c) -> QWidget * { return c.dvTab()->rightView(); }),
         Sortie::AjoutDeLaBarre, "droits_voisins"},
        {"modele_de_contrat", [](C c) -> QAbstractItemView * { return c.contractsTab()->modelsWindow()->list(); },
         parLeBouton<ContractsModelsManagementWindowController>(
             formulaires::modeles, [](auto *f) -> QAbstractButton * { return f->addButton(); },
             [](auto *f) { return f->template findChild<QWidget *>(QStringLiteral("formPane")); }),
         Sortie::BoutonAnnuler, "modele_de_contrat"},
        {"categorie_de_frais",
         [](C c) -> QAbstractItemView * { return c.chargesTab()->categoriesWindow()->list(); },
         parLeBouton<FeesCategoryManagementWindowController>(
             [](C c) {
                 // The categories window belongs to the expenses screen, so that screen is shown
                 // before the window is asked for.
                 c.afficheTabFrais(nullptr);
                 c.chargesTab()->showCategories(nullptr);
                 return c.chargesTab()->categoriesWindow();
             },
             [](auto *f) -> QAbstractButton * { return f->nwButton(); },
             [](auto *f) -> QWidget * { return f->addPopOver(); }),
         Sortie::Echap, "categorie_de_frais"},
        {"categorie_de_droits_voisins",
         [](C c) -> QAbstractItemView * { return c.dvTab()->categoriesWindow()->list(); },
         parLeBouton<DvCategoriesManagementWindowController>(
             [](C c) {
                 // The same sequence for the neighbouring-rights categories: show the screen, open
                 // its categories window, return it.
                 c.showDvTab(nullptr);
                 c.dvTab()->showCategories();
                 return c.dvTab()->categoriesWindow();
             },
             [](auto *f) -> QAbstractButton * { return f->nwButton(); },
             [](auto *f) -> QWidget * { return f->addPopOver(); }),
         Sortie::Echap, "categorie_de_droits_voisins"},
        {"versement_de_conges", [](C c) -> QAbstractItemView * { return c.congesTab()->historyWindow()->list(); },
         parLeBouton<LeavePaymentHistoryWindowController>(
             formulaires::versementsDeConges, [](auto *f) -> QAbstractButton * { return f->nwButton(); },
             [](auto *f) -> QWidget * { return f->addPopOver(); }),
         Sortie::Echap, "versement_de_conges"},
        {"versement_d_impots", [](C c) -> QAbstractItemView * { return c.fiscaliteTab()->paymentsWindow()->list(); },
         parLeBouton<TaxPaymentHistoryWindowController>(
             formulaires::versementsDImpots, [](auto *f) -> QAbstractButton * { return f->nwButton(); },
             [](auto *f) -> QWidget * { return f->addPopOver(); }),
         Sortie::Echap, "versement_d_impots"},
        {"versement_de_pole_emploi",
         [](C c) -> QAbstractItemView * { return c.poleEmploiTab()->historyWindow()->list(); },
         parLeBouton<PoleEmploiPaymentHistoryWindowController>(
             formulaires::versementsDePoleEmploi, [](auto *f) -> QAbstractButton * { return f->nwButton(); },
             [](auto *f) -> QWidget * { return f->addPopOver(); }),
         Sortie::Echap, "versement_de_pole_emploi"},
        {"periode_de_droits", [](C c) -> QAbstractItemView * { return c.dashboardTab()->periodsWindow()->liste(); },
         parLeBouton<PeriodsManagementWindowController>(
             touslesformulaires::periodes, [](auto *f) -> QAbstractButton * { return f->addBttn(); },
             [](auto *f) -> QWidget * { return f->popOver(); }),
         Sortie::Echap, "periode_de_droits"},
        {"employe", [](C c) -> QAbstractItemView * { return c.managerTab()->employesList(); },
         [](C c) -> QWidget * {
             // Shows the manager pane at 0 and activates the main window before pressing its "new
             // employee" button from the keyboard.
             ManagerViewController *m = volet(c, 0);
             claviertesting::active(*c.mainWindow());
             presse(m->newEmployeButton());
             return m->addEmployePopOver();
         },
         Sortie::Echap, "employe"},
        {"structure", [](C c) -> QAbstractItemView * { return c.managerTab()->myOutlineView(); },
         [](C c) -> QWidget * {
             // The same pane gives the "new structure" button. Here the list is the manager's
             // outline view.
             ManagerViewController *m = volet(c, 0);
             claviertesting::active(*c.mainWindow());
             presse(m->newStructureButton());
             return m->addStructurePopOver();
         },
         Sortie::Echap, "structure"},
        {"proposition", [](C c) -> QAbstractItemView * { return c.managerTab()->list(); },
         parLaBarre([](C c) { formulaires::panneauDuManager(c, 1); },
                    [](C c) -> QWidget * { return c.managerTab()->newPropositionWindowController(); }),
         Sortie::CtrlW, "proposition"},
        {"evenement", [](C c) -> QAbstractItemView * { return c.managerTab()->evenementsList(); },
         parLaBarre([](C c) { formulaires::panneauDuManager(c, 2); },
                    [](C c) -> QWidget * { return c.managerTab()->addEvenementPopOver(); }),
         Sortie::Echap, "evenement"},
        {"paiements_d_un_evenement", [](C c) -> QAbstractItemView * { return c.managerTab()->evenementsList(); },
         [](C c) -> QWidget * {
             // Row 0 is selected first, so the payments button is pressed while an event is
             // current. The form is left with Escape.
             ManagerViewController *m = volet(c, 2);
             claviertesting::active(*c.mainWindow());
             m->evenementsList()->selectRow(0);
             presse(m->paiementsButton());
             return m->paiementsPopOver();
         },
         Sortie::Echap},
        {"ligne_de_proposition", [](C c) -> QAbstractItemView * { return formulaires::editeur(c)->lines(); },
         [](C c) -> QWidget * {
             // The proposition editor is activated before its add-line button is pressed, since
             // presse sends Return to the focused button in the active window.
             NewPropositionWindowController *e = formulaires::editeur(c);
             claviertesting::active(*e);
             presse(e->addLineButton());
             return e->addLinePopOver();
         },
         Sortie::Echap},
    };
    return liste;
}

const Modification *modificationNommee(const char *nom)
{
    // Returns the first modification whose name matches. A null name returns null at once, so the
    // modification half of the test is skipped.
    for (const Modification &m : modifications::lesModifications())
        if (nom && qstrcmp(m.nom, nom) == 0)
            return &m;
    return nullptr;
}

// Combines the modifications fixture with the parameter of a form on a list.
class FormulaireSurUneListe : public DossierDesModifications, public ::testing::WithParamInterface<SurUneListe> {};

} // namespace

// Every form beside or over a list: opened for a new record, it takes the
// keyboard; left from the keyboard, it gives it back to its list. Opened on
// a record by Return on "Modifier", it takes the keyboard in its first field;
// saved by Return on its button, it gives the keyboard to the list on that
// record, and left without a save, to the list.
TEST_P(FormulaireSurUneListe, AFormClosedFromTheKeyboardGivesItBackToItsList)
{
    // The first half opens the form for a new record and leaves it. The second half, run only when
    // a modification is named, opens the form on a record, saves it, then opens it again and
    // leaves it without saving.
    const SurUneListe &s = GetParam();
    Controller &c = start();
    c.assistant()->close();
    c.mainWindow()->resize(1366, 740);
    claviertesting::active(*c.mainWindow());

    QWidget *formulaire = s.nouveau(c);
    ASSERT_TRUE(formulaire && formulaire->isVisible());
    // The form must have taken the keyboard as it opened. The failure message names the widget
    // that has it instead.
    ASSERT_TRUE(formulaire->isAncestorOf(QApplication::focusWidget())) << nomDe(QApplication::focusWidget());
    // ASSERT, because if the form cannot be left, the focus checks that follow would not mean
    // anything.
    ASSERT_TRUE(sort(s.sortie, formulaire));
    EXPECT_FALSE(formulaire->isVisible());
    // After leaving a new record, focus must be on the form's own list.
    EXPECT_EQ(QApplication::focusWidget(), s.liste(c)) << "a new record left: " << nomDe(QApplication::focusWidget());

    // Entries without a named modification stop after the first half.
    const Modification *m = modificationNommee(s.modification);
    if (!m)
        return;
    formulaire = m->ouvre(c);
    ASSERT_TRUE(formulaire && formulaire->isVisible());
    QAbstractItemView *liste = s.liste(c);
    const QList<QWidget *> champs = modifications::champsDe(formulaire);
    ASSERT_FALSE(champs.isEmpty());
    // Opened on a record, the form must focus its first field as listed by
    // modifications::champsDe.
    EXPECT_EQ(QApplication::focusWidget(), champs.first())
        << "opened on a record: " << nomDe(QApplication::focusWidget()) << ", not " << nomDe(champs.first());
    // Remembers the full text of the row shown for the record before saving. The save must come
    // back to that same row.
    const QString enregistrement = rangee(liste, lignes::rangMontre(liste));
    ASSERT_FALSE(enregistrement.isEmpty());
    // Only the alerts raised by this save are compared below, not earlier ones.
    const qsizetype alertes = presenter.alerts.size();
    ASSERT_TRUE(presse(m->enregistre(c)));
    // Comparing with an empty list prints any new alert messages on failure.
    EXPECT_EQ(presenter.alertMessages().mid(alertes), QStringList());
    EXPECT_FALSE(formulaire->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), liste) << "saved: " << nomDe(QApplication::focusWidget());
    // After the save, the list's current row must read exactly as before, which shows the keyboard
    // is back on the record just saved.
    EXPECT_EQ(rangee(liste, liste->currentIndex().row()), enregistrement);

    // Opened a second time on the record and left without saving, the form must still give the
    // keyboard to the list.
    formulaire = m->ouvre(c);
    ASSERT_TRUE(formulaire && formulaire->isVisible());
    ASSERT_TRUE(sort(s.sortie, formulaire));
    EXPECT_FALSE(formulaire->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), liste) << "left: " << nomDe(QApplication::focusWidget());
}

// One test is instantiated per entry of lesFormulairesSurUneListe, each named after the entry's
// nom.
INSTANTIATE_TEST_SUITE_P(Formulaires, FormulaireSurUneListe, ::testing::ValuesIn(lesFormulairesSurUneListe()),
                         [](const ::testing::TestParamInfo<SurUneListe> &info) {
                             return std::string(info.param.nom);
                         });

// The sick leave of the user, typed from the keyboard alone: once
// saved, the keyboard is in the list, on the new period, and Down moves on.
TEST_F(ShellTest, ANewSickLeaveSavedFromTheKeyboardLeavesItInTheList)
{
    // The sample file is used with one more sickness period, dated April 2030. This makes the list
    // hold at least two rows.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    // Another period after it, for Down to go to.
    dossier.exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_nbre_jours) VALUES "
                                "('2030-04-01 00:00:00.000', '2030-04-02 00:00:00.000', 2, 2);"));
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    c.mainWindow()->resize(1366, 740);
    claviertesting::active(*c.mainWindow());
    // Ctrl+5 is expected to show the social-security screen, whose form ctrlMajN opens next. The
    // assertion on its right view checks this.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_5, Qt::ControlModifier);
    claviertesting::laisseFaire();
    ASSERT_TRUE(ctrlMajN());
    SecuriteSocialeViewController *ecran = c.securiteSocialeTab();
    ASSERT_TRUE(ecran->rightView()->isVisible());
    // The start and end dates are typed in day/month/year form, each followed by a Tab to the next
    // field.
    for (const QString &saisie : {QStringLiteral("01/03/2030"), QStringLiteral("05/03/2030")}) {
        claviertesting::tape(saisie);
        claviertesting::tape(Qt::Key_Tab);
    }
    // Two more Tabs pass over two controls. The "2" then goes into the field stored as
    // ss_nbre_jours_suspendus, as the query below checks.
    claviertesting::tape(Qt::Key_Tab);
    claviertesting::tape(Qt::Key_Tab);
    claviertesting::tape(QStringLiteral("2"));
    claviertesting::tape(Qt::Key_Tab);
    // The decimal comma is typed as the user would. The query checks it was stored as 100.5.
    claviertesting::tape(QStringLiteral("100,50"));
    claviertesting::tape(Qt::Key_Return);
    ASSERT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    // Only one row may match the typed start date, the suspended days and the total.
    ASSERT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM securitesociale WHERE ss_debut LIKE '2030-03-01%' "
                                               "AND ss_nbre_jours_suspendus = 2 AND ss_total_ij = 100.5")),
              1);
    EXPECT_FALSE(ecran->rightView()->isVisible());
    QAbstractItemView *liste = ecran->list();
    ASSERT_EQ(QApplication::focusWidget(), liste) << nomDe(QApplication::focusWidget());
    EXPECT_TRUE(rangee(liste, liste->currentIndex().row()).contains(QStringLiteral("01/03/2030")))
        << rangee(liste, liste->currentIndex().row()).toStdString();
    // Down needs a row other than the new period, which the extra April period provides.
    ASSERT_GE(liste->model()->rowCount(), 2);
    const int rang = liste->currentIndex().row();
    // Moves to the next row if one exists, else to the previous one. For example, current row 0 of
    // 2 gives Down; row 1 of 2 gives Up.
    claviertesting::tape(rang + 1 < liste->model()->rowCount() ? Qt::Key_Down : Qt::Key_Up);
    // The arrow key must leave exactly one row selected, and a different one.
    EXPECT_EQ(lignes::rangsSelectionnes(liste).size(), 1);
    EXPECT_NE(lignes::rangSeul(liste), rang);
}

// Return on the main window's focused button presses it, as in a dialog, and
// Enter of the keypad too: "Modifier" opens the selected contract.
TEST_F(ShellTest, ReturnPressesTheFocusedButtonOfTheMainWindow)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    c.afficheTabContrats(nullptr);
    ContractsViewController *contrats = c.contractsTab();
    // The keypad's Enter is checked as well as Return.
    for (const Qt::Key cle : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(cle == Qt::Key_Return ? "Return" : "Enter");
        // A row chosen in the list with the arrow keys.
        contrats->contratsListe()->setFocus(Qt::TabFocusReason);
        // With focus on the list, Down selects a row, so the edit button has a contract to open.
        touche(Qt::Key_Down);
        ASSERT_TRUE(contrats->editBttn()->isVisible());
        // The edit button is reached by Tab, as a user reaches it, not given focus directly.
        ASSERT_TRUE(tabulerJusqua(contrats->editBttn()));
        // The keypad's Enter is sent with KeypadModifier, as a real keypad key would be.
        QTest::keyClick(QApplication::focusWidget(), cle, cle == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(contrats->etatEditionDonnees(), QStringLiteral("modif"));
        EXPECT_FALSE(contrats->isRightViewCollapsed());
        // Leaves edit mode, so the second pass starts from the list again.
        contrats->annuleModeEdition();
    }
}

// A contract is marked paid with the keyboard alone: its "Modifier", Tab to
// "Payé", Space, Tab to "Enregistrer", Return.
TEST_F(ShellTest, AContractIsMarkedPaidFromTheKeyboardAlone)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    // All contracts start unpaid, so the count of paid contracts at the end is 1 only if this edit
    // saved the flag.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_paye = 0"));
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    c.afficheTabContrats(nullptr);
    ContractsViewController *contrats = c.contractsTab();
    contrats->contratsListe()->setFocus(Qt::TabFocusReason);
    touche(Qt::Key_Down);
    ASSERT_TRUE(tabulerJusqua(contrats->editBttn()));
    touche(Qt::Key_Return);
    ASSERT_EQ(contrats->etatEditionDonnees(), QStringLiteral("modif"));
    // The switch must start off, so Space is seen to turn it on.
    ASSERT_FALSE(contrats->contratsPaye()->isOn());

    ASSERT_TRUE(tabulerJusqua(contrats->contratsPaye()));
    // Space turns the focused switch.
    touche(Qt::Key_Space);
    EXPECT_TRUE(contrats->contratsPaye()->isOn());
    // Tab from the switch to the save button. Return then saves.
    ASSERT_TRUE(tabulerJusqua(contrats->contratsBttnValider()));
    touche(Qt::Key_Return);
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_paye = 1")), 1);
}

// The preferences open with the keyboard in one of their controls, which the
// user did not put there: the wheel over their lists changes none of them,
// nor what is stored. Once the user clicks a list, the wheel changes it; the
// window closed and opened again, the focus it finds there is not the user's.
TEST_F(ShellTest, TheWheelOverThePreferencesAsTheyOpenChangesNoList)
{
    Controller &c = start();
    c.assistant()->close();
    c.openPreferences(nullptr);
    PreferencesWindowController *fenetre = c.preferencesWindowController();
    QApplication::setActiveWindow(fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    // The settings file is read raw before and after, so any write made by a wheel turn shows as a
    // change in its bytes.
    const QString fichier = settings::store().fileName();
    settings::store().sync();
    // Syncs the settings, then returns the file's bytes. If the file cannot be opened, it returns
    // an empty array.
    const auto contenu = [&] {
        settings::store().sync();
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray avant = contenu();

    const QList<ToolbarPane *> panneaux{fenetre->comportement(), fenetre->design(), fenetre->security(),
                                        fenetre->stockage()};
    for (ToolbarPane *panneau : panneaux) {
        // Each pane is selected and events are processed, so its controls are visible before they
        // are filtered.
        fenetre->selectPane(panneau->identifier());
        QApplication::processEvents();
        // Only visible combo boxes and spin boxes are turned. Combo boxes are compared by current
        // index, spin boxes by text.
        for (QWidget *liste : panneau->findChildren<QWidget *>()) {
            if (!liste->isVisible() || !(qobject_cast<QComboBox *>(liste) || qobject_cast<QAbstractSpinBox *>(liste)))
                continue;
            SCOPED_TRACE(liste->objectName().toStdString());
            const QVariant valeur = liste->property(qobject_cast<QComboBox *>(liste) ? "currentIndex" : "text");
            // One notch each way. Neither notch may change the value.
            for (const int crans : {-1, 1}) {
                widgettesting::turnWheel(*liste, crans);
                EXPECT_EQ(liste->property(qobject_cast<QComboBox *>(liste) ? "currentIndex" : "text"), valeur);
            }
        }
    }
    // The wheel over every pane must have stored nothing.
    EXPECT_EQ(contenu(), avant);

    fenetre->selectPane(fenetre->comportement()->identifier());
    QComboBox *prefixe = fenetre->comportement()->invoicesPrefix();
    // The default prefix is the starting point for the checks below.
    ASSERT_EQ(prefixe->currentText(), QStringLiteral("Aucun préfixe"));
    // As when the window opens on it.
    prefixe->setFocus(Qt::ActiveWindowFocusReason);
    widgettesting::turnWheel(*prefixe, -1);
    EXPECT_EQ(prefixe->currentText(), QStringLiteral("Aucun préfixe"));
    EXPECT_EQ(contenu(), avant);

    // The user clicks the list, which opens, and closes it.
    QTest::mouseClick(prefixe, Qt::LeftButton);
    // The click opened the list's popup, and it is closed here. The click alone gives the combo
    // box the user's focus.
    prefixe->hidePopup();
    ASSERT_TRUE(prefixe->hasFocus());
    // One notch of -1 moves the list from its first item to the second, and the choice is stored
    // at once as index 1.
    widgettesting::turnWheel(*prefixe, -1);
    EXPECT_EQ(prefixe->currentText(), QStringLiteral("Année (AAAA-)"));
    EXPECT_EQ(Preferences().litInvoicesPrefixIndex(), 1);

    // Opened again, the window starts in its first control, not in the list
    // left; a list that has the keyboard back as its window becomes active
    // again counts as one the user did not give it.
    fenetre->close();
    c.openPreferences(nullptr);
    QApplication::setActiveWindow(fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    EXPECT_FALSE(prefixe->hasFocus());
    // Focus given back on activation is again not the user's, so the wheel leaves the stored index
    // at 1.
    prefixe->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(prefixe->hasFocus());
    widgettesting::turnWheel(*prefixe, -1);
    EXPECT_EQ(prefixe->currentText(), QStringLiteral("Année (AAAA-)"));
    EXPECT_EQ(Preferences().litInvoicesPrefixIndex(), 1);
}
