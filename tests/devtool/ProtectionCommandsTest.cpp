// The social-security, paid-leave and neighbouring-rights commands as run
// from the command line.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include <gtest/gtest.h>


namespace {

using Resultat = SortieDevtool;

Resultat lance(const QStringList &arguments) { return lanceDevtool(arguments); }

// Adds one contract to employer 1 and job 1 with the given dates, hours, gross pay and days. The
// fixed values give it a net pay of 0, set c_effectue, c_type and c_conges to 1, and set c_paye to
// 0.
void contrat(const TestDossier &dossier, const QDate &debut, const QDate &fin, int heures, double brut, int jours)
{
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_nbre_heures, c_salaire_brut, c_salaire_net, c_nbre_jours, c_effectue, c_paye, "
                                "c_type, c_conges) VALUES (1, 1, ?, ?, ?, ?, 0, ?, 1, 0, 1, 1);"),
                 {debut, fin, heures, brut, jours});
}

} // namespace

// Each case turns a day count into two lines, H and P. For example, 2007 rules with type 2, 10
// days and 3 suspended give H 3 and P 7. Under 2016 rules with nothing suspended the same 10 days
// all go to P, and `--ald` moves them all to H. Type 3 puts all 30 days in H, and type 7 gives 0
// to both.
TEST(ProtectionCommands, IncidenceTable)
{
    const struct {
        QStringList arguments;
        QStringList lignes;
    } cas[] = {
        {{"--rules", "2007", "--type", "2", "--days", "10", "--suspended", "3"}, {"H\t3", "P\t7"}},
        {{"--rules", "2016", "--type", "2", "--days", "10", "--suspended", "0"}, {"H\t0", "P\t10"}},
        {{"--rules", "2016", "--type", "2", "--days", "10", "--suspended", "0", "--ald"}, {"H\t10", "P\t0"}},
        {{"--rules", "2016", "--type", "3", "--days", "30", "--suspended", "0"}, {"H\t30", "P\t0"}},
        {{"--rules", "2016", "--type", "7", "--days", "3", "--suspended", "1"}, {"H\t0", "P\t0"}},
    };
    for (const auto &c : cas) {
        // The command name goes before each case's options, so the cases list only options.
        const Resultat r = lance(QStringList{QStringLiteral("ss-incidence")} + c.arguments);
        EXPECT_EQ(r.code, 0) << r.erreur.toStdString();
        EXPECT_EQ(r.lignes, c.lignes);
    }
    // A rule year other than those tested above, here 2010, is refused with exit 2. That is the
    // code also given for an option without its value, not the 1 of a dossier error.
    EXPECT_EQ(lance({QStringLiteral("ss-incidence"), QStringLiteral("--rules"), QStringLiteral("2010")}).code, 2);
}

TEST(ProtectionCommands, RightsLeaveAndTotalsOfADossier)
{
    // The dossier is opened on 2023-01-01 with "today" set to 2024-03-15. Both contracts below
    // fall inside the leave period printed for that date.
    TestDossier dossier{TestDossier::Nouveau{.ouverture = QDate(2023, 1, 1), .aujourdhui = QDate(2024, 3, 15)}};
    contrat(dossier, QDate(2023, 5, 2), QDate(2023, 5, 20), 144, 123.45, 12);
    contrat(dossier, QDate(2023, 6, 1), QDate(2023, 6, 30), 300, 456.78, 25);
    // One neighbouring-rights amount of 12.50 dated 2024-01-02, with category 3 and organisme 4.
    // It is the only amount in the totals below.
    dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                "dv_organisme_id) VALUES (3, '', 12.5, '2024-01-02 00:00:00.000', 4);"));

    const Resultat conges =
        lance({QStringLiteral("leave"), dossier.path(), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
    EXPECT_EQ(conges.code, 0) << conges.erreur.toStdString();
    // The last seven lines are the leave summary for the period holding 2024-03-15, from
    // 2023-04-01 to 2024-03-31. The 37 retained days are the 12 plus 25 days of the two contracts.
    EXPECT_EQ(conges.lignes.mid(conges.lignes.size() - 7),
              (QStringList{QStringLiteral("Du\t2023-04-01"), QStringLiteral("Au\t2024-03-31"),
                           QStringLiteral("Salaires bruts\t579.00"), QStringLiteral("Journées retenues\t37"),
                           QStringLiteral("Journées acquises\t4"), QStringLiteral("Indemnité brute\t57.00"),
                           QStringLiteral("Indemnité nette estimée\t46.00")}));
    // Each contract comes first as its own line: dates, the label "Inconnu", days, then gross pay.
    EXPECT_EQ(conges.lignes.first(), QStringLiteral("contrat\t2023-05-02\t2023-05-20\tInconnu\t12\t123.45"));

    const Resultat droits =
        lance({QStringLiteral("ss-rights"), dossier.path(), QStringLiteral("--date"), QStringLiteral("2023-06-30")});
    EXPECT_EQ(droits.code, 0) << droits.erreur.toStdString();
    // 444 is the 144 plus 300 hours of the two contracts, both ending by 2023-06-30.
    EXPECT_TRUE(droits.lignes.contains(QStringLiteral("heures 3 mois\t444")));
    EXPECT_TRUE(droits.lignes.contains(QStringLiteral("Maladie (<= 6 mois)\tOui")));
    EXPECT_TRUE(droits.lignes.contains(QStringLiteral("Accident du travail\tOui")));

    const Resultat totaux = lance({QStringLiteral("dv-totals"), dossier.path()});
    EXPECT_EQ(totaux.code, 0);
    // Nine lines come out even with one amount: the 12.50 shows on the fourth line, labelled
    // Sacem, and again as the total.
    EXPECT_EQ(totaux.lignes.size(), 9);
    EXPECT_EQ(totaux.lignes.at(3), QStringLiteral("Sacem\t12.50"));
    EXPECT_EQ(totaux.lignes.last(), QStringLiteral("total\t12.50"));

    // With every contract gone the command still succeeds, and its last line is an alert instead
    // of rights.
    dossier.exec(QStringLiteral("DELETE FROM contrats;"));
    const Resultat sansContrat =
        lance({QStringLiteral("ss-rights"), dossier.path(), QStringLiteral("--date"), QStringLiteral("2023-06-30")});
    EXPECT_EQ(sansContrat.code, 0);
    EXPECT_EQ(sansContrat.lignes.last(),
              QStringLiteral("alerte\tVos droits sociaux ne peuvent pas être calculés, car vous n'avez déclaré aucun "
                             "contrat."));
}
