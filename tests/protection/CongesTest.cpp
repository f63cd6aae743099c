/*
 * Tests the leave estimate for performing-arts contracts and the payments history behind it. Pure
 * rules come first: the April-to-March leave year, days earned for days retained, and the
 * indemnity. Then a fixture dossier is filled with contracts, and the estimate, its statistics
 * grid and its text report are read back. The last test writes payments through versements::save
 * and reads them back through CongesVersements, whose sort order can come from a stored
 * preference.
 */
#include "protection/CongesSpectacles.h"
#include "protection/CongesVersements.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"

#include <QTextBlock>

#include "Fixtures.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using protectiontest::ajoute;
using protectiontest::Contrat;

TEST(CongesEstimate, LeaveYearAndLeaveDays)
{
    // A date before April falls in the year that began the previous April, and April 1 itself
    // opens a new one.
    EXPECT_EQ(conges::anneeDeConges(QDate(2024, 3, 15)), (conges::Periode{QDate(2023, 4, 1), QDate(2024, 3, 31)}));
    EXPECT_EQ(conges::anneeDeConges(QDate(2024, 4, 1)), (conges::Periode{QDate(2024, 4, 1), QDate(2025, 3, 31)}));
    EXPECT_EQ(conges::anneeDeConges(QDate(2024, 12, 31)), (conges::Periode{QDate(2024, 4, 1), QDate(2025, 3, 31)}));

    // Pairs of days retained and days earned. They pin the steps: 24 and 25 both give 3, 34 gives
    // 4, 278 gives 29, and 279 and 400 both give 30.
    const std::pair<int, double> jours[] = {{1, 1},   {24, 3},   {25, 3},   {34, 4},
                                            {48, 5},  {278, 29}, {279, 30}, {400, 30}};
    for (const auto &[retenus, acquis] : jours)
        EXPECT_EQ(conges::joursAcquisPour(retenus), acquis) << retenus;

    // Each tuple holds gross wages, then the result for 10 and for 8 as second argument. The
    // numbers match truncating gross times that argument over 100: 579 gives 57.9, so 57, and
    // 46.32, so 46; 12 gives 1.2, so 1, and 0.96, so 0.
    const std::tuple<int, int, int> indemnites[] = {{579, 57, 46}, {200, 20, 16}, {19, 1, 1}, {12, 1, 0}, {0, 0, 0}};
    for (const auto &[g, brute, nette] : indemnites) {
        EXPECT_EQ(conges::indemnite(g, 10), brute) << g;
        EXPECT_EQ(conges::indemnite(g, 8), nette) << g;
    }
}

class CongesDossier : public ::testing::Test {
protected:
    // A fixed "today" of 15 March 2024 places every default estimate in the leave year from 1
    // April 2023 to 31 March 2024.
    TestDossier dossier{TestDossier::Nouveau{.ouverture = QDate(2023, 1, 1), .aujourdhui = QDate(2024, 3, 15)}};
    // Declared after dossier, so it is initialised from an already built dossier.
    const QString path = dossier.path();

    conges::Estimation estimation(const QDate &aujourdhui = QDate(2024, 3, 15))
    {
        // "COMPLET" with empty bounds takes the leave year containing aujourdhui, as the expected
        // periode below shows.
        return conges::congesSpectacles(path, QStringLiteral("COMPLET"), {}, {}, aujourdhui);
    }
};

