// The tool's arguments are its own: every command refuses an option it does
// not take, an option without its value and one given twice with another
// value; Qt never reads them; a command that makes a dossier locks it with the
// password given; and what the forms refuse is refused in their words.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include "base/Sqlite.h"
#include "contracts/ReglesContrats.h"
#include "datafile/Lock.h"
#include "datafile/NombresFinis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Lists every entry in the folder, hidden and system ones included, sorted by name and without "."
// and "..": the tests compare it to an empty or exact list, so any stray file fails them.
QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The commands the usage list names.
QStringList commandes()
{
    // With no arguments the tool prints its usage on standard error, which is where the command
    // list is read from.
    const SortieDevtool sortie = lanceDevtool({});
    QStringList noms;
    // A command line is two spaces, a name of lowercase letters and hyphens, then a space or the
    // line's end: "  employers DOSSIER" yields "employers".
    static const QRegularExpression ligne(QStringLiteral("^  ([a-z-]+)( |$)"));
    // After its first line, one command a line until the passwords' text.
    const QString entete = QStringLiteral("usage: tramelo-devtool COMMAND [ARGS]\n");
    // Only the text after the header line is scanned, so the header's own "COMMAND" is never taken
    // for a command.
    const QString liste = sortie.erreur.mid(sortie.erreur.indexOf(entete) + entete.size());
    for (const QString &texte : liste.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = ligne.match(texte);
        // The first line not in the command shape ends the list, so nothing printed after it is
        // counted as a command.
        if (!m.hasMatch())
            break;
        noms.append(m.captured(1));
    }
    return noms;
}

// Checks a refusal of the arguments: a finished run, exit code 2, the expected message and the
// usage on standard error, and no output. An ASSERT failing here leaves only this helper, not the
// calling test.
void verifieRefus(const SortieDevtool &s, const QString &message, const QString &quoi)
{
    ASSERT_TRUE(s.fini) << qPrintable(quoi);
    EXPECT_EQ(s.code, 2) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
    EXPECT_TRUE(s.erreur.contains(message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
    EXPECT_TRUE(s.erreur.contains(QStringLiteral("usage: tramelo-devtool "))) << qPrintable(quoi);
    EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte);
}

} // namespace

TEST(DevtoolArguments, EveryCommandRefusesAnOptionItDoesNotTake)
{
    const QStringList noms = commandes();
    // More than 30 names guards the usage parsing: if it found few or none, the loop below would
    // pass while checking almost nothing.
    ASSERT_GT(noms.size(), 30);
    QList<QStringList> lancements;
    for (const QString &nom : noms)
        lancements.append({nom, QStringLiteral("--inconnue")});
    // Every command runs at once; result i is read as the one for command i, so the two lists must
    // stay in the same order.
    const QList<SortieDevtool> sorties = lanceDevtools(lancements);
    for (qsizetype i = 0; i < noms.size(); ++i)
        verifieRefus(sorties.at(i), QStringLiteral("Option inconnue : --inconnue."), noms.at(i));
}

TEST(DevtoolArguments, AnOptionWithoutItsValueOrGivenTwiceWithAnotherValueIsRefused)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QString d = dossier.path();
    const struct {
        QStringList arguments;
        QString message;
    } refus[] = {
        {{QStringLiteral("contracts"), d, QStringLiteral("--period")}, QStringLiteral("L'option --period attend une valeur.")},
        {{QStringLiteral("contracts"), d, QStringLiteral("--period"), QStringLiteral("--today"), QStringLiteral("2024-06-15")},
         QStringLiteral("L'option --period attend une valeur.")},
        {{QStringLiteral("declaration"), d, QStringLiteral("--month"), QStringLiteral("2024-05"), QStringLiteral("--month"),
          QStringLiteral("2024-06")},
         QStringLiteral("L'option --month est donnée deux fois, avec des valeurs différentes.")},
        // A flag takes no value: the word after it is no option of the command,
        // named without what was written into it.
        {{QStringLiteral("tax-statement"), d, QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--round=1")},
         QStringLiteral("Option inconnue : --round.")},
        // A command without passwords has no password option either.
        {{QStringLiteral("mileage"), QStringLiteral("--year"), QStringLiteral("2013"), QStringLiteral("--vehicle"),
          QStringLiteral("1"), QStringLiteral("--power"), QStringLiteral("5"), QStringLiteral("--km"), QStringLiteral("10"),
          QStringLiteral("--password-stdin")},
         QStringLiteral("Option inconnue : --password-stdin.")},
    };
    // Each refusal is labelled by its arguments joined with spaces, so a failure names the command
    // line that caused it.
    for (const auto &cas : refus)
        verifieRefus(lanceDevtool(cas.arguments), cas.message, cas.arguments.join(QLatin1Char(' ')));

    // The same value twice says the same thing; a negative number is a value.
    const SortieDevtool deuxFois = lanceDevtool({QStringLiteral("declaration"), d, QStringLiteral("--month"),
                                                 QStringLiteral("2024-05"), QStringLiteral("--month"), QStringLiteral("2024-05")});
    // Giving --month twice with the same value is accepted, unlike the differing values refused
    // above.
    EXPECT_EQ(deuxFois.code, 0) << qPrintable(deuxFois.erreur);
    // "-100" follows --turnover and is taken as its value rather than as an option; the output
    // line shows it back as -100.00.
    const SortieDevtool negatif =
        lanceDevtool({QStringLiteral("ae-charges"), QStringLiteral("--year"), QStringLiteral("2017"), QStringLiteral("--kind"),
                      QStringLiteral("101"), QStringLiteral("--turnover"), QStringLiteral("-100")});
    EXPECT_EQ(negatif.code, 0) << qPrintable(negatif.erreur);
    EXPECT_TRUE(negatif.lignes.contains(QStringLiteral("chiffreAffaires\t-100.00"))) << qPrintable(negatif.texte);
}

