// The monthly declaration as the unemployment-insurance screen shows it, and
// the estimate recorded among the allowances received.
#include "DossierTdb.h"
#include "QtPrinters.h"

#include "rules/PoleEmploiRuns.h"
#include "unemployment/DeclarationMensuelle.h"

#include <gtest/gtest.h>

namespace {

// Building the labels from UTF-8 keeps the accented text equal to the QStrings the code produces.
QString cle(const char *text) { return QString::fromUtf8(text); }

// Keeping only the labels compares the shape of two grids while ignoring their values.
QStringList libelles(const QList<LabelValueRow> &rows)
{
    QStringList result;
    for (const LabelValueRow &row : rows)
        result << row.libelle;
    return result;
}

} // namespace

TEST(DeclarationMensuelle, GrilleDeLaPeriodeDuMoisDeclare)
{
    // With 0, the period is the month before the given date, so 20 January 2024 gives 1 to 31
    // December 2023. The next two arguments appear as the retained days and the grouped periods,
    // and the analysed days stay blank.
    const QList<LabelValueRow> janvier = DeclarationMensuelle::statistiques(0, 4, 1, QDate(2024, 1, 20));
    EXPECT_EQ(janvier,
              (QList<LabelValueRow>{LabelValueRow(cle("Depuis le"), cle("01/12/2023")),
                                    LabelValueRow(cle("Jusqu'au"), cle("31/12/2023")),
                                    LabelValueRow(cle("Journées analysées"), cle("")),
                                    LabelValueRow(cle("Journées retenues"), cle("4")),
                                    LabelValueRow(cle("Périodes groupées"), cle("1"))}));
    // With 1, the period is the month of the date itself, ending on 29 February in the leap year
    // 2024.
    const QList<LabelValueRow> fevrier = DeclarationMensuelle::statistiques(1, 0, 0, QDate(2024, 2, 29));
    EXPECT_EQ(fevrier.at(0).texte(), cle("01/02/2024"));
    EXPECT_EQ(fevrier.at(1).texte(), cle("29/02/2024"));
}

