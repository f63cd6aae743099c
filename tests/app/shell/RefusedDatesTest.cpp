// A day that does not exist, typed in any date field of the application, is
// never saved as another day: every save refuses it in each of the date fields
// it reads, the others holding days, tells the user once, naming the field, and leaves the text as typed with the
// keyboard in the field, in its form or its pop-over, shown again if an alert
// closed it. Nothing reaches the dossier, however often the save is tried.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "FormulairesDuShell.h"

#include "AlertesAffichees.h"

#include "app/profile/InfosPersosViewController.h"
#include "app/profile/ProfileWindowController.h"
#include "app/windows/Assistant.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/ContratsListeModele.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/SegmentedControl.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/GrilleLignes.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

using formulaires::boutonParDefaut;
using formulaires::editeur;
using formulaires::panneauDuManager;
using formulaires::versementsDeConges;
using formulaires::versementsDePoleEmploi;
using formulaires::versementsDImpots;

// A day that does not exist, typed in full in the fields' day/month/year form. A save reading it
// must refuse it rather than roll it over into another day.
const QString impossible = QStringLiteral("31/02/2025");

// The date field of a form or pop-over named as its label shows it.
ChampDate *champNomme(const QWidget *dans, const QString &nom)
{
    // Searches every descendant and returns the first date field whose name matches. Null when
    // none does, which the test's ASSERT_NE then reports.
    for (ChampDate *champ : dans->findChildren<ChampDate *>())
        if (champ->nom() == nom)
            return champ;
    return nullptr;
}

// A choice of a pop-up menu, made as the user makes it.
void choisit(QComboBox *menu, int rang)
{
    // setCurrentIndex alone never emits activated, which Qt emits only for a user's choice, so it
    // is emitted by hand to run the handlers tied to that choice.
    menu->setCurrentIndex(rang);
    emit menu->activated(rang);
}

// A date field of a save, as its label names it.
struct Champ {
    // Joined to the save's name to name the test, so it must be unique within its save.
    const char *nom;  // in the test's name
    // Returns a plain widget; the test casts it to ChampDate and fails when the cast gives null.
    std::function<QWidget *(Controller &)> champ;
};

// Where the dates are typed and how their save is tried. A save tried from its
// button is clicked without the keyboard leaving the field, so that the only
// check standing between the typed text and the dossier is the save's own.
struct Sauvegarde {
    const char *nom;
    std::function<void(Controller &)> ouvre;  // the form, pop-over or window
    QList<Champ> champs;                      // every date field the save reads
    // Tries the save; none: the form saves as its date changes, the field left with Tab.
    std::function<void(Controller &)> enregistre;
};

using Onglet = void (Controller::*)(QObject *);

// A new record in a tab screen's form.
std::function<void(Controller &)> nouveau(Onglet onglet)
{
    // The tab is shown, then addEverything is called with no sender to start a new record in its
    // form.
    return [onglet](Controller &c) {
        (c.*onglet)(nullptr);
        c.addEverything(nullptr);
    };
}

// A screen's period of dates of its own, chosen from its pop-up.
std::function<void(Controller &)> periodeDefinie(Onglet onglet, std::function<QComboBox *(Controller &)> menu,
                                                 int rang)
{
    // Captures by value, so the tab, the menu getter and the index outlive this call inside the
    // returned function.
    return [=](Controller &c) {
        (c.*onglet)(nullptr);
        choisit(menu(c), rang);
    };
}

// The form of the list's first record, "Modifier" pressed, and the list's
// second record chosen: the form shows it, with "Dupliquer" beside it.
template <typename Ecran>
std::function<void(Controller &)> enModification(Onglet onglet, Ecran *(Controller::*ecran)() const,
                                                 std::function<void(Ecran &)> modifier,
                                                 std::function<void(Ecran &, int)> choisitLaLigne)
{
    // The order matters: the first row is chosen, modifier puts it in edit mode, then the second
    // row is chosen, so the form shows a record other than the one being edited.
    return [=](Controller &c) {
        (c.*onglet)(nullptr);
        Ecran &e = *(c.*ecran)();
        choisitLaLigne(e, 0);
        modifier(e);
        choisitLaLigne(e, 1);
    };
}

