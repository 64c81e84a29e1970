// The scene's pool of short-lived effects: an effect whose time is over is hidden and shown again, reset,
// for the next spawn of its template.

#include "game/Common/EffectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/templates/TemplateLibrary.h"
#include "game/GameComponentTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarvik::Common::Testing
{
namespace
{

constexpr float DT = 0.02f;

class EffectPoolTest : public ::testing::Test
{
protected:
    EffectPoolTest()
    {
        Engine::InitLog();
        // The component types are registered before the template is loaded, since its text refers
        // to them by name.
        RegisterGameComponentTypes();
        library.LoadText(R"({ "name": "Puff", "rotation": [0, 90, 0],
  "components": [ { "type": "ParticleEffect", "duration": 0.5, "burst": 10 } ],
  "children": [ { "name": "Sparks", "components": [ { "type": "ParticleEffect", "playOnAwake": false } ] } ] })",
                         "Puff.json");
        library.Install(scene.GetTemplates());
    }

    void Run(float seconds)
    {
        // Stopping half a step early keeps rounding in the summed time from adding a frame: 0.9 s
        // is 45 frames, not 46.
        for (float t = 0; t < seconds - DT * 0.5f; t += DT)
        {
            scene.Frame(DT);
        }
    }
    EffectPool& Pool() { return EffectPool::Of(scene); }
    static Engine::ParticleEffect& Particles(Engine::SceneObject& effect)
    {
        return *effect.GetComponent<Engine::ParticleEffect>();
    }

    // Declared before the scene, so it is destroyed after it and outlives the scene it was
    // installed in.
    Engine::TemplateLibrary library;
    Engine::Scene scene;
};

TEST_F(EffectPoolTest, AnEffectShowsForItsLifetimeThenComesBackResetForTheNextSpawn)
{
    Engine::SceneObject* first = Pool().Spawn("Puff", {1, 2, 3}, 1.0f);
    ASSERT_NE(first, nullptr);
    const Engine::Quat authored = first->GetTransform().Rotation();
    // Spoils the instance on purpose, here its rotation and below its waiting child, which is set
    // playing. The second spawn must undo both.
    first->GetTransform().SetRotation(Engine::Math::Identity());
    EXPECT_TRUE(Particles(*first).IsPlaying());
    const int plays = Particles(*first).PlayCount();
    Engine::SceneObject& sparks = first->GetTransform().Find("Sparks")->GetSceneObject();
    Particles(sparks).Play();

    Run(0.9f);
    EXPECT_TRUE(first->ActiveInHierarchy()) << "shown for its lifetime";
    // Brings the total to 1.1 s, past the lifetime of 1 s.
    Run(0.2f);
    EXPECT_FALSE(first->ActiveInHierarchy()) << "hidden once its time is over";
    EXPECT_EQ(Pool().WaitingCount(), 1u);

    Engine::SceneObject* again = Pool().Spawn("Puff", {-4, 0, 5}, 1.0f);
    EXPECT_EQ(again, first) << "the hidden instance is shown again";
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(again->GetTransform().Position(), Engine::Vec3(-4, 0, 5));
    // A quaternion and its negative are the same turn, so the absolute dot product is compared
    // with 1.
    EXPECT_LT(1.0f - std::abs(glm::dot(again->GetTransform().Rotation(), authored)), 1e-5f)
        << "turned as the template is authored again";
    EXPECT_EQ(Particles(*again).PlayCount(), plays + 1) << "its burst starts again";
    EXPECT_GT(Particles(*again).ClearCount(), 0) << "the particles of its last showing are gone";
    EXPECT_FALSE(Particles(sparks).IsPlaying()) << "an effect that waits to be played waits again";
    EXPECT_EQ(Pool().WaitingCount(), 0u);
}

