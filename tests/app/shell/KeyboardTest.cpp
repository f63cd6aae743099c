// The forms used from the keyboard: what the user types goes to their first
// field, Return validates them and presses the focused button, Space turns a
// switch, and the wheel changes only a list the user gave the keyboard to.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "FormulairesDuShell.h"

#include "app/preferences/ComportementPrefsViewController.h"
#include "app/preferences/DesignPrefsViewController.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/preferences/StockagePrefsViewController.h"
#include "app/windows/Assistant.h"
#include "app/windows/PreferencesWindowController.h"
#include "kit/controls/RVSwitch.h"
#include "base/Preferences.h"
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

namespace {
// Tab until the keyboard is in `cible`, as a user does; false when it never gets there.
bool tabulerJusqua(QWidget *cible, int maximum = 60)
{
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
    dossier.exec(QStringLiteral("INSERT INTO structures (s_nom) VALUES ('Compagnie');"
                                "INSERT INTO evenements (e_date, e_nom, e_employeur_id, e_structure_id) "
                                "VALUES ('2025-05-01 00:00:00.000', 'Concert', 2, 1);"));
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());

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
             ContractsModelsManagementWindowController *m = formulaires::modeles(c);
             QApplication::setActiveWindow(m);
             m->name()->setFocus(Qt::TabFocusReason);
         },
         Qt::Key_Return, [&] { return c.contractsTab()->modelsWindow()->list(); }, QStringLiteral("Concert")},
        {"un modèle laissé par son bouton Annuler",
         [&] {
             ContractsModelsManagementWindowController *m = formulaires::modeles(c);
             QApplication::setActiveWindow(m);
             m->add();
             for (QPushButton *b : m->findChildren<QPushButton *>())
                 if (b->text() == QStringLiteral("Annuler"))
                     b->setFocus(Qt::TabFocusReason);
         },
         Qt::Key_Space, [&] { return c.contractsTab()->modelsWindow()->list(); }},
        {"un événement laissé par Échap",
         [&] {
             QApplication::setActiveWindow(c.mainWindow());
             formulaires::panneauDuManager(c, 2);
             // The keyboard where the user left it to reach the screen: the side bar.
             c.mainWindow()->findChild<QWidget *>(QStringLiteral("lockButton"))->setFocus(Qt::TabFocusReason);
             c.addEverything(nullptr);
         },
         Qt::Key_Escape, [&] { return c.managerTab()->evenementsList(); }},
        {"un événement enregistré par Entrée",
         [&] {
             c.mainWindow()->findChild<QWidget *>(QStringLiteral("lockButton"))->setFocus(Qt::TabFocusReason);
             c.managerTab()->evenementsList()->selectRow(0);
             c.managerTab()->evenementsEdit()->click();
         },
         Qt::Key_Return, [&] { return c.managerTab()->evenementsList(); }},
    };
    for (const Cas &cas : lesCas) {
        SCOPED_TRACE(cas.nom);
        cas.ouvre();
        QWidget *champ = QApplication::focusWidget();
        ASSERT_NE(champ, nullptr);
        ASSERT_FALSE(cas.liste()->hasFocus());
        touche(cas.touche);
        QWidget *clavier = QApplication::focusWidget();
        EXPECT_EQ(clavier, cas.liste()) << (clavier ? clavier->metaObject()->className() : "nothing") << " "
                                        << (clavier ? clavier->objectName().toStdString() : "");
        if (!cas.courant.isEmpty())
            EXPECT_EQ(cas.liste()->currentIndex().data().toString(), cas.courant);
    }
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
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
    for (const Qt::Key cle : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(cle == Qt::Key_Return ? "Return" : "Enter");
        // A row chosen in the list with the arrow keys.
        contrats->contratsListe()->setFocus(Qt::TabFocusReason);
        touche(Qt::Key_Down);
        ASSERT_TRUE(contrats->editBttn()->isVisible());
        ASSERT_TRUE(tabulerJusqua(contrats->editBttn()));
        QTest::keyClick(QApplication::focusWidget(), cle, cle == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(contrats->etatEditionDonnees(), QStringLiteral("modif"));
        EXPECT_FALSE(contrats->isRightViewCollapsed());
        contrats->annuleModeEdition();
    }
}

// A contract is marked paid with the keyboard alone: its "Modifier", Tab to
// "Payé", Space, Tab to "Enregistrer", Return.
TEST_F(ShellTest, AContractIsMarkedPaidFromTheKeyboardAlone)
{
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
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
    ASSERT_FALSE(contrats->contratsPaye()->isOn());

    ASSERT_TRUE(tabulerJusqua(contrats->contratsPaye()));
    touche(Qt::Key_Space);
    EXPECT_TRUE(contrats->contratsPaye()->isOn());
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
    const QString fichier = settings::store().fileName();
    settings::store().sync();
    const auto contenu = [&] {
        settings::store().sync();
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray avant = contenu();

    const QList<ToolbarPane *> panneaux{fenetre->comportement(), fenetre->design(), fenetre->security(),
                                        fenetre->stockage()};
    for (ToolbarPane *panneau : panneaux) {
        fenetre->selectPane(panneau->identifier());
        QApplication::processEvents();
        for (QWidget *liste : panneau->findChildren<QWidget *>()) {
            if (!liste->isVisible() || !(qobject_cast<QComboBox *>(liste) || qobject_cast<QAbstractSpinBox *>(liste)))
                continue;
            SCOPED_TRACE(liste->objectName().toStdString());
            const QVariant valeur = liste->property(qobject_cast<QComboBox *>(liste) ? "currentIndex" : "text");
            for (const int crans : {-1, 1}) {
                widgettesting::turnWheel(*liste, crans);
                EXPECT_EQ(liste->property(qobject_cast<QComboBox *>(liste) ? "currentIndex" : "text"), valeur);
            }
        }
    }
    EXPECT_EQ(contenu(), avant);

    fenetre->selectPane(fenetre->comportement()->identifier());
    QComboBox *prefixe = fenetre->comportement()->invoicesPrefix();
    ASSERT_EQ(prefixe->currentText(), QStringLiteral("Aucun préfixe"));
    // As when the window opens on it.
    prefixe->setFocus(Qt::ActiveWindowFocusReason);
    widgettesting::turnWheel(*prefixe, -1);
    EXPECT_EQ(prefixe->currentText(), QStringLiteral("Aucun préfixe"));
    EXPECT_EQ(contenu(), avant);

    // The user clicks the list, which opens, and closes it.
    QTest::mouseClick(prefixe, Qt::LeftButton);
    prefixe->hidePopup();
    ASSERT_TRUE(prefixe->hasFocus());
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
    prefixe->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(prefixe->hasFocus());
    widgettesting::turnWheel(*prefixe, -1);
    EXPECT_EQ(prefixe->currentText(), QStringLiteral("Année (AAAA-)"));
    EXPECT_EQ(Preferences().litInvoicesPrefixIndex(), 1);
}