// A button the user sees, clicked.
void clique(QPushButton *bouton)
{
    // An ASSERT here returns from this helper only. The failure is recorded and the button is not
    // clicked, but the test goes on.
    ASSERT_NE(bouton, nullptr);
    ASSERT_TRUE(bouton->isVisible()) << bouton->text().toStdString();
    bouton->click();
}

// A new payment of 99 in a payments window.
template <typename Fenetre>
std::function<void(Controller &)> nouveauVersement(std::function<Fenetre *(Controller &)> fenetre)
{
    return [=](Controller &c) {
        Fenetre *f = fenetre(c);
        // A new payment is started and given a valid amount, so the date is the only field left
        // for the save to refuse.
        f->nwButton()->click();
        f->amount()->setText(QStringLiteral("99"));
    };
}

// A row of the list beside a form, chosen.
template <typename Ecran>
void choisitDans(Ecran &e, int rang)
{
    // The list must have a row at this index; otherwise selectRow would select nothing and the
    // form would show no record.
    ASSERT_GT(e.list()->model()->rowCount(), rang);
    e.list()->selectRow(rang);
}

const QList<Sauvegarde> &sauvegardes()
{
    // One entry per save, with every date field it reads; lignes() expands these into one test per
    // field. Each save name must be unique.
    static const QList<Sauvegarde> liste = {
        {"contrat", nouveau(&Controller::afficheTabContrats),
         {{"du", [](Controller &c) { return c.contractsTab()->contratsDateDebut(); }},
          {"au", [](Controller &c) { return c.contractsTab()->contratsDateFin(); }}},
         [](Controller &c) { c.contractsTab()->contratsBttnValider()->click(); }},
        {"copie_de_contrat",
         enModification<ContractsViewController>(
             &Controller::afficheTabContrats, &Controller::contractsTab,
             [](ContractsViewController &e) { e.edit(nullptr); },
             [](ContractsViewController &e, int rang) {
                 // The contract list is read through its model, and the row's id is used to select
                 // it; both must succeed before the form can be trusted.
                 ASSERT_GT(e.modele()->rowCount(), rang);
                 ASSERT_TRUE(e.selectionneContrat(e.modele()->ligne(rang)->id));
             }),
         {{"du", [](Controller &c) { return c.contractsTab()->contratsDateDebut(); }},
          {"au", [](Controller &c) { return c.contractsTab()->contratsDateFin(); }}},
         [](Controller &c) { clique(c.contractsTab()->contratsBttnDupliquer()); }},
        {"periode_des_contrats",
         periodeDefinie(&Controller::afficheTabContrats,
                        [](Controller &c) { return c.contractsTab()->contratsPeriode(); }, 3),
         {{"du", [](Controller &c) { return c.contractsTab()->contratsPeriodeDu(); }},
          {"au", [](Controller &c) { return c.contractsTab()->contratsPeriodeAu(); }}},
         [](Controller &c) { c.contractsTab()->findChild<QPushButton *>(QStringLiteral("go"))->click(); }},
        {"frais", nouveau(&Controller::afficheTabFrais),
         {{"date", [](Controller &c) { return c.chargesTab()->date(); }}},
         [](Controller &c) { c.chargesTab()->saveButton()->click(); }},
        {"copie_de_frais",
         enModification<ChargesViewController>(
             &Controller::afficheTabFrais, &Controller::chargesTab,
             [](ChargesViewController &e) { e.edit(nullptr); },
             choisitDans<ChargesViewController>),
         {{"date", [](Controller &c) { return c.chargesTab()->date(); }}},
         [](Controller &c) { clique(c.chargesTab()->duplicateButton()); }},
        {"periode_des_frais",
         periodeDefinie(&Controller::afficheTabFrais, [](Controller &c) { return c.chargesTab()->period(); }, 3),
         {{"du", [](Controller &c) { return c.chargesTab()->periodFrom(); }},
          {"au", [](Controller &c) { return c.chargesTab()->periodTo(); }}},
         [](Controller &c) { c.chargesTab()->play()->click(); }},
        {"periode_de_la_fiscalite",
         periodeDefinie(&Controller::afficheTabFiscalite,
                        [](Controller &c) { return c.fiscaliteTab()->fiscalitePeriode(); }, 6),
         {{"du", [](Controller &c) { return c.fiscaliteTab()->fiscalitePeriodeDu(); }},
          {"au", [](Controller &c) { return c.fiscaliteTab()->fiscalitePeriodeAu(); }}},
         [](Controller &c) { c.fiscaliteTab()->play()->click(); }},
        {"versement_d_impots", nouveauVersement<TaxPaymentHistoryWindowController>(versementsDImpots),
         {{"date", [](Controller &c) { return c.fiscaliteTab()->paymentsWindow()->date(); }}},
         [](Controller &c) { boutonParDefaut(c.fiscaliteTab()->paymentsWindow()->addPopOver())->click(); }},
        {"versement_de_conges", nouveauVersement<LeavePaymentHistoryWindowController>(versementsDeConges),
         {{"date", [](Controller &c) { return c.congesTab()->historyWindow()->date(); }}},
         [](Controller &c) { c.congesTab()->historyWindow()->saveButton()->click(); }},
        {"versement_de_pole_emploi",
         nouveauVersement<PoleEmploiPaymentHistoryWindowController>(versementsDePoleEmploi),
         {{"date", [](Controller &c) { return c.poleEmploiTab()->historyWindow()->date(); }}},
         [](Controller &c) { c.poleEmploiTab()->historyWindow()->saveButton()->click(); }},
        {"periode_des_versements_de_pole_emploi",
         [](Controller &c) { choisit(versementsDePoleEmploi(c)->period(), 3); },
         {{"du", [](Controller &c) { return c.poleEmploiTab()->historyWindow()->periodFrom(); }},
          {"au", [](Controller &c) { return c.poleEmploiTab()->historyWindow()->periodTo(); }}},
         {}},
        {"periode_de_la_simulation",
         periodeDefinie(&Controller::afficheTabPoleEmploi,
                        [](Controller &c) { return c.poleEmploiTab()->actionType(); }, 2),
         {{"du", [](Controller &c) { return c.poleEmploiTab()->periodFrom(); }},
          {"au", [](Controller &c) { return c.poleEmploiTab()->periodTo(); }}},
         [](Controller &c) { c.poleEmploiTab()->goBttn()->click(); }},
        {"periode_de_droits",
         [](Controller &c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpGererPeriodeClick();
             // The periods window is opened from the dashboard, then its add button starts a new
             // period, so both period date fields are empty forms to type in.
             c.dashboardTab()->periodsWindow()->addBttn()->click();
         },
         {{"debut", [](Controller &c) { return c.dashboardTab()->periodsWindow()->startDate(); }},
          {"fin", [](Controller &c) { return c.dashboardTab()->periodsWindow()->endDate(); }}},
         [](Controller &c) { c.dashboardTab()->periodsWindow()->saveBttn()->click(); }},
        {"nouvelle_periode_de_droits",
         [](Controller &c) {
             c.afficheTabTDB(nullptr);
             // The new-period assistant opens from the dashboard pop-up; its create button is the
             // save tried.
             c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
         },
         {{"debut", [](Controller &c) { return c.dashboardTab()->newPeriodWindow()->startDate(); }},
          {"fin", [](Controller &c) { return c.dashboardTab()->newPeriodWindow()->endDate(); }}},
         [](Controller &c) { c.dashboardTab()->newPeriodWindow()->createButton()->click(); }},
        {"periode_de_securite_sociale", nouveau(&Controller::showSecuriteSocialeTab),
         {{"du", [](Controller &c) { return c.securiteSocialeTab()->dateDebut(); }},
          {"au", [](Controller &c) { return c.securiteSocialeTab()->dateFin(); }}},
         [](Controller &c) { c.securiteSocialeTab()->saveButton()->click(); }},
        {"copie_de_periode_de_securite_sociale",
         enModification<SecuriteSocialeViewController>(&Controller::showSecuriteSocialeTab,
                                                       &Controller::securiteSocialeTab,
                                                       [](SecuriteSocialeViewController &e) { e.edit(); },
                                                       choisitDans<SecuriteSocialeViewController>),
         {{"du", [](Controller &c) { return c.securiteSocialeTab()->dateDebut(); }},
          {"au", [](Controller &c) { return c.securiteSocialeTab()->dateFin(); }}},
         [](Controller &c) { clique(c.securiteSocialeTab()->duplicateButton()); }},
        {"periodes_de_securite_sociale_listees",
         periodeDefinie(&Controller::showSecuriteSocialeTab,
                        [](Controller &c) { return c.securiteSocialeTab()->periode(); }, 3),
         {{"du", [](Controller &c) { return c.securiteSocialeTab()->sortedPeriodFrom(); }},
          {"au", [](Controller &c) { return c.securiteSocialeTab()->sortedPeriodTo(); }}},
         [](Controller &c) { clique(c.securiteSocialeTab()->periodButton()); }},
        {"droits_a_la_securite_sociale",
         [](Controller &c) {
             c.showSecuriteSocialeTab(nullptr);
             c.securiteSocialeTab()->bottomSegments()->setSelectedSegment(1);
             // Segment 1 is selected, then switchBottomViews is called with the control as sender,
             // so the panel shown follows the segment and its check date field is reachable.
             c.securiteSocialeTab()->switchBottomViews(c.securiteSocialeTab()->bottomSegments());
         },
         {{"date", [](Controller &c) { return c.securiteSocialeTab()->checkDate(); }}},
         [](Controller &c) { c.securiteSocialeTab()->checkRights(); }},
        {"periode_des_conges",
         periodeDefinie(&Controller::afficheTabConges, [](Controller &c) { return c.congesTab()->congesPeriode(); }, 1),
         {{"du", [](Controller &c) { return c.congesTab()->periodFrom(); }},
          {"au", [](Controller &c) { return c.congesTab()->periodTo(); }}},
         {}},
        {"droits_voisins", nouveau(&Controller::showDvTab),
         {{"date", [](Controller &c) { return c.dvTab()->date(); }}},
         [](Controller &c) { c.dvTab()->saveButton()->click(); }},
        {"copie_de_droits_voisins",
         enModification<DroitsVoisinsViewController>(&Controller::showDvTab, &Controller::dvTab,
                                                     [](DroitsVoisinsViewController &e) { e.edit(); },
                                                     choisitDans<DroitsVoisinsViewController>),
         {{"date", [](Controller &c) { return c.dvTab()->date(); }}},
         [](Controller &c) { clique(c.dvTab()->duplicateButton()); }},
        {"profil",
         [](Controller &c) {
             c.openProfile(nullptr);
             // The profile opens on the personal info pane, chosen by that pane's identifier.
             c.profileWindowController()->selectPane(c.profileWindowController()->infosPersos()->identifier());
         },
         {{"naissance",
           [](Controller &c) {
               // The birth date field has no accessor and is found by its object name; its form
               // saves as the date changes.
               return c.profileWindowController()->infosPersos()->findChild<QWidget *>(QStringLiteral("dob"));
           }}},
         {}},
        {"assistant_de_demarrage",
         [](Controller &c) {
             c.assistant()->showWindow(nullptr);
             // The assistant is shown on the page that holds the date rights open.
             c.assistant()->selectPage(QStringLiteral("newFileTab2"));
         },
         {{"ouverture_des_droits", [](Controller &c) { return c.assistant()->createNewFileDateOuvertureDesDroits(); }}},
         // From the last page, where the dossier is created.
         [](Controller &c) {
             c.assistant()->selectPage(QStringLiteral("newFileTab3"));
             // The dossier is created from the last page, so the test also checks that no new file
             // appears under the documents folder.
             c.assistant()->createFile(nullptr);
         }},
        {"page_des_droits_de_l_assistant",
         [](Controller &c) {
             c.assistant()->showWindow(nullptr);
             // The same field as the entry before, this time refused by moving on to the next
             // page.
             c.assistant()->selectPage(QStringLiteral("newFileTab2"));
         },
         {{"ouverture_des_droits", [](Controller &c) { return c.assistant()->createNewFileDateOuvertureDesDroits(); }}},
         // Its next page.
         [](Controller &c) { c.assistant()->showNewFileTab3(nullptr); }},
        {"evenement",
         [](Controller &c) {
             c.showManagerTab(nullptr);
             c.managerTab()->bttnChoiceBottom()->setSelectedSegment(2);
             c.managerTab()->switchBottomViews(c.managerTab()->bttnChoiceBottom());
             // Segment 2 selects the events panel, then addEverything opens the new-event
             // pop-over, whose date field is found by its label.
             c.addEverything(nullptr);
         },
         {{"date",
           [](Controller &c) { return champNomme(c.managerTab()->addEvenementPopOver(), QStringLiteral("Date")); }}},
         [](Controller &c) { boutonParDefaut(c.managerTab()->addEvenementPopOver())->click(); }},
        {"employe",
         [](Controller &c) {
             c.showManagerTab(nullptr);
             // The new-employee button opens the pop-over whose birth date field is found by its
             // label.
             c.managerTab()->newEmployeButton()->click();
         },
         {{"naissance",
           [](Controller &c) {
               return champNomme(c.managerTab()->addEmployePopOver(), QStringLiteral("Date de naissance"));
           }}},
         [](Controller &c) { boutonParDefaut(c.managerTab()->addEmployePopOver())->click(); }},
        {"ligne_de_proposition", [](Controller &c) { editeur(c)->showNewPerformance(editeur(c)->addLineButton()); },
         {{"date", [](Controller &c) { return editeur(c)->lineDate(); }}},
         [](Controller &c) { boutonParDefaut(editeur(c)->addLinePopOver())->click(); }},
        {"proposition", [](Controller &c) { editeur(c)->wording()->setText(QStringLiteral("Proposition du test")); },
         {{"date", [](Controller &c) { return editeur(c)->date(); }}},
         [](Controller &c) { editeur(c)->saveButton()->click(); }},
    };
    // Returned by reference; the list lives for the whole run, so the names the suite reads stay
    // valid.
    return liste;
}

