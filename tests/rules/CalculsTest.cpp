// Simulation: the daily allowance under the 2003, 2007 and 2016 rules.
#include "DossierRegles.h"

#include "rules/Simulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Defaults describe a performer with 700 hours and 15000 of wages over a 319-day reference ending
// on 2015-06-30; each test overrides only the fields its case needs.
struct Entree {
    QString annexe = QStringLiteral("Artiste");
    int heures = 700;
    double salaires = 15000;  // gross after deduction, less the pay above the ceiling
    QDate dernierJour = QDate(2015, 6, 30);
    int jours = 100;
    int reference = 319;
    bool transitoire = false;
};

// The state the totals leave, set by hand.
void prepare(Simulation &s, const Entree &e)
{
    // Each input goes to every setter that holds the same quantity, e.g. the wage to five fields,
    // so the 2003, 2007 and 2016 computations all read one consistent file whatever totals they
    // look up.
    s.setAnnexe(e.annexe);
    s.setNbreHeures(e.heures);
    s.setNombreHeuresDuDossier(e.heures);
    s.setSalaireBrutAbattuDossierTotal(e.salaires);
    s.setBrutsAbattus(e.salaires);
    s.setBruts(e.salaires);
    s.setSalaires_2016(e.salaires);
    s.setDernierJourDernierContrat(e.dernierJour);
    s.setDateFinDeDossier(e.dernierJour);
    s.setNbreJours(e.jours);
    s.setNombreCachetsDuDossier(e.jours);
    s.setDureePeriodeDeReference(e.reference);
    s.setAllocationTransitoire(e.transitoire);
}

// The dossier is declared before the simulation, so members are built in that order and
// dossier.path() is ready when the simulation's window from 2014-09-01 to 2015-06-30 is set up.
class Calculs : public ::testing::Test {
protected:
    DossierRegles dossier;
    Simulation simulation{dossier.path(), QDate(2014, 9, 1), QDate(2015, 6, 30)};
};

} // namespace

TEST_F(Calculs, Regles2007Performeur)
{
    prepare(simulation, Entree{});
    simulation.calculs();
    EXPECT_EQ(simulation.protocoleAccord(), QStringLiteral("04_2007"));
    EXPECT_DOUBLE_EQ(simulation.SMIC_Horaire(), 9.61);
    EXPECT_DOUBLE_EQ(simulation.CGS_CRDS_Plafond(), 49.0);
    EXPECT_DOUBLE_EQ(simulation.NHT_Prop_04_2007(), 190);
    EXPECT_DOUBLE_EQ(simulation.SR_Prop_04_2007(), 4950);
    EXPECT_NEAR(simulation.A_04_2007(), 31.86, 0.005);
    EXPECT_NEAR(simulation.B_04_2007(), 11.75, 0.005);
    EXPECT_DOUBLE_EQ(simulation.C_04_2007(), 21.95);
    EXPECT_DOUBLE_EQ(simulation.AJ_04_2007(), 65.56);
    // The reference wage divides by days, and a performer counts 10 hours a day: 15000 / (700 /
    // 10) = 15000 / 70.
    EXPECT_NEAR(simulation.SJR_2007(), 15000.0 / 70.0, 1e-9);
    EXPECT_DOUBLE_EQ(simulation.retRetraiteComp_04_2007(), 1.99);
    EXPECT_DOUBLE_EQ(simulation.retCsgRds_04_2007(), 4.39);
    EXPECT_DOUBLE_EQ(simulation.supAlsaceMoselle_04_2007(), 0);
    EXPECT_NEAR(simulation.AJ_04_2007_Net(), 59.18, 1e-9);
    // (15000 - 1.68 x 9.61 x 700) / 214.29 - 30 is negative.
    EXPECT_DOUBLE_EQ(simulation.differeIndemnisation(), 0);
    EXPECT_TRUE(simulation.avertissements().isEmpty());
}

// A postcode starting 67 adds the 0.98 Alsace-Moselle amount to the deductions, so the net falls
// from 59.18 to 58.20.
TEST_F(Calculs, Regles2007AlsaceMoselle)
{
    dossier.setCodePostal(QStringLiteral("67000"));
    prepare(simulation, Entree{});
    simulation.calculs();
    EXPECT_DOUBLE_EQ(simulation.supAlsaceMoselle_04_2007(), 0.98);
    EXPECT_NEAR(simulation.AJ_04_2007_Net(), 58.20, 1e-9);
    // A postcode of four characters is not in Alsace-Moselle.
    dossier.setCodePostal(QStringLiteral("6700"));
    Simulation autre(dossier.path(), QDate(2014, 9, 1), QDate(2015, 6, 30));
    prepare(autre, Entree{});
    autre.calculs();
    EXPECT_DOUBLE_EQ(autre.supAlsaceMoselle_04_2007(), 0);
}

