#include "engine/storage/StorageSync.h"

#include <emscripten/emscripten.h>

namespace Engine
{

void SyncCommittedStorage()
{
    // The page's script (web/persist.js) owns the IndexedDB copy and gathers the calls of one frame.
    EM_ASM({
        if (Module.sdSyncStorage)
        {
            Module.sdSyncStorage();
        }
    });
}

} // namespace Engine
