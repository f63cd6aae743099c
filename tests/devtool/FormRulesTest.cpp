// The calculators of the tool take what the screens' forms take, and refuse
// the rest in the forms' words: the self-employed contributions, and the
// mileage allowance of a vehicle of the profile. Every option that stands for
// an item of a pop-up or a segmented control, or for a year, takes only what
// the screen offers: a number it does not offer is refused in its words
// (exit 1), a text that is no number does not read (exit 2).
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// One run of the tool and what it must give: the arguments passed as they stand, the exit code
// expected, and either a whole line of standard output (exit 0) or the text that standard error
// must start with (any other exit).
struct Cas {
    QStringList arguments;
    // 0 means the run succeeded, 1 a value refused in the screen's words, 2 an option that did not
    // read as a number; verifie checks that the usage text appears only with 2.
    int code;
    // Empty with exit 0 means any non-empty output passes, for runs where only acceptance matters.
    QString attendu;  // a line of the output, or the start of the refusal
};

// Starts every case's run in a single lanceDevtools call, then pairs each output with its case by
// position, so the outputs must come back in the order the argument lists were given.
void verifie(const QList<Cas> &cas)
{
    // The argument lists in the same order as the cases, so that index i names the same run on
    // both sides.
    QList<QStringList> lancements;
    for (const Cas &c : cas)
        lancements.append(c.arguments);
    const QList<SortieDevtool> sorties = lanceDevtools(lancements);
    for (qsizetype i = 0; i < cas.size(); ++i) {
        const Cas &c = cas.at(i);
        const SortieDevtool &s = sorties.at(i);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        // ASSERT_TRUE returns from verifie at the first run that did not finish, so the cases
        // after it are not checked at all.
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, c.code) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        // A success is judged on standard output, by an exact line in s.lignes; a failure is
        // judged on standard error.
        if (c.code == 0) {
            // Any output when no line is named.
            EXPECT_TRUE(c.attendu.isEmpty() ? !s.texte.isEmpty() : s.lignes.contains(c.attendu))
                << qPrintable(quoi) << ": " << qPrintable(s.texte);
        } else {
            // startsWith, not contains: the refusal must be the first thing on standard error,
            // with no warning or usage text before it.
            EXPECT_TRUE(s.erreur.startsWith(c.attendu)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
            // The usage line must appear when the code is 2 and must be absent when it is 1, so a
            // value refused in the form's words never also prints the list of commands, and an
            // unreadable option always does.
            EXPECT_EQ(s.erreur.contains(QStringLiteral("usage: tramelo-devtool ")), c.code == 2)
                << qPrintable(quoi) << ": " << qPrintable(s.erreur);
            // A refused run prints nothing on standard output, so a caller cannot mistake a
            // partial result for an answer.
            EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte);
        }
    }
}

} // namespace

