/*
 * Checks the label-and-id lookups, the menu fillers and the preferred-date helpers, both the
 * static Functions calls that take a file path and the Ruvedovazavu record built on that same
 * path. Each test starts from a fresh TestDossier built by referenceTablesSql(). Some tests change
 * rows with dossier.exec between calls, so every answer must come from the file as it is at that
 * moment. Expected ids and labels follow the reference rows. Misses are checked to give 0, a null
 * string, an invalid date or a fixed fallback text, depending on the lookup.
 */
#include "base/Functions.h"
#include "base/PopUpMenu.h"
#include "base/Ruvedovazavu.h"

#include "ReferenceTables.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

// Each test gets its own dossier file, so rows that one test inserts or deletes never reach
// another test.
class Lookups : public ::testing::Test {
protected:
    TestDossier dossier{referenceTablesSql()};
    QString path() const { return dossier.path(); }
};

// Functions and Ruvedovazavu must agree on the same rows, since both resolve the same job label to
// 3. A miss takes a different form for each kind of value: an unknown label gives id 0, and id 0
// gives a null string.
TEST_F(Lookups, LabelsAndIdsBothWaysWithTheirMissValues)
{
    Ruvedovazavu record(path());
    EXPECT_EQ(Functions::retrouveEmploiId(QStringLiteral("Technicien"), path()), 3);
    EXPECT_EQ(record.retrouveEmploiId(QStringLiteral("Technicien")), 3);
    EXPECT_EQ(Functions::retrouveEmploiId(QStringLiteral("Jongleur"), path()), 0);
    EXPECT_TRUE(Functions::retrouveEmploiDepuisId(0, path()).isNull());
    EXPECT_EQ(Functions::retrouveEmploiDepuisId(4, path()), QStringLiteral("Régime Général"));
    EXPECT_EQ(Functions::retrouveCiviliteDepuisId(3, path()), QStringLiteral("Mr"));
    EXPECT_EQ(record.retrouveCiviliteId(QStringLiteral("Mlle")), 2);
    EXPECT_EQ(Functions::retrouveFraisCategorieIdDepuisLibelle(QStringLiteral("Kilométrage"), path()), 1);
    EXPECT_EQ(Functions::retrouveAECategorieProWithId(102, path()), QStringLiteral("Prestations de services BNC"));
    EXPECT_EQ(record.retrouveContratTypeAEDepuisId(103), QStringLiteral("Activités libérales (BNC)"));
    EXPECT_EQ(Functions::retrouveAbattementId(QStringLiteral("20"), path()), 2);
    EXPECT_EQ(Functions::retrouveAbattementDepuisId(3, path()), QStringLiteral("25"));
    // Id 99 has no row, and the rate lookup then answers the text "0" rather than an empty or null
    // string.
    EXPECT_EQ(Functions::retrouveAbattementDepuisId(99, path()), QStringLiteral("0"));
    // For an id with no row the discount type falls back to the percent sign. An existing row with
    // an unknown type gives an empty string instead, as DiscountsAndDelays shows.
    EXPECT_EQ(Functions::findDiscountTypeFromId(99, path()), QStringLiteral("%"));
    // Without a file every lookup misses.
    EXPECT_EQ(Functions::retrouveEmploiId(QStringLiteral("Artiste"), QString()), 0);
    // An empty path gives a null name, not merely an empty one, so a caller can tell "no file"
    // apart with isNull.
    EXPECT_TRUE(Functions::retrouveNomUtilisateurFromFile(QString()).isNull());
}

// The label holds an apostrophe and double quotes. It is bound as a parameter, and the lookup must
// match it exactly as written. The new row is expected at id 2, after the employer the reference
// tables already hold.
TEST_F(Lookups, ALabelIsMatchedAsWrittenQuotesIncluded)
{
    const QString name = QStringLiteral("Théâtre de l'Œuvre \"Nord\"");
    dossier.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale) VALUES (?);"), {name});
    EXPECT_EQ(Functions::retrouveEmployeurId(name, path()), 2);
    EXPECT_EQ(Ruvedovazavu(path()).retrouveEmployeurDepuisId(2), name);
}

