// Where the rights stand: the timeline's texts, the allowance days, the two
// rings; and the blank-year extension.
#include "DossierTdb.h"
#include "QtPrinters.h"

#include "unemployment/SituationDesDroits.h"

#include <gtest/gtest.h>

// Artists get 319 days before 1 August 2016 and 366 from then on. Workers get 304 before that
// date, and technicians 366 after it. Any other job returns the third argument, here 42.
TEST(SituationDesDroits, PeriodeDeReferenceSelonLEmploiEtLeJour)
{
    const struct {
        const char *emploi;
        QDate jour;
        int attendu;
    } cas[] = {
        {"Artiste", QDate(2016, 7, 31), 319},    {"Artiste", QDate(2016, 8, 1), 366},
        {"Ouvrier", QDate(2016, 7, 31), 304},    {"Technicien", QDate(2016, 8, 1), 366},
        {"Régime Général", QDate(2024, 1, 1), 42}, {"Auto Entrepreneur", QDate(2010, 1, 1), 42},
    };
    // The job and the ISO date are streamed on failure, so the failing case can be identified.
    for (const auto &c : cas)
        EXPECT_EQ(TableauDeBordSituation::periodeDeReference(QString::fromUtf8(c.emploi), c.jour, 42), c.attendu)
            << c.emploi << " " << c.jour.toString(Qt::ISODate).toStdString();
}

// 304 is passed, but the technician rule for an opening after 1 August 2016 gives 366. The
// remaining count is 355 because there are 355 days from 10 September 2016 to the period end of 31
// August 2017.
TEST(SituationDesDroits, TechnicienSousLesReglesDe2016)
{
    DossierTdb dossier(3, QDate(2016, 9, 1), QDate(2017, 8, 31));
    const SituationDesDroits s = TableauDeBordSituation::calcule(dossier.path(), 253, 304, QDate(2016, 9, 10));
    EXPECT_EQ(s.periodeDeReference, 366);
    EXPECT_EQ(s.timelineStart, QStringLiteral("Ouverture des droits au 01/09/2016"));
    EXPECT_FALSE(s.droitsTermines);
    EXPECT_TRUE(s.timelineJoursIndemnises.startsWith(QStringLiteral("10 jours d'ARE (")));
    EXPECT_EQ(s.timelineJoursIndemnisesRestants, QStringLiteral("355 jours d'ARE restants"));
    EXPECT_EQ(s.tdbPeriodeReferenceBarreLbl, QStringLiteral("355 jours restants\ndans la PRA"));
    EXPECT_DOUBLE_EQ(s.praProgress, (366.0 - 355.0) / 366.0);
    // This colour marks a reference period that is still running. The finished case checks that
    // its colour differs from it.
    EXPECT_EQ(s.tdbPeriodeReferenceBarreCouleur, QColor::fromRgbF(0.61f, 0.70f, 0.79f, 1.0f));
    EXPECT_EQ(s.timelineSituation, QStringLiteral("253 heures\nsur 507"));
    // The hours ring is the hours divided by 507: 253 / 507.
    EXPECT_DOUBLE_EQ(s.heuresProgress, 253.0 / 507.0);
    EXPECT_EQ(s.tdbPeriodeAllongement, QStringLiteral("Allongement possible jusqu'au 31/08/2017"));
}

