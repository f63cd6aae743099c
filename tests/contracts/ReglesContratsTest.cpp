// The contract form's rules as plain values.
#include "contracts/ReglesContrats.h"

#include "base/Functions.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace reglescontrats;

namespace {

TEST(ReglesContrats, DeductionAndWithholding)
{
    EXPECT_DOUBLE_EQ(brutAbattuArrondi(123.45, 20), 98.76);
    EXPECT_DOUBLE_EQ(brutAbattuArrondi(100, 25), 75);
    EXPECT_DOUBLE_EQ(brutAbattuArrondi(0, 20), 0);
    EXPECT_DOUBLE_EQ(brutAbattu(10.01, 25), 10.01 - 10.01 * 25 / 100.0);  // unrounded while typing
    EXPECT_DOUBLE_EQ(montantPASArrondi(1234.56, 7.5), 92.59);
    EXPECT_EQ(auCentime(12.345), 12.35);   // stored just above the half
    EXPECT_EQ(auCentime(12.125), 12.13);   // an exact tie goes away from zero
    EXPECT_EQ(auCentime(std::nan("")), 0.0);
    // Exact ties of the deduction and of the withholding go to the upper cent.
    EXPECT_DOUBLE_EQ(brutAbattuArrondi(1001.5, 25), 751.13);   // 1001.50 - 250.375 = 751.125
    EXPECT_DOUBLE_EQ(brutAbattuArrondi(3.5, 25), 2.63);        // 2.625
    EXPECT_DOUBLE_EQ(montantPASArrondi(12.5, 1), 0.13);        // 0.125
}

TEST(ReglesContrats, SelfEmployedTurnoverAndHours)
{
    const double smic = Functions::smicHoraireEnCours(QDate(2025, 3, 5));
    ASSERT_DOUBLE_EQ(smic, 9.76);
    struct Cas {
        int type;
        double chiffre;
        int heures;
    } cas[] = {{101, 500, 51}, {100, 290, 30}, {102, 660, 68}, {103, 660, 68}};
    for (const Cas &c : cas) {
        const ChiffreAE r = calculsContratAE(1000, c.type, smic);
        EXPECT_DOUBLE_EQ(r.chiffreAffaires, c.chiffre) << c.type;
        EXPECT_EQ(r.heures, c.heures) << c.type;
    }
    EXPECT_EQ(calculsContratAE(1000, 101, 0).heures, 0);  // no wage known: no division
    EXPECT_FALSE(calculsContratAE(1000, 101, smic).tropDHeures);

    // The hours never wrap: a turnover past what a contract holds gives its
    // most, and says so (the save refuses it), even one whose turnover no
    // double holds; a refund counts no hour.
    for (const double facture : {1e19, 1e300, 1e308}) {
        const ChiffreAE r = calculsContratAE(facture, 103, smic);
        EXPECT_EQ(r.heures, 100000) << facture;
        EXPECT_TRUE(r.tropDHeures) << facture;
    }
    EXPECT_EQ(calculsContratAE(-1000, 101, smic).heures, 0);
    EXPECT_FALSE(calculsContratAE(-1000, 101, smic).tropDHeures);
}

TEST(ReglesContrats, HoursFromAPAndGroupedRule)
{
    EXPECT_EQ(heuresAP(3, true), 21);
    EXPECT_EQ(heuresAP(3, false), 36);
    // Days taken whole, within what a contract holds: the product never wraps.
    EXPECT_EQ(heuresAP(2.9, false), 24);
    EXPECT_EQ(heuresAP(1e12, false), 1200000);
    EXPECT_EQ(heuresAP(-3, true), 0);
    // For workers and technicians both rules give the same hours; only the colour differs.
    EXPECT_EQ(heuresGroupees(5, 5, 8).heures, heuresGroupees(5, 4, 8).heures);
    EXPECT_TRUE(heuresGroupees(5, 5, 8).groupe);
    EXPECT_FALSE(heuresGroupees(4, 4, 12).groupe);
    // A job change applies the grouped rule whatever the start date.
    const Heures h = heuresChangementEmploi(1, QStringLiteral("Artiste"), 5, QDate(2024, 3, 1), QDate(2024, 3, 5));
    EXPECT_EQ(h.heures, 40);
    EXPECT_TRUE(h.groupe);
    EXPECT_EQ(heuresChangementEmploi(5, QStringLiteral("Auto Entrepreneur"), 5, QDate(2024, 3, 1),
                                     QDate(2024, 3, 5)).heures,
              0);
}

TEST(ReglesContrats, Calendar)
{
    const QDate aujourdhui(2025, 3, 5);
    struct Cas {
        QDate debut;
        int intervalle;
        const char *emploi;
        int jours;
        const char *libelle;
        int heures;
        bool groupe;
    } cas[] = {
        {QDate(2024, 3, 1), 0, "Artiste", 1, "jour", 12, false},
        {QDate(2024, 3, 1), 0, "Technicien", 1, "jour", 8, false},
        {QDate(2016, 7, 25), 4, "Artiste", 5, "jours", 40, true},
        {QDate(2016, 8, 2), 4, "Artiste", 5, "jours", 60, false},
        {QDate(2016, 8, 1), 4, "Artiste", 5, "jours", 60, false},  // the switch day is under the new rule
        {QDate(2016, 7, 25), 3, "Artiste", 4, "jours", 48, false},
        {QDate(2016, 8, 2), 3, "Artiste", 4, "jours", 48, false},
    };
    for (const Cas &c : cas) {
        const Calendrier r = calendrier(c.debut, c.intervalle, QString::fromUtf8(c.emploi), aujourdhui);
        EXPECT_EQ(r.jours, c.jours) << c.debut.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.libelleJours, QString::fromUtf8(c.libelle));
        EXPECT_EQ(r.heures, c.heures) << c.debut.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.groupe, c.groupe) << c.debut.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.dates.size(), c.intervalle + 1);
    }

    const Calendrier mars = calendrier(QDate(2024, 3, 1), 2, QStringLiteral("Artiste"), aujourdhui);
    EXPECT_EQ(texteDatesTravaillees(mars.dates), QStringLiteral("01/03/2024,02/03/2024,03/03/2024"));
    EXPECT_EQ(mars.fin, QDate(2024, 3, 3));
    EXPECT_EQ(mars.anneesEncaissement, (QList<int>{2023, 2024, 2025}));
    EXPECT_TRUE(mars.effectue);

    // A range across the spring clock change keeps every day.
    const Calendrier printemps = calendrier(QDate(2024, 3, 29), 4, QStringLiteral("Artiste"), aujourdhui);
    EXPECT_EQ(printemps.dates.last(), QStringLiteral("02/04/2024"));

    EXPECT_TRUE(calendrier(aujourdhui, 0, QStringLiteral("Artiste"), aujourdhui).effectue);
    EXPECT_FALSE(calendrier(aujourdhui.addDays(1), 0, QStringLiteral("Artiste"), aujourdhui).effectue);

    // An active template sets the end and the hours, whatever the range.
    const Calendrier modele = calendrier(QDate(2024, 12, 30), 0, QStringLiteral("Artiste"), aujourdhui, 3, 24);
    EXPECT_EQ(modele.fin, QDate(2025, 1, 1));
    EXPECT_EQ(modele.heures, 24);
    EXPECT_EQ(modele.anneesEncaissement, (QList<int>{2024, 2025, 2026}));
    // A range longer than the template keeps its days inside the contract.
    const Calendrier long_ = calendrier(QDate(2024, 12, 30), 4, QStringLiteral("Artiste"), aujourdhui, 3, 24);
    EXPECT_EQ(long_.dates.last(), QStringLiteral("03/01/2025"));
    EXPECT_EQ(long_.fin, QDate(2025, 1, 3));
    EXPECT_EQ(long_.heures, 24);
}

