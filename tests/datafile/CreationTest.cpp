// New dossiers from the start assistant's answers: profile, first period,
// remembered dates and lock; and how a creation refuses or fails.
#include "QtPrinters.h"
#include "TestDossier.h"

#include "base/Functions.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/Lock.h"
#include "datafile/NombresFinis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace {

// Both dates are fixed so every expected value can be reproduced. The remembered dates checked in
// FifteenRememberedDatesInTheirOrder depend on the opening and on today.
const QDate opening(2025, 3, 1);
const QDate today(2025, 7, 15);

// Builds the assistant's answers with only the job varying. Tests copy the result and change
// single fields, so each case differs from this baseline only in what it names.
TestDossier::Nouveau answers(int job = 1)
{
    TestDossier::Nouveau a;
    a.emploiId = job;
    a.ouverture = opening;
    a.aujourdhui = today;
    a.prenom = QStringLiteral("Jeanne");
    a.nom = QStringLiteral("d'Arcy");
    a.civiliteId = 2;
    a.taux = 57.31;
    return a;
}

// The function returns void so ASSERT_TRUE can return early when the open fails. Callers wrap it
// in ASSERT_NO_FATAL_FAILURE so that a failure also stops the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden and system entries are listed too. A leftover dot-file, journal or temporary file beside
// a dossier then shows up in the folder comparisons.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// One row of the parameterised check holds three things: the job given to the assistant, the last
// day its first period must reach, and the label expected for that period.
struct PeriodCase {
    int job;
    QDate end;
    const char *label;
};

class FirstPeriod : public ::testing::TestWithParam<PeriodCase> {};

// The first period starts on the opening date and its end follows from the job. For job 1,
// 2025-03-01 plus 318 days is 2026-01-13. Jobs 2 and 3 add 303 days and end on 2025-12-29.
TEST_P(FirstPeriod, LastsTheReferencePeriodOfTheJob)
{
    const PeriodCase &c = GetParam();
    // Plain answers with only the job varying, so any difference in the period row comes from the
    // job.
    TestDossier dossier{answers(c.job)};
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    sql::Statement row = db.prepare(QStringLiteral(
        "SELECT p_id, p_date_debut, p_date_fin, p_libelle, p_notes, p_conges, p_franchise_salaires, p_attente "
        "FROM periodes;"));
    // ASSERT stops the test if no period was written, because reading columns without a row would
    // be meaningless; the last next() then shows there is exactly one period.
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.columnInt(0), 1);
    // Dates are stored as text in the 'yyyy-MM-dd 00:00:00.000' form, so the start is compared as
    // text. The end goes through sql::storedDate to put the case's QDate in the same form.
    EXPECT_EQ(row.columnText(1), QStringLiteral("2025-03-01 00:00:00.000"));
    EXPECT_EQ(row.columnText(2), sql::storedDate(c.end));
    EXPECT_EQ(row.columnText(3), QString::fromUtf8(c.label));
    EXPECT_EQ(row.columnText(4), QStringLiteral("Période initiale"));
    // This column and the two after it hold fixed starting values that do not vary with the job.
    EXPECT_EQ(row.columnInt(5), 0);
    EXPECT_EQ(row.columnInt(6), 0);
    EXPECT_EQ(row.columnInt(7), 7);
    EXPECT_FALSE(row.next());
    // The profile's current period must point at the single period just read.
    // HoldsTheSeedRowsAndItsCreatorsRowsOnly checks the same link for every dossier.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT u_periode_en_cours FROM utilisateur WHERE u_id = 1;")), 1);
}

// Each label repeats the period's own start and end in day/month/year form, so it must move with
// the end date of its case.
INSTANTIATE_TEST_SUITE_P(Jobs, FirstPeriod,
                         ::testing::Values(PeriodCase{1, QDate(2026, 1, 13), "Période du 01/03/2025 au 13/01/2026"},
                                           PeriodCase{2, QDate(2025, 12, 29), "Période du 01/03/2025 au 29/12/2025"},
                                           PeriodCase{3, QDate(2025, 12, 29), "Période du 01/03/2025 au 29/12/2025"}));

