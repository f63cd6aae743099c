// The example dossier: its fictitious user, employers, expenses and two years
// of contracts, by job profile and by the month in which it is made.
#include "QtPrinters.h"
#include "TestDossier.h"

#include "base/Functions.h"
#include "datafile/Fichiers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The condition is pasted into the query as text, so "1" counts every contract.
int count(const TestDossier &dossier, const QString &where)
{
    return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE %1;").arg(where));
}

TEST(Example, ProfileEmployersExpensesAndMarks)
{
    // A fixed day makes every derived date predictable: the opening, 210 days earlier, is
    // 2024-12-17.
    const QDate today(2025, 7, 15);
    TestDossier dossier{TestDossier::Exemple{0, today}};
    // A separate read-only connection, so the checks cannot change the dossier.
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    sql::Statement user = db.prepare(QStringLiteral(
        "SELECT u_nom, u_prenom, u_pseudonyme, u_naissance, u_emploi_id, u_date_debut_dossier, u_taux_valide, "
        "u_abattement, u_periode_en_cours, u_nbre_enfants, u_civilite_id, u_autoentrepreneur_flag, u_nationalite, "
        "u_email FROM utilisateur WHERE u_id = 1;"));
    ASSERT_TRUE(user.next());
    EXPECT_EQ(user.columnText(0), QStringLiteral("Tarnelle"));
    EXPECT_EQ(user.columnText(1), QStringLiteral("Eloan"));
    EXPECT_EQ(user.columnText(2), QStringLiteral("Tuto"));
    // The birth date is stored with a time part, while the opening date below is compared through
    // sql::storedDate.
    EXPECT_EQ(user.columnText(3), QStringLiteral("1972-11-19 00:00:00.000"));
    EXPECT_EQ(user.columnInt(4), 1);
    EXPECT_EQ(user.columnText(5), sql::storedDate(today.addDays(-210)));
    EXPECT_DOUBLE_EQ(user.columnDouble(6), 48.25);
    EXPECT_EQ(user.columnInt(7), 2);
    EXPECT_EQ(user.columnInt(8), 1);
    EXPECT_EQ(user.columnInt(9), 2);
    EXPECT_EQ(user.columnInt(10), 3);
    EXPECT_EQ(user.columnInt(11), 0);
    EXPECT_EQ(user.columnText(12), QStringLiteral("Française"));
    EXPECT_TRUE(user.columnText(13).endsWith(QStringLiteral("@example.com")));

    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT f_demo FROM file WHERE f_id = 1;")), 1);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT f_locked FROM file WHERE f_id = 1;")), 0);
    // Employer 1 has an empty postcode, hence the double space, and it is the only one with
    // e_prospect at 0.
    EXPECT_EQ(db.columnTexts(QStringLiteral("SELECT e_id || ' ' || e_raison_sociale || ' ' || e_codepostal || ' ' || "
                                            "e_commune || ' ' || e_interlocuteur || ' ' || e_conventionne || ' ' || "
                                            "e_prospect FROM employeurs ORDER BY e_id;")),
              (QStringList{"1 Inconnu  Inconnue Inconnu 1 0", "2 ZINGA ZANGA 34500 BEZIERS Inconnu 1 1",
                           "3 PROD UCTIVE 75001 PARIS Inconnu 1 1", "4 SA SUD PLAISIR 34000 MONTPELLIER Inconnu 1 1",
                           "5 ASSOCIATION MED ART 13000 MARSEILLE Inconnu 1 1",
                           "6 CAPITOLE PRODUCTIONS 31000 TOULOUSE Inconnu 1 1",
                           "7 FESTIV HALL 17000 LA ROCHELLE Inconnu 1 1"}));

    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 13);
    // A tolerance, because a sum of REAL amounts need not be exact.
    EXPECT_NEAR(db.scalarDouble(QStringLiteral("SELECT SUM(f_montant) FROM frais;")), 8180.99, 1e-6);
    // substr keeps only the yyyy-MM-dd part of each stored date.
    EXPECT_EQ(db.columnTexts(QStringLiteral("SELECT f_categorie || ' ' || f_details || ' ' || substr(f_date, 1, 10) "
                                            "FROM frais WHERE f_id IN (1, 6, 13) ORDER BY f_id;")),
              (QStringList{"10 Ponts 2025-01-16", "1 Répétition A/R 2025-02-05", "1 Répétition A/R 2025-07-10"}));
    // None of the 13 expenses has an attached file or has been reimbursed.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais WHERE f_fichier = '' AND f_rembourse = 0;")), 13);
}

