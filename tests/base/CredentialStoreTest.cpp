/*
 * Checks that, with the session bus set to a path that does not exist, the store reports itself
 * unavailable but still keeps a secret in memory until it is removed.
 */
#include "base/CredentialStore.h"

#include <gtest/gtest.h>

TEST(CredentialStore, WithoutASecretServiceSecretsLiveForTheSessionOnly)
{
    // No session bus reachable: the "no credential store" case.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tramelo-test-bus");
    KeychainCredentialStore store(QStringLiteral("Tramelo tests"));
    EXPECT_FALSE(store.isAvailable());
    // write returns false because nothing reaches a keychain, yet the read just after still
    // returns the secret.
    EXPECT_FALSE(store.write(QStringLiteral("dossier-1/poleemploi"), QStringLiteral("secret")));
    EXPECT_EQ(store.read(QStringLiteral("dossier-1/poleemploi")).value_or(QString()), QStringLiteral("secret"));
    store.remove(QStringLiteral("dossier-1/poleemploi"));
    EXPECT_FALSE(store.read(QStringLiteral("dossier-1/poleemploi")).has_value());
}
