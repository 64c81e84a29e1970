// The tutorial's cards hide the names over the cars as every screen and popup does: a bot's name that lands
// on a card is not drawn over it, and the same name over the open field is. Judged from drawn frames of the
// window, the name moved by hand between them.
#include "Picture.h"
#include "WindowGame.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/Core/Cars/BotCar.h"
#include "game/Core/CarsManager.h"
#include "game/Core/Game.h"
#include "game/Model/Player.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace App::Testing
{
namespace
{

/// The world point `depth` metres in front of the camera that lands at (x, y) of the window, fractions from
/// its top-left corner.
Engine::Vec3 UnderScreenPoint(const Engine::Camera& camera, float x, float y, float depth, float aspect)
{
    const float halfHeight = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    const Engine::Vec3 local((2.0f * x - 1.0f) * depth * halfHeight * aspect,
                             (1.0f - 2.0f * y) * depth * halfHeight, depth);
    const Engine::Transform& rig = camera.GetTransform();
    return rig.Position() + rig.Rotation() * local;
}

/// The largest difference of one channel between two frames over a region.
int LargestDifference(const Engine::Image& a, const Engine::Image& b, const Region& region)
{
    int largest = 0;
    for (int y = static_cast<int>(region.top * a.height); y < static_cast<int>(region.bottom * a.height); ++y)
    {
        for (int x = static_cast<int>(region.left * a.width); x < static_cast<int>(region.right * a.width);
             ++x)
        {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c)
            {
                largest = std::max(largest, std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])));
            }
        }
    }
    return largest;
}

class TutorialLabelsPicture : public WindowGame
{
protected:
    void SetUp() override
    {
        WindowGame::SetUp();
        options.frames = 2000;
        // A fresh profile, past the car event's introduction, so the first match starts with the tutorial.
        beforeRun = [](GameApp& app)
        {
            auto player = Tarvik::Model::Player::Load(app.GetConfig().CarsConfig());
            player->CarEventIsStarted = true;
            player->Save();
        };
    }
};

TEST_F(TutorialLabelsPicture, ANameOnTheCardIsHiddenAndOverTheFieldItShows)
{
    enum class Where
    {
        Away,
        OnCard,
        OverField,
    };
    std::optional<Engine::Image> away, onCard, overField;
    Region card, label;
    int tutorialFrames = 0;
    bool pressed = false;
    bool down = false;
    Where where = Where::Away;
    ASSERT_EQ(Run(
                  [&](GameApp& app, const DrawnFrame&)
                  {
                      if (MenuShown() && !pressed)
                      {
                          if (Engine::SceneObject* play = FindElement("Screens/MenuScreen/PlayButton"))
                          {
                              ClickElement(*play, !down);
                              down = !down;
                              pressed = !down;
                          }
                          return;
                      }
                      Engine::SceneObject* panel = FindElement("Screens/TutorialScreen/Panel");
                      if (panel == nullptr || !panel->ActiveInHierarchy())
                      {
                          return;
                      }
                      ++tutorialFrames;
                      Tarvik::Core::CarsManager& roster = app.GetMeta()->Game().CarsManager();
                      ASSERT_GT(roster.BotsCount(), 0);
                      auto* name =
                          roster.GetBot(0).GetSceneObject().GetComponentInChildren<Engine::TextMesh>(true);
                      ASSERT_NE(name, nullptr);
                      const Engine::Camera& camera = *Engine::Camera::Main(app.GetScene());
                      const Engine::Image frame = ReadFrame();
                      const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
                      card = ToRegion(ElementBounds(*panel));
                      const float midX = (card.left + card.right) / 2;
                      // The name is placed before the frame is drawn and read a few frames later, once the
                      // card's opening animation has settled.
                      if (tutorialFrames == 40)
                      {
                          away = frame;
                          where = Where::OnCard;
                      }
                      else if (tutorialFrames == 50)
                      {
                          onCard = frame;
                          where = Where::OverField;
                      }
                      else if (tutorialFrames == 60)
                      {
                          overField = frame;
                          CloseWindow();
                      }
                      const float y = where == Where::OnCard ? (card.top + card.bottom) / 2 : card.top * 0.4f;
                      label = {midX - 0.15f, y - 0.03f, midX + 0.15f, y + 0.03f};
                      const Engine::Vec3 at =
                          where == Where::Away
                              ? camera.GetTransform().Position() - camera.GetTransform().Forward()
                              : UnderScreenPoint(camera, midX, y, 6.0f, aspect);
                      name->GetTransform().SetPosition(at);
                  }),
              0);
    ASSERT_TRUE(away && onCard && overField) << "the tutorial's card never showed";
    Engine::WritePng("tutorial-name-on-card.png", *onCard);
    Engine::WritePng("tutorial-name-over-field.png", *overField);
    EXPECT_LT(LargestDifference(*away, *onCard, card), 40) << "the card hides the name that lands on it";
    const Region fieldLabel{label.left, label.top, label.right, label.bottom};
    EXPECT_GT(LargestDifference(*away, *overField, fieldLabel), 100) << "over the field the name is drawn";
}

} // namespace
} // namespace App::Testing