// For a self-employed activity label, retrouveContratTypeId answers 100, the same id
// retrouveIdTypeAE gives. retrouveContratTypeWithId and the record's retrouveContratTypeId give 0
// for that label. An ordinary type label, such as the one expected at 3, resolves to its own id
// through retrouveContratTypeId.
TEST_F(Lookups, ContractTypeOrSelfEmployedType)
{
    const QString ae = QStringLiteral("Ventes de marchandises (BIC)");
    EXPECT_EQ(Functions::retrouveContratTypeId(ae, path()), 100);
    EXPECT_EQ(Functions::retrouveContratTypeWithId(ae, path()), 0);
    EXPECT_EQ(Functions::retrouveContratTypeId(QStringLiteral("Formations"), path()), 3);
    EXPECT_EQ(Ruvedovazavu(path()).retrouveContratTypeId(ae), 0);
    EXPECT_EQ(Functions::retrouveIdTypeAE(ae, path()), 100);
}

// Reads the single user row field by field, and the expected values come from referenceTablesSql.
// Without a file, the self-employed category and activity fall back to 1 and 3 rather than to 0.
TEST_F(Lookups, TheUsersRow)
{
    EXPECT_EQ(Functions::retrouveEmploiUtilisateurFromFile(path()), QStringLiteral("Ouvrier"));
    EXPECT_EQ(Functions::retrouveAbattementIdUtilisateurFromFile(path()), 2);
    EXPECT_EQ(Functions::retrouveNomUtilisateurFromFile(path()), QStringLiteral("Dupont"));
    EXPECT_DOUBLE_EQ(Functions::retrouveTauxValideUtilisateurFromFile(path()), 52.5);
    EXPECT_DOUBLE_EQ(Functions::retrouvePASFromFile(path()), 7.5);
    EXPECT_EQ(Functions::retrouveAdresseUtilisateurFromFile(path()), QStringLiteral("3 rue Haute 67000 Strasbourg"));
    EXPECT_TRUE(Functions::isAnneeBlancheActiveFromFile(path()));
    EXPECT_FALSE(Functions::isAutoEntrepreneurFromFile(path()));
    EXPECT_TRUE(Functions::isPrelevementLiberatoireFromFile(path()));
    EXPECT_EQ(Functions::retrouveAECategorieProFromFile(path()), 2);
    EXPECT_EQ(Functions::retrouveAEActiviteFromFile(path()), 4);
    EXPECT_EQ(Functions::retrouveAECategorieProFromFile(QString()), 1);
    EXPECT_EQ(Functions::retrouveAEActiviteFromFile(QString()), 3);
    EXPECT_TRUE(Functions::isMaleFromFile(path()));
    EXPECT_EQ(Ruvedovazavu(path()).retrouveDateNaissanceUtilisateur(), QDate(1980, 5, 17));
}

// Each case rewrites the postcode before asking, so both answers are read again from the file.
// Only exact five-digit codes count: the 67 and 68 prefixes answer Alsace and 57 answers Moselle.
// A code with the right prefix but four or six digits, another department, or an empty code
// answers false for both.
TEST_F(Lookups, AlsaceAndMoselleByPostcode)
{
    struct Case {
        const char *postcode;
        bool alsace, moselle;
    } cases[] = {{"67000", true, false}, {"68100", true, false}, {"57000", false, true},
                 {"6700", false, false}, {"670001", false, false}, {"75011", false, false}, {"", false, false}};
    for (const Case &c : cases) {
        dossier.exec(QStringLiteral("UPDATE utilisateur SET u_codepostal = ? WHERE u_id = 1;"),
                     {QString::fromLatin1(c.postcode)});
        EXPECT_EQ(Functions::isAlsaceWithFile(path()), c.alsace) << c.postcode;
        EXPECT_EQ(Functions::isMoselleWithFile(path()), c.moselle) << c.postcode;
    }
    // A NULL postcode must also read as not Alsace, rather than fail or match a prefix.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_codepostal = NULL;"));
    EXPECT_FALSE(Functions::isAlsaceWithFile(path()));
}

