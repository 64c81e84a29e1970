#pragma once
// Plays the headless game as a person would: it presses the real buttons of the screens by pointer
// events (play, the tutorial's steps, skip or continue) and drives the player's car through the touches
// the match screen's joystick reads, steered by the autopilot. It also keeps the numbers of each match.

#include "app/Autopilot.h"
#include "app/BoosterCounter.h"
#include "app/MatchStats.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine
{
class Scene;
class ScriptedInput;
class SceneObject;
namespace UI
{
class Button;
}
} // namespace Engine
namespace Tarvik::Core
{
class Meta;
class Hexagon;
namespace Cars
{
class Car;
}
} // namespace Tarvik::Core

namespace App
{

class HeadlessDriver
{
public:
    HeadlessDriver(Engine::Scene& scene, Engine::ScriptedInput& input, Tarvik::Core::Meta& meta,
                   std::unique_ptr<Autopilot> autopilot, std::uint64_t seed);
    ~HeadlessDriver();

    /// Before a frame: the touches of this frame.
    void BeforeFrame();
    /// After a frame: the numbers of the running match.
    void AfterFrame();

    /// Called with each finished match (its final screen is up and its results are complete).
    std::function<void(const MatchStats&)> MatchFinished;
    /// Matches finished so far.
    int FinishedMatches() const { return finished; }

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
    void BeginMatchStats();
    void SampleMatch();
    void OnCarFell(Tarvik::Core::Cars::Car& car);

    Engine::Scene& scene;
    Engine::ScriptedInput& input;
    Tarvik::Core::Meta& meta;
    std::unique_ptr<Autopilot> autopilot;
    std::uint64_t seed;

    // Touches.
    std::optional<Engine::Vec2> pressed; ///< a button press waiting for its release next frame
    Touch touch = Touch::None;
    Engine::Vec2 anchor{0};
    int idleFrames = 0;

    // The match being counted.
    bool inMatch = false;
    bool reported = false;
    int finished = 0;
    double matchStart = 0;
    MatchStats stats;
    struct CarWatch
    {
        Engine::Ref<Tarvik::Core::Hexagon> lastTile;
        Engine::Vec3 checkpoint{0};
        double checkpointTime = 0;
    };
    std::map<const void*, CarWatch> watched;
    std::vector<std::pair<Engine::Ref<Tarvik::Core::Hexagon>, int>> tiles; ///< every tile and its last state
    int carSampleFrame = 0;
    std::set<std::uint32_t> seenJumpEffects; ///< scene object ids of jump effects counted
    std::uint64_t fallSubscription = 0;
    std::unique_ptr<BoosterCounter> boosterCounter;
    double finalScreenSince = -1;
};

} // namespace App
