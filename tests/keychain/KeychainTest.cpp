// The credential store against a real Secret Service (run by run-with-keyring.sh).
#include "base/CredentialStore.h"
#include "base/Profil.h"

#include "TestDossier.h"

#include <gtest/gtest.h>

// Each step depends on the one before in the same keyring entry: a second write to the account
// replaces the first value, and after remove, read gives an empty optional, not an empty string.
TEST(Keychain, WritesReadsReplacesAndRemoves)
{
    KeychainCredentialStore store(QStringLiteral("Tramelo tests"));
    ASSERT_TRUE(store.isAvailable()) << "no Secret Service answered";
    const QString account = QStringLiteral("dossier-1/poleemploi");
    EXPECT_TRUE(store.write(account, QStringLiteral("mot de passe é")));
    EXPECT_EQ(store.read(account).value_or(QString()), QStringLiteral("mot de passe é"));
    EXPECT_TRUE(store.write(account, QStringLiteral("autre")));
    EXPECT_EQ(store.read(account).value_or(QString()), QStringLiteral("autre"));
    EXPECT_TRUE(store.remove(account));
    EXPECT_FALSE(store.read(account).has_value());
}

TEST(Keychain, AProfilePasswordNeverReachesTheFile)
{
    KeychainCredentialStore store(QStringLiteral("Tramelo tests"));
    // From here on, Profil's password reads and writes go to this test store, which is why the
    // store itself is read back at the end.
    CredentialStoreScope scope(&store);
    TestDossier dossier(QStringLiteral(
        "CREATE TABLE utilisateur (u_id INTEGER PRIMARY KEY, u_poleemploi_password VARCHAR DEFAULT '', "
        "u_conges_password VARCHAR DEFAULT '', u_ae_password VARCHAR DEFAULT '');"
        "INSERT INTO utilisateur (u_poleemploi_password) VALUES ('ancien secret');"));
    // The migration moves the column's old value into the store and blanks the column.
    Profil::movePasswordsToCredentialStore(dossier.path());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_poleemploi_password FROM utilisateur;")), QStringLiteral(""));
    Profil writer(dossier.path());
    // A new password is likewise saved only to the store, leaving its column empty.
    EXPECT_TRUE(writer.saveCsPassword(QStringLiteral("nouveau")));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_conges_password FROM utilisateur;")), QStringLiteral(""));
    // The store account is this key plus a per-service suffix, "/poleemploi" or
    // "/congesspectacles", as read below.
    const QString key = Profil::credentialKey(sql::Connection(dossier.path()), false);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(store.read(key + QStringLiteral("/poleemploi")).value_or(QString()), QStringLiteral("ancien secret"));
    EXPECT_EQ(store.read(key + QStringLiteral("/congesspectacles")).value_or(QString()), QStringLiteral("nouveau"));
}
