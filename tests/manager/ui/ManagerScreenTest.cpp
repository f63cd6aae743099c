// The manager screen: panes, quotes list, statuses, deletions, printouts and documents.
#include "ManagerScreenFixture.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "manager/QuoteStatus.h"
#include "manager/ui/ManagerUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <functional>
#include <vector>

// The screen starts on the first pane with adding off and every selection button hidden. Switching
// panes hides an open pop-over and sets the add button's title.
TEST_F(ManagerScreenTest, PanesAndTheAddButton)
{
    EXPECT_EQ(screen->leftView()->currentWidget()->objectName(), QStringLiteral("structuresView"));
    EXPECT_FALSE(screen->isAddEnabled());
    for (QPushButton *b : {screen->evenementsDel(), screen->evenementsEdit(), screen->paiementsButton(),
                           screen->propositionsDel(), screen->propositionsEdit()})
        EXPECT_TRUE(b->isHidden());
    // A pane's pop-over does not stay over the next pane.
    screen->showNewEmployePopOver(screen->newEmployeButton());
    ASSERT_TRUE(screen->addEmployePopOver()->isVisible());
    pane(1);
    // pane(1) on its own hides the employee pop-over.
    EXPECT_FALSE(screen->addEmployePopOver()->isVisible());
    EXPECT_EQ(screen->leftView()->currentWidget()->objectName(), QStringLiteral("propositionsView"));
    EXPECT_TRUE(screen->isAddEnabled());
    EXPECT_EQ(screen->addTitle(), QStringLiteral("Nouvelle"));
    pane(2);
    EXPECT_EQ(screen->leftView()->currentWidget()->objectName(), QStringLiteral("prestationsView"));
    EXPECT_EQ(screen->addTitle(), QStringLiteral("Nouveau"));
    // Each showing comes back to the first pane.
    montre();
    EXPECT_EQ(screen->leftView()->currentWidget()->objectName(), QStringLiteral("structuresView"));
}

// Quote a: concert 1000 plus 200 charges added is 1200, and discount id 3, at 10 %, leaves 1080,
// the same in the list and from calculatesTotalAmount. Quote b has no discount and is given status
// 7.
TEST_F(ManagerScreenTest, TheQuotesListShowsStatusesAndTheAmountToPay)
{
    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);
    const int a = quote(QStringLiteral("Bal"), {concert}, 200, true, 3);
    const int b = quote(QStringLiteral("Anniversaire"), {concert});
    dossier.exec(QStringLiteral("UPDATE propositionslibelles SET pl_statut = 7 WHERE pl_id = ?;"), {b});
    pane(1);
    QTableWidget *list = screen->list();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("Anniversaire"));
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("7"));  // a status outside the table shows its number
    EXPECT_EQ(list->item(1, 4)->text(), Functions::montantEnEuros(1080));
    // Quote a's status shows as an icon rather than a number.
    EXPECT_FALSE(list->item(1, 0)->data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(list->item(1, 3)->text(), QStringLiteral("Inconnu"));
    EXPECT_DOUBLE_EQ(screen->calculatesTotalAmount(a), 1080);

    // A refused quote puts the pop-up on its fourth item; the fifth writes 3.
    dossier.exec(QStringLiteral("UPDATE propositionslibelles SET pl_statut = -1 WHERE pl_id = ?;"), {a});
    // Relisted after the direct SQL update so the row picks up the new status.
    screen->listItems();
    // Selected by id through rangDe, so the test does not depend on row order.
    list->selectRow(rangDe(list, a));
    EXPECT_EQ(screen->selectedLineId(), a);
    EXPECT_EQ(screen->status()->currentIndex(), 3);
    EXPECT_FALSE(screen->propositionsEdit()->isHidden());
    screen->status()->setCurrentIndex(4);
    screen->changeStatus(screen->status());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT pl_statut FROM propositionslibelles WHERE pl_id = ?;"), {a}), 3);

    // Invoiced: the status, the editor and a double click are refused with the legal panel.
    screen->status()->setCurrentIndex(0);
    screen->changeStatus(screen->status());
    // Edit and double click on this quote are both refused. That makes three panels in all, with
    // the stored status still 3 and no editor made.
    screen->edit(screen->editButton());
    screen->doubleClick(list);
    ASSERT_EQ(presenter.informations.size(), 3);
    for (const RecordedQuestion &panneau : presenter.informations) {
        EXPECT_EQ(panneau.title, QStringLiteral("Propositions"));
        EXPECT_EQ(panneau.message, QStringLiteral("Selon la loi, une proposition facturée ainsi que la facture "
                                                  "associée, ne peuvent pas être modifiées."));
        EXPECT_EQ(panneau.proceed, QStringLiteral("Ok"));
    }
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT pl_statut FROM propositionslibelles WHERE pl_id = ?;"), {a}), 3);
    // The refused change puts the pop-up back on item 4, the one matching the stored status.
    EXPECT_EQ(screen->status()->currentIndex(), 4);
    EXPECT_EQ(screen->newPropositionWindowController(), nullptr);
}