// Each row pins a threshold: at 600 hours and 12000 the terms are 180 and 4800 for a performer but
// 6000 for a technician, 610 and 12100 add 1 and 5 past the steps, and the part C is 21.95 for
// performers against 12.54 for the other annexes.
TEST_F(Calculs, TermesDesHeuresEtDesSalairesAuxSeuils)
{
    struct Cas {
        const char *annexe;
        int heures;
        double salaires;
        double nht;
        double sr;
        double c;
    };
    const Cas cas[] = {
        {"Artiste", 600, 12000, 180, 4800, 21.95},       {"Technicien", 600, 12000, 180, 6000, 12.54},
        {"Artiste", 610, 12100, 181, 4805, 21.95},       {"Ouvrier", 610, 12100, 181, 6005, 12.54},
        {"Artiste", 507, 10000, 152.1, 4000, 21.95},
    };
    for (const Cas &c : cas) {
        Simulation s(dossier.path(), QDate(2014, 9, 1), QDate(2015, 6, 30));
        Entree e;
        e.annexe = QString::fromLatin1(c.annexe);
        e.heures = c.heures;
        e.salaires = c.salaires;
        prepare(s, e);
        s.calculs();
        EXPECT_NEAR(s.NHT_Prop_04_2007(), c.nht, 1e-9) << c.annexe << " " << c.heures;
        EXPECT_NEAR(s.SR_Prop_04_2007(), c.sr, 1e-9) << c.annexe << " " << c.salaires;
        EXPECT_DOUBLE_EQ(s.C_04_2007(), c.c);
        // Performers count 10 hours a day and the other annexes 8, so a technician with 600 hours
        // and 12000 gets 12000 / 75 = 160.
        const double parJour = e.annexe == QStringLiteral("Artiste") ? 10.0 : 8.0;
        EXPECT_NEAR(s.SJR_2007(), c.salaires / (c.heures / parJour), 1e-9);
    }
}

TEST_F(Calculs, RetenuesAutourDe31Virgule36EtDuSeuilCsg)
{
    // With 100 hours on 2015-06-30 (part B 31.36 x 30 / 507), the wage that
    // brings the allowance to exactly 31.36, then 31.37.
    struct Cas {
        double allocation;
        double retraite;
        double net;
    };
    // At exactly 31.36 nothing is withheld; one cent above, the 2.73 pension deduction applies and
    // the net drops to 28.64, below the smaller allowance; both stay under the CSG threshold.
    const Cas cas[] = {{31.36, 0, 31.36}, {31.37, 2.73, 28.64}};
    for (const Cas &c : cas) {
        const double partieB = 31.36 * 30 / 507;
        // Solves for the wage from the allowance, using a part A of wage × 31.36 × 0.4 / (507 ×
        // 9.61); for 31.36 that is about 7.55 of part A, a wage near 2934.
        const double salaires = (c.allocation - 21.95 - partieB) * 507 * 9.61 / (31.36 * 0.4);
        Simulation s(dossier.path(), QDate(2014, 9, 1), QDate(2015, 6, 30));
        Entree e;
        e.heures = 100;
        e.salaires = salaires;
        prepare(s, e);
        s.calculs();
        EXPECT_DOUBLE_EQ(s.AJ_04_2007(), c.allocation);
        EXPECT_DOUBLE_EQ(s.retRetraiteComp_04_2007(), c.retraite);
        EXPECT_DOUBLE_EQ(s.retCsgRds_04_2007(), 0);
        EXPECT_NEAR(s.AJ_04_2007_Net(), c.net, 1e-9);
    }
}