// One row of the test: one date field of one save.
struct Ligne {
    // Index into sauvegardes().
    int sauvegarde;
    // Index into that save's champs.
    int champ;
};

const QList<Ligne> &lignes()
{
    // Built once, by a lambda called on the spot, listing each save's fields in order; a row's
    // place in this list is its test parameter.
    static const QList<Ligne> liste = [] {
        QList<Ligne> l;
        for (int s = 0; s < sauvegardes().size(); ++s)
            for (int c = 0; c < sauvegardes().at(s).champs.size(); ++c)
                l.append({s, c});
        return l;
    }();
    return liste;
}

// What the dossier holds, to the byte: any write shows.
QByteArray empreinte(const QString &chemin)
{
    QFile fichier(chemin);
    // A file that cannot be read gives an empty array, which never equals a real digest.
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    // A SHA-256 digest of the whole file: an equal digest after the save means its content did not
    // change.
    return QCryptographicHash::hash(fichier.readAll(), QCryptographicHash::Sha256);
}

// Every file under the documents folder, where a new dossier would go.
QStringList fichiersSous(const QString &dossier)
{
    QStringList fichiers;
    // Names are relative to the folder first passed, with each subfolder's contents listed under
    // it; folders themselves are listed too, in the order QDir returns them.
    for (const QFileInfo &f : QDir(dossier).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        fichiers.append(f.fileName());
        if (f.isDir())
            for (const QString &dedans : fichiersSous(f.absoluteFilePath()))
                fichiers.append(f.fileName() + QLatin1Char('/') + dedans);
    }
    return fichiers;
}