// The reference tables hold one period with id 1, whose leave and franchise counts are 12 and 5.
// The period label is built from its first and last days in day/month/year form.
TEST_F(Lookups, RightsPeriods)
{
    Ruvedovazavu record(path());
    EXPECT_EQ(Functions::dateOuvertureDroitsUtilisateurFromFile(path()), QDate(2016, 8, 1));
    EXPECT_EQ(Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(path()), QDate(2016, 8, 1));
    EXPECT_EQ(record.retrouveDateOuvertureDroitsUtilisateur(), QDate(2016, 8, 1));
    EXPECT_EQ(Functions::periodeEnCoursFromFile(path()), QStringLiteral("Période du 01/08/2016 au 31/07/2017"));
    EXPECT_EQ(Functions::retrouveCongesPeriodeEnCoursWithId(1, path()), 12);
    EXPECT_EQ(Functions::retrouveFranchiseSalairesPeriodeEnCoursWithId(1, path()), 5);
    EXPECT_EQ(Functions::retrouveIdPeriodeEnCoursFromFile(path()), 1);

    // Adds B and C as periods 2 and 3. Both end on the same day, later than period 1, and B starts
    // first.
    dossier.exec(QStringLiteral(
        "INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle) VALUES ('2015-03-01 00:00:00.000', '2018-01-01 00:00:00.000', 'B');"
        "INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle) VALUES ('2017-03-01 00:00:00.000', '2018-01-01 00:00:00.000', 'C');"));
    // Two periods end last: the first of them in table order.
    EXPECT_EQ(Functions::retrouveIdPeriodeLaPlusRecenteFromFile(path()), 2);
    EXPECT_EQ(record.retrouveIdPeriodeLaPlusRecente(), 2);
    // The expected order follows start dates, latest first: C, then period 1, then B. This
    // ordering does not use the end dates that decide the most recent period.
    EXPECT_EQ(Functions::allPeriodsFromFile(path()),
              QStringList({QStringLiteral("C"), QStringLiteral("Période du 01/08/2016 au 31/07/2017"), QStringLiteral("B")}));
    // With the table empty, the id lookup falls back to 0 and the rights opening date becomes
    // invalid.
    dossier.exec(QStringLiteral("DELETE FROM periodes;"));
    EXPECT_EQ(Functions::retrouveIdPeriodeLaPlusRecenteFromFile(path()), 0);
    EXPECT_FALSE(Functions::dateOuvertureDroitsUtilisateurFromFile(path()).isValid());
}

// Three contracts are inserted. The first straddles the rights opening, the second is worked
// inside the period, and the third is later but not worked. The answer is the second one's end, so
// an unworked contract is skipped even when it ends last.
TEST_F(Lookups, LastDayOfTheLastWorkedContractSinceTheOpening)
{
    dossier.exec(QStringLiteral(
        "INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_effectue) VALUES ('2016-07-30 00:00:00.000', '2016-08-02 00:00:00.000', 1);"
        "INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_effectue) VALUES ('2016-09-01 00:00:00.000', '2016-09-03 00:00:00.000', 1);"
        "INSERT INTO contrats (c_debut_contrat, c_fin_contrat, c_effectue) VALUES ('2016-10-01 00:00:00.000', '2016-10-04 00:00:00.000', 0);"));
    EXPECT_EQ(Ruvedovazavu(path()).dernierJourDuDernierContrat(), QDate(2016, 9, 3));
    dossier.exec(QStringLiteral("UPDATE contrats SET c_effectue = 0;"));
    // When no contract is marked as worked, the result is an invalid date rather than an old end.
    EXPECT_FALSE(Ruvedovazavu(path()).dernierJourDuDernierContrat().isValid());
}

// ep_salaries and ep_payes hold comma-separated names. nonPayes is the employees missing from the
// paid list, kept in employee order: for a,b,c with b paid, it is a,c.
TEST_F(Lookups, EmployeesPaidAndNotPaidOfAnEvent)
{
    dossier.exec(QStringLiteral("INSERT INTO evenementspaiements (ep_evenement_id, ep_salaries, ep_payes) VALUES (7, 'a,b,c', 'b');"
                                "INSERT INTO evenementspaiements (ep_evenement_id, ep_salaries, ep_payes) VALUES (8, 'a,b', NULL);"
                                "INSERT INTO evenementspaiements (ep_evenement_id, ep_salaries, ep_payes) VALUES (9, '', 'a');"));
    const EmployesEtPayes seven = Functions::retrouveEmployesEtPayesPourEvenement(7, path());
    EXPECT_EQ(seven.employes, QStringList({"a", "b", "c"}));
    EXPECT_EQ(seven.payes, QStringList({"b"}));
    EXPECT_EQ(seven.nonPayes, QStringList({"a", "c"}));
    const EmployesEtPayes eight = Functions::retrouveEmployesEtPayesPourEvenement(8, path());
    // A NULL paid list splits into one null string rather than into an empty list. nonPayes still
    // holds both employees.
    EXPECT_EQ(eight.payes, QStringList({QString()}));
    EXPECT_EQ(eight.nonPayes, QStringList({"a", "b"}));
    // An empty employee text yields no employees, even though a name is marked paid. An event
    // without a row, such as 10, gives the same result.
    EXPECT_TRUE(Functions::retrouveEmployesEtPayesPourEvenement(9, path()).employes.isEmpty());
    EXPECT_TRUE(Functions::retrouveEmployesEtPayesPourEvenement(10, path()).employes.isEmpty());
}

