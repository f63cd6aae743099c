// A day that does not exist, typed in any date field of the application, is
// never saved as another day: every save that reads a date field refuses it,
// tells the user once, naming the field, and leaves the text as typed with the
// keyboard in the field, in its form or its pop-over, shown again if an alert
// closed it. Nothing reaches the dossier, however often the save is tried.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "AlertesAffichees.h"

#include "app/profile/InfosPersosViewController.h"
#include "app/profile/ProfileWindowController.h"
#include "app/windows/Assistant.h"
#include "contracts/ui/ContractsViewController.h"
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
#include <QTest>

#include <functional>

namespace {

const QString impossible = QStringLiteral("31/02/2025");

// The date field of a form or pop-over named as its label shows it.
ChampDate *champNomme(const QWidget *dans, const QString &nom)
{
    for (ChampDate *champ : dans->findChildren<ChampDate *>())
        if (champ->nom() == nom)
            return champ;
    return nullptr;
}

QPushButton *boutonParDefaut(const QWidget *formulaire)
{
    for (QPushButton *bouton : formulaire->findChildren<QPushButton *>())
        if (bouton->isDefault())
            return bouton;
    return nullptr;
}

// A choice of a pop-up menu, made as the user makes it.
void choisit(QComboBox *menu, int rang)
{
    menu->setCurrentIndex(rang);
    emit menu->activated(rang);
}

// Where the date is typed and how its save is tried. A save tried from its
// button is clicked without the keyboard leaving the field, so that the only
// check standing between the typed text and the dossier is the save's own.
struct Sauvegarde {
    const char *nom;
    std::function<void(Controller &)> ouvre;  // the form, pop-over or window
    std::function<QWidget *(Controller &)> champ;
    // Tries the save; none: the form saves as its date changes, the field left with Tab.
    std::function<void(Controller &)> enregistre;
};

using Onglet = void (Controller::*)(QObject *);

// A new record in a tab screen's form.
std::function<void(Controller &)> nouveau(Onglet onglet)
{
    return [onglet](Controller &c) {
        (c.*onglet)(nullptr);
        c.addEverything(nullptr);
    };
}

// A screen's period of dates of its own, chosen from its pop-up.
std::function<void(Controller &)> periodeDefinie(Onglet onglet, std::function<QComboBox *(Controller &)> menu,
                                                 int rang)
{
    return [=](Controller &c) {
        (c.*onglet)(nullptr);
        choisit(menu(c), rang);
    };
}

// A new payment of 99 in a payments window.
template <typename Fenetre>
std::function<void(Controller &)> nouveauVersement(std::function<Fenetre *(Controller &)> fenetre)
{
    return [=](Controller &c) {
        Fenetre *f = fenetre(c);
        f->nwButton()->click();
        f->amount()->setText(QStringLiteral("99"));
    };
}

// The quote editor of the manager on a new quote.
NewPropositionWindowController *editeur(Controller &c)
{
    if (!c.managerTab() || !c.managerTab()->newPropositionWindowController() ||
        !c.managerTab()->newPropositionWindowController()->isVisible()) {
        c.showManagerTab(nullptr);
        c.managerTab()->bttnChoiceBottom()->setSelectedSegment(1);
        c.managerTab()->switchBottomViews(c.managerTab()->bttnChoiceBottom());
        c.addEverything(nullptr);
    }
    return c.managerTab()->newPropositionWindowController();
}

TaxPaymentHistoryWindowController *versementsDImpots(Controller &c)
{
    c.afficheTabFiscalite(nullptr);
    c.fiscaliteTab()->afficheFenetreFiscaliteHistorique(nullptr);
    return c.fiscaliteTab()->paymentsWindow();
}

LeavePaymentHistoryWindowController *versementsDeConges(Controller &c)
{
    c.afficheTabConges(nullptr);
    c.congesTab()->afficheFenetreCongesHistoriqueVersements();
    return c.congesTab()->historyWindow();
}

PoleEmploiPaymentHistoryWindowController *versementsDePoleEmploi(Controller &c)
{
    c.afficheTabPoleEmploi(nullptr);
    c.poleEmploiTab()->openHistory();
    return c.poleEmploiTab()->historyWindow();
}

const QList<Sauvegarde> &sauvegardes()
{
    static const QList<Sauvegarde> liste = {
        {"contrat", nouveau(&Controller::afficheTabContrats),
         [](Controller &c) { return c.contractsTab()->contratsDateDebut(); },
         [](Controller &c) { c.contractsTab()->contratsBttnValider()->click(); }},
        {"periode_des_contrats",
         periodeDefinie(&Controller::afficheTabContrats,
                        [](Controller &c) { return c.contractsTab()->contratsPeriode(); }, 3),
         [](Controller &c) { return c.contractsTab()->contratsPeriodeDu(); },
         [](Controller &c) { c.contractsTab()->findChild<QPushButton *>(QStringLiteral("go"))->click(); }},
        {"frais", nouveau(&Controller::afficheTabFrais), [](Controller &c) { return c.chargesTab()->date(); },
         [](Controller &c) { c.chargesTab()->saveButton()->click(); }},
        {"periode_des_frais",
         periodeDefinie(&Controller::afficheTabFrais, [](Controller &c) { return c.chargesTab()->period(); }, 3),
         [](Controller &c) { return c.chargesTab()->periodFrom(); },
         [](Controller &c) { c.chargesTab()->play()->click(); }},
        {"periode_de_la_fiscalite",
         periodeDefinie(&Controller::afficheTabFiscalite,
                        [](Controller &c) { return c.fiscaliteTab()->fiscalitePeriode(); }, 6),
         [](Controller &c) { return c.fiscaliteTab()->fiscalitePeriodeDu(); },
         [](Controller &c) { c.fiscaliteTab()->play()->click(); }},
        {"versement_d_impots", nouveauVersement<TaxPaymentHistoryWindowController>(versementsDImpots),
         [](Controller &c) { return c.fiscaliteTab()->paymentsWindow()->date(); },
         [](Controller &c) { boutonParDefaut(c.fiscaliteTab()->paymentsWindow()->addPopOver())->click(); }},
        {"versement_de_conges", nouveauVersement<LeavePaymentHistoryWindowController>(versementsDeConges),
         [](Controller &c) { return c.congesTab()->historyWindow()->date(); },
         [](Controller &c) { c.congesTab()->historyWindow()->saveButton()->click(); }},
        {"versement_de_pole_emploi",
         nouveauVersement<PoleEmploiPaymentHistoryWindowController>(versementsDePoleEmploi),
         [](Controller &c) { return c.poleEmploiTab()->historyWindow()->date(); },
         [](Controller &c) { c.poleEmploiTab()->historyWindow()->saveButton()->click(); }},
        {"periode_de_la_simulation",
         periodeDefinie(&Controller::afficheTabPoleEmploi,
                        [](Controller &c) { return c.poleEmploiTab()->actionType(); }, 2),
         [](Controller &c) { return c.poleEmploiTab()->periodFrom(); },
         [](Controller &c) { c.poleEmploiTab()->goBttn()->click(); }},
        {"periode_de_droits",
         [](Controller &c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpGererPeriodeClick();
             c.dashboardTab()->periodsWindow()->addBttn()->click();
         },
         [](Controller &c) { return c.dashboardTab()->periodsWindow()->startDate(); },
         [](Controller &c) { c.dashboardTab()->periodsWindow()->saveBttn()->click(); }},
        {"nouvelle_periode_de_droits",
         [](Controller &c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
         },
         [](Controller &c) { return c.dashboardTab()->newPeriodWindow()->startDate(); },
         [](Controller &c) { c.dashboardTab()->newPeriodWindow()->createButton()->click(); }},
        {"periode_de_securite_sociale", nouveau(&Controller::showSecuriteSocialeTab),
         [](Controller &c) { return c.securiteSocialeTab()->dateDebut(); },
         [](Controller &c) { c.securiteSocialeTab()->saveButton()->click(); }},
        {"droits_a_la_securite_sociale",
         [](Controller &c) {
             c.showSecuriteSocialeTab(nullptr);
             c.securiteSocialeTab()->bottomSegments()->setSelectedSegment(1);
             c.securiteSocialeTab()->switchBottomViews(c.securiteSocialeTab()->bottomSegments());
         },
         [](Controller &c) { return c.securiteSocialeTab()->checkDate(); },
         [](Controller &c) { c.securiteSocialeTab()->checkRights(); }},
        {"periode_des_conges",
         periodeDefinie(&Controller::afficheTabConges, [](Controller &c) { return c.congesTab()->congesPeriode(); }, 1),
         [](Controller &c) { return c.congesTab()->periodFrom(); }, {}},
        {"droits_voisins", nouveau(&Controller::showDvTab), [](Controller &c) { return c.dvTab()->date(); },
         [](Controller &c) { c.dvTab()->saveButton()->click(); }},
        {"profil",
         [](Controller &c) {
             c.openProfile(nullptr);
             c.profileWindowController()->selectPane(c.profileWindowController()->infosPersos()->identifier());
         },
         [](Controller &c) {
             return c.profileWindowController()->infosPersos()->findChild<QWidget *>(QStringLiteral("dob"));
         },
         {}},
        {"assistant_de_demarrage",
         [](Controller &c) {
             c.assistant()->showWindow(nullptr);
             c.assistant()->selectPage(QStringLiteral("newFileTab2"));
         },
         [](Controller &c) { return c.assistant()->createNewFileDateOuvertureDesDroits(); },
         // From the last page, where the dossier is created.
         [](Controller &c) {
             c.assistant()->selectPage(QStringLiteral("newFileTab3"));
             c.assistant()->createFile(nullptr);
         }},
        {"evenement",
         [](Controller &c) {
             c.showManagerTab(nullptr);
             c.managerTab()->bttnChoiceBottom()->setSelectedSegment(2);
             c.managerTab()->switchBottomViews(c.managerTab()->bttnChoiceBottom());
             c.addEverything(nullptr);
         },
         [](Controller &c) { return champNomme(c.managerTab()->addEvenementPopOver(), QStringLiteral("Date")); },
         [](Controller &c) { boutonParDefaut(c.managerTab()->addEvenementPopOver())->click(); }},
        {"employe",
         [](Controller &c) {
             c.showManagerTab(nullptr);
             c.managerTab()->newEmployeButton()->click();
         },
         [](Controller &c) {
             return champNomme(c.managerTab()->addEmployePopOver(), QStringLiteral("Date de naissance"));
         },
         [](Controller &c) { boutonParDefaut(c.managerTab()->addEmployePopOver())->click(); }},
        {"ligne_de_proposition", [](Controller &c) { editeur(c)->showNewPerformance(editeur(c)->addLineButton()); },
         [](Controller &c) { return editeur(c)->lineDate(); },
         [](Controller &c) { boutonParDefaut(editeur(c)->addLinePopOver())->click(); }},
        {"proposition", [](Controller &c) { editeur(c)->wording()->setText(QStringLiteral("Proposition du test")); },
         [](Controller &c) { return editeur(c)->date(); },
         [](Controller &c) { editeur(c)->saveButton()->click(); }},
    };
    return liste;
}

// What the dossier holds, to the byte: any write shows.
QByteArray empreinte(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(fichier.readAll(), QCryptographicHash::Sha256);
}

// Every file under the documents folder, where a new dossier would go.
QStringList fichiersSous(const QString &dossier)
{
    QStringList fichiers;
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
        ShellTest::SetUp();
        // An event is written for a structure.
        dossier.exec(QStringLiteral("INSERT INTO structures (s_nom) VALUES ('Compagnie')"));
        reopenAtStart(dossier.path());
    }
    const Sauvegarde &sauvegarde() const { return sauvegardes().at(GetParam()); }

    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

} // namespace