// The transitional allowance is held at 45 even though the default file yields 65.56 without it.
TEST_F(Calculs, AllocationTransitoireEtPlafond)
{
    Entree e;
    e.transitoire = true;
    prepare(simulation, e);
    simulation.calculs();
    EXPECT_DOUBLE_EQ(simulation.AJ_04_2007(), 45.0);
    // 45 does not exceed the CSG threshold of 49: the pension deduction only.
    EXPECT_DOUBLE_EQ(simulation.retCsgRds_04_2007(), 0);
    EXPECT_NEAR(simulation.AJ_04_2007_Net(), 45.0 - 1.99, 1e-9);

    // Before 2007-04-01 the rule set is 2003's: no transitional cap, the 2008 ceiling.
    Simulation ancien(dossier.path(), QDate(2006, 6, 1), QDate(2007, 3, 31));
    e.dernierJour = QDate(2007, 3, 31);
    prepare(ancien, e);
    ancien.calculs();
    EXPECT_EQ(ancien.protocoleAccord(), QStringLiteral("06_2003"));
    EXPECT_GT(ancien.AJ_04_2007(), 45.0);

    // A wage of one million shows the upper limit of the 2007 allowance, 141.55.
    Simulation riche(dossier.path(), QDate(2014, 9, 1), QDate(2015, 6, 30));
    Entree r;
    r.salaires = 1000000;
    prepare(riche, r);
    riche.calculs();
    EXPECT_DOUBLE_EQ(riche.AJ_04_2007(), 141.55);
}

TEST_F(Calculs, DiffereIndemnisation2007)
{
    // From 2014-07-01: (40000 - 1.68 x 9.61 x 700) / min(571.43, 350) - 30.
    Entree apres;
    // The reference wage 40000 / 70 = 571.43 is above 350, so 350 divides: (40000 - 11301.36) /
    // 350 - 30 = 51.996.
    apres.salaires = 40000;
    prepare(simulation, apres);
    simulation.calculs();
    EXPECT_NEAR(simulation.differeIndemnisation(), 51.996114, 1e-6);

    // Before: (15000 / round2(151.667 x 9.43)) x (214.29 / (3 x 9.43)) - 30.
    Simulation avant(dossier.path(), QDate(2012, 9, 1), QDate(2013, 6, 30));
    Entree e;
    // Here round2(151.667 × 9.43) = 1430.22 and 214.29 / 28.29 = 7.575, so 10.488 × 7.575 - 30
    // gives 49.44.
    e.dernierJour = QDate(2013, 6, 30);
    prepare(avant, e);
    avant.calculs();
    EXPECT_NEAR(avant.differeIndemnisation(), 49.441728, 1e-6);
}

// With zero hours the day count is zero, so the reference wage and the deferral stay at 0, a
// warning is raised, and the net amounts must still be finite numbers.
TEST_F(Calculs, SansHeuresLeSalaireDeReferenceEstSauteEtSignale)
{
    Entree e;
    e.heures = 0;
    prepare(simulation, e);
    simulation.calculs();
    EXPECT_DOUBLE_EQ(simulation.SJR_2007(), 0);
    EXPECT_DOUBLE_EQ(simulation.differeIndemnisation(), 0);
    EXPECT_FALSE(simulation.avertissements().isEmpty());
    EXPECT_TRUE(std::isfinite(simulation.AJ_04_2007_Net()));
    EXPECT_TRUE(std::isfinite(simulation.tauxJournalierNet()));
}

TEST_F(Calculs, Regles2003TauxJournalierLimitesEtRetenues)
{
    struct Cas {
        double srj;
        const char *codePostal;
        double taux;
        double csg;
        double retraite;
        double net;
    };
    // 10 hours and 100 days: the reference wage is the wage over 100 days.
    const Cas cas[] = {
        {74.31, "75011", 28.86, 0, 0, 28.86},           // 25.00 raised to the floor
        {30.00, "75011", 22.50, 0, 0, 22.50},           // but never above 75 % of the wage
        {156.36, "75011", 41.00, 0, 1.45, 39.55},       // pension only
        {156.41, "57100", 41.01, 3.29, 1.45, 36.27},    // CSG/CRDS with the Alsace-Moselle amount
        {600.00, "75011", 113.80, 7.40, 5.58, 100.82},  // the upper limit
    };
    for (const Cas &c : cas) {
        dossier.setCodePostal(QString::fromLatin1(c.codePostal));
        Simulation s(dossier.path(), QDate(2014, 9, 1), QDate(2015, 6, 30));
        Entree e;
        e.heures = 10;
        // Ten hours give one day by H / 10, fewer than the 100 days, so the reference wage is the
        // wage over 100 days and this row's wage is exactly srj × 100.
        e.salaires = c.srj * 100;
        prepare(s, e);
        s.calculs();
        EXPECT_DOUBLE_EQ(s.SRJ(), c.srj);
        EXPECT_DOUBLE_EQ(s.tauxJournalier(), c.taux) << c.srj;
        EXPECT_NEAR(s.retCsgRds(), c.csg, 1e-9) << c.srj;
        EXPECT_DOUBLE_EQ(s.retRetraiteComp(), c.retraite) << c.srj;
        // Each net is the daily rate less both deductions, e.g. 41.01 - 3.29 - 1.45 = 36.27 and
        // 113.80 - 7.40 - 5.58 = 100.82.
        EXPECT_NEAR(s.tauxJournalierNet(), c.net, 1e-9) << c.srj;
    }
}