TEST(DeclarationMensuelle, EstimationEtBoutonDAjout)
{
    DossierTdb dossier(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    dossier.setTaux(50);
    const int acme = dossier.ajouteEmployeur(QStringLiteral("ACME"));
    dossier.ajoute(Contrat{QDate(2024, 2, 5), QDate(2024, 2, 7), 100, 1000, 3, 1, acme});

    // On 15 March with 0, the declared month is February, numbered 2, and the ACME contract of 5
    // to 7 February is its only row.
    const Declaration d = DeclarationMensuelle::actualisationMensuelle(dossier.path(), 0, QDate(2024, 3, 15));
    EXPECT_EQ(d.annee, 2024);
    EXPECT_EQ(d.mois, 2);
    ASSERT_EQ(d.contrats.size(), 1);
    EXPECT_EQ(d.contrats.at(0).value(cle("Raison sociale")), cle("ACME"));
    EXPECT_EQ(d.periode.at(3).texte(), cle("3"));
    // The filled grids keep the same labels as the empty ones, so only their values change. The
    // total row reads "100 h".
    EXPECT_EQ(libelles(d.heures), libelles(DeclarationMensuelle::grilleHeuresVide()));
    EXPECT_EQ(d.heures.at(6).texte(), cle("100 h"));
    EXPECT_EQ(libelles(d.montants), libelles(DeclarationMensuelle::grilleMontantsVide()));

    // 29 days in February, 13 without allowance at 100 hours.
    ASSERT_TRUE(d.estimation.has_value());
    EXPECT_DOUBLE_EQ(*d.estimation, 16 * 50.0);
    // While an estimate exists, its label stays hidden even though its text is set. It is shown
    // only for the missing-rate message.
    EXPECT_FALSE(d.nextAllocationVisible);
    EXPECT_EQ(d.nextAllocation, cle("Estimation de votre prochaine allocation: 800,00 €"));
    // Amounts are written with a comma for decimals and a euro sign, and the add button's title
    // repeats the amount.
    EXPECT_EQ(d.nextAllocationAmout, cle("800,00 €"));
    EXPECT_TRUE(d.ajouterHistoriqueVisible);
    EXPECT_EQ(d.titreAjouterHistorique, cle("Ajouter 800,00 € à l'historique des versements"));
    EXPECT_FALSE(d.franchisesVisibles);
    EXPECT_FALSE(d.plusDeDouzeVisible);
    EXPECT_FALSE(d.rappelDeclarationAEVisible);

    // 250 hours leave no day paid: an estimate of exactly 0 is still an
    // estimate, but no payment of nothing is offered.
    dossier.ajoute(Contrat{QDate(2024, 2, 20), {}, 150, 500, 1, 1, acme});
    const Declaration zero = DeclarationMensuelle::actualisationMensuelle(dossier.path(), 0, QDate(2024, 3, 15));
    ASSERT_TRUE(zero.estimation.has_value());
    // A zero estimate is a value that is present, which differs from having no estimate at all.
    EXPECT_EQ(*zero.estimation, 0.0);
    EXPECT_FALSE(zero.nextAllocationVisible);
    EXPECT_EQ(zero.nextAllocation, cle("Estimation de votre prochaine allocation: 0,00 €"));
    EXPECT_EQ(zero.nextAllocationAmout, cle("0,00 €"));
    EXPECT_FALSE(zero.ajouterHistoriqueVisible);
    EXPECT_TRUE(zero.titreAjouterHistorique.isEmpty());
    // Adding a zero estimate returns false and stores no row.
    EXPECT_FALSE(DeclarationMensuelle::addToHistory(dossier.path(), zero.estimation, QDate(2024, 3, 15)));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM assedichistorique;")), 0);
}

TEST(DeclarationMensuelle, SansTauxJournalier)
{
    DossierTdb dossier(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    // No daily rate has been set in this dossier, so no estimate can be made. The label is then
    // shown with its text asking for the rate.
    const Declaration d = DeclarationMensuelle::actualisationMensuelle(dossier.path(), 1, QDate(2024, 3, 15));
    EXPECT_FALSE(d.estimation.has_value());
    EXPECT_TRUE(d.nextAllocationVisible);
    EXPECT_EQ(d.nextAllocation,
              cle("Pour estimer votre prochaine allocation, indiquez le taux journalier dans le Profil."));
    EXPECT_FALSE(d.ajouterHistoriqueVisible);
    EXPECT_TRUE(d.titreAjouterHistorique.isEmpty());
    EXPECT_TRUE(d.nextAllocationAmout.isEmpty());

    // Without an estimate there is nothing to add: no row of 0 is stored.
    EXPECT_FALSE(DeclarationMensuelle::addToHistory(dossier.path(), d.estimation, QDate(2024, 3, 15)));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM assedichistorique;")), 0);
}

// Only an estimate of at least a cent, once rounded, is a payment to add.
TEST(DeclarationMensuelle, SeulUneEstimationDAuMoinsUnCentimeSAjoute)
{
    const struct {
        std::optional<double> estimation;
        bool ajoutee;
    } cas[] = {
        {std::nullopt, false}, {0.0, false},   {-0.0, false},   {0.004, false}, {-12.5, false},
        {qQNaN(), false},      {0.005, true},  {0.01, true},    {812.345, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.estimation ? std::to_string(*c.estimation) : std::string("aucune"));
        EXPECT_EQ(DeclarationMensuelle::versementAAjouter(c.estimation), c.ajoutee);
        // A new dossier for each case makes both counts start at zero.
        DossierTdb dossier;
        EXPECT_EQ(DeclarationMensuelle::addToHistory(dossier.path(), c.estimation, QDate(2024, 4, 2)), c.ajoutee);
        EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM assedichistorique WHERE ah_montant > 0;")),
                  c.ajoutee ? 1 : 0);
        // Counting all rows as well as positive ones shows that a refused case stores nothing at
        // all, not even a row of zero or a negative amount.
        EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM assedichistorique;")), c.ajoutee ? 1 : 0);
    }
}

TEST(DeclarationMensuelle, AjoutALHistoriqueArrondiEtVerifie)
{
    DossierTdb dossier;
    ASSERT_TRUE(DeclarationMensuelle::addToHistory(dossier.path(), 812.345, QDate(2024, 4, 2)));
    ASSERT_TRUE(DeclarationMensuelle::addToHistory(dossier.path(), 812.345, QDate(2024, 4, 2)));
    // 812.345 is stored rounded to 812.35. Adding the same amount twice stores two rows, because
    // duplicates are not merged.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM assedichistorique WHERE ah_montant = 812.35;")),
              2);
    // An empty path makes the add fail.
    EXPECT_FALSE(DeclarationMensuelle::addToHistory(QString(), 10.0, QDate(2024, 4, 2)));
    // A file without the table: the failure is told, not hidden.
    TestDossier vide(QStringLiteral("CREATE TABLE autre (x);"));
    EXPECT_FALSE(DeclarationMensuelle::addToHistory(vide.path(), 10.0, QDate(2024, 4, 2)));
}