// A default Fichiers, built without answers and never created, reports these starting values and
// holds no open database.
TEST(NewDossier, DefaultObjectCarriesTheInitValues)
{
    const Fichiers f;
    EXPECT_EQ(f.nomDuFichier(), QStringLiteral(""));
    EXPECT_EQ(f.abattementState(), 1);
    EXPECT_EQ(f.taux(), 0.0);
    EXPECT_EQ(f.emploiId(), 1);
    EXPECT_EQ(f.dateOuvertureDesDroits(), QDate::currentDate());
    EXPECT_EQ(f.civiliteId(), 3);
    EXPECT_TRUE(f.prenom().isEmpty() && f.nom().isEmpty() && f.password().isEmpty());
    EXPECT_FALSE(f.isAutoEntrepreneur());
    EXPECT_EQ(f.isLocked(), 0);
    EXPECT_FALSE(f.db().isOpen());
}

// The expected end is 318 calendar days after the opening, stored at midnight. An addition that
// lost the hour taken by the clock change would land on the evening before, and the stored text
// would no longer end in 00:00:00.000.
TEST(NewDossier, SpringClockChangeDoesNotShortenThePeriod)
{
    // 2025-03-30 is the spring change in Paris: 318 calendar days on still ends on a day boundary.
    TestDossier::Nouveau a = answers(1);
    a.ouverture = QDate(2025, 3, 29);
    TestDossier dossier{a};
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_date_fin FROM periodes WHERE p_id = 1;")),
              QStringLiteral("2026-02-10 00:00:00.000"));
}

TEST(NewDossier, ProfileRowHoldsTheAnswers)
{
    // Job 3 is used so that u_emploi_id can only match if the answer was written.
    TestDossier dossier{answers(3)};
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    sql::Statement row = db.prepare(QStringLiteral("SELECT * FROM utilisateur;"));
    ASSERT_TRUE(row.next());
    // Looks a column up by name so the test does not depend on column order. NULL reads as "NULL"
    // and a missing column as "(no column)", so neither can pass for an empty text.
    auto text = [&](const char *column) {
        for (int c = 0; c < row.columnCount(); ++c)
            if (row.columnName(c) == QLatin1String(column))
                return row.isNull(c) ? QStringLiteral("NULL") : row.columnText(c);
        return QStringLiteral("(no column)");
    };
    EXPECT_EQ(text("u_id"), QStringLiteral("1"));
    EXPECT_EQ(text("u_nom"), QStringLiteral("d'Arcy"));
    EXPECT_EQ(text("u_prenom"), QStringLiteral("Jeanne"));
    EXPECT_EQ(text("u_naissance"), QStringLiteral(""));  // unknown until the user gives it
    EXPECT_EQ(text("u_emploi_id"), QStringLiteral("3"));
    EXPECT_EQ(text("u_date_debut_dossier"), QStringLiteral("2025-03-01 00:00:00.000"));
    EXPECT_EQ(text("u_civilite_id"), QStringLiteral("2"));
    // The rate is compared as a double because the text of a stored real need not read back
    // exactly as "57.31".
    EXPECT_DOUBLE_EQ(text("u_taux_valide").toDouble(), 57.31);
    // A real zero reads back as "0.0", which tells it apart from an integer 0.
    EXPECT_EQ(text("u_srj_valide"), QStringLiteral("0.0"));
    EXPECT_EQ(text("u_abattement"), QStringLiteral("2"));
    EXPECT_EQ(text("u_periode_en_cours"), QStringLiteral("1"));
    EXPECT_EQ(text("u_nbre_enfants"), QStringLiteral("0"));
    EXPECT_EQ(text("u_autoentrepreneur_flag"), QStringLiteral("0"));
    // Named text columns hold '', the others their defaults.
    for (const char *column : {"u_pseudonyme", "u_telephone", "u_nir", "u_adresse", "u_codepostal", "u_commune",
                               "u_identifiant_assedic", "u_conges_spectacles", "u_guso", "u_audiens", "u_email",
                               "u_lieu_naissance", "u_nationalite", "u_pays", "u_fax", "u_photo", "u_carte_identite",
                               "u_permis_conduire", "u_telephone_mobile", "u_rib_etablissement", "u_rib_guichet",
                               "u_rib_compte", "u_rib_cle", "u_web", "u_poleemploi_password", "u_sacem"})
        EXPECT_EQ(text(column), QStringLiteral("")) << column;
    // These two columns start at non-zero defaults rather than '' or 0.
    EXPECT_EQ(text("u_autoentrepreneur_periode"), QStringLiteral("3"));
    EXPECT_EQ(text("u_ae_activite"), QStringLiteral("1"));
    // The profile table holds exactly one row.
    EXPECT_FALSE(row.next());
}

