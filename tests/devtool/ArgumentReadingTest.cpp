// How the tool reads what it is given: the password options as every other
// option, every day as one whole "YYYY-MM-DD" within the days a date field
// takes, and no name whose bytes would come back as another file's.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include "base/Sqlite.h"
#include "datafile/Lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(DevtoolArgumentReading, PasswordOptionsAreReadAsEveryOtherOption)
{
    QTemporaryDir dir;
    const TestDossier dossier{TestDossier::Nouveau{}};
    const QString cree = dir.filePath(QStringLiteral("c.tm4"));
    const struct {
        QStringList arguments;
        QString message;
    } cas[] = {
        // Another option is no password.
        {QStringList{QStringLiteral("example"), cree} + mots({"--password", "--choice", "1"}),
         QStringLiteral("L'option --password attend une valeur.")},
        {QStringList{QStringLiteral("new"), cree} + mots({"--password"}), QStringLiteral("L'option --password attend une valeur.")},
        {QStringList{QStringLiteral("employers"), dossier.path()} + mots({"--password", "a", "--password", "b"}),
         QStringLiteral("L'option --password est donnée deux fois, avec des valeurs différentes.")},
        {QStringList{QStringLiteral("import-employers"), dossier.path(), dossier.path()} + mots({"--password"}),
         QStringLiteral("L'option --password attend une valeur.")},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = lanceDevtool(c.arguments);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 2) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("usage: tramelo-devtool "))) << qPrintable(quoi);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi);
    }
    EXPECT_TRUE(fichiersDe(dir.path()).isEmpty()) << qPrintable(fichiersDe(dir.path()).join(' '));

    // The same value twice is one password; the option after it is the command's.
    const SortieDevtool deuxFois =
        lanceDevtool(QStringList{QStringLiteral("example"), cree} + mots({"--password", "Clé", "--choice", "1", "--password", "Clé"}));
    ASSERT_EQ(deuxFois.code, 0) << qPrintable(deuxFois.erreur);
    const sql::Connection db(cree, sql::OpenMode::ReadOnly);
    EXPECT_TRUE(verrou::isPasswordReadOnly(QStringLiteral("Clé"), db));
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT u_emploi_id FROM utilisateur WHERE u_id = 1;")), 3);
}

