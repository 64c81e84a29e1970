// A newcomer's first two matches in the window, pressed by pointer events: the tutorial's two cards, the
// match screen with a booster ring over the player's car, the final screen after a third place and after a
// win. The frames are written beside the test (look-*.png) to be looked at.
#include "Picture.h"
#include "WindowGame.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/Cars/Car.h"
#include "game/Core/CarsManager.h"
#include "game/GamePlay/PickUpCatalogue.h"
#include "game/Model/GamePlace.h"
#include "game/Model/Player.h"

#include <SDL.h>

#include <map>
#include <string>

namespace App::Testing
{
namespace
{

/// Every bot of the match but `keep` leaves as though its tile had dropped away under it.
void DropBots(Tarvik::Core::Game& game, int keep)
{
    // The bound roster is asked again on every round, and nothing in the loop itself lowers the
    // count. It ends only because raising CarFallOut takes the bot out of the roster before Raise
    // returns, so a listener that put this off would keep the loop running.
    Tarvik::Core::CarsManager& roster = game.CarsManager();
    while (roster.BotsCount() > keep)
    {
        // The last index is taken each round, so it stays valid as the roster shrinks: with 9 bots
        // and keep 2, the bots at 8 down to 2 go and those at 0 and 1 stay.
        game.Events().CarFallOut.Raise(roster.GetBot(roster.BotsCount() - 1));
    }
}

class LookPictures : public WindowGame
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        // The script's own waits need at least 495 frames (21 + 41 + 41 + 150 + 61 + 31 + 90 +
        // 60), and loading and screen changes come on top. Longer waits below may need a larger
        // number here.
        options.frames = 6000;
        // A fresh profile, past the car event's introduction, so the first match starts with the tutorial.
        beforeRun = [](GameApp& app)
        {
            // This Player is local to the hook, so the flag has to be saved for the game to find
            // it.
            auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
            player->CarEventIsStarted = true;
            player->Save();
        };
    }

    /// Writes the frame as look-<name>.png and keeps it.
    void Keep(const std::string& name)
    {
        pictures[name] = ReadFrame();
        Engine::WritePng("look-" + name + ".png", pictures[name]);
    }

    // A key exists only once its step has been reached, which is what the check after the run
    // relies on. The names passed to Keep must match the list there.
    std::map<std::string, Engine::Image> pictures;
};