TEST_F(EffectPoolTest, OverlappingSpawnsGetInstancesOfTheirOwnAndLifetimesCanFollowTheParticles)
{
    struct Case
    {
        const char* name;
        float lifetime;
        float shownFor; ///< seconds
    };
    // The second lifetime is taken from the template's particle duration of 0.5 s. Its round also
    // starts with the two instances that the first left waiting.
    for (const Case c : {Case{"seconds given", 0.3f, 0.3f},
                         Case{"the particles' emission", EffectPool::PARTICLES_DURATION, 0.5f}})
    {
        Engine::SceneObject* a = Pool().Spawn("Puff", {0, 0, 0}, c.lifetime);
        Engine::SceneObject* b = Pool().Spawn("Puff", {1, 0, 0}, c.lifetime);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_NE(a, b) << c.name;
        EXPECT_EQ(Pool().ShowingCount(), 2u) << c.name;
        // Checks both sides of the end: for 0.3 s, 13 frames reach 0.26 s with both still shown,
        // and 3 more reach 0.32 s with both hidden.
        Run(c.shownFor - 2 * DT);
        EXPECT_TRUE(a->ActiveInHierarchy() && b->ActiveInHierarchy()) << c.name;
        Run(3 * DT);
        EXPECT_FALSE(a->ActiveInHierarchy() || b->ActiveInHierarchy()) << c.name;
        EXPECT_EQ(Pool().WaitingCount(), 2u) << c.name;
    }
}

TEST_F(EffectPoolTest, PreparedInstancesWaitHiddenAndServeAsManySpawnsAtOnce)
{
    Pool().Prepare("Puff", 3);
    EXPECT_EQ(Pool().WaitingCount(), 3u);
    EXPECT_EQ(Pool().ShowingCount(), 0u);
    // Counted after the preparation, so any instance built by a later spawn would raise it.
    const std::size_t objects = scene.ObjectCount();
    std::vector<Engine::SceneObject*> shown;
    for (int i = 0; i < 3; ++i)
    {
        shown.push_back(Pool().Spawn("Puff", {static_cast<float>(i), 0, 0}, 1.0f));
        EXPECT_TRUE(shown.back()->ActiveInHierarchy());
    }
    EXPECT_EQ(scene.ObjectCount(), objects) << "the prepared instances are shown, none is built";
    // All three instances are showing by now, and they still count towards the two asked for. An
    // unknown template adds nothing either.
    Pool().Prepare("Puff", 2);
    Pool().Prepare("NoSuchEffect", 2);
    EXPECT_EQ(scene.ObjectCount(), objects) << "three exist already";
}

TEST_F(EffectPoolTest, AReturnedEffectHidesAtOnceAndOneLostWithItsParentIsBuiltAgain)
{
    Engine::SceneObject& holder = scene.CreateObject("Holder");
    // A Ref turns empty when its object is destroyed, so it can be tested afterwards, where a
    // plain pointer would dangle.
    const Engine::Ref<Engine::SceneObject> underHolder(
        Pool().Spawn("Puff", {0, 0, 0}, Engine::Math::Identity(), &holder.GetTransform(), 5.0f));
    ASSERT_TRUE(underHolder);
    EXPECT_EQ(underHolder->GetTransform().Parent(), &holder.GetTransform());
    scene.Destroy(holder);
    Run(DT);
    EXPECT_FALSE(underHolder) << "it goes with its parent";
    // After one more frame the pool must have dropped the lost instance from its count too.
    Run(DT);
    EXPECT_EQ(Pool().ShowingCount(), 0u);

    Engine::SceneObject* forever = Pool().Spawn("Puff", {0, 0, 0}, EffectPool::UNTIL_RETURNED);
    ASSERT_NE(forever, nullptr);
    EXPECT_NE(forever, underHolder.Get());
    // Ten seconds are 500 frames, far beyond the particles' 0.5 s, so only Return can end this
    // showing.
    Run(10.0f);
    EXPECT_TRUE(forever->ActiveInHierarchy());
    Pool().Return(*forever);
    EXPECT_FALSE(forever->ActiveInHierarchy());
    // The returned instance is the one handed out next, while a template that does not exist gives
    // null.
    EXPECT_EQ(Pool().Spawn("Puff", {0, 0, 0}, 1.0f), forever);
    EXPECT_EQ(Pool().Spawn("NoSuchEffect", {0, 0, 0}, 1.0f), nullptr);
}

} // namespace
} // namespace Tarvik::Common::Testing
