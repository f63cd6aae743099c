#include "base/Functions.h"
#include "base/PopUpMenu.h"

#include "ReferenceTables.h"
#include "TestDossier.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Amounts, RoundToTheCentTakesHalvesAwayFromZero)
{
    // x × 100 brought to the nearest whole number, halves away from zero, over 100.
    const struct {
        double value;
        double cents;
    } cases[] = {
        {751.125, 751.13},     // an exact tie (1001.50 less 25 %)
        {100.125, 100.13},
        {2.625, 2.63},
        {12.125, 12.13},
        {-12.125, -12.13},     // away from zero on both sides
        {0.125, 0.13},
        {12.345, 12.35},
        {1.005, 1.0},          // the product is 100.49999999999999: below the half
        {2.675, 2.68},         // stored just below, but the product is 267.5
        {0.0, 0.0},
        {1234567.891, 1234567.89},
    };
    for (const auto &c : cases) {
        const std::optional<double> rounded = Functions::montantAuCentime(c.value);
        ASSERT_TRUE(rounded.has_value()) << c.value;
        EXPECT_DOUBLE_EQ(*rounded, c.cents) << c.value;
    }
    // A tiny negative amount is no amount: 0, not -0, so it never prints "-0,00".
    EXPECT_FALSE(std::signbit(*Functions::montantAuCentime(-0.001)));
    EXPECT_FALSE(Functions::montantAuCentime(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE(Functions::montantAuCentime(std::numeric_limits<double>::infinity()).has_value());
}

TEST(Amounts, TwoDecimalsWriteTheStoredBinaryValueAsPrintfDoes)
{
    // The amounts a rule stores as text with two decimals.
    const struct {
        double value;
        double cents;
    } cases[] = {
        {12.345, 12.35},   // stored just above the half
        {12.125, 12.12},   // an exact tie goes to the even cent
        {751.125, 751.12},
        {1.005, 1.0},      // stored just below the half
        {2.675, 2.67},
        {-12.345, -12.35},
        {0.0, 0.0},
        {1234567.891, 1234567.89},
    };
    for (const auto &c : cases) {
        const std::optional<double> rounded = Functions::montantADeuxDecimales(c.value);
        ASSERT_TRUE(rounded.has_value()) << c.value;
        EXPECT_DOUBLE_EQ(*rounded, c.cents) << c.value;
    }
    EXPECT_FALSE(std::signbit(*Functions::montantADeuxDecimales(-0.001)));
    EXPECT_FALSE(Functions::montantADeuxDecimales(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(Amounts, TypedAmountsAcceptBothMarksSpacesAndTheEuroSign)
{
    const struct {
        const char *typed;
        double value;
    } accepted[] = {
        {"12,50", 12.5},
        {"12.50", 12.5},
        {"1 234,56", 1234.56},
        {"1\u00a0234,56\u00a0€", 1234.56},   // no-break spaces, as a French locale writes
        {"1\u202f234,56 €", 1234.56},        // narrow no-break space
        {"€ 7", 7.0},
        {"-3,2", -3.2},
        {"+4", 4.0},
        {",5", 0.5},
        {"5,", 5.0},
        {"", 0.0},
        {"   ", 0.0},
        // Up to a billion, below or above zero.
        {"1 000 000 000", 1e9},
        {"-1000000000,00", -1e9},
        // A power of ten written after the figure: the number it writes.
        {"1e5", 1e5},
        {"1e3", 1000.0},
        {"2,5E-3", 0.0025},
        {"-1,5e2 €", -150.0},
        {"1e9", 1e9},
        {"1e-400", 0.0},  // below the smallest double
        {"0e99", 0.0},
    };
    for (const auto &c : accepted) {
        QString message = QStringLiteral("inchangé");
        const std::optional<double> read =
            Functions::lisMontantSaisi(QString::fromUtf8(c.typed), QStringLiteral("Montant"), &message);
        ASSERT_TRUE(read.has_value()) << c.typed;
        EXPECT_DOUBLE_EQ(*read, c.value) << c.typed;
        EXPECT_EQ(message, QStringLiteral("inchangé")) << c.typed;
    }
}

TEST(Amounts, AnythingElseIsRefusedNamingTheField)
{
    const char *refused[] = {"abc", "12,5,3", "1.234,56", "12a", "inf", "nan", "--2", "-", ",", "12 €€ x",
                             "0x10", "e20", "1e", "1e+", "1e2.5", "1e 5e"};
    for (const char *typed : refused) {
        QString message;
        EXPECT_FALSE(Functions::lisMontantSaisi(QString::fromUtf8(typed), QStringLiteral("Salaire brut"), &message)
                         .has_value())
            << typed;
        EXPECT_EQ(message, QStringLiteral("« Salaire brut » doit être un nombre.")) << typed;
    }
    // Too long to be a finite double.
    EXPECT_FALSE(Functions::lisMontantSaisi(QString(400, QLatin1Char('9')), QStringLiteral("Montant")).has_value());
}

TEST(Amounts, AFigureTooLargeForAnyAmountIsSaidToBeSo)
{
    // Refused all the same, as too large rather than as no number; past a
    // billion, no amount a dossier holds: 1e300 printed a 300-digit figure.
    for (const QString &typed :
         {QStringLiteral("1e308"), QStringLiteral("1e400"), QStringLiteral("-2,5e15"), QStringLiteral("0,001e18"),
          QString(400, QLatin1Char('9')), QStringLiteral("1") + QString(300, QLatin1Char('0')),
          QStringLiteral("1 000 000 000,01"), QStringLiteral("-1000000001"), QStringLiteral("99999999999999999999"),
          // Written with a power of ten, as the figures they write.
          QStringLiteral("1e12"), QStringLiteral("1,000000001e9"), QStringLiteral("1e14"), QStringLiteral("9,99e14"),
          QStringLiteral("1e99999999999")}) {
        QString message;
        EXPECT_FALSE(Functions::lisMontantSaisi(typed, QStringLiteral("Montant"), &message).has_value()) << qPrintable(typed);
        EXPECT_EQ(message, QStringLiteral("« Montant » est trop grand.")) << qPrintable(typed);
    }
}

TEST(Counts, FrenchKeepsTheSingularUpToOne)
{
    const struct {
        double nombre;
        const char *attendu;
    } cas[] = {{0, "0 jour"}, {1, "1 jour"}, {1.5, "1.5 jour"}, {-1, "-1 jour"}, {2, "2 jours"}, {365, "365 jours"}};
    for (const auto &c : cas)
        EXPECT_EQ(Functions::compte(c.nombre, QStringLiteral("jour"), QStringLiteral("jours")),
                  QString::fromUtf8(c.attendu));
    // The words may carry the rest of the sentence; a label beside a figure
    // shown elsewhere takes the noun alone.
    EXPECT_EQ(Functions::compte(7, QStringLiteral("heure\nsur %1"), QStringLiteral("heures\nsur %1")).arg(507),
              QStringLiteral("7 heures\nsur 507"));
    EXPECT_EQ(Functions::accordeAuNombre(1, QStringLiteral("personne ="), QStringLiteral("personnes =")),
              QStringLiteral("personne ="));
}

TEST(Figures, OneRuleWritesEveryFigureAndNoneReadsMinusZero)
{
    // The French figure, the tool's figure and the currency figure of a value:
    // rounded at the written precision halves away from zero, as the cent
    // rule does, whatever the binary tail; and a zero is never signed.
    const struct {
        double valeur;
        int decimales;
        const char *francais;
        const char *chiffres;
    } cas[] = {
        {2.675, 2, "2,68", "2.68"},           // stored just below the half: the cent rule, not printf's 2.67
        {-2.675, 2, "-2,68", "-2.68"},
        {1.005, 2, "1,00", "1.00"},           // its product is just below 100.5, as montantAuCentime
        {12.125, 2, "12,13", "12.13"},
        {-0.004, 2, "0,00", "0.00"},
        {-0.0, 2, "0,00", "0.00"},
        {-0.005, 2, "-0,01", "-0.01"},
        {-0.4, 0, "0", "0"},
        {2.5, 0, "3", "3"},
        {1234567.891, 2, "1\u202f234\u202f567,89", "1234567.89"},
    };
    for (const auto &c : cas) {
        const QString francais = QString::fromUtf8(c.francais);
        EXPECT_EQ(Functions::nombre(c.valeur, c.decimales).replace(QChar(0xa0), QChar(0x202f)), francais) << c.valeur;
        EXPECT_EQ(Functions::chiffres(c.valeur, c.decimales), QString::fromUtf8(c.chiffres)) << c.valeur;
        if (c.decimales == 2) {
            EXPECT_EQ(Functions::montantEnEuros(c.valeur).replace(QChar(0xa0), QChar(0x202f)),
                      francais + QStringLiteral(" €"))
                << c.valeur;
            // A figure already rounded to the cent is written as it is.
            EXPECT_EQ(Functions::chiffres(Functions::montantAuCentime(c.valeur).value(), 2),
                      Functions::chiffres(c.valeur, 2));
        }
    }
    EXPECT_EQ(Functions::nombreCourt(-0.0), QStringLiteral("0"));
    EXPECT_EQ(Functions::nombreCourt(47.33 - 1.34), QStringLiteral("45.99"));
    EXPECT_EQ(Functions::compte(-0.0, QStringLiteral("heure"), QStringLiteral("heures")), QStringLiteral("0 heure"));
}

class PeriodSpans : public ::testing::Test {
protected:
    TestDossier dossier{referenceTablesSql() + QStringLiteral(
                            "CREATE TABLE securitesociale (ss_id INTEGER PRIMARY KEY, ss_debut DATETIME, "
                            "ss_incidence_periode INTEGER);")};
    const QDate today{2024, 5, 7};
};

TEST_F(PeriodSpans, TheFourKindsOfThePeriodPopUps)
{
    const QString path = dossier.path();
    const BornesDePeriode tous = Functions::bornesDePeriode(0, path, today);
    EXPECT_FALSE(tous.du.isValid());
    EXPECT_FALSE(tous.au.isValid());
    EXPECT_FALSE(tous.estVide());

    const BornesDePeriode reference = Functions::bornesDePeriode(1, path, today);
    EXPECT_EQ(reference.du, QDate(2016, 8, 1));
    EXPECT_EQ(reference.au, QDate(2017, 7, 31));

    const BornesDePeriode annee = Functions::bornesDePeriode(2, path, today);
    EXPECT_EQ(annee.du, QDate(2024, 1, 1));
    EXPECT_EQ(annee.au, QDate(2024, 12, 31));

    const BornesDePeriode libre = Functions::bornesDePeriode(3, path, today, QDate(2020, 2, 3), QDate(2020, 3, 4));
    EXPECT_EQ(libre.du, QDate(2020, 2, 3));
    EXPECT_EQ(libre.au, QDate(2020, 3, 4));

    EXPECT_TRUE(Functions::bornesDePeriode(4, path, today).estVide());
    EXPECT_TRUE(Functions::bornesDePeriode(-1, path, today).estVide());
}

TEST_F(PeriodSpans, TheReferencePeriodIsLengthenedBySicknessInsideItAndEmptyWithoutRights)
{
    dossier.exec(QStringLiteral("INSERT INTO securitesociale (ss_debut, ss_incidence_periode) VALUES "
                                "('2017-07-31 00:00:00.000', 10), ('2017-08-01 00:00:00.000', 99);"));
    const BornesDePeriode reference = Functions::bornesDePeriode(1, dossier.path(), today);
    EXPECT_EQ(reference.du, QDate(2016, 8, 1));
    EXPECT_EQ(reference.au, QDate(2017, 8, 10));

    // No dossier, or no current period: an empty span, never an unbounded one.
    EXPECT_TRUE(Functions::bornesDePeriode(1, QString(), today).estVide());
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_periode_en_cours = 99;"));
    EXPECT_TRUE(Functions::bornesDePeriode(1, dossier.path(), today).estVide());
}

TEST(PeriodSpansWithoutFile, AMissingDossierIsNotCreated)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("absent.tm4"));
    EXPECT_TRUE(Functions::bornesDePeriode(1, missing, QDate(2024, 1, 1)).estVide());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(PopUpIds, ItemsCarryTheirRowIdAndSelectByIt)
{
    PopUpList menu;
    EXPECT_EQ(menu.selectedId(), -1);
    menu.addItemWithTitle(QStringLiteral("Théâtre"), 12);
    menu.addItemWithTitle(QStringLiteral("Opéra"), 7);
    menu.addItemWithTitle(QStringLiteral("Sans id"));
    EXPECT_EQ(menu.selectedId(), 12);  // the first item is selected once there is one
    EXPECT_TRUE(menu.selectItemWithId(7));
    EXPECT_EQ(menu.indexOfSelectedItem(), 1);
    EXPECT_EQ(menu.itemTitles().at(menu.indexOfSelectedItem()), QStringLiteral("Opéra"));
    EXPECT_FALSE(menu.selectItemWithId(99));
    EXPECT_FALSE(menu.selectItemWithId(-1));
    EXPECT_EQ(menu.selectedId(), 7);
    EXPECT_EQ(menu.idOfItemAtIndex(2), -1);
    EXPECT_EQ(menu.idOfItemAtIndex(3), -1);

    // One item per title: the later one moves to the end with its id, the selection follows it.
    menu.addItemWithTitle(QStringLiteral("Opéra"), 8);
    EXPECT_EQ(menu.itemTitles(), QStringList({"Théâtre", "Sans id", "Opéra"}));
    EXPECT_EQ(menu.selectedId(), 8);
    menu.removeAllItems();
    EXPECT_EQ(menu.selectedId(), -1);
}
