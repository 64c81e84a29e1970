#pragma once
// The social platform's SDK: initialised once, told of every activation of the app, and able to cover
// the game with screens of its own (the game is told through the hide callback).

#include "sdk/analytics/EventRecorder.h"

#include <functional>

namespace Sdk::Analytics
{

/// The social platform over one recorder; activations are recorded as "app_activation" events.
class SocialPlatform
{
public:
    /// The event recorded for every activation.
    static constexpr const char* ACTIVATION_EVENT = "app_activation";
    /// Receives whether the game is shown again (false while the platform's own screen covers it).
    using HideCallback = std::function<void(bool isGameShown)>;

    /// Over recorder (not owned; null: initialisation fails).
    explicit SocialPlatform(EventRecorder* recorder) : recorder(recorder) {}

    /// True once an initialisation succeeded.
    bool IsInitialized() const { return initialized; }
    /// Initialises (succeeds when a recorder is there), then calls onInitialized; onHide (may be
    /// empty) is kept for the platform's own screens.
    void Init(const std::function<void()>& onInitialized, HideCallback onHide = nullptr);
    /// Records an app activation; nothing before the platform is initialised.
    void ActivateApp();
    /// The platform's own screen opens (covered = true) or closes over the game.
    void CoverGame(bool covered);
    /// Activations recorded so far.
    int Activations() const { return activations; }

private:
    EventRecorder* recorder;
    HideCallback hide;
    bool initialized = false;
    int activations = 0;
};

} // namespace Sdk::Analytics
