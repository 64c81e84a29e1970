#pragma once
// One data folder, one running game: two games writing the same profile would each overwrite what the
// other saved. The lock is the kernel's advisory lock on a file in the folder, so it goes away with the
// process however that ends (a kill or a power cut leaves nothing to clean up).

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace Engine
{

/// Thrown when another process holds the folder's lock.
class FolderInUse : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Holds a data folder for this process while it lives.
class DataFolderLock
{
public:
    /// Name of the lock file inside the folder; it holds the id of the process that holds the lock.
    static constexpr const char* FILE_NAME = "sinkhole-derby.lock";

    /// Takes the lock of folder without waiting. Throws FolderInUse when another process (or another lock
    /// in this one) holds it, std::runtime_error when the lock file cannot be opened.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// The lock file.
    const std::filesystem::path& File() const { return file; }

private:
    DataFolderLock(std::filesystem::path file, int descriptor);

    std::filesystem::path file;
    int descriptor = -1;
};

} // namespace Engine
