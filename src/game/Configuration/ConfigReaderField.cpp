/*
 * Reads the playing field with its levels and trampolines, and the bonus, feature, reward, glove
 * and rocket launcher records. Most fields are copied straight from the reader, but a few lists
 * and texts are checked across entries: levels must not be empty, trampoline positions are capped
 * and numbered, pickup level starts must be unique, and an ad placement has to be a known name.
 * Fail never returns, so the code after a check can rely on it having passed. Each method ends
 * with Finish, which refuses leftover fields.
 */
#include "game/Configuration/ConfigReader.h"

#include "engine/templates/JsonFields.h"

#include <set>

namespace Tarvik::Configuration
{

// The field maxLevelsInStage may be left out: Has is asked first, and the record's initial value
// then stays. When present it must be at least 1, so a written 0 is an error and does not fall
// back to the default.
GameFieldConfig ConfigReader::ReadGameFieldConfig(Reader& reader)
{
    GameFieldConfig config;
    config.hexagonPrefab = Template(reader, "hexagonPrefab");
    config.fieldSize = IntAtLeast(reader, "fieldSize", 1);
    config.hexagonRadius = FloatAbove(reader, "hexagonRadius", 0.0f);
    config.fieldHeight = reader.Float("fieldHeight");
    config.coloringSpeed = FloatAbove(reader, "coloringSpeed", 0.0f);
    config.dropLiftSpeed = FloatAbove(reader, "dropLiftSpeed", 0.0f);
    config.hideTime = reader.Float("hideTime");
    // Levels are grouped by a division by this number.
    config.maxLevelsInStage =
        reader.Has("maxLevelsInStage") ? IntAtLeast(reader, "maxLevelsInStage", 1) : config.maxLevelsInStage;
    // The readers are held in a variable so that the list can be tested for emptiness before the
    // loop consumes it.
    std::vector<Reader> levels = reader.ObjectArray("levels");
    if (levels.empty())
    {
        Fail(reader, "levels", "at least one level block", "an empty array");
    }
    for (Reader& level : levels)
    {
        config.levels.push_back(ReadLevelInfo(level));
    }
    // Trampolines are read from a file of their own, named by this field, and that file is checked
    // by its own Finish call.
    config.trampolines = SubRecord(reader, "trampolines", &ConfigReader::ReadTrampolinesConfig);
    reader.Finish();
    return config;
}

LevelInfo ConfigReader::ReadLevelInfo(Reader& reader)
{
    LevelInfo level;
    // The JSON keys begin in lower case although the members are capitalised; the key text is what
    // the files have to match.
    level.Environment = Template(reader, "environment");
    level.LevelIcon = reader.String("levelIcon");
    reader.Finish();
    return level;
}

TrampolinesConfig ConfigReader::ReadTrampolinesConfig(Reader& reader)
{
    TrampolinesConfig config;
    // Checked on its own and not against the list below, so the file may hold more or fewer
    // positions than this amount.
    config.maxTrampolinesAmount = IntAtLeast(reader, "maxTrampolinesAmount", 0);
    std::vector<Reader> positions = reader.ObjectArray("trampolinePositions");
    // Runs before the numbering because each index is narrowed to std::uint8_t. Indices end one
    // below the cap, so the cap may be at most 256; with 257 entries the last index, 256, would
    // wrap to 0 and repeat the first id.
    if (positions.size() > TrampolinesConfig::MAX_TRAMPOLINE_POSITIONS)
    {
        Fail(reader, "trampolinePositions",
             "at most " + std::to_string(TrampolinesConfig::MAX_TRAMPOLINE_POSITIONS) + " entries",
             std::to_string(positions.size()));
    }
    // An index loop, because the place in the array becomes the id: the third entry gets id 2.
    // Reordering the entries in the file therefore changes their ids.
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        config.trampolinePositions.push_back(
            ReadTrampolinePosition(positions[i], static_cast<std::uint8_t>(i)));
    }
    config.shockWaveTime = reader.Float("shockWaveTime");
    config.shockWaveRadius = reader.Float("shockWaveRadius");
    config.shockWaveHitPower = reader.Float("shockWaveHitPower");
    config.bumpForce = reader.Float("bumpForce");
    config.accelerationForce = reader.Float("accelerationForce");
    config.jumpViewRootPositionY = reader.Float("jumpViewRootPositionY");
    config.jumpViewRootAngle = reader.Float("jumpViewRootAngle");
    config.jumpBeginRotationDuration = FloatAbove(reader, "jumpBeginRotationDuration", 0.0f);
    config.jumpCompleteRotationDuration = reader.Float("jumpCompleteRotationDuration");
    config.levelingCurve = Curve(reader, "levelingCurve");
    config.minHexagonOffsetForHitDetection = reader.Float("minHexagonOffsetForHitDetection");
    config.reboundForce = reader.Float("reboundForce");
    config.reboundJumpHeight = reader.Float("reboundJumpHeight");
    config.trampolinePrefab = Template(reader, "trampolinePrefab");
    config.shockWavePrefab = Template(reader, "shockWavePrefab");
    reader.Finish();
    return config;
}

