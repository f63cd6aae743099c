/*
 * Gives each test a dossier file, "test.tm4", in a temporary folder of its own. The constructors
 * make the file: an empty one, one filled by SQL, or one written by the creation code as a new or
 * example dossier. Each helper opens its own connection on the path for that one call. Failures
 * are reported as non-fatal test expectations, so the test goes on.
 */
#include "TestDossier.h"

#include "datafile/Fichiers.h"

#include <gtest/gtest.h>

// dir_ is declared before path_, so the folder exists when the path is built from it.
TestDossier::TestDossier() : path_(dir_.filePath(QStringLiteral("test.tm4")))
{
    // Opening in create mode is what makes the empty file.
    sql::Connection db(path_, sql::OpenMode::ReadWriteCreate);
    EXPECT_TRUE(db.isOpen());
}

// Delegating makes the file before the statements run on it.
TestDossier::TestDossier(const QString &sql) : TestDossier() { exec(sql); }

TestDossier::TestDossier(const Nouveau &answers) : path_(dir_.filePath(QStringLiteral("test.tm4")))
{
    Fichiers fichiers(path_, answers.abattementState, answers.taux, answers.emploiId, answers.ouverture,
                      answers.civiliteId, answers.prenom, answers.nom, answers.autoEntrepreneur, answers.password,
                      answers.locked);
    const Fichiers::Resultat result = fichiers.nouveauV4(answers.aujourdhui);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
}

TestDossier::TestDossier(const Exemple &example) : path_(dir_.filePath(QStringLiteral("test.tm4")))
{
    Fichiers fichiers;
    const Fichiers::Resultat result = fichiers.demoV4(example.choix, path_, example.aujourdhui);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
}

void TestDossier::exec(const QString &sql) const
{
    sql::Connection db(path_);
    EXPECT_TRUE(db.exec(sql)) << db.errorMessage().toStdString() << "\n" << sql.toStdString();
}

void TestDossier::exec(const QString &sql, std::initializer_list<sql::Arg> values) const
{
    sql::Connection db(path_);
    EXPECT_TRUE(db.exec(sql, values)) << db.errorMessage().toStdString() << "\n" << sql.toStdString();
}

int TestDossier::scalarInt(const QString &sql, std::initializer_list<sql::Arg> values) const
{
    // Unlike exec, this reports no failure; the test sees only the value returned.
    return sql::Connection(path_).scalarInt(sql, values);
}

double TestDossier::scalarDouble(const QString &sql, std::initializer_list<sql::Arg> values) const
{
    return sql::Connection(path_).scalarDouble(sql, values);
}

QString TestDossier::scalarText(const QString &sql, std::initializer_list<sql::Arg> values) const
{
    return sql::Connection(path_).scalarText(sql, values);
}
