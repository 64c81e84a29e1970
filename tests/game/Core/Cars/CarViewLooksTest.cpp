// Every car of the catalogue (usual skins, premium cars, the event car) looks like a car of its own: its
// own body colour and its own silhouette.

#include "CarsFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace Tarvik::Core::Cars::Testing
{
namespace
{

/// Parts smaller than this in every direction (lights, antenna tips) do not shape the silhouette, metres.
constexpr float SMALL_PART = 0.15f;
/// Closest two body colours may be, as a distance in RGB (0..1 per component).
constexpr float MIN_COLOUR_DISTANCE = 0.12f;

struct Look
{
    std::string name;
    Engine::Color body;
    std::vector<std::tuple<std::string, int, int, int>> silhouette; ///< shape and size in 5 cm steps
};

class CarViewLooksTest : public CarsTest
{
protected:
    void SetUp() override { Load(); }

    Look LookOf(const std::string& skin)
    {
        Engine::SceneObject& object = scene.Instantiate(skin);
        const CarView* view = object.GetComponent<CarView>();
        EXPECT_NE(view, nullptr) << skin;
        Look look{skin, {}, {}};
        if (view && view->CarBodyMesh())
        {
            look.body = view->CarBodyMesh()->SharedMaterial()->color;
        }
        for (const Engine::MeshRenderer* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>())
        {
            const Engine::Vec3 size = renderer->Mesh().size * renderer->GetTransform().LossyScale();
            if (std::max({size.x, size.y, size.z}) < SMALL_PART)
            {
                continue;
            }
            const auto step = [](float v) { return static_cast<int>(std::lround(v / 0.05f)); };
            look.silhouette.emplace_back(renderer->Mesh().shape, step(size.x), step(size.y), step(size.z));
        }
        std::sort(look.silhouette.begin(), look.silhouette.end());
        return look;
    }
};

TEST_F(CarViewLooksTest, EveryCatalogueCarHasItsOwnColourAndSilhouette)
{
    std::vector<std::string> names;
    for (const auto& skin : Cars().UsualSkins())
    {
        names.push_back(skin.Skin());
    }
    for (const auto& premium : Cars().PremiumCars())
    {
        names.push_back(premium.CarViewPrefab());
    }
    names.push_back(Cars().RewardedCar());
    ASSERT_EQ(names.size(), 13u) << "nine usual skins, three premium cars and the event car";

    std::vector<Look> looks;
    for (const std::string& name : names)
    {
        looks.push_back(LookOf(name));
    }
    for (std::size_t i = 0; i < looks.size(); ++i)
    {
        for (std::size_t j = i + 1; j < looks.size(); ++j)
        {
            SCOPED_TRACE(looks[i].name + " and " + looks[j].name);
            const Engine::Color& a = looks[i].body;
            const Engine::Color& b = looks[j].body;
            EXPECT_GT(std::hypot(a.r - b.r, a.g - b.g, a.b - b.b), MIN_COLOUR_DISTANCE) << "body colours";
            EXPECT_NE(looks[i].silhouette, looks[j].silhouette);
        }
    }
}

} // namespace
} // namespace Tarvik::Core::Cars::Testing