TEST_F(LookPictures, AFirstMatchAThirdPlaceAndAWin)
{
    // The steps are in the order they are played. Each frame runs one case, and a case moves on
    // only through next().
    enum class Step
    {
        Menu,
        TutorialMove,
        TutorialJump,
        Match,
        ThirdPlace,
        BackToMenu,
        SecondMatch,
        Win,
        Done
    };
    // The callback runs once per frame and captures these by reference, so they carry the script's
    // state from one frame to the next and are read again after Run returns.
    Step step = Step::Menu;
    int stepFrames = 0;
    int finalFrames = 0;
    std::string carsLeft;
    int carsInMatch = 0;
    bool ringShown = false;
    Presser presser;
    const auto next = [&](Step value)
    {
        step = value;
        stepFrames = 0;
    };
    ASSERT_EQ(
        Run(
            [&](GameApp& app, const DrawnFrame&)
            {
                // Counted before the switch, so the first frame of a step sees 1.
                ++stepFrames;
                // Null until the meta exists. The cases that dereference it first wait for
                // Playing(app).
                Tarvik::Core::Game* game = app.GetMeta() ? &app.GetMeta()->Game() : nullptr;
                switch (step)
                {
                case Step::Menu:
                    // The press is tried again on each frame until it returns true, and only then
                    // does the script move on.
                    if (MenuShown() && stepFrames > 20 && presser.Press("Screens/MenuScreen/PlayButton"))
                    {
                        next(Step::TutorialMove);
                    }
                    break;
                case Step::TutorialMove:
                    // The count restarts while another screen is up, so 40 means forty frames of
                    // the tutorial being shown. Pressing starts at 41, after the picture is taken.
                    if (CurrentScreenName() != "TutorialScreen")
                    {
                        stepFrames = 0;
                    }
                    else if (stepFrames == 40)
                    {
                        Keep("tutorial-1");
                    }
                    else if (stepFrames > 40 && presser.Press("Screens/TutorialScreen/Panel/NextStepButton"))
                    {
                        next(Step::TutorialJump);
                    }
                    break;
                case Step::TutorialJump:
                    if (stepFrames == 40)
                    {
                        Keep("tutorial-2");
                    }
                    else if (stepFrames > 40 && presser.Press("Screens/TutorialScreen/CloseAreaButton"))
                    {
                        next(Step::Match);
                    }
                    break;
                case Step::Match:
                    if (!Playing(app))
                    {
                        stepFrames = 0;
                    }
                    else if (stepFrames == 60)
                    {
                        using Tarvik::Core::Bonuses::PickUpCatalogue;
                        const auto* gloves = PickUpCatalogue::Find("PickUp_GlovesTimed");
                        const auto* rockets = PickUpCatalogue::Find("PickUp_RocketsTimed");
                        // A failed ASSERT returns from this callback only. The run goes on with
                        // the next frame, and the test still ends as failed.
                        ASSERT_NE(gloves, nullptr);
                        ASSERT_NE(rockets, nullptr);
                        game->GivePlayerGlovesBooster(Tarvik::Model::GamePlace::Game, *gloves);
                        game->GivePlayerRocketBooster(Tarvik::Model::GamePlace::Game, *rockets);
                    }
                    else if (stepFrames == 150)
                    {
                        Keep("hud-booster");
                        // The label and the bot count are read in the same frame, before any car
                        // is dropped. The player is not among the bots, hence the + 1: 9 bots
                        // should read "10 LEFT".
                        carsLeft = FindElement("Screens/GameScreen/RacersPanel/Count")
                                       ->GetComponent<Engine::UI::Text>()
                                       ->Content();
                        carsInMatch = game->CarsManager().BotsCount() + 1;
                        Engine::SceneObject* ring = game->CarsManager().PlayerCar()->GlovesRadialBar();
                        ringShown = ring != nullptr && ring->ActiveInHierarchy();
                        // The order decides the place: with two bots still in, the player's own
                        // fall makes him third. Dropping him first would leave more cars ahead of
                        // him.
                        DropBots(*game, 2);
                        game->Events().CarFallOut.Raise(*game->CarsManager().PlayerCar());
                        next(Step::ThirdPlace);
                    }
                    break;
                case Step::ThirdPlace:
                    if (CurrentScreenName() != "FinalScreen")
                    {
                        stepFrames = 0;
                    }
                    else if (stepFrames == 60)
                    {
                        Keep("final-third");
                    }
                    else if (stepFrames > 60 && presser.Press("Screens/FinalScreen/SkipAd/SkipButton"))
                    {
                        next(Step::BackToMenu);
                    }
                    break;
                case Step::BackToMenu:
                    if (MenuShown() && stepFrames > 30 && presser.Press("Screens/MenuScreen/PlayButton"))
                    {
                        next(Step::SecondMatch);
                    }
                    break;
                case Step::SecondMatch:
                    if (!Playing(app))
                    {
                        stepFrames = 0;
                    }
                    else if (stepFrames == 90)
                    {
                        // With no bot left the player is the last car in, which wins the match.
                        DropBots(*game, 0);
                        next(Step::Win);
                    }
                    break;
                case Step::Win:
                    if (stepFrames == 20)
                    {
                        Keep("win-effect");
                    }
                    // Counts unbroken frames of the final screen and falls back to 0 on any other.
                    // It is separate from stepFrames, which times the effect picture from the
                    // moment the bots were dropped.
                    finalFrames = CurrentScreenName() == "FinalScreen" ? finalFrames + 1 : 0;
                    if (finalFrames == 60)
                    {
                        Keep("final-win");
                        // Done is set before closing, so a frame that still arrives does nothing.
                        next(Step::Done);
                        CloseWindow();
                    }
                    break;
                case Step::Done:
                    break;
                }
            }),
        0);
    for (const char* name : {"tutorial-1", "tutorial-2", "hud-booster", "final-third", "final-win"})
    {
        EXPECT_EQ(pictures.count(name), 1u) << name << " was never drawn";
    }
    EXPECT_EQ(carsLeft, std::to_string(carsInMatch) + " LEFT") << "the racers list counts every car still in";
    EXPECT_TRUE(ringShown) << "timed gloves show their ring over the player's car";
}

} // namespace
} // namespace App::Testing
