/*
 * Exercises the tax statement. Each test fills a dossier through DossierTaxes, opens a Fiscalite
 * on its path and runs declarationFiscale with a ReglagesFiscalite. It then reads back the grids
 * that call filled: summary stats, neighbouring rights, contract list, employer totals, bar plot
 * and self-employed block. One Fiscalite is reused across several settings, and each call replaces
 * what the previous one computed, including maxNets and the bars; dossier changes made between
 * calls are seen by the next call. The last tests cover the printed report, the hand-off to the
 * contracts screen and the settings loaded from preferences.
 */
#include "taxes/Fiscalite.h"

#include "DossierTaxes.h"
#include "QtPrinters.h"

#include "base/Functions.h"
#include "base/Settings.h"
#include "base/TextView.h"
#include "rules/RVTMAutoEntrepreneur.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fixed "today" for the settings helpers, so period indexes resolve to the same years whatever the
// real date: index 0 is 2014 and index 1 is 2013.
const QDate mi2014(2014, 6, 15);

// Returns the text of the first stats row carrying the label. The "<absent>" marker matches no
// expectation in these tests, so a missing label fails the comparison instead of passing as an
// empty string.
QString stat(const Fiscalite &f, const QString &label)
{
    for (const LabelValueRow &row : f.dataSourceStats())
        if (row.libelle == label)
            return row.texte();
    return QStringLiteral("<absent>");
}

// Settings for one of the year entries of the period pop-up. The index counts back from the year
// of aujourdhui, so annee(2) with mi2014 states 2012.
ReglagesFiscalite annee(int index, const QDate &aujourdhui = mi2014)
{
    ReglagesFiscalite r;
    r.indexPeriode = index;
    r.aujourdhui = aujourdhui;
    return r;
}

// Index 6 selects the seventh pop-up entry, "Période définie", which is bounded by du and au.
ReglagesFiscalite periode(const QDate &du, const QDate &au, const QDate &aujourdhui = mi2014)
{
    ReglagesFiscalite r = annee(6, aujourdhui);
    r.du = du;
    r.au = au;
    return r;
}

// Formats through the same Functions helper the statement uses, so expected amounts carry the same
// currency formatting.
QString euros(double v) { return Functions::montantEnEuros(v); }

} // namespace

TEST(Fiscalite, PopUpTitlesAndPlaceholderGrids)
{
    // From 5 March 2024, six year entries run from 2024 down to 2019, followed by the defined
    // period that periode() picks with index 6.
    EXPECT_EQ(Fiscalite::initialisePeriodes(QDate(2024, 3, 5)),
              (QStringList{"Revenus de 2024", "Revenus de 2023", "Revenus de 2022", "Revenus de 2021",
                           "Revenus de 2020", "Revenus de 2019", "Période définie"}));
    QStringList labels;
    // Placeholder rows, used before any computation, keep their labels but carry empty text.
    for (const LabelValueRow &row : Fiscalite::grilleStatsVide()) {
        labels << row.libelle;
        EXPECT_EQ(row.texte(), QStringLiteral(""));
    }
    // The placeholder order puts distance before the three benefit rows; the computed grid in
    // AYearWithoutRecords orders them differently.
    EXPECT_EQ(labels, (QStringList{"Du", "Au", "Journées", "Heures", "Net Imp.", "Montant frais", "Dist. parcourue",
                                   "Pôle Emploi", "Congés Spectacles", "IJ Sécurité Sociale"}));
    // The placeholder rights grid lists six bodies and holds the raw integer 0, while computed
    // grids hold formatted euro strings.
    const QList<QVariantMap> dv = Fiscalite::grilleDroitsVoisinsVide();
    ASSERT_EQ(dv.size(), 6);
    EXPECT_EQ(dv[5].value("Organisme").toString(), QStringLiteral("Spré"));
    EXPECT_EQ(dv[5].value("Montant"), QVariant(0));
}

TEST(Fiscalite, NoFileComputesNothing)
{
    Fiscalite f;
    // Without a file, declarationFiscale returns false and the stats keep their placeholder rows,
    // so "Du" reads empty rather than "<absent>".
    EXPECT_FALSE(f.declarationFiscale(annee(0)));
    EXPECT_EQ(stat(f, "Du"), QStringLiteral(""));
}

