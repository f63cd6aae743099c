// Conversion of predecessor files of versions 1, 2 and 2.5 into a new
// version-4 dossier beside them; the source is only read.
#include "Predecessors.h"
#include "QtPrinters.h"

#include "datafile/Fichiers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fixed date given to every conversion, so that values derived from the current day stay the same
// from run to run: a version-1 dossier starts on 2024-06-15, and the preferred periods for costs,
// leave and tax are placed around this date.
const QDate today(2024, 6, 15);

// Gives an empty array when the file cannot be opened, so a missing file and an empty one read
// alike. The tests compare whole contents to show that a source or kept copy is unchanged byte for
// byte.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a predecessor file by running the given script. A failing script is reported with EXPECT,
// not ASSERT, so the path is still returned and the test goes on.
QString makeFile(const QTemporaryDir &dir, const QString &name, const QString &sql)
{
    const QString path = dir.filePath(name);
    sql::Connection db(path, sql::OpenMode::ReadWriteCreate);
    EXPECT_TRUE(db.exec(sql)) << db.errorMessage().toStdString();
    return path;
}

// Only files are listed, hidden ones included and sorted by name, so a journal or partial dossier
// left beside the source shows up. A directory does not: the folder created in the name-taken test
// never appears here.
QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Each row becomes its values joined by '|', with SQL NULL written as the text NULL so it differs
// from an empty value. For example, the planned contract ends in "||NULL": its worked days are
// empty and its cashing year is NULL.
QStringList rowsOf(const QString &path, const QString &query)
{
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    sql::Statement q = db.prepare(query);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columnCount(); ++i)
            values.append(q.isNull(i) ? QStringLiteral("NULL") : q.columnValue(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    EXPECT_TRUE(q.isValid()) << query.toStdString();
    return rows;
}

// Every row of every table, in order.
QStringList dumpOf(const QString &path)
{
    // Each table adds a header line and then its rows in rowid order. Two dumps are equal only
    // when the files have the same tables holding the same rows in the same order.
    QStringList dump;
    for (const QString &table : sql::Connection(path, sql::OpenMode::ReadOnly).tableNames()) {
        dump.append(QStringLiteral("-- ") + table);
        dump += rowsOf(path, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    }
    return dump;
}

// The source is kept as a copy named with its version as a prefix, and the new dossier takes the
// V4_ prefix and the .tm4 extension. Both are placed in the source's folder.
TEST(Conversion, AVersion25FileBecomesANewDossierBesideItsKeptCopy)
{
    QTemporaryDir dir;
    const QString source = makeFile(dir, QStringLiteral("dossier.nvw"), predecessors::version2(false));
    const QByteArray original = bytesOf(source);

    QList<int> progress;
    Fichiers fichiers;
    // The callback collects every progress value. Eleven calls are expected, from 0 to 100 in
    // steps of 10.
    const QString converted = fichiers.conversionFichier(source, QStringLiteral("2.5"),
                                                         [&](int value) { progress.append(value); }, today);
    ASSERT_EQ(converted, dir.filePath(QStringLiteral("V4_dossier.tm4"))) << fichiers.erreur().toStdString();
    EXPECT_EQ(fichiers.erreur(), QString());
    EXPECT_EQ(progress, (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(bytesOf(source), original);
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("V2.5_dossier.nvw"))), original);
    EXPECT_EQ(filesIn(dir), (QStringList{"V2.5_dossier.nvw", "V4_dossier.tm4", "dossier.nvw"}));
    // Both connections are closed once the conversion returns, so nothing holds the files
    // afterwards.
    EXPECT_FALSE(fichiers.db().isOpen());
    EXPECT_FALSE(fichiers.db_temp().isOpen());
    EXPECT_EQ(Fichiers().checkVersion(converted), QStringLiteral("4"));

    // The user, the initial period and the earlier one.
    EXPECT_EQ(rowsOf(converted, QStringLiteral(
                                    "SELECT u_id, u_nom, u_prenom, u_pseudonyme, u_telephone, u_nir, u_naissance, "
                                    "u_adresse, u_codepostal, u_commune, u_emploi_id, u_identifiant_assedic, "
                                    "u_date_debut_dossier, u_conges_spectacles, u_guso, u_civilite_id, u_audiens, "
                                    "u_email, u_lieu_naissance, u_nationalite, u_pays, u_fax, u_photo FROM utilisateur")),
              QStringList{"1|Martin|Jeanne|Jeannot|0102030405|2750175123456|1975-01-10 00:00:00.000|1 rue des "
                          "Lilas|75001|Paris|1|ID123|2009-01-01 00:00:00.000|CS1|G1|1|AU1|jeanne@example.org|Lyon|"
                          "Française|France|0100000000|"});
    // The remaining user fields get defaults: the zero-filled identity and phone fields, and empty
    // bank fields.
    EXPECT_EQ(rowsOf(converted, QStringLiteral(
                                    "SELECT u_srj_valide, u_taux_valide, u_abattement, u_periode_en_cours, "
                                    "u_nbre_enfants, u_carte_identite, u_permis_conduire, u_telephone_mobile, "
                                    "u_rib_etablissement, u_rib_guichet, u_rib_compte, u_rib_cle FROM utilisateur")),
              QStringList{"52.46|31.5|2|1|0|000000000000|000000000000|0000000000||||"});
    // Period 1 is the initial period made from the user's start date. Period 2 comes from the
    // earlier period in the source and has no label.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT * FROM periodes ORDER BY p_id")),
              (QStringList{"1|2009-01-01 00:00:00.000|2009-11-15 00:00:00.000|Période du 01/01/2009 au "
                           "15/11/2009|Période initiale|0|0|7",
                           "2|2007-01-01 00:00:00.000|2007-11-15 00:00:00.000|Période du 01/01/2007 au 15/11/2007||0|0|7"}));

    // Establishments follow the seed employer; the deleted one is gone.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT e_id, e_raison_sociale, e_adresse, e_codepostal, e_commune, "
                                               "e_email, e_interlocuteur, e_telephone, e_fax, e_contratmodele_id FROM "
                                               "employeurs ORDER BY e_id")),
              (QStringList{"1|Inconnu|Inconnue||Inconnue||Inconnu|||0",
                           "2|Théâtre A|2 place du Marché|69001|Lyon|a@example.org||||0",
                           "3|Théâtre B|3 quai Ouest|33000|Bordeaux|b@example.org||||0"}));
    // "Carburant" is a category of the new file, "Essence" is not.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT f_categorie, f_details, f_montant, f_date, f_fichier, "
                                               "f_contrat_lie, f_rembourse FROM frais ORDER BY f_id")),
              (QStringList{"4|Plein|12.5|2011-03-12 00:00:00.000|||0", "0|Autre plein|30|2011-04-01 00:00:00.000|||0"}));

    // Declared contracts (the one of the deleted establishment is not read),
    // then the planned one, without worked days nor cashing year yet.
    EXPECT_EQ(rowsOf(converted, QStringLiteral(
                                    "SELECT c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
                                    "c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_liste_dates, "
                                    "c_effectue, c_paye, c_note, c_type, c_fonction, c_conges, c_dates_travaillees, "
                                    "c_annee_encaissement FROM contrats ORDER BY c_id")),
              (QStringList{"3|1|2011-03-12 00:00:00.000|2011-03-14 00:00:00.000|36|510|365.55|2|3|12,13,14|1|1||1||1|"
                           "12/3/2011,13/3/2011,14/3/2011|2011",
                           "2|3|2011-01-30 00:00:00.000|2011-02-02 00:00:00.000|32|1000.5|700.25|3|4|30,31,1,2|1|1||1||1|"
                           "30/1/2011,31/1/2011,1/2/2011,2/2/2011|2011",
                           "3|2|2012-05-01 00:00:00.000|2012-05-02 00:00:00.000|16|340|243.7|1|2|1,2|0|0||1||1||NULL"}));

    // Only the date part is compared. Costs and the unemployment history cover the year of today
    // (2024); leave runs from 2023-04-01 to 2024-03-31 and tax covers 2023. The contract and
    // simulation rows take the bounds of the initial period, 2009-01-01 to 2009-11-15.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT dpp_id, dpp_element, substr(dpp_date, 1, 10) FROM "
                                               "datesPeriodesPreferees ORDER BY dpp_id")),
              (QStringList{"1|contrats_debut|2009-01-01", "2|contrats_fin|2009-11-15", "3|frais_debut|2024-01-01",
                           "4|frais_fin|2024-12-31", "5|conges_debut|2023-04-01", "6|conges_fin|2024-03-31",
                           "7|fiscalite_debut|2023-01-01", "8|fiscalite_fin|2023-12-31",
                           "9|simulation_debut|2009-01-01", "10|simulation_fin|2009-11-15",
                           "11|securite_sociale_verification|2024-06-15", "12|securite_sociale_debut|2024-06-15",
                           "13|securite_sociale_fin|2009-11-15", "14|assedichistorique_debut|2024-01-01",
                           "15|assedichistorique_fin|2024-12-31"}));
    // The seed rows of a new file are all there.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT COUNT(*) FROM fraistypes")), QStringList{"14"});
    // The new dossier is unlocked and has an empty password.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT f_locked, f_password FROM file")), QStringList{"0|"});

    // Converting again never replaces the dossier already converted.
    const QByteArray first = bytesOf(converted);
    // The new dossier gets " (2)" before its extension. The file list then still holds a single
    // V2.5 copy, because a kept copy already equal to the source is used again, unlike the
    // differing file in the name-taken test below.
    const QString again = Fichiers().conversionFichier(source, QStringLiteral("2.5"), {}, today);
    EXPECT_EQ(again, dir.filePath(QStringLiteral("V4_dossier (2).tm4")));
    EXPECT_EQ(bytesOf(converted), first);
    EXPECT_EQ(filesIn(dir), (QStringList{"V2.5_dossier.nvw", "V4_dossier (2).tm4", "V4_dossier.tm4", "dossier.nvw"}));
}

