/*
 * Wraps the SQLite C API. Connection opens a file and prepares Statements. Statement binds Arg
 * values by position and steps through rows. Transaction wraps writes in a named savepoint, and
 * backupDatabase copies a whole database. Every failure is recorded for the calling thread in
 * echecCourant, which dernierEchec returns. A busy or locked failure sets that connection's busy
 * timeout to zero and marks its canonical file as given up for attenteFichierOccupe milliseconds,
 * so other connections on that file also fail at once. The next successful step or exec on a
 * given-up connection restores waiting. Connection::open also applies the global read-only switch
 * and the defensive configuration.
 */
#include "base/Sqlite.h"

#include <sqlite3.h>

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace sql {

namespace {

// The state is thread_local, so each thread reads only its own last failure.
thread_local Echec echecCourant;

void noteEchec(int code, const QString &fichier)
{
    echecCourant.code = code;
    echecCourant.fichier = fichier;
}

// One action of the user runs many statements, on one connection or several:
// once a wait for a file held elsewhere was in vain, the statements that
// follow on that file fail at once rather than make the user wait again and
// again. Connections that gave up wait again once a statement of theirs runs;
// the file is given up for as long again after the last failure.
thread_local std::vector<sqlite3 *> lassees;
// Only one file is given up per thread at a time. An empty name means none is.
struct FichierOccupe {
    QString fichier;  // canonical
    QDeadlineTimer jusqua;
};
thread_local FichierOccupe fichierOccupe;

void lasse(sqlite3 *db)
{
    // A connection is listed only once, so repeated busy failures do not add it twice.
    if (std::find(lassees.cbegin(), lassees.cend(), db) != lassees.cend())
        return;
    sqlite3_busy_timeout(db, 0);
    lassees.push_back(db);
}

void noteEchec(sqlite3 *db)
{
    if (!db)
        return;
    // The extended code is kept in full. estOccupe masks it down when it needs the primary code.
    const int code = sqlite3_extended_errcode(db);
    const QString fichier = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    noteEchec(code, fichier);
    if (estOccupe(code)) {
        lasse(db);
        // The deadline restarts with every busy failure, which is what keeps the file given up
        // "for as long again after the last failure".
        fichierOccupe = {QFileInfo(fichier).canonicalFilePath(), QDeadlineTimer(attenteFichierOccupe)};
    }
}

void oublieLassitude(sqlite3 *db, bool attendDeNouveau)
{
    const auto lassee = std::find(lassees.begin(), lassees.end(), db);
    if (lassee == lassees.end())
        return;
    // When closing, neither the timeout nor the given-up file is touched: the handle is going
    // away, and the file may still be busy for other connections.
    if (attendDeNouveau) {
        sqlite3_busy_timeout(db, attenteFichierOccupe);
        fichierOccupe = {};
    }
    lassees.erase(lassee);
}

// A statement ran: the file is free again.
void reussite(sqlite3 *db)
{
    // Most steps run with no given-up connection, and the emptiness check spares them a search.
    if (!lassees.empty())
        oublieLassitude(db, true);
}

bool abandonne(const QString &path)
{
    // Paths are compared in canonical form, so two spellings of one file match. A file whose
    // canonical path is empty never matches.
    return !fichierOccupe.fichier.isEmpty() && !fichierOccupe.jusqua.hasExpired()
           && QFileInfo(path).canonicalFilePath() == fichierOccupe.fichier;
}

} // namespace

Echec dernierEchec() { return echecCourant; }

// The extended code is masked to its primary code. Example: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff is 5, which is SQLITE_BUSY, so it counts as busy.
bool estOccupe(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

QString storedDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Only the day is written, followed by a fixed midnight time. An invalid date gives a null
    // string, which is bound as NULL.
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

// ---------------------------------------------------------------- Statement

Statement::Statement(sqlite3_stmt *stmt, sqlite3 *db) : stmt_(stmt), db_(db) {}

Statement::Statement(Statement &&other) noexcept
    : stmt_(other.stmt_), db_(other.db_), lastResult_(other.lastResult_)
{
    // Only the handle is cleared in the source, so its destructor finalizes nothing. db_ does not
    // need clearing, since a Statement with no stmt_ never uses it.
    other.stmt_ = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        // The statement this object already holds is finalized first, so it is not leaked when
        // another is moved in.
        finalize();
        stmt_ = other.stmt_;
        db_ = other.db_;
        lastResult_ = other.lastResult_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() { finalize(); }

void Statement::finalize()
{
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement &Statement::bind(int position, const Arg &value)
{
    // A Statement with no handle, as returned by a failed prepare, ignores binds. Chained calls
    // still go through.
    if (!stmt_)
        return *this;
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Null>) {
                sqlite3_bind_null(stmt_, position);
            } else if constexpr (std::is_same_v<T, int>) {
                sqlite3_bind_int(stmt_, position, v);
            } else if constexpr (std::is_same_v<T, qint64>) {
                sqlite3_bind_int64(stmt_, position, v);
            } else if constexpr (std::is_same_v<T, double>) {
                sqlite3_bind_double(stmt_, position, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                // A null QString binds NULL while an empty one binds an empty text. Callers rely
                // on this difference.
                if (v.isNull()) {
                    sqlite3_bind_null(stmt_, position);
                } else {
                    const QByteArray utf8 = v.toUtf8();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8
                    // is destroyed at the end of this branch.
                    sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                }
            } else if constexpr (std::is_same_v<T, QDate>) {
                if (!v.isValid()) {
                    sqlite3_bind_null(stmt_, position);
                } else {
                    const QByteArray utf8 = storedDate(v).toUtf8();
                    sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                }
            }
        },
        value);
    return *this;
}

Statement &Statement::bindAll(std::initializer_list<Arg> values)
{
    // SQLite numbers parameters from 1, so the first value fills the first "?".
    int position = 1;
    for (const Arg &value : values)
        bind(position++, value);
    return *this;
}

Statement &Statement::bindAll(const std::vector<Arg> &values)
{
    int position = 1;
    for (const Arg &value : values)
        bind(position++, value);
    return *this;
}

bool Statement::next()
{
    if (!stmt_)
        return false;
    lastResult_ = sqlite3_step(stmt_);
    // Both SQLITE_ROW and SQLITE_DONE count as success and clear the given-up state. Any other
    // code is recorded as the failure.
    if (lastResult_ != SQLITE_ROW && lastResult_ != SQLITE_DONE)
        noteEchec(db_);
    else
        reussite(db_);
    return lastResult_ == SQLITE_ROW;
}

bool Statement::exec()
{
    if (!stmt_)
        return false;
    // Every row is stepped over and discarded, so a query that returns rows can also be run with
    // exec. The result is true only on SQLITE_DONE.
    do {
        lastResult_ = sqlite3_step(stmt_);
    } while (lastResult_ == SQLITE_ROW);
    if (lastResult_ != SQLITE_DONE)
        noteEchec(db_);
    else
        reussite(db_);
    return lastResult_ == SQLITE_DONE;
}

void Statement::reset()
{
    if (stmt_) {
        sqlite3_reset(stmt_);
        // Bindings are cleared as well, so a rerun must bind every parameter again. Any parameter
        // left unbound is NULL.
        sqlite3_clear_bindings(stmt_);
    }
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

bool Statement::isNull(int column) const
{
    // A Statement with no handle reads every column as NULL.
    return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int Statement::columnInt(int column) const { return stmt_ ? sqlite3_column_int(stmt_, column) : 0; }

qint64 Statement::columnInt64(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

double Statement::columnDouble(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

QString Statement::columnText(int column) const
{
    if (!stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL)
        return QString();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    // The size is read after the text, so it counts the bytes of the UTF-8 form just returned.
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!text)
        return QString();
    QString result = QString::fromUtf8(text, size);
    if (result.isNull())
        result = QStringLiteral("");  // an empty text is not an absent one
    return result;
}

QByteArray Statement::columnBlob(int column) const
{
    if (!stmt_)
        return QByteArray();
    const void *data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    // A NULL column gives no data and a size of 0, which makes an empty QByteArray.
    return QByteArray(static_cast<const char *>(data), size);
}

QVariant Statement::columnValue(int column) const
{
    if (!stmt_)
        return QVariant();
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        // Integers are returned as qint64, so 64-bit values are not cut down to int.
        return QVariant::fromValue(columnInt64(column));
    case SQLITE_FLOAT:
        return columnDouble(column);
    case SQLITE_TEXT:
        return columnText(column);
    case SQLITE_BLOB:
        return columnBlob(column);
    default:
        return QVariant();
    }
}

QString Statement::columnName(int column) const
{
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, column)) : QString();
}

// ---------------------------------------------------------------- Connection

namespace {
// When set, every open except Untrusted is made read-only. Untrusted is read-only already.
bool lectureSeulePartout = false;

// A file left in write-ahead-log mode (bytes 18 and 19 of its header) whose
// log holds nothing: SQLite would create its "-wal" and "-shm" files beside it
// even to read it. Nothing waits in the log, so it is read as it stands.
bool journalWalVide(const QString &path)
{
    // A "-wal" file that is not empty still holds writes, so the file is opened the usual way.
    if (!QFileInfo(path).isFile() || QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray entete = file.read(20);
    // A header shorter than 20 bytes, or without the SQLite magic text, never takes this path.
    return entete.size() == 20 && entete.startsWith("SQLite format 3") && (entete.at(18) == 2 || entete.at(19) == 2);
}
} // namespace

void setReadOnlyEverywhere(bool on) { lectureSeulePartout = on; }

bool readOnlyEverywhere() { return lectureSeulePartout; }

Connection::Connection(const QString &path, OpenMode mode) { open(path, mode); }

Connection::Connection(Connection &&other) noexcept : db_(other.db_), path_(std::move(other.path_))
{
    other.db_ = nullptr;
}

Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        close();
        db_ = other.db_;
        path_ = std::move(other.path_);
        other.db_ = nullptr;
    }
    return *this;
}

Connection::~Connection() { close(); }

bool Connection::open(const QString &path, OpenMode mode)
{
    // Any earlier handle is closed first. path_ is recorded even when the path is empty or the
    // open fails.
    close();
    path_ = path;
    if (path.isEmpty())
        return false;
    if (lectureSeulePartout && mode != OpenMode::Untrusted)
        mode = OpenMode::ReadOnly;
    int flags = 0;
    switch (mode) {
    case OpenMode::ReadWriteCreate:
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::ReadWrite:
        flags = SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadOnly:
    case OpenMode::Untrusted:
        flags = SQLITE_OPEN_READONLY;
        break;
    }
    QByteArray utf8 = path.toUtf8();
    // Reading creates nothing beside the file.
    if ((flags & SQLITE_OPEN_READONLY) && journalWalVide(path)) {
        // This opens the file through a URI. The path is percent-encoded with its slashes kept,
        // and immutable=1 tells SQLite the file will not change, so it takes no locks and creates
        // no side files.
        utf8 = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(path, "/") + QByteArrayLiteral("?immutable=1");
        flags |= SQLITE_OPEN_URI;
    }
    sqlite3 *db = nullptr;
    if (const int code = sqlite3_open_v2(utf8.constData(), &db, flags, nullptr); code != SQLITE_OK) {
        // Even on failure SQLite may hand back a handle, which is closed here. Its extended code
        // is more precise than the bare return code.
        noteEchec(db ? sqlite3_extended_errcode(db) : code, path);
        if (db)
            sqlite3_close(db);
        return false;
    }
    db_ = db;
    // A successful open clears the thread's last failure.
    echecCourant = {};
    sqlite3_busy_timeout(db_, attenteFichierOccupe);
    // A new connection to a file still given up starts with a zero timeout, so it fails at once
    // like the others.
    if (abandonne(path))
        lasse(db_);
    // A dossier may come from anywhere: its schema runs no code of its own
    // through this connection, and no statement can write the file's
    // structure behind SQLite's back.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return true;
}

void Connection::close()
{
    if (db_) {
        oublieLassitude(db_, false);
        // With close_v2, a handle whose Statements are still alive is closed only once the last of
        // them is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

Statement Connection::prepare(const QString &text) const
{
    if (!db_)
        return Statement();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        noteEchec(db_);
        if (stmt)
            sqlite3_finalize(stmt);
        return Statement();
    }
    // The Statement keeps the raw handle only to record failures and successes. It does not own
    // the connection.
    return Statement(stmt, db_);
}

bool Connection::exec(const QString &text) const
{
    if (!db_)
        return false;
    // sqlite3_exec runs every statement in the text, in order, and takes no parameters.
    if (sqlite3_exec(db_, text.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        reussite(db_);
        return true;
    }
    noteEchec(db_);
    return false;
}

bool Connection::exec(const QString &text, std::initializer_list<Arg> values) const
{
    // If prepare fails, the empty Statement ignores the binds and exec returns false. The failure
    // was already recorded by prepare.
    Statement statement = prepare(text);
    statement.bindAll(values);
    return statement.exec();
}

bool Connection::exec(const QString &text, const std::vector<Arg> &values) const
{
    Statement statement = prepare(text);
    statement.bindAll(values);
    return statement.exec();
}

int Connection::scalarInt(const QString &text, std::initializer_list<Arg> values) const
{
    Statement statement = prepare(text);
    statement.bindAll(values);
    // A missing row and a failure both give 0 here. checkedScalarInt, or dernierEchec, tells them
    // apart.
    return statement.next() ? statement.columnInt(0) : 0;
}

qint64 Connection::scalarInt64(const QString &text, std::initializer_list<Arg> values) const
{
    Statement statement = prepare(text);
    statement.bindAll(values);
    return statement.next() ? statement.columnInt64(0) : 0;
}

double Connection::scalarDouble(const QString &text, std::initializer_list<Arg> values) const
{
    Statement statement = prepare(text);
    statement.bindAll(values);
    return statement.next() ? statement.columnDouble(0) : 0.0;
}

QString Connection::scalarText(const QString &text, std::initializer_list<Arg> values) const
{
    Statement statement = prepare(text);
    statement.bindAll(values);
    return statement.next() ? statement.columnText(0) : QString();
}

std::optional<qint64> Connection::checkedScalarInt(const QString &text, std::initializer_list<Arg> values) const
{
    Statement statement = prepare(text);
    statement.bindAll(values);
    if (statement.next())
        return statement.columnInt64(0);
    // A query that finishes with no row gives 0, and a failed one gives nullopt.
    if (statement.lastResult() == SQLITE_DONE)
        return 0;
    return std::nullopt;
}

QStringList Connection::columnTexts(const QString &text, std::initializer_list<Arg> values) const
{
    QStringList result;
    Statement statement = prepare(text);
    statement.bindAll(values);
    while (statement.next())
        result.append(statement.columnText(0));
    return result;
}

QList<int> Connection::columnInts(const QString &text, std::initializer_list<Arg> values) const
{
    QList<int> result;
    Statement statement = prepare(text);
    statement.bindAll(values);
    while (statement.next())
        result.append(statement.columnInt(0));
    return result;
}

qint64 Connection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

// sqlite3_changes counts the rows changed by the most recent INSERT, UPDATE or DELETE on this
// handle.
int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

QString Connection::errorMessage() const
{
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no connection");
}

bool Connection::hasTable(const QString &table) const
{
    return scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?;"),
                     {table}) > 0;
}

bool Connection::hasColumn(const QString &table, const QString &column) const
{
    return scalarInt(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name=?;"),
                     {table, column}) > 0;
}

QStringList Connection::tableNames() const
{
    // Tables are listed in the rowid order of sqlite_master.
    return columnTexts(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid;"));
}

// ---------------------------------------------------------------- Transaction

namespace {
QAtomicInteger<int> savepointCounter;
}

Transaction::Transaction(const Connection &connection) : connection_(connection)
{
    // The atomic counter is process-wide, so nested transactions on one connection get distinct
    // names, such as tramelo_sp0 and then tramelo_sp1.
    name_ = QStringLiteral("tramelo_sp%1").arg(savepointCounter.fetchAndAddRelaxed(1));
    // A savepoint takes no lock: it does not say the file is free again.
    active_ = connection_.handle()
              && sqlite3_exec(connection_.handle(), QStringLiteral("SAVEPOINT %1;").arg(name_).toUtf8().constData(),
                              nullptr, nullptr, nullptr)
                     == SQLITE_OK;
}

Transaction::~Transaction()
{
    // A transaction destroyed without a commit rolls its writes back.
    if (active_)
        rollback();
}

bool Transaction::commit()
{
    if (!active_)
        return false;
    // active_ is cleared before RELEASE, so if RELEASE fails the destructor will not roll back as
    // well.
    active_ = false;
    // RELEASE goes through connection_.exec, so a success clears the given-up state and a failure
    // is recorded.
    return connection_.exec(QStringLiteral("RELEASE SAVEPOINT %1;").arg(name_));
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    // Past the connection's bookkeeping: the failure that made the writes roll
    // back is the one to tell, and a rollback, which takes no lock, does not
    // say the file is free again.
    if (connection_.handle())
        sqlite3_exec(connection_.handle(),
                     QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1;").arg(name_).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
}

bool backupDatabase(const Connection &source, const QString &targetPath, QString *error)
{
    if (!source.isOpen()) {
        if (error)
            *error = QStringLiteral("no connection");
        return false;
    }
    // The target file is created when missing. Its connection closes when the function returns.
    Connection target(targetPath, OpenMode::ReadWriteCreate);
    if (!target.isOpen()) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(targetPath);
        return false;
    }
    // The backup copies the source's main database over the target's, replacing whatever the
    // target held.
    sqlite3_backup *backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup) {
        if (error)
            *error = target.errorMessage();
        return false;
    }
    // A page count of -1 copies every page in a single step.
    const int stepResult = sqlite3_backup_step(backup, -1);
    // finish is always called, even after a failed step, so the backup object is released. Its
    // code is checked alongside the step's.
    const int finishResult = sqlite3_backup_finish(backup);
    const bool ok = stepResult == SQLITE_DONE && finishResult == SQLITE_OK;
    if (!ok && error)
        *error = target.errorMessage();
    return ok;
}

} // namespace sql