TEST(Fiscalite, AYearWithoutRecords)
{
    DossierTaxes d;
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(annee(1)));
    // A year entry reports "COMPLET", while the defined period reports "PERIODE".
    EXPECT_EQ(f.typePeriode(), QStringLiteral("COMPLET"));
    // In the computed order, IJ Sécurité Sociale comes before Pôle Emploi and the distance moves
    // last, unlike the placeholder grid. With no contracts, Du and Au span the whole year.
    const QStringList expected = {"Du",          "01/01/2013", "Au",          "31/12/2013", "Journées", "0",
                                  "Heures",      "0",          "Net Imp.",    euros(0),     "Montant frais", euros(0),
                                  "IJ Sécurité Sociale", euros(0), "Pôle Emploi", euros(0), "Congés Spectacles", euros(0),
                                  "Dist. parcourue", Functions::nombre(0, 2) + " km"};
    QStringList got;
    for (const LabelValueRow &row : f.dataSourceStats())
        got << row.libelle << row.texte();
    EXPECT_EQ(got, expected);

    // Every collecting body of the dossier, three empty rows, then the mileage allowance.
    const QList<QVariantMap> &dv = f.dataSourceDroitsVoisins();
    // Eight bodies from the dossier's table, three blank spacer rows and one mileage row make 12.
    ASSERT_EQ(dv.size(), 8 + 3 + 1);
    const QStringList bodies = {"Adami", "Agessa", "SACD", "Sacem", "Scpp", "Spedidam", "Sppf", "Spré"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(dv[i].value("Organisme").toString(), bodies[i]);
        EXPECT_EQ(dv[i].value("Montant").toString(), euros(0));
    }
    for (int i = 8; i < 11; ++i) {
        EXPECT_EQ(dv[i].value("Organisme").toString(), QStringLiteral(""));
        EXPECT_EQ(dv[i].value("Montant").toString(), QStringLiteral(""));
    }
    EXPECT_EQ(dv[11].value("Organisme").toString(), QStringLiteral("Frais réels (km)"));
    EXPECT_EQ(dv[11].value("Montant").toString(), euros(0));
    // With nothing to list, the contract list and employer totals are empty and maxNets is 0.
    EXPECT_TRUE(f.dataSource().isEmpty());
    EXPECT_TRUE(f.dataSourceTotaux().isEmpty());
    EXPECT_EQ(f.maxNets(), 0);
}

TEST(Fiscalite, CashInYearForPayDatesForTheRest)
{
    DossierTaxes d;
    const int e = d.employeur("Théâtre");
    // Worked in December 2013, cashed in 2014: pay of 2014.
    d.contrat({.employeur = e, .debut = QDate(2013, 12, 20), .fin = QDate(2013, 12, 22), .net = 300, .jours = 3,
               .heures = 36, .encaissement = 2014});
    d.contrat({.employeur = e, .debut = QDate(2014, 3, 1), .fin = QDate(2014, 3, 1), .net = 100, .jours = 1,
               .heures = 12});
    // Planned contracts never count.
    d.contrat({.employeur = e, .debut = QDate(2014, 4, 1), .fin = QDate(2014, 4, 1), .net = 999, .effectue = 0});
    d.frais(2, 40, QDate(2013, 12, 31));
    d.frais(2, 15.5, QDate(2014, 1, 1));
    d.frais(1, 120, QDate(2014, 12, 31));
    d.assedic(QDate(2013, 12, 31), 1000);
    d.assedic(QDate(2014, 2, 10), 250.25);
    d.conges(QDate(2014, 5, 5), 80, 0);
    d.conges(QDate(2014, 6, 5), 20, 1);

    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(annee(0)));
    // Net pay follows the year it was cashed. 2014 holds the December 2013 contract (3 days, 36 h,
    // 300) plus the March one (1 day, 12 h, 100), giving 4, 48 and 400; the planned 999 contract
    // is left out.
    EXPECT_EQ(stat(f, "Journées"), QStringLiteral("4"));
    EXPECT_EQ(stat(f, "Heures"), QStringLiteral("48"));
    EXPECT_EQ(stat(f, "Net Imp."), euros(400));
    // Expenses and benefits follow their own dates. Category 2 gives the amount (15.5 of 2014, not
    // the 40 of 2013) and category 1 gives the distance (120 km). Only the 250.25 of 2014 counts
    // for Pôle Emploi, and both paid-leave entries count, 80 + 20 = 100, whatever their third
    // argument.
    EXPECT_EQ(stat(f, "Montant frais"), euros(15.5));
    EXPECT_EQ(stat(f, "Dist. parcourue"), Functions::nombre(120, 2) + " km");
    EXPECT_EQ(stat(f, "Pôle Emploi"), euros(250.25));
    EXPECT_EQ(stat(f, "Congés Spectacles"), euros(100));
    // "Au": the last listed contract's end.
    EXPECT_EQ(stat(f, "Au"), QStringLiteral("01/03/2014"));
    // The list holds the two done contracts cashed in 2014, with the December one first.
    ASSERT_EQ(f.dataSource().size(), 2);
    EXPECT_EQ(f.dataSource()[0].value("Du").toString(), QStringLiteral("20/12/2013"));

    // The previous year: the December contract is not there.
    ASSERT_TRUE(f.declarationFiscale(annee(1)));
    EXPECT_EQ(stat(f, "Journées"), QStringLiteral("0"));
    EXPECT_EQ(stat(f, "Montant frais"), euros(40));
    // With no contract in 2013, Au falls back to the year's last day.
    EXPECT_EQ(stat(f, "Au"), QStringLiteral("31/12/2013"));
}

TEST(Fiscalite, AContractEndingNextYearShowsItsEnd)
{
    DossierTaxes d;
    d.contrat({.debut = QDate(2013, 12, 30), .fin = QDate(2014, 1, 3), .net = 10, .encaissement = 2013});
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(annee(1)));
    // Au can run past the statement's year: the contract cashed in 2013 ends on 3 January 2014.
    EXPECT_EQ(stat(f, "Au"), QStringLiteral("03/01/2014"));
}

