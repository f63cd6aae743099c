// A number stored as infinite (1e309, -1e309, or a text that reads as one),
// hours, days, rates or counts nothing real holds, a number followed by a
// text and a blob are damage: the opening refuses the file, names where the
// value lies and leaves the file, and its folder, as they were.
#include "DossierFixtures.h"
#include "Predecessors.h"
#include "QtPrinters.h"
#include "TestDossier.h"

#include "datafile/NombresFinis.h"
#include "datafile/Ouverture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using Etat = ResultatOuverture::Etat;

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

ResultatOuverture ouvre(const QString &path)
{
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    return ouverture.ouvre(path, OuvertureDossier::Origine::ParChemin);
}

const char *const infinie = "une valeur infinie, qui n'est pas un nombre valable";

QString refus(const QString &nom, const QString &table, const QString &colonne, const char *contenu = infinie)
{
    return QStringLiteral("Le fichier %1 est endommagé : la colonne « %2 » de la table « %3 » contient %4. Il ne "
                          "sera pas ouvert par Tramelo, et il a été laissé tel quel.")
        .arg(nom, colonne, table, QString::fromUtf8(contenu));
}

// An example dossier opened once, so that it holds every column an opening adds.
class NombresNonFinis : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ouvre(exemple.path()).ouvert()); }

    // A copy of the example with the statement run on it, alone in its folder.
    QString copieAvec(const QTemporaryDir &dir, const QString &nom, const QString &sql) const
    {
        const QString path = dir.filePath(nom);
        EXPECT_TRUE(QFile::copy(exemple.path(), path));
        sql::Connection db(path);
        EXPECT_TRUE(db.exec(sql)) << sql.toStdString() << ": " << db.errorMessage().toStdString();
        return path;
    }

    TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
};

} // namespace