// Each case creates its own dossier. State 1 stores u_abattement 1 and state 0 stores 2. The
// self-employed switch is written to u_autoentrepreneur_flag as 1 or 0 whatever the deduction
// state.
TEST(NewDossier, DeductionAndSelfEmployedSwitches)
{
    struct Case {
        int abattementState;
        bool autoEntrepreneur;
        int abattement;
        int flag;
    };
    for (const Case &c : {Case{1, false, 1, 0}, Case{0, true, 2, 1}, Case{1, true, 1, 1}}) {
        TestDossier::Nouveau a = answers();
        a.abattementState = c.abattementState;
        a.autoEntrepreneur = c.autoEntrepreneur;
        TestDossier dossier{a};
        EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_abattement FROM utilisateur WHERE u_id = 1;")),
                  c.abattement);
        EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_autoentrepreneur_flag FROM utilisateur WHERE u_id = 1;")),
                  c.flag);
    }
}

// Null QStrings from the assistant are stored as '' rather than NULL, so exactly one row matches
// both empty names.
TEST(NewDossier, AbsentNamesAreStoredAsEmptyTexts)
{
    TestDossier::Nouveau a = answers();
    a.prenom = QString();
    a.nom = QString();
    TestDossier dossier{a};
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM utilisateur WHERE u_nom = '' AND u_prenom = '';")),
              1);
}

// The expected list ties each element to the answers. Contract, simulation and social-security
// dates follow the first period, 2025-03-01 to 2026-01-13. Expenses and allowance history take the
// calendar year of today, tax takes the year before, and leave takes the year ending 2025-03-31.
TEST(NewDossier, FifteenRememberedDatesInTheirOrder)
{
    TestDossier dossier{answers(1)};
    const QStringList expected = {
        "1 contrats_debut 2025-03-01",
        "2 contrats_fin 2026-01-13",
        "3 frais_debut 2025-01-01",
        "4 frais_fin 2025-12-31",
        "5 conges_debut 2024-04-01",
        "6 conges_fin 2025-03-31",
        "7 fiscalite_debut 2024-01-01",
        "8 fiscalite_fin 2024-12-31",
        "9 simulation_debut 2025-03-01",
        "10 simulation_fin 2026-01-13",
        "11 securite_sociale_verification 2025-03-01",
        "12 securite_sociale_debut 2025-03-01",
        "13 securite_sociale_fin 2026-01-13",
        "14 assedichistorique_debut 2025-01-01",
        "15 assedichistorique_fin 2025-12-31",
    };
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    // Each row is flattened to "id element date", with the date cut to its first 10 characters.
    // Order by id and every value are then checked in one comparison.
    EXPECT_EQ(db.columnTexts(QStringLiteral("SELECT dpp_id || ' ' || dpp_element || ' ' || substr(dpp_date, 1, 10) "
                                            "FROM datesPeriodesPreferees ORDER BY dpp_id;")),
              expected);
    // Each underscore in LIKE matches one character, so any date not stored at midnight in the
    // usual form is counted. No such row is expected.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM datesPeriodesPreferees WHERE dpp_date NOT LIKE "
                                          "'____-__-__ 00:00:00.000';")),
              0);
    // Reads one element back through the application's own lookup by path, to show the stored form
    // is one that lookup parses.
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_fin"), dossier.path()),
              QDate(2026, 1, 13));
}

