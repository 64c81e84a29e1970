/*
 * Checks how one instance of a type is made the current one for a while and how a static facade
 * reaches it. A Scope installs its instance and on leaving restores the one before it, so scopes
 * nest. The facade's event holds no handlers itself: it passes each call to the event of the Radio
 * installed at that moment.
 */
#include "engine/core/Installed.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

struct Radio
{
    int channel = 0;
    Event<int> Tuned;
};

/// A facade in the style of the game's static services.
struct RadioFacade
{
    // The member pointer picks the event inside whichever Radio is installed when it is used.
    inline static const InstalledEvent<Radio, Event<int>, &Radio::Tuned> Tuned{};
};

TEST(Installed, AScopeInstallsItsInstanceAndBringsThePreviousOneBack)
{
    EXPECT_EQ(Installed<Radio>::Get(), nullptr);
    Radio outer;
    {
        const Installed<Radio>::Scope first(outer);
        EXPECT_EQ(&Installed<Radio>::Require(), &outer);
        {
            Radio inner;
            const Installed<Radio>::Scope second(inner);
            EXPECT_EQ(Installed<Radio>::Get(), &inner);
        }
        EXPECT_EQ(Installed<Radio>::Get(), &outer);
    }
    EXPECT_EQ(Installed<Radio>::Get(), nullptr);
}

TEST(Installed, RequiringWhatNobodyInstalledNamesTheType)
{
    try
    {
        Installed<Radio>::Require();
        FAIL() << "nothing is installed";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("Engine::(anonymous namespace)::Radio"), std::string::npos)
            << error.what();
    }
}

TEST(InstalledEvent, HandlersAndSubscriptionsGoToTheInstanceInstalledAtThatMoment)
{
    Radio first;
    Radio second;
    std::vector<int> heard;
    {
        const Installed<Radio>::Scope installed(first);
        // Binds to first, the radio installed now, and stays there: the 2 raised under second is
        // not heard, while the 3 raised directly on first is.
        Subscription<int> subscription(RadioFacade::Tuned, [&heard](int value) { heard.push_back(value); });
        RadioFacade::Tuned.Raise(1);
        {
            const Installed<Radio>::Scope replaced(second);
            RadioFacade::Tuned.Raise(2);
        }
        first.Tuned.Raise(3);
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 3})) << "the second radio has no handler";
}

} // namespace
} // namespace Engine
