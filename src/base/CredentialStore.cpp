/*
 * Chooses the store every caller gets: the installed one, or else a single system store with the
 * default service, made on the first call that finds none installed. CredentialStoreScope installs
 * a store for its lifetime and then puts back the one before it, so scopes nest. The system store
 * turns each asynchronous QtKeychain job into a blocking call. It probes the keychain once and, if
 * no answer comes, sends reads, writes and removals to an in-memory session store.
 */
#include "base/CredentialStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {
CredentialStore *installed = nullptr;
} // namespace

CredentialStore &CredentialStore::current()
{
    if (!installed) {
        // Function-local static: made on the first call with nothing installed, kept until the
        // program ends, and used again whenever install is later given null.
        static KeychainCredentialStore system;
        return system;
    }
    return *installed;
}

// Not owned. The caller keeps the store alive while it is installed.
void CredentialStore::install(CredentialStore *store) { installed = store; }

// The store found at entry is remembered, so the destructor restores it. Scopes must therefore end
// in the reverse order of their creation.
CredentialStoreScope::CredentialStoreScope(CredentialStore *store) : previous_(installed) { installed = store; }

CredentialStoreScope::~CredentialStoreScope() { installed = previous_; }

std::optional<QString> InMemoryCredentialStore::read(const QString &account)
{
    const auto it = entries_.constFind(account);
    if (it == entries_.constEnd())
        return std::nullopt;
    return *it;
}

bool InMemoryCredentialStore::write(const QString &account, const QString &secret)
{
    // insert replaces the secret of an account already present.
    entries_.insert(account, secret);
    return true;
}

bool InMemoryCredentialStore::remove(const QString &account)
{
    entries_.remove(account);
    return true;
}

namespace {

// QtKeychain jobs are asynchronous; the callers want an answer now.
template <typename Job>
QKeychain::Error runJob(Job &job)
{
    // The job lives on the caller's stack. If left to delete itself once finished, it would be
    // freed a second time when the stack unwinds.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // A nested loop: other queued events, timers and repaints among them, run here until the job
    // finishes.
    loop.exec();
    return job.error();
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service) : service_(service) {}

bool KeychainCredentialStore::isAvailable()
{
    if (!available_) {
        QKeychain::ReadPasswordJob job(service_);
        job.setKey(QStringLiteral("__probe__"));
        const QKeychain::Error error = runJob(job);
        // EntryNotFound for the probe key still shows that the keychain answered. The answer is
        // cached, so the keychain is probed only once per store object.
        available_ = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    return *available_;
}

std::optional<QString> KeychainCredentialStore::read(const QString &account)
{
    if (!isAvailable())
        return session_.read(account);
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(account);
    if (runJob(job) != QKeychain::NoError)
        return std::nullopt;
    // A failure of any kind reads as no secret, the same as an absent entry.
    return job.textData();
}

bool KeychainCredentialStore::write(const QString &account, const QString &secret)
{
    if (!isAvailable()) {
        session_.write(account, secret);
        // The secret is kept for the session, yet false is returned, so the caller learns it will
        // not outlast the program.
        return false;
    }
    QKeychain::WritePasswordJob job(service_);
    job.setKey(account);
    job.setTextData(secret);
    return runJob(job) == QKeychain::NoError;
}

bool KeychainCredentialStore::remove(const QString &account)
{
    if (!isAvailable()) {
        session_.remove(account);
        return false;
    }
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(account);
    const QKeychain::Error error = runJob(job);
    // Removing an entry that is not there counts as done.
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}
