#pragma once
// Thin RAII layer over the SQLite C API. A Connection closes itself once, a
// Statement finalizes itself, and the bound form of a value is the easy form.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sql {

// A value bound to a "?" of a statement. A null QString binds NULL; a QDate
// binds the stored date text "yyyy-MM-dd 00:00:00.000" (NULL when invalid).
struct Null {};
using Arg = std::variant<Null, int, qint64, double, QString, QDate>;

QString storedDate(const QDate &date);

enum class OpenMode {
    ReadWriteCreate,  // SQLite's default: a missing file is created empty
    ReadWrite,        // the file must exist
    ReadOnly,         // never creates, never writes
    Untrusted,        // read-only: files of someone else (every mode is defensive, the schema untrusted)
};

// How long a statement waits for a file that another program holds (locked
// for its own write) before it fails as busy: long enough for a short write
// to end, short enough never to look like a hang. Once a wait was in vain,
// the statements that follow on that file fail at once for as long again, so
// that one action of the user waits once.
constexpr int attenteFichierOccupe = 3000;  // milliseconds

// The last failure of a statement or a connection on this thread, as SQLite
// gave it. Writes report a plain false: the message the user sees is told
// from this (why the write failed). A connection opened with success clears
// it, and a rollback leaves it as the failure that caused it.
struct Echec {
    int code = 0;     // SQLite's extended result code; 0 when nothing failed
    QString fichier;  // the file of the failing connection
};
Echec dernierEchec();
// True for a code that says another connection holds the file (busy, locked).
bool estOccupe(int code);

// For tools that only read dossiers: while on, every connection opened
// afterwards is read-only whatever mode it asks for, so that no code path of
// the core can create or change a file.
void setReadOnlyEverywhere(bool on);
bool readOnlyEverywhere();

class Statement {
public:
    Statement() = default;
    Statement(sqlite3_stmt *stmt, sqlite3 *db);
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    bool isValid() const { return stmt_ != nullptr; }

    // Binding: positions are numbered from 1, as in SQL.
    Statement &bind(int position, const Arg &value);
    Statement &bindAll(std::initializer_list<Arg> values);
    Statement &bindAll(const std::vector<Arg> &values);

    // One step: true while a row comes back.
    bool next();
    // Steps to the end; true when the statement ran without error.
    bool exec();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    int columnInt(int column) const;
    qint64 columnInt64(int column) const;
    double columnDouble(int column) const;
    // A NULL column reads as a null QString (the absent text).
    QString columnText(int column) const;
    QByteArray columnBlob(int column) const;
    QVariant columnValue(int column) const;
    QString columnName(int column) const;

    void finalize();
    int lastResult() const { return lastResult_; }

private:
    sqlite3_stmt *stmt_ = nullptr;
    sqlite3 *db_ = nullptr;
    int lastResult_ = 0;
};

class Connection {
public:
    Connection() = default;
    // A dossier is only ever created on purpose: by default a missing file
    // stays missing, so a dossier deleted or moved while open is not
    // silently replaced by an empty one.
    explicit Connection(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    Connection(Connection &&other) noexcept;
    Connection &operator=(Connection &&other) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    bool open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3 *handle() const { return db_; }
    const QString &path() const { return path_; }

    // An invalid statement when it cannot be prepared (no connection, missing table...).
    Statement prepare(const QString &text) const;
    // Runs every statement of the text, in order. True when all ran.
    bool exec(const QString &text) const;
    // One statement with bound values, stepped to the end.
    bool exec(const QString &text, std::initializer_list<Arg> values) const;
    bool exec(const QString &text, const std::vector<Arg> &values) const;

    // Single values of the first row; the miss value when no row or NULL.
    int scalarInt(const QString &text, std::initializer_list<Arg> values = {}) const;
    qint64 scalarInt64(const QString &text, std::initializer_list<Arg> values = {}) const;
    double scalarDouble(const QString &text, std::initializer_list<Arg> values = {}) const;
    QString scalarText(const QString &text, std::initializer_list<Arg> values = {}) const;
    // The integer of the first row (0 when no row or NULL), or nothing when the
    // query failed: a count that could not be read is no count of 0.
    std::optional<qint64> checkedScalarInt(const QString &text, std::initializer_list<Arg> values = {}) const;
    // The first column of every row.
    QStringList columnTexts(const QString &text, std::initializer_list<Arg> values = {}) const;
    QList<int> columnInts(const QString &text, std::initializer_list<Arg> values = {}) const;

    qint64 lastInsertRowId() const;
    int changes() const;
    QString errorMessage() const;

    bool hasTable(const QString &table) const;
    bool hasColumn(const QString &table, const QString &column) const;
    QStringList tableNames() const;

private:
    sqlite3 *db_ = nullptr;
    QString path_;
};

// Writes that must stand together: a savepoint released by commit(), rolled
// back by the destructor otherwise. Nests.
class Transaction {
public:
    explicit Transaction(const Connection &connection);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();
    bool isActive() const { return active_; }
    bool commit();
    void rollback();

private:
    const Connection &connection_;
    QString name_;
    bool active_ = false;
};

// Copies a whole database through SQLite's backup API (a consistent snapshot).
bool backupDatabase(const Connection &source, const QString &targetPath, QString *error = nullptr);

} // namespace sql
