// Whether two paths name the same dossier: one answer for every caller.
#include "datafile/Chemins.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

TEST(Chemins, TwoPathsOfOneDossierAreTheSameWhetherItExistsOrNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sous")));
    const QString dossier = dir.filePath(QStringLiteral("Jeanne.tm4"));
    QFile file(dossier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString lien = dir.filePath(QStringLiteral("lien.tm4"));
    ASSERT_TRUE(QFile::link(dossier, lien));
    const QString durLien = dir.filePath(QStringLiteral("dur.tm4"));
    ASSERT_EQ(::link(QFile::encodeName(dossier).constData(), QFile::encodeName(durLien).constData()), 0);
    const QString absent = dir.filePath(QStringLiteral("absent.tm4"));
    const QString autreAbsent = dir.filePath(QStringLiteral("autre.tm4"));

    const struct {
        QString first;
        QString second;
        bool same;
    } cases[] = {
        {dossier, dossier, true},
        {dossier, dir.filePath(QStringLiteral("sous/../Jeanne.tm4")), true},
        {dossier, lien, true},                 // a symbolic link
        {dossier, durLien, true},              // a hard link: same device and inode
        {absent, dir.filePath(QStringLiteral("sous/../absent.tm4")), true},  // not created yet
        {absent, autreAbsent, false},
        {dossier, absent, false},
        {dossier, QString(), false},
        {QString(), QString(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(chemins::memeFichier(c.first, c.second), c.same)
            << c.first.toStdString() << " / " << c.second.toStdString();
        EXPECT_EQ(chemins::memeFichier(c.second, c.first), c.same);
    }
    EXPECT_EQ(chemins::canonique(lien), chemins::canonique(dossier));
    EXPECT_TRUE(chemins::canonique(QString()).isEmpty());
}

// A name is shown on its line as it is: nothing in it starts a line, drives a
// terminal or turns the text after it; a byte that is not UTF-8 is shown as a
// byte.
TEST(Chemins, ANameShowsWhatWouldLeaveItsLineEscaped)
{
    const struct {
        QString nom;
        QString montre;
    } cas[] = {
        {QStringLiteral("Jeanne Dupré.tm4"), QStringLiteral("Jeanne Dupré.tm4")},
        {QStringLiteral("x\nstats:Net Imp.\t999.00.tm4"), QStringLiteral("x\\x0Astats:Net Imp.\\x09999.00.tm4")},
        {QStringLiteral("\x1b[2J\x1b]0;t\a.tm4"), QStringLiteral("\\x1B[2J\\x1B]0;t\\x07.tm4")},
        {QStringLiteral("a\rb\x7f"), QStringLiteral("a\\x0Db\\x7F")},
        {QString(QChar(0x85)) + QChar(0x9f), QStringLiteral("\\x85\\x9F")},
        {QStringLiteral("a") + QChar(0x2028) + QChar(0x2029) + QStringLiteral("b"), QStringLiteral("a\\u2028\\u2029b")},
        {QString(QChar(0x202e)) + QStringLiteral("4mt.exe") + QChar(0x2066) + QChar(0x200b) + QChar(0xfeff)
             + QChar(0x061c),
         QStringLiteral("\\u202E4mt.exe\\u2066\\u200B\\uFEFF\\u061C")},
        // A letter beside them, and a backslash, stay as they are.
        {QStringLiteral("é\\x41") + QChar(0x00a0), QStringLiteral("é\\x41") + QChar(0x00a0)},
    };
    for (const auto &c : cas)
        EXPECT_EQ(chemins::nomLisible(c.nom).toStdString(), c.montre.toStdString());
    // The refusal of a name that is not UTF-8 shows the rest of it alike.
    EXPECT_EQ(chemins::octetsLisibles(QByteArray("\xff\n\x1b\xe2\x80\xae.tm4")).toStdString(),
              "\\xFF\\x0A\\x1B\\u202E.tm4");
}
