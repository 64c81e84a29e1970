/*
 * Turns the JSON description of sound, music, camera and sky components into live components on
 * scene objects. Each kind is registered under its type name with two functions: one reads the
 * JSON into a plain settings value, the other receives that value and adds the component to an
 * object. Nothing is shared between the two except the settings value, so whatever the component
 * needs from the template has to be stored there. A reference to another scene object is kept as a
 * path while parsing and looked up only when the component is added.
 */
#include "game/Core/FlowComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/templates/JsonFields.h"
#include "game/Core/FollowCamera.h"
#include "game/Core/MoveAroundCamera.h"
#include "game/Core/MusicPlayer.h"
#include "game/Core/SkyColor.h"
#include "game/Core/SoundManager.h"
#include "game/Core/SoundSource.h"

#include <string>

namespace Tarvik::Core
{
namespace
{

SoundManagerFields ParseSoundManager(Engine::JsonReader& fields, Engine::TemplateParseContext& context)
{
    SoundManagerFields s;
    s.audioSourcePrefab = fields.StringOr("audioSourcePrefab", "");
    // Only a non-empty name is reported to the parse context as a template reference; without a
    // prefab there is nothing to refer to.
    if (!s.audioSourcePrefab.empty())
    {
        context.ReferTemplate(s.audioSourcePrefab, "audioSourcePrefab");
    }
    // The struct's own initial value serves as the fallback, so the default pitches are changed in
    // SoundManagerFields, not here.
    s.enginePitchMin = fields.FloatOr("enginePitchMin", s.enginePitchMin);
    s.enginePitchMax = fields.FloatOr("enginePitchMax", s.enginePitchMax);
    // Unlike the numbers, a missing clip field overwrites the member with an empty name, so an
    // initial value in the struct would have no effect.
    const auto clip = [&fields](const char* field, std::string& out) { out = fields.StringOr(field, ""); };
    clip("engineClip", s.engineClip);
    clip("clickClip", s.clickClip);
    clip("changeCarClip", s.changeCarClip);
    clip("pageFlipClip", s.pageFlipClip);
    clip("collectCoinsClip", s.collectCoinsClip);
    clip("getBoosterClip", s.getBoosterClip);
    clip("purchaseCarClip", s.purchaseCarClip);
    clip("hitClip", s.hitClip);
    clip("hitWithGlovesClip", s.hitWithGlovesClip);
    clip("jumpClip", s.jumpClip);
    clip("winScreenClip", s.winScreenClip);
    clip("looseScreenClip", s.looseScreenClip);
    if (fields.Has("winClips"))
    {
        s.winClips = fields.StringArray("winClips");
    }
    clip("drawnClip", s.drawnClip);
    clip("shockWaveClip", s.shockWaveClip);
    clip("coinPickupClip", s.coinPickupClip);
    clip("rocketLaunch", s.rocketLaunch);
    clip("rocketExplosion", s.rocketExplosion);
    if (fields.Has("clipGains"))
    {
        // Raw supplies the key names, which are not known beforehand, while the nested reader
        // fetches each value as a float. With { "engine": 0.2 } the loop runs once and stores 0.2
        // under "engine". Finish comes after the loop, once every key has been read.
        Engine::JsonReader gains = fields.Object("clipGains");
        for (const auto& [name, value] : fields.Raw("clipGains").items())
        {
            s.clipGains[name] = gains.Float(name);
        }
        gains.Finish();
    }
    return s;
}

MusicPlayerFields ParseMusicPlayer(Engine::JsonReader& fields)
{
    MusicPlayerFields s;
    s.menuMusic = fields.StringOr("menuMusic", "");
    // When the list is absent, levelMusic keeps the value the struct starts with.
    if (fields.Has("levelMusic"))
    {
        s.levelMusic = fields.StringArray("levelMusic");
    }
    s.volume = fields.FloatOr("volume", s.volume);
    s.duckVolume = fields.FloatOr("duckVolume", s.duckVolume);
    s.fadeTime = fields.FloatOr("fadeTime", s.fadeTime);
    s.duckTime = fields.FloatOr("duckTime", s.duckTime);
    return s;
}

// Stands in as the settings type for a kind that reads nothing from its JSON, since registration
// needs one.
struct NoFields
{
};

// Differs from MoveAroundCameraFields in holding followCamera as a path, because the object it
// names is found only at instantiation.
struct ParsedMoveAroundCameraFields
{
    std::string followCamera;
    Engine::Vec3 difference;
    float extraRotationX;
    float extraRotationY;
};

ParsedMoveAroundCameraFields ParseMoveAroundCamera(Engine::JsonReader& fields)
{
    const MoveAroundCameraFields defaults;
    // The values are matched to members by position, so this order must follow the struct;
    // swapping the two rotations would still compile.
    return ParsedMoveAroundCameraFields{fields.StringOr("followCamera", "."),
                                        Engine::ReadVec3Or(fields, "difference", defaults.difference),
                                        fields.FloatOr("extraRotationX", defaults.extraRotationX),
                                        fields.FloatOr("extraRotationY", defaults.extraRotationY)};
}

} // namespace

void RegisterFlowComponentTypes()
{
    Engine::ComponentTypes::Register<SoundManagerFields>(
        "SoundManager", ParseSoundManager,
        [](Engine::SceneObject& object, const SoundManagerFields& settings, Engine::InstantiateContext&)
        { object.AddComponent<SoundManager>(settings); });
    Engine::ComponentTypes::Register<MusicPlayerFields>(
        "MusicPlayer",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&) { return ParseMusicPlayer(fields); },
        [](Engine::SceneObject& object, const MusicPlayerFields& settings, Engine::InstantiateContext&)
        { object.AddComponent<MusicPlayer>(settings); });
    Engine::ComponentTypes::Register<SoundSourceFields>(
        "SoundSource",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&) {
            return SoundSourceFields{fields.BoolOr("loop", false), fields.FloatOr("volume", 1.0f)};
        },
        [](Engine::SceneObject& object, const SoundSourceFields& settings, Engine::InstantiateContext&)
        { object.AddComponent<SoundSource>(settings); });
    // The camera's settings come from code: FollowStep leaves it still until it has a config and a
    // target. Setup takes the object's position at that moment as the follow offset, so where the
    // template places this object matters.
    Engine::ComponentTypes::Register<NoFields>(
        "FollowCamera", [](Engine::JsonReader&, Engine::TemplateParseContext&) { return NoFields{}; },
        [](Engine::SceneObject& object, const NoFields&, Engine::InstantiateContext&)
        { object.AddComponent<FollowCamera>(); });
    Engine::ComponentTypes::Register<ParsedMoveAroundCameraFields>(
        "MoveAroundCamera",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        { return ParseMoveAroundCamera(fields); },
        [](Engine::SceneObject& object, const ParsedMoveAroundCameraFields& spec,
           Engine::InstantiateContext& context)
        {
            // The instantiate context resolves the path here, giving the component an object
            // instead of a string.
            object.AddComponent<MoveAroundCamera>(MoveAroundCameraFields{context.Object(spec.followCamera),
                                                                         spec.difference, spec.extraRotationX,
                                                                         spec.extraRotationY});
        });
    // The colour itself is the settings value, and no fallback is given for it.
    Engine::ComponentTypes::Register<Engine::Color>(
        "SkyColor",
        [](Engine::JsonReader& fields, Engine::TemplateParseContext&)
        { return Engine::ReadColor(fields, "color"); },
        [](Engine::SceneObject& object, const Engine::Color& color, Engine::InstantiateContext&)
        { object.AddComponent<SkyColor>(color); });
}

} // namespace Tarvik::Core