TEST(ReglesContrats, RemovingWorkedDays)
{
    const QStringList sept = calendrier(QDate(2024, 3, 1), 6, QStringLiteral("Artiste"), QDate(2025, 1, 1)).dates;
    JoursRestants r = supprimeJoursTravailles(sept, {1, 3}, QDate(2024, 3, 1), QDate(2024, 3, 7),
                                              QStringLiteral("Artiste"));
    EXPECT_EQ(r.dates.size(), 5);
    EXPECT_EQ(r.jours, 5);
    EXPECT_EQ(r.heures, 40);
    EXPECT_TRUE(r.groupe);
    EXPECT_EQ(texteDatesTravaillees(r.dates),
              QStringLiteral("01/03/2024,03/03/2024,05/03/2024,06/03/2024,07/03/2024"));

    const QStringList trois = calendrier(QDate(2024, 3, 1), 2, QStringLiteral("Technicien"), QDate(2025, 1, 1)).dates;
    r = supprimeJoursTravailles(trois, {0}, QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("Technicien"));
    EXPECT_EQ(r.jours, 2);
    EXPECT_EQ(r.heures, 16);
    EXPECT_FALSE(r.groupe);
    EXPECT_EQ(r.libelleJours, QStringLiteral("jours"));
    // One row left of a span of three days: "1 jour".
    r = supprimeJoursTravailles(trois, {0, 2}, QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("Technicien"));
    EXPECT_EQ(r.jours, 1);
    EXPECT_EQ(r.libelleJours, QStringLiteral("jour"));

    // Every row removed: nothing left, days and hours 0.
    r = supprimeJoursTravailles(trois, {0, 1, 2}, QDate(2024, 3, 1), QDate(2024, 3, 3), QStringLiteral("Artiste"));
    EXPECT_TRUE(r.dates.isEmpty());
    EXPECT_EQ(r.jours, 0);
    EXPECT_EQ(r.heures, 0);
    EXPECT_EQ(r.libelleJours, QStringLiteral("jour"));

    // A single row is never removed.
    r = supprimeJoursTravailles({QStringLiteral("01/03/2024")}, {0}, QDate(2024, 3, 1), QDate(2024, 3, 1),
                                QStringLiteral("Artiste"));
    EXPECT_EQ(r.dates, QStringList{QStringLiteral("01/03/2024")});
    EXPECT_FALSE(r.modifie);
}