TEST(Fiscalite, DefinedPeriodCountsWholeContractsAndBothEnds)
{
    DossierTaxes d;
    d.contrat({.debut = QDate(2014, 2, 28), .fin = QDate(2014, 3, 2), .net = 500});  // starts before
    d.contrat({.debut = QDate(2014, 3, 1), .fin = QDate(2014, 3, 31), .net = 200, .jours = 2, .heures = 20,
               .encaissement = 2015});
    d.contrat({.debut = QDate(2014, 3, 30), .fin = QDate(2014, 4, 1), .net = 700});  // ends after
    d.frais(2, 9, QDate(2014, 3, 31));
    d.frais(2, 90, QDate(2014, 4, 1));
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(periode(QDate(2014, 3, 1), QDate(2014, 3, 31))));
    EXPECT_EQ(f.typePeriode(), QStringLiteral("PERIODE"));
    // In a defined period, only contracts lying wholly between du and au count, and the cashing
    // year plays no part. The 500 and 700 contracts straddle a bound and are dropped, while the
    // 200 one cashed in 2015 is kept. The expense dated on au counts; the 90 of 1 April does not.
    EXPECT_EQ(stat(f, "Du"), QStringLiteral("01/03/2014"));
    EXPECT_EQ(stat(f, "Journées"), QStringLiteral("2"));
    EXPECT_EQ(stat(f, "Net Imp."), euros(200));
    EXPECT_EQ(stat(f, "Montant frais"), euros(9));

    // A start after the end finds nothing.
    ASSERT_TRUE(f.declarationFiscale(periode(QDate(2014, 4, 1), QDate(2014, 3, 1))));
    // Reversed bounds find no contract, and Au then shows the period's au as given.
    EXPECT_EQ(stat(f, "Journées"), QStringLiteral("0"));
    EXPECT_EQ(stat(f, "Au"), QStringLiteral("01/03/2014"));
}

TEST(Fiscalite, RoundingOnlyOnEachNetPayAndTheSicknessBenefits)
{
    DossierTaxes d;
    const int e = d.employeur("Cirque");
    d.contrat({.employeur = e, .debut = QDate(2014, 1, 10), .fin = QDate(2014, 1, 10), .net = 1234.50});
    d.contrat({.employeur = e, .debut = QDate(2014, 2, 10), .fin = QDate(2014, 2, 10), .net = 99.49});
    d.securiteSociale(QDate(2014, 5, 1), 60.25);
    d.securiteSociale(QDate(2014, 5, 10), 40.25);
    d.frais(2, 10.5, QDate(2014, 5, 1));
    ReglagesFiscalite r = annee(0);
    r.arrondir = true;
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(r));
    // 1234.50 rounds to 1235 and 99.49 to 99, so the net total is 1334. The sickness benefits are
    // rounded as a sum, 60.25 + 40.25 = 100.5 → 101, not 60 + 40 = 100. Expenses stay as typed at
    // 10.5.
    EXPECT_EQ(stat(f, "Net Imp."), euros(1334));
    EXPECT_EQ(stat(f, "IJ Sécurité Sociale"), euros(101));
    EXPECT_EQ(stat(f, "Montant frais"), euros(10.5));
    ASSERT_EQ(f.dataSourceTotaux().size(), 1);
    // The employer total keeps the unrounded 1333.99 even with rounding on.
    EXPECT_DOUBLE_EQ(f.dataSourceTotaux()[0].value("Montants").toDouble(), 1333.99);

    r.arrondir = false;
    ASSERT_TRUE(f.declarationFiscale(r));
    EXPECT_EQ(stat(f, "Net Imp."), euros(1333.99));
    EXPECT_EQ(stat(f, "IJ Sécurité Sociale"), euros(100.5));
}

TEST(Fiscalite, LongTermIllnessPeriodsAreLeftOut)
{
    DossierTaxes d;
    d.securiteSociale(QDate(2014, 2, 1), 100);
    d.securiteSociale(QDate(2014, 3, 1), 50, 1);
    d.securiteSociale(QDate(2013, 12, 31), 70);
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(annee(0)));
    // Only the 100 counts: the entry flagged 1 as a long-term illness period is left out, and the
    // 2013 one lies outside the year.
    EXPECT_EQ(stat(f, "IJ Sécurité Sociale"), euros(100));
}