TEST_F(Calculs, Regles2003JoursDeReference)
{
    // 1500 hours over 100 days: 28 days of leave; H / 10 = 150 days wins.
    Entree e;
    e.heures = 1500;
    e.salaires = 30000;
    prepare(simulation, e);
    simulation.calculs();
    EXPECT_EQ(simulation.congesSpectacles(), 28);
    // 219 equals the 319-day reference less the 100 days; the reference wage is 30000 / 150 = 200.
    EXPECT_EQ(simulation.nombreJoursChomes(), 219);
    EXPECT_DOUBLE_EQ(simulation.SRJ(), 200);
    // 507 hours over 100 days: 9 days of leave, 91 days of reference.
    e.heures = 507;
    e.salaires = 9100;
    Simulation autre(dossier.path(), QDate(2014, 9, 1), QDate(2015, 6, 30));
    prepare(autre, e);
    autre.calculs();
    EXPECT_EQ(autre.congesSpectacles(), 9);
    // Here the 91 days beat 507 / 10 = 50.7, so 9100 / 91 = 100.
    EXPECT_DOUBLE_EQ(autre.SRJ(), 100);
}

TEST_F(Calculs, Regles2016Performeur)
{
    Entree e;
    e.heures = 507;
    e.salaires = 10000;
    e.dernierJour = QDate(2016, 10, 1);
    e.jours = 48;
    prepare(simulation, e);
    // calculs_2016 applies the 2016 rules in place of calculs(); the 2007 accessors are not
    // checked after it.
    simulation.calculs_2016();
    EXPECT_DOUBLE_EQ(simulation.SMIC_Horaire(), 9.67);
    EXPECT_NEAR(simulation.A_2016(), 22.5792, 1e-9);
    EXPECT_NEAR(simulation.B_2016(), 8.1536, 1e-9);
    // With 507 hours and 10000: A = 31.36 × 0.36 × 10000 / 5000 = 22.5792, B = 31.36 × 0.26 =
    // 8.1536, C = 31.36 × 0.7 = 21.952; their sum 52.6848 is kept as 52.68, and the net is 52.68 -
    // 1.86 - 3.47 = 47.35.
    EXPECT_NEAR(simulation.C_2016(), 21.952, 1e-9);
    EXPECT_DOUBLE_EQ(simulation.AJ_2016(), 52.68);
    EXPECT_DOUBLE_EQ(simulation.retRetraiteComp_08_2016(), 1.86);
    EXPECT_DOUBLE_EQ(simulation.retCsgRds_2016(), 3.47);
    EXPECT_NEAR(simulation.AJ_2016_Net(), 47.35, 1e-9);
    EXPECT_EQ(simulation.franchiseCongesPayes(), 5);
    EXPECT_DOUBLE_EQ(simulation.differeIndemnisation(), 0);
    EXPECT_TRUE(simulation.avertissements().isEmpty());
}