// Versions 2 and 2.5 must give dumps equal row for row. Only the prefix of the kept copy differs
// between them.
TEST(Conversion, Versions2And25ConvertAlikeButForTheNameOfTheKeptCopy)
{
    QTemporaryDir dir2;
    QTemporaryDir dir25;
    const QString v2 = makeFile(dir2, QStringLiteral("a.nvw"), predecessors::version2(true));
    const QString v25 = makeFile(dir25, QStringLiteral("a.nvw"), predecessors::version2(false));
    const QString converted2 = Fichiers().conversionFichier(v2, QStringLiteral("2"), {}, today);
    const QString converted25 = Fichiers().conversionFichier(v25, QStringLiteral("2.5"), {}, today);
    ASSERT_FALSE(converted2.isEmpty());
    ASSERT_FALSE(converted25.isEmpty());
    EXPECT_EQ(dumpOf(converted2), dumpOf(converted25));
    EXPECT_EQ(filesIn(dir2), (QStringList{"V2_a.nvw", "V4_a.tm4", "a.nvw"}));
    EXPECT_EQ(filesIn(dir25), (QStringList{"V2.5_a.nvw", "V4_a.tm4", "a.nvw"}));
}

// A job name written into the source, the expected emploi id, and the expected end of the initial
// period.
struct JobCase {
    const char *job;
    int jobId;
    QDate end;
};

