// The dashboard model: the list of the period grouped by month, the bars and
// the statistics with the re-examination message.
#include "DossierTdb.h"
#include "QtPrinters.h"

#include "unemployment/TableauDeBord_v4.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal, so that keys such as "Raison Sociale" and month names like "février"
// compare with the model's strings.
QString cle(const char *text) { return QString::fromUtf8(text); }

// The kind of each row: "heading", "item" or "Totaux", as the screen tells them apart.
QStringList genres(const QList<QVariantMap> &rows)
{
    QStringList result;
    for (const QVariantMap &row : rows) {
        // Rows without "Date Fin" are totals. Rows with it but without "Raison Sociale" are month
        // headings, named by their "Date Debut".
        if (!row.contains(cle("Date Fin")))
            result << QStringLiteral("Totaux");
        else if (!row.contains(cle("Raison Sociale")))
            result << row.value(cle("Date Debut")).toString();
        else
            result << QStringLiteral("item");
    }
    return result;
}

// The model reads the dossier's file. Today's date and the lock to the current period are set
// before any list or statistics call, and the lock is on by default.
TableauDeBord_v4 modele(const DossierTdb &dossier, const QDate &aujourdhui, bool bloque = true)
{
    TableauDeBord_v4 m(dossier.path());
    m.setAujourdhui(aujourdhui);
    m.setBloquePeriode(bloque);
    return m;
}

} // namespace

