#include "protection/SecuriteSociale.h"

#include "Fixtures.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using protectiontest::ajoute;
using protectiontest::Contrat;

namespace {

// Answers of rows 1 to 3, left then right.
QStringList reponses(const VerificationDesDroits &v)
{
    QStringList list;
    for (int i = 1; i < 4; ++i)
        list << v.grille[i].ouiNonGauche;
    for (int i = 1; i < 4; ++i)
        list << v.grille[i].ouiNonDroit;
    return list;
}

} // namespace

class VerificationDroits : public ::testing::Test {
protected:
    // Rights opened on 1 January 2008: the minimum wage of the last contract's end applies.
    TestDossier dossier{TestDossier::Nouveau{.ouverture = QDate(2008, 1, 1), .aujourdhui = QDate(2009, 6, 1)}};

    VerificationDesDroits verifie(const QDate &date)
    {
        SecuriteSociale ss(dossier.path());
        const std::optional<VerificationDesDroits> v = ss.verifieLesDroits(date);
        EXPECT_TRUE(v.has_value());
        return v.value_or(VerificationDesDroits{});
    }
};

TEST_F(VerificationDroits, NoContractAtAllGivesNoAnswer)
{
    SecuriteSociale ss(dossier.path());
    EXPECT_FALSE(ss.verifieLesDroits(QDate(2009, 1, 15)).has_value());
    const QList<RightsGridRow> grille = SecuriteSociale::grilleDesDroits();
    ASSERT_EQ(grille.size(), 4);
    EXPECT_EQ(grille[0].valeur(QStringLiteral("Libellé Gauche")), QStringLiteral("Indemnités journalières"));
    EXPECT_EQ(grille[3].valeur(QStringLiteral("Libellé Droit")), QStringLiteral("Maladie professionnelle"));
    EXPECT_EQ(grille[3].valeur(QStringLiteral("OuiNon Droit")), QStringLiteral(""));

    // A planned contract only: every sum 0, "Non" everywhere.
    ajoute(dossier, {.debut = QDate(2009, 1, 5), .heures = 500, .brut = 50000, .effectue = 0});
    const VerificationDesDroits v = verifie(QDate(2009, 1, 15));
    EXPECT_EQ(reponses(v), QStringList(6, QStringLiteral("Non")));
    EXPECT_EQ(v.grille[0].ouiNonGauche, QStringLiteral(""));
}

TEST_F(VerificationDroits, HoursThresholds)
{
    // 60 hours in the month of the check: medical expenses.
    ajoute(dossier, {.debut = QDate(2009, 1, 5), .heures = 60, .brut = 10});
    VerificationDesDroits v = verifie(QDate(2009, 1, 15));
    EXPECT_EQ(v.grille[1].ouiNonDroit, QStringLiteral("Oui"));
    EXPECT_EQ(v.grille[1].ouiNonGauche, QStringLiteral("Non"));
    EXPECT_EQ(v.grille[2].ouiNonDroit, QStringLiteral("Oui"));
    EXPECT_EQ(v.grille[3].ouiNonDroit, QStringLiteral("Oui"));

    dossier.exec(QStringLiteral("UPDATE contrats SET c_nbre_heures = 59;"));
    EXPECT_EQ(verifie(QDate(2009, 1, 15)).grille[1].ouiNonDroit, QStringLiteral("Non"));

    // 200 hours in the three months: illness up to six months and maternity, whatever the pay.
    dossier.exec(QStringLiteral("DELETE FROM contrats;"));
    ajoute(dossier, {.debut = QDate(2008, 10, 16), .heures = 120, .brut = 1});
    ajoute(dossier, {.debut = QDate(2008, 12, 20), .heures = 80, .brut = 1});
    v = verifie(QDate(2009, 1, 15));
    EXPECT_EQ(v.sommes.heures3Mois, 200);
    EXPECT_EQ(v.sommes.heuresTrimestre, 0);
    EXPECT_EQ(v.grille[1].ouiNonGauche, QStringLiteral("Oui"));
    EXPECT_EQ(v.grille[3].ouiNonGauche, QStringLiteral("Oui"));
    EXPECT_EQ(v.grille[2].ouiNonGauche, QStringLiteral("Non"));

    // 800 hours in the year but fewer than 200 in the last three months, low pay.
    dossier.exec(QStringLiteral("DELETE FROM contrats;"));
    ajoute(dossier, {.debut = QDate(2008, 2, 1), .heures = 700, .brut = 100});
    ajoute(dossier, {.debut = QDate(2008, 11, 20), .heures = 100, .brut = 100});
    v = verifie(QDate(2008, 12, 31));
    EXPECT_EQ(v.sommes.heuresAnnee, 800);
    EXPECT_EQ(v.sommes.heures3Mois, 100);
    EXPECT_EQ(v.grille[2].ouiNonGauche, QStringLiteral("Non"));
}

