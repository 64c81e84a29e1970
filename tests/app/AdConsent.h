#pragma once
// A data folder whose player accepted the advertising consent on an earlier start, so the consent popup
// stays away from a test that looks at something else.

#include "engine/storage/SettingsStore.h"
#include "sdk/ads/LocalAdNetwork.h"

#include <filesystem>

namespace App::Testing
{

/// Stores the consent the ad network keeps on the device in the settings of dataDir.
inline void StoreAdConsent(const std::filesystem::path& dataDir)
{
    std::filesystem::create_directories(dataDir);
    const auto store = Engine::SettingsStore::Open(dataDir / Engine::SettingsStore::DEFAULT_FILE_NAME);
    store->SetString(Sdk::Ads::LocalAdNetwork::CONSENT_KEY, "1");
}

} // namespace App::Testing
