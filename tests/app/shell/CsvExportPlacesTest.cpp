// Every place that offers a CSV export opens the export window on its own
// source, and the export writes that source of the open dossier on the desktop.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/windows/Assistant.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <functional>

#include <sys/stat.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing export never matches the
// expected text, which is never empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks only at the direct actions of each top-level menu and returns the first whose text matches
// exactly, or null when none does.
QAction *menuAction(QMenuBar *bar, const QString &text)
{
    for (QAction *menu : bar->actions())
        if (menu->menu())
            for (QAction *action : menu->menu()->actions())
                if (action->text() == text)
                    return action;
    return nullptr;
}

} // namespace

TEST_F(ShellTest, EveryPlaceOfferingACsvExportWritesItsSourceOnTheDesktop)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // The employer's name starts with '=' and holds a comma, and the expense's details start with
    // '+'. The expected rows show these quoted or prefixed with an apostrophe. Only the first,
    // paid contract appears in the expected contract rows.
    dossier.exec(QStringLiteral(
        "INSERT INTO employeurs (e_raison_sociale) VALUES ('=Compagnie, du Sud');"
        "INSERT INTO contrats (c_employeur_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
        "c_salaire_net, c_salaire_net_a_payer, c_paye) VALUES ((SELECT MAX(e_id) FROM employeurs), "
        "'2025-03-05 00:00:00.000', '2025-03-06 00:00:00.000', 24, 1500.0, 1170.5, 1121.85, 1);"
        "INSERT INTO contrats (c_employeur_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
        "c_paye) VALUES ((SELECT MAX(e_id) FROM employeurs), '2025-04-01 00:00:00.000', "
        "'2025-04-01 00:00:00.000', 12, 300, 0);"
        "INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_rembourse) VALUES (2, '+2 cordes', 12.5, "
        "'2025-03-07 00:00:00.000', 1);"
        "INSERT INTO congeshistorique (ch_date, ch_montant) VALUES ('2025-04-10 00:00:00.000', 410.2);"
        "INSERT INTO fiscalitehistorique (fh_date, fh_montant) VALUES ('2025-06-01 00:00:00.000', -320.4);"
        "INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2025-02-03 00:00:00.000', 1447.5);"));
    // The application is pointed at this new dossier, so start() opens it.
    reopenAtStart(dossier.path());
    Controller &c = start();
    ASSERT_EQ(c.file(), dossier.path());

    // Every expected export ends with this comment line.
    const QByteArray comment = QByteArrayLiteral("#Généré par Tramelo (https://www.tramelo.fr)\n");
    const QByteArray contrats = "Employeur,Date début,Date fin,Heures,Salaire brut,Salaire net,Salaire net à payer\n"
                                "\"'=Compagnie, du Sud\",2025-03-05 00:00:00.000,2025-03-06 00:00:00.000,24,1500,"
                                "1170.5,1121.85\n" + comment;
    // For each place: the action that offers the export, the source index the window must show,
    // and the exact bytes it must write.
    const struct {
        const char *place;
        std::function<void()> offer;
        int source;
        QByteArray expected;
    } places[] = {
        {"contracts screen",
         [&] {
             c.afficheTabContrats(nullptr);
             c.contractsTab()->exportCSV()->click();
         },
         0, contrats},
        {"start assistant", [&] { c.assistant()->csvExport(nullptr); }, 0, contrats},
        {"file menu",
         [&] {
             QAction *action = menuAction(c.mainWindow()->menuBar(), QStringLiteral("Exporter en CSV..."));
             ASSERT_NE(action, nullptr);
             action->trigger();
         },
         0, contrats},
        {"expenses screen",
         [&] {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->csvBttn()->click();
         },
         1,
         "Catégorie,Note,Montant,Date,Remboursé\nAccessoire,'+2 cordes,12.5,2025-03-07 00:00:00.000,1\n" + comment},
        {"leave payments history",
         [&] {
             c.afficheTabConges(nullptr);
             c.congesTab()->afficheFenetreCongesHistoriqueVersements();
             c.congesTab()->historyWindow()->exportButton()->click();
         },
         2, "Date,Montant\n2025-04-10 00:00:00.000,410.2\n" + comment},
        {"tax payments history",
         [&] {
             c.afficheTabFiscalite(nullptr);
             c.fiscaliteTab()->afficheFenetreFiscaliteHistorique(nullptr);
             c.fiscaliteTab()->paymentsWindow()->exportButton()->click();
         },
         3, "Date,Montant\n2025-06-01 00:00:00.000,-320.4\n" + comment},
        {"allowance payments history",
         [&] {
             c.afficheFenetrePoleEmploiHistoriqueVersements(nullptr);
             c.paymentHistoryWindow()->exportButton()->click();
         },
         4, "Date,Montant\n2025-02-03 00:00:00.000,1447.5\n" + comment},
        {"unemployment screen's payments history",
         [&] {
             c.afficheTabPoleEmploi(nullptr);
             c.poleEmploiTab()->openHistory();
             c.poleEmploiTab()->historyWindow()->exportButton()->click();
         },
         4, "Date,Montant\n2025-02-03 00:00:00.000,1447.5\n" + comment},
    };
    for (const auto &place : places) {
        SCOPED_TRACE(place.place);
        // The window left open by the previous place is hidden first, so the visibility check
        // proves this place reopened it.
        if (c.csvExportWindow())
            c.csvExportWindow()->hide();
        place.offer();
        CSVExportWindowController *window = c.csvExportWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->file(), dossier.path());
        ASSERT_EQ(window->source()->currentIndex(), place.source);
        // The default output is the desktop plus the current source's text with ".csv".
        const QString path = QDir(window->desktop()).filePath(window->source()->currentText() + QStringLiteral(".csv"));
        EXPECT_EQ(window->outputPath()->text(), path);
        // Removes any earlier file, so the contents read below come from this export only.
        QFile::remove(path);

        window->exportButton()->click();
        // A finished export closes the window.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(contents(path), place.expected);
        struct stat status {};
        // The file is written with mode 0600, readable and writable by its owner only.
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    // Checked once, after all the places: none of them showed an alert.
    EXPECT_TRUE(presenter.alerts.isEmpty());
}