TEST(Example, RememberedDatesCoverTheCurrentYear)
{
    const QDate today(2025, 7, 15);
    TestDossier dossier{TestDossier::Exemple{0, today}};
    const QDate opening = today.addDays(-210);
    // With today at 2025-07-15, the opening is 2024-12-17 and the end, 318 days later, is
    // 2025-10-31.
    const QDate end = opening.addDays(318);
    const QString o = opening.toString(Qt::ISODate), e = end.toString(Qt::ISODate);
    // Expenses, taxes and the unemployment history cover the calendar year of today. Leave runs
    // 2024-04-01 to 2025-03-31. The social security check is dated today.
    const QStringList expected = {
        "contrats_debut " + o,           "contrats_fin " + e,           "frais_debut 2025-01-01",
        "frais_fin 2025-12-31",          "conges_debut 2024-04-01",     "conges_fin 2025-03-31",
        "fiscalite_debut 2025-01-01",    "fiscalite_fin 2025-12-31",    "simulation_debut " + o,
        "simulation_fin " + e,           "securite_sociale_verification 2025-07-15",
        "securite_sociale_debut " + o,   "securite_sociale_fin " + e,   "assedichistorique_debut 2025-01-01",
        "assedichistorique_fin 2025-12-31",
    };
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    // Ordering by dpp_id gives the rows in the order they were inserted.
    EXPECT_EQ(db.columnTexts(QStringLiteral("SELECT dpp_element || ' ' || substr(dpp_date, 1, 10) FROM "
                                            "datesPeriodesPreferees ORDER BY dpp_id;")),
              expected);
}

// choix is the job profile passed to Exemple; daysAfterToday is where the first period ends.
struct PeriodCase {
    int choix;
    int daysAfterToday;
};

TEST(Example, FirstPeriodEndsByTheJobProfile)
{
    const QDate today(2025, 7, 15);
    // Profile 0 ends on 2025-10-31, the same date as the remembered contract end. Profiles 1 and 2
    // end 93 days after today, on 2025-10-16.
    for (const PeriodCase c : {PeriodCase{0, 108}, PeriodCase{1, 93}, PeriodCase{2, 93}}) {
        TestDossier dossier{TestDossier::Exemple{c.choix, today}};
        const QDate o = today.addDays(-210), e = today.addDays(c.daysAfterToday);
        EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_date_fin FROM periodes WHERE p_id = 1;")),
                  sql::storedDate(e))
            << c.choix;
        // The label is built from the displayed forms of the opening and the end, not the stored
        // ones.
        EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_libelle FROM periodes WHERE p_id = 1;")),
                  QStringLiteral("Période du %1 au %2").arg(Functions::dateAffichee(o), Functions::dateAffichee(e)));
    }
}

// contracts is the total. unpaid is the contracts with c_paye at 0.
struct MonthCase {
    int choix;
    QDate today;
    int contracts;
    int doneThisYear;    // carried out, in year Y
    int plannedThisYear; // not carried out
    int unpaid;
};

class ExampleContracts : public ::testing::TestWithParam<MonthCase> {};

TEST_P(ExampleContracts, FollowTheMonthOfCreation)
{
    const MonthCase &c = GetParam();
    TestDossier dossier{TestDossier::Exemple{c.choix, c.today}};
    const int y = c.today.year();
    EXPECT_EQ(count(dossier, QStringLiteral("1")), c.contracts);
    // The year before always holds 12 months of 5 contracts, 60 in all, each carried out and paid,
    // whatever the month of creation.
    EXPECT_EQ(count(dossier, QStringLiteral("c_annee_encaissement = %1").arg(y - 1)), 60);
    EXPECT_EQ(count(dossier, QStringLiteral("c_annee_encaissement = %1 AND c_effectue = 1 AND c_paye = 1").arg(y - 1)),
              60);
    // Past months of the year give 5 carried-out contracts each, plus the current month's single
    // one. On July 15 that is 6×5+1=31; on January 10 it is 0+1=1.
    EXPECT_EQ(count(dossier, QStringLiteral("c_annee_encaissement = %1 AND c_effectue = 1").arg(y)), c.doneThisYear);
    // Months after the current one give 5 contracts each, not carried out yet marked paid. On July
    // 15 that is 5×5=25.
    EXPECT_EQ(count(dossier, QStringLiteral("c_annee_encaissement = %1 AND c_effectue = 0 AND c_paye = 1").arg(y)),
              c.plannedThisYear);
    // Only the current month's contract is unpaid.
    EXPECT_EQ(count(dossier, QStringLiteral("c_paye = 0")), c.unpaid);
    // The single contract of the current month: the 1st, 12 hours whatever the job, not paid.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_employeur_id || ' ' || c_nbre_heures || ' ' || "
                                                "c_liste_dates || ' ' || c_dates_travaillees FROM contrats WHERE "
                                                "c_paye = 0;")),
              QStringLiteral("2 12 1 %1").arg(QDate(y, c.today.month(), 1).toString(QStringLiteral("dd/MM/yyyy"))));
    // Every contract: type 1, deduction 2, leave, one- or three-day pay.
    EXPECT_EQ(count(dossier, QStringLiteral("c_type = 1 AND c_abattement = 2 AND c_conges = 1 AND c_note = '' AND "
                                            "c_fonction = '' AND c_frais_lies = '' AND c_lieu = '' AND "
                                            "c_salaire_net_a_payer = c_salaire_net AND "
                                            "((c_nbre_jours = 1 AND c_salaire_brut = 170 AND c_salaire_net = 121.85) OR "
                                            "(c_nbre_jours = 3 AND c_salaire_brut = 510 AND c_salaire_net = 365.55))")),
              c.contracts);
    // Each contract is cashed in the year it starts.
    EXPECT_EQ(count(dossier, QStringLiteral("CAST(substr(c_debut_contrat, 1, 4) AS INTEGER) <> c_annee_encaissement")),
              0);
}

