// The danger under the shipped field: every level block's environment lays its own surface far under the
// tiles, the ground that ends a car's match lies at that depth, and a bright rim marks the edge of a field of
// any size just outside its outermost tiles, below their tops and without a collider, so a car that crosses
// it falls.

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Field/FieldFixture.h"
#include "game/Support/ShippedData.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>

namespace Tarvik::Core::Testing
{
namespace
{

/// Units the danger lies under the tiles' resting height, at least: a hole reads as a drop.
constexpr float LEAST_DEPTH = 15.0f;

nlohmann::json FieldTemplate(const std::string& name)
{
    return nlohmann::json::parse(
        Engine::Testing::ReadBytes(ShippedDataFolder() / "templates" / "Field" / (name + ".json")));
}

float Y(const nlohmann::json& object)
{
    return object.value("position", nlohmann::json::array({0, 0, 0}))[1].get<float>();
}

TEST(FieldDepth, EveryEnvironmentLaysItsOwnSurfaceFarUnderTheTiles)
{
    const auto config = Configuration::LoadGameConfig(ShippedDataFolder() / "config");
    const float tiles = config->GameFieldConfig().FieldHeight();
    std::set<std::string> surfaces;
    for (const auto& level : config->GameFieldConfig().Levels())
    {
        SCOPED_TRACE(level.Environment);
        const nlohmann::json environment = FieldTemplate(level.Environment);
        // The surface is the widest plane of the environment.
        const nlohmann::json* surface = nullptr;
        float widest = 0;
        for (const auto& child : environment.at("children"))
        {
            for (const auto& component : child.value("components", nlohmann::json::array()))
            {
                if (component.value("type", "") == "MeshRenderer" &&
                    component.at("mesh").at("shape") == "Plane")
                {
                    const float width = component.at("mesh").at("size")[0].get<float>();
                    if (width > widest)
                    {
                        widest = width;
                        surface = &child;
                        surfaces.insert(component.at("material").at("color").get<std::string>());
                    }
                }
            }
        }
        ASSERT_NE(surface, nullptr);
        EXPECT_LE(Y(*surface), tiles - LEAST_DEPTH) << "the danger lies deep under the tiles";
        for (const auto& child : environment.at("children"))
        {
            EXPECT_LT(Y(child), tiles - 4.0f)
                << child.at("name") << ": nothing stands up to the tiles' level";
        }
    }
    EXPECT_EQ(surfaces.size(), config->GameFieldConfig().Levels().size()) << "each block its own danger";

    const nlohmann::json ground = FieldTemplate("Ground");
    EXPECT_LE(Y(ground), tiles - LEAST_DEPTH) << "a car is out only at the bottom of the drop";
}

struct RimCase
{
    const char* name;
    int fieldSize; ///< tiles a row; 0 for the shipped field
};

class FieldRimTest : public FieldTest, public ::testing::WithParamInterface<RimCase>
{
};

TEST_P(FieldRimTest, ABrightRimMarksTheFieldsEdgeJustOutsideItsTiles)
{
    if (GetParam().fieldSize > 0)
    {
        Generate({{"GameFieldConfig", {{"fieldSize", GetParam().fieldSize}}}});
    }
    else
    {
        Generate();
    }
    const auto& fieldConfig = config->GameFieldConfig();
    // The field's box from the tiles the game built.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    ASSERT_FALSE(field->Hexagons().empty());
    for (const auto& tile : field->Hexagons())
    {
        const Engine::Vec3 p = tile.Get()->GetTransform().Position();
        minX = std::min(minX, p.x - fieldConfig.HexagonWidth() / 2);
        maxX = std::max(maxX, p.x + fieldConfig.HexagonWidth() / 2);
        minZ = std::min(minZ, p.z - fieldConfig.HexagonRadius());
        maxZ = std::max(maxZ, p.z + fieldConfig.HexagonRadius());
    }
    Engine::SceneObject* rim = scene.Find("FieldRim");
    ASSERT_NE(rim, nullptr) << "the field is built with its rim";
    float rimMinX = 1e9f, rimMaxX = -1e9f, rimMinZ = 1e9f, rimMaxZ = -1e9f;
    int rims = 0;
    for (const Engine::Transform* child : rim->GetTransform().Children())
    {
        const Engine::SceneObject& piece = child->GetSceneObject();
        SCOPED_TRACE(piece.Name());
        ++rims;
        EXPECT_NE(piece.GetComponent<Engine::MeshRenderer>(), nullptr) << "a mark the camera sees";
        EXPECT_EQ(piece.GetComponentInChildren<Engine::Collider>(true), nullptr) << "a mark, not a wall";
        const Engine::Vec3 at = child->Position();
        // The bar is a unit box scaled to its size.
        const Engine::Vec3 half = child->LossyScale() * 0.5f;
        EXPECT_LT(at.y + half.y, fieldConfig.FieldHeight()) << "below the tiles' tops";
        EXPECT_GT(at.y + half.y, fieldConfig.FieldHeight() - 0.5f) << "at the tiles' level";
        rimMinX = std::min(rimMinX, at.x - half.x);
        rimMaxX = std::max(rimMaxX, at.x + half.x);
        rimMinZ = std::min(rimMinZ, at.z - half.z);
        rimMaxZ = std::max(rimMaxZ, at.z + half.z);
        // Outside every tile: a rim piece lies beyond the field's box along its short side.
        const bool alongZ = half.z > half.x;
        if (alongZ)
        {
            EXPECT_TRUE(at.x + half.x <= minX || at.x - half.x >= maxX);
        }
        else
        {
            EXPECT_TRUE(at.z + half.z <= minZ || at.z - half.z >= maxZ);
        }
    }
    EXPECT_EQ(rims, 4);
    for (const auto& [rimEdge, edge] :
         {std::pair{rimMinX, minX}, {rimMaxX, maxX}, {rimMinZ, minZ}, {rimMaxZ, maxZ}})
    {
        EXPECT_NEAR(rimEdge, edge, 1.5f) << "the rim hugs the field";
    }
    // The bars meet at the corners: the long bars along the depth run past the short ones.
    EXPECT_LE(rimMinZ, minZ - 0.5f);
    EXPECT_GE(rimMaxZ, maxZ + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FieldSizes, FieldRimTest,
                         ::testing::Values(RimCase{"shipped", 0}, RimCase{"twelve a row", 12},
                                           RimCase{"seven a row", 7}, RimCase{"forty a row", 40}),
                         TestSupport::CaseName{});

} // namespace
} // namespace Tarvik::Core::Testing
