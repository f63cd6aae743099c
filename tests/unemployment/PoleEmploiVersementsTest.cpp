// The allowances received: writes, listings by span, the sum of a listing.
#include "DossierTdb.h"
#include "QtPrinters.h"

#include "base/PreferenceKeys.h"
#include "unemployment/PoleEmploiVersements.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Mode = PoleEmploiVersements::Mode;

// Collects the displayed Date column, dd/MM/yyyy, in listing order, so the tests compare order as
// well as content.
QStringList dates(const QList<QVariantMap> &rows)
{
    QStringList result;
    for (const QVariantMap &row : rows)
        result << row.value(QStringLiteral("Date")).toString();
    return result;
}

class Versements : public ::testing::Test {
protected:
    // Each test starts with the order preference at "ASC" and four payments that straddle both
    // ends of 2024.
    void SetUp() override
    {
        prefs::writeText(QStringLiteral("PoleEmploiHistorique_Sens"), QStringLiteral("ASC"));
        dossier.ajouteVersement(QDate(2024, 1, 1), 100);
        dossier.ajouteVersement(QDate(2024, 6, 30), 200);
        dossier.ajouteVersement(QDate(2024, 12, 31), 300);
        dossier.ajouteVersement(QDate(2025, 1, 1), 400);
    }
    QList<QVariantMap> liste(Mode mode, const QDate &du = {}, const QDate &au = {})
    {
        return versements.listeLesVersementsDu(du, au, mode);
    }

    // Period 1 runs from 1 March to 30 December 2024, so of the four payments only 30 June 2024
    // falls inside it.
    DossierTdb dossier{1, QDate(2024, 3, 1), QDate(2024, 12, 30)};
    // Declared after dossier, so the path exists when this member is built.
    PoleEmploiVersements versements{dossier.path()};
};

} // namespace

TEST_F(Versements, AnneeCouranteDuPlusRecentAuPlusAncien)
{
    // Today is fixed so Annee mode keeps the three 2024 payments. cumulAssedic sums the last
    // listing: 300 + 200 + 100 = 600.
    versements.setAujourdhui(QDate(2024, 8, 15));
    const QList<QVariantMap> rows = liste(Mode::Annee);
    EXPECT_EQ(dates(rows), (QStringList{"31/12/2024", "30/06/2024", "01/01/2024"}));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("Date SQLite")), QStringLiteral("2024-12-31 00:00:00.000"));
    EXPECT_DOUBLE_EQ(rows.at(0).value(QStringLiteral("Montant")).toDouble(), 300);
    EXPECT_GT(rows.at(0).value(QStringLiteral("Id")).toInt(), 0);
    EXPECT_DOUBLE_EQ(versements.cumulAssedic(), 600);
}

TEST_F(Versements, TousEtLeSensDeLaPreference)
{
    // With "ASC" the newest payment comes first, and the sum of all four is 1000.
    EXPECT_EQ(dates(liste(Mode::Tous)), (QStringList{"01/01/2025", "31/12/2024", "30/06/2024", "01/01/2024"}));
    EXPECT_DOUBLE_EQ(versements.cumulAssedic(), 1000);
    prefs::writeText(QStringLiteral("PoleEmploiHistorique_Sens"), QStringLiteral("DESC"));
    // "DESC" lists the oldest first; any other text falls back to the newest first.
    EXPECT_EQ(dates(liste(Mode::Tous)), (QStringList{"01/01/2024", "30/06/2024", "31/12/2024", "01/01/2025"}));
    prefs::writeText(QStringLiteral("PoleEmploiHistorique_Sens"), QStringLiteral("autre"));
    EXPECT_EQ(dates(liste(Mode::Tous)).first(), QStringLiteral("01/01/2025"));
}

TEST_F(Versements, PeriodeChoisieBornesComprises)
{
    // Both bounds are included: 30 June and 31 December are listed, and the sum is 200 + 300 =
    // 500.
    EXPECT_EQ(dates(liste(Mode::Periode, QDate(2024, 6, 30), QDate(2024, 12, 31))),
              (QStringList{"31/12/2024", "30/06/2024"}));
    EXPECT_DOUBLE_EQ(versements.cumulAssedic(), 500);
    // Bounds given in reverse list nothing, and the sum follows the empty listing down to 0.
    EXPECT_TRUE(liste(Mode::Periode, QDate(2024, 12, 31), QDate(2024, 6, 30)).isEmpty());
    EXPECT_EQ(versements.cumulAssedic(), 0);
}

TEST_F(Versements, PeriodeDeReferenceAllongeeParLaMaladie)
{
    EXPECT_EQ(dates(liste(Mode::PeriodeReference)), (QStringList{"30/06/2024"}));
    // The fields are debut 1 April, 2 days, 0 hour incidence and 2 days of period incidence. The
    // two days push the end from 30 December 2024 to 1 January 2025, bringing in 31 December and 1
    // January.
    dossier.ajoute(PeriodeSS{QDate(2024, 4, 1), 2, 0, 2});  // the period now ends on 1 January 2025
    EXPECT_EQ(dates(liste(Mode::PeriodeReference)), (QStringList{"01/01/2025", "31/12/2024", "30/06/2024"}));
}