// The worked days once dates are typed into a form that showed the 8th to
// the 11th of December 2026 when the correction began: whatever field was
// typed first, only the days from then and the dates typed now count.
TEST(ReglesContrats, TypedDatesChooseTheWorkedDays)
{
    const auto decembre = [](std::initializer_list<int> jours) {
        QStringList dates;
        for (int jour : jours)
            dates.append(Functions::dateAffichee(QDate(2026, 12, jour)));
        return dates;
    };
    const QDate aujourdhui(2026, 12, 9);
    const QDate le8(2026, 12, 8), le11(2026, 12, 11);
    const struct {
        const char *nom;
        JoursAvantCorrection avant;
        QDate debut, fin;         // typed
        bool listes;              // false: the range is refused, nothing listed
        QStringList attendues;
        int jours;
        const char *libelle;
        int heures;
    } cas[] = {
        {"a blank form's day, out of the typed range", {decembre({9}), QDate(2026, 12, 9), QDate(2026, 12, 9)},
         QDate(2026, 12, 10), QDate(2026, 12, 12), true, decembre({10, 11, 12}), 3, "jours", 36},
        {"a blank form's day, inside the typed range", {decembre({9}), QDate(2026, 12, 9), QDate(2026, 12, 9)},
         le8, QDate(2026, 12, 10), true, decembre({8, 9, 10}), 3, "jours", 36},
        {"a day before a range that ends before it starts", {decembre({9}), QDate(2026, 12, 20), QDate(2026, 12, 9)},
         QDate(2026, 12, 20), QDate(2026, 12, 22), true, decembre({20, 21, 22}), 3, "jours", 36},
        {"the whole range, lengthened", {decembre({8, 9, 10, 11}), le8, le11}, le8, QDate(2026, 12, 13), true,
         decembre({8, 9, 10, 11, 12, 13}), 6, "jours", 72},
        {"the whole range, moved", {decembre({8, 9, 10, 11}), le8, le11}, QDate(2026, 12, 10), le11, true,
         decembre({10, 11}), 2, "jours", 24},
        {"the whole range, moved and lengthened", {decembre({8, 9, 10, 11}), le8, le11}, QDate(2026, 12, 10),
         QDate(2026, 12, 14), true, decembre({10, 11, 12, 13, 14}), 5, "jours", 60},
        {"a range of one day", {decembre({8, 9, 10, 11}), le8, le11}, le11, le11, true, decembre({11}), 1, "jour", 12},
        {"days picked, one past the new end", {decembre({8, 10, 11}), le8, le11}, le8, QDate(2026, 12, 10), true,
         decembre({8, 10}), 2, "jours", 24},
        {"days picked, moved and lengthened", {decembre({8, 10, 11}), le8, le11}, QDate(2026, 12, 10),
         QDate(2026, 12, 14), true, decembre({10, 11}), 2, "jours", 24},
        {"days picked, one left of a span", {decembre({8, 11}), le8, le11}, le8, QDate(2026, 12, 10), true,
         decembre({8}), 1, "jour", 12},
        {"days picked, none left in the range", {decembre({8, 10, 11}), le8, le11}, QDate(2026, 12, 20),
         QDate(2026, 12, 21), true, decembre({20, 21}), 2, "jours", 24},
        {"days picked, all inside a longer range", {decembre({8, 10, 11}), le8, le11}, QDate(2026, 12, 7),
         QDate(2026, 12, 13), true, decembre({8, 10, 11}), 3, "jours", 36},
        {"the first days taken out, the end lengthened", {decembre({10, 11}), le8, le11}, le8, QDate(2026, 12, 12),
         true, decembre({10, 11}), 2, "jours", 24},
        {"every day removed", {{}, le8, le11}, le8, QDate(2026, 12, 9), true, decembre({8, 9}), 2, "jours", 24},
        {"the same range", {decembre({8, 9}), le8, QDate(2026, 12, 9)}, le8, QDate(2026, 12, 9), true,
         decembre({8, 9}), 2, "jours", 24},
        {"the end before the start", {decembre({8, 9}), le8, QDate(2026, 12, 9)}, le8, QDate(2026, 12, 7), false,
         {}, 0, "", 0},
        {"a range no contract holds", {decembre({8}), le8, le8}, QDate(1800, 1, 1), QDate(2100, 12, 31), false, {},
         0, "", 0},
    };
    for (const auto &c : cas) {
        const std::optional<Calendrier> r =
            joursSelonDates(c.avant, c.debut, c.fin, QStringLiteral("Artiste"), aujourdhui);
        ASSERT_EQ(r.has_value(), c.listes) << c.nom;
        if (!r)
            continue;
        EXPECT_EQ(r->dates, c.attendues) << c.nom;
        EXPECT_EQ(r->jours, c.jours) << c.nom;
        EXPECT_EQ(r->libelleJours, QString::fromLatin1(c.libelle)) << c.nom;
        EXPECT_EQ(r->heures, c.heures) << c.nom;
        EXPECT_EQ(r->debut, c.debut) << c.nom;
        EXPECT_EQ(r->fin, c.fin) << c.nom;
    }

    // The rest of the calendar's path: the done switch, the cash-in years and
    // the grouped hours of a contract under the old rule, all from the dates typed.
    const std::optional<Calendrier> avenir = joursSelonDates({decembre({9}), aujourdhui, aujourdhui},
                                                             QDate(2027, 1, 4), QDate(2027, 1, 5),
                                                             QStringLiteral("Artiste"), aujourdhui);
    ASSERT_TRUE(avenir);
    EXPECT_FALSE(avenir->effectue);
    EXPECT_EQ(avenir->anneesEncaissement, (QList<int>{2026, 2027, 2028}));
    const std::optional<Calendrier> ancien =
        joursSelonDates({{QStringLiteral("20/07/2016")}, QDate(2016, 7, 20), QDate(2016, 7, 20)}, QDate(2016, 7, 20),
                        QDate(2016, 7, 26), QStringLiteral("Artiste"), aujourdhui);
    ASSERT_TRUE(ancien);
    EXPECT_TRUE(ancien->effectue);
    EXPECT_EQ(ancien->heures, 56);
    EXPECT_TRUE(ancien->groupe);
    // Days picked kept over a longer span: grouped by the span typed.
    const std::optional<Calendrier> groupes = joursSelonDates(
        {{QStringLiteral("20/07/2016"), QStringLiteral("22/07/2016")}, QDate(2016, 7, 20), QDate(2016, 7, 22)},
        QDate(2016, 7, 20), QDate(2016, 7, 25), QStringLiteral("Artiste"), aujourdhui);
    ASSERT_TRUE(groupes);
    EXPECT_EQ(groupes->heures, 16);
    EXPECT_TRUE(groupes->groupe);
}

