// The unemployment-insurance screen: its three modes, the monthly declaration
// with its estimate added to the allowances received, the analysis and the
// simulation, the options, printing and the windows it opens.
#include "EcransTesting.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"

#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/PrintSectionsMenu.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

using namespace ecranstesting;

namespace {

// Drives a PoleEmploiViewController against a sample dossier opened as the application would open
// it, always showing it with the fixed day 15 May 2025. Each test first shows the screen through
// montre. It then calls the controller's actions directly and checks four things: the widgets
// hidden or shown, the preferences stored, the rows written to the dossier, and the alerts
// recorded by the ScriptedPresenter. The FauxShell records the shell calls the screen makes, such
// as opening the profile or a web site, so tests can compare them as a list.
const QDate jour(2025, 5, 15);

// Members are built in declaration order, so the presenter, the dossier and the shell all exist
// before the screen controller does.
class Ecran : public ::testing::Test {
protected:
    void SetUp() override
    {
        prefs::registerDefaults();
        ouvreCommeLApplication(dossier);
        // The shell fills the second and third protocol slots. The history window later reports it
        // as its files delegate.
        ecran.setProtocols({nullptr, &shell, &shell, nullptr, nullptr});
    }
    // Shows the screen as the application does: showScreen with the file and the fixed day, then
    // didAppear. An empty path shows it with no dossier.
    void montre(const QString &file)
    {
        ecran.showScreen({file, false, jour}, nullptr);
        ecran.didAppear(nullptr);
    }
    // Counts the stored payments, the rows that addToHistory adds.
    int versements() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM assedichistorique;")); }

    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, jour}};
    FauxShell shell;
    PoleEmploiViewController ecran;
};

} // namespace

TEST_F(Ecran, LesTroisModes)
{
    montre(dossier.path());
    // One row per mode: the title expected, whether each control is shown, and the key expected
    // for print section 2.
    const struct {
        int mode;
        const char *titre;
        bool mois, go, rapport, liste, securiteSociale, dates;
        const char *cleItem2;
    } cas[] = {
        {0, "Actualisation mensuelle", true, false, false, true, false, false,
         "PoleEmploi_Actualisation_ImpressionsCompteRendu"},
        {1, "Analyses, bilans et taux", false, true, true, false, true, false,
         "PoleEmploi_Analyses_ImpressionsCompteRendu"},
        {2, "Simulation personnalisée", false, true, true, false, true, true,
         "PoleEmploi_Simulation_ImpressionsCompteRendu"},
    };
    // selectAction stores the mode in PoleEmploi_ActionMenuIndex. Print section 3 shows only for
    // modes 1 and 2, and section 4 only for mode 0.
    for (const auto &c : cas) {
        ecran.selectAction(c.mode, nullptr);
        EXPECT_EQ(prefs::readInt(QStringLiteral("PoleEmploi_ActionMenuIndex")), c.mode);
        EXPECT_EQ(ecran.panel()->title(), QString::fromUtf8(c.titre));
        EXPECT_EQ(!ecran.month()->isHidden(), c.mois) << c.mode;
        EXPECT_EQ(!ecran.goBttn()->isHidden(), c.go) << c.mode;
        EXPECT_EQ(!ecran.report()->isHidden(), c.rapport) << c.mode;
        EXPECT_EQ(!ecran.list()->isHidden(), c.liste) << c.mode;
        EXPECT_EQ(!ecran.securiteSociale()->isHidden(), c.securiteSociale) << c.mode;
        EXPECT_EQ(!ecran.periodFrom()->isHidden(), c.dates) << c.mode;
        EXPECT_EQ(ecran.printMenu()->keyOfSection(2), QString::fromUtf8(c.cleItem2));
        EXPECT_EQ(ecran.printMenu()->sectionWithTag(3)->isVisible(), c.mode != 0);
        EXPECT_EQ(ecran.printMenu()->sectionWithTag(4)->isVisible(), c.mode == 0);
    }
    // The month chosen stays through the next showings; the stored one sets the first.
    ecran.month()->setCurrentIndex(1);
    // With the day fixed at 15/05/2025, month index 0 gives 01/04/2025 to 30/04/2025 and index 1
    // starts on 01/05/2025. The index chosen survives a new showing.
    montre(dossier.path());
    EXPECT_EQ(ecran.month()->currentIndex(), 1);
    EXPECT_EQ(ecran.ecran().periode.at(0).texte(), QStringLiteral("01/05/2025"));
    ecran.month()->setCurrentIndex(0);
    montre(dossier.path());
    EXPECT_EQ(ecran.month()->currentIndex(), 0);

    // Item 4 of the declaration switches its own key only.
    ecran.selectAction(0, nullptr);
    // Switching section 4 in mode 0 turns off only the declaration's contract-list key. The
    // explanation keys of the other two modes stay on.
    ecran.printMenu()->toggleSection(4);
    EXPECT_FALSE(prefs::readBool(QStringLiteral("PoleEmploi_Actualisation_ImpressionsListeContrats")));
    EXPECT_TRUE(prefs::readBool(QStringLiteral("PoleEmploi_Analyses_ImpressionsExplications")));
    EXPECT_TRUE(prefs::readBool(QStringLiteral("PoleEmploi_Simulation_ImpressionsExplications")));
}