// The id comes from the caller and not from the JSON. An entry that contains an id field is
// refused by Finish, as nothing here reads it.
TrampolinePosition ConfigReader::ReadTrampolinePosition(Reader& reader, std::uint8_t id)
{
    TrampolinePosition position;
    position.position = Engine::ReadVec3(reader, "position");
    position.angle = reader.Float("angle");
    position.id = id;
    reader.Finish();
    return position;
}

BonusesConfig ConfigReader::ReadBonusesConfig(Reader& reader)
{
    BonusesConfig config;
    config.pickUpsData = TemplateList(reader, "pickUpsData");
    // Kept as authored: correcting a subdivision below 1 is the data tools' job (OnValidate).
    config.gameFieldSubdivision = reader.Int("gameFieldSubdivision");
    config.reloadTime = reader.Float("reloadTime");
    config.offset = Engine::ReadVec3(reader, "offset");
    reader.Finish();
    return config;
}

FeaturesConfig ConfigReader::ReadFeaturesConfig(Reader& reader)
{
    FeaturesConfig config;
    config.trampolinesLevelStart = reader.Int("trampolinesLevelStart");
    config.pickUpsLevelStart = reader.Int("pickUpsLevelStart");
    // Holds the templates met so far, for this one call. It owns copies of the names, so it stays
    // valid when an entry is moved into the record.
    std::set<std::string, std::less<>> listed;
    for (Reader& entry : reader.ObjectArray("pickUpsLevelsStart"))
    {
        GamePlay::PickUpData data;
        data.pickUp = Template(entry, "pickUp");
        data.levelStart = entry.Int("levelStart");
        // Each entry is finished before the duplicate test, so an unknown field is reported ahead
        // of a repeated template.
        entry.Finish();
        // The level starts are looked up by template, so a second entry for one template is a mistake.
        if (!listed.insert(data.pickUp).second)
        {
            // The entry's reader is passed, not the outer one, so the reported path leads to the
            // repeated entry. If entries 0 and 2 name the same template, the error is raised at
            // entry 2.
            Fail(entry, "pickUp", "a pickup template not listed before", "'" + data.pickUp + "'");
        }
        // The move comes last, since both the insert and the error text above still need
        // data.pickUp.
        config.pickUpsLevelsStart.push_back(std::move(data));
    }
    reader.Finish();
    return config;
}

RewardBonusesConfig ConfigReader::ReadRewardBonusesConfig(Reader& reader)
{
    RewardBonusesConfig config;
    config.bounceButton = Template(reader, "bounceButton");
    // The three match numbers are taken as written, with no lower bound and no comparison between
    // them.
    config.coinsBonusStartWithMatch = reader.Int("coinsBonusStartWithMatch");
    config.glovesBonusStartWithMatch = reader.Int("glovesBonusStartWithMatch");
    config.rocketBonusStartWithMatch = reader.Int("rocketBonusStartWithMatch");
    for (Reader& entry : reader.ObjectArray("rewardPickUpsData"))
    {
        config.rewardPickUpsData.push_back(ReadRewardPickUpData(entry));
    }
    reader.Finish();
    return config;
}