TEST(NewDossier, HoldsTheSeedRowsAndItsCreatorsRowsOnly)
{
    TestDossier dossier{answers()};
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    int rows = 0;
    for (const QString &table : db.tableNames())
        rows += db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM \"%1\";").arg(table));
    // The rows of all tables together must equal the seed rows plus one, one and the 15 remembered
    // dates. Any extra row written by creation changes this sum.
    EXPECT_EQ(rows, 93 + 1 + 1 + 15);
    // Invariants of every dossier.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM utilisateur WHERE u_id = 1;")), 1);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM file WHERE f_id = 1;")), 1);
    EXPECT_EQ(db.scalarText(QStringLiteral("SELECT e_raison_sociale FROM employeurs WHERE e_id = 1;")),
              QStringLiteral("Inconnu"));
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM periodes WHERE p_id = "
                                          "(SELECT u_periode_en_cours FROM utilisateur WHERE u_id = 1);")),
              1);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(DISTINCT dpp_element) FROM datesPeriodesPreferees;")), 15);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fichiersauvegardes;")), 0);
    EXPECT_TRUE(db.hasTable(QStringLiteral("propositions")));
    // The new dossier is written in format 4 and is not flagged as a demo.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT f_version FROM file WHERE f_id = 1;")), 4);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT f_demo FROM file WHERE f_id = 1;")), 0);
    // The columns added on opening are not there yet.
    for (const auto &[table, column] : {std::pair{"utilisateur", "u_rib_iban"}, std::pair{"utilisateur", "u_pas"},
                                        std::pair{"contrats", "c_aem_fp"}, std::pair{"contrats", "c_pas"},
                                        std::pair{"contratsmodeles", "cm_salaire_net_a_payer"}})
        EXPECT_FALSE(db.hasColumn(QString::fromUtf8(table), QString::fromUtf8(column))) << column;
}

// With the lock off, a typed password is dropped. f_password stays '' and the empty password is
// the one that matches.
TEST(NewDossier, UnlockedDossierStoresNoPassword)
{
    TestDossier::Nouveau a = answers();
    a.password = QStringLiteral("secret typed but lock off");
    TestDossier dossier{a};
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT f_locked FROM file WHERE f_id = 1;")), 0);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;")), QStringLiteral(""));
    EXPECT_FALSE(verrou::isFileLocked(dossier.path()));
    EXPECT_TRUE(verrou::isPassword(QString(), dossier.path()));
}

// The stored text starts with '$' and does not contain the typed words, so only a hashed form is
// kept. The check is case-sensitive, so "clé" fails, and once the dossier is locked the empty
// password fails too.
TEST(NewDossier, LockedDossierStoresTheHashedPassword)
{
    TestDossier::Nouveau a = answers();
    a.password = QStringLiteral("Clé d'été");
    a.locked = 1;
    TestDossier dossier{a};
    const QString stored = dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;"));
    EXPECT_TRUE(stored.startsWith(QLatin1Char('$')));
    EXPECT_FALSE(stored.contains(QStringLiteral("Clé")));
    EXPECT_TRUE(verrou::isFileLocked(dossier.path()));
    EXPECT_TRUE(verrou::isPassword(QStringLiteral("Clé d'été"), dossier.path()));
    EXPECT_FALSE(verrou::isPassword(QStringLiteral("clé d'été"), dossier.path()));
    EXPECT_FALSE(verrou::isPassword(QString(), dossier.path()));
}

// nouveauV4 refuses a path that already exists: the file's content and the folder listing are
// unchanged afterwards.
TEST(NewDossier, AnExistingFileIsLeftAsItIs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Dossier.tm4"));
    ASSERT_NO_FATAL_FAILURE(writeFile(path, "not a dossier"));
    Fichiers fichiers(path, 1, 0.0, 1, opening, 1, QStringLiteral("A"), QStringLiteral("B"), false, QString(), 0);
    const Fichiers::Resultat result = fichiers.nouveauV4();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("existe déjà"))) << result.message.toStdString();
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("not a dossier"));
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("Dossier.tm4")});
}

