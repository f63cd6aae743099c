// Every name the tool prints, on stdout as on stderr, keeps to its line: a
// name holding a line break, a tab, terminal escapes, reordering marks or
// other invisible characters forges no line of output, drives no terminal and
// hides nothing, nor does a name the tool derives from it. A password
// written into an unknown option is not shown.
#include "DevtoolProcess.h"
#include "Predecessors.h"
#include "TestDossier.h"

#include "base/Sqlite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// What a run printed, the figure that changes between runs left out.
QString sansDuree(const QString &texte)
{
    // Removes the timing message so that two runs of the same commands can be compared word for
    // word.
    static const QRegularExpression duree(QStringLiteral("Dossier écrit en [0-9]+ ms.\n"));
    return QString(texte).remove(duree);
}

} // namespace

// Runs every command once with the plain name "nom.tm4", then again for each hostile name in a
// fresh directory. Each hostile run must match the plain run exactly, except that the plain name
// is replaced by its escaped form and the baseline directory by the current one.
TEST(DevtoolNamesShown, EveryNameKeepsToItsLineOnStdoutAndStderr)
{
    const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // Each name, and how every message shows it.
    const struct {
        // The raw name written into the arguments.
        QString nom;
        QString montre;
    } noms[] = {
        {QStringLiteral("x\nstats:Net Imp.\t999.00.tm4"), QStringLiteral("x\\x0Astats:Net Imp.\\x09999.00.tm4")},
        {QStringLiteral("\x1b[2J\x1b]0;t\a.tm4"), QStringLiteral("\\x1B[2J\\x1B]0;t\\x07.tm4")},
        {QStringLiteral("a") + QChar(0x202e) + QStringLiteral("b") + QChar(0x2028) + QStringLiteral("c") + QChar(0x85)
             + QStringLiteral(".tm4"),
         QStringLiteral("a\\u202Eb\\u2028c\\x85.tm4")},
        // Invisible characters, one outside the BMP.
        {QStringLiteral("a\u2060b\u00ADc\u200Dd") + QString::fromUcs4(U"\U000E0041") + QStringLiteral(".tm4"),
         QStringLiteral("a\\u2060b\\u00ADc\\u200Dd\\U000E0041.tm4")},
    };
    // NOM stands for the name, EXEMPLE for a dossier; in order, as each run
    // may use what the one before made (new, then open and import).
    const QList<QStringList> commandes = {
        {QStringLiteral("new"), QStringLiteral("NOM")},
        {QStringLiteral("open"), QStringLiteral("NOM")},
        {QStringLiteral("import-employers"), QStringLiteral("NOM"), QStringLiteral("absent-NOM")},
        {QStringLiteral("example"), QStringLiteral("e-NOM")},
        {QStringLiteral("large"), QStringLiteral("l-NOM"), QStringLiteral("--years"), QStringLiteral("1"),
         QStringLiteral("--today"), QStringLiteral("2024-06-15")},
        {QStringLiteral("contracts"), QStringLiteral("absent-NOM")},
        {QStringLiteral("detect"), QStringLiteral("absent-NOM")},
        {QStringLiteral("open"), QStringLiteral("absent-NOM")},
        {QStringLiteral("manager-large"), QStringLiteral("absent-NOM")},
        {QStringLiteral("import-employers"), QStringLiteral("absent-NOM"), QStringLiteral("EXEMPLE")},
        {QStringLiteral("export-csv"), QStringLiteral("EXEMPLE"), QStringLiteral("contracts"),
         QStringLiteral("absent/NOM.csv")},
        {QStringLiteral("export-csv"), QStringLiteral("EXEMPLE"), QStringLiteral("NOM"), QStringLiteral("c.csv")},
        {QStringLiteral("new"), QStringLiteral("j.tm4"), QStringLiteral("--job"), QStringLiteral("NOM")},
        {QStringLiteral("contracts"), QStringLiteral("EXEMPLE"), QStringLiteral("--NOM")},
        {QStringLiteral("contracts"), QStringLiteral("EXEMPLE"), QStringLiteral("--today"), QStringLiteral("NOM")},
        {QStringLiteral("contract-check"), QStringLiteral("EXEMPLE"), QStringLiteral("--kind"), QStringLiteral("1"),
         QStringLiteral("--from"), QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-01-02"),
         QStringLiteral("--worked-days"), QStringLiteral("NOM,2024-01-01")},
        // Values that are no whole number.
        {QStringLiteral("mileage"), QStringLiteral("--year"), QStringLiteral("NOM"), QStringLiteral("--vehicle"),
         QStringLiteral("1"), QStringLiteral("--power"), QStringLiteral("5"), QStringLiteral("--km"), QStringLiteral("10")},
        {QStringLiteral("contracts"), QStringLiteral("EXEMPLE"), QStringLiteral("--done"), QStringLiteral("NOM")},
    };
    // Replaces NOM in each argument, then turns any argument that holds a dot into a path inside
    // dossier. The command name, options and the EXEMPLE marker are left alone. For example,
    // "absent/NOM.csv" becomes "<dossier>/absent/nom.tm4.csv", while "--NOM" stays "--nom.tm4"
    // because it starts with '-'.
    const auto lance = [&](const QString &dossier, const QString &nom) {
        QList<SortieDevtool> sorties;
        for (QStringList commande : commandes) {
            for (QString &argument : commande) {
                argument.replace(QStringLiteral("NOM"), nom);
                if (argument != QLatin1String("EXEMPLE") && !argument.startsWith(QLatin1Char('-'))
                    && argument != commande.first() && argument.contains(QLatin1Char('.')))
                    argument = QDir(dossier).filePath(argument);
            }
            // EXEMPLE was skipped by the loop above and is only replaced here, so the example's
            // path is never rebased into dossier.
            commande.replaceInStrings(QStringLiteral("EXEMPLE"), exemple.path());
            // The commands run one after another in list order, because "open" and
            // "import-employers" read the file that "new" created just before.
            sorties.append(lanceDevtool(commande));
        }
        return sorties;
    };
    QTemporaryDir simple;
    const QString ordinaire = QStringLiteral("nom.tm4");
    // The baseline gets its own temporary directory, so its paths differ from each hostile run's
    // only by the directory prefix.
    const QList<SortieDevtool> attendues = lance(simple.path(), ordinaire);
    for (const auto &n : noms) {
        // A fresh directory per name, so no file left by an earlier name's "new" changes what
        // later commands find.
        QTemporaryDir dir;
        const QList<SortieDevtool> sorties = lance(dir.path(), n.nom);
        for (qsizetype i = 0; i < commandes.size(); ++i) {
            const QString quoi = commandes.at(i).join(QLatin1Char(' ')) + QStringLiteral(" / ") + n.montre;
            const SortieDevtool &attendue = attendues.at(i);
            const SortieDevtool &s = sorties.at(i);
            // Stops at the first run that did not finish, since its code and output mean nothing.
            ASSERT_TRUE(s.fini) << qPrintable(quoi);
            // What an ordinary name gives, that name shown in its place.
            const auto commeAttendu = [&](const QString &texte) {
                // The directory is swapped before the name, so the name replacement only touches
                // what the tool printed of the name itself.
                return sansDuree(texte).replace(simple.path(), dir.path()).replace(ordinaire, n.montre);
            };
            EXPECT_EQ(s.code, attendue.code) << qPrintable(quoi);
            // Comparing std::string values makes gtest print both texts in full when they differ.
            EXPECT_EQ(s.texte.toStdString(), commeAttendu(attendue.texte).toStdString()) << qPrintable(quoi);
            // stderr is stripped of the timing on both sides, because it can hold the duration
            // message.
            EXPECT_EQ(sansDuree(s.erreur).toStdString(), commeAttendu(attendue.erreur).toStdString())
                << qPrintable(quoi);
        }
    }
}

