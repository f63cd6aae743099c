// The taxes and expenses commands print what the screens show, as plain lines.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include <gtest/gtest.h>


namespace {

using Sortie = SortieDevtool;

// Runs the devtool once and hands back its exit code, standard output and standard error, so each
// test can check all three.
Sortie devtool(const QStringList &arguments) { return lanceDevtool(arguments); }

// A performer's dossier: one contract cashed in 2014, expenses, a body's income, a 5 CV car.
struct Dossier {
    // Each test builds its own fresh dossier, so one test's rows never reach another.
    TestDossier d{TestDossier::Nouveau{}};
    Dossier()
    {
        // The rows point at emploi 1, organisme 1 and utilisateur 1, which a new dossier must
        // already hold. The tab in the employer's name and the newline in the expense detail check
        // that output fields come out with spaces, so each record stays one tab-separated line.
        d.exec(QStringLiteral(
            "INSERT INTO employeurs (e_id, e_raison_sociale, e_codepostal) VALUES (2, 'Théâtre\tdu Port', '13002');"
            "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_salaire_net, "
            "c_nbre_jours, c_nbre_heures, c_annee_encaissement, c_type, c_effectue) VALUES "
            "(2, 1, '2013-12-30 00:00:00.000', '2014-01-02 00:00:00.000', 1499.5, 4, 48, 2014, 1, 1), "
            "(2, 1, '2014-03-31 00:00:00.000', '2014-03-31 00:00:00.000', 300, 1, 8, 2014, 101, 1);"
            "INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) VALUES "
            "(1, 'Tournée', 4000, '2014-05-01 00:00:00.000', ''), (8, 'Hôtel\nde nuit', 12.5, '2014-05-02 00:00:00.000', '');"
            "INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, dv_organisme_id) VALUES "
            "(1, '', 80.25, '2014-07-01 00:00:00.000', 1);"
            "UPDATE utilisateur SET u_vehicule_type = 1, u_vehicule_puissance = 5 WHERE u_id = 1;"));
    }
};

} // namespace

TEST(TaxesCommands, TaxStatementOfAYear)
{
    Dossier dossier;
    // The two contracts add up to 4 + 1 = 5 days and 48 + 8 = 56 hours. Their nets add up to
    // 1499.5 + 300 = 1799.50, which the employer line keeps as is. With --round, the total shows
    // 1800.00 and the first contract shows 1500.00, while maxNets stays 1499.50.
    const Sortie s = devtool({QStringLiteral("tax-statement"), dossier.d.path(), QStringLiteral("--year"),
                              QStringLiteral("2014"), QStringLiteral("--round"), QStringLiteral("--today"),
                              QStringLiteral("2015-02-01")});
    ASSERT_EQ(s.code, 0) << qPrintable(s.erreur);
    // Each expected line is matched with its trailing newline, so a longer line that merely starts
    // the same way does not count.
    for (const QString &line :
         {QStringLiteral("type\tCOMPLET"), QStringLiteral("periode:Du\t2014-01-01"), QStringLiteral("periode:Au\t2014-03-31"),
          QStringLiteral("recherche:Au\t2014-12-31"), QStringLiteral("stats:Journées\t5"), QStringLiteral("stats:Heures\t56"),
          QStringLiteral("stats:Net Imp.\t1800.00"), QStringLiteral("stats:Montant frais\t12.50"),
          QStringLiteral("stats:Dist. parcourue\t4000.00"), QStringLiteral("employeur:Théâtre du Port\t56\t1799.50\t0.00"),
          QStringLiteral("contrat\t2013-12-30\t2014-01-02\tThéâtre du Port\t13002\tArtiste\t4\t48\t1500.00"),
          QStringLiteral("maxNets\t1499.50"), QStringLiteral("organisme:Adami\t80.25"), QStringLiteral("organisme:Spré\t0.00"),
          QStringLiteral("Frais réels (km)\t2172.00")})
        EXPECT_TRUE(s.texte.contains(line + QLatin1Char('\n'))) << qPrintable(line) << "\n" << qPrintable(s.texte);

    // A period given by --from/--to gives type PERIODE instead of COMPLET. For 2016 the mileage
    // scale is missing, so that line carries a sentence in place of an amount.
    const Sortie later = devtool({QStringLiteral("tax-statement"), dossier.d.path(), QStringLiteral("--from"),
                                  QStringLiteral("2016-01-01"), QStringLiteral("--to"), QStringLiteral("2016-12-31")});
    ASSERT_EQ(later.code, 0) << qPrintable(later.erreur);
    EXPECT_TRUE(later.texte.contains(QStringLiteral("type\tPERIODE\n")));
    EXPECT_TRUE(later.texte.contains(QStringLiteral("Frais réels (km)\tBarème kilométrique 2016 non disponible\n")));

    // With neither --year nor --from/--to, the command fails with exit code 2, the code used for
    // bad arguments.
    EXPECT_EQ(devtool({QStringLiteral("tax-statement"), dossier.d.path()}).code, 2);
}