TEST_F(NombresNonFinis, AreRefusedAtTheOpeningNamingTheirTableAndColumn)
{
    const char *compte = "un nombre d'heures ou de jours négatif ou démesuré";
    const char *personnes = "un nombre de personnes négatif ou démesuré";
    const char *pourcentage = "un pourcentage qui n'est pas compris entre 0 et 100";
    const char *allocation = "une allocation journalière négative ou démesurée";
    const char *enfants = "un nombre d'enfants négatif ou démesuré";
    const char *puissance = "une puissance de véhicule négative ou démesurée";
    const char *delai = "un délai négatif ou démesuré";
    const char *remise = "une remise en euros négative";
    const char *texte = "un nombre suivi d'un texte, qui n'est pas un nombre valable";
    const char *binaire = "des données binaires, qui ne sont pas un nombre valable";
    const char *montant = "un montant démesuré";
    const char *latitude = "une latitude qui n'est pas comprise entre -90 et 90";
    const char *longitude = "une longitude qui n'est pas comprise entre -180 et 180";
    const struct {
        const char *sql;
        const char *table;
        const char *colonne;
        const char *contenu = infinie;
    } cas[] = {
        {"UPDATE contrats SET c_salaire_brut = 1e309 WHERE c_id = (SELECT MAX(c_id) FROM contrats);", "contrats",
         "c_salaire_brut"},
        {"UPDATE contrats SET c_salaire_net_a_payer = -1e309 WHERE c_id = 3;", "contrats", "c_salaire_net_a_payer"},
        // A text that reads as a number is stored as one: an infinite real.
        {"INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2024-05-02 00:00:00.000', '1e309');",
         "assedichistorique", "ah_montant"},
        // A text that stays a text, but whose leading number every reader takes as -inf.
        {"UPDATE contrats SET c_nbre_heures = '-1e400 heures' WHERE c_id = 1;", "contrats", "c_nbre_heures"},
        {"INSERT INTO frais (f_categorie, f_montant, f_date) VALUES (1, 9e999, '2024-01-01 00:00:00.000');", "frais",
         "f_montant"},
        {"UPDATE employeurs SET e_latitude = -9e999 WHERE e_id = 2;", "employeurs", "e_latitude"},
        {"UPDATE utilisateur SET u_pas = 1e309;", "utilisateur", "u_pas"},
        {"INSERT INTO droitsvoisins (dv_categorie, dv_montant, dv_date, dv_organisme_id) VALUES (1, 1e309, "
         "'2024-01-01 00:00:00.000', 1);",
         "droitsvoisins", "dv_montant"},
        {"UPDATE remises SET r_montant = CAST('1e999' AS REAL);", "remises", "r_montant"},
        // Hours and days no contract holds: at the limits of a 64-bit integer
        // every sum over them fails or wraps.
        {"UPDATE contrats SET c_nbre_heures = 9223372036854775807 WHERE c_id = 1;", "contrats", "c_nbre_heures",
         compte},
        {"UPDATE contrats SET c_nbre_heures = -9223372036854775808 WHERE c_id = 1;", "contrats", "c_nbre_heures",
         compte},
        {"UPDATE contrats SET c_nbre_jours = -1 WHERE c_id = 4;", "contrats", "c_nbre_jours", compte},
        {"UPDATE contrats SET c_nbre_heures = 100001 WHERE c_id = 4;", "contrats", "c_nbre_heures", compte},
        // A text reads as the number it starts with.
        {"UPDATE contrats SET c_nbre_jours = '200000 jours' WHERE c_id = 4;", "contrats", "c_nbre_jours", compte},
        {"INSERT INTO contratsmodeles (cm_libelle, cm_nbre_jours, cm_nbre_heures) VALUES ('Long', 1, 1e6);",
         "contratsmodeles", "cm_nbre_heures", compte},
        {"INSERT INTO securitesociale (ss_type_id, ss_nbre_jours) VALUES (2, -3);", "securitesociale",
         "ss_nbre_jours", compte},
        // Sound one by one, too many together for the sums.
        {"INSERT INTO securitesociale (ss_type_id, ss_incidence_heures) VALUES (2, 60000000), (2, 60000000);",
         "securitesociale", "ss_incidence_heures",
         "des nombres d'heures ou de jours dont le total est démesuré"},
        // Persons of a quote line: at 2^31 and 2^63 - 1 the line amounts wrapped.
        {"INSERT INTO propositions (p_libelle_id, p_nbre_personnes) VALUES (1, 2147483648);", "propositions",
         "p_nbre_personnes", personnes},
        {"INSERT INTO propositions (p_libelle_id, p_nbre_personnes) VALUES (1, 9223372036854775807);",
         "propositions", "p_nbre_personnes", personnes},
        {"INSERT INTO propositions (p_libelle_id, p_nbre_personnes) VALUES (1, 0), (1, -1);", "propositions",
         "p_nbre_personnes", personnes},
        // Rates in percent: a deduction past 100 made negative gross pay.
        {"UPDATE abattements SET a_pourcentage = 150 WHERE a_id = 2;", "abattements", "a_pourcentage", pourcentage},
        {"UPDATE abattements SET a_pourcentage = 9223372036854775807 WHERE a_id = 3;", "abattements",
         "a_pourcentage", pourcentage},
        {"UPDATE abattements SET a_pourcentage = -0.5 WHERE a_id = 1;", "abattements", "a_pourcentage",
         pourcentage},
        {"UPDATE remises SET r_montant = 100.5 WHERE r_type = 0 AND r_id = 3;", "remises", "r_montant",
         pourcentage},
        // The days of a rights period, and the days a sick leave adds to the reference period.
        {"UPDATE periodes SET p_franchise_salaires = 2147483647;", "periodes", "p_franchise_salaires", compte},
        {"UPDATE periodes SET p_conges = -1;", "periodes", "p_conges", compte},
        {"UPDATE periodes SET p_attente = '100001 jours';", "periodes", "p_attente", compte},
        {"INSERT INTO securitesociale (ss_type_id, ss_incidence_periode) VALUES (2, 9223372036854775807);",
         "securitesociale", "ss_incidence_periode", compte},
        // An infinite value is told first, in whatever row it lies.
        {"UPDATE contrats SET c_nbre_heures = -5 WHERE c_id = 1; UPDATE contrats SET c_salaire_brut = 1e309 "
         "WHERE c_id = 9;",
         "contrats", "c_salaire_brut"},
        // The daily allowance: at 1e300 the monthly totals printed a 300-digit allowance.
        {"UPDATE utilisateur SET u_taux_valide = 1e300;", "utilisateur", "u_taux_valide", allocation},
        {"UPDATE utilisateur SET u_taux_valide = -0.01;", "utilisateur", "u_taux_valide", allocation},
        {"UPDATE utilisateur SET u_taux_valide = 10000.01;", "utilisateur", "u_taux_valide", allocation},
        // Children and horsepower past a 32-bit integer wrapped when read.
        {"UPDATE utilisateur SET u_nbre_enfants = 2147483648;", "utilisateur", "u_nbre_enfants", enfants},
        {"UPDATE utilisateur SET u_nbre_enfants = -1;", "utilisateur", "u_nbre_enfants", enfants},
        {"UPDATE utilisateur SET u_nbre_enfants = 101;", "utilisateur", "u_nbre_enfants", enfants},
        {"UPDATE utilisateur SET u_vehicule_puissance = 2147483648;", "utilisateur", "u_vehicule_puissance",
         puissance},
        {"UPDATE utilisateur SET u_vehicule_puissance = -7;", "utilisateur", "u_vehicule_puissance", puissance},
        // A quote's validity delay.
        {"UPDATE delais SET d_nombre = 9223372036854775807 WHERE d_id = 2;", "delais", "d_nombre", delai},
        {"UPDATE delais SET d_nombre = -1 WHERE d_id = 1;", "delais", "d_nombre", delai},
        {"UPDATE delais SET d_nombre = 100001 WHERE d_id = 1;", "delais", "d_nombre", delai},
        // A position off the globe: at 1e300 the map page printed a 301-digit latitude.
        {"UPDATE employeurs SET e_latitude = 1e300 WHERE e_id = 2;", "employeurs", "e_latitude", latitude},
        {"UPDATE employeurs SET e_latitude = 91 WHERE e_id = 2;", "employeurs", "e_latitude", latitude},
        {"UPDATE employeurs SET e_latitude = -90.000001 WHERE e_id = 2;", "employeurs", "e_latitude", latitude},
        {"UPDATE employeurs SET e_longitude = 500 WHERE e_id = 3;", "employeurs", "e_longitude", longitude},
        {"UPDATE employeurs SET e_longitude = -180.5 WHERE e_id = 3;", "employeurs", "e_longitude", longitude},
        {"UPDATE employeurs SET e_longitude = '181 est' WHERE e_id = 3;", "employeurs", "e_longitude", longitude},
        {"UPDATE utilisateur SET u_latitude = -91;", "utilisateur", "u_latitude", latitude},
        {"UPDATE utilisateur SET u_longitude = 180.01;", "utilisateur", "u_longitude", longitude},
        // A negative fixed discount made a quote ask more than its total,
        // whatever the kind's number is written with: every reader reads
        // '1abc', a blob of "1" and 2^32 + 1 as a discount in euros, NULL and
        // 'abc' as one in percent.
        {"UPDATE remises SET r_montant = -50 WHERE r_type = 1 AND r_id = 6;", "remises", "r_montant", remise},
        {"UPDATE remises SET r_type = '1abc', r_montant = -50 WHERE r_id = 6;", "remises", "r_montant", remise},
        {"UPDATE remises SET r_type = X'31', r_montant = -50 WHERE r_id = 6;", "remises", "r_montant", remise},
        {"UPDATE remises SET r_type = 4294967297, r_montant = -50 WHERE r_id = 6;", "remises", "r_montant", remise},
        {"UPDATE remises SET r_type = 1.5, r_montant = -50 WHERE r_id = 6;", "remises", "r_montant", remise},
        {"UPDATE remises SET r_type = NULL, r_montant = 500 WHERE r_id = 6;", "remises", "r_montant", pourcentage},
        {"UPDATE remises SET r_type = '0abc', r_montant = -50 WHERE r_id = 6;", "remises", "r_montant", pourcentage},
        {"UPDATE remises SET r_type = 'abc', r_montant = 150 WHERE r_id = 6;", "remises", "r_montant", pourcentage},
        {"UPDATE remises SET r_type = 4294967296, r_montant = 150 WHERE r_id = 6;", "remises", "r_montant",
         pourcentage},
        // The rate of tax withheld is a percentage: at 1e300 the statement
        // printed a 300-digit tax, below 0 a negative one.
        {"UPDATE contrats SET c_pas = -50 WHERE c_id = 2;", "contrats", "c_pas", pourcentage},
        {"UPDATE contrats SET c_pas = 1e300 WHERE c_id = 2;", "contrats", "c_pas", pourcentage},
        {"UPDATE utilisateur SET u_pas = 100.01;", "utilisateur", "u_pas", pourcentage},
        // Amounts past a billion, which no form takes: 300-digit figures, and
        // sums that one reader saturated and another did not.
        {"UPDATE contrats SET c_salaire_brut = 1e300 WHERE c_id = 2;", "contrats", "c_salaire_brut", montant},
        {"UPDATE contrats SET c_salaire_net = -1e300 WHERE c_id = 2;", "contrats", "c_salaire_net", montant},
        {"UPDATE contrats SET c_salaire_net_a_payer = 1000000000.01 WHERE c_id = 2;", "contrats",
         "c_salaire_net_a_payer", montant},
        {"UPDATE frais SET f_montant = 9223372036854775807 WHERE f_id = 1;", "frais", "f_montant", montant},
        {"UPDATE utilisateur SET u_srj_valide = 1e15;", "utilisateur", "u_srj_valide", montant},
        {"INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2024-05-02 00:00:00.000', '-2e9');",
         "assedichistorique", "ah_montant", montant},
        {"INSERT INTO congeshistorique (ch_date, ch_montant, ch_encaisse) VALUES ('2024-05-02 00:00:00.000', 1e12, "
         "1);",
         "congeshistorique", "ch_montant", montant},
        {"INSERT INTO fiscalitehistorique (fh_date, fh_montant, fh_credit) VALUES ('2024-05-02 00:00:00.000', 1e12, "
         "0);",
         "fiscalitehistorique", "fh_montant", montant},
        {"INSERT INTO droitsvoisins (dv_categorie, dv_montant, dv_date, dv_organisme_id) VALUES (1, 1e300, "
         "'2024-01-01 00:00:00.000', 1);",
         "droitsvoisins", "dv_montant", montant},
        {"INSERT INTO securitesociale (ss_type_id, ss_total_ij) VALUES (2, 1e300);", "securitesociale", "ss_total_ij",
         montant},
        {"INSERT INTO contratsmodeles (cm_libelle, cm_frais_montant) VALUES ('Cher', 1e300);", "contratsmodeles",
         "cm_frais_montant", montant},
        {"UPDATE prestationstypes SET pt_montant = 1e300 WHERE pt_id = 1;", "prestationstypes", "pt_montant",
         montant},
        {"INSERT INTO propositionslibelles (pl_libelle, pl_charges_montant) VALUES ('Devis', -1e300);",
         "propositionslibelles",
         "pl_charges_montant", montant},
        {"UPDATE remises SET r_montant = 1e300 WHERE r_id = 7;", "remises", "r_montant", montant},
        {"UPDATE remises SET r_montant = -1e300 WHERE r_id = 1;", "remises", "r_montant", montant},
        // A number followed by a text reads as the number while the screens
        // show the text: 12 hours, and a forged line of a printed statement.
        {"UPDATE contrats SET c_nbre_heures = '12' || char(10) || 'stats:Net Imp.' || char(9) || '999999.00' "
         "WHERE c_id = 3;",
         "contrats", "c_nbre_heures", texte},
        {"UPDATE frais SET f_montant = '12abc' WHERE f_id = 2;", "frais", "f_montant", texte},
        {"UPDATE contrats SET c_salaire_net = '1 200,50' WHERE c_id = 2;", "contrats", "c_salaire_net", texte},
        {"UPDATE utilisateur SET u_nbre_enfants = '2 enfants';", "utilisateur", "u_nbre_enfants", texte},
        {"UPDATE delais SET d_nombre = '15 jours' WHERE d_id = 2;", "delais", "d_nombre", texte},
        // A blob, whatever its bytes read as.
        {"UPDATE employeurs SET e_longitude = X'00' WHERE e_id = 3;", "employeurs", "e_longitude", binaire},
        {"UPDATE contrats SET c_nbre_jours = X'3132' WHERE c_id = 5;", "contrats", "c_nbre_jours", binaire},
        // Told in that order: bounds, then a text, then a blob.
        {"UPDATE contrats SET c_nbre_jours = X'', c_salaire_brut = '5 euros', c_nbre_heures = -1 WHERE c_id = 2;",
         "contrats", "c_nbre_heures", compte},
        {"UPDATE contrats SET c_nbre_jours = X'', c_salaire_brut = '5 euros' WHERE c_id = 2;", "contrats",
         "c_salaire_brut", texte},
    };
    for (const auto &c : cas) {
        QTemporaryDir dir;
        const QString path = copieAvec(dir, QStringLiteral("abime.tm4"), QString::fromLatin1(c.sql));
        const QByteArray avant = fileBytes(path);
        const ResultatOuverture r = ouvre(path);
        EXPECT_EQ(r.etat, Etat::Echec) << c.sql;
        EXPECT_EQ(r.titre, QStringLiteral("Ouverture de fichier"));
        EXPECT_EQ(r.message, refus(QStringLiteral("abime.tm4"), QString::fromLatin1(c.table),
                                   QString::fromLatin1(c.colonne), c.contenu))
            << c.sql;
        EXPECT_EQ(fileBytes(path), avant) << c.sql;
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("abime.tm4")}) << c.sql;
    }
}