TEST(Fiscalite, PrimeEmploiAndSelfEmployedOnly)
{
    DossierTaxes d;
    const int e = d.employeur("Salle");
    d.contrat({.employeur = e, .debut = QDate(2014, 1, 1), .fin = QDate(2014, 1, 1), .net = 100, .jours = 1,
               .heures = 12, .type = 1});
    d.contrat({.employeur = e, .debut = QDate(2014, 2, 1), .fin = QDate(2014, 2, 1), .net = 40, .jours = 1,
               .heures = 3, .type = 102});
    d.contrat({.employeur = e, .debut = QDate(2014, 3, 1), .fin = QDate(2014, 3, 1), .net = 60, .jours = 2,
               .heures = 5, .type = 103});
    d.frais(2, 11, QDate(2014, 2, 2));
    d.assedic(QDate(2014, 2, 2), 22);

    ReglagesFiscalite r = annee(0);
    r.primeEmploi = true;
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(r));
    // Prime emploi empties the hours stat, while the employer totals still sum all 12 + 3 + 5 = 20
    // hours.
    EXPECT_EQ(stat(f, "Heures"), QStringLiteral("0"));
    EXPECT_EQ(f.dataSourceTotaux()[0].value("Heures").toString(), QStringLiteral("20"));

    r.primeEmploi = false;
    r.aeOnly = true;
    ASSERT_TRUE(f.declarationFiscale(r));
    // With aeOnly, only the type 102 and 103 contracts remain: 1 + 2 days, 3 + 5 hours and 40 + 60
    // net. The type 1 contract is dropped, while expense and Pôle Emploi amounts are kept.
    EXPECT_EQ(stat(f, "Journées"), QStringLiteral("3"));
    EXPECT_EQ(stat(f, "Heures"), QStringLiteral("8"));
    EXPECT_EQ(stat(f, "Net Imp."), euros(100));
    EXPECT_EQ(stat(f, "Montant frais"), euros(11));
    EXPECT_EQ(stat(f, "Pôle Emploi"), euros(22));
    EXPECT_EQ(f.dataSource().size(), 2);
    EXPECT_EQ(f.dataSourceTotaux()[0].value("Heures").toString(), QStringLiteral("8"));
}

TEST(Fiscalite, ContractRowsBarsAndEmployerTotals)
{
    DossierTaxes d;
    const int a = d.employeur("Alpha", "69001");
    const int b = d.employeur("Bravo", "13001");
    // Same name with another postal code.
    const int b2 = d.employeur("Bravo", "13002");  // same name: one row
    d.contrat({.employeur = b, .debut = QDate(2014, 2, 1), .fin = QDate(2014, 2, 2), .net = 1000, .jours = 2,
               .heures = 16, .pas = 7.5});
    d.contrat({.employeur = a, .debut = QDate(2014, 1, 5), .fin = QDate(2014, 1, 5), .net = 1499.50, .jours = 1,
               .heures = 8});
    d.contrat({.employeur = b2, .debut = QDate(2014, 3, 1), .fin = QDate(2014, 3, 1), .net = 200, .jours = 1,
               .heures = 4, .pas = 10});
    // Without a job row: in its employer's totals, not listed.
    d.contrat({.employeur = a, .debut = QDate(2014, 4, 1), .fin = QDate(2014, 4, 1), .net = 50, .emploi = 99});

    ReglagesFiscalite r = annee(0);
    r.arrondir = true;
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(r));
    const QList<QVariantMap> &rows = f.dataSource();
    // Three listed rows, ordered here by start date, with nets rounded: 1499.50 shows as 1500.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("Du").toString(), QStringLiteral("05/01/2014"));
    // Each row also carries the start in SQLite text form alongside the display date.
    EXPECT_EQ(rows[0].value("Du SQLite").toString(), QStringLiteral("2014-01-05 00:00:00.000"));
    EXPECT_EQ(rows[0].value("Au").toString(), QStringLiteral("05/01/2014"));
    EXPECT_EQ(rows[0].value("Net imposable").toDouble(), 1500);
    EXPECT_EQ(rows[0].value("CP").toString(), QStringLiteral("69001"));
    EXPECT_EQ(rows[0].value("Enseigne").toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(rows[0].value("Jours").toString(), QStringLiteral("1"));
    EXPECT_EQ(rows[0].value("Heures").toString(), QStringLiteral("8"));
    // The job label of these test contracts reads "Artiste".
    EXPECT_EQ(rows[0].value("Emploi").toString(), QStringLiteral("Artiste"));
    EXPECT_EQ(stat(f, "Journées"), QStringLiteral("4"));
    // Au is the March end of the last listed contract, not the end of the unlisted April contract.
    EXPECT_EQ(stat(f, "Au"), QStringLiteral("01/03/2014"));

    const QList<BarPlotRecord> &bars = f.dsGraphNets();
    ASSERT_EQ(bars.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bars[i].position, i * 10.0);
    EXPECT_EQ(bars[0].height, 1500);
    EXPECT_EQ(bars[0].category, QStringLiteral("Alpha"));
    EXPECT_EQ(bars[0].colour, QColor(Qt::white));
    // maxNets takes the largest net unrounded, while the bar heights are rounded.
    EXPECT_DOUBLE_EQ(f.maxNets(), 1499.50);  // unrounded

    const QList<QVariantMap> &totals = f.dataSourceTotaux();
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].value("Employeurs").toString(), QStringLiteral("Alpha"));
    // Alpha sums 1499.50 with the 50 of the unlisted contract, unrounded.
    EXPECT_DOUBLE_EQ(totals[0].value("Montants").toDouble(), 1549.50);
    EXPECT_EQ(totals[0].value("PAS").toDouble(), 0);
    EXPECT_EQ(totals[1].value("Employeurs").toString(), QStringLiteral("Bravo"));
    EXPECT_EQ(totals[1].value("Heures").toString(), QStringLiteral("20"));
    // Bravo merges both postal codes by name: 1000 + 200 net and 16 + 4 hours.
    EXPECT_DOUBLE_EQ(totals[1].value("Montants").toDouble(), 1200);
    // PAS is applied as a percentage of each net: 1000 × 7.5 % + 200 × 10 % = 75 + 20 = 95.
    EXPECT_DOUBLE_EQ(totals[1].value("PAS").toDouble(), 95);

    // The stored column orders apply after the computation.
    r.triTotaux = {{QStringLiteral("Montants"), false}};
    r.triListe = {{QStringLiteral("Du"), false}};
    ASSERT_TRUE(f.declarationFiscale(r));
    // Amounts descending puts Alpha (1549.50) ahead of Bravo (1200), and start dates descending
    // reverse the contract list.
    EXPECT_EQ(f.dataSourceTotaux()[0].value("Employeurs").toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(f.dataSource()[0].value("Du").toString(), QStringLiteral("01/03/2014"));
    EXPECT_EQ(f.dataSource()[2].value("Du").toString(), QStringLiteral("05/01/2014"));

    // A year whose largest contract is smaller: the axis follows it down.
    d.contrat({.debut = QDate(2013, 5, 1), .fin = QDate(2013, 5, 1), .net = 800});
    ASSERT_TRUE(f.declarationFiscale(annee(1)));
    // maxNets is recomputed on each call: 800 for 2013, and 0 for 2012, which has no contract.
    EXPECT_EQ(f.maxNets(), 800);
    ASSERT_TRUE(f.declarationFiscale(annee(2)));
    EXPECT_EQ(f.maxNets(), 0);
    EXPECT_TRUE(f.dsGraphNets().isEmpty());
}

