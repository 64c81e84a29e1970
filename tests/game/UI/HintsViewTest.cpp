// The floating hint over a collecting car: its text, its rise and fade, and its end.

#include "game/UI/HintsView.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/GameComponentTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Tarvik::UI::Testing
{
namespace
{

// Rises 2 units in 1 second; the curve starts above 1 and ends below 0, so both ends are clamped.
const char* HINT = R"({
  "name": "Hint",
  "components": [ { "type": "HintsView", "hintText": "Text", "icon": "Icon", "pickUpMovementDistance": 2,
                    "pickUpMovementTime": 1, "transparentAnimationCurve": [[0, 1.5], [1, -0.5]] } ],
  "children": [
    { "name": "Text", "position": [0.5, 0, 0], "components": [ { "type": "TextMesh", "color": "#FFD23F" } ] },
    { "name": "Icon", "position": [-0.5, 0, 0],
      "components": [ { "type": "MeshRenderer", "mesh": { "shape": "Sphere" }, "material": { "color": "#FFFFFF" } } ] }
  ]
})";

const Engine::Vec3 START(3.0f, 2.0f, 1.0f);

class HintsViewTest : public ::testing::Test
{
protected:
    HintsViewTest()
    {
        // The template names the game component HintsView, so the game's component types are
        // registered before the template is loaded and instantiated.
        RegisterGameComponentTypes();
        library.LoadText(HINT, "Hint.json");
        library.Install(scene.GetTemplates());
    }

    // Puts a new hint into the scene at START and hands it its value. The scene owns the object,
    // and the hint ends by itself when its time is up, so the returned reference must not be used
    // after that.
    HintsView& Show(float value)
    {
        auto& hint = *scene.Instantiate("Hint", START, Engine::Math::Identity()).GetComponent<HintsView>();
        hint.Setup(value);
        return hint;
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene.Frame(0.02f);
        }
    }

    Engine::TemplateLibrary library;
    Engine::Scene scene;
};

TEST_F(HintsViewTest, TheTextShowsThePlusValueWithoutDecimalsForWholeValues)
{
    EXPECT_EQ(Show(5.0f).HintText()->Text(), "+5");
    EXPECT_EQ(Show(2.5f).HintText()->Text(), "+2.5");
}

TEST_F(HintsViewTest, HalfwayOnlyTheTextHasRisenAndBothFadeByTheClampedCurve)
{
    HintsView& hint = Show(10.0f);
    const Engine::Vec3 text = hint.HintText()->GetTransform().Position();
    const Engine::Vec3 icon = hint.Icon()->GetTransform().Position();
    EXPECT_FLOAT_EQ(hint.HintText()->TextColor().a, 1.0f) << "1.5 at the start, clamped";

    // 25 frames of 0.02 s make 0.5 s. The counter then reads 0.52, one step ahead of the 0.5 s at
    // which the rise and opacity are taken: 2 units in 1 s give a rise of 1.0.
    Steps(25);
    ASSERT_NEAR(hint.TransparentAnimationCurveTotalTime(), 0.52f, 1e-4f);
    // The curve itself runs from 1.5 to -0.5, so the expected value needs the same clamp as the
    // hint's.
    const float opacity = std::clamp(hint.Settings().transparentAnimationCurve.Evaluate(0.5f), 0.0f, 1.0f);
    EXPECT_NEAR(hint.HintText()->GetTransform().Position().y, text.y + 1.0f, 1e-4f);
    EXPECT_NEAR(hint.HintText()->GetTransform().Position().x, text.x, 1e-5f);
    EXPECT_NEAR(glm::length(hint.Icon()->GetTransform().Position() - icon), 0.0f, 1e-6f);
    EXPECT_NEAR(hint.HintText()->TextColor().a, opacity, 1e-3f);
    EXPECT_NEAR(hint.Icon()->GetMaterial().color.a, opacity, 1e-3f);
    EXPECT_FLOAT_EQ(hint.HintText()->TextColor().r, 1.0f) << "only the alpha changes";
}

TEST_F(HintsViewTest, TheHintIsGoneAtTheFirstPhysicsStepAfterItsTime)
{
    // The Ref tests false once the hint is destroyed, where a plain reference would dangle.
    const Engine::Ref<HintsView> hint(&Show(1.0f));
    // 49 frames are 0.98 s, just short of the end: the text has risen 1.96 from y = 2 to 3.96. Its
    // local y is 0, so START.y is its starting height.
    Steps(49);
    ASSERT_TRUE(hint);
    EXPECT_NEAR(hint->HintText()->GetTransform().Position().y, START.y + 2.0f * 0.98f, 1e-3f);
    Steps(2);
    EXPECT_FALSE(hint);
}

} // namespace
} // namespace Tarvik::UI::Testing
