#pragma once
// A thin owner of one SQLite connection and its prepared statements, so that every call checks its
// result and every failure becomes an exception with SQLite's own message.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

/// A failed SQLite call; what() is SQLite's message.
class SqliteError : public std::runtime_error
{
public:
    /// code is an SQLite result code (primary or extended).
    SqliteError(int code, const std::string& message);

    /// The primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int Code() const { return code; }
    /// True when the file is not a database or its content is damaged.
    bool IsCorruption() const;

private:
    int code;
};

/// One prepared statement with bound parameters; move-only.
class SqliteStatement
{
public:
    /// Compiles one SQL statement; throws SqliteError.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Binds parameter index (1-based) to text of exactly these bytes.
    void BindText(int index, std::string_view text);
    /// Binds parameter index (1-based) to a blob of exactly these bytes.
    void BindBlob(int index, std::string_view bytes);
    /// Runs to the next row; true when a row is ready, false when done. Throws SqliteError.
    bool Step();
    /// The bytes of column (0-based) in the current row, with their exact length.
    std::string ColumnBytes(int column) const;
    /// Ends the current run and clears the bindings, so the statement holds no lock.
    void Reset() noexcept;

private:
    sqlite3* db;
    sqlite3_stmt* statement;
};

/// Runs a statement and resets it when leaving the scope, whatever happened.
class StatementRun
{
public:
    /// Starts using the statement; it must outlive this object.
    explicit StatementRun(SqliteStatement& statement) : statement(statement) {}
    ~StatementRun() { statement.Reset(); }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    /// The statement in use.
    SqliteStatement& operator*() const { return statement; }
    /// The statement in use.
    SqliteStatement* operator->() const { return &statement; }

private:
    SqliteStatement& statement;
};

/// One open connection to a database file; move-only.
class SqliteConnection
{
public:
    /// Opens the file read-write, creating it when missing; throws SqliteError.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs SQL (one or more statements) and returns the first column of every row, as text.
    std::vector<std::string> Query(std::string_view sql);
    /// Compiles a statement for this connection.
    SqliteStatement Prepare(std::string_view sql);
    /// How long a write waits for another connection's lock before failing with SQLITE_BUSY.
    void SetBusyTimeout(int milliseconds);

private:
    sqlite3* db = nullptr;
};

} // namespace Engine
