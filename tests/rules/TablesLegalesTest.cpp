// Dated legal tables, legal constants and the end of the current rights period.
#include "DossierRegles.h"

#include "base/Functions.h"
#include "base/Ruvedovazavu.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

// One date to look up and the value expected for it.
struct CasDate {
    QDate date;
    double attendu;
};

// Runs the lookup on each case and streams the table's name and the date, so a failure shows which
// case broke.
void verifie(const char *nom, const std::vector<CasDate> &cas, const std::function<double(const QDate &)> &lookup)
{
    for (const CasDate &c : cas)
        EXPECT_DOUBLE_EQ(lookup(c.date), c.attendu) << nom << " " << c.date.toString(Qt::ISODate).toStdString();
}

} // namespace

TEST(TablesLegales, SmicHoraireDeLaBaseDesEnregistrements)
{
    // No dossier path is given for these lookups.
    Ruvedovazavu base;
    // The dates sit on both sides of each change: a value holds until the day before a change and
    // switches on its first day. Before the first listed change the value is 7.61, and after the
    // last it stays at 10.15, as in 2031.
    verifie("smic", {{QDate(1990, 6, 1), 7.61},   {QDate(2004, 6, 30), 7.61},  {QDate(2005, 6, 30), 7.61},
                     {QDate(2005, 7, 1), 8.03},   {QDate(2008, 4, 30), 8.44},  {QDate(2008, 5, 1), 8.63},
                     {QDate(2011, 11, 30), 9.00}, {QDate(2011, 12, 1), 9.19},  {QDate(2015, 12, 31), 9.61},
                     {QDate(2016, 1, 1), 9.67},   {QDate(2017, 12, 31), 9.76}, {QDate(2018, 1, 1), 9.88},
                     {QDate(2019, 1, 1), 10.03},  {QDate(2020, 1, 1), 10.15},  {QDate(2031, 3, 4), 10.15}},
            [&](const QDate &d) { return base.smicHoraireEnCours(d); });
}

TEST(TablesLegales, SeuilCsgCrdsSupplementAlsaceMoselleEtPlafondDeLAllocation)
{
    Ruvedovazavu base;
    // The CSG/CRDS threshold rises in steps from 42 to 49 and stays at 49 from 2015 on.
    verifie("csg", {{QDate(2004, 7, 1), 42.0}, {QDate(2007, 6, 30), 42.0}, {QDate(2007, 7, 1), 43.0},
                    {QDate(2008, 7, 1), 44.0}, {QDate(2010, 1, 1), 45.0},  {QDate(2011, 12, 31), 45.0},
                    {QDate(2012, 1, 1), 47.0}, {QDate(2014, 1, 1), 48.0},  {QDate(2015, 1, 1), 49.0},
                    {QDate(2030, 1, 1), 49.0}},
            [&](const QDate &d) { return base.CsgCrdsPlafondEnCours(d); });
    // 1.8 up to the end of 2011, then 1.5 from 2012.
    verifie("alsace", {{QDate(2003, 1, 1), 1.8}, {QDate(2011, 12, 31), 1.8}, {QDate(2012, 1, 1), 1.5}},
            [&](const QDate &d) { return base.supplementAlsaceMoselle(d); });
    // The daily allowance ceiling is 121.33 until the end of 2008 and 145.58 from 2016 on, also in
    // 2040.
    verifie("plafond", {{QDate(1999, 1, 1), 121.33}, {QDate(2008, 12, 31), 121.33}, {QDate(2009, 1, 1), 129.34},
                        {QDate(2012, 6, 30), 133.27}, {QDate(2013, 6, 30), 137.12}, {QDate(2013, 7, 1), 139.61},
                        {QDate(2015, 12, 31), 141.55}, {QDate(2016, 1, 1), 145.58}, {QDate(2040, 1, 1), 145.58}},
            [&](const QDate &d) { return base.plafondAllocationJournaliereEnCours(d); });
}

TEST(TablesLegales, SmicHoraireDesFonctionsSArreteEn2017)
{
    // This table agrees with the base up to 2016 but holds at 9.76 from 2017, where the base goes
    // on to 10.15.
    verifie("smic", {{QDate(2001, 1, 1), 7.61},  {QDate(2005, 6, 30), 7.61}, {QDate(2015, 12, 31), 9.61},
                     {QDate(2016, 1, 1), 9.67},  {QDate(2016, 12, 31), 9.67}, {QDate(2017, 1, 1), 9.76},
                     {QDate(2020, 1, 1), 9.76}},
            [](const QDate &d) { return Functions::smicHoraireEnCours(d); });
}

TEST(TablesLegales, ConstantesEtHeuresParJour)
{
    EXPECT_EQ(Functions::nombreJoursARE(), 243);
    EXPECT_EQ(Functions::heuresMinimumARealiser(), 507);
    // The 5 fits SimulationTest's credit of 10 x 5 + 4 x 5 = 70 hours.
    EXPECT_EQ(Functions::assimilationTravailSecuriteSociale(), 5);
    EXPECT_EQ(Functions::nombreHeuresParJourPour(QStringLiteral("Artiste")), 12);
    EXPECT_EQ(Functions::nombreHeuresParJourPour(QStringLiteral("Ouvrier")), 8);
    EXPECT_EQ(Functions::nombreHeuresParJourPour(QStringLiteral("Technicien")), 8);
    // Any employment other than Ouvrier and Technicien, empty included, gets 12.
    EXPECT_EQ(Functions::nombreHeuresParJourPour(QStringLiteral("Régime Général")), 12);
    EXPECT_EQ(Functions::nombreHeuresParJourPour(QString()), 12);
    // There is no ceiling before 2014, and the last one given, 3269, holds for later years.
    EXPECT_EQ(Functions::plafondSecuriteSocialePour(2013), 0);
    EXPECT_EQ(Functions::plafondSecuriteSocialePour(2014), 3129);
    EXPECT_EQ(Functions::plafondSecuriteSocialePour(2015), 3170);
    EXPECT_EQ(Functions::plafondSecuriteSocialePour(2016), 3218);
    EXPECT_EQ(Functions::plafondSecuriteSocialePour(2030), 3269);
}

