// Employees, structures with drag and drop, events and their payments.
#include "ManagerScreenFixture.h"

#include "base/Preferences.h"
#include "kit/controls/RVSwitch.h"
#include "manager/ui/ManagerUi.h"
#include "manager/Evenements.h"
#include "manager/ui/ManagerViews.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

class PeopleTest : public ManagerScreenTest {
protected:
    // Creates an employee through the pop-over and returns its id, looked up by first and last
    // name, or 0 while the employee table is still empty; a second call with the same names is
    // refused by the screen and returns the id of the first.
    int employe(const QString &prenom, const QString &nom)
    {
        screen->showNewEmployePopOver(screen->newEmployeButton());
        screen->employeField(QStringLiteral("employePrenom"))->setText(prenom);
        screen->employeField(QStringLiteral("employeNom"))->setText(nom);
        screen->addEmploye(nullptr);
        return Employes(db).liste().isEmpty() ? 0 : dossier.scalarInt(
                   QStringLiteral("SELECT e_id FROM employes WHERE e_prenom = ? AND e_nom = ?;"), {prenom, nom});
    }
    // Creates a structure through its pop-over and returns the id stored under that exact name.
    int structure(const QString &nom)
    {
        screen->showNewStructurePopOver(screen->newStructureButton());
        screen->structureNew()->setText(nom);
        screen->addStructure(nullptr);
        return dossier.scalarInt(QStringLiteral("SELECT s_id FROM structures WHERE s_nom = ?;"), {nom});
    }
    // Finds the outline's top-level row for a structure by the id kept in the row's data, or null
    // when no row has it.
    QTreeWidgetItem *ligneDe(int structureId)
    {
        QTreeWidget *arbre = screen->myOutlineView();
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            if (arbre->topLevelItem(i)->data(0, ArbreStructures::RoleId).toInt() == structureId)
                return arbre->topLevelItem(i);
        return nullptr;
    }
    // Calls acceptDrop directly, with the employee id as decimal text under the given MIME type;
    // by default the source is the employee grid, the only source the screen accepts.
    bool depose(qint64 employeId, int structureId, QObject *source = nullptr,
                const QString &type = GrilleEmployes::typeMime())
    {
        QMimeData data;
        data.setData(type, QByteArray::number(employeId));
        return screen->acceptDrop(&data, ligneDe(structureId), source ? source : screen->employesList());
    }
};