// Whatever its name, an unknown option may carry a password: neither the
// value written into it nor the argument after it is shown.
TEST(DevtoolNamesShown, APasswordWrittenIntoAnOptionIsNotShown)
{
    const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    QTemporaryDir dir;
    // None of the runs below may create this file; the last check of the test confirms it.
    const QString nouveau = dir.filePath(QStringLiteral("n.tm4"));
    const QString mileage = QStringLiteral("mileage");
    // Each case pairs a command line with the first stderr line expected. That line names the
    // option only up to the '='.
    const struct {
        QStringList arguments;
        QString refus;
    } cas[] = {
        {{QStringLiteral("contracts"), exemple.path(), QStringLiteral("--password=s3cret")},
         QStringLiteral("Option inconnue : --password.")},
        {{QStringLiteral("import-employers"), nouveau, exemple.path(), QStringLiteral("--source-password=s3cret")},
         QStringLiteral("Option inconnue : --source-password.")},
        {{QStringLiteral("new"), nouveau, QStringLiteral("--Password=s3cret")},
         QStringLiteral("Option inconnue : --Password.")},
        {{mileage, QStringLiteral("-password=s3cret")}, QStringLiteral("Option inconnue : -password.")},
        {{QStringLiteral("employers"), exemple.path(), QStringLiteral("--mot-de-passe=s3cret")},
         QStringLiteral("Option inconnue : --mot-de-passe.")},
        {{QStringLiteral("employers"), exemple.path(), QStringLiteral("--annee=2024")},
         QStringLiteral("Option inconnue : --annee.")},
        {{QStringLiteral("contracts"), exemple.path(), QStringLiteral("--pass=s3cret")},
         QStringLiteral("Option inconnue : --pass.")},
        {{QStringLiteral("new"), nouveau, QStringLiteral("--mdp=s3cret")}, QStringLiteral("Option inconnue : --mdp.")},
        {{mileage, QStringLiteral("--pwd=s3cret"), QStringLiteral("--year"), QStringLiteral("2013")},
         QStringLiteral("Option inconnue : --pwd.")},
        // The argument after it, and what follows, is never read.
        {{QStringLiteral("employers"), exemple.path(), QStringLiteral("--x"), QStringLiteral("s3cret")},
         QStringLiteral("Option inconnue : --x.")},
        {{QStringLiteral("contracts"), exemple.path(), QStringLiteral("--passe"), QStringLiteral("s3cret"),
          QStringLiteral("--today"), QStringLiteral("s3cret")},
         QStringLiteral("Option inconnue : --passe.")},
        {{mileage, QStringLiteral("--pass"), QStringLiteral("-s3cret"), QStringLiteral("--year")},
         QStringLiteral("Option inconnue : --pass.")},
    };
    // An unknown option is a usage error with exit code 2 and nothing on stdout. "s3cret" must not
    // appear anywhere in stderr, whether it follows "=" or comes as the next argument, even when
    // that argument starts with '-'. "2024" checks the same for the "--annee=2024" value.
    for (const auto &c : cas) {
        const SortieDevtool s = lanceDevtool(c.arguments);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 2) << qPrintable(quoi);
        EXPECT_TRUE(s.erreur.startsWith(c.refus + QLatin1Char('\n'))) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("s3cret"))) << qPrintable(quoi);
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("2024"))) << qPrintable(quoi);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi);
    }
    // The refused "new" and "import-employers" runs wrote nothing at nouveau.
    EXPECT_FALSE(QFileInfo::exists(nouveau));
}

