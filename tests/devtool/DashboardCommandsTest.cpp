// The dashboard's commands run as a process: the figures of a small dossier
// as "label<TAB>value" lines, and a French refusal of what is not a dossier.
#include "DevtoolProcess.h"
#include "QtPrinters.h"
#include "TestDossier.h"

#include "datafile/Fichiers.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using Resultat = SortieDevtool;

// Runs with no extra variables or standard input, so the password variables of the test's
// environment never reach the tool.
Resultat lance(const QStringList &arguments) { return lanceDevtool(arguments); }

// A performer's dossier: two contracts in March 2024, one payment.
class DossierCommandes : public TestDossier {
public:
    // The schema script runs inside a single transaction, and the rows are inserted after it.
    DossierCommandes() : TestDossier(QStringLiteral("BEGIN;\n") + Fichiers::schemaScript() + QStringLiteral("COMMIT;"))
    {
        // ACME is inserted without an id, yet the contracts name employer 2 and the dashboard
        // prints ACME for them. Only the first contract is marked paid (c_paye 1), and a single
        // payment of 812.35 falls in April.
        exec(QStringLiteral(
            "INSERT INTO utilisateur (u_id, u_nom, u_emploi_id, u_abattement, u_periode_en_cours, u_taux_valide) "
            "VALUES (1, 'Martin', 1, 1, 1, 50);"
            "INSERT INTO periodes (p_id, p_libelle, p_date_debut, p_date_fin) "
            "VALUES (1, 'P', '2024-01-01 00:00:00.000', '2024-12-31 00:00:00.000');"
            "INSERT INTO employeurs (e_raison_sociale) VALUES ('ACME');"
            "INSERT INTO contrats (c_employeur_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
            "c_salaire_net, c_salaire_net_a_payer, c_abattement, c_nbre_jours, c_effectue, c_paye, c_type) VALUES "
            "(2, '2024-03-05 00:00:00.000', '2024-03-05 00:00:00.000', 12, 100, 80, 75, 1, 1, 1, 1, 1),"
            "(2, '2024-03-20 00:00:00.000', '2024-03-21 00:00:00.000', 24, 250.5, 200, 190, 1, 2, 1, 0, 1);"
            "INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2024-04-02 00:00:00.000', 812.35);"));
    }
};

} // namespace

TEST(DashboardCommands, TableauDeBord)
{
    const DossierCommandes dossier;
    const Resultat r = lance({QStringLiteral("dashboard"), dossier.path(), QStringLiteral("--today"),
                              QStringLiteral("2024-06-15")});
    ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
    // The totals line is checked against the sums of the two contracts: days 1 + 2 = 3, hours 12 +
    // 24 = 36, gross 100 + 250.5 = 350.50, net 80 + 200 = 280.00, and to pay 75 + 190 = 265.00.
    EXPECT_EQ(r.lignes.mid(0, 4),
              (QStringList{QStringLiteral("mois\tmars 2024"),
                           QStringLiteral("item\t2024-03-05\t2024-03-05\tPrestations\tACME\t1\t1\t12\t100.00\t80.00\t75.00\t0"),
                           QStringLiteral("item\t2024-03-20\t2024-03-21\tPrestations\tACME\t0\t2\t24\t250.50\t200.00\t190.00\t0"),
                           QStringLiteral("totaux\t3\t36\t350.50\t280.00\t265.00")}));
    // The remaining figures are looked up anywhere in the output, so their order is not checked.
    EXPECT_TRUE(r.lignes.contains(QStringLiteral("Période:Heures\t36")));
    EXPECT_TRUE(r.lignes.contains(QStringLiteral("Période:Pôle Emploi\t812.35")));
    EXPECT_TRUE(r.lignes.contains(QStringLiteral("message\t471 heures à réaliser avant le réexamen des droits")));
    EXPECT_TRUE(r.lignes.contains(QStringLiteral("barre\t10.00\t350.50\tmars")));
    EXPECT_TRUE(r.lignes.contains(QStringLiteral("timelineStart\tOuverture des droits au 01/01/2024")));
}

TEST(DashboardCommands, CumulsEtVersements)
{
    const DossierCommandes dossier;
    Resultat r = lance({QStringLiteral("monthly-totals"), dossier.path(), QStringLiteral("--year"),
                        QStringLiteral("2024"), QStringLiteral("--allowances"), QStringLiteral("1")});
    ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
    // Index 3 is March and index 4 is April, so one line comes before January's and the other
    // twelve are the months.
    ASSERT_EQ(r.lignes.size(), 13);
    // March carries the contracts' 36 hours and 350.50 gross. April carries only the payment,
    // which --allowances 1 places in the third figure column. The last column is each month's
    // total.
    EXPECT_EQ(r.lignes.at(3), QStringLiteral("mars\t36\t350.50\t0.00\t0.00\t0.00\t0.00\t0.00\t350.50"));
    EXPECT_EQ(r.lignes.at(4), QStringLiteral("avril\t0\t0.00\t812.35\t0.00\t0.00\t0.00\t0.00\t812.35"));

    // The year mode lists the one payment, dated 2024-04-02, and then a total line.
    r = lance({QStringLiteral("payments"), dossier.path(), QStringLiteral("--mode"), QStringLiteral("annee"),
               QStringLiteral("--today"), QStringLiteral("2024-06-15")});
    ASSERT_EQ(r.code, 0) << r.erreur.toStdString();
    EXPECT_EQ(r.lignes, (QStringList{QStringLiteral("2024-04-02\t812.35"), QStringLiteral("total\t812.35")}));
}

TEST(DashboardCommands, RefusentCeQuiNEstPasUnDossier)
{
    QTemporaryDir dir;
    // The file is only named, never created, inside a fresh temporary folder.
    const QString absent = dir.filePath(QStringLiteral("absent.tm4"));
    for (const QStringList &commande :
         {QStringList{QStringLiteral("dashboard"), absent},
          QStringList{QStringLiteral("monthly-totals"), absent, QStringLiteral("--year"), QStringLiteral("2024")},
          QStringList{QStringLiteral("payments"), absent, QStringLiteral("--mode"), QStringLiteral("tous")}}) {
        const Resultat r = lance(commande);
        // Exit code 1 with a message on standard error, and the file still absent afterwards,
        // shows that none of the three commands creates a dossier it cannot find.
        EXPECT_EQ(r.code, 1) << commande.first().toStdString();
        EXPECT_FALSE(r.erreur.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(absent));
    }
    const DossierCommandes dossier;
    // On a real dossier the mode periode ends with exit code 2, not the 1 given when the dossier
    // is refused.
    EXPECT_EQ(lance({QStringLiteral("payments"), dossier.path(), QStringLiteral("--mode"), QStringLiteral("periode")})
                  .code,
              2);
}