TEST_F(NombresNonFinis, FiniteOrUnreadableValuesOpenAsBefore)
{
    // Large but finite, or texts that no reader takes for a number (they read 0).
    for (const char *sql : {
             // Amounts up to a billion, below or above zero.
             "UPDATE contrats SET c_salaire_brut = 1e9 WHERE c_id = 1; UPDATE frais SET f_montant = -1e9;",
             // Hours and days up to their bounds.
             "UPDATE contrats SET c_salaire_net = -1e9, c_nbre_heures = 100000, c_nbre_jours = 0 WHERE c_id = 2;",
             "UPDATE contrats SET c_nbre_heures = 100000, c_nbre_jours = 100000; INSERT INTO securitesociale "
             "(ss_type_id, ss_nbre_jours) VALUES (2, 100000000);",
             "UPDATE contrats SET c_salaire_brut = 'inf', c_salaire_net = 'nan', c_pas = 'Infinity' WHERE c_id = 3;",
             "UPDATE frais SET f_montant = NULL; UPDATE employeurs SET e_latitude = '', e_longitude = 'abc';",
             // Counts and rates up to their bounds; a fixed discount is an amount.
             "UPDATE abattements SET a_pourcentage = 100 WHERE a_id = 3; UPDATE remises SET r_montant = 150 WHERE "
             "r_type = 1 AND r_id = 7; UPDATE remises SET r_montant = 100 WHERE r_type = 0 AND r_id = 2; UPDATE "
             "periodes SET p_conges = 100000, p_franchise_salaires = 0, p_attente = 100000; INSERT INTO propositions "
             "(p_libelle_id, p_nbre_personnes) VALUES (1, 100000), (1, 0), (1, NULL);",
             // Rates and counts of the profile and the quotes up to their bounds.
             "UPDATE utilisateur SET u_taux_valide = 10000, u_nbre_enfants = 100, u_vehicule_puissance = 1000; "
             "UPDATE delais SET d_nombre = 100000 WHERE d_id = 1; UPDATE delais SET d_nombre = 0 WHERE d_id = 2; "
             "UPDATE remises SET r_montant = 0 WHERE r_id = 6; UPDATE remises SET r_montant = 1e9 WHERE r_id = 7;",
             // The rate of tax withheld, from none to all; a discount of no kind a reader knows.
             "UPDATE contrats SET c_pas = 0 WHERE c_id = 1; UPDATE contrats SET c_pas = 100 WHERE c_id = 2; "
             "UPDATE utilisateur SET u_pas = 12.5; UPDATE remises SET r_type = 2, r_montant = -50 WHERE r_id = 6;",
             "UPDATE utilisateur SET u_taux_valide = 0, u_nbre_enfants = 0, u_vehicule_puissance = 0;",
             // Positions up to the poles and the antimeridian.
             "UPDATE employeurs SET e_latitude = 90, e_longitude = 180 WHERE e_id = 2; UPDATE employeurs SET "
             "e_latitude = -90, e_longitude = -180 WHERE e_id = 3; UPDATE utilisateur SET u_latitude = -90, "
             "u_longitude = 180;",
             // Each column's total within its bound, though not the two together.
             "INSERT INTO securitesociale (ss_type_id, ss_nbre_jours, ss_incidence_heures) VALUES (2, 60000000, "
             "60000000);",
             // A name or a note may hold any text.
             "UPDATE employeurs SET e_raison_sociale = '1e309'; UPDATE contrats SET c_note = '-1e999';",
         }) {
        QTemporaryDir dir;
        const QString path = copieAvec(dir, QStringLiteral("d.tm4"), QString::fromLatin1(sql));
        const ResultatOuverture r = ouvre(path);
        EXPECT_EQ(r.etat, Etat::Ouvert) << sql << ": " << r.message.toStdString();
    }
}