TEST(FinDePeriodeEnCours, LesPeriodesDeSecuriteSocialeDansLaPeriodeLAllongent)
{
    // Period 1 January to 30 June; rows on its first and last days count, the
    // day after does not.
    DossierRegles dossier(1, QDate(2016, 1, 1), QDate(2016, 6, 30));
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 1, 1), 0, 10});
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 6, 30), 0, 5});
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 7, 1), 0, 100});
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 12, 31), 0, 100});

    Ruvedovazavu base(dossier.path());
    // 30 June plus 10 + 5 days gives 15 July.
    EXPECT_EQ(base.retrouveDateFinDePeriodeEnCours(), QDate(2016, 7, 15));
    // Looking up the end also stores the extension it added.
    EXPECT_EQ(base.allongementPeriodeDeReference(), 15);
    // The file helpers give the same date and extension from the path alone.
    EXPECT_EQ(Functions::retrouveDateFinDePeriodeEnCoursFromFile(dossier.path()), QDate(2016, 7, 15));
    EXPECT_EQ(Functions::allongementPRAFromFile(dossier.path()), 15);
}

TEST(FinDePeriodeEnCours, SansAllongementLaFinResteEtLeChampRevientAZero)
{
    DossierRegles dossier(1, QDate(2016, 1, 1), QDate(2016, 6, 30));
    Ruvedovazavu base(dossier.path());
    // Any stored value is overwritten by the next lookup.
    base.setAllongementPeriodeDeReference(42);
    // With no rows the end stays the period's own, and the extension goes back to 0.
    EXPECT_EQ(base.retrouveDateFinDePeriodeEnCours(), QDate(2016, 6, 30));
    EXPECT_EQ(base.allongementPeriodeDeReference(), 0);

    // Rows with days but a third value of 0 leave the end unchanged.
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 3, 1), 4, 0});
    dossier.ajoute(SecuriteSocialeTest{QDate(2016, 4, 1), 4, 0});
    base.setAllongementPeriodeDeReference(42);
    EXPECT_EQ(base.retrouveDateFinDePeriodeEnCours(), QDate(2016, 6, 30));
    EXPECT_EQ(base.allongementPeriodeDeReference(), 0);
}

TEST(FinDePeriodeEnCours, SansPeriodeEnCoursAucuneDate)
{
    DossierRegles dossier;
    // With the current period set to 9, no end date is found.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_periode_en_cours = 9;"));
    Ruvedovazavu base(dossier.path());
    // The 3 must be cleared by the failed lookup.
    base.setAllongementPeriodeDeReference(3);
    EXPECT_FALSE(base.retrouveDateFinDePeriodeEnCours().isValid());
    EXPECT_EQ(base.allongementPeriodeDeReference(), 0);
    EXPECT_FALSE(Functions::retrouveDateFinDePeriodeEnCoursFromFile(dossier.path()).isValid());
    EXPECT_EQ(Functions::allongementPRAFromFile(dossier.path()), 0);
    // A missing file is not created by a helper that only reads.
    const QString absent = dossier.filePath(QStringLiteral("absent.tm4"));
    EXPECT_FALSE(Functions::retrouveDateFinDePeriodeEnCoursFromFile(absent).isValid());
    EXPECT_FALSE(QFile::exists(absent));
}

TEST(FinDePeriodeEnCours, LaFinTraverseLeChangementDHeure)
{
    // 20 days added across the end of March: calendar days, not seconds.
    DossierRegles dossier(1, QDate(2015, 4, 1), QDate(2016, 3, 20));
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 6, 1), 0, 20});
    Ruvedovazavu base(dossier.path());
    // 20 March 2016 + 20 days is 11 days to the end of March and 9 into April, so 9 April.
    EXPECT_EQ(base.retrouveDateFinDePeriodeEnCours(), QDate(2016, 4, 9));
}

TEST(AllongementPeriode, SommeDesPeriodesQuiCommencentDansLaFenetre)
{
    DossierRegles dossier;
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 2, 1), 0, 10});
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 3, 31), 0, 20});
    dossier.ajoute(SecuriteSocialeTest{QDate(2015, 4, 1), 0, 7});
    Ruvedovazavu base(dossier.path());
    // The rows on 1 February and 31 March are inside the inclusive window, giving 10 + 20 = 30;
    // the one on 1 April is not.
    EXPECT_EQ(base.allongementPeriode(QDate(2015, 2, 1), QDate(2015, 3, 31)), 30);
    // A window with no rows gives 0.
    EXPECT_EQ(base.allongementPeriode(QDate(2016, 1, 1), QDate(2016, 3, 31)), 0);
}
