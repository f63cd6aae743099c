// The small forms that pop over a screen, used from the keyboard: what the
// user types goes to their first field, and Return validates them.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/windows/Assistant.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {
// Types into whatever has the keyboard, as a user does.
void tape(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
}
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
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.mainWindow()));
    c.afficheTabContrats(nullptr);
    ContractsViewController *contrats = c.contractsTab();
    ASSERT_TRUE(contrats->etatEditionDonnees().isEmpty());

    QTest::keyClick(c.mainWindow(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(contrats->etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_TRUE(contrats->formPane()->isVisible());
    EXPECT_TRUE(contrats->formPane()->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(contrats->formPane()->isVisible());
}

TEST_F(ShellTest, ThePopoversOfTheContractFormTakeTheKeyboardAndReturnValidatesThem)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    c.afficheTabContrats(nullptr);
    c.addEverything(nullptr);
    ContractsViewController *contrats = c.contractsTab();

    // The quick add of an employer: the name first, then the town; Return adds it.
    contrats->afficheFenetreEmployeursAjoutRapide(contrats);
    auto *employeur = contrats->findChild<EmployeurRapidePopOver *>();
    ASSERT_TRUE(employeur && employeur->isVisible());
    tape(QStringLiteral("Theatre du Pont"));
    for (int champ = 0; champ < 3; ++champ)
        touche(Qt::Key_Tab);
    tape(QStringLiteral("Lyon"));
    touche(Qt::Key_Return);
    EXPECT_FALSE(employeur->isVisible());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_raison_sociale = ? AND e_commune = ?;"),
                                {QStringLiteral("Theatre du Pont"), QStringLiteral("Lyon")}),
              1);
    EXPECT_EQ(contrats->contratsPopUpEmployeur()->currentText(), QStringLiteral("Theatre du Pont"));

    // A new expense: its category, then its amount; Return adds it to the contract.
    contrats->showPanelNewFrais(contrats);
    ASSERT_TRUE(contrats->popoverNouveauFrais()->isVisible());
    EXPECT_TRUE(contrats->popoverNouveauFrais()->isAncestorOf(QApplication::focusWidget()));
    touche(Qt::Key_Tab);
    tape(QStringLiteral("42"));
    touche(Qt::Key_Return);
    EXPECT_FALSE(contrats->popoverNouveauFrais()->isVisible());
    EXPECT_EQ(contrats->dataSourceFraisLies().size(), 1);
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
    c.fiscaliteTab()->afficheFenetreFiscaliteHistorique(nullptr);
    TaxPaymentHistoryWindowController *versements = c.fiscaliteTab()->paymentsWindow();
    QApplication::setActiveWindow(versements);
    versements->nwButton()->click();
    tape(QStringLiteral("150"));
    touche(Qt::Key_Return);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fiscalitehistorique WHERE fh_montant = 150;")), 1)
        << presenter.alertMessages().join(QLatin1Char('\n')).toStdString() << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "-");

    // An employee of the manager module: Return in a field adds it.
    QApplication::setActiveWindow(c.mainWindow());
    c.showManagerTab(nullptr);
    c.managerTab()->showNewEmployePopOver(nullptr);
    ASSERT_TRUE(c.managerTab()->addEmployePopOver()->isVisible());
    tape(QStringLiteral("Lou"));
    touche(Qt::Key_Tab);
    tape(QStringLiteral("Martin"));
    touche(Qt::Key_Return);
    EXPECT_FALSE(c.managerTab()->addEmployePopOver()->isVisible());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employes WHERE e_prenom = 'Lou' AND e_nom = 'Martin';")), 1);
}

TEST_F(ShellTest, ReturnGoesOnWithTheAssistantsPage)
{
    Controller &c = start();
    Assistant *assistant = c.assistant();
    assistant->showWindow(nullptr);
    QApplication::setActiveWindow(assistant);
    ASSERT_TRUE(assistant->selectPage(QStringLiteral("newFileTab")));
    assistant->createNewFilePrenom()->setFocus();
    tape(QStringLiteral("Lise"));
    touche(Qt::Key_Tab);
    tape(QStringLiteral("Martin"));
    touche(Qt::Key_Return);
    EXPECT_EQ(assistant->selectedPage(), QStringLiteral("newFileTab2"));
    EXPECT_EQ(assistant->createNewFileNom()->text(), QStringLiteral("Martin"));
}

TEST_F(ShellTest, EachNewEntryIsTypedFromItsFormsFirstField)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    c.mainWindow()->resize(1366, 700);
    QApplication::setActiveWindow(c.mainWindow());
    // Employers, contracts, expenses, social security, neighbouring rights.
    for (const int tab : {2, 3, 4, 5, 9}) {
        c.afficheTab(tab, nullptr);
        c.addEverything(nullptr);
        Screen *screen = c.screenOfTab(tab);
        ASSERT_TRUE(screen->isFormOpen()) << tab;
        QWidget *focus = QApplication::focusWidget();
        const bool champ = qobject_cast<QLineEdit *>(focus) || qobject_cast<QComboBox *>(focus) ||
                           qobject_cast<QAbstractSpinBox *>(focus);
        EXPECT_TRUE(champ && screen->isAncestorOf(focus))
            << screen->title().toStdString() << ": " << (focus ? focus->metaObject()->className() : "nothing");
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

    struct Ecran {
        const char *nom;
        std::function<void()> montre;
        std::function<QWidget *()> ecran;
        std::function<QWidget *()> champ;
        std::function<bool()> formulaireOuvert;
    };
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
    for (const Ecran &e : ecrans) {
        SCOPED_TRACE(e.nom);
        e.montre();
        c.addEverything(nullptr);
        ASSERT_TRUE(e.formulaireOuvert());
        e.champ()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), e.champ());
        c.addEverything(nullptr);
        EXPECT_FALSE(e.formulaireOuvert());
        QWidget *clavier = QApplication::focusWidget();
        EXPECT_TRUE(clavier == nullptr || (e.ecran()->isAncestorOf(clavier) && !qobject_cast<QAbstractButton *>(clavier)))
            << clavier->metaObject()->className() << " " << clavier->objectName().toStdString();
    }
}