// Selecting a row shows the pane's selection buttons. Nothing the user aims at
// next may move: the quote's status pop-up (an unconfirmed delete must not
// slide in under it) and the rows of the grid (a double click must open the
// row that was clicked).
TEST_F(ManagerScreenTest, SelectingARowMovesNothingUnderTheMouse)
{
    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);
    quote(QStringLiteral("Gala"), {concert});
    // One event, so the grid of segment 2 has a row to select.
    dossier.exec(QStringLiteral("INSERT INTO evenements (e_date, e_nom, e_employeur_id, e_structure_id) "
                                "VALUES ('2024-05-07 00:00:00.000', 'Bal', 1, 0);"));
    // Maps a widget's top-left into screen coordinates, so a move anywhere in the layout is
    // caught.
    const auto place = [this](QWidget *w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
    struct Cas {
        int segment;
        QTableWidget *grille;
        QList<QPushButton *> boutons;
    };
    for (const Cas &cas : {Cas{1, screen->list(), {screen->propositionsDel(), screen->propositionsEdit()}},
                           Cas{2, screen->evenementsList(),
                               {screen->evenementsDel(), screen->evenementsEdit(), screen->paiementsButton()}}}) {
        SCOPED_TRACE(cas.segment);
        pane(cas.segment);
        // Cleared and the layout let settle before measuring, so the positions taken are those
        // with no selection.
        cas.grille->clearSelection();
        QApplication::processEvents();
        ASSERT_EQ(cas.grille->rowCount(), 1);
        const QRect grille = place(cas.grille);
        const QRect statut = place(screen->status());
        cas.grille->selectRow(0);
        QApplication::processEvents();
        EXPECT_EQ(place(cas.grille), grille);
        for (QPushButton *b : cas.boutons)
            ASSERT_FALSE(b->isHidden());
        // Only the quotes pane has the status pop-up; there, the buttons that appear must also
        // stay clear of it.
        if (cas.segment == 1) {
            EXPECT_EQ(place(screen->status()), statut);
            for (QPushButton *b : cas.boutons)
                EXPECT_FALSE(place(b).intersects(statut));
        }
    }
}

TEST_F(ManagerScreenTest, AQuoteLinkedToAnEventStays)
{
    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);
    const int id = quote(QStringLiteral("Gala"), {concert});
    // The event points at the quote through e_proposition_id.
    dossier.exec(QStringLiteral("INSERT INTO evenements (e_nom, e_proposition_id) VALUES ('Gala', ?);"), {id});
    pane(1);
    screen->list()->selectRow(0);
    // Refused with one alert while the link exists, and the row stays.
    screen->deleteProposition(screen->propositionsDel());
    EXPECT_EQ(alertes(), QStringList{QStringLiteral("Gestion des Propositions / Cette proposition ne peut pas être "
                                                    "supprimée tant qu'elle est liée à un événement.")});
    EXPECT_EQ(screen->list()->rowCount(), 1);
    dossier.exec(QStringLiteral("DELETE FROM evenements;"));
    // Same selection, now unlinked: the delete goes through, and with no row left selected the
    // delete button hides.
    screen->deleteProposition(screen->propositionsDel());
    EXPECT_EQ(screen->list()->rowCount(), 0);
    EXPECT_TRUE(screen->propositionsDel()->isHidden());
}

