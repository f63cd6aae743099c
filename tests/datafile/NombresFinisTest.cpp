// A number stored as infinite (1e309, -1e309, or a text that reads as one),
// and hours or days no contract holds, are damage: the opening refuses the
// file, names where the value lies and leaves the file, and its folder, as
// they were.
#include "DossierFixtures.h"
#include "Predecessors.h"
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
             "UPDATE contrats SET c_salaire_brut = 1.7976931348623157e308 WHERE c_id = 1;",
             // Hours and days up to their bounds.
             "UPDATE contrats SET c_salaire_net = -1e308, c_nbre_heures = 100000, c_nbre_jours = 0 WHERE c_id = 2;",
             "UPDATE contrats SET c_nbre_heures = 100000, c_nbre_jours = 100000; INSERT INTO securitesociale "
             "(ss_type_id, ss_nbre_jours) VALUES (2, 100000000);",
             "UPDATE contrats SET c_salaire_brut = 'inf', c_salaire_net = 'nan', c_pas = 'Infinity' WHERE c_id = 3;",
             "UPDATE frais SET f_montant = NULL; UPDATE employeurs SET e_latitude = '', e_longitude = X'00';",
             // Counts and rates up to their bounds; a fixed discount is an amount.
             "UPDATE abattements SET a_pourcentage = 100 WHERE a_id = 3; UPDATE remises SET r_montant = 150 WHERE "
             "r_type = 1 AND r_id = 7; UPDATE remises SET r_montant = 100 WHERE r_type = 0 AND r_id = 2; UPDATE "
             "periodes SET p_conges = 100000, p_franchise_salaires = 0, p_attente = 100000; INSERT INTO propositions "
             "(p_libelle_id, p_nbre_personnes) VALUES (1, 100000), (1, 0), (1, NULL);",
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
    for (const char *texte : {"NaN", "inf", " -Infinity ", "+INF", "", " \t"}) {
        QTemporaryDir dir;
        const QString path =
            copieAvec(dir, QStringLiteral("d.tm4"),
                      QStringLiteral("UPDATE frais SET f_montant = '%1' WHERE f_id = 1;").arg(QString::fromLatin1(texte)));
        EXPECT_EQ(ouvre(path).etat, Etat::Ouvert) << texte;
        const fichiers::ExamenDesNombres examen = fichiers::examineLesNombres(sql::Connection(path));
        EXPECT_FALSE(examen.abime.has_value()) << texte;
        EXPECT_TRUE(examen.texteCompteZero) << texte;
    }
    for (const char *texte : {"abc", "12", "nano", "0"}) {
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
