#pragma once
// Plays the headless game as a person would: it presses the real buttons of the screens by pointer
// events (play, the tutorial's steps, skip or continue) and drives the player's car through the touches
// the match screen's joystick reads, steered by the autopilot. It leaves a final screen once the
// collector has reported that match.

#include "app/Autopilot.h"
#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class ScriptedInput;
} // namespace Engine
namespace Tarvik::Core
{
class Meta;
} // namespace Tarvik::Core

namespace App
{

class MatchStatsCollector;

class HeadlessDriver
{
public:
    /// Touches go into input; the flow's screens and match are read from meta; reports tells when a
    /// match's report is complete (it outlives the driver).
    HeadlessDriver(Engine::ScriptedInput& input, Tarvik::Core::Meta& meta,
                   std::unique_ptr<Autopilot> autopilot, const MatchStatsCollector& reports);
    ~HeadlessDriver();

    /// Before a frame: the touches of this frame.
    void BeforeFrame();

private:
    enum class Touch
    {
        None,
        Steering,
        TapUp,
        TapDown,
    };
    bool Press(const std::string& buttonName);
    void Drive();
    void ReleaseFinger();

    Engine::ScriptedInput& input;
    Tarvik::Core::Meta& meta;
    std::unique_ptr<Autopilot> autopilot;
    const MatchStatsCollector& reports;

    // Touches.
    std::optional<Engine::Vec2> pressed; ///< a button press waiting for its release next frame
    Touch touch = Touch::None;
    Engine::Vec2 anchor{0};
    int idleFrames = 0;

    // The final screens.
    int reportsSeen = 0;      ///< reports complete when last looked at
    int finalScreensLeft = 0; ///< final screens left by a press
};

} // namespace App