// Qt takes -platform, -platformpluginpath... from a program's arguments: a
// plug-in folder given there would be searched and its plug-ins loaded.
TEST(DevtoolArguments, QtNeverReadsTheToolsArguments)
{
    const TestDossier dossier{TestDossier::Nouveau{}};
    // "-platform" comes back as the tool's own unknown option, so the tool read it rather than Qt.
    verifieRefus(lanceDevtool({QStringLiteral("employers"), dossier.path(), QStringLiteral("-platform"), QStringLiteral("nosuch")}),
                 QStringLiteral("Option inconnue : -platform."), QStringLiteral("-platform"));

    QTemporaryDir partage;
    {
        // A file with the name of a Qt platform plug-in but plain text inside: if its folder were
        // searched, loading it would fail.
        QFile greffon(partage.filePath(QStringLiteral("libqoffscreen.so")));
        ASSERT_TRUE(greffon.open(QIODevice::WriteOnly));
        greffon.write("ce n'est pas un greffon");
    }
    // QT_DEBUG_PLUGINS=1 makes Qt report the folders it searches on standard error, so the check
    // below that the folder's path is absent shows it was never searched.
    const SortieDevtool s = lanceDevtool(
        {QStringLiteral("employers"), dossier.path(), QStringLiteral("-platformpluginpath"), partage.path()},
        {{{QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1")}}, {}});
    verifieRefus(s, QStringLiteral("Option inconnue : -platformpluginpath."), QStringLiteral("-platformpluginpath"));
    EXPECT_FALSE(s.erreur.contains(partage.path())) << qPrintable(s.erreur);
}

TEST(DevtoolArguments, EveryCommandThatMakesADossierLocksItWithThePasswordGiven)
{
    QTemporaryDir dir;
    // Builds the three commands that make a dossier, with the path second; it is called with an
    // empty path only for their shape, and each run replaces that path.
    const auto faits = [&](const QString &chemin) {
        return QList<QStringList>{
            {QStringLiteral("new"), chemin},
            {QStringLiteral("example"), chemin},
            {QStringLiteral("large"), chemin, QStringLiteral("--years"), QStringLiteral("1"), QStringLiteral("--today"),
             QStringLiteral("2024-06-15")},
        };
    };
    // Counts the dossiers made, giving each run a new name (d1.tm4, d2.tm4...) and, at the end,
    // the number of files expected in the folder.
    int n = 0;
    for (const QStringList &commande : faits(QString())) {
        SCOPED_TRACE(qPrintable(commande.first()));
        // From standard input or from the environment.
        const QList<std::pair<QStringList, EntreeDevtool>> manieres = {
            {{QStringLiteral("--password-stdin")}, {{}, QByteArrayLiteral("Clé\n")}},
            {{}, {{{QStringLiteral("TRAMELO_MOT_DE_PASSE"), QStringLiteral("Clé")}}, {}}},
        };
        // The password comes either on standard input, ended by a line break, or from
        // TRAMELO_MOT_DE_PASSE.
        for (const auto &[option, entree] : manieres) {
            const QString chemin = dir.filePath(QStringLiteral("d%1.tm4").arg(++n));
            QStringList arguments = commande;
            arguments.replace(1, chemin);
            const SortieDevtool s = lanceDevtool(arguments + option, entree);
            ASSERT_EQ(s.code, 0) << qPrintable(s.erreur);
            {
                // The braces end this read-only connection before the tool is run again on the
                // same file.
                const sql::Connection db(chemin, sql::OpenMode::ReadOnly);
                EXPECT_TRUE(verrou::isFileLocked(db));
                EXPECT_TRUE(verrou::isPasswordReadOnly(QStringLiteral("Clé"), db));
            }
            // Run with no password, the tool stops with code 1 on the locked dossier instead of
            // listing employers.
            const SortieDevtool lecture = lanceDevtool({QStringLiteral("employers"), chemin});
            EXPECT_EQ(lecture.code, 1);
            EXPECT_TRUE(lecture.erreur.contains(QStringLiteral("Ce dossier est verrouillé."))) << qPrintable(lecture.erreur);
        }
        // A lock without a password makes nothing.
        const QString vide = dir.filePath(QStringLiteral("vide.tm4"));
        QStringList arguments = commande;
        arguments.replace(1, vide);
        // A lone line break on standard input gives an empty password: the command fails with code
        // 1 and the file is never created.
        const SortieDevtool s = lanceDevtool(arguments + QStringList{QStringLiteral("--password-stdin")},
                                             {{}, QByteArrayLiteral("\n")});
        EXPECT_EQ(s.code, 1);
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("ne peut pas être vide"))) << qPrintable(s.erreur);
        EXPECT_FALSE(QFileInfo::exists(vide));
    }
    // Nothing but the dossiers made.
    EXPECT_EQ(fichiersDe(dir.path()).size(), n);
}

TEST(DevtoolArguments, WhatTheFormsRefuseIsRefusedInTheirWords)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // Turns UTF-8 C strings into a QStringList, so arguments can be written as short literals.
    const auto l = [](std::initializer_list<const char *> mots) {
        QStringList liste;
        for (const char *mot : mots)
            liste.append(QString::fromUtf8(mot));
        return liste;
    };
    const auto impot = [&](std::initializer_list<const char *> mots) {
        return QStringList{QStringLiteral("tax-statement"), dossier.path()} + l(mots);
    };
    // A job starting with '5' is given kind 101, every other job kind 1.
    const auto formulaire = [&](const char *job, const char *du, const char *au) {
        return l({"contract-form", "--job", job, "--kind", job[0] == '5' ? "101" : "1", "--from", du, "--to", au,
                  "--today", "2024-06-15"});
    };
    // The amount stays the text typed, so the form's own reading of spaces, commas and exponents
    // is what gets tested.
    const auto charges = [&](const QString &chiffre) {
        return l({"ae-charges", "--year", "2017", "--kind", "101", "--turnover"}) + QStringList{chiffre};
    };
    // "« Montant facturé » est trop élevé : un contrat ne compte pas plus de 100 000 heures.", and the
    // other refusals of the contract form, as it words them.
    const QString depassement = reglescontrats::montantFactureTropEleve();
    // The refusals are taken from the same functions the form uses, so the test follows their
    // wording.
    const QString tropDHeures = fichiers::depassement(QStringLiteral("Heures"));
    const QString tropDeJours = fichiers::depassement(QStringLiteral("Jours"));
    const struct {
        QStringList arguments;
        // The expected exit code: 0 for accepted input, 1 when the form refuses the values.
        int code;
        QString message;  // empty: accepted
    } cas[] = {
        // Years whose days the date fields take, offered or not.
        {impot({"--year", "10000", "--today", "2024-06-15"}), 1,
         QStringLiteral("L'année 10000 ne peut pas être choisie : choisissez une année de 1753 à 9999.")},
        {impot({"--year", "2147483647", "--today", "2024-06-15"}), 1, QStringLiteral("L'année 2147483647 ne peut")},
        {impot({"--year", "1752"}), 1, QStringLiteral("L'année 1752 ne peut")},
        {impot({"--year", "1753"}), 0, QString()},
        {impot({"--year", "2018", "--today", "2024-06-15"}), 0, QString()},
        {impot({"--year", "9999"}), 0, QString()},
        // Its date fields' days.
        {impot({"--from", "1752-09-13", "--to", "2024-01-01"}), 1,
         QStringLiteral("La date « Du » ne peut pas être avant le 14/09/1752.")},
        {impot({"--from", "1752-09-14", "--to", "1752-12-31"}), 0, QString()},
        // The contract form's dates, then the hours and days a contract holds.
        {formulaire("1", "0001-01-01", "9999-12-31"), 1,
         QStringLiteral("La date « Du » ne peut pas être avant le 14/09/1752.")},
        {formulaire("1", "2024-01-01", "2046-10-24"), 0, QString()},  // 8 333 days of 12 hours: 99 996
        {formulaire("1", "2024-01-01", "2046-10-25"), 1, tropDHeures},
        {formulaire("1", "2024-01-01", "9999-12-31"), 1, tropDHeures},
        {formulaire("5", "1800-01-01", "2073-10-15"), 0, QString()},  // 100 000 days, the hours from the amount
        {formulaire("5", "1800-01-01", "2073-10-16"), 1, tropDeJours},
        // What the form takes as an invoiced amount.
        {charges(QStringLiteral("1e308")), 1, QStringLiteral("« Montant facturé » est trop grand.")},
        // Past a billion, no amount a dossier holds.
        {charges(QStringLiteral("1") + QString(308, QLatin1Char('0'))), 1,
         QStringLiteral("« Montant facturé » est trop grand.")},
        {charges(QStringLiteral("1 000 000 000,01")), 1, QStringLiteral("« Montant facturé » est trop grand.")},
        {charges(QStringLiteral("2000000")), 1, depassement},
        {charges(QStringLiteral("1 900 000,50")), 0, QString()},
    };
    // The arguments are gathered in the table's order so that output i matches cas[i] below.
    QList<QStringList> lancements;
    for (const auto &c : cas)
        lancements.append(c.arguments);
    const QList<SortieDevtool> sorties = lanceDevtools(lancements);
    for (qsizetype i = 0; i < lancements.size(); ++i) {
        const auto &c = cas[i];
        const SortieDevtool &s = sorties.at(i);
        // The label is cut to 120 characters because one amount is a "1" followed by 308 zeros.
        const QString quoi = c.arguments.join(QLatin1Char(' ')).left(120);
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, c.code) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        // An empty message marks accepted input, which must print something; a refusal must print
        // nothing on standard output.
        if (c.message.isEmpty()) {
            EXPECT_FALSE(s.texte.isEmpty()) << qPrintable(quoi);
        } else {
            EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
            EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte.left(200));
        }
    }
}

