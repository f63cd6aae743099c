// The check every file passes before it is used as a dossier: the format's
// tables with the format's columns, less only what the upgrade pass adds. A
// file that fails it is refused before anything is written, and left byte for
// byte as it was with nothing beside it.
#include "DossierFixtures.h"
#include "Predecessors.h"
#include "TestDossier.h"

#include "datafile/Controle.h"
#include "datafile/Fichiers.h"
#include "datafile/Lock.h"
#include "datafile/Ouverture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>

namespace {

using Etat = ResultatOuverture::Etat;

ResultatOuverture ouvre(const QString &path)
{
    OuvertureDossier ouverture;
    ouverture.setEnregistrement(false);
    return ouverture.ouvre(path, OuvertureDossier::Origine::ParChemin);
}

QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QMap<QString, QSet<QString>> schemaDe(const QString &path)
{
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    QMap<QString, QSet<QString>> schema;
    for (const QString &table : db.tableNames()) {
        const QStringList colonnes = db.columnTexts(QStringLiteral("SELECT name FROM pragma_table_info(?);"), {table});
        schema.insert(table, QSet<QString>(colonnes.begin(), colonnes.end()));
    }
    return schema;
}

enum class Base { Nouveau, Ouvert, Version3 };

// A new dossier as created, the same once opened, or a version-3 file.
void prepare(const TestDossier &dossier, Base base)
{
    if (base == Base::Ouvert)
        ASSERT_TRUE(ouvre(dossier.path()).ouvert());
}

TEST(ControleDuFormat, TablesWithTheFormatsNamesButNotItsColumnsAreRefusedAndLeftAsTheyWere)
{
    const struct {
        const char *quoi;
        Base base;
        QString sql;
    } cas[] = {
        {"contracts of one unknown column", Base::Nouveau, QStringLiteral("DROP TABLE contrats; CREATE TABLE contrats (a);")},
        {"contracts of their id alone", Base::Ouvert,
         QStringLiteral("DROP TABLE contrats; CREATE TABLE contrats (c_id INTEGER PRIMARY KEY);")},
        {"a column the format does not have", Base::Ouvert,
         QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_remarque VARCHAR;")},
        {"a column the upgrade pass does not add", Base::Ouvert, QStringLiteral("ALTER TABLE contrats DROP COLUMN c_note;")},
        // The pass adds c_pas only with u_pas, e_longitude only with e_latitude.
        {"c_pas without u_pas", Base::Ouvert, QStringLiteral("ALTER TABLE contrats DROP COLUMN c_pas;")},
        {"e_longitude without e_latitude", Base::Ouvert,
         QStringLiteral("ALTER TABLE employeurs DROP COLUMN e_longitude;")},
        {"a table of the format as a virtual table", Base::Ouvert,
         QStringLiteral("DROP TABLE qualites; CREATE VIRTUAL TABLE qualites USING fts5(q_id, q_libelle);")},
        {"a version-3 file without one of its tables", Base::Version3, QStringLiteral("DROP TABLE assedichistorique;")},
        {"a version-3 file whose table file is another", Base::Version3, QStringLiteral("CREATE TABLE file (x);")},
        {"a version-3 file with a column of its own", Base::Version3,
         QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_inconnu;")},
        // Five jobs already: the version-3 block would not run, and the pass
        // would leave the file short of the format. Rolled back.
        {"a version-3 file the pass cannot complete", Base::Version3,
         QStringLiteral("INSERT INTO emplois (e_emploi) VALUES ('Régime Général'), ('Auto Entrepreneur');")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.quoi);
        const TestDossier dossier = c.base == Base::Version3 ? TestDossier(predecessors::version3())
                                                              : TestDossier(TestDossier::Nouveau{});
        prepare(dossier, c.base);
        dossier.exec(c.sql);
        const QByteArray avant = fileBytes(dossier.path());

        const ResultatOuverture r = ouvre(dossier.path());
        EXPECT_EQ(r.etat, Etat::Echec);
        EXPECT_EQ(r.message, QStringLiteral("Le fichier test.tm4 n'est pas reconnu. Il ne sera pas ouvert par Tramelo."));
        EXPECT_EQ(fileBytes(dossier.path()), avant);
        EXPECT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
    }
}

// The other side of the check: whatever the upgrade pass knows how to add may
// be missing, and comes back at the opening.
TEST(ControleDuFormat, WhatTheUpgradePassAddsMayBeMissingAndIsAddedAgain)
{
    const TestDossier reference{TestDossier::Nouveau{}};
    ASSERT_TRUE(ouvre(reference.path()).ouvert());
    const auto complet = schemaDe(reference.path());

    const QStringList retraits[] = {
        {QStringLiteral("ALTER TABLE contratsmodeles DROP COLUMN cm_employeur;")},
        {QStringLiteral("ALTER TABLE securitesociale DROP COLUMN ss_total_ij;"),
         QStringLiteral("ALTER TABLE securitesociale DROP COLUMN ss_ald;")},
        {QStringLiteral("ALTER TABLE employeurs DROP COLUMN e_conventionne;")},
        {QStringLiteral("ALTER TABLE employeurs DROP COLUMN e_latitude;"),
         QStringLiteral("ALTER TABLE employeurs DROP COLUMN e_longitude;")},
        {QStringLiteral("ALTER TABLE contratsmodeles DROP COLUMN cm_salaire_net_a_payer;")},
        {QStringLiteral("ALTER TABLE file DROP COLUMN f_demo;")},
        {QStringLiteral("ALTER TABLE contrats DROP COLUMN c_aem_fp;")},
        {QStringLiteral("ALTER TABLE utilisateur DROP COLUMN u_rib_iban;")},
        {QStringLiteral("ALTER TABLE periodes DROP COLUMN p_conges;"),
         QStringLiteral("ALTER TABLE periodes DROP COLUMN p_franchise_salaires;"),
         QStringLiteral("ALTER TABLE periodes DROP COLUMN p_attente;")},
        {QStringLiteral("ALTER TABLE utilisateur DROP COLUMN u_pas;"),
         QStringLiteral("ALTER TABLE contrats DROP COLUMN c_pas;")},
        {QStringLiteral("ALTER TABLE utilisateur DROP COLUMN u_annee_blanche;")},
        {QStringLiteral("DROP TABLE contrats_frais;")},
    };
    for (const QStringList &retrait : retraits) {
        SCOPED_TRACE(retrait.join(QLatin1Char(' ')).toStdString());
        const TestDossier dossier{TestDossier::Nouveau{}};
        ASSERT_TRUE(ouvre(dossier.path()).ouvert());
        for (const QString &instruction : retrait)
            dossier.exec(instruction);
        const ResultatOuverture r = ouvre(dossier.path());
        EXPECT_EQ(r.etat, Etat::Ouvert) << r.message.toStdString();
        EXPECT_EQ(schemaDe(dossier.path()), complet);
    }

    // The dossiers the program writes pass the check as they come.
    const TestDossier version3(predecessors::version3(4));
    const TestDossier exemple{TestDossier::Exemple{1, QDate(2024, 6, 15)}};
    for (const auto &[path, version] : {std::pair{reference.path(), QStringLiteral("4")},
                                        std::pair{exemple.path(), QStringLiteral("4")},
                                        std::pair{version3.path(), QStringLiteral("3")}}) {
        const fichiers::Controle controle = fichiers::controleDossier(path, version);
        EXPECT_TRUE(controle.accepte()) << controle.message.toStdString();
    }
    ASSERT_TRUE(ouvre(version3.path()).ouvert());
    EXPECT_EQ(schemaDe(version3.path()), complet);
}

// Write-ahead-log mode: the files SQLite would keep beside the dossier.
TEST(ControleDuFormat, ADossierLeftInWalModeIsReadWithoutSideFilesAndOpenedInTheFormatsJournal)
{
    const auto enWal = [](const QString &path) {
        sql::Connection db(path, sql::OpenMode::ReadWrite);
        EXPECT_EQ(db.scalarText(QStringLiteral("PRAGMA journal_mode = WAL;")), QStringLiteral("wal"));
    };
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    enWal(dossier.path());
    ASSERT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
    const QByteArray avant = fileBytes(dossier.path());

    // Detection, the check and the lock read it as it stands.
    EXPECT_EQ(Fichiers().checkVersion(dossier.path()), QStringLiteral("4"));
    EXPECT_TRUE(fichiers::controleDossier(dossier.path(), QStringLiteral("4")).accepte());
    EXPECT_FALSE(verrou::isFileLocked(dossier.path()));
    EXPECT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
    EXPECT_EQ(fileBytes(dossier.path()), avant);

    // Refused, it is left as it was, with nothing beside it.
    const TestDossier vue{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    vue.exec(QStringLiteral("CREATE VIEW resume AS SELECT COUNT(*) FROM contrats;"));
    enWal(vue.path());
    const QByteArray vueAvant = fileBytes(vue.path());
    EXPECT_EQ(ouvre(vue.path()).etat, Etat::Echec);
    EXPECT_EQ(fileBytes(vue.path()), vueAvant);
    EXPECT_EQ(fichiersDe(vue.folder()), QStringList{QStringLiteral("test.tm4")});

    // Opened for use, it goes back to the rollback journal of the format.
    ASSERT_TRUE(ouvre(dossier.path()).ouvert());
    EXPECT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
    EXPECT_EQ(sql::Connection(dossier.path(), sql::OpenMode::ReadOnly).scalarText(QStringLiteral("PRAGMA journal_mode;")),
              QStringLiteral("delete"));
    EXPECT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
}

} // namespace

namespace {

// The failure that the child run of the test below meets: in the program's
// own database in memory only, SQLite refuses to open it ("ouverture") or to
// create its tables ("tables").
const char *const marqueurFormat = "TRAMELO_TEST_FORMAT_IMPOSSIBLE";

int refuseLesTables(void *, int action, const char *, const char *, const char *, const char *)
{
    return action == SQLITE_CREATE_TABLE ? SQLITE_DENY : SQLITE_OK;
}

int gateLaBaseEnMemoire(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    const char *nom = sqlite3_db_filename(db, "main");
    if (nom && *nom)
        return SQLITE_OK;
    if (qgetenv(marqueurFormat) == "ouverture")
        return SQLITE_ERROR;
    sqlite3_set_authorizer(db, &refuseLesTables, nullptr);
    return SQLITE_OK;
}

} // namespace

// The format every file is checked against is built once by SQLite; when it
// cannot be, no file passes the check or the detection. Run in a new run of
// this program, whose format is not built yet.
TEST(ControleDuFormat, AFormatThatCannotBeBuiltLetsNoFilePass)
{
    if (qEnvironmentVariableIsSet(marqueurFormat)) {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&gateLaBaseEnMemoire));
        const QString dossier = qEnvironmentVariable("TRAMELO_TEST_DOSSIER");
        const fichiers::Controle controle = fichiers::controleDossier(dossier, QStringLiteral("4"));
        EXPECT_FALSE(controle.accepte());
        EXPECT_EQ(controle.message, fichiers::messageNonReconnu(QStringLiteral("test.tm4")));
        EXPECT_EQ(Fichiers().checkVersion(dossier), QStringLiteral("0"));
        EXPECT_EQ(Fichiers().checkVersion(qEnvironmentVariable("TRAMELO_TEST_ETRANGER")), QStringLiteral("0"));
        EXPECT_FALSE(fichiers::aLeFormatComplet(sql::Connection(dossier, sql::OpenMode::ReadOnly)));
        return;
    }
    const TestDossier dossier{TestDossier::Nouveau{}};
    const TestDossier etranger(QStringLiteral("CREATE TABLE propositions (p_id INTEGER PRIMARY KEY);"));
    for (const char *echec : {"ouverture", "tables"}) {
        QProcess programme;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QString::fromLatin1(marqueurFormat), QString::fromLatin1(echec));
        environnement.insert(QStringLiteral("TRAMELO_TEST_DOSSIER"), dossier.path());
        environnement.insert(QStringLiteral("TRAMELO_TEST_ETRANGER"), etranger.path());
        programme.setProcessEnvironment(environnement);
        programme.setProcessChannelMode(QProcess::MergedChannels);
        programme.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=ControleDuFormat.AFormatThatCannotBeBuiltLetsNoFilePass")});
        ASSERT_TRUE(programme.waitForFinished(60000)) << echec;
        const QString sortie = QString::fromLocal8Bit(programme.readAll());
        EXPECT_EQ(programme.exitCode(), 0) << echec << "\n" << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << echec << "\n" << sortie.toStdString();
    }
    // Where the format is built, the same files are what they are.
    EXPECT_TRUE(fichiers::controleDossier(dossier.path(), QStringLiteral("4")).accepte());
    EXPECT_EQ(Fichiers().checkVersion(dossier.path()), QStringLiteral("4"));
}