TEST_F(Versements, UnModeInconnuGardeLeFiltrePrecedent)
{
    // This listing sets the filter to 1 January–30 June 2024.
    liste(Mode::Periode, QDate(2024, 1, 1), QDate(2024, 6, 30));
    const QList<QVariantMap> rows =
        versements.listeLesVersementsDu(QDate(2000, 1, 1), QDate(2030, 1, 1),
                                        PoleEmploiVersements::modeDepuisTexte(QStringLiteral("n'importe")));
    // The unknown mode text keeps that earlier filter and ignores the new 2000–2030 dates, giving
    // 200 + 100 = 300.
    EXPECT_EQ(dates(rows), (QStringList{"30/06/2024", "01/01/2024"}));
    EXPECT_DOUBLE_EQ(versements.cumulAssedic(), 300);

    EXPECT_EQ(PoleEmploiVersements::modeDepuisTexte(QStringLiteral("tous")), Mode::Tous);
    EXPECT_EQ(PoleEmploiVersements::modeDepuisTexte(QStringLiteral("periode_reference")), Mode::PeriodeReference);
    EXPECT_EQ(PoleEmploiVersements::modeDepuisTexte(QStringLiteral("annee")), Mode::Annee);
    EXPECT_EQ(PoleEmploiVersements::modeDepuisTexte(QStringLiteral("periode")), Mode::Periode);
}

TEST(VersementsEcriture, MontantsArrondisAuCentime)
{
    DossierTdb dossier;
    const struct {
        double saisi;
        double stocke;
    } cas[] = {{12.345, 12.35}, {12.125, 12.13}, {0, 0}, {-45.5, -45.5}, {1234.5, 1234.5}};
    for (const auto &c : cas) {
        // The table is emptied each time so the single-row reads below see only this case's row.
        dossier.exec(QStringLiteral("DELETE FROM assedichistorique;"));
        PoleEmploiVersements versement(dossier.path(), QDate(2024, 2, 3), c.saisi);
        ASSERT_TRUE(versement.enregistrePoleEmploiVersement()) << c.saisi;
        EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT ah_montant FROM assedichistorique;")), c.stocke)
            << c.saisi;
        EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ah_date FROM assedichistorique;")),
                  QStringLiteral("2024-02-03 00:00:00.000"));
    }
    dossier.exec(QStringLiteral("DELETE FROM assedichistorique;"));
    for (const double nonNombre :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        PoleEmploiVersements versement(dossier.path(), QDate(2024, 2, 3), nonNombre);
        // NaN and infinity are refused, and the count check afterwards shows no row was written.
        EXPECT_FALSE(versement.enregistrePoleEmploiVersement());
    }
    EXPECT_EQ(dossier.compte(QStringLiteral("assedichistorique")), 0);
}

TEST(VersementsEcriture, ModifieEtSupprimeParId)
{
    DossierTdb dossier;
    dossier.ajouteVersement(QDate(2024, 1, 5), 10);
    const int id = dossier.scalarInt(QStringLiteral("SELECT ah_id FROM assedichistorique;"));

    PoleEmploiVersements modif(dossier.path(), QDate(2024, 1, 6), 20.004);
    // The amount 20.004 is stored as 20.0, and the date is replaced along with it.
    EXPECT_TRUE(modif.modifiePoleEmploiVersement(id));
    // No row has id + 1, so nothing matches and false is returned; the row just changed stays as
    // it is.
    EXPECT_FALSE(modif.modifiePoleEmploiVersement(id + 1));
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT ah_montant FROM assedichistorique;")), 20.0);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ah_date FROM assedichistorique;")),
              QStringLiteral("2024-01-06 00:00:00.000"));

    PoleEmploiVersements suppression(dossier.path());
    // Deleting an absent id also returns false and leaves the real row for the next call.
    EXPECT_FALSE(suppression.supprimePoleEmploiVersement(id + 1));
    EXPECT_TRUE(suppression.supprimePoleEmploiVersement(id));
    EXPECT_EQ(dossier.compte(QStringLiteral("assedichistorique")), 0);
}

TEST(VersementsListe, TableVideDansChaqueMode)
{
    DossierTdb dossier;
    PoleEmploiVersements versements(dossier.path());
    // Every mode, even with explicit bounds, gives an empty listing and a zero sum on an empty
    // table.
    for (const Mode mode : {Mode::Tous, Mode::PeriodeReference, Mode::Annee, Mode::Periode}) {
        EXPECT_TRUE(versements.listeLesVersementsDu(QDate(2024, 1, 1), QDate(2024, 12, 31), mode).isEmpty());
        EXPECT_EQ(versements.cumulAssedic(), 0);
    }
}