TEST_F(CongesDossier, WorkedExampleFiguresAndGrid)
{
    ajoute(dossier, {.debut = QDate(2023, 5, 2), .fin = QDate(2023, 5, 20), .heures = 144, .brut = 123.45, .jours = 12});
    ajoute(dossier, {.debut = QDate(2023, 6, 1), .fin = QDate(2023, 6, 30), .heures = 300, .brut = 456.78, .jours = 25});
    const conges::Estimation e = estimation();
    EXPECT_EQ(e.periode, (conges::Periode{QDate(2023, 4, 1), QDate(2024, 3, 31)}));
    EXPECT_EQ(e.contrats.size(), 2);
    // 12 + 25 days; 37 lies between 34 and 48, so 4 days are earned.
    EXPECT_EQ(e.joursRetenus, 37);
    // Cents are dropped contract by contract: 123 + 456 = 579, not the 580 that 123.45 + 456.78
    // would round to.
    EXPECT_EQ(e.brutTotal, 579);
    EXPECT_EQ(e.joursAcquis, 4.0);
    // Same figures as the 579 row of the indemnity table above.
    EXPECT_EQ(e.indemniteBrute, 57);
    EXPECT_EQ(e.indemniteNette, 46);

    const QList<LabelValueRow> grille = conges::grilleStatistiques(e);
    QStringList libelles, valeurs;
    for (const LabelValueRow &row : grille) {
        libelles << row.libelle;
        valeurs << row.texte();
    }
    EXPECT_EQ(libelles, (QStringList{QStringLiteral("Du"), QStringLiteral("Au"), QStringLiteral("Salaires bruts"),
                                     QStringLiteral("Journées retenues"), QStringLiteral("Journées acquises"),
                                     QStringLiteral("Indemnité brute"), QStringLiteral("Indemnité nette estimée")}));
    EXPECT_EQ(valeurs[0], QStringLiteral("01/04/2023"));
    EXPECT_EQ(valeurs[1], QStringLiteral("31/03/2024"));
    EXPECT_EQ(valeurs[2], Functions::montantEnEuros(579));
    EXPECT_EQ(valeurs[3], QStringLiteral("37"));
    EXPECT_EQ(valeurs[4], QStringLiteral("4"));
    EXPECT_EQ(valeurs[5], Functions::montantEnEuros(57));
    EXPECT_EQ(valeurs[6], Functions::montantEnEuros(46));

    // Each contract is a map keyed by display labels. "Du" holds the dd/MM/yyyy form and "Du
    // SQLite" the stored timestamp text.
    const QVariantMap &premier = e.contrats.first();
    EXPECT_EQ(premier.value(QStringLiteral("Du")).toString(), QStringLiteral("02/05/2023"));
    EXPECT_EQ(premier.value(QStringLiteral("Enseigne")).toString(), QStringLiteral("Inconnu"));
    EXPECT_EQ(premier.value(QStringLiteral("Emploi")).toString(), QStringLiteral("Artiste"));
    EXPECT_EQ(premier.value(QStringLiteral("CP")).toString(), QStringLiteral(""));
    EXPECT_EQ(premier.value(QStringLiteral("Heures")).toInt(), 144);
    EXPECT_DOUBLE_EQ(premier.value(QStringLiteral("Salaire brut")).toDouble(), 123.45);
    EXPECT_EQ(premier.value(QStringLiteral("Du SQLite")).toString(), QStringLiteral("2023-05-02 00:00:00.000"));
}

TEST_F(CongesDossier, WhichContractsCount)
{
    // A contract paired with whether its days should enter the estimate.
    struct Cas {
        Contrat contrat;
        bool compte;
    };
    // A contract counts only if it lies wholly inside the leave year; both bounds are inclusive.
    // Types 4, 100, 101 and 102 are excluded, while 103 and 2 count. Zero effectue, zero conges,
    // or a missing employer or job also drop it.
    const Cas cas[] = {
        {{.debut = QDate(2024, 3, 25), .fin = QDate(2024, 4, 3), .jours = 1}, false},  // across two leave years
        {{.debut = QDate(2024, 3, 20), .fin = QDate(2024, 3, 31), .jours = 2}, true},  // ends on the last day
        {{.debut = QDate(2023, 4, 1), .fin = QDate(2023, 4, 1), .jours = 4}, true},    // starts on the first day
        {{.debut = QDate(2023, 5, 1), .jours = 8, .type = 4}, false},
        {{.debut = QDate(2023, 5, 2), .jours = 8, .type = 100}, false},
        {{.debut = QDate(2023, 5, 3), .jours = 8, .type = 101}, false},
        {{.debut = QDate(2023, 5, 4), .jours = 8, .type = 102}, false},
        {{.debut = QDate(2023, 5, 5), .jours = 16, .type = 103}, true},
        {{.debut = QDate(2023, 5, 6), .jours = 8, .type = 2}, true},
        {{.debut = QDate(2023, 5, 7), .jours = 8, .effectue = 0}, false},
        {{.debut = QDate(2023, 5, 8), .jours = 8, .conges = 0}, false},
        {{.debut = QDate(2023, 5, 9), .jours = 8, .employeur = 99}, false},  // employer gone
        {{.debut = QDate(2023, 5, 10), .jours = 8, .emploi = 99}, false},    // job gone
    };
    // Sums days of counted cases only: 2 + 4 + 16 + 8 = 30, from four contracts.
    int attendu = 0;
    for (const Cas &c : cas) {
        Contrat contrat = c.contrat;
        // The same gross on every contract makes the total check independent of which ones count.
        contrat.brut = 100.60;
        ajoute(dossier, contrat);
        if (c.compte)
            attendu += contrat.jours;
    }
    const conges::Estimation e = estimation();
    EXPECT_EQ(e.joursRetenus, attendu);
    EXPECT_EQ(e.contrats.size(), 4);
    EXPECT_EQ(e.brutTotal, 400);  // 100.60 four times, cents dropped contract by contract
    // In start order.
    EXPECT_EQ(e.contrats.first().value(QStringLiteral("Du")).toString(), QStringLiteral("01/04/2023"));
    // The first row is the contract starting 1 April 2023. The last row is the one ending 31 March
    // 2024, which started latest among those counted.
    EXPECT_EQ(e.contrats.last().value(QStringLiteral("Au")).toString(), QStringLiteral("31/03/2024"));

    // The next leave year holds none of them.
    EXPECT_EQ(estimation(QDate(2024, 4, 1)).contrats.size(), 0);
    // Chosen dates; a start after the end matches nothing.
    const conges::Estimation periode =
        conges::congesSpectacles(path, QStringLiteral("PERIODE"), QDate(2023, 5, 5), QDate(2023, 5, 6));
    // Only the type 103 and type 2 contracts start on 5 and 6 May: 16 + 8 = 24. The periode echoes
    // the chosen bounds.
    EXPECT_EQ(periode.joursRetenus, 24);
    EXPECT_EQ(periode.periode, (conges::Periode{QDate(2023, 5, 5), QDate(2023, 5, 6)}));
    // Reversed bounds, an unknown mode and an empty path each yield no contracts rather than an
    // error.
    EXPECT_TRUE(conges::congesSpectacles(path, QStringLiteral("PERIODE"), QDate(2023, 5, 6), QDate(2023, 5, 5))
                    .contrats.isEmpty());
    EXPECT_TRUE(conges::congesSpectacles(path, QStringLiteral("AUTRE"), QDate(2023, 1, 1), QDate(2024, 1, 1))
                    .contrats.isEmpty());
    EXPECT_TRUE(conges::congesSpectacles(QString(), QStringLiteral("COMPLET"), {}, {}).contrats.isEmpty());
}