// Artiste maps to 1 and ends on 2009-11-15. Ouvrier and Technicien map to 2 and 3 and end on
// 2009-10-31. A job the conversion does not list, here Danseur, falls back to id 1, and its period
// ends on today.
TEST(Conversion, TheInitialPeriodLastsTheReferencePeriodOfTheJob)
{
    const JobCase cases[] = {
        {"Artiste", 1, QDate(2009, 11, 15)},
        {"Ouvrier", 2, QDate(2009, 10, 31)},
        {"Technicien", 3, QDate(2009, 10, 31)},
        {"Danseur", 1, today},
    };
    for (const JobCase &c : cases) {
        QTemporaryDir dir;
        const QString source = makeFile(dir, QStringLiteral("d.nvw"), predecessors::version2(false));
        // The name is bound as a parameter, taken from UTF-8 text.
        sql::Connection(source).exec(QStringLiteral("UPDATE utilisateur SET u_job = ?;"), {QString::fromUtf8(c.job)});
        const QString converted = Fichiers().conversionFichier(source, QStringLiteral("2.5"), {}, today);
        // Filtering on p_id = 1 keeps the cross join at the one user row paired with the initial
        // period.
        EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT u_emploi_id, substr(p_date_fin, 1, 10) FROM utilisateur, "
                                                   "periodes WHERE p_id = 1")),
                  QStringList{QStringLiteral("%1|%2").arg(c.jobId).arg(c.end.toString(Qt::ISODate))})
            << c.job;
    }
}

