#include "engine/storage/StorageSync.h"

namespace Engine
{

void SyncCommittedStorage()
{
    // SQLite's commit has reached the disk already.
}

} // namespace Engine