// Beside a dossier, its journal's name is not a new dossier's: the next
// opening of the dossier would take the new file for a journal and remove it.
// Nor is a dossier's journal name whose dossier is away: it would be
// played into it once it is back. Any other name is a name.
TEST(NewDossier, TheNameOfAnotherFilesOrADossiersJournalIsRefusedAndAnyOtherIsAName)
{
    QTemporaryDir folder;
    const QString existant = folder.filePath(QStringLiteral("a.tm4"));
    ASSERT_NO_FATAL_FAILURE(writeFile(existant, "un dossier"));
    // Each suffix names a journal beside the existing a.tm4. Both nouveauV4 and demoV4 must return
    // the refusal message that fichiers::refusDeDestination gives for that path.
    for (const char *suffixe : {"-journal", "-wal", "-shm"}) {
        const QString path = existant + QString::fromLatin1(suffixe);
        Fichiers nouveau(path, 1, 0.0, 1, opening, 1, QString(), QString(), false, QString(), 0);
        const Fichiers::Resultat cree = nouveau.nouveauV4();
        EXPECT_FALSE(cree.ok) << suffixe;
        EXPECT_EQ(cree.message, fichiers::refusDeDestination(path)) << suffixe;
        Fichiers exemple;
        EXPECT_EQ(exemple.demoV4(0, path).message, fichiers::refusDeDestination(path)) << suffixe;
    }
    // No refused attempt, whether a creation or a demo, left a file in the folder.
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("a.tm4")});

    // No dossier named absent.tm4 exists, but the name is a dossier name followed by a journal
    // suffix. It is still refused and no file is created.
    const QString absent = folder.filePath(QStringLiteral("absent.tm4-journal"));
    Fichiers refuse(absent, 1, 0.0, 1, opening, 1, QString(), QString(), false, QString(), 0);
    EXPECT_EQ(refuse.nouveauV4().message, fichiers::refusDeDestination(absent));
    EXPECT_FALSE(QFileInfo::exists(absent));

    // "seul-journal" has no dossier name before its suffix, so it counts as an ordinary name.
    // Creation succeeds and the file holds the 3 seeded abattements rows.
    const QString seul = folder.filePath(QStringLiteral("seul-journal"));
    Fichiers nouveau(seul, 1, 0.0, 1, opening, 1, QString(), QString(), false, QString(), 0);
    EXPECT_TRUE(nouveau.nouveauV4().ok);
    EXPECT_EQ(Functions::recordsIn(QStringLiteral("abattements"), seul), 3);
}

