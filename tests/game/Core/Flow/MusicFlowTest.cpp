// The music player following the real flow: the menu's loop in the menu, the level block's loop in the
// match and on the final screen.

#include "game/Core/Flow/FlowFixture.h"
#include "game/Core/FlowComponentTypes.h"
#include "game/Core/MusicPlayer.h"

#include <gtest/gtest.h>

namespace Tarvik::Core
{
namespace
{

using Testing::FlowTest;

TEST_F(FlowTest, TheMusicFollowsThePlaceAndTheLevelBlock)
{
    MusicPlayerFields values;
    values.menuMusic = "menu";
    values.levelMusic = {"meadow", "canyon", "glacier"};
    MusicPlayer& music = scene.CreateObject("Music").AddComponent<MusicPlayer>(values);
    Build();
    music.Follow(*meta);
    Frames(1);
    EXPECT_EQ(music.Wanted(), "menu");

    PlayAndFall();
    EXPECT_EQ(music.Wanted(), "meadow") << "the first block's loop on the final screen of level 1";
    BackToMenu();
    EXPECT_EQ(music.Wanted(), "menu");

    struct Case
    {
        int level;
        const char* loop;
    };
    // Four level blocks, three loops: the fourth block starts the list over.
    for (const Case c : {Case{11, "canyon"}, Case{25, "glacier"}, Case{31, "meadow"}})
    {
        meta->Player().CurrentLevel = c.level;
        meta->StartGame();
        Frames(1);
        EXPECT_EQ(music.Wanted(), c.loop) << c.level;
        EXPECT_EQ(music.MusicFor(*meta), c.loop);
        BackToMenu();
    }
}

} // namespace
} // namespace Tarvik::Core