TEST_F(NombresNonFinis, TextsSpellingNoNumberAreToldAsCountedZero)
{
    // Every reader counts them 0: the file opens, and the search says it holds one.
    for (const char *texte : {"NaN", "inf", " -Infinity ", "+INF", "", " \t", "abc", "nano", "-", "e5"}) {
        QTemporaryDir dir;
        const QString path =
            copieAvec(dir, QStringLiteral("d.tm4"),
                      QStringLiteral("UPDATE frais SET f_montant = '%1' WHERE f_id = 1;").arg(QString::fromLatin1(texte)));
        EXPECT_EQ(ouvre(path).etat, Etat::Ouvert) << texte;
        const fichiers::ExamenDesNombres examen = fichiers::examineLesNombres(sql::Connection(path));
        EXPECT_FALSE(examen.abime.has_value()) << texte;
        EXPECT_TRUE(examen.texteCompteZero) << texte;
    }
    for (const char *texte : {"12", "0", " 7.5 "}) {
        QTemporaryDir dir;
        const QString path =
            copieAvec(dir, QStringLiteral("d.tm4"),
                      QStringLiteral("UPDATE frais SET f_montant = '%1' WHERE f_id = 1;").arg(QString::fromLatin1(texte)));
        EXPECT_FALSE(fichiers::examineLesNombres(sql::Connection(path)).texteCompteZero) << texte;
    }
}