// The tool names files it derives from a name given: the copy "x.tm4" of a
// predecessor's "x.nv3", the converted "V4_x.tm4" of an older file, and the
// journal left beside either, for which nothing is written. Each is shown as
// the name it comes from.
TEST(DevtoolNamesShown, ANameTheToolDerivesKeepsToItsLine)
{
    // The names carry no extension, because the tool derives "x.tm4", "V4_x.tm4" and their
    // journals from them.
    const struct {
        QString nom;
        QString montre;
    } noms[] = {
        {QStringLiteral("x\nstats:Net Imp.\t999.00"), QStringLiteral("x\\x0Astats:Net Imp.\\x09999.00")},
        {QStringLiteral("\x1b[2J\u202Eb") + QString::fromUcs4(U"\U000E0041"),
         QStringLiteral("\\x1B[2J\\u202Eb\\U000E0041")},
    };
    // Creates x.nv3 with the version 3 schema and x.nvw with the version 2 schema. It also leaves
    // an empty journal under each name the tool would derive, then opens both predecessor files.
    const auto lance = [](const QString &dossier, const QString &nom) {
        const QDir d(dossier);
        {
            // The inner block closes both connections before the tool opens the files.
            const sql::Connection nv3(d.filePath(nom + QStringLiteral(".nv3")), sql::OpenMode::ReadWriteCreate);
            EXPECT_TRUE(nv3.exec(predecessors::version3()));
            const sql::Connection nvw(d.filePath(nom + QStringLiteral(".nvw")), sql::OpenMode::ReadWriteCreate);
            EXPECT_TRUE(nvw.exec(predecessors::version2(false)));
        }
        for (const QString &journal : {nom + QStringLiteral(".tm4-journal"), QStringLiteral("V4_%1.tm4-journal").arg(nom)}) {
            QFile fichier(d.filePath(journal));
            EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
        }
        return lanceDevtools({{QStringLiteral("open"), d.filePath(nom + QStringLiteral(".nv3"))},
                              {QStringLiteral("open"), d.filePath(nom + QStringLiteral(".nvw"))}});
    };
    QTemporaryDir simple;
    const QString ordinaire = QStringLiteral("Dossier1");
    const QList<SortieDevtool> attendues = lance(simple.path(), ordinaire);
    // In the baseline, both opens must fail with code 1 and name one of the derived journals on
    // stdout. This proves the derived name appears in the output being compared.
    for (const SortieDevtool &attendue : attendues) {
        ASSERT_EQ(attendue.code, 1);
        ASSERT_TRUE(attendue.texte.contains(QStringLiteral("V4_") + ordinaire + QStringLiteral(".tm4-journal"))
                    || attendue.texte.contains(ordinaire + QStringLiteral(".tm4-journal")))
            << qPrintable(attendue.texte);
    }
    for (const auto &n : noms) {
        QTemporaryDir dir;
        const QList<SortieDevtool> sorties = lance(dir.path(), n.nom);
        for (qsizetype i = 0; i < sorties.size(); ++i) {
            const auto commeAttendu = [&](const QString &texte) {
                // No timing is stripped here; only the directory and the name "Dossier1" are
                // swapped. "V4_Dossier1.tm4-journal" thus expects the V4_ prefix and the journal
                // suffix around the escaped name.
                return QString(texte).replace(simple.path(), dir.path()).replace(ordinaire, n.montre);
            };
            // Every hostile run must be refused by its journal just as the baseline was.
            EXPECT_EQ(sorties.at(i).code, 1) << qPrintable(n.montre);
            EXPECT_EQ(sorties.at(i).texte.toStdString(), commeAttendu(attendues.at(i).texte).toStdString());
            EXPECT_EQ(sorties.at(i).erreur.toStdString(), commeAttendu(attendues.at(i).erreur).toStdString());
        }
    }
}
