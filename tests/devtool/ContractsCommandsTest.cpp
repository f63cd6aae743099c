// The contract commands print the figures rounded to the cent, halves away
// from zero, and the listing agrees with its own statistics.
#include "DevtoolProcess.h"
#include "QtPrinters.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

namespace {

// Returns the text after the tab of the first line that starts with the label and a tab. When no
// line matches, it records a non-fatal failure and returns an empty string, so the comparison that
// follows also fails and the test goes on. ADD_FAILURE is used because gtest's ASSERT macros only
// work in functions that return void.
QString valeur(const SortieDevtool &sortie, const QString &libelle)
{
    for (const QString &ligne : sortie.lignes)
        if (ligne.startsWith(libelle + QLatin1Char('\t')))
            return ligne.mid(libelle.size() + 1);
    ADD_FAILURE() << "no line " << libelle.toStdString();
    return QString();
}

} // namespace

TEST(ContractsCommands, TheFormsDeductionTakesAnExactHalfCentUp)
{
    // Each case passes brut as --gross and taux as --rate, and expects abattu as the brut_abattu
    // value. 2.625 and 751.125 are exact eighths, so a double holds them exactly and only the
    // half-away-from-zero rule can turn them into .63 and .13. The 123.45 at 20% case gives 123.45
    // − 24.69 = 98.76, which needs no rounding.
    const struct {
        const char *brut;
        const char *taux;
        const char *abattu;
    } cas[] = {
        {"1001.5", "25", "751.13"},   // 1001.50 - 250.375 = 751.125
        {"3.5", "25", "2.63"},        // 2.625
        {"123.45", "20", "98.76"},
    };
    for (const auto &c : cas) {
        // --from and --to name the same day, so each case is a one-day contract of kind 1 for job
        // 1.
        const SortieDevtool sortie = lanceDevtool(
            {QStringLiteral("contract-form"), QStringLiteral("--job"), QStringLiteral("1"), QStringLiteral("--kind"),
             QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2025-03-01"), QStringLiteral("--to"),
             QStringLiteral("2025-03-01"), QStringLiteral("--gross"), QString::fromLatin1(c.brut),
             QStringLiteral("--rate"), QString::fromLatin1(c.taux)});
        // An ASSERT inside the loop ends the whole test at the first failing run, with the tool's
        // standard error as the message.
        ASSERT_EQ(sortie.code, 0) << sortie.erreur.toStdString();
        EXPECT_EQ(valeur(sortie, QStringLiteral("brut_abattu")), QString::fromLatin1(c.abattu)) << c.brut;
    }
}

// The dates typed into a form that holds worked days: the days that remain,
// their count and hours ("modifies" 0: the form keeps what it shows).
TEST(ContractsCommands, TheFormsWorkedDaysFollowTheDatesTyped)
{
    // nom labels the case in failure messages, options are appended to the shared command line,
    // and sortie is the whole expected output.
    const struct {
        const char *nom;
        QStringList options;
        const char *sortie;   // nullptr: a usage error
    } cas[] = {
        {"a day picked past the end typed",
         {QStringLiteral("--to"), QStringLiteral("2026-12-10"), QStringLiteral("--worked-days"),
          QStringLiteral("2026-12-08,2026-12-10,2026-12-11"), QStringLiteral("--shown-from"),
          QStringLiteral("2026-12-08"), QStringLiteral("--shown-to"), QStringLiteral("2026-12-11")},
         "modifies\t1\njours\t2\nunite\tjours\nheures\t24\ngroupe\t0\nbrut_abattu\t0.00\neffectue\t1\n"
         "annees_encaissement\t2025,2026,2027\nannee_encaissement\t2026\ndates\t08/12/2026,10/12/2026"},
        {"the days picked all inside",
         {QStringLiteral("--to"), QStringLiteral("2026-12-13"), QStringLiteral("--worked-days"),
          QStringLiteral("2026-12-08,2026-12-10,2026-12-11")},
         "modifies\t0\njours\t3\nunite\tjours\nheures\t36\ngroupe\t0\nbrut_abattu\t0.00\neffectue\t1\n"
         "annees_encaissement\t2025,2026,2027\nannee_encaissement\t2026\n"
         "dates\t08/12/2026,10/12/2026,11/12/2026"},
        {"a blank form's day",
         {QStringLiteral("--to"), QStringLiteral("2026-12-10"), QStringLiteral("--worked-days"),
          QStringLiteral("2026-12-20")},
         "modifies\t1\njours\t3\nunite\tjours\nheures\t36\ngroupe\t0\nbrut_abattu\t0.00\neffectue\t1\n"
         "annees_encaissement\t2025,2026,2027\nannee_encaissement\t2026\ndates\t08/12/2026,09/12/2026,10/12/2026"},
        {"the days shown without any worked day",
         {QStringLiteral("--to"), QStringLiteral("2026-12-10"), QStringLiteral("--shown-from"),
          QStringLiteral("2026-12-08")},
         nullptr},
    };
    // The command line shared by every case fixes the start at 2026-12-08 and --today at
    // 2026-12-20. Each case adds its own --to and day options.
    for (const auto &c : cas) {
        const SortieDevtool sortie = lanceDevtool(
            QStringList{QStringLiteral("contract-form"), QStringLiteral("--job"), QStringLiteral("1"),
                        QStringLiteral("--kind"), QStringLiteral("1"), QStringLiteral("--from"),
                        QStringLiteral("2026-12-08"), QStringLiteral("--today"), QStringLiteral("2026-12-20")}
            + c.options);
        // The cases trace as follows. With --to 12-10, the day 12-11 is dropped, leaving 2 days
        // and 24 hours, and modifies becomes 1. With --to 12-13, all three days stay, giving 36
        // hours and modifies 0. The lone day 12-20 lies outside the contract and gives way to the
        // calendar's 08–10. --shown-from without any worked day exits 2.
        EXPECT_EQ(sortie.code, c.sortie ? 0 : 2) << c.nom << sortie.erreur.toStdString();
        // The lines are joined back with '\n'. Since lignes leaves out empty lines, blank lines in
        // the tool's output are not checked.
        if (c.sortie)
            EXPECT_EQ(sortie.lignes.join(QLatin1Char('\n')), QString::fromUtf8(c.sortie)) << c.nom;
    }
    // Without worked days the range is the calendar's, as it always printed.
    const SortieDevtool plage = lanceDevtool({QStringLiteral("contract-form"), QStringLiteral("--job"),
                                              QStringLiteral("1"), QStringLiteral("--kind"), QStringLiteral("1"),
                                              QStringLiteral("--from"), QStringLiteral("2026-12-08"),
                                              QStringLiteral("--to"), QStringLiteral("2026-12-09")});
    // From 12-08 to 12-09 inclusive counts two days. Here jours is the first line, so no modifies
    // line precedes it, unlike the runs with worked days.
    EXPECT_EQ(plage.lignes.value(0), QStringLiteral("jours\t2"));
}

