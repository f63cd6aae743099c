/*
 * Checks the login-fill helpers without a web engine. The tests cover which URLs a destination may
 * fill, how a value becomes a JavaScript string literal, which fields each destination targets and
 * in what order, and how download names and free paths are chosen. Most tests read a table of
 * inputs against fixed expectations and print the failing case.
 */
#include "app/browser/LoginFill.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace loginfill;

TEST(LoginFill, FillsOnlyHttpsPagesOfTheDestinationsOwnHosts)
{
    // Only https URLs whose host is one of the destination's hosts, or a subdomain of one, fill.
    // Upper case and a trailing dot still match. A host that starts with the real name but ends
    // elsewhere fails, and so does one with extra letters glued before it. So do another
    // destination's host, plain http, ftp, an IP address, an unknown or empty destination, an
    // empty URL and about:blank.
    const struct {
        const char *destination;
        const char *url;
        bool fill;
    } cases[] = {
        {"poleemploi", "https://candidat.francetravail.fr/espacepersonnel/", true},
        {"poleemploi", "https://authentification-candidat.francetravail.fr/connexion", true},
        {"poleemploi", "https://www.pole-emploi.fr/accueil/", true},
        {"poleemploi", "https://FranceTravail.fr./", true},
        {"poleemploi", "http://candidat.francetravail.fr/", false},
        {"poleemploi", "https://francetravail.fr.example.com/", false},
        {"poleemploi", "https://evilfrancetravail.fr/", false},
        {"poleemploi", "https://www.conges-spectacles.com/", false},
        {"conges", "https://www.conges-spectacles.com/connexion", true},
        {"conges", "https://conges-spectacles.audiens.org/", true},
        {"conges", "https://www.audiens.org/", false},
        {"conges", "ftp://www.conges-spectacles.com/", false},
        {"autoentrepreneur", "https://www.autoentrepreneur.urssaf.fr/portail/accueil.html", true},
        {"autoentrepreneur", "https://www.net-entreprises.fr/", true},
        {"autoentrepreneur", "https://www.urssaf.fr/", false},
        {"autoentrepreneur", "https://127.0.0.1/", false},
        {"autre", "https://www.conges-spectacles.com/", false},
        {"", "https://candidat.francetravail.fr/", false},
        {"conges", "", false},
        {"conges", "about:blank", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shouldFill(QString::fromLatin1(c.destination), QUrl(QString::fromLatin1(c.url))), c.fill)
            << c.destination << " " << c.url;
    }
}