TEST(Fiscalite, NeighbouringRightsByBodyNameInAnyBodyOrder)
{
    DossierTaxes d;
    // An older dossier: the six first bodies in another order, more after them.
    d.dossier.exec(QStringLiteral("DELETE FROM droitsvoisinsorganismes;"));
    d.dossier.exec(QStringLiteral("INSERT INTO droitsvoisinsorganismes (dvo_id, dvo_nom) VALUES (1, 'Adami'), "
                                  "(2, 'Sacem'), (3, 'Scpp'), (4, 'Spedidam'), (5, 'Sppf'), (6, 'Spré'), (7, 'Agessa');"));
    // Sacem here is id 2 and Agessa id 7, unlike the new dossier's table; the amounts still land
    // on the row bearing each body's name.
    d.droitsVoisins(2, QDate(2014, 1, 1), 100);
    d.droitsVoisins(2, QDate(2014, 12, 31), 23.45);
    d.droitsVoisins(7, QDate(2014, 6, 1), 10);
    d.droitsVoisins(7, QDate(2013, 12, 31), 1000);
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(annee(0)));
    const QList<QVariantMap> &dv = f.dataSourceDroitsVoisins();
    // Seven bodies of this dossier, three blank rows and the mileage row; rows follow the
    // dossier's body ids.
    ASSERT_EQ(dv.size(), 7 + 3 + 1);
    EXPECT_EQ(dv[1].value("Organisme").toString(), QStringLiteral("Sacem"));
    // Both ends of the year count: 100 on 1 January and 23.45 on 31 December.
    EXPECT_EQ(dv[1].value("Montant").toString(), euros(123.45));
    EXPECT_EQ(dv[6].value("Organisme").toString(), QStringLiteral("Agessa"));
    // Agessa's 1000 of 2013 stays out of the 2014 statement.
    EXPECT_EQ(dv[6].value("Montant").toString(), euros(10));

    ASSERT_TRUE(f.declarationFiscale(periode(QDate(2013, 12, 31), QDate(2014, 1, 1))));
    // The two-day period keeps Sacem's 100 of 1 January and Agessa's 1000 of 31 December, so both
    // bounds are inclusive for rights.
    EXPECT_EQ(f.dataSourceDroitsVoisins()[1].value("Montant").toString(), euros(100));
    EXPECT_EQ(f.dataSourceDroitsVoisins()[6].value("Montant").toString(), euros(1000));
}

TEST(Fiscalite, MileageAllowanceOfTheStartYear)
{
    DossierTaxes d;
    // Vehicle type 1, power 5. The 4000 km recorded under category 1 give 2172 from the 2014
    // scale.
    d.vehicule(1, 5);
    d.frais(1, 4000, QDate(2014, 3, 1));
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(annee(0)));
    EXPECT_TRUE(f.baremeDisponible());
    EXPECT_DOUBLE_EQ(f.fraisReels(), 2172);
    EXPECT_EQ(f.dataSourceDroitsVoisins().last().value("Montant").toString(), euros(2172));

    // A year without a scale says so instead of showing a computed 0.
    ASSERT_TRUE(f.declarationFiscale(annee(0, QDate(2016, 6, 1))));
    EXPECT_FALSE(f.baremeDisponible());
    EXPECT_EQ(f.fraisReels(), 0);
    EXPECT_EQ(f.dataSourceDroitsVoisins().last().value("Montant").toString(),
              QStringLiteral("Barème kilométrique 2016 non disponible"));
    // Printed, the sentence runs on after its label, a space apart.
    TextView printed;
    // The first flag alone selects the summary section.
    f.composeRapport(printed, {true, false, false});
    EXPECT_TRUE(printed.plainText().contains(
        QStringLiteral("\nFrais réels (km) \tBarème kilométrique 2016 non disponible\n")));
    // A defined period takes the scale of its start year, 2011, even though it runs into 2014.
    ASSERT_TRUE(f.declarationFiscale(periode(QDate(2011, 12, 1), QDate(2014, 12, 31))));
    EXPECT_EQ(f.dataSourceDroitsVoisins().last().value("Montant").toString(),
              QStringLiteral("Barème kilométrique 2011 non disponible"));

    // An unknown vehicle gives nothing, without failing.
    for (auto [type, power] : {std::pair{4, 5}, std::pair{1, 8}}) {
        d.vehicule(type, power);
        ASSERT_TRUE(f.declarationFiscale(annee(0)));
        EXPECT_EQ(f.fraisReels(), 0);
        EXPECT_EQ(f.dataSourceDroitsVoisins().last().value("Montant").toString(), euros(0));
    }
}