// March groups two contracts and April one. The March totals add 1 + 2 days, 12 + 24 hours and 100
// + 250.5 gross, which also gives the first bar's height.
TEST(TableauDeBordListe, GroupeParMoisAvecTotauxEtBarres)
{
    DossierTdb dossier;
    const int acme = dossier.ajouteEmployeur(QStringLiteral("ACME"), true);
    dossier.ajoute(Contrat{QDate(2024, 3, 5), {}, 12, 100, 1, 1, acme, 1, 80, 75});
    dossier.ajoute(Contrat{QDate(2024, 3, 20), QDate(2024, 3, 21), 24, 250.5, 2, 1, acme});
    dossier.ajoute(Contrat{QDate(2024, 4, 2), {}, 10, 120, 1, 3});
    TableauDeBord_v4 m = modele(dossier, QDate(2024, 6, 1));

    QList<QVariantMap> rows;
    QList<BarPlotRecord> bars;
    // The out-parameters receive the same rows and bars as the returned Liste.
    const TableauDeBord_v4::Liste asc = m.listeContrats(QStringLiteral("ASC"), rows, bars, QStringLiteral("ASC"));
    EXPECT_EQ(genres(asc.lignes), (QStringList{"mars", "item", "item", "Totaux", "avril", "item", "Totaux"}));
    EXPECT_EQ(rows, asc.lignes);
    // The heading row carries the year in "Date Fin".
    EXPECT_EQ(asc.lignes.at(0).value(cle("Date Fin")), QStringLiteral("2024"));

    const QVariantMap premier = asc.lignes.at(1);
    EXPECT_EQ(premier.value(cle("Date Debut")), QStringLiteral("05/03/2024"));
    // A contract with no end date shows its start date as its end.
    EXPECT_EQ(premier.value(cle("Date Fin")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(premier.value(cle("Type")), QStringLiteral("Prestations"));
    EXPECT_EQ(premier.value(cle("Raison Sociale")), QStringLiteral("ACME"));
    EXPECT_EQ(premier.value(cle("GUSO")), 1);
    EXPECT_EQ(premier.value(cle("Net imposable")).toDouble(), 80);
    EXPECT_EQ(premier.value(cle("Net")).toDouble(), 75);
    EXPECT_EQ(asc.lignes.at(5).value(cle("Type")), QStringLiteral("Formations"));

    const QVariantMap mars = asc.lignes.at(3);
    EXPECT_EQ(mars.value(cle("Nombre Jours")), 3);
    EXPECT_EQ(mars.value(cle("Nombre Heures")), 36);
    EXPECT_DOUBLE_EQ(mars.value(cle("Bruts")).toDouble(), 350.5);

    ASSERT_EQ(asc.barres.size(), 2);
    EXPECT_EQ(bars.size(), 2);
    // Bars are placed at 10, 20 and so on, in display order. In DESC order April comes first and
    // takes position 10.
    EXPECT_EQ(asc.barres.at(0).position, 10);
    EXPECT_EQ(asc.barres.at(0).category, QStringLiteral("mars"));
    EXPECT_DOUBLE_EQ(asc.barres.at(0).height, 350.5);
    EXPECT_EQ(asc.barres.at(1).position, 20);
    EXPECT_EQ(asc.barres.at(1).category, QStringLiteral("avril"));
    EXPECT_EQ(asc.barres.at(1).colour, QColor(Qt::white));
    // The maximum is the tallest bar, 350.5.
    EXPECT_DOUBLE_EQ(asc.maximum, 350.5);

    const TableauDeBord_v4::Liste desc = m.listeContrats(QStringLiteral("DESC"));
    EXPECT_EQ(genres(desc.lignes), (QStringList{"avril", "item", "Totaux", "mars", "item", "item", "Totaux"}));
    EXPECT_EQ(desc.barres.at(0).category, QStringLiteral("avril"));
    EXPECT_EQ(desc.barres.at(0).position, 10);
    EXPECT_EQ(desc.lignes.at(4).value(cle("Date Debut")), QStringLiteral("20/03/2024"));
}

// The order is compared case-sensitively, so "asc" matches nothing. The result is empty with a
// maximum of 0, and the out-parameters are emptied of their earlier contents.
TEST(TableauDeBordListe, UnSensInconnuNeDonneRien)
{
    DossierTdb dossier;
    dossier.ajoute(Contrat{QDate(2024, 3, 5), {}, 12, 100});
    TableauDeBord_v4 m = modele(dossier, QDate(2024, 6, 1));
    QList<QVariantMap> rows{QVariantMap{{QStringLiteral("x"), 1}}};
    QList<BarPlotRecord> bars{BarPlotRecord{}};
    const TableauDeBord_v4::Liste liste = m.listeContrats(QStringLiteral("asc"), rows, bars, QStringLiteral("ASC"));
    EXPECT_TRUE(liste.lignes.isEmpty());
    EXPECT_TRUE(liste.barres.isEmpty());
    EXPECT_EQ(liste.maximum, 0);
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(bars.isEmpty());
}

// A sick-leave period is listed as a "Maladie" row, labelled with its text, with 5 hours per day:
// 3 × 5 = 15. Identical contracts are not merged.
TEST(TableauDeBordListe, SecuriteSocialeEtContratsIdentiques)
{
    DossierTdb dossier;
    dossier.ajoute(PeriodeSS{QDate(2024, 2, 10), 3, 3, 0, 2, QStringLiteral("Grippe")});
    // Two identical cachets on the same day are two rows.
    dossier.ajoute(Contrat{QDate(2024, 2, 12), {}, 12, 100});
    dossier.ajoute(Contrat{QDate(2024, 2, 12), {}, 12, 100});
    const TableauDeBord_v4::Liste liste = modele(dossier, QDate(2024, 6, 1)).listeContrats(QStringLiteral("ASC"));
    ASSERT_EQ(genres(liste.lignes), (QStringList{"février", "item", "item", "item", "Totaux"}));
    const QVariantMap ss = liste.lignes.at(1);
    EXPECT_EQ(ss.value(cle("Type")), QStringLiteral("Maladie"));
    EXPECT_EQ(ss.value(cle("Raison Sociale")), QStringLiteral("Grippe"));
    EXPECT_EQ(ss.value(cle("Nombre Heures")), 15);
    EXPECT_EQ(ss.value(cle("Nombre Jours")), 3);
    EXPECT_EQ(ss.value(cle("Bruts")).toDouble(), 0);
    EXPECT_EQ(ss.value(cle("Net")).toDouble(), 0);
    EXPECT_EQ(ss.value(cle("GUSO")), 0);
    EXPECT_EQ(ss.value(cle("Paye")), 1);
    // The February totals: 15 + 12 + 12 = 39 hours, 3 + 1 + 1 = 5 days, 0 + 100 + 100 = 200 gross.
    EXPECT_EQ(liste.lignes.at(4).value(cle("Nombre Heures")), 39);
    EXPECT_EQ(liste.lignes.at(4).value(cle("Nombre Jours")), 5);
    EXPECT_DOUBLE_EQ(liste.lignes.at(4).value(cle("Bruts")).toDouble(), 200);
}

// Self-employed entries of types 101 and 103 are listed with their labels and counted in the month
// totals and bars: March is 170 + 1000 = 1170 gross and 12 + 20 = 32 hours.
TEST(TableauDeBordListe, LesContratsAutoEntrepreneurSontListesEtLesMoisFontLaPeriode)
{
    DossierTdb dossier;
    const int client = dossier.ajouteEmployeur(QStringLiteral("Client"));
    dossier.ajoute(Contrat{QDate(2024, 3, 5), {}, 12, 170});
    dossier.ajoute(Contrat{QDate(2024, 3, 12), {}, 20, 1000, 1, 101, client});
    dossier.ajoute(Contrat{QDate(2024, 4, 2), {}, 7, 400, 1, 103, client});
    TableauDeBord_v4 m = modele(dossier, QDate(2024, 4, 20));
    const TableauDeBord_v4::Liste liste = m.listeContrats(QStringLiteral("ASC"));
    ASSERT_EQ(genres(liste.lignes), (QStringList{"mars", "item", "item", "Totaux", "avril", "item", "Totaux"}));
    EXPECT_EQ(liste.lignes.at(2).value(cle("Type")), QStringLiteral("Prestations de services BIC"));
    EXPECT_EQ(liste.lignes.at(2).value(cle("Raison Sociale")), QStringLiteral("Client"));
    EXPECT_EQ(liste.lignes.at(5).value(cle("Type")), QStringLiteral("Activités libérales (BNC)"));
    EXPECT_DOUBLE_EQ(liste.lignes.at(3).value(cle("Bruts")).toDouble(), 1170);
    EXPECT_EQ(liste.lignes.at(3).value(cle("Nombre Heures")), 32);
    ASSERT_EQ(liste.barres.size(), 2);
    EXPECT_DOUBLE_EQ(liste.barres.at(0).height, 1170);
    EXPECT_DOUBLE_EQ(liste.barres.at(1).height, 400);
    EXPECT_DOUBLE_EQ(liste.maximum, 1170);

    // The months add up to the period's gross; the period's hours still leave
    // the self-employed hours out, this month's count them.
    const QList<QVariantMap> stats = m.statistiques();
    // The period gross is 170 + 1000 + 400 = 1570. The period hours keep only the 12 plain
    // contract hours, while April's row counts the 7 self-employed hours.
    EXPECT_DOUBLE_EQ(stats.at(1).value(cle("Bruts")).toDouble(), 1570);
    EXPECT_EQ(stats.at(1).value(cle("Heures")), 12);
    EXPECT_EQ(stats.at(0).value(cle("Heures")), 7);
}

// March 2023 and March 2024 form two separate groups, told apart by the year in the heading.
TEST(TableauDeBordListe, MemeMoisDeDeuxAnneesEtContratsNonEffectues)
{
    DossierTdb dossier(1, QDate(2023, 3, 1), QDate(2024, 12, 31));
    dossier.ajoute(Contrat{QDate(2023, 3, 10), {}, 8, 50});
    dossier.ajoute(Contrat{QDate(2024, 3, 10), {}, 8, 60});
    dossier.ajoute(Contrat{QDate(2024, 3, 11), {}, 8, 70, 1, 1, 1, 0});  // planned, not done
    const TableauDeBord_v4::Liste liste = modele(dossier, QDate(2024, 6, 1)).listeContrats(QStringLiteral("ASC"));
    EXPECT_EQ(genres(liste.lignes), (QStringList{"mars", "item", "Totaux", "mars", "item", "Totaux"}));
    EXPECT_EQ(liste.lignes.at(0).value(cle("Date Fin")), QStringLiteral("2023"));
    EXPECT_EQ(liste.lignes.at(3).value(cle("Date Fin")), QStringLiteral("2024"));
    // The planned contract is left out: the maximum is 60, not 60 + 70.
    EXPECT_DOUBLE_EQ(liste.maximum, 60);
}

TEST(TableauDeBordFenetre, VerrouEtAujourdhui)
{
    // The current period ended in May; today is 20 June.
    DossierTdb dossier(1, QDate(2024, 1, 1), QDate(2024, 5, 31));
    dossier.ajoute(Contrat{QDate(2024, 5, 30), {}, 10, 100});
    dossier.ajoute(Contrat{QDate(2024, 6, 10), {}, 20, 200});
    dossier.ajoute(Contrat{QDate(2024, 6, 21), {}, 40, 400});  // tomorrow
    const QDate aujourdhui(2024, 6, 20);

    // Locked to the period ending 31 May, the list holds May only and the period has 10 hours. The
    // month row still covers all of June, tomorrow included: 20 + 40 = 60 hours.
    TableauDeBord_v4 bloque = modele(dossier, aujourdhui, true);
    EXPECT_EQ(genres(bloque.listeContrats(QStringLiteral("ASC")).lignes), (QStringList{"mai", "item", "Totaux"}));
    QList<QVariantMap> stats = bloque.statistiques();
    EXPECT_EQ(stats.at(1).value(cle("Heures")), 10);
    // Tomorrow is in the current month.
    EXPECT_EQ(stats.at(0).value(cle("Libellé")), QStringLiteral("Ce mois-ci"));
    EXPECT_EQ(stats.at(0).value(cle("Heures")), 60);

    // Unlocked, June appears with only the 10 June contract; 21 June is after today. The period
    // hours are then 10 + 20 = 30.
    TableauDeBord_v4 libre = modele(dossier, aujourdhui, false);
    EXPECT_EQ(genres(libre.listeContrats(QStringLiteral("ASC")).lignes),
              (QStringList{"mai", "item", "Totaux", "juin", "item", "Totaux"}));
    EXPECT_EQ(libre.statistiques().at(1).value(cle("Heures")), 30);
}

// The 10 sick days push the 31 May end to 10 June, so the 10 June contract falls inside the locked
// window.
TEST(TableauDeBordFenetre, LaFinDePeriodeSAllongeDesArretsMaladie)
{
    DossierTdb dossier(1, QDate(2024, 1, 1), QDate(2024, 5, 31));
    dossier.ajoute(PeriodeSS{QDate(2024, 3, 1), 10, 0, 10});
    dossier.ajoute(Contrat{QDate(2024, 6, 10), {}, 20, 200});
    EXPECT_EQ(genres(modele(dossier, QDate(2024, 7, 1)).listeContrats(QStringLiteral("ASC")).lignes),
              (QStringList{"mars", "item", "Totaux", "juin", "item", "Totaux"}));
}

// June counts 100 + 20 contract hours plus 2 × 5 sick-leave hours. Days are 4 + 1 contract days,
// and the 6 SS days are counted apart. The gross is 1000 + 500.
TEST(TableauDeBordStatistiques, MoisEtPeriode)
{
    DossierTdb dossier;
    dossier.ajoute(Contrat{QDate(2024, 6, 3), {}, 100, 1000, 4, 1, 1, 1, 800, 780});
    dossier.ajoute(Contrat{QDate(2024, 6, 4), {}, 20, 500, 1, 101});
    dossier.ajoute(PeriodeSS{QDate(2024, 6, 8), 6, 2, 0, 2, QString(), 4});
    dossier.ajoute(Contrat{QDate(2024, 2, 1), {}, 50, 300});
    dossier.ajouteVersement(QDate(2024, 6, 30), 400.5);
    dossier.ajouteVersement(QDate(2024, 3, 1), 100);
    dossier.ajouteVersement(QDate(2023, 12, 31), 1000);  // before the period

    TableauDeBord_v4 m = modele(dossier, QDate(2024, 6, 15));
    // The cache flag reads true on a fresh model and false once statistiques() has run.
    EXPECT_TRUE(m.dossierValidableCache());
    QList<QVariantMap> rows;
    const QList<QVariantMap> stats = m.statistiques(rows);
    EXPECT_EQ(rows, stats);
    ASSERT_EQ(stats.size(), 2);

    const QVariantMap mois = stats.at(0);
    EXPECT_EQ(mois.value(cle("Heures")), 130);  // 100 + 20 + 2 x 5
    EXPECT_EQ(mois.value(cle("Jours")), 5);
    EXPECT_DOUBLE_EQ(mois.value(cle("Bruts")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(mois.value(cle("Net imposable")).toDouble(), 800);
    EXPECT_DOUBLE_EQ(mois.value(cle("Net")).toDouble(), 780);
    // The month row includes the 30 June payment even though it comes after today.
    EXPECT_DOUBLE_EQ(mois.value(cle("Pôle Emploi")).toDouble(), 400.5);
    EXPECT_EQ(mois.value(cle("Jours SS")), 6);
    EXPECT_EQ(mois.value(cle("Jours suspendus")), 4);

    const QVariantMap periode = stats.at(1);
    EXPECT_EQ(periode.value(cle("Libellé")), QStringLiteral("Période"));
    EXPECT_EQ(periode.value(cle("Heures")), 160);  // 170 contract hours + 10 - 20 self-employed
    // The payment of 30 June comes after today.
    EXPECT_DOUBLE_EQ(periode.value(cle("Pôle Emploi")).toDouble(), 100);

    // The message counts the plain contract hours: 170.
    EXPECT_EQ(m.dossierValidable(), QStringLiteral("337 heures à réaliser avant le réexamen des droits"));
    EXPECT_FALSE(m.dossierValidableCache());
}

// The threshold is 507 hours: 500 gives 7 to do, and 506 gives "1 heure", singular. From 507 on
// the message changes and the colour becomes pure blue.
TEST(TableauDeBordStatistiques, MessageDeReexamen)
{
    const struct {
        int heures;
        const char *message;
    } cas[] = {
        {500, "7 heures à réaliser avant le réexamen des droits"},
        {506, "1 heure à réaliser avant le réexamen des droits"},
        {507, "Vous pouvez prétendre à une réouverture de droits."},
        {600, "Vous pouvez prétendre à une réouverture de droits."},
    };
    for (const auto &c : cas) {
        DossierTdb dossier;
        dossier.ajoute(Contrat{QDate(2024, 2, 1), {}, c.heures, 100});
        TableauDeBord_v4 m = modele(dossier, QDate(2024, 6, 15));
        // statistiques() is called before the message is read, in the same order MoisEtPeriode
        // uses.
        m.statistiques();
        EXPECT_EQ(m.dossierValidable(), QString::fromUtf8(c.message)) << c.heures;
        if (c.heures >= 507)
            EXPECT_EQ(m.dossierValidableCouleur(), QColor(0, 0, 255)) << c.heures;
        else
            EXPECT_NE(m.dossierValidableCouleur(), QColor(0, 0, 255)) << c.heures;
    }
}

// A profile that names a missing period yields an empty list and zero period hours. statistiques()
// still returns at least two rows.
TEST(TableauDeBordStatistiques, SansPeriodeEnCoursToutEstNul)
{
    DossierTdb dossier;
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_periode_en_cours = 99;"));
    dossier.ajoute(Contrat{QDate(2024, 2, 1), {}, 10, 100});
    TableauDeBord_v4 m = modele(dossier, QDate(2024, 6, 15));
    EXPECT_TRUE(m.listeContrats(QStringLiteral("ASC")).lignes.isEmpty());
    EXPECT_EQ(m.statistiques().at(1).value(cle("Heures")), 0);
}