RewardPickUpData ConfigReader::ReadRewardPickUpData(Reader& reader)
{
    RewardPickUpData data;
    data.pickUp = Template(reader, "pickUp");
    data.sprite = reader.String("sprite");
    data.rewardPopUpSprite = reader.String("rewardPopUpSprite");
    // The original text is kept beside the parsed result so the error can quote what the file
    // held.
    const std::string placement = reader.String("adsPlacement");
    const auto parsed = AdsSystems::ParseAdsPlacement(placement);
    if (!parsed)
    {
        // This list of names is written out by hand. When ParseAdsPlacement accepts a new name,
        // the text has to be extended too, or the message will mislead.
        Fail(
            reader, "adsPlacement",
            "one of AfterMatchInterstitial, AfterMatchRewardedVideo, ShopRewardedVideo, GlovesRewardedVideo, "
            "RocketRewardedVideo, Banner",
            "'" + placement + "'");
    }
    // Dereferencing needs a parsed value, which holds here because the branch above does not
    // return.
    data.adsPlacement = *parsed;
    data.rewardPopUpHeader = reader.String("rewardPopUpHeader");
    data.rewardPopUpDescription = reader.String("rewardPopUpDescription");
    reader.Finish();
    return data;
}

// The numbers carry no range check, so code that counts with them or divides by them cannot count
// on a bound from here.
GlovesConfig ConfigReader::ReadGlovesConfig(Reader& reader)
{
    GlovesConfig config;
    config.glovePrefab = Template(reader, "glovePrefab");
    config.glovesBonusStartAfterMatch = reader.Int("glovesBonusStartAfterMatch");
    config.glovesCount = reader.Int("glovesCount");
    config.auraCenterPosition = Engine::ReadVec3(reader, "auraCenterPosition");
    config.glovesAuraRadius = reader.Float("glovesAuraRadius");
    config.glovesRotationSpeed = reader.Float("glovesRotationSpeed");
    config.forwardPunchForce = reader.Float("forwardPunchForce");
    config.upPunchForce = reader.Float("upPunchForce");
    reader.Finish();
    return config;
}

// As with the gloves, times, speeds and angles are stored as given; a zero or negative timeout is
// not rejected at this stage.
RocketLauncherConfig ConfigReader::ReadRocketLauncherConfig(Reader& reader)
{
    RocketLauncherConfig config;
    config.rocketLauncher = Template(reader, "rocketLauncher");
    config.shootWithoutFindTarget = reader.Bool("shootWithoutFindTarget");
    config.rocketAutoTargetWatchingAngle = reader.Float("rocketAutoTargetWatchingAngle");
    config.rocketShotTimeout = reader.Float("rocketShotTimeout");
    config.rocketReloadTime = reader.Float("rocketReloadTime");
    config.prefabRocketSpawnVFX = Template(reader, "prefabRocketSpawnVFX");
    config.delayBeforeRocketSpawn = reader.Float("delayBeforeRocketSpawn");
    config.rocketPrefab = Template(reader, "rocketPrefab");
    config.rocketRotationSpeed = reader.Float("rocketRotationSpeed");
    config.rocketSpeed = reader.Float("rocketSpeed");
    config.rocketDestructionTime = reader.Float("rocketDestructionTime");
    config.forcePushRocketHit = reader.Float("forcePushRocketHit");
    config.heightJumpRocketHit = reader.Float("heightJumpRocketHit");
    config.rocketFlingYMin = reader.Float("rocketFlingYMin");
    reader.Finish();
    return config;
}

} // namespace Tarvik::Configuration
