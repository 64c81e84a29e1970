/*
 * Puts a ring of gloves around a car, spins it, and takes it off either for good or hidden for
 * reuse. The gloves are children of one container object, so turning or hiding the container moves
 * or hides them together. A ring returned by Hide can go into the constructor of the car's next
 * GlovesAura, which then skips the building. The settings are held by reference and must outlive
 * the object.
 */
#include "game/Core/Cars/GlovesAura.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Configuration/GlovesConfig.h"

#include <spdlog/spdlog.h>

namespace Tarvik::Core
{

GlovesAura::GlovesAura(const Configuration::GlovesConfig& glovesConfig, Engine::Transform& parent,
                       Engine::Ref<Engine::SceneObject> keptRing)
    : config(glovesConfig), degreesPerSecond(glovesConfig.GlovesRotationSpeed())
{
    // Glove count and radius are not compared here, so the caller must pass a ring built from the
    // same settings.
    if (Engine::SceneObject* kept = keptRing.Get();
        kept && !kept->IsDestroyRequested() && kept->GetTransform().Parent() == &parent)
    {
        // The gloves keep their places in the ring; only the ring's own spin is undone.
        Engine::Transform& transform = kept->GetTransform();
        transform.SetLocalPosition(config.AuraCenterPosition());
        transform.SetLocalRotation(Engine::Math::Identity());
        kept->SetActive(true);
        aurasContainer = *kept;
        return;
    }
    if (Engine::SceneObject* stale = keptRing.Get())
    {
        stale->GetScene().Destroy(*stale);
    }
    Engine::Scene& scene = parent.GetSceneObject().GetScene();
    Engine::SceneObject& container = scene.CreateObject("AurasContainer", &parent);
    container.GetTransform().SetLocalPosition(config.AuraCenterPosition());
    aurasContainer = container;
    const int count = config.GlovesCount();
    if (count <= 0)
    {
        return;
    }
    if (!scene.GetTemplates().Has(config.GlovePrefab()))
    {
        spdlog::error("The glove template '{}' is missing; the gloves ring stays empty.",
                      config.GlovePrefab());
        return;
    }
    // Whole degrees between gloves, as the ring has always been laid out (7 gloves: 51 degrees apart).
    const int step = 360 / count;
    for (int i = 0; i < count; ++i)
    {
        // The first glove sits one step before zero: 7 gloves stand at -51, 0, 51 and so on to 255
        // degrees, which leaves 54 degrees between the last and the first.
        const float angle = static_cast<float>(-step + i * step);
        const Engine::Quat turn = Engine::Math::AngleAxis(angle, Engine::Math::UP);
        Engine::SceneObject& glove = scene.Instantiate(config.GlovePrefab(), &container.GetTransform());
        glove.GetTransform().SetLocalPosition(turn * Engine::Vec3(config.GlovesAuraRadius(), 0.0f, 0.0f));
        glove.GetTransform().SetLocalRotation(turn);
    }
}

float GlovesAura::PunchForceForward() const
{
    return config.ForwardPunchForce();
}

float GlovesAura::PunchForceUp() const
{
    return config.UpPunchForce();
}

void GlovesAura::RotateGloves(float dt)
{
    if (Engine::SceneObject* container = aurasContainer.Get())
    {
        container->GetTransform().Rotate(Engine::Math::UP, dt * degreesPerSecond, Engine::Space::Self);
    }
}

Engine::Ref<Engine::SceneObject> GlovesAura::Hide()
{
    // The member ends up empty, so a later Dispose or RotateGloves on this object does nothing to
    // the ring that was handed over.
    Engine::Ref<Engine::SceneObject> ring = std::move(aurasContainer);
    aurasContainer.Reset();
    if (Engine::SceneObject* container = ring.Get())
    {
        container->SetActive(false);
    }
    return ring;
}

void GlovesAura::Dispose()
{
    if (Engine::SceneObject* container = aurasContainer.Get())
    {
        container->GetScene().Destroy(*container);
    }
    aurasContainer.Reset();
}

} // namespace Tarvik::Core