TEST_F(ManagerScreenTest, PrintoutsOfTheCurrentQuote)
{
    pane(1);
    // With no quotes in the dossier, printing raises an alert instead.
    screen->generateProposition(screen->pdfMenu());
    EXPECT_EQ(alertes(), QStringList{QStringLiteral("Proposition / Aucune proposition n'est sélectionnée...")});

    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1500);
    // Charges of 300 not added and a 10 % discount: 1500 less 10 % is 1350, which the contract
    // text must show, charges left out.
    quote(QStringLiteral("Gala"), {concert}, 300, false, 3);
    screen->listItems();
    screen->list()->selectRow(0);
    screen->generateProposition(screen->pdfMenu());
    screen->generateSimpleContrat(screen->pdfMenu());
    // Job titles carry the fixture's fixed day, so they do not change from run to run.
    EXPECT_EQ(impressions, (QStringList{QStringLiteral("Proposition 2024 6 1"), QStringLiteral("Contrat 2024 6 1")}));
    EXPECT_TRUE(dernierTexte.startsWith(QStringLiteral("CONTRAT D'ENGAGEMENT")));
    EXPECT_TRUE(dernierTexte.contains(QStringLiteral("1350")));
    EXPECT_EQ(screen->pdfMenu()->actions().size(), 2);
}

TEST_F(ManagerScreenTest, FormsAndTheGusoPage)
{
    screen->showDPAE(nullptr);
    screen->showFeuillePresence(nullptr);
    // Both forms go to the recorded URL opener instead of the desktop.
    ASSERT_EQ(ouvertes.size(), 2);
    EXPECT_TRUE(ouvertes[0].isLocalFile());
    EXPECT_TRUE(ouvertes[0].toLocalFile().endsWith(QStringLiteral("/cerfa_14886-01.pdf")));
    // The second opened file must exist on disk.
    EXPECT_TRUE(QFile::exists(ouvertes[1].toLocalFile()));

    screen->openGUSO(nullptr);
    // With the preference at its registered default, the page opens.
    EXPECT_EQ(ouvertes.last().toString(),
              QStringLiteral("https://www.guso.fr/webguso/accueil.layout.header.liensimulercotisations"));
    // A plain http address is not opened: the count stays at 3 and one alert is raised.
    prefs::writeText(QStringLiteral("AdresseGuso"), QStringLiteral("http://exemple.fr"));
    screen->openGUSO(nullptr);
    EXPECT_EQ(ouvertes.size(), 3);
    EXPECT_EQ(presenter.alerts.size(), 1);
    // Written back to an https address before the test ends.
    prefs::writeText(QStringLiteral("AdresseGuso"), QStringLiteral("https://www.guso.fr"));
}

TEST_F(ManagerScreenTest, WindowsCloseWhenAnotherDossierIsOpened)
{
    pane(1);
    screen->showNewPropositions(nullptr);
    ASSERT_TRUE(screen->newPropositionWindowController()->isVisible());
    TestDossier autre{TestDossier::Nouveau{}};
    // Switching the context to another dossier hides the open editor.
    screen->updateContext({autre.path(), false, jour});
    EXPECT_FALSE(screen->newPropositionWindowController()->isVisible());
    screen->showNewPropositions(nullptr);
    // Showing the screen on the dossier already in the context leaves the new editor open; showing
    // the first dossier again hides it.
    montre(autre.path());
    EXPECT_TRUE(screen->newPropositionWindowController()->isVisible());
    montre();
    EXPECT_FALSE(screen->newPropositionWindowController()->isVisible());
}

TEST_F(ManagerScreenTest, TheCurrentQuoteIsOneOfTheDossierShown)
{
    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);
    const int id = quote(QStringLiteral("Gala"), {concert});
    pane(1);
    screen->list()->selectRow(0);
    ASSERT_EQ(screen->selectedLineId(), id);

    // Another dossier whose quote has the same id: nothing of it is chosen until the user chooses it.
    TestDossier autre{TestDossier::Nouveau{}};
    autre.exec(QStringLiteral("INSERT INTO propositionslibelles (pl_id, pl_libelle, pl_employeur_id, pl_date) "
                              "VALUES (?, 'Bal', 1, '2024-05-07 00:00:00.000');"
                              "INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, "
                              "p_prestationtype_id, p_delai_id, p_date, p_nbre_personnes) "
                              "VALUES (?, 1, 1, 1, 3, '2024-06-06 00:00:00.000', 1);"),
               {id, id});
    // Context and screen both move to the other dossier, then the quotes pane is shown again.
    screen->updateContext({autre.path(), false, jour});
    montre(autre.path());
    pane(1);
    ASSERT_EQ(screen->list()->rowCount(), 1);
    // The same id exists there, yet no row is selected and the selected id is 0.
    EXPECT_TRUE(screen->list()->selectedItems().isEmpty());
    EXPECT_EQ(screen->selectedLineId(), 0);
    // Printing finds no quote and prints nothing.
    screen->generateProposition(screen->pdfMenu());
    EXPECT_TRUE(impressions.isEmpty());
    EXPECT_EQ(alertes(), QStringList{QStringLiteral("Proposition / Aucune proposition n'est sélectionnée...")});
}