namespace {

QByteArray octetsDe(const QString &path)
{
    QFile fichier(path);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

} // namespace

// One reading of a day, for every option of every command that takes one.
TEST(DevtoolArgumentReading, EveryDayIsTheWholeTextOfADate)
{
    const SortieDevtool liste = lanceDevtool({});
    static const QRegularExpression commande(QStringLiteral("^  ([a-z-]+) (.*)$"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression optionDeJour(QStringLiteral("--(today|from|to|date|opening|shown-from|shown-to)\\b"));
    QList<QStringList> lancements;
    for (QRegularExpressionMatchIterator c = commande.globalMatch(liste.erreur); c.hasNext();) {
        const QRegularExpressionMatch m = c.next();
        QSet<QString> vues;
        for (QRegularExpressionMatchIterator o = optionDeJour.globalMatch(m.captured(2)); o.hasNext();) {
            const QString option = o.next().captured(0);
            if (vues.contains(option))
                continue;
            vues.insert(option);
            // A line break after the day too: "$" of a pattern matches before it.
            for (const char *texte : {"2024-06-01garbage", "2024-12-31 junk", "2024-01-01,foo", "2024/06/01",
                                      " 2024-06-01", "2024-6-1", "2024-02-30", "2024-06-01\n"})
                lancements.append({m.captured(1), option, QString::fromLatin1(texte)});
        }
    }
    ASSERT_GE(lancements.size(), 7 * 30);
    const QList<SortieDevtool> sorties = lanceDevtools(lancements);
    for (qsizetype i = 0; i < lancements.size(); ++i) {
        const QStringList &l = lancements.at(i);
        const SortieDevtool &s = sorties.at(i);
        const QString quoi = l.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 2) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        // The text as typed, its line break shown "\x0A" on the message's line.
        const QString montre = QString(l.at(2)).replace(QLatin1Char('\n'), QStringLiteral("\\x0A"));
        EXPECT_TRUE(s.erreur.contains(
            QStringLiteral("L'option %1 attend une date AAAA-MM-JJ : « %2 » n'en est pas une.").arg(l.at(1), montre)))
            << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi);
    }

    // Each day of a list is read alike.
    const SortieDevtool liste2 = lanceDevtool(mots({"contract-form", "--job", "1", "--kind", "1", "--from", "2024-01-01",
                                                    "--to", "2024-01-03", "--worked-days", "2024-01-01,2024-01-02x"}));
    EXPECT_EQ(liste2.code, 2);
    EXPECT_TRUE(liste2.erreur.contains(QStringLiteral(
        "L'option --worked-days attend des dates AAAA-MM-JJ séparées par des virgules : « 2024-01-02x » n'en est pas une.")))
        << qPrintable(liste2.erreur);
}

// A day no date field takes is never stored, nor any day derived from it: the
// command refuses before it writes anything, in the forms' words.
TEST(DevtoolArgumentReading, DatesTheFieldsCannotHoldAreNeverStored)
{
    QTemporaryDir dir;
    const QString nouveau = dir.filePath(QStringLiteral("nouveau.tm4"));
    const TestDossier dossier{TestDossier::Nouveau{}};
    const QByteArray avant = octetsDe(dossier.path());
    const QString d = dossier.path();
    const struct {
        QStringList arguments;
        QString message;
    } cas[] = {
        {QStringList{QStringLiteral("new"), nouveau} + mots({"--opening", "0001-01-01"}),
         QStringLiteral("La date « Ouverture des droits » ne peut pas être avant le 14/09/1752.")},
        // A performer's first period of 319 days would end on 13/11/10000.
        {QStringList{QStringLiteral("new"), nouveau} + mots({"--opening", "9999-12-31"}),
         QStringLiteral("La date « Ouverture des droits » ne peut pas être après le 16/02/9999.")},
        {QStringList{QStringLiteral("new"), nouveau} + mots({"--opening", "9999-03-04", "--job", "Technicien"}),
         QStringLiteral("La date « Ouverture des droits » ne peut pas être après le 03/03/9999.")},
        {QStringList{QStringLiteral("manager-large"), d} + mots({"--today", "0001-01-01"}),
         QStringLiteral("La date « --today » ne peut pas être avant le 14/09/1752.")},
        // Quotes five years back, their lines ninety days ahead.
        {QStringList{QStringLiteral("manager-large"), d} + mots({"--today", "1756-06-01"}),
         QStringLiteral("Un dossier tient les dates du 14/09/1752 au 31/12/9999 : des propositions et des événements "
                        "datés du 03/06/1751 au 30/08/1756 n'y tiendraient pas.")},
        {QStringList{QStringLiteral("manager-large"), d} + mots({"--today", "9999-12-01"}),
         QStringLiteral("datés du 02/12/9994 au 29/02/10000 n'y tiendraient pas.")},
        {QStringList{QStringLiteral("declaration"), d} + mots({"--month", "1752-09"}),
         QStringLiteral("La date « --month » ne peut pas être avant le 14/09/1752.")},
        {QStringList{QStringLiteral("contracts"), d} + mots({"--today", "10000-01-01"}),
         QStringLiteral("L'option --today attend une date AAAA-MM-JJ")},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = lanceDevtool(c.arguments);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_NE(s.code, 0) << qPrintable(quoi);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte);
    }
    EXPECT_TRUE(fichiersDe(dir.path()).isEmpty()) << qPrintable(fichiersDe(dir.path()).join(' '));
    EXPECT_EQ(octetsDe(dossier.path()), avant);