TEST(ContractsCommands, TheListingsStatisticsRoundAsItsLinesShowTheAmounts)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // There are two one-day contracts of 12 hours in 2025, with gross 100.0 and 100.25 and net
    // 0.125 and 0. The mean gross (100 + 100.25) / 2 = 100.125 and the net total 0.125 are exact
    // eighths in binary, so each lands on a true half cent.
    dossier.exec(QStringLiteral(
        "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_salaire_brut, "
        "c_salaire_net, c_nbre_jours, c_nbre_heures, c_annee_encaissement, c_type, c_effectue) VALUES "
        "(1, 1, '2025-01-10 00:00:00.000', '2025-01-10 00:00:00.000', 100.0, 0.125, 1, 12, 2025, 1, 1), "
        "(1, 1, '2025-02-10 00:00:00.000', '2025-02-10 00:00:00.000', 100.25, 0, 1, 12, 2025, 1, 1);"));
    // The dossier's path is a plain argument of the contracts command, and --today fixes the date
    // the listing is computed against.
    const SortieDevtool sortie = lanceDevtool({QStringLiteral("contracts"), dossier.path(),
                                               QStringLiteral("--today"), QStringLiteral("2025-03-05")});
    ASSERT_EQ(sortie.code, 0) << sortie.erreur.toStdString();
    EXPECT_EQ(valeur(sortie, QStringLiteral("stats:Revenu moyen")), QStringLiteral("100.13"));   // 100.125
    EXPECT_EQ(valeur(sortie, QStringLiteral("stats:Salaires Nets")), QStringLiteral("0.13"));    // 0.125
    EXPECT_EQ(valeur(sortie, QStringLiteral("stats:Salaires Bruts")), QStringLiteral("200.25"));
    // The contract line shows the same net as the statistics.
    const QStringList premier = sortie.lignes.filter(QStringLiteral("\t2025-01-10\t")).value(0).split(QLatin1Char('\t'));
    // This guards at(9), which would abort on a shorter list.
    ASSERT_GT(premier.size(), 9) << sortie.texte.toStdString();
    EXPECT_EQ(premier.at(9), QStringLiteral("0.13"));
}

TEST(ContractsCommands, TheSaveRefusesWorkedDaysOutsideTheContract)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // jours is given as --worked-days only when set. code is the expected exit code. sortie is the
    // expected output, and nullptr leaves the output unchecked.
    const struct {
        const char *jours;   // nullptr: no worked days given
        int code;
        const char *sortie;
    } cas[] = {
        {nullptr, 0, "ok"},
        {"2026-12-08,2026-12-10", 0, "ok"},
        {"2026-12-08,2026-12-10,2026-12-11", 1,
         "titre\tGestion des contrats\nmessage\tLes jours travaillés doivent être compris entre la date de début et "
         "la date de fin du contrat. Choisissez-les dans le calendrier ou corrigez les dates « Du » et « au »."},
        {"2026-12-07,2026-12-08", 1, nullptr},
    };
    for (const auto &c : cas) {
        // Every case checks against the same contract, 2026-12-08 to 2026-12-10, in one dossier.
        // So 12-11 falls after its end, 12-07 falls before its start, and both cases must exit 1.
        QStringList args = {QStringLiteral("contract-check"), dossier.path(), QStringLiteral("--kind"),
                            QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2026-12-08"),
                            QStringLiteral("--to"), QStringLiteral("2026-12-10"), QStringLiteral("--employer"),
                            QStringLiteral("1"), QStringLiteral("--today"), QStringLiteral("2026-12-15")};
        if (c.jours)
            args << QStringLiteral("--worked-days") << QString::fromLatin1(c.jours);
        const SortieDevtool sortie = lanceDevtool(args);
        EXPECT_EQ(sortie.code, c.code) << c.jours << sortie.erreur.toStdString();
        if (c.sortie)
            EXPECT_EQ(sortie.lignes.join(QLatin1Char('\n')), QString::fromUtf8(c.sortie)) << c.jours;
    }
    // A day that does not read is a usage error.
    EXPECT_EQ(lanceDevtool({QStringLiteral("contract-check"), dossier.path(), QStringLiteral("--kind"),
                            QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2026-12-08"),
                            QStringLiteral("--to"), QStringLiteral("2026-12-10"), QStringLiteral("--worked-days"),
                            QStringLiteral("08/12/2026")})
                  .code,
              2);
}
