#pragma once
// The player's settings: strings by key in one SQLite file. Every change is committed and flushed to
// disk before the call returns, so a crash or power cut never leaves a half-written value.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

class SqliteConnection;
class SqliteStatement;

/// Strings by key, kept in one SQLite database file. Safe to call from several threads.
class SettingsStore
{
public:
    /// Name of the store's file inside the data folder.
    static constexpr const char* DEFAULT_FILE_NAME = "settings.db";
    /// How long a write waits for another process holding the file's write lock.
    static constexpr int BUSY_TIMEOUT_MS = 1000; ///< milliseconds

    /// Opens the store in file, creating it when missing. A file that is not a database or is damaged
    /// is renamed to "<name>.corrupt-<time>", logged, and replaced by an empty store. Throws
    /// std::runtime_error when the file cannot be opened or created.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The value stored under key, or defaultValue when there is none.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// True when a value is stored under key (an empty value counts).
    bool HasKey(std::string_view key) const;
    /// Stores value (any bytes, NUL included) under key; throws std::runtime_error when the write
    /// fails, and the previous value stays.
    void SetString(std::string_view key, std::string_view value);
    /// Removes key; nothing happens when it is missing. Throws std::runtime_error when the write fails.
    void DeleteKey(std::string_view key);
    /// Removes every key in one commit. Throws std::runtime_error when the write fails.
    void DeleteAll();
    /// The database file.
    const std::filesystem::path& File() const { return file; }
    /// The message of the first write that failed since the store opened (the disk is full, the folder
    /// became read-only, another program holds the file), or nothing; the game's loops stop on it.
    std::optional<std::string> WriteFailure() const;

private:
    struct Connection;

    explicit SettingsStore(std::filesystem::path file);
    void Connect() const;
    void StartFresh(const std::string& reason) const;
    Connection& Live() const;
    std::optional<std::string> Read(std::string_view key, bool wantValue) const;
    void Write(SqliteStatement& statement, const std::function<void(SqliteStatement&)>& bind);

    std::filesystem::path file;
    mutable std::mutex mutex;
    mutable std::unique_ptr<Connection> connection;
    std::optional<std::string> writeFailure;
};

} // namespace Engine