TEST(DeclarationMensuelle, LigneAutoEntrepreneurSansHeures)
{
    DossierTdb dossier(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    dossier.setAutoEntrepreneur(true);
    dossier.ajoute(Contrat{QDate(2024, 2, 5), {}, 12, 100});

    // With no self-employed hours in February, a placeholder row is added for the self-employed
    // status. It has 1 hour, 1.0 as abated gross, type 100 and the whole month as its dates, and
    // it has no "Bruts" key.
    const Declaration precedent = DeclarationMensuelle::actualisationMensuelle(dossier.path(), 0, QDate(2024, 3, 15));
    ASSERT_EQ(precedent.contrats.size(), 2);
    const QVariantMap ae = precedent.contrats.last();
    EXPECT_EQ(ae.value(cle("Heures")), 1);
    EXPECT_EQ(ae.value(cle("Bruts abattus")).toDouble(), 1.0);
    EXPECT_EQ(ae.value(cle("Raison sociale")), cle("Auto Entrepreneur"));
    EXPECT_EQ(ae.value(cle("Type")), 100);
    EXPECT_EQ(ae.value(cle("Du")), cle("01/02/2024"));
    EXPECT_EQ(ae.value(cle("Au")), cle("29/02/2024"));
    EXPECT_FALSE(ae.contains(cle("Bruts")));
    // A self-employed profile also turns on the reminder to declare the turnover.
    EXPECT_TRUE(precedent.rappelDeclarationAEVisible);

    const Declaration courant = DeclarationMensuelle::actualisationMensuelle(dossier.path(), 1, QDate(2024, 3, 15));
    // For March the list holds a single row, and that row carries no "Du" key.
    ASSERT_EQ(courant.contrats.size(), 1);
    EXPECT_FALSE(courant.contrats.at(0).contains(cle("Du")));

    // With self-employed hours in the month, no placeholder.
    dossier.ajoute(Contrat{QDate(2024, 2, 6), {}, 3, 100, 1, 101});
    // A type 101 contract gives February self-employed hours, so no placeholder is added. The two
    // rows are the two contracts.
    EXPECT_EQ(DeclarationMensuelle::actualisationMensuelle(dossier.path(), 0, QDate(2024, 3, 15)).contrats.size(), 2);
}

TEST(DeclarationMensuelle, PlusDeDouzeCachets)
{
    for (const int nombre : {12, 13}) {
        DossierTdb dossier;
        for (int i = 0; i < nombre; ++i)
            dossier.ajoute(Contrat{QDate(2024, 2, 1 + i), {}, 12, 100});
        // The flag turns on from 13 contracts in the declared month, while 12 leaves it off.
        EXPECT_EQ(DeclarationMensuelle::actualisationMensuelle(dossier.path(), 0, QDate(2024, 3, 15)).plusDeDouzeVisible,
                  nombre >= 13)
            << nombre;
    }
}

TEST(DeclarationMensuelle, GrillesVidesDeLEcran)
{
    EcranPoleEmploi ecran;
    // Text is inserted first so that clearing the report can be observed.
    ecran.report.insertText(cle("texte"));
    DeclarationMensuelle::initialiseGrillesPoleEmploi(ecran);
    EXPECT_TRUE(ecran.report.isEmpty());
    EXPECT_EQ(libelles(ecran.periode), (QStringList{"Depuis le", "Jusqu'au", "Journées analysées",
                                                    "Journées retenues", "Périodes groupées"}));
    EXPECT_EQ(libelles(ecran.heures), (QStringList{"Prestations", "Formations", "> rejetées", "Enseignements",
                                                   "> rejetées", "Sécurité Sociale", "Total"}));
    EXPECT_EQ(libelles(ecran.allocations), (QStringList{"Allocation brute", "Ret. Compl.", "Allocation brute retenue",
                                                        "Csg / Crds", "Allocation nette"}));
    // The empty grids have labels only, so even the net allowance value is blank.
    EXPECT_EQ(ecran.allocations.at(4).texte(), cle(""));
}
