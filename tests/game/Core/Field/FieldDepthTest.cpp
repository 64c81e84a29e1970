// The danger under the shipped field: every level block's environment lays its own surface far under the
// tiles, the ground that ends a car's match lies at that depth, and a bright rim marks the field's edge just
// outside its outermost tiles, below their tops and without a collider, so a car that crosses it falls.

#include "game/Configuration/ConfigLoader.h"
#include "game/Configuration/GameFieldConfig.h"
#include "game/Core/Field/FieldLayout.h"
#include "game/Support/ShippedData.h"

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

TEST(FieldDepth, ABrightRimMarksTheFieldsEdgeJustOutsideItsTiles)
{
    const auto config = Configuration::LoadGameConfig(ShippedDataFolder() / "config");
    const auto& field = config->GameFieldConfig();
    const int size = field.FieldSize();
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int row = 0; row < size; ++row)
    {
        for (int column = 0; column < size; ++column)
        {
            const Engine::Vec3 p =
                FieldLayout::TilePosition(row, column, size, field.HexagonRadius(), field.FieldHeight());
            minX = std::min(minX, p.x - field.HexagonWidth() / 2);
            maxX = std::max(maxX, p.x + field.HexagonWidth() / 2);
            minZ = std::min(minZ, p.z - field.HexagonRadius());
            maxZ = std::max(maxZ, p.z + field.HexagonRadius());
        }
    }
    const nlohmann::json ground = FieldTemplate("Ground");
    const Engine::Vec3 origin(0, Y(ground), 0);
    float rimMinX = 1e9f, rimMaxX = -1e9f, rimMinZ = 1e9f, rimMaxZ = -1e9f;
    int rims = 0;
    for (const auto& child : ground.value("children", nlohmann::json::array()))
    {
        SCOPED_TRACE(child.at("name").get<std::string>());
        ++rims;
        const auto& p = child.at("position");
        const Engine::Vec3 at =
            origin + Engine::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        for (const auto& component : child.at("components"))
        {
            EXPECT_NE(component.at("type"), "Collider") << "a mark, not a wall";
            const auto& size3 = component.at("mesh").at("size");
            const Engine::Vec3 half(size3[0].get<float>() / 2, size3[1].get<float>() / 2,
                                    size3[2].get<float>() / 2);
            EXPECT_LT(at.y + half.y, field.FieldHeight()) << "below the tiles' tops";
            EXPECT_GT(at.y + half.y, field.FieldHeight() - 0.5f) << "at the tiles' level";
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
    }
    EXPECT_EQ(rims, 4);
    for (const auto& [rim, edge] :
         {std::pair{rimMinX, minX}, {rimMaxX, maxX}, {rimMinZ, minZ}, {rimMaxZ, maxZ}})
    {
        EXPECT_NEAR(rim, edge, 1.5f) << "the rim hugs the field";
    }
}

} // namespace
} // namespace Tarvik::Core::Testing
