/*
 * Checks how the menu shows the player's progress through a block of ten levels. A case's level is
 * written to the player record before the menu screen is shown and set up with it; the test then
 * reads the block number, marker colours and level icons back from the interface by their scene
 * paths.
 */
#include "UiTestScene.h"

#include "engine/ui/Image.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/UI/MenuScreen.h"
#include "support/CaseName.h"

namespace Tarvik::UI::Testing
{
namespace
{

// The expected values follow from the level, counted from 1: the block is (level - 1) / 10 + 1 and
// the marker is (level - 1) % 10. Level 23 gives 22 / 10 + 1 = 3 and marker 2.
struct LevelCase
{
    std::string name;
    std::int32_t level;
    std::string blockText;
    std::int32_t current; ///< marker of the level the next match plays
};

class LevelBlockProgress : public UiTestScene, public ::testing::WithParamInterface<LevelCase>
{
protected:
    LevelBlockProgress()
    {
        LoadTemplates();
        BuildInterface();
    }
    Engine::Color MarkerColor(int i) const
    {
        return Object("Screens/MenuScreen/LevelsPanel/Markers/Marker" + std::to_string(i))
            .GetComponent<Engine::UI::Image>()
            ->Color();
    }
};

TEST_P(LevelBlockProgress, TheBlockNumberAndMarkersFollowTheLevel)
{
    const LevelCase& c = GetParam();
    ASSERT_EQ(config->GameFieldConfig().MaxLevelsInStage(), 10) << "the cases are written for blocks of 10";
    meta.player.CurrentLevel = c.level;
    const auto& levels = config->GameFieldConfig().Levels();
    // The two level configs are the same in every case, whatever the player's level. The icons
    // checked at the end must therefore come from these arguments.
    MenuScreen& menu = Common::ScreenController::Instance()->ShowScreen<MenuScreen>();
    menu.Setup(meta, *config, nullptr, levels.at(1), levels.at(2), meta.player);

    EXPECT_EQ(TextAt("Screens/MenuScreen/LevelsPanel/CurrentLevelImage/BlockNumber"), c.blockText);
    const LevelMarkerColors& colors = menu.MarkerColors();
    // If a pair of these colours were equal, a marker in the wrong state would still pass the
    // loop.
    ASSERT_NE(colors.reachedLevelColor, colors.nonReachedLevelColor);
    ASSERT_NE(colors.nextLevelColor, colors.nonReachedLevelColor);
    for (int i = 0; i < 10; ++i)
    {
        // For level 23, markers 0 and 1 are reached, 2 is next and 3 to 9 are not reached. For
        // level 10 the next marker is 9, so none is left unreached.
        const Engine::Color expected = i == c.current  ? colors.nextLevelColor
                                       : i < c.current ? colors.reachedLevelColor
                                                       : colors.nonReachedLevelColor;
        EXPECT_EQ(MarkerColor(i), expected) << "marker " << i;
    }
    EXPECT_EQ(Object("Screens/MenuScreen/LevelsPanel/CurrentLevelImage")
                  .GetComponent<Engine::UI::Image>()
                  ->Sprite(),
              levels.at(1).LevelIcon);
    EXPECT_EQ(
        Object("Screens/MenuScreen/LevelsPanel/NextLevelImage").GetComponent<Engine::UI::Image>()->Sprite(),
        levels.at(2).LevelIcon);
}

// Levels 10 and 11 stand on the two sides of a block boundary, where a zero-based and a one-based
// count would differ.
INSTANTIATE_TEST_SUITE_P(Menu, LevelBlockProgress,
                         ::testing::Values(LevelCase{"first level of the first block", 1, "1", 0},
                                           LevelCase{"middle of the third block", 23, "3", 2},
                                           LevelCase{"last level of a block", 10, "1", 9},
                                           LevelCase{"first level of the next block", 11, "2", 0}),
                         TestSupport::CaseName{});

} // namespace
} // namespace Tarvik::UI::Testing