// A discount is matched on amount and shown type together. Type 0 shows as % and type 1 as €, so
// 50 with % finds nothing and gives 0. The third discount has type -1, whose shown type is an
// empty string. For delays, type 1 reads as mois and type 0 as jours.
TEST_F(Lookups, DiscountsAndDelays)
{
    dossier.exec(QStringLiteral("INSERT INTO remises (r_montant, r_type) VALUES (10, 0);"
                                "INSERT INTO remises (r_montant, r_type) VALUES (50, 1);"
                                "INSERT INTO remises (r_montant, r_type) VALUES (0, -1);"
                                "INSERT INTO delais (d_nombre, d_type) VALUES (2, 1);"
                                "INSERT INTO delais (d_nombre, d_type) VALUES (30, 0);"));
    Ruvedovazavu record(path());
    EXPECT_EQ(record.findDiscountIdFromTitle(QStringLiteral("10"), QStringLiteral("%")), 1);
    EXPECT_EQ(record.findDiscountIdFromTitle(QStringLiteral("50"), QStringLiteral("€")), 2);
    EXPECT_EQ(record.findDiscountIdFromTitle(QStringLiteral("50"), QStringLiteral("%")), 0);
    EXPECT_EQ(Functions::findDiscountTypeFromId(2, path()), QStringLiteral("€"));
    EXPECT_EQ(Functions::findDiscountTypeFromId(3, path()), QStringLiteral(""));
    EXPECT_EQ(record.findDelayIdFromNumber(2, QStringLiteral("mois")), 1);
    EXPECT_EQ(record.findDelayIdFromNumber(30, QStringLiteral("jours")), 2);

    // The menu is expected to put 30 jours before 2 mois, which is the reverse of their ids.
    PopUpList delays;
    record.rempliListeDelais(delays);
    EXPECT_EQ(delays.itemTitles(), QStringList({QStringLiteral("30 jours"), QStringLiteral("2 mois")}));
    // A record built without a path clears the menu it is given and disables it, leaving no old
    // item in it.
    PopUpList none({QStringLiteral("x")});
    Ruvedovazavu().rempliListeDelais(none);
    EXPECT_TRUE(none.itemTitles().isEmpty());
    EXPECT_FALSE(none.isEnabled());
}

TEST_F(Lookups, ListFillersEmptyOrKeepAsTheirRuleSays)
{
    const QStringList before = {QStringLiteral("avant")};
    PopUpList jobs(before), employers(before), types(before), untouched(before), emptied(before);
    Functions::rempliListeEmplois(jobs, path());
    // The jobs come back in alphabetical order of their labels.
    EXPECT_EQ(jobs.itemTitles(), QStringList({"Artiste", "Auto Entrepreneur", "Ouvrier", "Régime Général", "Technicien"}));

    // After the three tables are emptied, the jobs filler leaves its menu as it was. The employers
    // and contract-types fillers clear theirs.
    dossier.exec(QStringLiteral("DELETE FROM emplois; DELETE FROM employeurs; DELETE FROM contratstypes;"));
    PopUpList jobsKept(before);
    Functions::rempliListeEmplois(jobsKept, path());
    EXPECT_EQ(jobsKept.itemTitles(), before);
    Functions::rempliListeEmployeurs(employers, path());
    EXPECT_TRUE(employers.itemTitles().isEmpty());
    Functions::rempliListeTypeContrats(types, path());
    EXPECT_TRUE(types.itemTitles().isEmpty());

    // Without a file: untouched, except the three fillers that empty first.
    Functions::rempliListeFraisTypes(untouched, QString());
    EXPECT_EQ(untouched.itemTitles(), before);
    // The structures filler is one of those that clears its menu even when no file is given.
    Functions::rempliListeStructures(emptied, QString());
    EXPECT_TRUE(emptied.itemTitles().isEmpty());

    PopUpList activities;
    // Only the first item of the self-employed activities is checked here.
    Functions::rempliListeActivitesAE(activities, path());
    EXPECT_EQ(activities.itemTitles().first(), QStringLiteral("Prestations de services"));

    // The pop-up keeps one item per title.
    PopUpList duplicates;
    dossier.exec(QStringLiteral("INSERT INTO qualites (q_libelle) VALUES ('A'); INSERT INTO qualites (q_libelle) VALUES ('A');"));
    Functions::rempliListeQualitesEmployeurs(duplicates, path());
    EXPECT_EQ(duplicates.itemTitles(), QStringList({"A"}));
}