TEST(ReglesContrats, SmallRules)
{
    EXPECT_EQ(libelleJours(0), QStringLiteral("jour"));
    EXPECT_EQ(libelleJours(1), QStringLiteral("jour"));
    EXPECT_EQ(libelleJours(2), QStringLiteral("jours"));
    EXPECT_EQ(finSelonModele(QDate(2024, 1, 30), 5), QDate(2024, 2, 3));
    // The worked days kept: the end is never before the last of them.
    EXPECT_EQ(finSelonModele(QDate(2026, 12, 8), 1, QDate(2026, 12, 11)), QDate(2026, 12, 11));
    EXPECT_EQ(finSelonModele(QDate(2026, 12, 8), 5, QDate(2026, 12, 11)), QDate(2026, 12, 12));
    const BornesJoursTravailles bornes = bornesJoursTravailles(
        {QStringLiteral("10/12/2026"), QStringLiteral("08/12/2026"), QStringLiteral("pas un jour"),
         QStringLiteral("11/12/2026")});
    EXPECT_EQ(bornes.premier, QDate(2026, 12, 8));
    EXPECT_EQ(bornes.dernier, QDate(2026, 12, 11));
    EXPECT_FALSE(bornesJoursTravailles({}).dernier.isValid());
    EXPECT_EQ(tauxAbattementAE(7), 0);
    EXPECT_FALSE(couleurGroupeeAuChargement(QStringLiteral("Artiste"), QDate(2024, 3, 1), QDate(2024, 3, 4)));
    EXPECT_TRUE(couleurGroupeeAuChargement(QStringLiteral("Artiste"), QDate(2024, 3, 1), QDate(2024, 3, 5)));
    EXPECT_FALSE(couleurGroupeeAuChargement(QStringLiteral("Technicien"), QDate(2024, 3, 1), QDate(2024, 3, 5)));
    EXPECT_EQ(datesTravailleesDepuisTexte(QString()), QStringList());
}

} // namespace