TEST_F(PeopleTest, EmployeesAreDraggedOntoStructures)
{
    const int camille = employe(QStringLiteral("Camille"), QStringLiteral("Roux"));
    const int leo = employe(QStringLiteral("Léo"), QStringLiteral("Blanc"));
    // The grid is sorted by last name, so Blanc comes before Roux.
    EXPECT_EQ(employe(QStringLiteral("Camille"), QStringLiteral("Roux")), camille);  // not made twice
    EXPECT_EQ(screen->employesList()->rowCount(), 2);
    EXPECT_EQ(screen->employesList()->item(0, 0)->text(), QStringLiteral("Blanc"));
    const int fanfare = structure(QStringLiteral("Fanfare"));
    structure(QStringLiteral("Trio"));
    ASSERT_EQ(screen->myOutlineView()->topLevelItemCount(), 2);
    // The outline shows structure names in capitals and the member count with a singular for 0 and
    // 1.
    EXPECT_EQ(ligneDe(fanfare)->text(0), QStringLiteral("FANFARE"));
    EXPECT_EQ(ligneDe(fanfare)->text(1), QStringLiteral("0 membre"));

    EXPECT_TRUE(depose(camille, fanfare));
    // A second drop of the same employee is accepted but adds nothing: the structure still stores
    // the one id.
    EXPECT_TRUE(depose(camille, fanfare));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT s_employes FROM structures WHERE s_id = ?;"), {fanfare}),
              QString::number(camille));
    EXPECT_EQ(ligneDe(fanfare)->text(1), QStringLiteral("1 membre"));
    // Onto a member row: its structure.
    QMimeData surUnMembre;
    surUnMembre.setData(GrilleEmployes::typeMime(), QByteArray::number(leo));
    // A drop onto a member row adds the employee to that member's structure; the new member is
    // listed last name first.
    EXPECT_TRUE(screen->acceptDrop(&surUnMembre, ligneDe(fanfare)->child(0), screen->employesList()));
    EXPECT_EQ(ligneDe(fanfare)->text(1), QStringLiteral("2 membres"));
    EXPECT_EQ(ligneDe(fanfare)->child(1)->text(0), QStringLiteral("Blanc Léo"));

    // Refused: another source, another type, an id that is not an employee, no row.
    EXPECT_FALSE(depose(leo, fanfare, screen->myOutlineView()));
    EXPECT_FALSE(depose(leo, fanfare, nullptr, QStringLiteral("text/plain")));
    EXPECT_FALSE(depose(0, fanfare));
    EXPECT_FALSE(depose(99, fanfare));
    QMimeData data;
    data.setData(GrilleEmployes::typeMime(), QByteArray::number(leo));
    EXPECT_FALSE(screen->acceptDrop(&data, nullptr, screen->employesList()));

    // A drop from outside the application (no source) is refused and reports it.
    {
        QMimeData dehors;
        dehors.setData(GrilleEmployes::typeMime(), QByteArray::number(leo));
        const QPoint point = screen->myOutlineView()->visualItemRect(ligneDe(fanfare)).center();
        // The event is sent straight to the viewport, so it carries no drag source, which is what
        // a drag from another application looks like.
        QDropEvent depot(point, Qt::CopyAction, &dehors, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen->myOutlineView()->viewport(), &depot);
        EXPECT_FALSE(depot.isAccepted());
        EXPECT_EQ(ligneDe(fanfare)->text(1), QStringLiteral("2 membres"));
    }

    // A member leaves; an employee in a structure cannot be deleted.
    screen->myOutlineView()->setCurrentItem(ligneDe(fanfare)->child(0));
    screen->removeItemFromOutlineView(nullptr);
    EXPECT_EQ(ligneDe(fanfare)->text(1), QStringLiteral("1 membre"));
    screen->employesList()->selectRow(0);  // Blanc, still a member
    screen->deleteEmploye(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des employés / Cet employé ne peut pas être supprimé car vous "
                                               "l'utilisez pour certaines structures."));
    // Row 1 is now Roux, no longer a member, so the delete goes through and one employee is left.
    screen->employesList()->selectRow(1);
    screen->deleteEmploye(nullptr);
    EXPECT_EQ(screen->employesList()->rowCount(), 1);
}

TEST_F(PeopleTest, EditModesFollowTheModifyButtons)
{
    const int id = employe(QStringLiteral("Anna"), QStringLiteral("Karl"));
    const int s = structure(QStringLiteral("Duo"));
    screen->employesList()->selectRow(0);
    EXPECT_FALSE(screen->tvModifButton()->isHidden());
    // Opening in edition mode loads the selected employee's fields and keeps its id; saving
    // updates that row and resets the id to 0, so the next save would create a new employee.
    screen->showPopUpInEditionMode(screen->tvModifButton());
    EXPECT_EQ(screen->employeIdInEditionMode(), id);
    EXPECT_EQ(screen->employeField(QStringLiteral("employeNom"))->text(), QStringLiteral("Karl"));
    screen->employeField(QStringLiteral("employeFonction"))->setText(QStringLiteral("Chanteuse"));
    screen->employeDOB()->setDate(QDate(1990, 2, 3));
    screen->addEmploye(nullptr);
    EXPECT_EQ(Employes(db).employe(id)->fonction, QStringLiteral("Chanteuse"));
    // The birth date is stored as text with a zero time part.
    EXPECT_EQ(Employes(db).employe(id)->naissanceStockee, QStringLiteral("1990-02-03 00:00:00.000"));
    EXPECT_EQ(screen->employeIdInEditionMode(), 0);

    // Selecting the structure row shows the outline's modify button; the rename then appears in
    // capitals under the same id.
    screen->myOutlineView()->setCurrentItem(ligneDe(s));
    EXPECT_FALSE(screen->ovModifButton()->isHidden());
    screen->showPopUpInEditionMode(screen->ovModifButton());
    EXPECT_EQ(screen->structureIdInEditionMode(), s);
    EXPECT_EQ(screen->structureNew()->text(), QStringLiteral("Duo"));
    screen->structureNew()->setText(QStringLiteral("Trio"));
    screen->addStructure(nullptr);
    EXPECT_EQ(ligneDe(s)->text(0), QStringLiteral("TRIO"));
}