TEST(NewDossier, RefusalsLeaveNoFileBehind)
{
    QTemporaryDir folder;
    struct Case {
        QString path;
        int job;
        QDate opening;
        const char *message;
        // The rate defaults to 0.0, so only the allowance cases set it.
        double taux = 0.0;
    };
    // Each case changes one input of an otherwise valid creation. For the date bounds, job 1's
    // latest accepted opening is 9999-02-16, and adding 318 days reaches 9999-12-31. Job 3's
    // latest is 9999-03-03, which plus 303 days reaches the same day, so 9999-03-04 is refused.
    const Case cases[] = {
        {folder.filePath(QStringLiteral("missing/Dossier.tm4")), 1, opening, "n'existe pas"},
        {QStringLiteral("/proc/Dossier.tm4"), 1, opening, "Impossible d'écrire dans le dossier"},
        {folder.filePath(QStringLiteral("Dossier.tm4")), 4, opening, "L'emploi choisi n'est pas reconnu"},
        {folder.filePath(QStringLiteral("Dossier.tm4")), 1, QDate(), "La date d'ouverture des droits"},
        // A day the assistant's date field does not take, or a first period
        // (319 days for a performer, 304 for a technician) ending past 31/12/9999.
        {folder.filePath(QStringLiteral("Dossier.tm4")), 1, QDate(1, 1, 1),
         "La date « Ouverture des droits » ne peut pas être avant le 14/09/1752."},
        {folder.filePath(QStringLiteral("Dossier.tm4")), 1, QDate(9999, 12, 31),
         "La date « Ouverture des droits » ne peut pas être après le 16/02/9999."},
        {folder.filePath(QStringLiteral("Dossier.tm4")), 3, QDate(9999, 3, 4),
         "La date « Ouverture des droits » ne peut pas être après le 03/03/9999."},
        {QString(), 1, opening, "Aucun nom de fichier"},
        // Its temporary file and journal would not fit within the longest name a folder takes.
        {folder.filePath(QString(240, QLatin1Char('a')) + QStringLiteral(".tm4")), 1, opening,
         "» est trop long : choisissez un nom plus court. Le fichier n'a pas été créé."},
        // A daily allowance the opening of the new dossier would refuse.
        {folder.filePath(QStringLiteral("Dossier.tm4")), 1, opening,
         "« Allocation journalière » ne peut pas dépasser 10\u202f000.", 10000.01},
        {folder.filePath(QStringLiteral("Dossier.tm4")), 1, opening,
         "« Allocation journalière » ne peut pas être négatif.", -0.01},
        {folder.filePath(QStringLiteral("Dossier.tm4")), 1, opening, "« Allocation journalière » doit être un nombre.",
         std::numeric_limits<double>::infinity()},
    };
    // The message is checked with contains, so each case names only a telling fragment of it.
    for (const Case &c : cases) {
        Fichiers fichiers(c.path, 1, c.taux, c.job, c.opening, 1, QString(), QString(), false, QString(), 0);
        const Fichiers::Resultat result = fichiers.nouveauV4();
        EXPECT_FALSE(result.ok) << c.message;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.message))) << result.message.toStdString();
        // An empty path names no file, so only the other cases are looked for on disk.
        if (!c.path.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(c.path)) << c.message;
    }
    // Also shows that no refusal left any other file, such as a temporary one, in the folder.
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());

    // The last opening that fits gives a period ending on the last day.
    const QString dernier = folder.filePath(QStringLiteral("Dernier.tm4"));
    // Job 3 from 9999-03-03 is the last accepted opening. Its period ends exactly on 9999-12-31.
    Fichiers fichiers(dernier, 1, 0.0, 3, QDate(9999, 3, 3), 1, QString(), QString(), false, QString(), 0);
    ASSERT_TRUE(fichiers.nouveauV4().ok);
    const sql::Connection db(dernier, sql::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalarText(QStringLiteral("SELECT p_date_fin FROM periodes WHERE p_id = 1;")),
              QStringLiteral("9999-12-31 00:00:00.000"));

    // The largest allowance a dossier holds.
    const QString allocation = folder.filePath(QStringLiteral("Allocation.tm4"));
    // 10000.0 is accepted and read back exactly, while 10000.01 was refused, so the upper limit is
    // inclusive. premierNombreNonFini finds no non-finite number in the new dossier.
    Fichiers plafond(allocation, 1, 10000.0, 1, opening, 1, QString(), QString(), false, QString(), 0);
    ASSERT_TRUE(plafond.nouveauV4().ok);
    const sql::Connection nouveau(allocation, sql::OpenMode::ReadOnly);
    EXPECT_EQ(nouveau.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 10000.0);
    EXPECT_FALSE(fichiers::premierNombreNonFini(nouveau));
}

// creeFichier runs a caller's writer against the new database. Here the first insert succeeds and
// the second fails on a missing table, so the writer returns false. The result mentions "a échoué"
// and the folder ends empty, so the row already inserted does not survive in a partial file.
TEST(NewDossier, AFailedWriteIsReportedAndLeavesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Dossier.tm4"));
    Fichiers fichiers;
    const Fichiers::Resultat result = fichiers.creeFichier(path, [](const sql::Connection &db) {
        // Some rows are written, then a statement fails.
        return db.exec(QStringLiteral("INSERT INTO frais (f_details) VALUES ('écrit');"))
               && db.exec(QStringLiteral("INSERT INTO nulle_part (x) VALUES (1);"));
    });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("a échoué"))) << result.message.toStdString();
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

TEST(NewDossier, IsWrittenAtThePathAndNothingElseIsLeft)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Mon dossier é.tm4"));
    // The name has a space and an accented letter, and the deduction state is 0. Success gives an
    // empty message, only the dossier itself is in the folder, and its seeded abattements rows are
    // there.
    Fichiers fichiers(path, 0, 0.0, 1, opening, 1, QString(), QString(), false, QString(), 0);
    const Fichiers::Resultat result = fichiers.nouveauV4();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("Mon dossier é.tm4")});
    EXPECT_EQ(Functions::recordsIn(QStringLiteral("abattements"), path), 3);
}

} // namespace