// A version-1 file has no start date, so the dossier starts today. Its initial period ends on
// 2025-04-14.
TEST(Conversion, AVersion1FileOpensTodayAndListsEveryDayOfItsContracts)
{
    QTemporaryDir dir;
    const QString source = makeFile(dir, QStringLiteral("ancien.nvw"), predecessors::version1());
    const QString converted = Fichiers().conversionFichier(source, QStringLiteral("1"), {}, today);
    ASSERT_EQ(converted, dir.filePath(QStringLiteral("V4_ancien.tm4")));
    EXPECT_EQ(filesIn(dir), (QStringList{"V1_ancien.nvw", "V4_ancien.tm4", "ancien.nvw"}));

    // The birth date is carried over as the source's day/month/year text, not converted to the ISO
    // form that version 2 gets.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT u_nom, u_naissance, u_emploi_id, u_civilite_id, "
                                               "u_date_debut_dossier, u_email, u_srj_valide FROM utilisateur")),
              QStringList{"Durand|10/01/1975|3|3|2024-06-15 00:00:00.000||0"});
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT p_date_debut, p_date_fin FROM periodes")),
              QStringList{"2024-06-15 00:00:00.000|2025-04-14 00:00:00.000"});
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT e_raison_sociale, e_email FROM employeurs WHERE e_id = 2")),
              QStringList{"Studio X|"});

    // The fourth contract runs from 30 January to 1 March 2011. Its day list is 30, 31, then 1 to
    // 28 for February, then 1 for March: 2 + 28 + 1 = 31 days, which matches c_nbre_jours.
    QStringList march;
    for (int day = 2; day <= 28; ++day)
        march.append(QString::number(day));
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT c_liste_dates, c_nbre_jours, c_salaire_brut, c_abattement FROM "
                                               "contrats ORDER BY c_id")),
              (QStringList{"5,6,7|3|300|2", "10,11|2|200|2", "30,31,1,2|4|400|1",
                           QStringLiteral("30,31,1,%1,1|31|3000|3").arg(march.join(QLatin1Char(',')))}));
    // Worked dates are written as day/month/year with no zero padding.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT c_dates_travaillees FROM contrats WHERE c_id = 1")),
              QStringList{"5/3/2011,6/3/2011,7/3/2011"});
}

