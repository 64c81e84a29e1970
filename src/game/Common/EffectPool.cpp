/*
 * Moves effect instances between two places: the list on show and the shelf of hidden ones for
 * their template. Both Spawn overloads go through Show, which takes an instance from the shelf or
 * has Build make one, then records when it is due. Update and Return end a showing through Hide,
 * which puts the instance back on its shelf. An instance whose object was destroyed is dropped
 * instead of being used again.
 */
#include "game/Common/EffectPool.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"

#include <vector>

namespace Tarvik::Common
{

EffectPool& EffectPool::Of(Engine::Scene& scene)
{
    if (EffectPool* pool = scene.GetService<EffectPool>())
    {
        return *pool;
    }
    Engine::SceneObject& object = scene.CreateObject("EffectPool");
    auto& pool = object.AddComponent<EffectPool>();
    scene.SetService<EffectPool>(&pool);
    return pool;
}

Engine::SceneObject* EffectPool::Spawn(std::string_view templateName, const Engine::Vec3& position,
                                       float lifetime)
{
    return Show(templateName, position, nullptr, nullptr, lifetime);
}

Engine::SceneObject* EffectPool::Spawn(std::string_view templateName, const Engine::Vec3& position,
                                       const Engine::Quat& rotation, Engine::Transform* parent,
                                       float lifetime)
{
    return Show(templateName, position, &rotation, parent, lifetime);
}

Engine::SceneObject* EffectPool::Show(std::string_view templateName, const Engine::Vec3& position,
                                      const Engine::Quat* rotation, Engine::Transform* parent, float lifetime)
{
    Engine::Scene& scene = GetScene();
    // Checked before ShelfOf, so an unknown name leaves no empty shelf behind.
    if (!scene.GetTemplates().Has(templateName))
    {
        return nullptr;
    }
    Engine::Transform* holder = parent ? parent : &GetTransform();
    const std::size_t shelf = ShelfOf(templateName);
    // ShelfOf may grow the shelves and move them in memory, so this reference is taken only after
    // that call.
    std::vector<Instance>& waiting = shelves[shelf].waiting;
    // An instance whose parent went away went with it: those are dropped here.
    std::erase_if(waiting, [](const Instance& instance) { return !instance.object; });
    Instance instance;
    if (waiting.empty())
    {
        instance = Build(templateName, position, *holder);
    }
    else
    {
        instance = std::move(waiting.back());
        waiting.pop_back();
        // Reset to what a new instance would be: placed, turned as authored, its old particles gone and
        // its effects started again as they start when built.
        Engine::SceneObject& object = *instance.object;
        Engine::Transform& transform = object.GetTransform();
        if (transform.Parent() != holder)
        {
            transform.SetParent(holder);
        }
        // A local rotation counts from the parent, so it is set after the parent; it also clears
        // the turn that an earlier spawn gave.
        transform.SetLocalRotation(instance.authoredRotation);
        transform.SetPosition(position);
        for (Engine::ParticleEffect* particles : instance.particles)
        {
            particles->Stop(true);
            if (particles->Settings().playOnAwake)
            {
                particles->Play();
            }
        }
        // Activated last, so the instance is not shown at the place where it was hidden.
        object.SetActive(true);
    }
    // A given rotation is in world space and replaces the authored one, on new and reused
    // instances alike.
    if (rotation)
    {
        instance.object->GetTransform().SetRotation(*rotation);
    }
    // An instance without particle effects gets 0 seconds and is hidden by the next Update. With a
    // first effect of 1.5 seconds, a spawn at scene time 10 is due at 11.5; UNTIL_RETURNED gives
    // an infinite due time, which Update never reaches.
    if (lifetime == PARTICLES_DURATION)
    {
        lifetime = instance.particles.empty() ? 0.0f : instance.particles.front()->Settings().duration;
    }
    // Read before the instance is moved into the list.
    Engine::SceneObject* shown = instance.object.Get();
    showing.push_back({std::move(instance), shelf, GetTime().TimeSinceStart() + lifetime});
    return shown;
}

void EffectPool::Prepare(std::string_view templateName, std::size_t count)
{
    if (!GetScene().GetTemplates().Has(templateName))
    {
        return;
    }
    const std::size_t shelf = ShelfOf(templateName);
    std::size_t built = shelves[shelf].waiting.size();
    for (const Showing& entry : showing)
    {
        built += entry.shelf == shelf ? 1 : 0;
    }
    // With 5 asked for, 2 hidden and 1 on show, the loop starts at 3 and builds 2.
    for (; built < count; ++built)
    {
        Instance instance = Build(templateName, GetTransform().Position(), GetTransform());
        instance.object->SetActive(false);
        shelves[shelf].waiting.push_back(std::move(instance));
    }
}

EffectPool::Instance EffectPool::Build(std::string_view templateName, const Engine::Vec3& position,
                                       Engine::Transform& holder)
{
    Engine::SceneObject& object = GetScene().InstantiateAt(templateName, position, &holder);
    Instance instance;
    instance.object = object;
    // Read before Show applies a spawn's own rotation; read later, it would make reused instances
    // keep that turn.
    instance.authoredRotation = object.GetTransform().LocalRotation();
    instance.particles = object.GetComponentsInChildren<Engine::ParticleEffect>(true);
    return instance;
}

// Finds the instance by the object's address among those on show, so a second call for the same
// showing returns false. Once the object has been spawned again, an old pointer to it would end
// the new showing.
bool EffectPool::Return(Engine::SceneObject& effect)
{
    for (std::size_t i = 0; i < showing.size(); ++i)
    {
        if (showing[i].instance.object.Get() == &effect)
        {
            Hide(i);
            return true;
        }
    }
    return false;
}

std::size_t EffectPool::WaitingCount() const
{
    std::size_t count = 0;
    for (const Shelf& shelf : shelves)
    {
        count += shelf.waiting.size();
    }
    return count;
}

void EffectPool::Update()
{
    const double now = GetTime().TimeSinceStart();
    // Runs from the back because Hide fills the gap with the last entry: hiding entry 1 of 3 moves
    // entry 2 there, which this pass has already looked at.
    for (std::size_t i = showing.size(); i-- > 0;)
    {
        if (!showing[i].instance.object || showing[i].due <= now + Engine::TIME_TOLERANCE)
        {
            Hide(i);
        }
    }
}

void EffectPool::OnDestroy()
{
    // Clears the service only if it is this pool, so the registration of another one stays.
    if (GetScene().GetService<EffectPool>() == this)
    {
        GetScene().SetService<EffectPool>(nullptr);
    }
}

// Shelves are only ever appended, so the index kept in a Showing stays valid.
std::size_t EffectPool::ShelfOf(std::string_view templateName)
{
    for (std::size_t i = 0; i < shelves.size(); ++i)
    {
        if (shelves[i].templateName == templateName)
        {
            return i;
        }
    }
    shelves.push_back({std::string(templateName), {}});
    return shelves.size() - 1;
}

void EffectPool::Hide(std::size_t index)
{
    Showing entry = std::move(showing[index]);
    // The last entry needs no move, and moving it onto itself is avoided.
    if (index + 1 < showing.size())
    {
        showing[index] = std::move(showing.back());
    }
    showing.pop_back();
    // An object already marked for destruction must not go back on the shelf, where a later spawn
    // would pick it up.
    if (Engine::SceneObject* object = entry.instance.object.Get(); object && !object->IsDestroyRequested())
    {
        object->SetActive(false);
        shelves[entry.shelf].waiting.push_back(std::move(entry.instance));
    }
}

} // namespace Tarvik::Common