TEST_F(NombresNonFinis, AnNv3FileHoldingOneIsRefusedBeforeItIsCopied)
{
    QTemporaryDir dir;
    const QString nv3 = dir.filePath(QStringLiteral("ancien.nv3"));
    {
        sql::Connection db(nv3, sql::OpenMode::ReadWriteCreate);
        ASSERT_TRUE(db.exec(predecessors::version3()));
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE contrats SET c_salaire_net = 1e309;")));
    }
    const QByteArray avant = fileBytes(nv3);
    const ResultatOuverture r = ouvre(nv3);
    EXPECT_EQ(r.etat, Etat::Echec);
    EXPECT_EQ(r.message,
              refus(QStringLiteral("ancien.nv3"), QStringLiteral("contrats"), QStringLiteral("c_salaire_net")));
    EXPECT_EQ(fileBytes(nv3), avant);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("ancien.nv3")});
}

TEST_F(NombresNonFinis, TheSearchCanBeLimitedToSomeTables)
{
    QTemporaryDir dir;
    const QString path = copieAvec(dir, QStringLiteral("d.tm4"),
                                   QStringLiteral("UPDATE contrats SET c_salaire_brut = 1e309 WHERE c_id = 5;"));
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    const std::optional<fichiers::NombreNonFini> tout = fichiers::premierNombreNonFini(db);
    ASSERT_TRUE(tout.has_value());
    EXPECT_EQ(tout->table, QStringLiteral("contrats"));
    EXPECT_EQ(tout->colonne, QStringLiteral("c_salaire_brut"));
    EXPECT_FALSE(fichiers::premierNombreNonFini(db, {QStringLiteral("employeurs")}).has_value());
    EXPECT_FALSE(fichiers::premierNombreNonFini(sql::Connection()).has_value());
}

