#pragma once
// Short-lived effects (puffs, bursts, blasts) shown again and again through a match: each template's
// instances are kept once their time is over, hidden, and shown again for the next spawn of the same
// template, so that a jump or a fall-out does not build and destroy a whole object each time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class ParticleEffect;
class Scene;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tarvik::Common
{

/// The scene's pool of effects; one per scene, made by Of on first use.
class EffectPool : public Engine::Component
{
public:
    /// A lifetime that lasts as long as the emission of the instance's first particle effect (depth first).
    static constexpr float PARTICLES_DURATION = -1.0f;
    /// A lifetime that lasts until Return.
    static constexpr float UNTIL_RETURNED = std::numeric_limits<float>::infinity();

    /// The scene's pool, created (on an object of its own) the first time it is asked for.
    static EffectPool& Of(Engine::Scene& scene);

    /// Shows an instance of templateName at a world position, turned as the template is authored, for
    /// lifetime seconds of scaled time (or PARTICLES_DURATION, UNTIL_RETURNED); null when there is no
    /// such template.
    Engine::SceneObject* Spawn(std::string_view templateName, const Engine::Vec3& position, float lifetime);
    /// The same at a world pose, under parent (null: under the pool's object). An instance whose parent is
    /// destroyed goes with it.
    Engine::SceneObject* Spawn(std::string_view templateName, const Engine::Vec3& position,
                               const Engine::Quat& rotation, Engine::Transform* parent, float lifetime);
    /// Builds hidden instances of templateName until it has count of them, shown or not, so that as many
    /// spawns at once build none (nothing when there is no such template).
    void Prepare(std::string_view templateName, std::size_t count);
    /// Hides one instance of this pool before its time is over; false (and nothing done) for an object
    /// that is not one of its instances on show.
    bool Return(Engine::SceneObject& effect);

    /// Instances of every template now showing.
    std::size_t ShowingCount() const { return showing.size(); }
    /// Instances of every template hidden, waiting for a spawn.
    std::size_t WaitingCount() const;

protected:
    /// Hides the instances whose time is over.
    void Update() override;
    /// Lets the scene make a new pool once this one is gone.
    void OnDestroy() override;

private:
    /// One instance, with its particle effects found once.
    struct Instance
    {
        Engine::Ref<Engine::SceneObject> object;
        std::vector<Engine::ParticleEffect*> particles;
        Engine::Quat authoredRotation{1, 0, 0, 0}; ///< local rotation as built from the template
    };
    /// The hidden instances of one template.
    struct Shelf
    {
        std::string templateName;
        std::vector<Instance> waiting;
    };
    /// An instance on show, until `due` (scene time, seconds).
    struct Showing
    {
        Instance instance;
        std::size_t shelf = 0;
        double due = 0;
    };

    Engine::SceneObject* Show(std::string_view templateName, const Engine::Vec3& position,
                              const Engine::Quat* rotation, Engine::Transform* parent, float lifetime);
    std::size_t ShelfOf(std::string_view templateName);
    Instance Build(std::string_view templateName, const Engine::Vec3& position, Engine::Transform& holder);
    void Hide(std::size_t index);

    std::vector<Shelf> shelves;
    std::vector<Showing> showing;
};

} // namespace Tarvik::Common
