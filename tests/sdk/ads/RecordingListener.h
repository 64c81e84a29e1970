/*
 * Turns the callbacks of the ad listener interface into a flat list of text lines that tests can
 * compare in one step. Every callback goes through one private function, which stores the line and
 * then runs an optional hook. Revenue details and the SDK configuration are also kept as values,
 * because the lines do not carry them.
 */
#pragma once
// Writes down every notification of the ad network as one short line ("loaded rewarded", ...), and can
// act on a notification the way the game's service does (a new load after a hidden ad).

#include "sdk/ads/AdSdk.h"

#include <functional>
#include <string>
#include <vector>

namespace Sdk::Ads::Testing
{

class RecordingListener : public AdListener
{
public:
    std::vector<std::string> lines;
    std::vector<AdInfo> revenues;
    SdkConfiguration configuration;
    int initializations = 0;
    // Empty by default, and then skipped. It runs inside the network's callback, so a call it
    // makes to the network happens while that notification is still being delivered.
    std::function<void(const std::string&)> onLine;

    void OnSdkInitialized(const SdkConfiguration& value) override
    {
        // The values are stored before the line is added, so a hook that reacts to "initialized"
        // already sees them.
        configuration = value;
        ++initializations;
        Add("initialized");
    }
    void OnAdLoaded(AdFormat format, const std::string&, const AdInfo&) override
    {
        Add(std::string("loaded ") + ToString(format));
    }
    void OnAdLoadFailed(AdFormat format, const std::string&, const AdError& error) override
    {
        // The error code ends the line, as in "load failed rewarded 204", so a comparison of lines
        // checks the code too.
        Add(std::string("load failed ") + ToString(format) + " " + std::to_string(error.code));
    }
    void OnAdDisplayed(AdFormat format, const std::string&, const AdInfo&) override
    {
        Add(std::string("displayed ") + ToString(format));
    }
    void OnAdDisplayFailed(AdFormat format, const std::string&, const AdError& error, const AdInfo&) override
    {
        Add(std::string("display failed ") + ToString(format) + " " + std::to_string(error.code));
    }
    void OnAdClicked(AdFormat format, const std::string&, const AdInfo&) override
    {
        Add(std::string("clicked ") + ToString(format));
    }
    void OnAdHidden(AdFormat format, const std::string&, const AdInfo&) override
    {
        Add(std::string("hidden ") + ToString(format));
    }
    // The line names no format because this callback does not receive one.
    void OnRewardReceived(const std::string&, const AdInfo&) override { Add("reward"); }
    void OnAdRevenuePaid(AdFormat format, const std::string&, const AdInfo& info) override
    {
        revenues.push_back(info);
        Add(std::string("revenue ") + ToString(format));
    }

private:
    void Add(const std::string& line)
    {
        // The line is stored before the hook runs, so lines caused by the hook come after the one
        // that triggered it.
        lines.push_back(line);
        if (onLine)
        {
            onLine(line);
        }
    }
};

} // namespace Sdk::Ads::Testing