TEST(NombresNonFinisColonnes, EveryAmountAndQuantityOfAnOpenedDossierIsLookedAt)
{
    // Every real the schema declares (amounts, rates, coordinates), and the
    // quantities stored as integers: an infinite value put in each such
    // column in turn is found there.
    const QStringList quantites = {
        QStringLiteral("a_pourcentage"),       QStringLiteral("u_nbre_enfants"),
        QStringLiteral("u_vehicule_puissance"), QStringLiteral("c_nbre_heures"),
        QStringLiteral("c_nbre_jours"),         QStringLiteral("c_annee_encaissement"),
        QStringLiteral("cm_nbre_jours"),        QStringLiteral("cm_nbre_heures"),
        QStringLiteral("ss_nbre_jours"),        QStringLiteral("ss_nbre_jours_suspendus"),
        QStringLiteral("ss_incidence_heures"),  QStringLiteral("ss_incidence_periode"),
        QStringLiteral("p_attente"),            QStringLiteral("d_nombre"),
        QStringLiteral("p_conges"),             QStringLiteral("p_franchise_salaires"),
        QStringLiteral("p_nbre_personnes"),
    };
    TestDossier dossier{TestDossier::Nouveau{}};
    ASSERT_TRUE(ouvre(dossier.path()).ouvert());
    const sql::Connection db(dossier.path());
    // Writes rolled back: no need to wait for the disk.
    ASSERT_TRUE(db.exec(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;")));
    QStringList vues;
    for (const QString &table : db.tableNames()) {
        struct Colonne {
            QString nom;
            bool regardee, requise;
        };
        QList<Colonne> liste;
        sql::Statement q = db.prepare(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?);"));
        q.bindAll({table});
        while (q.next()) {
            const QString nom = q.columnText(0);
            if (q.columnInt(3) == 0)
                liste.append({nom, q.columnText(1).toUpper() == QLatin1String("REAL") || quantites.contains(nom),
                              q.columnInt(2) != 0});
        }
        for (const Colonne &colonne : liste) {
            if (!colonne.regardee)
                continue;
            vues.append(colonne.nom);
            // The program's own names, read back from the dossier it wrote.
            QStringList noms{QStringLiteral("\"%1\"").arg(colonne.nom)}, valeurs{QStringLiteral("1e309")};
            for (const Colonne &autre : liste)
                if (autre.requise && autre.nom != colonne.nom) {
                    noms.append(QStringLiteral("\"%1\"").arg(autre.nom));
                    valeurs.append(QStringLiteral("1"));
                }
            sql::Transaction essai(db);
            ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM \"%1\";").arg(table)));
            const QString insertion = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3);")
                                          .arg(table, noms.join(QLatin1Char(',')), valeurs.join(QLatin1Char(',')));
            ASSERT_TRUE(db.exec(insertion)) << insertion.toStdString() << ": " << db.errorMessage().toStdString();
            const std::optional<fichiers::NombreNonFini> trouve = fichiers::premierNombreNonFini(db);
            EXPECT_TRUE(trouve && trouve->table == table && trouve->colonne == colonne.nom)
                << table.toStdString() << "." << colonne.nom.toStdString();
            essai.rollback();
        }
    }
    for (const QString &quantite : quantites)
        EXPECT_TRUE(vues.contains(quantite)) << quantite.toStdString();
    EXPECT_EQ(vues.size(), 41) << vues.join(QLatin1Char(' ')).toStdString();
}