TEST(Fiscalite, SelfEmployedBlockBounds)
{
    struct Case {
        QDate aujourdhui;
        int periode;
        QDate du, au;
    };
    const Case cases[] = {
        {QDate(2024, 1, 15), 0, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2024, 2, 10), 1, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 10), 1, QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 7, 4), 2, QDate(2024, 1, 1), QDate(2024, 3, 31)},
        {QDate(2024, 7, 4), 3, QDate(2024, 4, 1), QDate(2024, 6, 30)},
        {QDate(2024, 7, 4), 4, QDate(2024, 7, 1), QDate(2024, 9, 30)},
        {QDate(2024, 7, 4), 5, QDate(2024, 10, 1), QDate(2024, 12, 31)},
    };
    DossierTaxes d;
    Fiscalite f(d.path());
    for (const Case &c : cases) {
        ReglagesFiscalite r = annee(2, c.aujourdhui);
        r.aeLimiter = true;
        r.aePeriode = c.periode;
        ASSERT_TRUE(f.declarationFiscale(r));
        EXPECT_EQ(f.dateDebutPourLimiteAE(), c.du) << c.aujourdhui.toString(Qt::ISODate).toStdString() << " " << c.periode;
        EXPECT_EQ(f.dateFinPourLimiteAE(), c.au) << c.aujourdhui.toString(Qt::ISODate).toStdString() << " " << c.periode;
        // The rates year is the block's start year, so it is 2023 for December 2023.
        EXPECT_EQ(f.anneeDesTauxAE(), c.du.year());
    }
    // Limiter off: the statement's bounds, the current year's rates.
    ASSERT_TRUE(f.declarationFiscale(annee(2, QDate(2024, 7, 4))));
    // With the limiter off, the block uses the statement's year (2022 from annee(2) in 2024),
    // while the rates stay on today's year.
    EXPECT_EQ(f.dateDebutPourLimiteAE(), QDate(2022, 1, 1));
    EXPECT_EQ(f.dateFinPourLimiteAE(), QDate(2022, 12, 31));
    EXPECT_EQ(f.anneeDesTauxAE(), 2024);
}

