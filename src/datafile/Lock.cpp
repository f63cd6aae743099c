// The lock of a dossier: a gate, not encryption. The password is kept as a
// salted Argon2id hash; the Base64 form of older files is still accepted once
// and replaced by a hash as soon as it has been.
#include "datafile/Lock.h"

#include "base/Sqlite.h"

#include <sodium.h>

#include <QByteArray>
#include <QStringDecoder>

namespace {

// Outside the Base64 alphabet, so that a hashed form is never read as Base64.
const QChar hashMarker = QLatin1Char('$');

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<QString> base64Password(const QString &stored)
{
    const auto decoded = QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || stored.toLatin1() != decoded.decoded.toBase64())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(decoded.decoded);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString readStoredPassword(const QString &path)
{
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    return db.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;"));
}

enum class Verification { Refuse, Accepte, AncienneFormeAcceptee };

// Compares only: whether an accepted older form is rewritten is the caller's call.
Verification verifie(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return typed.isEmpty() ? Verification::Accepte : Verification::Refuse;
    if (stored.startsWith(hashMarker)) {
        if (!sodiumReady())
            return Verification::Refuse;
        const QByteArray hash = stored.toLatin1();
        const QByteArray utf8 = typed.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0
                   ? Verification::Accepte
                   : Verification::Refuse;
    }
    const std::optional<QString> old = base64Password(stored);
    return old && *old == typed ? Verification::AncienneFormeAcceptee : Verification::Refuse;
}

} // namespace

namespace verrou {

bool isFileLocked(const QString &path)
{
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    return db.scalarInt(QStringLiteral("SELECT f_locked FROM file WHERE f_id = 1;")) == 1;
}

bool isFileLocked(const sql::Connection &db)
{
    return db.scalarInt(QStringLiteral("SELECT f_locked FROM file WHERE f_id = 1;")) == 1;
}

QString storedFormOfPassword(const QString &password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    // crypto_pwhash_str already begins with "$argon2id$": that "$" is the marker.
    return QString::fromLatin1(hash);
}

bool enregistreMotDePasse(const QString &password, const QString &path)
{
    const QString stored = storedFormOfPassword(password);
    if (stored.isEmpty())
        return false;
    sql::Connection db(path, sql::OpenMode::ReadWrite);
    // The old value must not linger in free pages of the file.
    db.exec(QStringLiteral("PRAGMA secure_delete = ON;"));
    return db.exec(QStringLiteral("UPDATE file SET f_password = ? WHERE f_id = 1;"), {stored}) && db.changes() == 1;
}

bool isPassword(const QString &typed, const QString &path)
{
    switch (verifie(typed, readStoredPassword(path))) {
    case Verification::Refuse:
        return false;
    case Verification::Accepte:
        return true;
    case Verification::AncienneFormeAcceptee:
        enregistreMotDePasse(typed, path);
        return true;
    }
    return false;
}

bool isPasswordReadOnly(const QString &typed, const sql::Connection &db)
{
    // A dossier read elsewhere is locked by a password that was chosen: the
    // empty text, which no lock may take, opens none.
    if (typed.isEmpty())
        return false;
    return verifie(typed, db.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;")))
           != Verification::Refuse;
}

bool aUnMotDePasse(const sql::Connection &db)
{
    return !db.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;")).isEmpty();
}

QString refusSansMotDePasse(const QString &designation)
{
    return QStringLiteral("%1 est verrouillé, mais n'a pas de mot de passe : ouvrez-le dans Tramelo pour lui "
                          "en choisir un, puis recommencez.")
        .arg(designation.isEmpty() ? QStringLiteral("Ce dossier") : designation);
}

} // namespace verrou