TEST_F(PeopleTest, AnUnknownBirthDateStaysUnknown)
{
    const auto naissance = [&](int id) {
        return dossier.scalarText(QStringLiteral("SELECT e_dob FROM employes WHERE e_id = ?;"), {id});
    };
    const auto modifie = [&](int id) {
        screen->employesList()->selectRow(rangDe(screen->employesList(), id));
        screen->showPopUpInEditionMode(screen->tvModifButton());
        EXPECT_EQ(screen->employeIdInEditionMode(), id);
    };

    // A new employee whose birth date is not touched: none is stored, none shown.
    const int anna = employe(QStringLiteral("Anna"), QStringLiteral("Karl"));
    // An untouched picker stores an empty text, not a default date, and the grid's date column
    // stays blank.
    EXPECT_EQ(naissance(anna), QStringLiteral(""));
    EXPECT_EQ(screen->employesList()->item(rangDe(screen->employesList(), anna), 4)->text(), QStringLiteral(""));

    // Stored without a date, then edited: the picker shows nothing and the date stays unknown.
    dossier.exec(QStringLiteral("INSERT INTO employes (e_prenom, e_nom, e_dob) VALUES ('Léo', 'Blanc', '');"));
    const int leo = dossier.scalarInt(QStringLiteral("SELECT e_id FROM employes WHERE e_nom = 'Blanc';"));
    screen->listEmployes();
    modifie(leo);
    EXPECT_FALSE(screen->employeDOB()->dateChoisie().isValid());
    EXPECT_TRUE(screen->employeDOB()->text().trimmed().isEmpty());
    screen->employeField(QStringLiteral("employeFonction"))->setText(QStringLiteral("Batteur"));
    screen->addEmploye(nullptr);
    EXPECT_EQ(naissance(leo), QStringLiteral(""));
    EXPECT_EQ(Employes(db).employe(leo)->fonction, QStringLiteral("Batteur"));

    // A known date is shown and kept; the next new employee starts empty again.
    modifie(anna);
    screen->employeDOB()->setDateChoisie(QDate(1990, 2, 3));
    screen->addEmploye(nullptr);
    EXPECT_EQ(naissance(anna), QStringLiteral("1990-02-03 00:00:00.000"));
    modifie(anna);
    EXPECT_EQ(screen->employeDOB()->dateChoisie(), QDate(1990, 2, 3));
    screen->addEmploye(nullptr);
    EXPECT_EQ(naissance(anna), QStringLiteral("1990-02-03 00:00:00.000"));
    // A new employee pop-over opened after an edit must not carry the last date shown.
    screen->showNewEmployePopOver(screen->newEmployeButton());
    EXPECT_FALSE(screen->employeDOB()->dateChoisie().isValid());

    // Typed: a date, then an impossible one (refused, the date kept), then
    // the field emptied, which makes the date unknown again.
    const auto tape = [&](const QString &texte) {
        modifie(anna);
        QTest::keyClick(screen->employeDOB(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(screen->employeDOB(), Qt::Key_Delete);
        QTest::keyClicks(screen->employeDOB(), texte);
        screen->addEmploye(nullptr);
    };
    tape(QStringLiteral("4/5/1991"));
    // The typed text is read day first: 4/5/1991 is the 4th of May.
    EXPECT_EQ(naissance(anna), QStringLiteral("1991-05-04 00:00:00.000"));
    // February 30th does not exist, so the save is refused with an alert and the stored date stays
    // as it was.
    tape(QStringLiteral("30/02/1991"));
    EXPECT_EQ(naissance(anna), QStringLiteral("1991-05-04 00:00:00.000"));
    EXPECT_EQ(alertes().last(),
              QStringLiteral("Date non valable / La date « Date de naissance » n'existe pas : 30/02/1991."));
    // The refused save leaves the pop-over open; it is closed so the next call can open it in
    // edition mode again.
    screen->addEmployePopOver()->ferme();
    tape(QString());
    EXPECT_EQ(naissance(anna), QStringLiteral(""));
}

// Return in a pop-over of a new employee, structure or event that cannot be
// saved: the pop-over stays open with what was typed, the user is told why
// and the keyboard is in the field to mend, its text selected.
TEST_F(PeopleTest, ANewRecordRefusedKeepsItsPopOverOpenAndSaysWhy)
{
    employe(QStringLiteral("Anna"), QStringLiteral("Karl"));
    const int trio = structure(QStringLiteral("Trio"));
    QLineEdit *prenom = screen->employeField(QStringLiteral("employePrenom"));
    QLineEdit *nom = screen->employeField(QStringLiteral("employeNom"));
    // Each case's opener is a closure, made when the table is built and run only inside the loop;
    // the names are captured by value so they outlive this lambda.
    const auto nouvelEmploye = [&](const QString &p, const QString &n) {
        return [=, this] {
            pane(0);
            screen->newEmployeButton()->click();
            prenom->setText(p);
            nom->setText(n);
            screen->employeField(QStringLiteral("employeVille"))->setText(QStringLiteral("Lyon"));
            return static_cast<QWidget *>(screen->addEmployePopOver());
        };
    };
    const auto nouvelleStructure = [&](const QString &n) {
        return [=, this] {
            pane(0);
            screen->newStructureButton()->click();
            screen->structureNew()->setText(n);
            return static_cast<QWidget *>(screen->addStructurePopOver());
        };
    };
    // Each case gives the opener, the field that must get the focus once Return is refused, and
    // the one alert expected.
    const struct {
        const char *nom;
        std::function<QWidget *()> ouvre;  // the pop-over, filled in
        QLineEdit *champ;                  // the field to mend
        QString alerte;
    } cas[] = {
        {"employee without first name", nouvelEmploye(QString(), QStringLiteral("Karl")), prenom,
         QStringLiteral("Gestion des Employés / Indiquez le prénom de l'employé.")},
        {"employee without last name", nouvelEmploye(QStringLiteral("Otto"), QString()), nom,
         QStringLiteral("Gestion des Employés / Indiquez le nom de l'employé.")},
        {"employee of the same names", nouvelEmploye(QStringLiteral("Anna"), QStringLiteral("Karl")), prenom,
         QStringLiteral("Gestion des Employés / L'employé « Anna Karl » existe déjà.")},
        {"structure without name", nouvelleStructure(QString()), screen->structureNew(),
         QStringLiteral("Gestion des Structures / Indiquez le nom de la structure.")},
        {"structure of the same name", nouvelleStructure(QStringLiteral("Trio")), screen->structureNew(),
         QStringLiteral("Gestion des Structures / La structure « Trio » existe déjà.")},
        {"structure of the same name but a blank", nouvelleStructure(QStringLiteral("Trio ")), screen->structureNew(),
         QStringLiteral("Gestion des Structures / La structure « Trio » existe déjà.")},
        {"structure whose name is blanks", nouvelleStructure(QStringLiteral(" \u00a0")), screen->structureNew(),
         QStringLiteral("Gestion des Structures / Indiquez le nom de la structure.")},
        {"employee of the same names but blanks", nouvelEmploye(QStringLiteral("Anna "), QStringLiteral("\tKarl")),
         prenom, QStringLiteral("Gestion des Employés / L'employé « Anna Karl » existe déjà.")},
        {"event without name",
         [&] {
             pane(2);
             screen->addEverything(nullptr);
             // A structure is chosen first, so the only thing missing from the event is its name.
             ComboBoxPopUp::selectId(screen->structuresPopUp(), trio);
             screen->evenementNom()->clear();
             return static_cast<QWidget *>(screen->addEvenementPopOver());
         },
         screen->evenementNom(), QStringLiteral("Gestion des événements / Indiquez le nom de l'événement.")},
    };
    // Total rows in the three tables, which must not change: no refused case may save anything.
    const auto lignes = [&] {
        return dossier.scalarInt(QStringLiteral("SELECT (SELECT COUNT(*) FROM employes) + (SELECT COUNT(*) FROM "
                                                "structures) + (SELECT COUNT(*) FROM evenements);"));
    };
    const int avant = lignes();
    // Focus, and so hasFocus() and focusWidget(), only follow a widget once its window is active,
    // which is not guaranteed in a test run.
    QApplication::setActiveWindow(&fenetre);
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        presenter.alerts.clear();
        QWidget *popOver = c.ouvre();
        ASSERT_TRUE(popOver->isVisible());
        // The text of every field in the pop-over is recorded before Return so nothing typed can
        // be found lost afterwards.
        QList<QPair<QLineEdit *, QString>> tapes;
        for (QLineEdit *champ : popOver->findChildren<QLineEdit *>())
            tapes.append({champ, champ->text()});
        QWidget *dedans = QApplication::focusWidget();
        ASSERT_TRUE(dedans && popOver->isAncestorOf(dedans));
        // Return is pressed in the field that has the focus, the way a user saves, rather than by
        // calling the save slot.
        QTest::keyClick(dedans, Qt::Key_Return);

        EXPECT_EQ(alertes(), QStringList{c.alerte});
        EXPECT_TRUE(popOver->isVisible());
        for (const auto &[champ, texte] : tapes)
            EXPECT_EQ(champ->text(), texte) << champ->objectName().toStdString();
        EXPECT_TRUE(c.champ->hasFocus());
        // All of the field's text selected means the next keystroke replaces it.
        EXPECT_EQ(c.champ->selectedText(), c.champ->text());
        EXPECT_EQ(lignes(), avant);
        // The pop-over is closed so the next case opens it afresh.
        static_cast<PopOver *>(popOver)->ferme();
    }
}

// A structure typed with blanks around its name, new or renamed, is no other
// structure: the outline and the event's pop-up show each name once, and
// what they show of a name typed so is the name without its blanks.
TEST_F(PeopleTest, TheOutlineAndTheEventsPopUpShowEachStructureOnce)
{
    const int trio = structure(QStringLiteral("Trio"));
    const int duo = structure(QStringLiteral("Duo"));
    // "Trio " is refused as the same name as Trio, and the pop-over stays open until closed.
    structure(QStringLiteral("Trio "));
    EXPECT_EQ(alertes(), QStringList{QStringLiteral("Gestion des Structures / La structure « Trio » existe déjà.")});
    screen->addStructurePopOver()->ferme();
    screen->myOutlineView()->setCurrentItem(ligneDe(duo));
    screen->showPopUpInEditionMode(screen->ovModifButton());
    // The renamed structure's name is compared without its blanks and without case: a non-breaking
    // space and "trio" still match Trio, and the alert shows the name as typed without the blank.
    screen->structureNew()->setText(QStringLiteral("\u00a0trio"));
    screen->addStructure(nullptr);
    EXPECT_EQ(alertes().value(1), QStringLiteral("Gestion des Structures / La structure « trio » existe déjà."));
    screen->addStructurePopOver()->ferme();
    screen->newStructureButton()->click();
    screen->structureNew()->setText(QStringLiteral("\tQuatuor "));
    screen->addStructure(nullptr);
    // A tab and a trailing space are dropped when the name is stored, since the exact name Quatuor
    // is found.
    const int quatuor = dossier.scalarInt(QStringLiteral("SELECT s_id FROM structures WHERE s_nom = 'Quatuor';"));
    ASSERT_GT(quatuor, 0);

    QStringList lignes;
    for (int i = 0; i < screen->myOutlineView()->topLevelItemCount(); ++i)
        lignes << screen->myOutlineView()->topLevelItem(i)->text(0);
    // The outline is sorted by name and shows three rows: neither refused name added one.
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("DUO"), QStringLiteral("QUATUOR"), QStringLiteral("TRIO")}));
    EXPECT_EQ(ligneDe(trio)->text(0), QStringLiteral("TRIO"));

    // Typed with blanks, it shows its name without them when it is edited again.
    screen->myOutlineView()->setCurrentItem(ligneDe(quatuor));
    screen->showPopUpInEditionMode(screen->ovModifButton());
    EXPECT_EQ(screen->structureNew()->text(), QStringLiteral("Quatuor"));
    screen->addStructurePopOver()->ferme();

    pane(2);
    // The id is reset so the pop-over opens for a new event, and it lists the structures as
    // stored, in the same order.
    screen->setEvenementIdInEditionMode(0);
    screen->showNewEvenementPopOver(nullptr);
    QStringList offertes;
    for (int i = 0; i < screen->structuresPopUp()->count(); ++i)
        offertes << screen->structuresPopUp()->itemText(i);
    EXPECT_EQ(offertes, (QStringList{QStringLiteral("Duo"), QStringLiteral("Quatuor"), QStringLiteral("Trio")}));
}

