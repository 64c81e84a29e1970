/*
 * Turns failures of opening, compiling, binding and stepping in SQLite's C interface into
 * SqliteError. Query serves one-off SQL and finalizes its own statements, while Prepare returns a
 * statement for repeated use: bind, Step, read columns while a row is ready, then Reset before the
 * next bind. Statements keep the raw connection pointer, so they must be destroyed before their
 * connection.
 */
#include "engine/storage/SqliteConnection.h"

#include <sqlite3.h>

#include <limits>

namespace Engine
{
namespace
{

// SQLite takes these lengths as int and treats a negative one specially, so 2147483648 bytes, one
// more than a 32-bit int holds, must be refused rather than cast.
int CheckedLength(std::string_view bytes)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    {
        throw SqliteError(SQLITE_TOOBIG, "value too large");
    }
    return static_cast<int>(bytes.size());
}

} // namespace

// The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
// IsCorruption therefore recognizes the extended variants as well.
SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code(code & 0xff)
{
}

bool SqliteError::IsCorruption() const
{
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db(db), statement(nullptr)
{
    // On failure SQLite sets statement to null, so nothing is left to finalize although the
    // destructor won't run after the throw.
    const int rc = sqlite3_prepare_v2(db, sql.data(), CheckedLength(sql), &statement, nullptr);
    if (rc != SQLITE_OK)
    {
        throw SqliteError(rc, sqlite3_errmsg(db));
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db(other.db), statement(other.statement)
{
    // Finalizing null does nothing, so the moved-from object's destructor leaves the statement to
    // its new owner.
    other.statement = nullptr;
}

void SqliteStatement::BindText(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's view may end before
    // Step.
    const int rc = sqlite3_bind_text(statement, index, text.data(), CheckedLength(text), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
    {
        throw SqliteError(rc, sqlite3_errmsg(db));
    }
}

void SqliteStatement::BindBlob(int index, std::string_view bytes)
{
    // A null pointer would bind NULL rather than an empty blob.
    static const char EMPTY = 0;
    const char* data = bytes.empty() ? &EMPTY : bytes.data();
    const int rc = sqlite3_bind_blob(statement, index, data, CheckedLength(bytes), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
    {
        throw SqliteError(rc, sqlite3_errmsg(db));
    }
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
    {
        return true;
    }
    if (rc == SQLITE_DONE)
    {
        return false;
    }
    throw SqliteError(rc, sqlite3_errmsg(db));
}

std::string SqliteStatement::ColumnBytes(int column) const
{
    // Ask for the pointer before the size: that order keeps SQLite from converting the value twice.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both come back as
    // an empty string.
    if (data == nullptr || size <= 0)
    {
        return {};
    }
    return std::string(data, static_cast<std::size_t>(size));
}

void SqliteStatement::Reset() noexcept
{
    // The code returned here repeats the error of the last step, which Step has already thrown.
    // Resetting alone would keep the bindings, hence the second call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file)
{
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
    {
        // A failed open usually still yields a handle. Its message is copied before the close
        // frees it, and the close is done here because a throwing constructor gets no destructor
        // call.
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        throw SqliteError(rc, message);
    }
    sqlite3_extended_result_codes(db, 1);
}

SqliteConnection::~SqliteConnection()
{
    // Every statement is finalized by its owner before the connection goes, so this never fails busy.
    sqlite3_close(db);
}

std::vector<std::string> SqliteConnection::Query(std::string_view sql)
{
    std::vector<std::string> rows;
    std::string_view rest = sql;
    while (!rest.empty())
    {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, rest.data(), CheckedLength(rest), &raw, &tail);
        if (rc != SQLITE_OK)
        {
            throw SqliteError(rc, sqlite3_errmsg(db));
        }
        // SQLite compiles one statement per call and points tail past it. Advancing before the
        // null check lets the loop end when the rest is only spaces or a comment, which compile to
        // no statement.
        rest.remove_prefix(static_cast<std::size_t>(tail - rest.data()));
        if (raw == nullptr)
        {
            continue;
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(raw)) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            // NULL becomes an empty string, so a row is still counted; text is read up to its
            // first NUL byte.
            rows.emplace_back(text != nullptr ? text : "");
        }
        if (step != SQLITE_DONE)
        {
            // Copied before finalizing, since later calls on the connection may change its
            // message.
            const std::string message = sqlite3_errmsg(db);
            sqlite3_finalize(raw);
            throw SqliteError(step, message);
        }
        sqlite3_finalize(raw);
    }
    return rows;
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql)
{
    return SqliteStatement(db, sql);
}

void SqliteConnection::SetBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db, milliseconds);
}

} // namespace Engine