TEST_F(CongesDossier, ContractsWithoutDaysLeaveTheGridEmpty)
{
    // The contract is still listed, but with no days there is nothing to compute.
    ajoute(dossier, {.debut = QDate(2023, 6, 1), .brut = 1000, .jours = 0});
    const conges::Estimation e = estimation();
    EXPECT_EQ(e.contrats.size(), 1);
    EXPECT_FALSE(e.calculee);
    const QList<LabelValueRow> grille = conges::grilleStatistiques(e);
    ASSERT_EQ(grille.size(), 7);
    for (const LabelValueRow &row : grille)
        EXPECT_EQ(row.texte(), QStringLiteral("")) << row.libelle.toStdString();
    // With calculee false, the grid matches grilleVide: all seven labels kept, every value blank.
    EXPECT_EQ(grille, conges::grilleVide());
}

TEST_F(CongesDossier, Report)
{
    // Totals become 123 + 1500 = 1623 and 12 + 1 = 13 days.
    ajoute(dossier, {.debut = QDate(2023, 5, 2), .fin = QDate(2023, 5, 20), .heures = 144, .brut = 123.45, .jours = 12});
    ajoute(dossier, {.debut = QDate(2023, 6, 1), .heures = 12, .brut = 1500, .jours = 1});
    const conges::Estimation e = estimation();
    QList<QVariantMap> lignes = e.contrats;
    // Reversing shows that compteRendu prints contract lines in the order given: the June contract
    // comes before the May one below.
    std::reverse(lignes.begin(), lignes.end());  // the grid's order, whatever it is
    TextView v;
    conges::compteRendu(v, e.periode, conges::grilleStatistiques(e), lignes, true, true);
    const QString texte = v.plainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Congés Spectacles\nDu 01/04/2023 au 31/03/2024\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Compte rendu\n\nSalaires bruts\t%1\nJournées retenues\t13\n")
                                   .arg(Functions::montantEnEuros(1623))))
        << texte.toStdString();
    // Contract lines keep cents (123.45) even though the totals above drop them.
    EXPECT_TRUE(texte.contains(QStringLiteral("Liste des contrats\n\n01/06/2023 au 01/06/2023\t\tInconnu\n"
                                              "Artiste\t12 heure(s)\t1 jour(s)\tsalaire brut: 1500 €\n"
                                              "02/05/2023 au 20/05/2023\t\tInconnu\n"
                                              "Artiste\t144 heure(s)\t12 jour(s)\tsalaire brut: 123.45 €\n")))
        << texte.toStdString();

    TextView vide;
    // The two flags gate the report section and the contract list; with both false only the
    // heading and period remain.
    conges::compteRendu(vide, e.periode, conges::grilleStatistiques(e), lignes, false, false);
    EXPECT_FALSE(vide.plainText().contains(QStringLiteral("Compte rendu")));
    EXPECT_FALSE(vide.plainText().contains(QStringLiteral("Liste")));
    // Taken from the full report v: its last block is a contract line with three tab stops, the
    // first right-aligned at 250.
    const QList<QTextOption::Tab> stops = v.document()->lastBlock().blockFormat().tabPositions();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops[0].type, QTextOption::RightTab);
    EXPECT_EQ(stops[0].position, 250);
}

