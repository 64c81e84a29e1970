#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Engine
{
namespace
{

/// The process id the holder wrote, as text; empty when there is none to read.
std::string HolderOf(int descriptor)
{
    char text[32] = {};
    const ssize_t read = pread(descriptor, text, sizeof(text) - 1, 0);
    std::string holder = read > 0 ? std::string(text, static_cast<std::size_t>(read)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
    {
        holder.pop_back();
    }
    return holder;
}

} // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / FILE_NAME;
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        throw std::runtime_error("cannot lock data folder '" + folder.string() +
                                 "': " + std::strerror(errno));
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        const std::string holder = HolderOf(descriptor);
        close(descriptor);
        if (error == EWOULDBLOCK)
        {
            throw FolderInUse("the data folder '" + folder.string() + "' is in use by another running game" +
                              (holder.empty() ? std::string() : " (process " + holder + ")") +
                              "; close it first or choose another folder with --data-dir");
        }
        throw std::runtime_error("cannot lock data folder '" + folder.string() +
                                 "': " + std::strerror(error));
    }
    // Only a hint for the message above: the lock itself is what counts, so a failed write changes nothing.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(descriptor, 0) == 0)
    {
        [[maybe_unused]] const ssize_t written = pwrite(descriptor, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(file, descriptor));
}

DataFolderLock::DataFolderLock(std::filesystem::path file, int descriptor)
    : file(std::move(file)), descriptor(descriptor)
{
}

DataFolderLock::~DataFolderLock()
{
    // Closing the last descriptor releases the lock; the file stays, as removing it would race with a
    // game that opened it a moment ago.
    close(descriptor);
}

} // namespace Engine