TEST_F(Ecran, LaDeclarationEtSonEstimationAjouteeALHistorique)
{
    montre(dossier.path());
    ASSERT_FALSE(ecran.dataSourcePoleEmploiListe().isEmpty());
    EXPECT_EQ(ecran.list()->model()->rowCount(), ecran.dataSourcePoleEmploiListe().size());
    EXPECT_EQ(ecran.ecran().periode.at(0).texte(), QStringLiteral("01/04/2025"));
    EXPECT_EQ(ecran.ecran().periode.at(1).texte(), QStringLiteral("30/04/2025"));
    ASSERT_TRUE(ecran.estimationAllocation().has_value());
    EXPECT_FALSE(ecran.bttnAjouterHistorique()->isHidden());
    EXPECT_TRUE(ecran.bttnAjouterHistorique()->text().startsWith(QStringLiteral("Ajouter ")));
    // The button reads "Ajouter <amount> à l'…". mid(8) skips "Ajouter " and section keeps the
    // text before " à l'", which must equal the amount label.
    EXPECT_EQ(ecran.nextAllocationAmout()->text(), ecran.bttnAjouterHistorique()->text().mid(8).section(QStringLiteral(" à l'"), 0, 0));

    // One row is written, dated with the screen's day at midnight. The button then hides and an
    // informational alert confirms the write.
    ecran.addToHistory();
    EXPECT_EQ(versements(), 1);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ah_date FROM assedichistorique;")),
              QStringLiteral("2025-05-15 00:00:00.000"));
    EXPECT_TRUE(ecran.bttnAjouterHistorique()->isHidden());
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Pôle Emploi"));
    EXPECT_EQ(presenter.alerts.at(0).message, QStringLiteral("Le versement a bien été ajouté à l'historique."));
    // A success, told as information.
    EXPECT_EQ(presenter.alerts.at(0).style, Presenter::Informational);

    // Computed again, it can be added a second time.
    ecran.monthChange(nullptr);
    EXPECT_FALSE(ecran.bttnAjouterHistorique()->isHidden());
    ecran.addToHistory();
    EXPECT_EQ(versements(), 2);

    // A write that fails is told and the button stays.
    ecran.monthChange(nullptr);
    // With the table dropped the insert fails: a Warning alert is shown and the button stays, so
    // the user can try again.
    dossier.exec(QStringLiteral("DROP TABLE assedichistorique;"));
    ecran.addToHistory();
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("Le versement n'a pas pu être ajouté à l'historique."));
    EXPECT_EQ(presenter.alerts.last().style, Presenter::Warning);
    EXPECT_FALSE(ecran.bttnAjouterHistorique()->isHidden());
}

TEST_F(Ecran, SansTauxLEstimationEstDemandeeAuProfil)
{
    // A rate of 0 leaves no estimate. The label then points to the profile, and addToHistory
    // neither writes nor alerts.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_taux_valide = 0;"));
    montre(dossier.path());
    EXPECT_FALSE(ecran.estimationAllocation().has_value());
    EXPECT_FALSE(ecran.nextAllocation()->isHidden());
    EXPECT_EQ(ecran.nextAllocation()->text(),
              QStringLiteral("Pour estimer votre prochaine allocation, indiquez le taux journalier dans le Profil."));
    // Nothing to add is offered, and nothing is stored.
    EXPECT_TRUE(ecran.bttnAjouterHistorique()->isHidden());
    const int avant = versements();
    const qsizetype alertes = presenter.alerts.size();
    ecran.addToHistory();
    EXPECT_EQ(versements(), avant);
    EXPECT_EQ(presenter.alerts.size(), alertes);
    EXPECT_TRUE(ecran.bttnAjouterHistorique()->isHidden());
    // The label's click goes to the shell as openProfile. poleEmploiActualiser then asks the shell
    // for the site with no window over which to open it.
    ecran.nextAllocationClick(nullptr);
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("openProfile")});
    // The agency's sign-in page is the shell's browser.
    ecran.poleEmploiActualiser();
    EXPECT_EQ(shell.calls, (QStringList{QStringLiteral("openProfile"), QStringLiteral("showWebSite poleemploi")}));
    EXPECT_EQ(shell.siteOpenedOver, nullptr);
}