TEST_F(CongesDossier, PaymentsHistory)
{
    using versements::save;
    // "234.567" is stored rounded to cents, as 234.57.
    EXPECT_TRUE(save(path, QStringLiteral("ajout"), 0, QDate(2024, 5, 2), QStringLiteral("234.567"), true).ecrit);
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT ch_montant FROM congeshistorique;")), 234.57);
    // A French-formatted amount with a space, a comma and a euro sign is accepted, and so is an
    // empty amount.
    EXPECT_TRUE(save(path, QStringLiteral("ajout"), 0, QDate(2023, 5, 2), QStringLiteral("1 234,56 €"), false).ecrit);
    EXPECT_TRUE(save(path, QStringLiteral("ajout"), 0, QDate(2025, 5, 2), QStringLiteral(""), false).ecrit);

    CongesVersements lecture(path);
    const auto dates = [&lecture](const QString &sens) {
        QStringList list;
        for (const QVariantMap &row : lecture.listeLesVersements(sens))
            list << row.value(QStringLiteral("Date")).toString();
        return list;
    };
    const QStringList croissant{QStringLiteral("02/05/2023"), QStringLiteral("02/05/2024"), QStringLiteral("02/05/2025")};
    QStringList decroissant = croissant;
    std::reverse(decroissant.begin(), decroissant.end());
    EXPECT_EQ(dates(QStringLiteral("ASC")), croissant);
    EXPECT_EQ(dates(QStringLiteral("DESC")), decroissant);
    // A direction other than ASC or DESC falls back to ascending.
    EXPECT_EQ(dates(QStringLiteral("ORDER")), croissant);
    // With no argument the direction comes from this preference. It is set back to ASC afterwards
    // so later reads are unaffected.
    prefs::writeText(QStringLiteral("CongesHistorique_Sens"), QStringLiteral("DESC"));
    EXPECT_EQ(lecture.listeLesVersements().first().value(QStringLiteral("Date")).toString(),
              QStringLiteral("02/05/2025"));
    prefs::writeText(QStringLiteral("CongesHistorique_Sens"), QStringLiteral("ASC"));

    // An amount read back from the list and saved unchanged keeps its cents.
    const QVariantMap row = lecture.listeLesVersements(QStringLiteral("ASC")).at(1);
    const int id = row.value(QStringLiteral("Id")).toInt();
    EXPECT_EQ(row.value(QStringLiteral("Date SQLite")).toString(), QStringLiteral("2024-05-02 00:00:00.000"));
    EXPECT_EQ(row.value(QStringLiteral("Encaissé")).toInt(), 1);
    // Turning the stored double back into text and saving it as "modif" updates that row without
    // losing cents.
    EXPECT_TRUE(save(path, QStringLiteral("modif"), id, QDate(2024, 5, 3),
                     QString::number(row.value(QStringLiteral("Montant")).toDouble()), true)
                    .ecrit);
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT ch_montant FROM congeshistorique WHERE ch_id = ?;"),
                                          {id}),
                     234.57);

    // Only 1 maps to 0; both 0 and 7 give 1.
    EXPECT_EQ(versements::basculeEncaisse(path, id, 1), 0);
    EXPECT_EQ(versements::basculeEncaisse(path, id, 0), 1);
    EXPECT_EQ(versements::basculeEncaisse(path, id, 7), 1);

    // Text that is not a number is refused with a titled message, and nothing is written.
    const versements::Resultat refus = save(path, QStringLiteral("ajout"), 0, QDate(2024, 1, 1), QStringLiteral("12a"), true);
    EXPECT_FALSE(refus.ecrit);
    EXPECT_EQ(refus.titre, QStringLiteral("Gestion des versements"));
    EXPECT_EQ(refus.message, QStringLiteral("« Montant » doit être un nombre."));
    EXPECT_EQ(save(QString(), QStringLiteral("ajout"), 0, QDate(2024, 1, 1), QStringLiteral("1"), true).message,
              QStringLiteral(
                  "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un."));
    // An empty mode writes nothing either.
    EXPECT_FALSE(save(path, QString(), 0, QDate(2024, 1, 1), QStringLiteral("1"), true).ecrit);
    // Still three rows: the refusals added none, and "modif" updated in place.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM congeshistorique;")), 3);

    // Two of the three payments are deleted, so one remains until the table is emptied by hand.
    EXPECT_TRUE(versements::deleteSelectedItems(path, {id, id + 1}));
    EXPECT_EQ(lecture.listeLesVersements(QStringLiteral("ASC")).size(), 1);
    dossier.exec(QStringLiteral("DELETE FROM congeshistorique;"));
    EXPECT_TRUE(lecture.listeLesVersements(QStringLiteral("ASC")).isEmpty());
}
