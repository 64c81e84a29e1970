/*
 * Teaches the template system the "Animator" kind, which builds an Engine::UI::Animator from JSON.
 * Parse fills an AnimatorFields, handing each state to ReadState and each track to ReadTrack, and
 * checks that the default state and the transitions name states that were read. Create later
 * copies the result onto a scene object and does no checking of its own. Wrong input is reported
 * through Fail, and the code after such a call relies on Fail not returning.
 */
#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/ui/Animator.h"
#include "game/Common/TemplateFields.h"
#include "game/UI/WidgetComponentTypes.h"

#include <map>
#include <string>
#include <vector>

namespace Tarvik::UI
{
namespace
{

namespace TemplateFields = Tarvik::Common::TemplateFields;

using Engine::JsonReader;
using Engine::UI::AnimatedProperty;
using Engine::UI::AnimationClip;
using TemplateFields::Fail;

// The parsed form of one animator, filled by Parse and only read by Create, so one parse can serve
// several instances. An empty defaultState means that the template named none.
struct AnimatorFields
{
    Engine::UI::AnimatorUpdateMode updateMode;
    std::string defaultState;
    std::map<std::string, bool> bools;
    std::vector<Engine::UI::AnimatorState> states;
    std::vector<Engine::UI::AnimatorTransition> transitions;
};

// Adds one track to clip, either as a curve or as a tween between two values. A "curve" takes
// precedence: when it is present, the tween fields are not read.
void ReadTrack(JsonReader track, AnimationClip& clip)
{
    // ReadName below falls back to Scale when the field is absent, so the required field is tested
    // first; otherwise a track without a property would quietly animate the scale.
    if (!track.Has("property"))
    {
        Fail(track, "property", "an animated property", "nothing");
    }
    const AnimatedProperty property =
        TemplateFields::ReadName<AnimatedProperty>(track, "property",
                                                   {{"Scale", AnimatedProperty::Scale},
                                                    {"ScaleX", AnimatedProperty::ScaleX},
                                                    {"ScaleY", AnimatedProperty::ScaleY},
                                                    {"PositionX", AnimatedProperty::PositionX},
                                                    {"PositionY", AnimatedProperty::PositionY},
                                                    {"Alpha", AnimatedProperty::Alpha}},
                                                   AnimatedProperty::Scale);
    const std::string path = track.StringOr("path", "");
    if (track.Has("curve"))
    {
        clip.AddCurve(property, TemplateFields::ReadCurve(track, "curve"), path);
    }
    else
    {
        // The end values are read without a fallback, while duration and delay default to 0 and
        // may not be negative.
        const float from = track.Float("from");
        const float to = track.Float("to");
        const float duration = TemplateFields::ReadNotNegative(track, "duration", 0);
        const float delay = TemplateFields::ReadNotNegative(track, "delay", 0);
        Engine::Ease ease = Engine::DEFAULT_EASE;
        if (track.Has("ease"))
        {
            const std::string name = track.String("ease");
            const auto parsed = Engine::ParseEase(name);
            // An unknown name gives an empty result, which must not reach the dereference below.
            if (!parsed)
            {
                Fail(track, "ease", "an ease name such as OutQuad", "'" + name + "'");
            }
            ease = *parsed;
        }
        clip.AddTween(property, from, to, duration, ease, delay, path);
    }
    track.Finish();
}

// Reads one state together with its clip. The tracks and the events both go into the same clip,
// and both lists may be absent, which leaves a named state with an empty clip. Speed defaults to 1
// and may be 0, but not negative.
Engine::UI::AnimatorState ReadState(JsonReader state)
{
    Engine::UI::AnimatorState result;
    result.name = state.String("name");
    result.speed = TemplateFields::ReadNotNegative(state, "speed", 1);
    result.reverseWhenFalse = state.StringOr("reverseWhenFalse", "");
    result.clip.SetLoop(state.BoolOr("loop", false));
    if (state.Has("tracks"))
    {
        for (JsonReader& track : state.ObjectArray("tracks"))
        {
            ReadTrack(std::move(track), result.clip);
        }
    }
    if (state.Has("events"))
    {
        for (JsonReader& event : state.ObjectArray("events"))
        {
            const float time = TemplateFields::ReadNotNegative(event, "time", 0);
            result.clip.AddEvent(time, event.String("name"));
            event.Finish();
        }
    }
    state.Finish();
    return result;
}

// The states are read first because the default state and the transitions are checked against
// them. The states list is read without a presence test, whereas bools and transitions may be left
// out.
AnimatorFields Parse(JsonReader& fields, Engine::TemplateParseContext&)
{
    AnimatorFields parsed;
    parsed.updateMode = TemplateFields::ReadName<Engine::UI::AnimatorUpdateMode>(
        fields, "updateMode",
        {{"Normal", Engine::UI::AnimatorUpdateMode::Normal},
         {"UnscaledTime", Engine::UI::AnimatorUpdateMode::UnscaledTime}},
        Engine::UI::AnimatorUpdateMode::Normal);
    for (JsonReader& state : fields.ObjectArray("states"))
    {
        parsed.states.push_back(ReadState(std::move(state)));
        // Compares the state just added with those before it; the bound leaves out the last index,
        // so the state is not compared with itself. With three states read, i takes 0 and 1.
        for (std::size_t i = 0; i + 1 < parsed.states.size(); ++i)
        {
            if (parsed.states[i].name == parsed.states.back().name)
            {
                Fail(fields, "states", "distinct state names", "'" + parsed.states.back().name + "' twice");
            }
        }
    }
    // Holds parsed by reference and looks at the states read so far, so it gives a full answer
    // only after the loop above.
    const auto known = [&parsed](const std::string& name)
    {
        for (const auto& state : parsed.states)
        {
            if (state.name == name)
            {
                return true;
            }
        }
        return false;
    };
    parsed.defaultState = fields.StringOr("defaultState", "");
    if (!parsed.defaultState.empty() && !known(parsed.defaultState))
    {
        Fail(fields, "defaultState", "the name of a state", "'" + parsed.defaultState + "'");
    }
    if (fields.Has("bools"))
    {
        JsonReader bools = fields.Object("bools");
        // The parameter names are free, so they are taken from the raw JSON keys, while the values
        // are read through the nested reader, on which Finish is called.
        for (const auto& item : fields.Raw("bools").items())
        {
            parsed.bools[item.key()] = bools.Bool(item.key());
        }
        bools.Finish();
    }
    if (fields.Has("transitions"))
    {
        for (JsonReader& transition : fields.ObjectArray("transitions"))
        {
            Engine::UI::AnimatorTransition t;
            t.from = transition.StringOr("from", "");
            t.to = transition.String("to");
            // An empty source state is accepted, but the target has to exist: "" -> "Run" passes
            // if "Run" is a state, while "Idle" -> "Run" needs both.
            if ((!t.from.empty() && !known(t.from)) || !known(t.to))
            {
                Fail(transition, "to", "transitions between known states",
                     "'" + t.from + "' -> '" + t.to + "'");
            }
            if (transition.Has("conditions"))
            {
                for (JsonReader& condition : transition.ObjectArray("conditions"))
                {
                    // A condition that gives no value asks for the parameter to be true.
                    t.conditions.push_back({condition.String("parameter"), condition.BoolOr("value", true)});
                    condition.Finish();
                }
            }
            // An absent exit time is stored as -1, which keeps it distinct from an explicit 0.
            t.exitTime = transition.FloatOr("exitTime", -1);
            transition.Finish();
            parsed.transitions.push_back(std::move(t));
        }
    }
    return parsed;
}

// Builds the animator from checked data. The states go in before the default state and the
// transitions, which refer to them by name.
void Create(Engine::SceneObject& object, const AnimatorFields& parsed, Engine::InstantiateContext&)
{
    auto& animator = object.AddComponent<Engine::UI::Animator>();
    animator.SetUpdateMode(parsed.updateMode);
    for (const Engine::UI::AnimatorState& state : parsed.states)
    {
        // AddState takes just the name and the clip, so the remaining settings are written through
        // the reference it returns, before the next state is added.
        Engine::UI::AnimatorState& added = animator.AddState(state.name, state.clip);
        added.speed = state.speed;
        added.reverseWhenFalse = state.reverseWhenFalse;
    }
    if (!parsed.defaultState.empty())
    {
        animator.SetDefaultState(parsed.defaultState);
    }
    for (const Engine::UI::AnimatorTransition& transition : parsed.transitions)
    {
        animator.AddTransition(transition);
    }
    for (const auto& [name, value] : parsed.bools)
    {
        animator.SetBool(name, value);
    }
}

} // namespace

// RegisterWidgetComponentTypes calls this along with its own registrations, so the animator needs
// no separate call at start-up.
void RegisterAnimatorComponentType()
{
    Engine::ComponentTypes::Register<AnimatorFields>("Animator", Parse, Create);
}

} // namespace Tarvik::UI
