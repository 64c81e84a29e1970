/*
 * Builds the interface, store, prize, ad frequency and camera records from JSON readers. Each
 * method starts with a default record, fills its fields by key, calls Finish() on the reader once
 * the last field has been read, and returns the record by value. The methods don't call one
 * another and pass nothing between them, so each depends only on the reader it is given. A value
 * with a rule attached is checked as it is read, before the fields after it.
 */
#include "game/Configuration/ConfigReader.h"

#include "engine/templates/JsonFields.h"

namespace Tarvik::Configuration
{

UIConfig ConfigReader::ReadUIConfig(Reader& reader)
{
    UIConfig config;
    config.skipAdDelayOnFinalScreen = reader.Float("skipAdDelayOnFinalScreen");
    config.gameOverDelay = reader.Float("gameOverDelay");
    config.updateResultsDelay = reader.Float("updateResultsDelay");
    config.congratsForPlace = reader.StringArray("congratsForPlace");
    config.moveTutorialDescription = reader.String("moveTutorialDescription");
    config.jumpTutorialDescription = reader.String("jumpTutorialDescription");
    config.switchTutorialText = reader.String("switchTutorialText");
    config.closeTutorialText = reader.String("closeTutorialText");
    // The four rate-us numbers hand in the field's present value as the fallback. Nothing has
    // written to those fields yet, so their defaults live in UIConfig alone and changing one needs
    // no edit here.
    config.matchesToFirstShowRateUs =
        reader.IntOr("matchesToFirstShowRateUs", config.matchesToFirstShowRateUs);
    config.minHoursToRepeatRateUs = reader.IntOr("minHoursToRepeatRateUs", config.minHoursToRepeatRateUs);
    config.maxDeclineCountForRateUs =
        reader.IntOr("maxDeclineCountForRateUs", config.maxDeclineCountForRateUs);
    config.matchesCountToShowAfterDecline =
        reader.IntOr("matchesCountToShowAfterDecline", config.matchesCountToShowAfterDecline);
    config.coinsBounceCurve = Curve(reader, "coinsBounceCurve");
    config.coinsRecountTime = reader.Float("coinsRecountTime");
    config.privacyPolicyLink = reader.String("privacyPolicyLink");
    config.termsOfServiceLink = reader.String("termsOfServiceLink");
    config.termsAndPrivacyLink = reader.String("termsAndPrivacyLink");
    reader.Finish();
    return config;
}

ShopConfig ConfigReader::ReadShopConfig(Reader& reader)
{
    ShopConfig config;
    // One is the smallest page accepted; 0 is below the minimum here, while the video prizes in
    // ReadAdsConfig() may be 0.
    config.shopCellsPerPage = IntAtLeast(reader, "shopCellsPerPage", 1);
    config.activeDotColor = Engine::ReadColor(reader, "activeDotColor");
    config.inactiveDotColor = Engine::ReadColor(reader, "inactiveDotColor");
    config.swipeDuration = reader.Float("swipeDuration");
    config.activeSize = Engine::ReadVec2(reader, "activeSize");
    config.inactiveSize = Engine::ReadVec2(reader, "inactiveSize");
    reader.Finish();
    return config;
}

AdsConfig ConfigReader::ReadAdsConfig(Reader& reader)
{
    AdsConfig config;
    // The key may be left out, and the record then keeps its default list. A key that is present
    // must hold a prize, so [] goes to Fail().
    if (reader.Has("moneyPrizes"))
    {
        config.moneyPrizes = reader.IntArray("moneyPrizes");
        if (config.moneyPrizes.empty())
        {
            Fail(reader, "moneyPrizes", "at least one coin prize", "an empty array");
        }
    }
    config.rewardedVideoPrize = IntAtLeast(reader, "rewardedVideoPrize", 0);
    config.rewardedVideoShopPrize = IntAtLeast(reader, "rewardedVideoShopPrize", 0);
    reader.Finish();
    return config;
}

AdConfig ConfigReader::ReadAdConfig(Reader& reader)
{
    AdConfig config;
    config.globalInterstitialShowCooldown = reader.Float("globalInterstitialShowCooldown");
    config.canShowAdAfterGames = reader.Int("canShowAdAfterGames");
    reader.Finish();
    return config;
}

CameraConfig ConfigReader::ReadCameraConfig(Reader& reader)
{
    CameraConfig config;
    config.cameraStickiness = reader.Float("cameraStickiness");
    config.cameraChasingCurve = Curve(reader, "cameraChasingCurve");
    config.cameraRotationStickiness = reader.Float("cameraRotationStickiness");
    config.cameraChasingRotationStickiness = reader.Float("cameraChasingRotationStickiness");
    config.cameraAdditionalVerticalRotation = reader.Float("cameraAdditionalVerticalRotation");
    config.cameraMoveToNewTargetDelay = reader.Float("cameraMoveToNewTargetDelay");
    config.nearPosition = Engine::ReadVec3(reader, "nearPosition");
    config.xMotionCurve = Curve(reader, "xMotionCurve");
    // The garage flight divides by the last key time of this curve.
    if (!(config.xMotionCurve.LastKeyTime() > 0.0f))
    {
        // Writing the test as a negated "greater than" also brings NaN here, which "<= 0" would
        // let through. A curve whose last key is at time 0 is reported as "a last key at 0.0".
        Fail(reader, "xMotionCurve", "a curve whose last key is after time 0",
             "a last key at " + nlohmann::json(config.xMotionCurve.LastKeyTime()).dump());
    }
    config.yMotionCurve = Curve(reader, "yMotionCurve");
    config.zMotionCurve = Curve(reader, "zMotionCurve");
    reader.Finish();
    return config;
}

} // namespace Tarvik::Configuration
