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

// A name that is not UTF-8 is shown as far as it reads, as every name is
// shown (caracteres::echappe), each byte that does not read as a byte.
TEST(Chemins, ANameShowsWhatWouldLeaveItsLineEscaped)
{
    // The refusal of a name that is not UTF-8 shows the rest of it alike.
    EXPECT_EQ(chemins::octetsLisibles(QByteArray("\xff\n\x1b\xe2\x80\xae.tm4")).toStdString(),
              "\\xFF\\x0A\\x1B\\u202E.tm4");
    // A character of four bytes, and one cut short.
    EXPECT_EQ(chemins::octetsLisibles(QByteArray("\xf3\xa0\x81\x81\xf0\x9f\x98\x80\xf3\xa0.tm4")).toStdString(),
              "\\U000E0041\xf0\x9f\x98\x80\\xF3\\xA0.tm4");
}
