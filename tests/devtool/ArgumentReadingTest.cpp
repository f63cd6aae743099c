// How the tool reads what it is given: the password options as every other
// option, every day as one whole "YYYY-MM-DD" within the days a date field
// takes, and no name whose bytes would come back as another file's.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include "base/Sqlite.h"
#include "datafile/Lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList mots(std::initializer_list<const char *> liste)
{
    QStringList arguments;
    for (const char *mot : liste)
        arguments.append(QString::fromUtf8(mot));
    return arguments;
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