TEST_F(VerificationDroits, AGrossOfExactly1015TimesTheMinimumWageIsEnough)
{
    // The last contract ends in 2009 with the hourly minimum wage at 8.71:
    // 1015 x 8.71 is 8840.650000000001 in double precision.
    ajoute(dossier, {.debut = QDate(2008, 9, 1), .fin = QDate(2008, 9, 2), .heures = 10, .brut = 8000.0});
    ajoute(dossier, {.debut = QDate(2009, 1, 5), .fin = QDate(2009, 1, 6), .heures = 10, .brut = 840.65});
    VerificationDesDroits v = verifie(QDate(2009, 1, 15));
    EXPECT_DOUBLE_EQ(v.sommes.smic, 8.71);
    EXPECT_EQ(v.sommes.dateDuSmic, QDate(2009, 1, 6));
    EXPECT_EQ(v.grille[1].ouiNonGauche, QStringLiteral("Oui"));
    EXPECT_EQ(v.grille[3].ouiNonGauche, QStringLiteral("Oui"));

    dossier.exec(QStringLiteral("UPDATE contrats SET c_salaire_brut = 840.64 WHERE c_debut_contrat >= '2009-01-01';"));
    v = verifie(QDate(2009, 1, 15));
    EXPECT_EQ(v.grille[1].ouiNonGauche, QStringLiteral("Non"));

    // 2030 x 8.71 = 17681.3 on the whole-euro 12-month sum.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_salaire_brut = 16841.30 WHERE c_debut_contrat >= '2009-01-01';"));
    v = verifie(QDate(2009, 1, 15));
    EXPECT_EQ(v.sommes.brut12MoisEntier, 24841);
    EXPECT_EQ(v.grille[2].ouiNonGauche, QStringLiteral("Oui"));
}

TEST_F(VerificationDroits, WindowsAroundTheCheckDate)
{
    // A contract starting on the check date counts everywhere; the next day nowhere.
    ajoute(dossier, {.debut = QDate(2008, 5, 15), .heures = 7, .brut = 70.9});
    ajoute(dossier, {.debut = QDate(2008, 5, 16), .heures = 1000, .brut = 1000});
    VerificationDesDroits v = verifie(QDate(2008, 5, 15));
    const SommesDesDroits &s = v.sommes;
    EXPECT_EQ(QList<int>({s.heuresMois, s.heures30Jours, s.heures365Jours, s.heuresAnnee, s.heuresTrimestre,
                          s.heures3Mois}),
              QList<int>(6, 7));
    EXPECT_EQ(s.brutMois, 70);
    EXPECT_EQ(s.brut30Jours, 70);
    EXPECT_EQ(s.brutAnnee, 70);
    EXPECT_EQ(s.brut12MoisEntier, 70);
    EXPECT_DOUBLE_EQ(s.brut12Mois, 70.9);
    EXPECT_EQ(s.contratsEffectues, 2);

    // SQLite's month arithmetic: on 31 March 2024 the 30-day window starts on 3 March.
    dossier.exec(QStringLiteral("DELETE FROM contrats;"));
    ajoute(dossier, {.debut = QDate(2024, 3, 2), .heures = 1});
    ajoute(dossier, {.debut = QDate(2024, 3, 3), .heures = 10});
    ajoute(dossier, {.debut = QDate(2023, 3, 31), .heures = 100});
    ajoute(dossier, {.debut = QDate(2023, 4, 1), .heures = 1000});
    v = verifie(QDate(2024, 3, 31));
    EXPECT_EQ(v.sommes.heuresMois, 11);
    EXPECT_EQ(v.sommes.heures30Jours, 10);
    EXPECT_EQ(v.sommes.heures365Jours, 1011);  // from 2023-04-01
    EXPECT_EQ(v.sommes.heures3Mois, 11);
    EXPECT_EQ(v.sommes.heuresAnnee, 11);

    // A check date in an earlier year keeps the year and quarter of that date.
    v = verifie(QDate(2023, 5, 2));
    EXPECT_EQ(v.sommes.heuresAnnee, 1100);
    EXPECT_EQ(v.sommes.heuresTrimestre, 1000);
}