// A dossier whose dates would run outside the days a dossier holds is refused
// before it is written, and a failed creation leaves nothing in the folder.
TEST(DevtoolArguments, ADossierOutsideTheDaysADossierHoldsIsRefusedAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("grand.tm4"));
    // Builds a "large" command for this one path with the given number of years and the given day
    // as --today.
    const auto grand = [&](const char *annees, const char *jour) {
        return QStringList{QStringLiteral("large"), chemin, QStringLiteral("--years"), QString::fromLatin1(annees),
                           QStringLiteral("--today"), QString::fromLatin1(jour)};
    };
    // Only the first sentence is matched, so the check holds whatever dates are quoted after it.
    const QString horsDuDossier = QStringLiteral("Un dossier tient les dates du 14/09/1752 au 31/12/9999");
    const struct {
        QStringList arguments;
        QString message;
    } cas[] = {
        {grand("3", "0001-06-01"), QStringLiteral("La date « --today » ne peut pas être avant le 14/09/1752.")},
        {grand("2", "0001-06-01"), QStringLiteral("La date « --today » ne peut pas être avant le 14/09/1752.")},
        {grand("3", "1753-06-01"), horsDuDossier},
        {grand("1", "9999-06-01"), horsDuDossier},
        {grand("0", "2024-06-15"), QStringLiteral("Le nombre d'années doit être compris entre 1 et 100.")},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = lanceDevtool(c.arguments);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 1) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        // The folder is checked after each case, so a refused creation that left a file is caught
        // on that case.
        EXPECT_TRUE(fichiersDe(dir.path()).isEmpty()) << qPrintable(quoi) << ": " << qPrintable(fichiersDe(dir.path()).join(' '));
    }
    // Three years back from 1756-06-01 fits where 1753-06-01 did not, and leaves only the one
    // dossier in the folder.
    const SortieDevtool premier = lanceDevtool(grand("3", "1756-06-01"));
    EXPECT_EQ(premier.code, 0) << qPrintable(premier.erreur);
    EXPECT_EQ(fichiersDe(dir.path()), QStringList{QStringLiteral("grand.tm4")});
}