// With a null dossier path, the list empties, the selection clears and open windows hide. No
// editor is made, and the operations tried afterwards raise alerts asking for a dossier.
TEST_F(ManagerScreenTest, NoDossierLeavesNothingShown)
{
    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);
    quote(QStringLiteral("Gala"), {concert});
    pane(1);
    screen->list()->selectRow(0);
    screen->showPerformancesManagement(nullptr);
    ASSERT_EQ(screen->list()->rowCount(), 1);
    screen->updateContext({QString(), false, jour});
    EXPECT_EQ(screen->list()->rowCount(), 0);
    EXPECT_EQ(screen->selectedLineId(), 0);
    EXPECT_FALSE(screen->performancesManagementWindowController()->isVisible());
    screen->showNewPropositions(nullptr);
    EXPECT_EQ(screen->newPropositionWindowController(), nullptr);
    screen->generateProposition(nullptr);
    // Two alerts, the last asking for a dossier to be created or opened.
    EXPECT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                             "ouvrir un."));
}

// The dossier file is removed while an editor is open on one of its quotes. Each write path must
// fail with an alert naming the missing file, and none may create the file again.
TEST_F(ManagerScreenTest, ADossierGoneWhileShownIsNeverRecreatedAndEveryWriteFails)
{
    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);
    quote(QStringLiteral("Gala"), {concert});
    pane(1);
    screen->list()->selectRow(0);
    screen->edit(screen->editButton());
    NewPropositionWindowController *editeur = screen->newPropositionWindowController();
    ASSERT_NE(editeur, nullptr);

    // Deleted or moved away behind the application's back.
    ASSERT_TRUE(QFile::remove(dossier.path()));
    // Each expected alert is the window's title followed by this text, which names the dossier
    // file, test.tm4.
    const QString echec = QStringLiteral(
        " / Le dossier test.tm4 est introuvable : il a été déplacé ou supprimé. Rien n'a été enregistré.");
    struct Cas {
        const char *action;
        std::function<void()> fait;
        QString titre;
    };
    const std::vector<Cas> cases = {
        {"quote saved from the editor", [&] { editeur->save(nullptr); }, QStringLiteral("Proposition")},
        {"quote deleted", [&] { screen->deleteProposition(nullptr); }, QStringLiteral("Gestion des Propositions")},
        {"employee added",
         [&] {
             screen->showNewEmployePopOver(screen->newEmployeButton());
             screen->employeField(QStringLiteral("employePrenom"))->setText(QStringLiteral("Camille"));
             screen->employeField(QStringLiteral("employeNom"))->setText(QStringLiteral("Roux"));
             screen->addEmploye(nullptr);
         },
         QStringLiteral("Gestion des Employés")},
        {"structure added",
         [&] {
             screen->showNewStructurePopOver(screen->newStructureButton());
             screen->structureNew()->setText(QStringLiteral("Compagnie"));
             screen->addStructure(nullptr);
         },
         QStringLiteral("Gestion des Structures")},
    };
    for (const Cas &c : cases) {
        SCOPED_TRACE(c.action);
        // Cleared so each case is checked against its own alert only.
        presenter.alerts.clear();
        c.fait();
        EXPECT_EQ(alertes(), QStringList{c.titre + echec});
        // After each write the file is still gone.
        EXPECT_FALSE(QFile::exists(dossier.path()));
    }
    // Nothing at all is left in the dossier's folder, hidden files included, so no write left a
    // side file behind either.
    EXPECT_EQ(QDir(QFileInfo(dossier.path()).path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