TEST(LoginFill, StringLiteralsReadBackAsTheTextAndNeverEndEarly)
{
    // The values mix quotes, backslashes, line breaks, tabs, a script-closing tag, the separators
    // U+2028 and U+2029, NUL and other controls, accented and non-BMP characters, and a string
    // that would run code if the quotes ended early.
    const QString values[] = {
        QStringLiteral(""),
        QStringLiteral("simple"),
        QStringLiteral("guil\"lemets"),
        QStringLiteral("anti\\slash"),
        QStringLiteral("ligne\nsuivante\r\tet tab"),
        QStringLiteral("apostrophe ' et </script><script>alert(1)</script>"),
        QStringLiteral("sép\u2028arateurs\u2029 et nul \u0000 et \u001f"),
        QStringLiteral("\"; window.altered = 1; \""),
        QStringLiteral("éàü € 𝄞"),
        // Invisible characters, one outside the BMP.
        QStringLiteral("inv\u202eisible\u2060\u00ad\u200d\U000E0041"),
    };
    for (const QString &value : values) {
        const QString literal = jsStringLiteral(value);
        ASSERT_TRUE(literal.startsWith(QLatin1Char('"')) && literal.endsWith(QLatin1Char('"')));
        // Within the quotes, no raw quote, line break or line separator is left.
        const QString inner = literal.mid(1, literal.size() - 2);
        // Walks the text between the quotes and skips the character after each backslash, so an
        // escaped quote such as \" is not taken for a raw one. No raw line break, separator, '<'
        // or control below 0x20 may remain.
        for (qsizetype i = 0; i < inner.size(); ++i) {
            const QChar c = inner.at(i);
            EXPECT_FALSE(c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0x2028 ||
                         c.unicode() == 0x2029 || c == QLatin1Char('<') || c.unicode() < 0x20)
                << literal.toStdString();
            if (c == QLatin1Char('\\'))
                ++i;  // an escape and what it escapes
            else
                EXPECT_NE(c, QLatin1Char('"')) << literal.toStdString();
        }
        // Covers C1 controls, the soft hyphen, zero-width and bidirectional controls, the word
        // joiner, the BOM and the tag block U+E0000 to U+E007F, matched by code point. These
        // characters must appear only as escapes, yet the JSON round trip below still has to give
        // them back.
        static const QRegularExpression invisible(
            QStringLiteral("[\\x{80}-\\x{9f}\\x{ad}\\x{200b}-\\x{200f}\\x{202a}-\\x{202e}\\x{2060}\\x{feff}"
                           "\\x{e0000}-\\x{e007f}]"));
        EXPECT_FALSE(inner.contains(invisible)) << literal.toStdString();
        // A JSON reader gives the text back exactly.
        QJsonParseError error;
        // The literal is wrapped in brackets because fromJson needs an array or object. A clean
        // parse shows the literal uses only escapes that JSON also accepts.
        const QJsonDocument document = QJsonDocument::fromJson(("[" + literal + "]").toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << literal.toStdString();
        EXPECT_EQ(document.array().at(0).toString(), value);
    }
}

TEST(LoginFill, TargetsOfEachDestinationInOrder)
{
    // The arguments are the destination, then the identifier, password, nom, prenom and siret, in
    // that order.
    const auto pe = targets(poleEmploi(), QStringLiteral("id"), QStringLiteral("pw"), QStringLiteral("n"),
                            QStringLiteral("p"), QStringLiteral("s"));
    ASSERT_EQ(pe.size(), 1) << "the agency's password is never filled";
    EXPECT_EQ(pe[0].by, Target::Id);
    EXPECT_EQ(pe[0].key, QStringLiteral("identifiant"));
    EXPECT_EQ(pe[0].value, QStringLiteral("id"));

    // This destination targets fields by name: the identifier first, then the password.
    const auto cs = targets(conges(), QStringLiteral("id"), QStringLiteral("pw"), {}, {}, {});
    ASSERT_EQ(cs.size(), 2);
    EXPECT_EQ(cs[0].by, Target::Name);
    EXPECT_EQ(cs[0].key, QStringLiteral("Parno"));
    EXPECT_EQ(cs[0].value, QStringLiteral("id"));
    EXPECT_EQ(cs[1].key, QStringLiteral("Ident"));
    EXPECT_EQ(cs[1].value, QStringLiteral("pw"));

    const auto ae = targets(autoEntrepreneur(), {}, QStringLiteral("pw"), QStringLiteral("Durand"),
                            QStringLiteral("Anne"), QStringLiteral("123"));
    // Four fields targeted by id: siret first, then nom, prenom and password, each taking the
    // matching argument.
    ASSERT_EQ(ae.size(), 4);
    const QStringList keys = {ae[0].key, ae[1].key, ae[2].key, ae[3].key};
    EXPECT_EQ(keys, (QStringList{"j_siret", "j_nom", "j_prenom", "j_password"}));
    EXPECT_EQ(ae[0].value, QStringLiteral("123"));
    EXPECT_EQ(ae[1].value, QStringLiteral("Durand"));
    EXPECT_EQ(ae[2].value, QStringLiteral("Anne"));
    EXPECT_EQ(ae[3].value, QStringLiteral("pw"));

    // An unknown destination gets no targets at all.
    EXPECT_TRUE(targets(QStringLiteral("autre"), QStringLiteral("id"), QStringLiteral("pw"), {}, {}, {}).isEmpty());
    // An empty value is not placed in the script at all.
    EXPECT_FALSE(fillScript(cs).isEmpty());
    // A target with an empty value leaves its key out of the script entirely.
    EXPECT_FALSE(fillScript({{Target::Name, QStringLiteral("Parno"), QString()}}).contains(QStringLiteral("Parno")));
}

TEST(LoginFill, DownloadNamesStayInTheFolderAndEndInPdf)
{
    // Directory parts split by either slash are dropped, along with leading dots, outer spaces,
    // colons, line breaks and invisible or direction-changing characters. Any extension other than
    // pdf in any case gets ".pdf" added, so "../../.bashrc" gives "bashrc.pdf". A name left empty
    // becomes "document.pdf".
    const struct {
        const char *suggested;
        const char *name;
    } cases[] = {
        {"releve.pdf", "releve.pdf"},
        {"Attestation Employeur.PDF", "Attestation Employeur.pdf"},
        {"bulletin", "bulletin.pdf"},
        {"../../.bashrc", "bashrc.pdf"},
        {"a/b/c.pdf", "c.pdf"},
        {"..\\..\\windows.pdf", "windows.pdf"},
        {".pdf", "document.pdf"},
        {"...", "document.pdf"},
        {"", "document.pdf"},
        {"  espace .pdf ", "espace.pdf"},
        {"C:fichier.pdf", "Cfichier.pdf"},
        {"ligne\nbrisée.pdf", "lignebrisée.pdf"},
        // Nothing that hides or turns the name around.
        {"facture\u202efdp.exe", "facturefdp.exe.pdf"},
        {"a\u0085b\u2028c\u2060d\U000E0041e\u00ad.pdf", "abcde.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(safeDownloadName(QString::fromUtf8(c.suggested)), QString::fromUtf8(c.name)) << c.suggested;
    // 400 characters come out as 184: the stem is capped so the name with ".pdf" totals 184.
    EXPECT_EQ(safeDownloadName(QString(400, QLatin1Char('x'))).size(), 184);
}

TEST(LoginFill, AFreeNameNeverReplacesAFile)
{
    QTemporaryDir dir;
    // A name free on disk is used as given. Otherwise " (n)" goes before the extension, with n
    // counting up from 1 until the name is neither on disk nor in the list passed in.
    const QString first = freeDownloadPath(dir.path(), QStringLiteral("releve.pdf"));
    EXPECT_EQ(first, QDir(dir.path()).filePath(QStringLiteral("releve.pdf")));
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = freeDownloadPath(dir.path(), QStringLiteral("releve.pdf"));
    EXPECT_EQ(second, QDir(dir.path()).filePath(QStringLiteral("releve (1).pdf")));
    // A name handed to a download still running is not handed again.
    const QString third = freeDownloadPath(dir.path(), QStringLiteral("releve.pdf"), {second});
    EXPECT_EQ(third, QDir(dir.path()).filePath(QStringLiteral("releve (2).pdf")));
    // A dangling link is a name taken too.
    QFile::link(QDir(dir.path()).filePath(QStringLiteral("absent")), QDir(dir.path()).filePath(QStringLiteral("lien.pdf")));
    EXPECT_EQ(freeDownloadPath(dir.path(), QStringLiteral("lien.pdf")), QDir(dir.path()).filePath(QStringLiteral("lien (1).pdf")));
}