// Each limit is checked on both sides: a year at 1752 or 99999, a power at -5 or 8, a mileage at
// -1 or 1e308, each next to an accepted value with its exact printed figure.
TEST(DevtoolFormRules, TheCalculatorsTakeWhatTheFormsTakeInTheirWords)
{
    // Only the year and the turnover vary; --kind 101 stays fixed so that each refusal comes from
    // the year or the amount and not from the type.
    const auto charges = [](const char *annee, const char *chiffre) {
        return mots({"ae-charges", "--kind", "101", "--year", annee, "--turnover", chiffre});
    };
    // The year 2014 is fixed; the vehicle, the fiscal power and the distance are the values under
    // test.
    const auto kilometres = [](const char *vehicule, const char *puissance, const char *km) {
        return mots({"mileage", "--year", "2014", "--vehicle", vehicule, "--power", puissance, "--km", km});
    };
    // The same sentence is expected for a power below the range (-5) and above it (8).
    const QString puissance = QStringLiteral(
        "La puissance fiscale doit être de 1 à 7 CV (7 pour « 7 CV et plus »), ou 0 quand elle n'est pas indiquée.");
    verifie({
        // A refund owes no contribution.
        {charges("2017", "-5"), 0, QStringLiteral("charges\t0.00")},
        {charges("2017", "1000"), 0, QStringLiteral("charges\t231.00")},
        {charges("99999", "1000"), 1,
         QStringLiteral("L'année 99999 ne peut pas être choisie : choisissez une année de 1753 à 9999.")},
        {charges("1752", "1000"), 1, QStringLiteral("L'année 1752 ne peut pas être choisie")},
        {charges("2017", "1e308"), 1, QStringLiteral("« Montant facturé » est trop grand.")},
        {kilometres("1", "-5", "4000"), 1, puissance},
        {kilometres("2", "8", "4000"), 1, puissance},
        {kilometres("4", "5", "4000"), 1,
         QStringLiteral("Le véhicule doit être une automobile (1), une motocyclette (2) ou un cyclomoteur (3).")},
        {kilometres("1", "5", "1e308"), 1, QStringLiteral("« Kilométrage » est trop grand.")},
        {kilometres("1", "5", "-1"), 1, QStringLiteral("« Kilométrage » ne peut pas être négatif.")},
        {kilometres("1", "5", "4000"), 0, QStringLiteral("fraisReels\t2172.00")},
        {kilometres("3", "0", "2500"), 0, QStringLiteral("fraisReels\t569.50")},
    });
}