    // The last opening that fits: the period ends on the last day.
    const SortieDevtool dernier = lanceDevtool(QStringList{QStringLiteral("new"), nouveau} + mots({"--opening", "9999-02-16"}));
    EXPECT_EQ(dernier.code, 0) << qPrintable(dernier.erreur);
    EXPECT_TRUE(dernier.lignes.contains(QStringLiteral("period\t9999-02-16\t9999-12-31"))) << qPrintable(dernier.texte);
}

namespace {

// The tool given arguments as raw bytes, as a shell hands over a name that
// is not UTF-8 (QProcess would encode a text).
SortieDevtool lanceAvecOctets(const QList<QByteArray> &arguments)
{
    QByteArray script = "exec \"$0\"";
    for (const QByteArray &argument : arguments) {
        script += " \"$(printf '";
        for (const char octet : argument)
            script += '\\' + QByteArray::number(static_cast<unsigned char>(octet), 8).rightJustified(3, '0');
        script += "')\"";
    }
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), QString::fromLatin1(script), QStringLiteral(TRAMELO_DEVTOOL)});
    process.start();
    process.closeWriteChannel();
    return attendsDevtool(process);
}

} // namespace

// A name whose bytes are not UTF-8 never reaches another file: its invalid
// bytes would read as U+FFFD, and name the file of that name.
TEST(DevtoolArgumentReading, ANameThatIsNotUtf8NeverReachesAnotherFile)
{
    QTemporaryDir dir;
    const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QByteArray dossier = QFile::encodeName(dir.path());
    // The files the names would become.
    ASSERT_TRUE(QFile::copy(exemple.path(), dir.filePath(QStringLiteral("\uFFFD.tm4"))));
    const QString csv = dir.filePath(QStringLiteral("\uFFFD.csv"));
    {
        QFile fichier(csv);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("ancien\n");
    }
    const QString refus = QStringLiteral("Le nom « %1 » ne peut pas être lu tel quel : il n'est pas écrit en UTF-8, et "
                                         "désignerait un autre fichier. Renommez le fichier ou donnez un autre nom.");
    const struct {
        QList<QByteArray> arguments;
        QString message;
    } cas[] = {
        {{"employers", dossier + "/\xff.tm4"}, refus.arg(dir.path() + QStringLiteral("/\\xFF.tm4"))},
        {{"export-csv", QFile::encodeName(exemple.path()), "contracts", dossier + "/\xfe.csv"},
         refus.arg(dir.path() + QStringLiteral("/\\xFE.csv"))},
        {{"export-csv", dossier + "/\xc3\xa9t\xe9.tm4", "contracts", dossier + "/e.csv"},
         refus.arg(dir.path() + QStringLiteral("/ét\\xE9.tm4"))},
        // What reads of it keeps to the message's line.
        {{"employers", dossier + "/\xff\n\x1b[2J.tm4"},
         refus.arg(dir.path() + QStringLiteral("/\\xFF\\x0A\\x1B[2J.tm4"))},
        // A password is refused alike, and not shown.
        {{"employers", QFile::encodeName(exemple.path()), "--password", "cl\xe9"},
         QStringLiteral("Le mot de passe donné n'est pas écrit en UTF-8 : il ne peut pas être lu tel quel.")},
        // An unknown option is named without its value, and what follows it is not read.
        {{"employers", QFile::encodeName(exemple.path()), "--password=cl\xe9"},
         QStringLiteral("Option inconnue : --password.")},
        {{"employers", QFile::encodeName(exemple.path()), "--passe", "\xffs3cret"},
         QStringLiteral("Option inconnue : --passe.")},
        {{"new", dossier + "/n.tm4", "--\xff=s3cret"}, QStringLiteral("Option inconnue : --\\xFF.")},
        // Without "=", the whole option is its name.
        {{"employers", QFile::encodeName(exemple.path()), "--pa\xffss"},
         QStringLiteral("Option inconnue : --pa\\xFFss.")},
        {{"employers", QFile::encodeName(exemple.path()), "--\xff\n\x1b[2J"},
         QStringLiteral("Option inconnue : --\\xFF\\x0A\\x1B[2J.")},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = lanceAvecOctets(c.arguments);
        const QString quoi = QString::fromUtf8(c.arguments.first());
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 2) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        if (c.arguments.size() > 2 && c.arguments.at(2).startsWith("--"))
            EXPECT_FALSE(s.erreur.contains(QStringLiteral("cl\\x")) || s.erreur.contains(QStringLiteral("cl\uFFFD"))
                         || s.erreur.contains(QStringLiteral("s3cret")))
                << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte);
    }
    QFile fichier(csv);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), QByteArray("ancien\n"));
    EXPECT_EQ(fichiersDe(dir.path()), (QStringList{QStringLiteral("\uFFFD.csv"), QStringLiteral("\uFFFD.tm4")}));

    // A name in UTF-8 is read as it is.
    const SortieDevtool lu = lanceAvecOctets({"employers", QFile::encodeName(dir.filePath(QStringLiteral("\uFFFD.tm4")))});
    EXPECT_EQ(lu.code, 0) << qPrintable(lu.erreur);
}