TEST(Conversion, ADamagedSourceLeavesNothingBehindAndSaysSo)
{
    QTemporaryDir dir;
    const QString source = makeFile(dir, QStringLiteral("abime.nvw"), predecessors::version2(false));
    // Enough declarations to fill pages at the end of the file, which the
    // truncation then removes.
    sql::Connection(source).exec(QStringLiteral(
        "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) INSERT INTO "
        "declarations SELECT 2, 'Artiste', '2011-03-12 00:00:00 +0100', '2011-03-14 00:00:00 +0100', 36, '510,00', "
        "'365,55', '20', 3, '12,13,14' FROM n; COMMIT;"));
    {
        // Halving the size cuts off the pages that the 500 inserted rows filled, so the conversion
        // cannot read the file to its end.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    const QByteArray damaged = bytesOf(source);
    Fichiers fichiers;
    // On failure the conversion returns an empty path, and the reason is given by erreur().
    EXPECT_EQ(fichiers.conversionFichier(source, QStringLiteral("2.5"), {}, today), QString());
    EXPECT_EQ(fichiers.erreur(), QStringLiteral("Le fichier abime.nvw est endommagé : il n'a pas pu être lu jusqu'au "
                                                "bout, et n'a pas été converti. Votre fichier original n'a pas été "
                                                "modifié."));
    // Neither a kept copy nor a partial dossier is left behind. The damaged source itself is
    // untouched.
    EXPECT_EQ(filesIn(dir), QStringList{"abime.nvw"});
    EXPECT_EQ(bytesOf(source), damaged);
}

TEST(Conversion, ANameAlreadyTakenIsNeverReplacedAndOnlyOlderFormatsConvert)
{
    QTemporaryDir dir;
    const QString source = makeFile(dir, QStringLiteral("d.nvw"), predecessors::version2(false));
    // The new dossier's name is taken, here by a folder, and the kept copy's
    // by a file that is not a copy of the source.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("V4_d.tm4")));
    {
        QFile other(dir.filePath(QStringLiteral("V2.5_d.nvw")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("autre chose");
    }
    Fichiers fichiers;
    const QString converted = fichiers.conversionFichier(source, QStringLiteral("2.5"), {}, today);
    // The taken name (a folder) is skipped, not replaced, and the next free name "V4_d (2).tm4" is
    // used.
    EXPECT_EQ(converted, dir.filePath(QStringLiteral("V4_d (2).tm4")));
    // The differing file stays as it was, and the source's copy goes to the next free name.
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("V2.5_d.nvw"))), QByteArray("autre chose"));
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("V2.5_d (2).nvw"))), bytesOf(source));
    // Version 3 is refused for conversion with a message that the original is unchanged.
    EXPECT_EQ(fichiers.conversionFichier(source, QStringLiteral("3"), {}, today), QString());
    EXPECT_EQ(fichiers.erreur(), QStringLiteral("Le fichier d.nvw n'est pas un fichier Nuvra à convertir. Votre "
                                                "fichier original n'a pas été modifié."));
}

TEST(Conversion, OnlyTheTablesOfThePredecessorAreRead)
{
    QTemporaryDir dir;
    // Replacing the predecessor's costs table with a view of one row checks that only real tables
    // are read.
    const QString source = makeFile(dir, QStringLiteral("d.nvw"), predecessors::version2(false));
    // A view in place of a table is nothing the predecessor wrote.
    ASSERT_TRUE(sql::Connection(source).exec(
        QStringLiteral("DROP TABLE frais; CREATE VIEW frais AS SELECT '2011-01-01' AS f_date, 'Carburant' AS "
                       "f_categorie, 'vue' AS f_libelle, 1.0 AS f_montant;")));
    const QString converted = Fichiers().conversionFichier(source, QStringLiteral("2.5"), {}, today);
    ASSERT_FALSE(converted.isEmpty());
    // The row from the view is not carried over, while the contracts from the real tables still
    // convert.
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT COUNT(*) FROM frais")), QStringList{"0"});
    EXPECT_EQ(rowsOf(converted, QStringLiteral("SELECT COUNT(*) FROM contrats")), QStringList{"3"});
}

} // namespace