TEST_P(RefusedDateTest, NothingIsSavedAndTheTextStaysAsTypedWithTheKeyboardInTheField)
{
    AlertesAffichees alertes;
    Controller &c = start();
    if (QString::fromUtf8(sauvegarde().nom) != QLatin1String("assistant_de_demarrage"))
        c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    sauvegarde().ouvre(c);
    auto *champ = qobject_cast<ChampDate *>(sauvegarde().champ(c));
    ASSERT_NE(champ, nullptr);
    ASSERT_TRUE(champ->isVisible());
    // A pop-up window has the keyboard as it opens; another window is made active.
    if (champ->window()->windowType() != Qt::Popup)
        QApplication::setActiveWindow(champ->window());
    const QDate avant = champ->date();
    champ->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(champ->hasFocus());
    QTest::keyClicks(champ, impossible);
    ASSERT_EQ(champ->text(), impossible);
    alertes.alerts.clear();
    const QByteArray contenu = empreinte(c.file());
    const QStringList documents = fichiersSous(this->documents.path());

    const QString message = QStringLiteral("La date « %1 » n'existe pas : %2.").arg(champ->nom(), impossible);
    for (int essai = 1; essai <= 2; ++essai) {
        SCOPED_TRACE(testing::Message() << "try " << essai);
        if (sauvegarde().enregistre)
            sauvegarde().enregistre(c);
        else
            QTest::keyClick(champ, Qt::Key_Tab);
        EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 1);
        EXPECT_EQ(alertes.alertMessages(), QStringList(essai, message));
        EXPECT_TRUE(champ->isVisible());
        EXPECT_TRUE(champ->hasFocus());
        EXPECT_EQ(champ->text(), impossible);
        EXPECT_EQ(champ->date(), avant);
        EXPECT_EQ(empreinte(c.file()), contenu);
        EXPECT_EQ(fichiersSous(this->documents.path()), documents);
    }
}

INSTANTIATE_TEST_SUITE_P(Sauvegardes, RefusedDateTest, ::testing::Range(0, int(sauvegardes().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(sauvegardes().at(info.param).nom);
                         });
