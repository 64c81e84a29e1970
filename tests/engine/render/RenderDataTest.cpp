/*
 * Checks that render components built from data behave as expected at run time. A MeshRenderer
 * template is loaded from JSON text, installed in a scene and instantiated twice, and the two
 * instances are compared through their shared and their own materials. A second test drives a
 * ParticleEffect built straight from settings, without a template. The component types are
 * registered before the library loads text that names them.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/storage/DataError.h"
#include "engine/templates/TemplateLibrary.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(RenderData, InstancesShareTheTemplateMaterialUntilOneAsksForItsOwn)
{
    RegisterRenderComponentTypes();
    TemplateLibrary library;
    library.LoadText(R"({ "name": "Tile", "components": [
        { "type": "MeshRenderer", "mesh": { "shape": "HexagonPrism", "size": [2, 0.6, 2], "segments": 6 },
          "material": { "name": "Tile", "texture": "TileGradient", "offset": [0, 0.9] } } ] })",
                     "Tile.json");
    Scene scene;
    library.Install(scene.GetTemplates());
    auto& a = *scene.Instantiate("Tile").GetComponent<MeshRenderer>();
    auto& b = *scene.Instantiate("Tile").GetComponent<MeshRenderer>();
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
    EXPECT_EQ(a.DrawnMaterial()->mainTextureOffset, Vec2(0, 0.9f));

    // GetMaterial gives this renderer a material of its own, so the edit to 0.5 does not reach b,
    // which still draws the shared 0.9.
    a.GetMaterial().mainTextureOffset.y = 0.5f; // this tile starts changing colour
    EXPECT_TRUE(a.HasMaterialInstance());
    EXPECT_EQ(b.DrawnMaterial()->mainTextureOffset.y, 0.9f) << "the shared material is untouched";
    // Setting the shared material, even the same one, drops the renderer's own.
    a.SetSharedMaterial(a.SharedMaterial());
    EXPECT_FALSE(a.HasMaterialInstance());
    EXPECT_EQ(a.DrawnMaterial()->mainTextureOffset.y, 0.9f);
    // Asked for again, the renderer's own material starts from the shared one, not from the last edits.
    EXPECT_EQ(a.GetMaterial().mainTextureOffset.y, 0.9f);
    EXPECT_EQ(a.GetMaterial().mainTexture, "TileGradient");
    EXPECT_TRUE(a.HasMaterialInstance());
    EXPECT_NE(a.DrawnMaterial(), a.SharedMaterial().get());

    EXPECT_THROW(library.LoadText(R"({ "name": "Bad", "components": [
        { "type": "MeshRenderer", "mesh": { "shape": "Teapot" }, "material": {} } ] })",
                                  "Bad.json"),
                 DataError);
}

TEST(RenderData, ParticleEffectPlaysOnAwakeAndCountsStopsWithClear)
{
    Scene scene;
    ParticleSettings settings;
    // With this off the effect stays still after AddComponent, so the one Play call below accounts
    // for the whole play count.
    settings.playOnAwake = false;
    auto& effect = scene.CreateObject("Trail").AddComponent<ParticleEffect>(settings);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    effect.Stop(true);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.PlayCount(), 1);
    EXPECT_EQ(effect.ClearCount(), 1);
    // Default settings play on awake, so adding the component is enough.
    EXPECT_TRUE(scene.CreateObject("Puff").AddComponent<ParticleEffect>().IsPlaying());
}

} // namespace
} // namespace Engine