class RefusedDateTest : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the dossier is edited; reopenAtStart comes last, so
        // start() sees every row added here.
        ShellTest::SetUp();
        // An event is written for a structure.
        dossier.exec(QStringLiteral("INSERT INTO structures (s_nom) VALUES ('Compagnie')"));
        // Two records of each list whose form copies a record.
        dossier.exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_total_ij, ss_ald) "
                                    "VALUES ('2025-03-03 00:00:00.000', '2025-03-06 00:00:00.000', 2, 0, 0), "
                                    "('2025-04-07 00:00:00.000', '2025-04-09 00:00:00.000', 2, 0, 0)"));
        // Two rows for each list whose form copies a record, so the first can be put in edit mode
        // and the second chosen.
        dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                    "dv_organisme_id) VALUES (1, '', 312.40, '2025-03-10 00:00:00.000', 1), "
                                    "(1, '', 85, '2025-04-10 00:00:00.000', 1)"));
        reopenAtStart(dossier.path());
    }
    // Maps the test parameter to its save through lignes().
    const Sauvegarde &sauvegarde() const { return sauvegardes().at(lignes().at(GetParam()).sauvegarde); }
    // The date field this test types into, within that save.
    const Champ &champ() const { return sauvegarde().champs.at(lignes().at(GetParam()).champ); }

    // A member, so it is built before SetUp edits it; every test gets a fresh example dossier.
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

} // namespace