// Each total is 60 for the year before plus done and planned. For the technician, 60+37+25=122:
// six past months each add a sixth contract.
INSTANTIATE_TEST_SUITE_P(
    Months, ExampleContracts,
    ::testing::Values(MonthCase{0, QDate(2025, 1, 10), 116, 1, 55, 1},   // January: nothing before
                      MonthCase{0, QDate(2025, 7, 15), 116, 31, 25, 1},  // six months before, five after
                      MonthCase{0, QDate(2024, 12, 31), 116, 56, 0, 1},  // December: eleven months done
                      MonthCase{1, QDate(2025, 7, 15), 122, 37, 25, 1},  // technician: a sixth contract
                      MonthCase{1, QDate(2025, 1, 10), 116, 1, 55, 1},
                      MonthCase{2, QDate(2025, 7, 15), 116, 31, 25, 1}));

// Months alternate by year. The year before's five January contracts come first, then this year's,
// so c_id 1–10 are both Januaries.
TEST(Example, ContractsOfAMonthInOrderWithTheirJobsAndHours)
{
    // Artist and technician, made in March 2025: January holds the year before's five, then this year's five.
    TestDossier dossier{TestDossier::Exemple{2, QDate(2025, 3, 3)}};
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    const QStringList january = db.columnTexts(QStringLiteral(
        "SELECT c_employeur_id || ' ' || c_emploi_id || ' ' || c_nbre_heures || ' ' || c_nbre_jours || ' ' || "
        "substr(c_debut_contrat, 1, 10) || ' ' || substr(c_fin_contrat, 1, 10) || ' ' || c_liste_dates || ' ' || "
        "c_dates_travaillees FROM contrats WHERE c_id <= 10 ORDER BY c_id;"));
    // Job 1 counts 12 hours a day and job 3 counts 8. In the 18–22 contract, three days are worked
    // across five calendar days.
    EXPECT_EQ(january, (QStringList{
                           "2 1 12 1 2024-01-02 2024-01-02 2 02/01/2024",
                           "3 1 12 1 2024-01-08 2024-01-08 8 08/01/2024",
                           "4 1 36 3 2024-01-12 2024-01-14 12,13,14 12/01/2024,13/01/2024,14/01/2024",
                           "5 3 24 3 2024-01-18 2024-01-22 18,20,22 18/01/2024,20/01/2024,22/01/2024",
                           "6 1 12 1 2024-01-25 2024-01-25 25 25/01/2024",
                           "2 3 8 1 2025-01-02 2025-01-02 2 02/01/2025",
                           "3 1 12 1 2025-01-08 2025-01-08 8 08/01/2025",
                           "4 3 24 3 2025-01-12 2025-01-14 12,13,14 12/01/2025,13/01/2025,14/01/2025",
                           "5 1 36 3 2025-01-18 2025-01-22 18,20,22 18/01/2025,20/01/2025,22/01/2025",
                           "6 1 12 1 2025-01-25 2025-01-25 25 25/01/2025",
                       }));
}

// With each month holding the year before's five and then this year's six, the sixth contracts of
// January and February take c_id 11 and 22. March, the current month, and the year before get
// none.
TEST(Example, TechnicianGetsASixthContractInPastMonths)
{
    TestDossier dossier{TestDossier::Exemple{1, QDate(2025, 3, 3)}};
    sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
    // The trailing "11" joins c_effectue and c_paye: carried out and paid.
    EXPECT_EQ(db.columnTexts(QStringLiteral(
                  "SELECT c_id || ' ' || c_employeur_id || ' ' || c_emploi_id || ' ' || c_nbre_heures || ' ' || "
                  "c_liste_dates || ' ' || c_dates_travaillees || ' ' || c_effectue || c_paye FROM contrats WHERE "
                  "c_liste_dates LIKE '26%' ORDER BY c_id;")),
              (QStringList{"11 3 3 24 26, 27, 28 26/01/2025,27/01/2025,28/01/2025 11",
                           "22 3 3 24 26, 27, 28 26/02/2025,27/02/2025,28/02/2025 11"}));
}

TEST(Example, AnExistingDossierIsLeftAsItIs)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const QByteArray before = [&] {
        QFile f(dossier.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Fichiers fichiers;
    const Fichiers::Resultat result = fichiers.demoV4(0, dossier.path());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("existe déjà")));
    QFile after(dossier.path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Counting hidden files as well shows that the refused write left no temporary or journal file
    // beside the dossier.
    EXPECT_EQ(QDir(dossier.folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The profiles used elsewhere are 0, 1 and 2. Profile 3 is refused before any file appears at the
// path.
TEST(Example, UnknownProfileIsRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Exemple.tm4"));
    Fichiers fichiers;
    EXPECT_FALSE(fichiers.demoV4(3, path).ok);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