// What each kind of value a number column may hold becomes. A column with no
// type of its own, as some older dossiers have, keeps a number written as a
// text: a text that is a number in full reads as that number everywhere.
TEST(NombresEnTexte, EachStoredValueIsSoundSaidOrRefused)
{
    enum class Verdict { Sain, CompteZero, Texte, Binaire, Compte };
    const struct {
        const char *valeur;  // an SQL literal
        Verdict verdict;
    } cas[] = {
        {"12", Verdict::Sain},
        {"12.5", Verdict::Sain},
        {"NULL", Verdict::Sain},
        {"'12'", Verdict::Sain},
        {"' 12 '", Verdict::Sain},
        {"char(9) || '12' || char(10)", Verdict::Sain},
        {"'1e3'", Verdict::Sain},
        {"'5.'", Verdict::Sain},
        {"'+.5'", Verdict::Sain},
        // Read 0 by every reader: said.
        {"''", Verdict::CompteZero},
        {"'   '", Verdict::CompteZero},
        {"'abc'", Verdict::CompteZero},
        {"'NaN'", Verdict::CompteZero},
        {"'-'", Verdict::CompteZero},
        {"'+ 5'", Verdict::CompteZero},
        {"'.'", Verdict::CompteZero},
        {"'e5'", Verdict::CompteZero},
        // Read as the number they start with, shown as they stand.
        {"'12abc'", Verdict::Texte},
        {"'12' || char(10) || 'stats:Net Imp.' || char(9) || '999999.00'", Verdict::Texte},
        {"'12,5'", Verdict::Texte},
        {"'1 200'", Verdict::Texte},
        {"'0x1A'", Verdict::Texte},
        {"'.5x'", Verdict::Texte},
        {"' 7 e2'", Verdict::Texte},
        // Every reader skips a tab, a line break, a vertical tab, a form feed
        // or a carriage return before the number, as it skips a space.
        {"char(9) || '12abc'", Verdict::Texte},
        {"' ' || char(10) || '12abc'", Verdict::Texte},
        {"char(11, 12, 13) || '12abc'", Verdict::Texte},
        {"char(11) || '12'", Verdict::Sain},
        {"X''", Verdict::Binaire},
        {"X'00'", Verdict::Binaire},
        {"X'3132'", Verdict::Binaire},
    };
    QTemporaryDir dir;
    const sql::Connection db(dir.filePath(QStringLiteral("ancien.db")), sql::OpenMode::ReadWriteCreate);
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE frais (f_id INTEGER PRIMARY KEY, f_montant); "
                                       "CREATE TABLE contrats (c_id INTEGER PRIMARY KEY, c_nbre_heures);")));
    const auto examine = [&](const char *table, const char *colonne, const QString &valeur) {
        EXPECT_TRUE(db.exec(QStringLiteral("DELETE FROM frais; DELETE FROM contrats; "
                                           "INSERT INTO %1 (%2) VALUES (1), (%3), (2);")
                                .arg(QLatin1String(table), QLatin1String(colonne), valeur)));
        return fichiers::examineLesNombres(db);
    };
    for (const auto &c : cas) {
        // An amount, and hours, which are bound besides.
        for (const char *ou : {"frais.f_montant", "contrats.c_nbre_heures"}) {
            const QStringList nom = QString::fromLatin1(ou).split(QLatin1Char('.'));
            const fichiers::ExamenDesNombres e =
                examine(qPrintable(nom.at(0)), qPrintable(nom.at(1)), QString::fromLatin1(c.valeur));
            SCOPED_TRACE(std::string(ou) + " = " + c.valeur);
            EXPECT_EQ(e.texteCompteZero, c.verdict == Verdict::CompteZero);
            if (c.verdict == Verdict::Sain || c.verdict == Verdict::CompteZero) {
                EXPECT_FALSE(e.abime.has_value()) << qPrintable(fichiers::descriptionNombreNonFini(*e.abime));
                continue;
            }
            ASSERT_TRUE(e.abime.has_value());
            EXPECT_EQ(e.abime->table, nom.at(0));
            EXPECT_EQ(e.abime->colonne, nom.at(1));
            EXPECT_EQ(e.abime->nature, c.verdict == Verdict::Texte ? fichiers::NombreNonFini::Nature::Texte
                                                                   : fichiers::NombreNonFini::Nature::Binaire);
        }
    }
    // What the readers read from a number after blanks (sqlite3_column_double,
    // as CAST): the number, which the opening judged.
    for (const char *valeur : {"char(9) || '12abc'", "' ' || char(10) || '12abc'", "char(11, 12, 13) || '12abc'",
                               "char(11) || '12'"}) {
        examine("frais", "f_montant", QString::fromLatin1(valeur));
        sql::Statement lu = db.prepare(QStringLiteral("SELECT f_montant, CAST(f_montant AS REAL) FROM frais "
                                                      "WHERE f_id = 2;"));
        ASSERT_TRUE(lu.next()) << valeur;
        EXPECT_EQ(lu.columnDouble(0), 12.0) << valeur;
        EXPECT_EQ(lu.columnDouble(1), 12.0) << valeur;
    }
    // Hours are read as the number a text starts with: past their bound, they are told as such.
    const fichiers::ExamenDesNombres heures = examine("contrats", "c_nbre_heures", QStringLiteral("'200000 h'"));
    ASSERT_TRUE(heures.abime.has_value());
    EXPECT_EQ(heures.abime->nature, fichiers::NombreNonFini::Nature::Compte);
}