TEST(SituationDesDroits, ArtisteAvantLesReglesDe2016)
{
    // Opened on 1 March 2016; on 10 April, 30 + 10 days have been paid.
    DossierTdb dossier(1, QDate(2016, 3, 1), QDate(2017, 1, 13));
    dossier.ajoute(PeriodeSS{QDate(2016, 3, 20), 12, 0, 12});
    // 600 hours is over 507, so the hours ring is capped at full (1.0).
    const SituationDesDroits s = TableauDeBordSituation::calcule(dossier.path(), 600, 319, QDate(2016, 4, 10));
    EXPECT_EQ(s.periodeDeReference, 319);
    EXPECT_EQ(s.timelineJoursIndemnises, QStringLiteral("41 jours d'ARE (40 allocations)"));
    EXPECT_EQ(s.timelineJoursIndemnisesRestants, QStringLiteral("203 jours d'ARE restants"));
    // The reference period ends 319 days plus the 12 days of sick leave after the opening.
    const int reste = QDate(2016, 4, 10).daysTo(QDate(2016, 3, 1).addDays(319 + 12));
    EXPECT_EQ(s.tdbPeriodeReferenceBarreLbl, QStringLiteral("%1 jours restants\ndans la PRA").arg(reste));
    EXPECT_DOUBLE_EQ(s.praProgress, double(319 - reste) / 319.0);
    EXPECT_DOUBLE_EQ(s.heuresProgress, 1.0);
    // The possible extension is the period end moved by the 12 sick days: 13 January 2017 + 12 =
    // 25 January 2017.
    EXPECT_EQ(s.tdbPeriodeAllongement, QStringLiteral("Allongement possible jusqu'au 25/01/2017"));
}

// Two years after the period ended, the rights are over: the texts change to fixed labels, the
// remaining count is empty and the ring is full.
TEST(SituationDesDroits, DroitsTerminesEtPeriodeDeReferenceEcoulee)
{
    DossierTdb dossier(3, QDate(2017, 1, 1), QDate(2017, 12, 31));
    const SituationDesDroits s = TableauDeBordSituation::calcule(dossier.path(), 0, 304, QDate(2019, 6, 1));
    EXPECT_TRUE(s.droitsTermines);
    EXPECT_EQ(s.timelineJoursIndemnises, QStringLiteral("Période indemnisée"));
    EXPECT_EQ(s.timelineJoursIndemnisesRestants, QStringLiteral(""));
    EXPECT_EQ(s.tdbPeriodeReferenceBarreLbl, QStringLiteral("Terminée !"));
    EXPECT_EQ(s.praProgress, 1.0);
    EXPECT_NE(s.tdbPeriodeReferenceBarreCouleur, QColor::fromRgbF(0.61f, 0.70f, 0.79f, 1.0f));
}

TEST(SituationDesDroits, CasLimitesSansDivisionNiNombreNegatif)
{
    // A job with no reference length: the ring stays empty, no label.
    DossierTdb generale(4, QDate(2024, 1, 1), QDate(2024, 12, 31));
    // With a reference length of 0, praProgress stays 0 instead of dividing by zero.
    SituationDesDroits s = TableauDeBordSituation::calcule(generale.path(), 100, 0, QDate(2024, 6, 1));
    EXPECT_EQ(s.periodeDeReference, 0);
    EXPECT_EQ(s.praProgress, 0);
    EXPECT_TRUE(s.tdbPeriodeReferenceBarreLbl.isEmpty());

    // Rights opening after today: no negative count is shown.
    DossierTdb avenir(3, QDate(2024, 9, 1), QDate(2025, 8, 31));
    s = TableauDeBordSituation::calcule(avenir.path(), 0, 366, QDate(2024, 6, 1));
    EXPECT_EQ(s.timelineJoursIndemnises, QStringLiteral("0 jour d'ARE (0 allocation)"));
    // The whole entitlement is left, never more.
    EXPECT_EQ(s.timelineJoursIndemnisesRestants, QStringLiteral("365 jours d'ARE restants"));
    EXPECT_EQ(s.tdbPeriodeReferenceBarreLbl, QStringLiteral("365 jours restants\ndans la PRA"));
    // With 365 days left out of 366, the ring already shows 366 − 365 = 1 day used before the
    // opening.
    EXPECT_DOUBLE_EQ(s.praProgress, 1.0 / 366.0);

    // No file: nothing computed.
    s = TableauDeBordSituation::calcule(QString(), 10, 366, QDate(2024, 6, 1));
    EXPECT_TRUE(s.timelineStart.isEmpty());
}

