/*
 * Tests two protection helpers. trieLesLignes reorders row maps in place by a list of (key,
 * ascending) pairs. composeSectionPdf writes one named report section from a dossier into a
 * TextView and returns whether it did. The section test seeds periods and contracts through the
 * fixtures, turns on four printing preferences, and fixes today at 1 June 2024, so both leave
 * years are known.
 */
#include "protection/SectionsPdf.h"
#include "protection/Tri.h"

#include "base/PreferenceKeys.h"
#include "base/TextView.h"

#include "Fixtures.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using protectiontest::ajoute;
using protectiontest::ajoutePeriode;

TEST(ProtectionTri, DatesByStoredTextNumbersByValueAndStable)
{
    // Builds a row holding both date forms, so the sort can be checked against the stored text.
    const auto ligne = [](int id, const QString &date, const QString &stocke, double montant, const QString &nom) {
        return QVariantMap{{QStringLiteral("Id"), id},
                           {QStringLiteral("Date"), date},
                           {QStringLiteral("Date SQLite"), stocke},
                           {QStringLiteral("Amount"), montant},
                           {QStringLiteral("Organism"), nom}};
    };
    QList<QVariantMap> lignes = {
        ligne(1, QStringLiteral("02/01/2024"), QStringLiteral("2024-01-02 00:00:00.000"), 9.5, QStringLiteral("Sacem")),
        ligne(2, QStringLiteral("01/02/2023"), QStringLiteral("2023-02-01 00:00:00.000"), 100, QStringLiteral("Adami")),
        ligne(3, QStringLiteral("15/01/2024"), QStringLiteral("2024-01-15 00:00:00.000"), 10, QStringLiteral("Sacem")),
    };
    const auto ids = [&lignes] {
        QList<int> list;
        for (const QVariantMap &l : lignes)
            list << l.value(QStringLiteral("Id")).toInt();
        return list;
    };
    // Date ascending gives 1 February 2023, then 2 and 15 January 2024: ids 2, 1, 3.
    protection::trieLesLignes(lignes, {{QStringLiteral("Date"), true}});
    EXPECT_EQ(ids(), (QList<int>{2, 1, 3}));
    // Amounts compare as numbers, 100 > 10 > 9.5, giving 2, 3, 1; compared as text, "9.5" would
    // come first.
    protection::trieLesLignes(lignes, {{QStringLiteral("Amount"), false}});
    EXPECT_EQ(ids(), (QList<int>{2, 3, 1}));
    // Organism first, then Date descending within the two rows that share an organism name: 15
    // January before 2 January, again 2, 3, 1.
    protection::trieLesLignes(lignes, {{QStringLiteral("Organism"), true}, {QStringLiteral("Date"), false}});
    EXPECT_EQ(ids(), (QList<int>{2, 3, 1}));
    // An empty key list leaves the rows as they are.
    protection::trieLesLignes(lignes, {});
    EXPECT_EQ(ids(), (QList<int>{2, 3, 1}));
}

TEST(ProtectionSectionsPdf, SocialSecurityAndLeaveSections)
{
    TestDossier dossier{TestDossier::Nouveau{.ouverture = QDate(2023, 1, 1), .aujourdhui = QDate(2024, 6, 1)}};
    ajoutePeriode(dossier, QDate(2022, 5, 1), QDate(2022, 5, 3));
    ajoutePeriode(dossier, QDate(2024, 2, 1), QDate(2024, 2, 3));
    ajoute(dossier, {.debut = QDate(2023, 6, 1), .heures = 12, .brut = 300, .jours = 1});
    ajoute(dossier, {.debut = QDate(2024, 5, 2), .heures = 12, .brut = 200, .jours = 1});
    prefs::writeBool(QStringLiteral("SecuriteSociale_ImpressionsVerificationDroits"), true);
    prefs::writeBool(QStringLiteral("SecuriteSociale_ImpressionsListePeriodes"), true);
    prefs::writeBool(QStringLiteral("Conges_ImpressionsCompteRendu"), true);
    prefs::writeBool(QStringLiteral("Conges_ImpressionsListeContrats"), true);
    const QDate aujourdhui(2024, 6, 1);

    const auto compose = [&](const QString &nom) {
        TextView v;
        EXPECT_TRUE(protection::composeSectionPdf(nom, dossier.path(), v, aujourdhui)) << nom.toStdString();
        return v.plainText();
    };
    // The "tous" section lists both periods, the 2022 one included. The "annee" and "periode"
    // sections both leave out the 2022 period.
    const QString tous = compose(QStringLiteral("securitesocialetous"));
    EXPECT_TRUE(tous.contains(QStringLiteral("01/05/2022\t03/05/2022")));
    EXPECT_TRUE(tous.contains(QStringLiteral("01/02/2024\t03/02/2024")));
    EXPECT_TRUE(tous.contains(QStringLiteral("Accident du travail\t\tOui")));
    const QString annee = compose(QStringLiteral("securitesocialeannee"));
    EXPECT_FALSE(annee.contains(QStringLiteral("01/05/2022")));
    EXPECT_TRUE(annee.contains(QStringLiteral("01/02/2024")));
    EXPECT_FALSE(compose(QStringLiteral("securitesocialeperiode")).contains(QStringLiteral("01/05/2022")));

    // With today 1 June 2024, the current leave year runs from 1 April 2024 to 31 March 2025 and
    // takes the 2 May contract, gross 200. The previous year, April 2023 to March 2024, takes the
    // June 2023 contract, gross 300.
    const QString enCours = compose(QStringLiteral("congesencours"));
    EXPECT_TRUE(enCours.contains(QStringLiteral("Du 01/04/2024 au 31/03/2025")));
    EXPECT_TRUE(enCours.contains(QStringLiteral("salaire brut: 200 €")));
    const QString precedente = compose(QStringLiteral("congesprecedente"));
    EXPECT_TRUE(precedente.contains(QStringLiteral("Du 01/04/2023 au 31/03/2024")));
    EXPECT_TRUE(precedente.contains(QStringLiteral("salaire brut: 300 €")));

    TextView v;
    // An unknown section name or an empty path makes composeSectionPdf return false.
    EXPECT_FALSE(protection::composeSectionPdf(QStringLiteral("employeurs"), dossier.path(), v, aujourdhui));
    EXPECT_FALSE(protection::composeSectionPdf(QStringLiteral("congesencours"), QString(), v, aujourdhui));
}