TEST_F(Ecran, SansDossierChaqueActionLeDit)
{
    // With no dossier, each action below raises one alert carrying the same no-file message. The
    // titles are compared in call order, and the start date falls back to the screen's day.
    montre(QString());
    EXPECT_EQ(ecran.nextAllocation()->text(),
              QStringLiteral("Pour estimer votre prochaine allocation, ouvrez d'abord un fichier."));
    ecran.poleEmploiGoClick(nullptr);
    ecran.addToHistory();
    ecran.generatePdf();
    ecran.genereAttestationAE();
    ecran.selectAction(1, nullptr);
    ecran.poleEmploiGoClick(nullptr);
    ecran.selectAction(2, nullptr);
    ecran.poleEmploiGoClick(nullptr);
    QStringList titres;
    for (const RecordedAlert &alerte : presenter.alerts) {
        titres << alerte.title;
        EXPECT_EQ(alerte.message, sansFichier());
    }
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Actualisation mensuelle"), QStringLiteral("Pôle Emploi"),
                                   QStringLiteral("Gestion des PDF"), QStringLiteral("Gestion des PDF"),
                                   QStringLiteral("Analyses"), QStringLiteral("Simulation")}));
    EXPECT_EQ(ecran.periodFrom()->date(), jour);
}

TEST_F(Ecran, AnalyseSimulationEtOptions)
{
    montre(dossier.path());
    ecran.selectAction(1, nullptr);
    // The analysis run fills the report and the allocations grid. composeRapport prefixes the same
    // report with its heading.
    ecran.poleEmploiGoClick(nullptr);
    EXPECT_TRUE(ecran.ecran().report.plainText().startsWith(
        QStringLiteral("Compte tenu de la répartition de vos heures, vous dépendez de l'annexe 10")));
    EXPECT_FALSE(ecran.allocationsGrid()->isHidden());
    EXPECT_FALSE(ecran.nextAllocationAmout()->text().isEmpty());
    TextView rapport;
    ecran.composeRapport(rapport);
    EXPECT_TRUE(rapport.plainText().startsWith(QStringLiteral("Analyses des droits\n")));

    // An option changed empties what the run showed and is remembered.
    ecran.securiteSociale()->setOn(false);
    // Switching social security off and calling its handler empties the report and the grid's
    // fifth cell, and stores the option as false.
    ecran.poleEmploiSecuriteSocialeClick();
    EXPECT_TRUE(ecran.ecran().report.isEmpty());
    EXPECT_EQ(ecran.ecran().allocations.at(4).texte(), QString());
    EXPECT_FALSE(prefs::readBool(QStringLiteral("PoleEmploi_SecuriteSociale")));

    ecran.selectAction(2, nullptr);
    ecran.periodFrom()->setDate(QDate(2024, 10, 17));
    // Setting the simulation's end date writes it to datesPeriodesPreferees. Only the first ten
    // characters are compared because the stored value carries a time.
    ecran.periodTo()->setDate(QDate(2025, 5, 15));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT dpp_date FROM datesPeriodesPreferees WHERE dpp_element = "
                                                "'simulation_fin';")).left(10),
              QStringLiteral("2025-05-15"));
    ecran.contracts()->setCurrentIndex(1);
    // The contracts choice is stored only when its change handler runs.
    ecran.poleEmploiContratsChange();
    EXPECT_EQ(prefs::readInt(QStringLiteral("PoleEmploi_Simulation_Contrats")), 1);
    ecran.poleEmploiGoClick(nullptr);
    EXPECT_TRUE(ecran.ecran().report.plainText().startsWith(
        QStringLiteral("Compte tenu de la répartition de vos heures, vous dépendrez de l'annexe 10")));
    // Today is after 2007: no transitional allowance.
    EXPECT_TRUE(ecran.allocationTransitoire()->isHidden());
}

TEST_F(Ecran, LHistoriqueDesVersementsEtLesSectionsDuDossierPdf)
{
    montre(dossier.path());
    // The history window opens on the screen's dossier with the shell as its files delegate, and
    // is visible at once.
    ecran.openHistory();
    PoleEmploiPaymentHistoryWindowController *historique = ecran.historyWindow();
    ASSERT_NE(historique, nullptr);
    EXPECT_EQ(historique->file(), dossier.path());
    EXPECT_EQ(historique->delegateFiles(), static_cast<filesProtocol *>(&shell));
    EXPECT_TRUE(historique->isVisible());
    historique->close();

    // Every section the PDF dossier offers composes into a non-empty view. None of them raises an
    // alert, as the final check confirms.
    for (const QString &section : ecran.pdfReportNames()) {
        TextView vue;
        EXPECT_TRUE(ecran.composePdfReport(section, dossier.path(), vue)) << section.toStdString();
        EXPECT_FALSE(vue.isEmpty());
    }
    TextView mois;
    ecran.composePdfReport(QStringLiteral("actualisationmoisprecedent"), dossier.path(), mois);
    EXPECT_TRUE(mois.plainText().startsWith(QStringLiteral("Actualisation mensuelle\nDu 01/04/2025 au 30/04/2025")));
    TextView analyse;
    ecran.composePdfReport(QStringLiteral("analysedroits"), dossier.path(), analyse);
    EXPECT_TRUE(analyse.plainText().startsWith(QStringLiteral("Analyses des droits\n")));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}