TEST_F(Calculs, Regles2016SeuilsMinimumEtAlsaceMoselle)
{
    struct Cas {
        const char *annexe;
        int heures;
        double salaires;
        const char *codePostal;
        double a;
        double b;
        double allocation;
        double net;
    };
    const Cas cas[] = {
        // Wage and hours above the thresholds of annex 10.
        {"Artiste", 800, 20000, "75011", 31.36 * (0.36 * 13700 + 0.05 * 6300) / 5000, 31.36 * (0.26 * 690 + 0.08 * 110) / 507, 66.50, 0},
        // Below the minimum: raised to 44; no CSG under the threshold, so no Alsace-Moselle amount.
        {"Artiste", 507, 3000, "67000", 6.77376, 8.1536, 44.0, 44.0 - 0.56 - 0.22},
        {"Artiste", 507, 10000, "68100", 22.5792, 8.1536, 52.68, 47.35 - 0.79},
        // Annex 8: 14400, 42 %, 720 hours, 0.4, minimum 38.
        {"Technicien", 507, 10000, "75011", 31.36 * 0.42 * 10000 / 5000, 8.1536, 47.04, 0},
    };
    for (const Cas &c : cas) {
        dossier.setCodePostal(QString::fromLatin1(c.codePostal));
        Simulation s(dossier.path(), QDate(2015, 10, 1), QDate(2016, 10, 1));
        Entree e;
        e.annexe = QString::fromLatin1(c.annexe);
        e.heures = c.heures;
        e.salaires = c.salaires;
        e.dernierJour = QDate(2016, 10, 1);
        prepare(s, e);
        s.calculs_2016();
        EXPECT_NEAR(s.A_2016(), c.a, 1e-9) << c.annexe << " " << c.salaires;
        EXPECT_NEAR(s.B_2016(), c.b, 1e-9) << c.annexe << " " << c.heures;
        EXPECT_DOUBLE_EQ(s.AJ_2016(), c.allocation) << c.annexe << " " << c.salaires;
        // A net of 0 in the table means the row checks no net amount.
        if (c.net != 0)
            EXPECT_NEAR(s.AJ_2016_Net(), c.net, 1e-9) << c.annexe << " " << c.salaires;
    }
}

TEST_F(Calculs, Regles2016FranchiseDeCongesPayes)
{
    // The deductible grows with the days worked, 3 at 23 and 24 and 5 at 48, and is capped at 30
    // from 288 days onwards.
    const std::pair<int, int> cas[] = {{0, 0}, {23, 3}, {24, 3}, {48, 5}, {50, 6}, {288, 30}, {600, 30}};
    for (const auto &[jours, franchise] : cas) {
        Simulation s(dossier.path(), QDate(2015, 10, 1), QDate(2016, 10, 1));
        Entree e;
        e.jours = jours;
        e.dernierJour = QDate(2016, 10, 1);
        prepare(s, e);
        s.calculs_2016();
        EXPECT_EQ(s.franchiseCongesPayes(), franchise) << jours;
    }
}

TEST_F(Calculs, Regles2016DiffereEtSalairesReconstitues)
{
    Entree e;
    e.heures = 507;
    e.salaires = 40000;
    e.dernierJour = QDate(2016, 10, 1);
    prepare(simulation, e);
    simulation.calculs_2016();
    // Deferral for a 40000 wage under the 2016 rules on the default 507 hours.
    EXPECT_NEAR(simulation.differeIndemnisation(), 123.420060, 1e-6);

    // 30 hours of maternity in a window of 366 days: the wage basis over 336 days, brought to 366.
    Simulation maternite(dossier.path(), QDate(2016, 1, 1), QDate(2016, 12, 31));
    e.salaires = 10000;
    prepare(maternite, e);
    // Thirty days of maternity, paternity or long illness in a 366-day window leave 336 days of
    // wages, which are scaled back to the full window.
    maternite.setNbreMaterPaterALD(30);
    maternite.calculs_2016();
    EXPECT_NEAR(maternite.salaires_2016(), 10000.0 / 336 * 366, 1e-9);

    // A period covering the whole window cannot rebuild anything: skipped and said.
    Simulation couverte(dossier.path(), QDate(2016, 1, 1), QDate(2016, 1, 10));
    prepare(couverte, e);
    couverte.setNbreMaterPaterALD(10);
    couverte.calculs_2016();
    // When the period fills the whole window, the wage is kept unchanged and exactly one warning
    // is raised.
    EXPECT_DOUBLE_EQ(couverte.salaires_2016(), 10000);
    EXPECT_EQ(couverte.avertissements().size(), 1);
}

// An empty annex must leave the pension deduction and the deferral at 0, keep the net finite and
// raise exactly one warning.
TEST_F(Calculs, Regles2016SansAnnexeRienNEstDiviseParZero)
{
    Entree e;
    e.annexe.clear();
    e.dernierJour = QDate(2016, 10, 1);
    prepare(simulation, e);
    simulation.calculs_2016();
    EXPECT_DOUBLE_EQ(simulation.retRetraiteComp_08_2016(), 0);
    EXPECT_DOUBLE_EQ(simulation.differeIndemnisation(), 0);
    EXPECT_TRUE(std::isfinite(simulation.AJ_2016_Net()));
    EXPECT_EQ(simulation.avertissements().size(), 1);
}