TEST(Fiscalite, SelfEmployedBlockTurnoverAndContributions)
{
    DossierTaxes d;
    const QDate today(2024, 7, 4);
    // The type 101 contract of 31 March falls in the first quarter; the 5000 one crossing into
    // April is left out.
    d.contrat({.debut = QDate(2024, 3, 31), .fin = QDate(2024, 3, 31), .net = 1000, .type = 101});
    d.contrat({.debut = QDate(2024, 3, 30), .fin = QDate(2024, 4, 2), .net = 5000, .type = 101});  // crosses the quarter
    d.contrat({.debut = QDate(2024, 2, 1), .fin = QDate(2024, 2, 1), .net = 300, .type = 100});
    d.contrat({.debut = QDate(2024, 1, 10), .fin = QDate(2024, 1, 10), .net = 200, .type = 102});
    d.contrat({.debut = QDate(2024, 1, 11), .fin = QDate(2024, 1, 11), .net = 700, .type = 103});
    d.contrat({.debut = QDate(2024, 1, 12), .fin = QDate(2024, 1, 12), .net = 900, .type = 1});
    d.contrat({.debut = QDate(2024, 1, 13), .fin = QDate(2024, 1, 13), .net = 900, .type = 100, .effectue = 0});

    ReglagesFiscalite r = annee(0, today);
    r.aeLimiter = true;
    r.aePeriode = 2;
    r.aeOnly = true;    // ignored by the block
    r.arrondir = true;  // idem
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(r));
    // For Q1 2024, type 100 gives the 300 resale, 101 the 1000 commercial, 102 the 200
    // non-commercial and 103 the 700 liberal. The type 1 contract and the planned 900 count
    // nowhere.
    EXPECT_EQ(f.totalRevenusRevente(), 300);
    EXPECT_EQ(f.totalRevenusCommerciaux(), 1000);
    EXPECT_EQ(f.totalRevenusNonCommerciaux(), 200);
    EXPECT_EQ(f.totalRevenusActiviteLiberale(), 700);
    const QList<QVariantMap> &ae = f.dataSourceAE();
    // Four rows, with resale first and liberal activity last.
    ASSERT_EQ(ae.size(), 4);
    EXPECT_EQ(ae[0].value("Label").toString(), QStringLiteral("Achat Revente"));
    EXPECT_EQ(ae[3].value("Label").toString(), QStringLiteral("Activité libérale"));
    EXPECT_EQ(ae[3].value("Montant").toDouble(), 700);

    // The liberal activity adds nothing to the contributions; they are floored.
    RVTMAutoEntrepreneur calc;
    // Uses the dossier's own settings and the block's amounts, with no liberal amount passed.
    calc.setIsPrelevementLiberatoire(Functions::isPrelevementLiberatoireFromFile(d.path()));
    calc.setIsAlsace(Functions::isAlsaceWithFile(d.path()));
    calc.setIsMoselle(Functions::isMoselleWithFile(d.path()));
    calc.setIdCategoriePro(Functions::retrouveAECategorieProFromFile(d.path()));
    calc.setIdActivite(Functions::retrouveAEActiviteFromFile(d.path()));
    calc.setCaVentesDeMarchandisesBIC(300);
    calc.setCaPrestationsDeServicesBIC(1000);
    calc.setCaPrestationsDeServicesBNC(200);
    calc.setAnnee(2024);
    const double due = calc.calculeLesCharges();
    // Guards that the due has cents, so the floor comparison can tell a floored amount from an
    // unfloored one.
    ASSERT_GT(due - std::floor(due), 0.0);
    EXPECT_EQ(f.chargesAEMontant(), std::floor(due));
    // chargesAE is the label followed by the floored amount in euros.
    EXPECT_EQ(f.chargesAE(), QStringLiteral("Charges à payer : ") + euros(std::floor(due)));

    // Limiter off: the block follows contract dates, not the year the pay was cashed.
    d.contrat({.debut = QDate(2023, 12, 20), .fin = QDate(2023, 12, 20), .net = 400, .encaissement = 2024, .type = 101});
    ASSERT_TRUE(f.declarationFiscale(annee(0, today)));
    // 2024 by contract date gives 1000 + 5000; the 400 contract dated 2023 stays out even though
    // it was cashed in 2024.
    EXPECT_EQ(f.totalRevenusCommerciaux(), 1000 + 5000);
    // Net Imp. still follows the cashing year: 8500, with the 400 in and the planned 900 out.
    EXPECT_EQ(stat(f, "Net Imp."), euros(1000 + 5000 + 300 + 200 + 700 + 900 + 400));
    ASSERT_TRUE(f.declarationFiscale(annee(1, today)));
    // The 2023 block holds the 400 by its contract date.
    EXPECT_EQ(f.totalRevenusCommerciaux(), 400);
}

TEST(Fiscalite, HandOffToTheContractsScreen)
{
    DossierTaxes d;
    d.contrat({.debut = QDate(2012, 3, 1), .fin = QDate(2012, 3, 5), .net = 10});
    Fiscalite f(d.path());
    ReglagesFiscalite r = annee(2);
    ASSERT_TRUE(f.declarationFiscale(r));
    // showContracts returns the employer name and the statement's bounds, which cover all of 2012
    // for a year entry.
    const Fiscalite::PassageAuxContrats passage = f.showContracts(QStringLiteral("Inconnu"), r);
    EXPECT_EQ(passage.employeur, QStringLiteral("Inconnu"));
    EXPECT_EQ(passage.du, QDate(2012, 1, 1));
    EXPECT_EQ(passage.au, QDate(2012, 12, 31));
    // The statement's own dates become the contracts screen's remembered period.
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_debut"), d.path()), QDate(2012, 1, 1));
    // contrats_fin takes the Au stat, the last contract's end on 5 March, not 31 December.
    EXPECT_EQ(Functions::retrouveDatePrefereeWithElement(QStringLiteral("contrats_fin"), d.path()), QDate(2012, 3, 5));

    r = periode(QDate(2012, 2, 1), QDate(2012, 4, 30));
    ASSERT_TRUE(f.declarationFiscale(r));
    const Fiscalite::PassageAuxContrats defined = f.showContracts(QStringLiteral("X"), r);
    // A defined period hands over its own du and au.
    EXPECT_EQ(defined.du, QDate(2012, 2, 1));
    EXPECT_EQ(defined.au, QDate(2012, 4, 30));
}

