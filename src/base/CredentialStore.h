#pragma once
// The desktop credential store for the passwords of outside web accounts.
// Entries are keyed by dossier and service. The application uses the system
// store (Secret Service through QtKeychain); tests use the in-memory one.

#include <QHash>
#include <QString>

#include <optional>

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret, nullopt when there is none (or the store cannot be reached).
    virtual std::optional<QString> read(const QString &account) = 0;
    // Adds or replaces. False when the store cannot be reached.
    virtual bool write(const QString &account, const QString &secret) = 0;
    virtual bool remove(const QString &account) = 0;
    // False when no store answers: the passwords then live for the session only.
    virtual bool isAvailable() = 0;

    static CredentialStore &current();
    static void install(CredentialStore *store);
};

class InMemoryCredentialStore : public CredentialStore {
public:
    std::optional<QString> read(const QString &account) override;
    bool write(const QString &account, const QString &secret) override;
    bool remove(const QString &account) override;
    bool isAvailable() override { return true; }
    int size() const { return int(entries_.size()); }

private:
    QHash<QString, QString> entries_;
};

// The system store. When it cannot be reached, it keeps the secrets for the
// session only (in memory) and says so through isAvailable().
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(const QString &service = QStringLiteral("Tramelo"));
    std::optional<QString> read(const QString &account) override;
    bool write(const QString &account, const QString &secret) override;
    bool remove(const QString &account) override;
    bool isAvailable() override;

private:
    QString service_;
    std::optional<bool> available_;
    InMemoryCredentialStore session_;
};

class CredentialStoreScope {
public:
    explicit CredentialStoreScope(CredentialStore *store);
    ~CredentialStoreScope();
    CredentialStoreScope(const CredentialStoreScope &) = delete;
    CredentialStoreScope &operator=(const CredentialStoreScope &) = delete;

private:
    CredentialStore *previous_;
};