TEST(DevtoolFormRules, TheCalculatorsTakeOnlyWhatTheScreensOffer)
{
    // The options under test are appended after a run that is valid on its own, so a refusal can
    // only come from them.
    const auto charges = [](std::initializer_list<const char *> options) {
        return mots({"ae-charges", "--kind", "101", "--year", "2017", "--turnover", "1000"}) + mots(options);
    };
    // A one-day contract on 2025-03-03 with --today also 2025-03-03, so the results do not depend
    // on the day the test runs.
    const auto formulaire = [](std::initializer_list<const char *> options) {
        return mots({"contract-form", "--from", "2025-03-03", "--to", "2025-03-03", "--today", "2025-03-03"})
               + mots(options);
    };
    // The same base rules (2007, 10 days), with only the form's type and its suspended days
    // varying.
    const auto incidence = [](std::initializer_list<const char *> options) {
        return mots({"ss-incidence", "--rules", "2007", "--days", "10"}) + mots(options);
    };
    const QString categorie = QStringLiteral(
        "« Catégorie » n'offre pas le choix 99 : choisissez 1 (Commerçant), 2 (Artisan) ou 3 (Profession libérale).");
    QTemporaryDir dossiers;
    const QString exemple = dossiers.filePath(QStringLiteral("exemple.tm4"));
    // The figures with an exponent are read as numbers: "1e5" prints as 100000.00, "4e3" as
    // 4000.00, "1e1" suspended days as H 10. The words "mille", "dix" and "deux" give exit 2, not
    // a refusal in the form's words.
    verifie({
        // The profile's category and activity: 0 only when not given.
        {charges({"--category", "99"}), 1, categorie},
        {charges({"--activity", "0"}), 1, QStringLiteral("« Activité » n'offre pas le choix 0 : choisissez 1 "
                                                         "(Prestations de services), 2 (")},
        {charges({"--activity", "6"}), 1, QStringLiteral("« Activité » n'offre pas le choix 6")},
        {charges({"--category", "3", "--activity", "5"}), 0, QStringLiteral("tauxCFE\t0.200")},
        {charges({"--category", "deux"}), 2,
         QStringLiteral("L'option --category attend un nombre entier : « deux » n'en est pas un.")},
        {mots({"ae-charges", "--kind", "104", "--year", "2017", "--turnover", "1000"}), 1,
         QStringLiteral("« Type » n'offre pas le choix 104 : choisissez 100 (Ventes de marchandises (BIC)), ")},
        // A figure with a power of ten reads as the number it writes.
        {mots({"ae-charges", "--kind", "101", "--year", "2017", "--turnover", "1e5"}), 0,
         QStringLiteral("chiffreAffaires\t100000.00")},
        {mots({"ae-charges", "--kind", "101", "--year", "2017", "--turnover", "1e12"}), 1,
         QStringLiteral("« Montant facturé » est trop grand.")},
        {mots({"ae-charges", "--kind", "101", "--year", "2017", "--turnover", "mille"}), 2,
         QStringLiteral("« Montant facturé » doit être un nombre.")},
        {mots({"mileage", "--year", "2014", "--vehicle", "1", "--power", "5", "--km", "4e3"}), 0,
         QStringLiteral("km\t4000.00")},
        // The contract form's job, the kinds of that job, its deductions.
        {formulaire({"--job", "6", "--kind", "1"}), 1,
         QStringLiteral("« Emploi » n'offre pas le choix 6 : choisissez 1 (Artiste), 2 (Ouvrier), 3 (Technicien), 4 "
                        "(Régime Général) ou 5 (Auto Entrepreneur).")},
        {formulaire({"--job", "1", "--kind", "101"}), 1,
         QStringLiteral("« Type » n'offre pas le choix 101 : choisissez 1 (Prestations), 2 (Enseignements), 3 "
                        "(Formations) ou 4 (Régime Général).")},
        {formulaire({"--job", "5", "--kind", "1"}), 1, QStringLiteral("« Type » n'offre pas le choix 1 : choisissez 100")},
        {formulaire({"--job", "1", "--kind", "1", "--rate", "10"}), 1,
         QStringLiteral("« Abattement » n'offre pas le choix 10 : choisissez 0 (0 %), 20 (20 %) ou 25 (25 %).")},
        {formulaire({"--job", "1", "--kind", "1", "--rate", "20", "--gross", "1e3"}), 0,
         QStringLiteral("brut_abattu\t800.00")},
        // The social-security form's types, and its suspended days kept within the period.
        {incidence({"--type", "8"}), 1,
         QStringLiteral("« Type » n'offre pas le choix 8 : choisissez 1 (Accident du travail), 2 (Maladie), ")},
        {incidence({"--type", "2", "--suspended", "1e1"}), 0, QStringLiteral("H\t10")},
        {incidence({"--type", "2", "--suspended", "dix"}), 2, QStringLiteral("« Jours suspendus » doit être un nombre.")},
        // The start assistant's example profiles.
        {QStringList{QStringLiteral("example"), exemple} + mots({"--choice", "3"}), 1,
         QStringLiteral("« Profil » n'offre pas le choix 3 : choisissez 0 (Artiste uniquement), 1 (Technicien "
                        "uniquement) ou 2 (Artiste et Technicien).")},
    });
    // A profile that is refused (--choice 3) must leave no dossier behind.
    EXPECT_FALSE(QFileInfo::exists(exemple));
}

