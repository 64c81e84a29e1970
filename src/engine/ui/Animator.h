#pragma once
// Plays interface animation clips through named states, switched by bool parameters.
//
// Each frame in Update (with the scaled frame time, or the unscaled one in UnscaledTime mode) the
// animator first takes the first transition whose conditions hold, then moves the current state's clip
// time, writes the clip's values (local scale, anchoredPosition, CanvasGroup alpha), and finally calls
// the handlers of the clip events that playback crossed, forwards or backwards. A state with
// reverseWhenFalse plays forwards while that bool is true and back towards its start while it is false.
// Events at the very start of a clip also fire when playback sets off forwards from there.
//
// A popup's open and close animation, authored by a template (the popup has a CanvasGroup for Alpha):
//     auto& animator = popup.AddComponent<Animator>();
//     animator.AddState("Show", AnimationClip().AddTween(AnimatedProperty::Scale, 0.6f, 1, 0.25f)
//                                   .AddTween(AnimatedProperty::Alpha, 0, 1, 0.2f)
//                                   .AddEvent(0, "OnStartShowAnimation")).reverseWhenFalse = "IsOpen";
//     animator.SetBool("IsOpen", true); // SetBool("IsOpen", false) later plays "Show" back to its start
//     animator.AddEventHandler("OnStartShowAnimation", [&animator, &popup] {
//         if (!animator.GetBool("IsOpen")) popup.GetScene().Destroy(popup); });
// The event fires as the show sets off and again when the close has run back to the start.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/AnimationClip.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::UI
{

/// Which clock advances an Animator.
enum class AnimatorUpdateMode
{
    Normal,       ///< scaled frame time: stops while the game is paused
    UnscaledTime, ///< unscaled frame time: menus that run during a pause
};

/// A named state playing one clip.
struct AnimatorState
{
    std::string name{};             ///< unique in its animator
    AnimationClip clip{};           ///< what the state plays
    float speed = 1;                ///< clip seconds per second (negative counts as zero)
    std::string reverseWhenFalse{}; ///< a bool parameter; while false the state plays back to its start
};

/// One test of a transition: the bool parameter must have this value.
struct AnimatorCondition
{
    std::string parameter{}; ///< bool parameter name
    bool value = true;       ///< required value
};

/// A switch from one state (or from any state, with an empty `from`) to another, taken at once.
struct AnimatorTransition
{
    std::string from{};                          ///< source state; empty for any state but `to`
    std::string to{};                            ///< target state, entered at its start
    std::vector<AnimatorCondition> conditions{}; ///< all must hold
    float exitTime = -1; ///< normalised time the source must reach first; negative for none
};

/// Animation controller of an interface object.
class Animator : public Component
{
public:
    /// The id of a parameter name (FNV-1a), for SetBool(int, bool) on hot paths.
    static int StringToHash(std::string_view name);

    /// Adds a state (std::invalid_argument for a name already used); the first one is the default.
    /// The reference stays valid while the animator lives.
    AnimatorState& AddState(std::string name, AnimationClip clip);
    /// The state entered when playback begins (std::invalid_argument for an unknown name).
    void SetDefaultState(std::string_view name);
    /// Adds a transition (std::invalid_argument for an unknown state).
    void AddTransition(AnimatorTransition transition);

    /// Sets a bool parameter; a parameter never set reads false.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value) { parameters[id] = value; }
    /// A bool parameter by name or id (false when never set).
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    /// Calls the handler when playback crosses an event of this name; returns the id that removes it.
    HandlerId AddEventHandler(const std::string& name, std::function<void()> handler);
    /// Removes a handler added by AddEventHandler; unknown ids are ignored.
    void RemoveEventHandler(const std::string& name, HandlerId id);

    /// Jumps to a state at a normalised time 0..1 (std::invalid_argument for an unknown state).
    void Play(std::string_view state, float normalizedTime = 0);
    /// The current state's name (empty before playback begins).
    const std::string& StateName() const;
    /// The current clip time as a fraction of the clip length (1 for an empty clip).
    float NormalizedTime() const;
    /// True while the current state's time still moves (towards its end, or its start when reversed).
    bool IsPlaying() const;
    /// The clock that advances playback.
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode value) { updateMode = value; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Transition
    {
        int from; ///< state index, -1 for any
        int to;
        std::vector<std::pair<int, bool>> conditions;
        float exitTime;
    };

    int IndexOf(std::string_view name) const;
    int RequireState(std::string_view name) const;
    void Enter(int index, float normalizedTime);
    void TakeTransition();
    bool Reversed(const AnimatorState& state) const;
    void Advance(float seconds);
    void Apply(const AnimatorState& state, float t);
    void Fire(const std::vector<std::string>& names);

    std::deque<AnimatorState> states;
    std::vector<Transition> transitions;
    std::unordered_map<int, bool> parameters;
    std::map<std::string, Event<>, std::less<>> handlers;
    int defaultState = 0;
    int current = -1;
    float time = 0;
    bool atStart = false; ///< resting at the clip start: its start events fire when playback sets off
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
};

} // namespace Engine::UI