TEST(Fiscalite, PrintedStatement)
{
    DossierTaxes d;
    // Markup in the employer name comes out as literal characters in the plain text.
    const int e = d.employeur("Opéra <b>&</b>");
    d.contrat({.employeur = e, .debut = QDate(2014, 3, 1), .fin = QDate(2014, 3, 2), .net = 250, .jours = 2,
               .heures = 16});
    d.droitsVoisins(1, QDate(2014, 6, 1), 312.40);
    Fiscalite f(d.path());
    ASSERT_TRUE(f.declarationFiscale(annee(0)));

    TextView all;
    // An empty option set prints every section: summary, employer totals and contract list.
    f.composeRapport(all, {});
    const QString text = all.plainText();
    // The summary repeats the stats without Du and Au. The employer totals show hours and net per
    // employer, and each contract prints its dates and employer, then job, hours, days and net. %2
    // is zero euros and %3 is Adami's 312.40.
    const QString expected =
        QStringLiteral("Fiscalité\nDu 01/01/2014 au 31/12/2014\n\n\uFFFC\nCompte rendu\n\uFFFC\n"
                       "Journées\t2\nHeures\t16\nNet Imp.\t%1\nMontant frais\t%2\nIJ Sécurité Sociale\t%2\n"
                       "Pôle Emploi\t%2\nCongés Spectacles\t%2\n"
                       // What the screen shows after "Congés Spectacles": the distance, each
                       // collecting body's rights and the mileage allowance.
                       "Dist. parcourue\t0,00 km\nAdami\t%3\nAgessa\t%2\nSACD\t%2\nSacem\t%2\nScpp\t%2\n"
                       "Spedidam\t%2\nSppf\t%2\nSpré\t%2\nFrais réels (km)\t%2\n\n"
                       "\uFFFC\nCumuls par employeur\n\uFFFC\nOpéra <b>&</b>\t16 h\t%1\n\n"
                       "\uFFFC\nListe des contrats\n\uFFFC\n01/03/2014 au 02/03/2014\t\tOpéra <b>&</b>\n"
                       "Artiste\t16 heure(s)\t2 jour(s)\tsalaire net: %1\n\n\n")
            .arg(euros(250), euros(0), euros(312.40)) +
        QString(12, QLatin1Char('\t')) + QStringLiteral("\uFFFC");
    EXPECT_EQ(text, expected);

    TextView none;
    // With all flags off, only the title and dates remain; the trailing tabs and U+FFFC appear in
    // both layouts.
    f.composeRapport(none, {false, false, false});
    EXPECT_EQ(none.plainText(), QStringLiteral("Fiscalité\nDu 01/01/2014 au 31/12/2014\n\n\n\n") +
                                    QString(12, QLatin1Char('\t')) + QStringLiteral("\uFFFC"));
}

TEST(Fiscalite, SettingsFromThePreferencesAndTheDossier)
{
    DossierTaxes d;
    // Clears stored preferences here and at the end, so values set in this test reach no other
    // test.
    settings::store().clear();
    // Stored entries: index 6 for the defined period, rounding, prime emploi and AE quarter 4.
    prefs::writeInt(QStringLiteral("Fiscalite_DatesTri"), 6);
    prefs::writeInt(QStringLiteral("Fiscalite_ToutArrondir"), 1);
    prefs::writeInt(QStringLiteral("Fiscalite_PrimeEmploi"), 1);
    prefs::writeInt(QStringLiteral("Fiscalite_AE_Periode"), 4);
    prefs::writeSort(QStringLiteral("gridFiscaliteListeSortOrder"), {{QStringLiteral("Enseigne"), false}});
    // The defined bounds come from dates stored in the dossier, not from the preferences.
    Functions::enregistreDatePreferee(QDate(2014, 2, 1), QStringLiteral("fiscalite_debut"), d.path());
    Functions::enregistreDatePreferee(QDate(2014, 5, 31), QStringLiteral("fiscalite_fin"), d.path());

    ReglagesFiscalite r = ReglagesFiscalite::depuisPreferences(d.path(), mi2014);
    EXPECT_EQ(r.indexPeriode, 6);
    EXPECT_TRUE(r.arrondir);
    EXPECT_TRUE(r.primeEmploi);  // the new dossier's job is "Artiste"
    // aeOnly and the limiter stay false because nothing stored them.
    EXPECT_FALSE(r.aeOnly);
    EXPECT_FALSE(r.aeLimiter);
    EXPECT_EQ(r.aePeriode, 4);
    EXPECT_EQ(r.du, QDate(2014, 2, 1));
    EXPECT_EQ(r.au, QDate(2014, 5, 31));
    EXPECT_EQ(r.triListe, (prefs::SortDescriptors{{QStringLiteral("Enseigne"), false}}));

    // Another job: the prime-emploi switch is off whatever it stored.
    d.dossier.exec(QStringLiteral("UPDATE utilisateur SET u_emploi_id = 3 WHERE u_id = 1;"));
    EXPECT_FALSE(ReglagesFiscalite::depuisPreferences(d.path(), mi2014).primeEmploi);

    // The PDF dossier's section: the statement of those choices, every section.
    d.contrat({.debut = QDate(2014, 3, 1), .fin = QDate(2014, 3, 1), .net = 99.5});
    TextView view;
    ASSERT_TRUE(Fiscalite::composeRapportDossierPdf(d.path(), mi2014, view));
    const QString text = view.plainText();
    // The PDF section uses the stored settings, the February–May period with rounding, so the 99.5
    // net prints as 100.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fiscalité\nDu 01/02/2014 au 31/05/2014\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Net Imp.\t") + euros(100)));
    EXPECT_TRUE(text.contains(QStringLiteral("Liste des contrats")));
    TextView none;
    // An empty path composes nothing and returns false.
    EXPECT_FALSE(Fiscalite::composeRapportDossierPdf(QString(), mi2014, none));
    settings::store().clear();
}