// A password from standard input or the environment is refused alike when
// its bytes are not UTF-8: read as U+FFFD, "\xff" opened a dossier locked
// with "\xef\xbf\xbd", and any two such passwords were one.
TEST(DevtoolArgumentReading, APasswordThatIsNotUtf8IsRefusedWhereverItIsGiven)
{
    QTemporaryDir dir;
    const QString verrouille = dir.filePath(QStringLiteral("v.tm4"));
    const SortieDevtool cree = lanceDevtool({QStringLiteral("example"), verrouille, QStringLiteral("--password-stdin")},
                                            {{}, QByteArray("\xef\xbf\xbd\n")});
    ASSERT_EQ(cree.code, 0) << qPrintable(cree.erreur);
    const QString refus =
        QStringLiteral("Le mot de passe donné n'est pas écrit en UTF-8 : il ne peut pas être lu tel quel.");
    const QString nouveau = dir.filePath(QStringLiteral("n.tm4"));
    const auto lance = [](const QStringList &arguments, const QByteArray &entree, const QByteArray &variable) {
        // The variable as raw bytes, as a shell sets it (QProcess would encode a text).
        QByteArray script;
        for (const char octet : variable)
            script += '\\' + QByteArray::number(static_cast<unsigned char>(octet), 8).rightJustified(3, '0');
        script = "TRAMELO_MOT_DE_PASSE=\"$(printf '" + script + "')\" exec \"$0\" \"$@\"";
        QProcess process;
        process.setProgram(QStringLiteral("/bin/sh"));
        process.setArguments(QStringList{QStringLiteral("-c"), QString::fromLatin1(script),
                                         QStringLiteral(TRAMELO_DEVTOOL)} + arguments);
        process.start();
        process.write(entree);
        process.closeWriteChannel();
        return attendsDevtool(process);
    };
    const struct {
        QStringList arguments;
        QByteArray entree;
        QByteArray variable;
    } cas[] = {
        {{QStringLiteral("employers"), verrouille}, {}, "\xff"},
        {{QStringLiteral("employers"), verrouille, QStringLiteral("--password-stdin")}, "\xfe\n", {}},
        {{QStringLiteral("import-employers"), verrouille, verrouille, QStringLiteral("--password-stdin"),
          QStringLiteral("--source-password-stdin")},
         "\xef\xbf\xbd\n\xff\n", {}},
        // Nothing is made with it either.
        {{QStringLiteral("example"), nouveau, QStringLiteral("--password-stdin")}, "cl\xe9\n", {}},
        {{QStringLiteral("new"), nouveau}, {}, "cl\xe9"},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = lance(c.arguments, c.entree, c.variable);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 2) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(refus)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte);
    }
    EXPECT_EQ(fichiersDe(dir.path()), QStringList{QStringLiteral("v.tm4")});
    // Its own password, in UTF-8, still opens it.
    EXPECT_EQ(lance({QStringLiteral("employers"), verrouille}, {}, "\xef\xbf\xbd").code, 0);
}