// Record fillers set the menu's enabled state from the result. The menu is enabled when rows were
// found, and it is cleared and disabled when the table is empty.
TEST_F(Lookups, RecordFillersEnableTheirMenu)
{
    Ruvedovazavu record(path());
    PopUpList rates;
    rates.setEnabled(false);
    record.rempliListeAbattements(rates);
    EXPECT_EQ(rates.itemTitles(), QStringList({"0", "20", "25"}));
    EXPECT_TRUE(rates.isEnabled());

    PopUpList groups({QStringLiteral("x")});
    groups.setEnabled(false);
    record.fillPerformancesGroups(groups);
    EXPECT_TRUE(groups.itemTitles().isEmpty());
    EXPECT_FALSE(groups.isEnabled());
    // Once prestations exist, the groups are listed sorted by label and the same menu is enabled
    // again.
    dossier.exec(QStringLiteral("INSERT INTO prestations (p_libelle) VALUES ('Concert'); INSERT INTO prestations (p_libelle) VALUES ('Animation');"));
    record.fillPerformancesGroups(groups);
    EXPECT_EQ(groups.itemTitles(), QStringList({"Animation", "Concert"}));
    EXPECT_TRUE(groups.isEnabled());
}

// A preferred date is stored as text, with a zero time part and milliseconds.
TEST_F(Lookups, PreferredDatesAreReadAndWrittenByElementOrId)
{
    Functions::enregistreDatePreferee(QDate(2016, 3, 15), QStringLiteral("frais_debut"), path());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT dpp_date FROM datesPeriodesPreferees WHERE dpp_element='frais_debut';")),
              QStringLiteral("2016-03-15 00:00:00.000"));
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_debut"), path()), QDate(2016, 3, 15));

    // The integer overload addresses an element by id, and id 1 is the contrats_debut element. Its
    // companion contrats_fin keeps the date from the reference tables.
    Functions::enregistreDatePreferee(QDate(2015, 2, 1), 1, path());
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_debut"), path()), QDate(2015, 2, 1));
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_fin"), path()), QDate(2016, 12, 31));

    // An unknown element reads as an invalid date. The final count of 3 is the number of rows
    // expected after every write above.
    EXPECT_FALSE(Functions::retrouveDatePrefereeWithElement(QStringLiteral("inconnu"), path()).isValid());
    Functions::enregistreDatePreferee(QDate(2015, 2, 1), QStringLiteral("inconnu"), path());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM datesPeriodesPreferees;")), 3);
}

// Each item keeps its own row id, so selecting by id and reading the id at an index both work.
// This holds when ids skip numbers, as 40 and 41 do, and when they differ from the position, as
// the only delay's id 5 does.
TEST_F(Lookups, FillersGiveEachItemItsRowId)
{
    dossier.exec(QStringLiteral("INSERT INTO employeurs (e_id, e_raison_sociale) VALUES (40, 'Atelier'), (41, 'Zénith');"));
    PopUpList employers;
    Functions::rempliListeEmployeurs(employers, path());
    ASSERT_TRUE(employers.selectItemWithId(41));
    EXPECT_EQ(employers.itemTitles().at(employers.indexOfSelectedItem()), QStringLiteral("Zénith"));
    EXPECT_EQ(employers.idOfItemAtIndex(int(employers.itemTitles().indexOf(QStringLiteral("Atelier")))), 40);

    PopUpList jobs;
    Functions::rempliListeEmplois(jobs, path());
    EXPECT_EQ(jobs.idOfItemAtIndex(int(jobs.itemTitles().indexOf(QStringLiteral("Technicien")))), 3);

    Ruvedovazavu record(path());
    PopUpList rates;
    record.rempliListeAbattements(rates);
    EXPECT_EQ(rates.idOfItemAtIndex(int(rates.itemTitles().indexOf(QStringLiteral("20")))), 2);
    dossier.exec(QStringLiteral("INSERT INTO delais (d_id, d_nombre, d_type) VALUES (5, 2, 1);"));
    PopUpList delays;
    record.rempliListeDelais(delays);
    EXPECT_EQ(delays.idOfItemAtIndex(int(delays.itemTitles().indexOf(QStringLiteral("2 mois")))), 5);
}
