/*
 * Records app activations and tells the game when it is covered. Activations are ignored until
 * Init has run with a recorder, and an empty onHide leaves an earlier callback in place.
 */
#include "sdk/analytics/SocialPlatform.h"

#include <utility>

namespace Sdk::Analytics
{

void SocialPlatform::Init(const std::function<void()>& onInitialized, HideCallback onHide)
{
    initialized = recorder != nullptr;
    if (onHide)
    {
        hide = std::move(onHide);
    }
    if (onInitialized)
    {
        onInitialized();
    }
}

void SocialPlatform::ActivateApp()
{
    if (!initialized)
    {
        return;
    }
    recorder->RecordEvent(ACTIVATION_EVENT, {});
    ++activations;
}

void SocialPlatform::CoverGame(bool covered)
{
    if (hide)
    {
        hide(!covered);
    }
}

} // namespace Sdk::Analytics
