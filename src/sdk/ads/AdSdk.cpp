/*
 * Names the SDK's enum values as text; ParseFormat in HouseAds.cpp compares against the format
 * names, so changing one here also changes which catalogue files load.
 */
#include "sdk/ads/AdSdk.h"

namespace Sdk::Ads
{

const char* ToString(ConsentDialogState state)
{
    switch (state)
    {
    case ConsentDialogState::Applies:
        return "Applies";
    case ConsentDialogState::DoesNotApply:
        return "DoesNotApply";
    case ConsentDialogState::Unknown:
        break;
    }
    return "Unknown";
}

const char* ToString(AdFormat format)
{
    switch (format)
    {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Rewarded:
        break;
    }
    return "rewarded";
}

} // namespace Sdk::Ads