TEST_P(RefusedDateTest, NothingIsSavedAndTheTextStaysAsTypedWithTheKeyboardInTheField)
{
    AlertesAffichees alertes;
    Controller &c = start();
    // Only the start-up assistant's own save keeps the assistant open after start(). The
    // assistant's page entry closes it here and opens it again with showWindow.
    if (QString::fromUtf8(sauvegarde().nom) != QLatin1String("assistant_de_demarrage"))
        c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    sauvegarde().ouvre(c);
    // this-> reaches the fixture's champ(), which the local variable of the same name hides.
    auto *champ = qobject_cast<ChampDate *>(this->champ().champ(c));
    ASSERT_NE(champ, nullptr);
    ASSERT_TRUE(champ->isVisible());
    // The save's other date fields hold days: this one alone stops it.
    for (const Champ &autre : sauvegarde().champs) {
        const auto *date = qobject_cast<ChampDate *>(autre.champ(c));
        ASSERT_NE(date, nullptr) << autre.nom;
        // Every other field must hold a valid date and no untaken text; otherwise one of them, not
        // this field, might be what stops the save.
        EXPECT_TRUE(date == champ || (date->date().isValid() && !date->texteNonPris())) << autre.nom;
    }
    // A pop-up window has the keyboard as it opens; another window is made active.
    if (champ->window()->windowType() != Qt::Popup)
        QApplication::setActiveWindow(champ->window());
    // The field's date before typing; after each refusal it must still be this one.
    const QDate avant = champ->date();
    champ->setFocus(Qt::MouseFocusReason);
    // The keys below go to the field only if it has the keyboard, so this is checked first.
    ASSERT_TRUE(champ->hasFocus());
    QTest::keyClicks(champ, impossible);
    ASSERT_EQ(champ->text(), impossible);
    alertes.alerts.clear();
    const QByteArray contenu = empreinte(c.file());
    // A snapshot of the documents folder, so a dossier or file created by the save would show as a
    // difference.
    const QStringList documents = fichiersSous(this->documents.path());

    // The expected alert names the field by its own label and quotes the text as typed.
    const QString message = QStringLiteral("La date « %1 » n'existe pas : %2.").arg(champ->nom(), impossible);
    // Two tries: the second shows that the refusal holds each time and that the first alert did
    // not let the text through.
    for (int essai = 1; essai <= 2; ++essai) {
        SCOPED_TRACE(testing::Message() << "try " << essai);
        if (sauvegarde().enregistre)
            sauvegarde().enregistre(c);
        else
            QTest::keyClick(champ, Qt::Key_Tab);
        EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 1);
        // The collected alerts grow by one per try: QStringList(essai, message) holds essai copies
        // of the same message.
        EXPECT_EQ(alertes.alertMessages(), QStringList(essai, message));
        EXPECT_TRUE(champ->isVisible());
        EXPECT_TRUE(champ->hasFocus());
        EXPECT_EQ(champ->text(), impossible);
        // The field keeps its earlier date, so the refused text was never taken as another day.
        EXPECT_EQ(champ->date(), avant);
        EXPECT_EQ(empreinte(c.file()), contenu);
        // No file appeared or vanished under the documents folder.
        EXPECT_EQ(fichiersSous(this->documents.path()), documents);
    }
}

INSTANTIATE_TEST_SUITE_P(ChampsDesSauvegardes, RefusedDateTest, ::testing::Range(0, int(lignes().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             const Ligne &l = lignes().at(info.param);
                             const Sauvegarde &s = sauvegardes().at(l.sauvegarde);
                             // Each test is named after its save and its field, joined by an
                             // underscore; the pair must be unique across the list.
                             return std::string(s.nom) + "_" + s.champs.at(l.champ).nom;
                         });