TEST(TaxesCommands, SelfEmployedBlockMileageAndExpenses)
{
    Dossier dossier;
    // The 300.00 under Commerciaux can only come from the type-101 contract; the 1499.5 contract
    // of type 1 adds nothing there.
    const Sortie ae = devtool({QStringLiteral("ae-block"), dossier.d.path(), QStringLiteral("--limit"), QStringLiteral("2"),
                               QStringLiteral("--today"), QStringLiteral("2014-08-01")});
    ASSERT_EQ(ae.code, 0) << qPrintable(ae.erreur);
    EXPECT_TRUE(ae.texte.startsWith(QStringLiteral("du\t2014-01-01\nau\t2014-03-31\nae:Achat Revente\t0.00\n"
                                                 "ae:Commerciaux\t300.00\n")))
        << qPrintable(ae.texte);
    EXPECT_TRUE(ae.texte.contains(QStringLiteral("anneeDesTaux\t2014\n")));

    // The mileage command needs no dossier; it takes year, vehicle, power and distance from its
    // arguments alone.
    const Sortie km = devtool({QStringLiteral("mileage"), QStringLiteral("--year"), QStringLiteral("2013"),
                               QStringLiteral("--vehicle"), QStringLiteral("3"), QStringLiteral("--power"),
                               QStringLiteral("0"), QStringLiteral("--km"), QStringLiteral("2500")});
    EXPECT_EQ(km.texte, QStringLiteral("annee\t2013\nvehicule\t3\npuissance\t0\nkm\t2500.00\nbareme\t2013\nfraisReels\t567.50\n"));

    const Sortie frais = devtool({QStringLiteral("expenses"), dossier.d.path(), QStringLiteral("--period"), QStringLiteral("3"),
                                  QStringLiteral("--from"), QStringLiteral("2014-05-01"), QStringLiteral("--to"),
                                  QStringLiteral("2014-05-02")});
    ASSERT_EQ(frais.code, 0) << qPrintable(frais.erreur);
    // The expense line shows the category name, not the number 8, and the detail's newline turned
    // into a space.
    EXPECT_TRUE(frais.texte.contains(QStringLiteral("\t2014-05-02\tHébergement\t12.50\t€\t0\tHôtel de nuit\t\n")))
        << qPrintable(frais.texte);
    // The 4000 km expense of category 1 counts as mileage, not euros, so totalEuros holds only the
    // 12.50.
    EXPECT_TRUE(frais.texte.contains(QStringLiteral("categorie:Hébergement\t12.50\nkm:Kilométrage\t4000.00\n")));
    EXPECT_TRUE(frais.texte.endsWith(QStringLiteral("totalEuros\t12.50\n")));
}

TEST(TaxesCommands, MileageReadsTheDistanceAsTheExpenseFormDoes)
{
    const auto mileage = [](const QStringList &km) {
        return devtool(QStringList{QStringLiteral("mileage"), QStringLiteral("--year"), QStringLiteral("2014"),
                                   QStringLiteral("--vehicle"), QStringLiteral("1"), QStringLiteral("--power"),
                                   QStringLiteral("5")}
                       + km);
    };
    // Below zero, in the form's words; a text that is no number does not read at all.
    const struct {
        // Text given to --km.
        const char *km;
        // Expected exit code: 1 for a refused value, 2 for an argument that cannot be read.
        int code;
        // Expected start of standard error.
        const char *refus;
    } refuses[] = {
        {"-5", 1, "« Kilométrage » ne peut pas être négatif.\n"},
        {"-0,01", 1, "« Kilométrage » ne peut pas être négatif.\n"},
        {"cinq", 2, "« Kilométrage » doit être un nombre.\nusage: tramelo-devtool mileage "},
    };
    for (const auto &r : refuses) {
        // "-0,01" is refused as negative, so the comma is read as a decimal point before the sign
        // is checked.
        const Sortie s = mileage({QStringLiteral("--km"), QString::fromUtf8(r.km)});
        EXPECT_EQ(s.code, r.code) << r.km;
        EXPECT_TRUE(s.erreur.startsWith(QString::fromUtf8(r.refus))) << qPrintable(s.erreur);
        // A refused distance prints nothing on standard output, only the message.
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(s.texte);
    }

    // The form's own forms of a number: a comma and grouping spaces.
    const Sortie virgule = mileage({QStringLiteral("--km"), QStringLiteral("4 000,5")});
    ASSERT_EQ(virgule.code, 0) << qPrintable(virgule.erreur);
    // "4 000,5" reads as 4000.50, so grouping spaces and a decimal comma are both accepted.
    EXPECT_TRUE(virgule.texte.contains(QStringLiteral("km\t4000.50\nbareme\t2014\n"))) << qPrintable(virgule.texte);

    // Leaving out --km, or giving it no value, is a usage error with exit code 2.
    EXPECT_EQ(mileage({}).code, 2);
    EXPECT_EQ(mileage({QStringLiteral("--km")}).code, 2);
}
