// The debug panel's option sheet on the real profile store: its entries' rules, the saves, the two change
// events, wiping the store and hiding the interface.

#include "game/Debug/DebugOptions.h"

#include "engine/debugui/DebugOptionRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Common/Prefs.h"
#include "game/Model/Player.h"
#include "game/UI/UiTestScene.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tarvik::Debug
{
namespace
{

class DebugOptionsTest : public UI::Testing::UiTestScene
{
protected:
    // The sheet is the shared one from Current(), so Setup ties it to this test's profile and
    // configuration before a test body runs. Both events are recorded in the order they are
    // raised.
    DebugOptionsTest()
    {
        sheet.Setup(meta.player, *config, meta);
        // A sender other than the sheet adds the prefix "other:", so comparing plain names in the
        // tests also checks who raised the event.
        sheet.PropertyChanged.Add([this](DebugOptions& from, const std::string& name)
                                  { changes.push_back((&from == &sheet ? "" : "other:") + name); });
        sheet.PropertyChangedNotification().Add(
            [this](Engine::INotifyPropertyChanged& from, const Engine::PropertyChangedEventArgs& args)
            { notifications.push_back((&from == &sheet ? "" : "other:") + args.PropertyName); });
    }

    /// The profile as the store holds it now, or null when nothing is stored.
    nlohmann::json Stored() const
    {
        // Parsing empty text would throw, so a missing profile is turned into a null value that
        // the tests can ask about with is_null().
        const std::string text = store->GetString(Common::Prefs::PLAYER_DATA_KEY);
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }

    DebugOptions& sheet = DebugOptions::Current();
    std::vector<std::string> changes;
    std::vector<std::string> notifications;
};

struct WriteCase
{
    const char* name;
    const char* property; ///< "SoftMoney" or "Level"
    std::int32_t written;
    std::int32_t expected; ///< the value afterwards
    // True also for a write that was corrected first: level 0 is stored as 1.
    bool saved;
};

class DebugOptionsWrites : public DebugOptionsTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(DebugOptionsWrites, FollowTheEntrysRulesSaveAndAnnounceEveryWrite)
{
    const WriteCase& c = GetParam();
    // The starting values 250 and 7 differ from the values written below, so a write that was
    // silently dropped cannot pass for one that was taken.
    meta.player.SetSoftMoney(250);
    meta.player.CurrentLevel = 7;
    std::int32_t balanceEvents = 0;
    // Subscribed after the starting balance is set, so that change is not counted and an accepted
    // coin write gives exactly one event.
    meta.player.OnSoftMoneyChanged.Add([&](std::int32_t) { ++balanceEvents; });
    const bool coins = std::string(c.property) == "SoftMoney";

    coins ? sheet.SetSoftMoney(c.written) : sheet.SetLevel(c.written);

    EXPECT_EQ(coins ? sheet.SoftMoney() : sheet.Level(), c.expected);
    EXPECT_EQ(coins ? meta.player.SoftMoney() : meta.player.CurrentLevel, c.expected);
    EXPECT_EQ(changes, std::vector<std::string>{c.property}) << "raised whether or not the value was taken";
    EXPECT_EQ(notifications, std::vector<std::string>{c.property});
    // Setting the starting values on the profile stores nothing, so whatever is found here was
    // saved by the sheet's setter.
    const nlohmann::json stored = Stored();
    if (c.saved)
    {
        // Looking up a key in a constant null value throws, so the case has to stop here when
        // nothing was saved.
        ASSERT_FALSE(stored.is_null());
        EXPECT_EQ(stored[coins ? "softMoney" : "CurrentLevel"], c.expected);
        if (coins)
        {
            EXPECT_EQ(balanceEvents, 1) << "the coin counters hear of it through the profile's setter";
        }
    }
    else
    {
        EXPECT_TRUE(stored.is_null()) << "a refused write saves nothing";
        EXPECT_EQ(balanceEvents, 0);
    }
}

// The two entries treat low values differently. Coins below zero are refused: -5 leaves 250 and
// saves nothing. Levels below one are raised: -40 becomes 1 and is saved.
INSTANTIATE_TEST_SUITE_P(Entries, DebugOptionsWrites,
                         ::testing::Values(WriteCase{"coins set", "SoftMoney", 1500, 1500, true},
                                           WriteCase{"coins zero", "SoftMoney", 0, 0, true},
                                           WriteCase{"coins negative refused", "SoftMoney", -5, 250, false},
                                           WriteCase{"level set", "Level", 12, 12, true},
                                           WriteCase{"level two", "Level", 2, 2, true},
                                           WriteCase{"level one", "Level", 1, 1, true},
                                           WriteCase{"level zero becomes one", "Level", 0, 1, true},
                                           WriteCase{"level negative becomes one", "Level", -40, 1, true}),
                         TestSupport::CaseName{});

TEST_F(DebugOptionsTest, ResetSaveDeletesEveryKeyAndTheNextSaveWritesTheRunningProfileBack)
{
    sheet.SetSoftMoney(900);
    // A second key, unrelated to the profile, shows that the wipe reaches beyond the player's
    // data.
    store->SetString(Common::Prefs::REMOTE_CONFIG_KEY, R"({"GroupName":"b"})");
    ASSERT_TRUE(store->HasKey(Common::Prefs::PLAYER_DATA_KEY));

    sheet.ResetSave();
    EXPECT_FALSE(store->HasKey(Common::Prefs::PLAYER_DATA_KEY));
    EXPECT_FALSE(store->HasKey(Common::Prefs::REMOTE_CONFIG_KEY));
    EXPECT_EQ(meta.player.SoftMoney(), 900) << "the running game keeps its loaded profile";

    // Writing the level saves the whole profile from memory. That is why the 900 coins return to
    // the store although only the level was set after the wipe.
    sheet.SetLevel(5);
    EXPECT_EQ(Stored()["softMoney"], 900);
    EXPECT_EQ(Stored()["CurrentLevel"], 5);
}

TEST_F(DebugOptionsTest, ToggleUIHidesAndShowsTheInterfaceThroughItsCamera)
{
    LoadTemplates();
    UI::Common::ScreenController& controller = BuildInterface();
    // The canvas state is read after a frame has run, here and after both toggles, so that a
    // change to the camera has had a frame to reach it.
    Step();
    Engine::UI::Canvas& canvas = *controller.Canvas();
    ASSERT_TRUE(canvas.IsActiveAndEnabled());
    ASSERT_TRUE(controller.UICamera()->GetSceneObject().ActiveSelf());

    sheet.ToggleUI();
    Step();
    EXPECT_FALSE(controller.UICamera()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(canvas.IsActiveAndEnabled()) << "no screen or popup draws or takes the pointer";

    sheet.ToggleUI();
    Step();
    EXPECT_TRUE(controller.UICamera()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(canvas.IsActiveAndEnabled());
    EXPECT_EQ(Engine::Camera::Main(scene), nullptr) << "the interface camera never draws the scene";
}

// Start-up may run more than once against the same registry. The second call must not list the
// sheet again, and the listed pointer is the shared sheet itself.
TEST_F(DebugOptionsTest, StartUpListsTheSheetWithThePanelsRegistryOnce)
{
    Engine::DebugOptionRegistry registry;
    DebugOptions::OnStartup(registry);
    DebugOptions::OnStartup(registry);
    ASSERT_EQ(registry.Sheets().size(), 1u);
    EXPECT_EQ(registry.Sheets()[0], &sheet);
}

TEST_F(DebugOptionsTest, ItsEntriesEditThroughTheSheetsOwnSetters)
{
    std::vector<Engine::DebugOption> options = sheet.Options();
    std::vector<std::string> names;
    for (const auto& option : options)
    {
        names.push_back(option.name);
    }
    // The steps below pick entries by position, so a changed order has to stop the test before the
    // wrong entry is run.
    ASSERT_EQ(names, (std::vector<std::string>{"SoftMoney", "Level", "ResetSave", "ToggleUI"}));
    // -1 coins is refused and saves nothing, but it is still announced.
    options[0].set(-1);
    EXPECT_EQ(changes, std::vector<std::string>{"SoftMoney"}) << "the panel's write meets the sheet's rule";
    // Level 0 is stored as 1, and this write saves the profile. The reset entry two lines on
    // therefore has a key to delete.
    options[1].set(0);
    EXPECT_EQ(options[1].get(), 1);
    options[2].invoke();
    EXPECT_FALSE(store->HasKey(Common::Prefs::PLAYER_DATA_KEY));

    // Reset undoes Setup. From here on the sheet has no profile: it lists no entries, a write has
    // no effect, and the balance reads 0 instead of failing.
    sheet.Reset();
    EXPECT_TRUE(sheet.Options().empty()) << "nothing to act on before the flow's set-up";
    sheet.SetSoftMoney(10);
    EXPECT_EQ(sheet.SoftMoney(), 0);
}

} // namespace
} // namespace Tarvik::Debug