TEST_F(PeopleTest, EventsAndTheirPayments)
{
    pane(2);
    screen->setEvenementIdInEditionMode(0);
    screen->showNewEvenementPopOver(nullptr);
    // With no structure there is nothing to hold an event's members, so the pop-over is refused
    // with an alert and not shown.
    EXPECT_EQ(alertes(), QStringList{QStringLiteral("Gestion des structures / Vous n'avez pas encore créé de "
                                                    "structures...")});
    EXPECT_FALSE(screen->addEvenementPopOver()->isVisible());

    pane(0);
    for (int i = 1; i <= 5; ++i)
        employe(QStringLiteral("P%1").arg(i), QStringLiteral("N%1").arg(i));
    const int s = structure(QStringLiteral("Fanfare"));
    // Employees 3 and 5, dropped in this order, become the structure's members.
    ASSERT_TRUE(depose(3, s));
    ASSERT_TRUE(depose(5, s));
    const int concert = prestation(QStringLiteral("Musique"), QStringLiteral("Concert"), 1000);
    const int q = quote(QStringLiteral("Gala du 14"), {concert});

    pane(2);
    screen->setEvenementIdInEditionMode(0);
    screen->showNewEvenementPopOver(nullptr);
    ASSERT_TRUE(screen->addEvenementPopOver()->isVisible());
    EXPECT_TRUE(screen->isLinkedWithProposition()->isEnabled());
    // Linking to a quote fills the event's name and date from it.
    screen->isLinkedWithProposition()->setOn(true);
    screen->linkWithProposition(screen->propositionsPopUp());
    EXPECT_EQ(screen->evenementNom()->text(), QStringLiteral("Gala du 14"));
    EXPECT_EQ(screen->evenementDate()->date(), QDate(2024, 5, 7));
    screen->addEvenement(nullptr);
    EXPECT_FALSE(screen->addEvenementPopOver()->isVisible());
    ASSERT_EQ(screen->evenementsList()->rowCount(), 1);
    // Column 4 counts the members not yet paid, in the colour set for negative amounts.
    EXPECT_EQ(screen->evenementsList()->item(0, 4)->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->evenementsList()->item(0, 4)->foreground().color(), Preferences().litCouleurMontantsNegatifs());
    const int ev = dossier.scalarInt(QStringLiteral("SELECT e_id FROM evenements;"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_proposition_id FROM evenements;")), q);
    // The event's payments row lists the structure's members as ids separated by commas.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ep_salaries FROM evenementspaiements;")), QStringLiteral("3,5"));

    screen->evenementsList()->selectRow(0);
    EXPECT_EQ(screen->evenementIdInEditionMode(), ev);
    EXPECT_FALSE(screen->paiementsButton()->isHidden());
    screen->showPaiementsPopOver(screen->paiementsButton());
    ASSERT_EQ(screen->paiementsList()->rowCount(), 2);
    EXPECT_EQ(screen->paiementsList()->item(1, 1)->text(), QStringLiteral("P5"));
    // Row 1 is P5; marking it paid appends its id to ep_payes, after a leading comma, and the
    // unpaid count falls to 1.
    screen->togglePaiement(1);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ep_payes FROM evenementspaiements;")), QStringLiteral(",5"));
    EXPECT_EQ(screen->evenementsList()->item(0, 4)->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->paiementsList()->item(1, 0)->data(Qt::UserRole + 1).toInt(), 1);
    screen->togglePaiement(0);
    // Once everyone is paid the count column is empty rather than 0.
    EXPECT_EQ(screen->evenementsList()->item(0, 4)->text(), QString());

    // Edited without its link: the name and the date stay.
    screen->evenementsList()->selectRow(0);
    screen->showPopUpInEditionMode(screen->evenementsModifButton());
    EXPECT_TRUE(screen->isLinkedWithProposition()->isOn());
    EXPECT_EQ(screen->propositionsPopUp()->currentText(), QStringLiteral("Gala du 14"));
    // Unlinking clears the quote id but leaves the name and date that the link had filled; the
    // payments stay, with 3 added after 5 in the order ticked.
    screen->isLinkedWithProposition()->setOn(false);
    screen->addEvenement(nullptr);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_proposition_id FROM evenements;")), 0);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_nom FROM evenements;")), QStringLiteral("Gala du 14"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ep_payes FROM evenementspaiements;")), QStringLiteral(",5,3"));

    // The structure is used by the event.
    pane(0);
    screen->myOutlineView()->setCurrentItem(ligneDe(s));
    // Deleting a structure still named by an event is refused with an alert.
    screen->removeItemFromOutlineView(nullptr);
    EXPECT_EQ(alertes().last(), QStringLiteral("Gestion des Structures / Cette structure ne peut pas être supprimée "
                                               "car vous l'utilisez pour certains événements."));

    pane(2);
    screen->evenementsList()->selectRow(0);
    // A new event begun and given up: the delete button still deletes the selected event.
    screen->addEverything(nullptr);
    ASSERT_TRUE(screen->addEvenementPopOver()->isVisible());
    screen->addEvenementPopOver()->ferme();
    ASSERT_FALSE(screen->evenementsDel()->isHidden());
    screen->removeEvenement(screen->evenementsDel());
    EXPECT_EQ(screen->evenementsList()->rowCount(), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM evenementspaiements;")), 0);
}

TEST_F(PeopleTest, PopOversActOnTheEventTheyShow)
{
    // The data is made through the models rather than the pop-overs, so employees 1 and 2 end in
    // different structures and each event has a single member.
    Structures structures(db);
    const int fanfare = int(structures.enregistre(0, QStringLiteral("Fanfare")).id);
    const int techniciens = int(structures.enregistre(0, QStringLiteral("Techniciens")).id);
    for (int i = 1; i <= 2; ++i) {
        Employe e;
        e.prenom = QStringLiteral("P%1").arg(i);
        e.nom = QStringLiteral("N%1").arg(i);
        Employes(db).enregistre(0, e);
    }
    structures.ajouteMembre(fanfare, 1);
    structures.ajouteMembre(techniciens, 2);
    Evenements evenements(db);
    evenements.enregistre(0, {QDate(2024, 7, 14), QStringLiteral("Carnaval"), 0, 1, fanfare});
    evenements.enregistre(0, {QDate(2024, 8, 25), QStringLiteral("Saint-Louis"), 0, 1, techniciens});
    pane(2);

    // The payments follow the selected event: a tick is written to the event whose payments show.
    screen->evenementsList()->selectRow(rangDe(screen->evenementsList(), 1));
    screen->showPaiementsPopOver(screen->paiementsButton());
    // Selecting another event while the pop-over is open reloads the list for that event, and the
    // tick is saved to it: the first event's ep_payes stays empty, the second's becomes ",2".
    screen->evenementsList()->selectRow(rangDe(screen->evenementsList(), 2));
    ASSERT_EQ(screen->paiementsList()->rowCount(), 1);
    EXPECT_EQ(screen->paiementsList()->item(0, 1)->text(), QStringLiteral("P2"));
    screen->togglePaiement(0);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT group_concat(ep_payes, '|') FROM (SELECT ep_payes FROM "
                                                "evenementspaiements ORDER BY ep_evenement_id);")),
              QStringLiteral("|,2"));
    screen->paiementsPopOver()->ferme();
    const auto noms = [this] {
        return dossier.scalarText(QStringLiteral("SELECT group_concat(e_nom, '|') FROM (SELECT e_nom FROM evenements "
                                                 "ORDER BY e_id);"));
    };

    // A new event stays new when a row of the grid is chosen meanwhile.
    screen->addEverything(nullptr);
    screen->evenementsList()->selectRow(0);
    screen->evenementNom()->setText(QStringLiteral("Bal"));
    screen->addEvenement(nullptr);
    EXPECT_EQ(noms(), QStringLiteral("Carnaval|Saint-Louis|Bal"));

    // An event being modified stays the one modified.
    screen->evenementsList()->selectRow(rangDe(screen->evenementsList(), 1));
    screen->showPopUpInEditionMode(screen->evenementsModifButton());
    // Likewise an edit stays on the event opened for editing, even though the second event is then
    // selected.
    screen->evenementsList()->selectRow(rangDe(screen->evenementsList(), 2));
    screen->evenementNom()->setText(QStringLiteral("Carnaval d'été"));
    screen->addEvenement(nullptr);
    EXPECT_EQ(noms(), QStringLiteral("Carnaval d'été|Saint-Louis|Bal"));
}