TEST(DevtoolFormRules, TheReadersOfADossierTakeOnlyWhatTheScreensOffer)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // Each command reads the same example dossier, with --today 2024-06-15 added last. This keeps
    // date-based answers fixed: --limit 5 (4th quarter) gives a start of 2024-10-01.
    const auto sur = [&](const char *commande, std::initializer_list<const char *> options) {
        return QStringList{QString::fromUtf8(commande), dossier.path()} + mots(options)
               + mots({"--today", "2024-06-15"});
    };
    // An employer id of 99999 is refused as a choice the screen does not offer. The last contracts
    // case checks that in-range values for job, done and employer still produce output.
    verifie({
        {sur("ae-block", {"--limit", "6"}), 1,
         QStringLiteral("« Auto-entreprise sur » n'offre pas le choix 6 : choisissez 0 (Mois précédent), 1 (Mois en "
                        "cours), 2 (1er trimestre), 3 (2e trimestre), 4 (3e trimestre) ou 5 (4e trimestre).")},
        {sur("ae-block", {"--limit", "5"}), 0, QStringLiteral("du\t2024-10-01")},
        {sur("monthly-totals", {"--salaries", "3"}), 1,
         QStringLiteral("« Salaires » n'offre pas le choix 3 : choisissez 0 (Bruts), 1 (Nets) ou 2 (Nets à payer).")},
        {sur("monthly-totals", {"--allowances", "2"}), 1,
         QStringLiteral("« Allocations » n'offre pas le choix 2 : choisissez 0 (Estimées) ou 1 (Reçues).")},
        {sur("expenses", {"--period", "4"}), 1,
         QStringLiteral("« Période » n'offre pas le choix 4 : choisissez 0 (Tous les frais), 1 (Période de "
                        "référence), 2 (Année en cours) ou 3 (Dates choisies).")},
        {sur("expenses", {"--period", "0", "--category", "999"}), 1,
         QStringLiteral("« Catégorie » n'offre pas le choix 999")},
        {sur("contracts", {"--done", "3"}), 1, QStringLiteral("« Effectués » n'offre pas le choix 3 : choisissez 0 (")},
        {sur("contracts", {"--paid", "-1"}), 1, QStringLiteral("« Payés » n'offre pas le choix -1 : choisissez 0 (")},
        {sur("contracts", {"--job", "9"}), 1, QStringLiteral("« Emploi » n'offre pas le choix 9")},
        {sur("contracts", {"--type", "101"}), 1, QStringLiteral("« Activité » n'offre pas le choix 101")},
        {sur("contracts", {"--employer", "99999"}), 1, QStringLiteral("« Employeur » n'offre pas le choix 99999")},
        {sur("contracts", {"--job", "1", "--done", "1", "--employer", "1"}), 0, QString()},
        {sur("contract-check", {"--kind", "99", "--from", "2024-06-01", "--to", "2024-06-01"}), 1,
         QStringLiteral("« Type » n'offre pas le choix 99")},
        {sur("contract-check", {"--kind", "1", "--employer", "99999", "--from", "2024-06-01", "--to", "2024-06-01"}),
         1, QStringLiteral("« Employeur » n'offre pas le choix 99999")},
    });
}

// One rule for every year given to the tool, and the same refusal everywhere.
TEST(DevtoolFormRules, EveryYearIsTheYearOfTheDateFields)
{
    const TestDossier dossier{TestDossier::Nouveau{}};
    // Four commands, two calculators and two readers of a dossier, each given --year last, so
    // every case uses the same rule for the year.
    const auto verbes = [&](const char *annee) {
        return QList<QStringList>{
            mots({"ae-charges", "--kind", "101", "--turnover", "1000", "--year", annee}),
            mots({"mileage", "--vehicle", "1", "--power", "5", "--km", "100", "--year", annee}),
            QStringList{QStringLiteral("monthly-totals"), dossier.path()} + mots({"--year", annee}),
            QStringList{QStringLiteral("tax-statement"), dossier.path()} + mots({"--year", annee}),
        };
    };
    QList<Cas> cas;
    // Years below 1753, above 9999, negative or zero each give exit 1 with the same sentence,
    // ending in a newline. Four years across four commands make 16 refusals.
    for (const char *annee : {"1752", "10000", "-5", "0"})
        for (const QStringList &arguments : verbes(annee))
            cas.append({arguments, 1,
                        QStringLiteral("L'année %1 ne peut pas être choisie : choisissez une année de 1753 à 9999.\n")
                            .arg(QString::fromLatin1(annee))});
    // 1753, the lowest year allowed, is accepted by all four commands, with any output.
    for (const QStringList &arguments : verbes("1753"))
        cas.append({arguments, 0, QString()});
    // A year that is not a number at all gives exit 2 and the usage text, not the range refusal.
    for (const QStringList &arguments : verbes("deux-mille"))
        cas.append({arguments, 2, QStringLiteral("L'option --year attend un nombre entier : « deux-mille » n'en est pas un.")});
    // All 24 runs are checked in a single call, and their outputs are matched back to the cases by
    // position.
    verifie(cas);
}
