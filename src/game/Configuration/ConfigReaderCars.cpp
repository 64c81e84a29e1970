/*
 * Fills the car, skin, trail, bot, hit view and layer records from JSON. The methods share one
 * shape: start from a default record, assign each field from the reader passed in, then call
 * Finish, which refuses fields that were not read. Objects and array entries inside a record get
 * readers of their own, so each level makes its own Finish call. A failed check leaves by
 * exception, so a caller receives a complete record or none.
 */
#include "game/Configuration/ConfigReader.h"

#include "engine/templates/JsonFields.h"

namespace Tarvik::Configuration
{

// The top of the car settings: skins come from a separate file, while premium cars and trails are
// nested in this one. Fields read with plain Float carry no range check here, so negative values
// reach the record unchanged.
CarsConfig ConfigReader::ReadCarsConfig(Reader& reader)
{
    CarsConfig config;
    config.carPrefab = Template(reader, "carPrefab");
    config.defaultPlayerSkin = Template(reader, "defaultPlayerSkin");
    // The field names another file instead of holding an object. The method passed along runs on a
    // reader of that file, so its Finish covers that file's fields and not this record's.
    config.skinsConfig = SubRecord(reader, "skinsConfig", &ConfigReader::ReadCarSkinsConfig);
    // Entries keep their order in the file, and an empty array leaves the list empty.
    for (Reader& entry : reader.ObjectArray("premiumCars"))
    {
        config.premiumCars.push_back(ReadPremiumCarInfo(entry));
    }
    config.botCarPrefab = Template(reader, "botCarPrefab");
    config.yaw = reader.Float("yaw");
    config.yawAcceleration = Unit(reader, "yawAcceleration");
    config.yawDeceleration = Unit(reader, "yawDeceleration");
    config.roll = reader.Float("roll");
    config.rollDeadZone = reader.Float("rollDeadZone");
    config.rollDeceleration = Unit(reader, "rollDeceleration");
    config.maxAllowedRoll = reader.Float("maxAllowedRoll");
    config.wheelsMaxAngle = reader.Float("wheelsMaxAngle");
    // Grip divides by the force, and the engine sound's pitch by the squared speed cap.
    config.force = FloatAbove(reader, "force", 0.0f);
    // The bound is exclusive because this value serves as a divisor: 0 itself has to be refused,
    // not just negative numbers.
    config.maxVelocity = FloatAbove(reader, "maxVelocity", 0.0f);
    config.jumpForce = reader.Float("jumpForce");
    config.minJumpInterval = reader.Float("minJumpInterval");
    config.collisionForce = reader.Float("collisionForce");
    config.sideDrag = reader.Float("sideDrag");
    config.driftSlowdown = reader.Float("driftSlowdown");
    config.carLayer = Layer(reader, "carLayer");
    config.jumpEffect = Template(reader, "jumpEffect");
    config.fallOutEffect = Template(reader, "fallOutEffect");
    config.winEffect = Template(reader, "winEffect");
    config.steeringCarAnimation = Curve(reader, "steeringCarAnimation");
    // The nested reader needs a name, since ReadTrailConfigObject takes a non-const reference and
    // a temporary would not bind to it.
    Reader defaultTrail = reader.Object("defaultTrail");
    config.defaultTrail = ReadTrailConfigObject(defaultTrail);
    // The default trail is not added to this list, which holds just the entries of the array.
    for (Reader& entry : reader.ObjectArray("trails"))
    {
        config.trails.push_back(ReadTrailConfigObject(entry));
    }
    config.driftVibrationPause = reader.Float("driftVibrationPause");
    config.minTurnOffsetForVibration = reader.Float("minTurnOffsetForVibration");
    // The two minimums differ: 0 is refused as the number of wins but accepted as the starting
    // number.
    config.eventWinsCount = IntAtLeast(reader, "eventWinsCount", 1);
    config.eventStartingWinsCount = IntAtLeast(reader, "eventStartingWinsCount", 0);
    config.rewardedCar = Template(reader, "rewardedCar");
    config.descriptionText = reader.String("descriptionText");
    // Has to stay after the last read. A field added to the record needs its read above this call,
    // or files that contain it are refused.
    reader.Finish();
    return config;
}

// Passed by pointer to SubRecord, so a change to its parameter or return type has to suit that
// call as well.
CarSkinsConfig ConfigReader::ReadCarSkinsConfig(Reader& reader)
{
    CarSkinsConfig config;
    for (Reader& entry : reader.ObjectArray("configs"))
    {
        config.configs.push_back(ReadCarSkinConfigObject(entry));
    }
    reader.Finish();
    return config;
}

CarSkinConfigObject ConfigReader::ReadCarSkinConfigObject(Reader& reader)
{
    CarSkinConfigObject skin;
    skin.skin = Template(reader, "skin");
    // A cost of 0 is accepted; a negative one is refused.
    skin.cost = IntAtLeast(reader, "cost", 0);
    skin.legendary = reader.Bool("legendary");
    reader.Finish();
    return skin;
}

// Serves both the single defaultTrail object and the entries of trails, so a field added here
// becomes part of both.
TrailConfigObject ConfigReader::ReadTrailConfigObject(Reader& reader)
{
    TrailConfigObject trail;
    trail.trail = Template(reader, "trail");
    trail.trailSprite = reader.String("trailSprite");
    trail.cost = IntAtLeast(reader, "cost", 0);
    trail.legendary = reader.Bool("legendary");
    reader.Finish();
    return trail;
}

PremiumCarInfo ConfigReader::ReadPremiumCarInfo(Reader& reader)
{
    PremiumCarInfo car;
    car.backgroundColor = Engine::ReadColor(reader, "backgroundColor");
    car.carViewPrefab = Template(reader, "carViewPrefab");
    Reader preview = reader.Object("previewPremiumShopConfig");
    car.previewPremiumShopConfig = ReadModelPreviewTransformInfo(preview);
    reader.Finish();
    return car;
}

ModelPreviewTransformInfo ConfigReader::ReadModelPreviewTransformInfo(Reader& reader)
{
    ModelPreviewTransformInfo info;
    // The record's own initial value is the fallback, so a file without scale keeps it. The
    // argument is evaluated before the assignment.
    info.scale = reader.FloatOr("scale", info.scale);
    info.offset = Engine::ReadVec3(reader, "offset");
    reader.Finish();
    return info;
}

BotsConfig ConfigReader::ReadBotsConfig(Reader& reader)
{
    BotsConfig config;
    // Both counts are held to the same cap, each on its own, so the count after the increase
    // cannot exceed it either. The second may be lower than the first.
    config.botsCount = IntInRange(reader, "botsCount", 0, BotsConfig::MAX_BOTS_COUNT);
    config.botsCountAfterIncrease =
        IntInRange(reader, "botsCountAfterIncrease", 0, BotsConfig::MAX_BOTS_COUNT);
    // Taken without a bound, unlike the counts around it, so zero and negative levels pass
    // through.
    config.botsCountIncreaseAfterLevel = reader.Int("botsCountIncreaseAfterLevel");
    config.botsSpawnRadius = reader.Float("botsSpawnRadius");
    config.levelsWithEasierBots = IntAtLeast(reader, "levelsWithEasierBots", 0);
    config.botKillPeriod = IntAtLeast(reader, "botKillPeriod", 0);
    config.targetReachDistance = reader.Float("targetReachDistance");
    config.targetSpawnFieldPercent = Unit(reader, "targetSpawnFieldPercent");
    config.angleToStopAiming = reader.Float("angleToStopAiming");
    config.angleToStartAiming = reader.Float("angleToStartAiming");
    config.changeDirectionPeriod = reader.Float("changeDirectionPeriod");
    config.botJumpTriggerHeight = reader.Float("botJumpTriggerHeight");
    config.easierBotsTargetSpawnFieldPercent = Unit(reader, "easierBotsTargetSpawnFieldPercent");
    config.hasGlovesChance = Unit(reader, "hasGlovesChance");
    config.glovesBotPercent = Unit(reader, "glovesBotPercent");
    config.hasRocketChance = Unit(reader, "hasRocketChance");
    config.rocketBotPercent = Unit(reader, "rocketBotPercent");
    config.glovesForBotsOnStart = Template(reader, "glovesForBotsOnStart");
    config.rocketsForBotsOnStart = Template(reader, "rocketsForBotsOnStart");
    reader.Finish();
    return config;
}

HitsViewConfig ConfigReader::ReadHitsViewConfig(Reader& reader)
{
    HitsViewConfig config;
    config.hintsViews = TemplateList(reader, "hintsViews");
    config.positionOffset = Engine::ReadVec3(reader, "positionOffset");
    reader.Finish();
    return config;
}

LayersConfig ConfigReader::ReadLayersConfig(Reader& reader)
{
    LayersConfig config;
    config.hexagonLayer = Layer(reader, "hexagonLayer");
    config.trampolineLayer = Layer(reader, "trampolineLayer");
    config.safeIslandLayer = Layer(reader, "safeIslandLayer");
    config.groundLayer = Layer(reader, "groundLayer");
    config.pickUpsLayer = Layer(reader, "pickUpsLayer");
    reader.Finish();
    return config;
}

} // namespace Tarvik::Configuration