// Counts of 0 and 1 take the singular ("0 heure", "1 heure", "1 jour"). The opening day itself
// counts as one paid day.
TEST(SituationDesDroits, UnCompteDeZeroOuUnResteAuSingulier)
{
    DossierTdb dossier(3, QDate(2016, 9, 1), QDate(2017, 8, 31));
    SituationDesDroits s = TableauDeBordSituation::calcule(dossier.path(), 1, 304, QDate(2016, 9, 1));
    EXPECT_EQ(s.timelineSituation, QStringLiteral("1 heure\nsur 507"));
    EXPECT_TRUE(s.timelineJoursIndemnises.startsWith(QStringLiteral("1 jour d'ARE (")))
        << s.timelineJoursIndemnises.toStdString();

    // The day before the last: one allowance day left, one day left in the reference period.
    s = TableauDeBordSituation::calcule(dossier.path(), 0, 304, QDate(2017, 8, 30));
    EXPECT_EQ(s.timelineSituation, QStringLiteral("0 heure\nsur 507"));
    EXPECT_EQ(s.timelineJoursIndemnisesRestants, QStringLiteral("1 jour d'ARE restant"));
    EXPECT_EQ(s.tdbPeriodeReferenceBarreLbl, QStringLiteral("1 jour restant\ndans la PRA"));
}

// Offered only when the period ends between 1 March 2020 and 30 August 2021, inclusive. Each bound
// is tested with the day just outside it.
TEST(AnneeBlanche, ProposeePourLesFinsDuPremierMars2020Au30Aout2021)
{
    const struct {
        QDate fin;
        bool proposee;
    } cas[] = {
        {QDate(2020, 2, 29), false},
        {QDate(2020, 3, 1), true},
        {QDate(2021, 8, 30), true},
        {QDate(2021, 8, 31), false},
    };
    for (const auto &c : cas) {
        // Each case builds a period that starts 300 days before the end date under test.
        DossierTdb dossier(1, c.fin.addDays(-300), c.fin);
        EXPECT_EQ(TableauDeBordSituation::anneeBlancheProposee(dossier.path()), c.proposee)
            << c.fin.toString(Qt::ISODate).toStdString();
    }
    // An end date inside the window still gives false once the profile flag is already set. An
    // empty path also gives false.
    DossierTdb active(1, QDate(2020, 1, 1), QDate(2021, 1, 1));
    active.exec(QStringLiteral("UPDATE utilisateur SET u_annee_blanche = 1;"));
    EXPECT_FALSE(TableauDeBordSituation::anneeBlancheProposee(active.path()));
    EXPECT_FALSE(TableauDeBordSituation::anneeBlancheProposee(QString()));
}

// Applying the extension moves the period end to 31 August 2021, appends a note to the existing
// label rather than replacing it, and sets the profile flag. After that the offer is withdrawn.
TEST(AnneeBlanche, EtendLaPeriodeEnCoursEtGardeSonLibelle)
{
    DossierTdb dossier(1, QDate(2019, 10, 1), QDate(2021, 8, 30));
    dossier.exec(QStringLiteral("UPDATE periodes SET p_libelle = ? WHERE p_id = 1;"),
                 {QStringLiteral("Période d'été")});
    ASSERT_TRUE(TableauDeBordSituation::appliqueAnneeBlanche(dossier.path()));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_libelle FROM periodes WHERE p_id = 1;")),
              QStringLiteral("Période d'été, étendue au 31/08/2021 (année blanche)"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_date_fin FROM periodes WHERE p_id = 1;")),
              QStringLiteral("2021-08-31 00:00:00.000"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_annee_blanche FROM utilisateur;")), 1);
    EXPECT_FALSE(TableauDeBordSituation::anneeBlancheProposee(dossier.path()));
}

TEST(AnneeBlanche, RienNEstEcritQuandLaPeriodeManque)
{
    DossierTdb dossier(1, QDate(2019, 10, 1), QDate(2021, 8, 30));
    // The profile names a period that is not there: the flag must not stay set alone.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_periode_en_cours = 7;"));
    // The call returns false, and neither the flag nor period 1's end date is changed, so no
    // partial write is kept.
    EXPECT_FALSE(TableauDeBordSituation::appliqueAnneeBlanche(dossier.path()));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_annee_blanche FROM utilisateur;")), 0);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_date_fin FROM periodes WHERE p_id = 1;")),
              QStringLiteral("2021-08-30 00:00:00.000"));
}
