// The lock's password checks: the one an opening makes, which rewrites an
// older Base64 form as a hash, and the read-only one, which writes nothing and
// never takes the empty text.
#include "TestDossier.h"

#include "base/Sqlite.h"
#include "datafile/Lock.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

namespace {

QByteArray fingerprint(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString base64(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

enum class Stored { Hash, Base64, Empty };

struct PasswordCase {
    const char *what;
    Stored stored;
    QString typed;
    bool accepted;          // by the opening's check
    bool acceptedReadOnly;  // by the read-only check of a dossier read elsewhere
};

} // namespace

TEST(LockPassword, TheReadOnlyCheckAnswersAsTheOpeningDoesButForTheEmptyTextAndOnlyTheOpeningRewrites)
{
    const QString password = QStringLiteral("Clé d'été");
    const PasswordCase cases[] = {
        {"hash, right", Stored::Hash, password, true, true},
        {"hash, wrong case", Stored::Hash, QStringLiteral("clé d'été"), false, false},
        {"hash, empty", Stored::Hash, QString(), false, false},
        {"older form, right", Stored::Base64, password, true, true},
        {"older form, wrong", Stored::Base64, QStringLiteral("Clé"), false, false},
        {"older form, its Base64 text typed", Stored::Base64, base64(password), false, false},
        // The empty text unlocks nothing that is read elsewhere.
        {"none stored, empty", Stored::Empty, QString(), true, false},
        {"none stored, some text", Stored::Empty, QStringLiteral("x"), false, false},
    };
    for (const PasswordCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestDossier dossier{TestDossier::Nouveau{}};
        const QString stored = c.stored == Stored::Hash     ? verrou::storedFormOfPassword(password)
                               : c.stored == Stored::Base64 ? base64(password)
                                                            : QString();
        dossier.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = ? WHERE f_id = 1;"), {stored});
        const QByteArray before = fingerprint(dossier.path());

        {
            // A connection that could write: the check itself must not.
            const sql::Connection db(dossier.path(), sql::OpenMode::ReadWrite);
            EXPECT_EQ(verrou::isPasswordReadOnly(c.typed, db), c.acceptedReadOnly);
        }
        EXPECT_EQ(fingerprint(dossier.path()), before);

        EXPECT_EQ(verrou::isPassword(c.typed, dossier.path()), c.accepted);
        const QString after = dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;"));
        if (c.stored == Stored::Base64 && c.accepted) {
            EXPECT_TRUE(after.startsWith(QLatin1Char('$')));
            EXPECT_TRUE(verrou::isPassword(c.typed, dossier.path()));
            const sql::Connection db(dossier.path(), sql::OpenMode::ReadOnly);
            EXPECT_TRUE(verrou::isPasswordReadOnly(c.typed, db));
        } else {
            EXPECT_EQ(after, stored);
        }
    }
}
