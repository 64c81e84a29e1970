/*
 * Fills the field by drawing random candidate spots and instantiating the configured template on
 * each, then keeps a list that pairs the jump collider with a handle to its trampoline. Generation
 * appends to that list and does not clear it, so replacing the set means disposing first. The
 * resets, lookups and bounds test walk the same list and skip entries whose trampoline is gone.
 */
#include "game/Core/Trampolines/FieldTrampolines.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Common/ListExtensions.h"
#include "game/Configuration/TrampolinesConfig.h"
#include "game/Core/Trampolines/ColliderBounds.h"
#include "game/Core/Trampolines/Trampoline.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace Tarvik::Core
{

FieldTrampolines::FieldTrampolines(Engine::Scene& scene, const Configuration::TrampolinesConfig& config,
                                   float fieldHeight)
    : scene(scene), config(config), fieldHeight(fieldHeight)
{
}

void FieldTrampolines::GenerateTrampolines()
{
    const auto& positions = config.TrampolinePositions();
    const auto candidates = static_cast<std::int32_t>(positions.size());
    // Spots are distinct, so the count cannot exceed the candidates: 5 candidates with a maximum
    // of 3 give 3, while 2 candidates with the same maximum give 2.
    const std::int32_t count = std::min(candidates, config.MaxTrampolinesAmount());
    // The spots are drawn even when the template is missing, so that a data fault does not shift the
    // random draws that follow.
    const std::vector<std::int32_t> drawn = Common::ListExtensions::GetRandomElements(candidates, count);
    // Returning before the template check means a field configured without trampolines logs no
    // error.
    if (drawn.empty())
    {
        return;
    }
    const std::string& prefab = config.TrampolinePrefab();
    if (!scene.GetTemplates().Has(prefab))
    {
        spdlog::error("[Field] No trampoline template named '{}'; the field has no trampolines", prefab);
        return;
    }
    for (const std::int32_t index : drawn)
    {
        const auto& spot = positions[static_cast<std::size_t>(index)];
        // Only x and z come from the spot; the height is the field's, and the angle turns the
        // object about the vertical axis.
        Engine::SceneObject& object =
            scene.Instantiate(prefab, Engine::Vec3(spot.position.x, fieldHeight, spot.position.z),
                              Engine::Math::Euler(Engine::Vec3(0.0f, spot.angle, 0.0f)));
        Trampoline* trampoline = object.GetComponent<Trampoline>();
        // The jump collider is filled in by Awake, so this test depends on Instantiate having
        // woken the component. A missing bound collider does not reject the trampoline;
        // BoundsContain just skips it.
        if (!trampoline || !trampoline->JumpCollider())
        {
            spdlog::error("[Field] Template '{}' has no Trampoline with a jump collider", prefab);
            // Destroyed here because an object left out of the list would never be reached by
            // DisposeTrampolines.
            scene.Destroy(object);
            continue;
        }
        trampolines.emplace_back(trampoline->JumpCollider(), Engine::Ref<Trampoline>(trampoline));
    }
}

void FieldTrampolines::DisposeTrampolines()
{
    for (auto& [collider, trampoline] : trampolines)
    {
        if (trampoline)
        {
            scene.Destroy(trampoline->GetSceneObject());
        }
    }
    trampolines.clear();
}

void FieldTrampolines::ResetPositions()
{
    for (Trampoline* trampoline : Trampolines())
    {
        trampoline->ResetPosition();
    }
}

void FieldTrampolines::EnablePickUps()
{
    for (Trampoline* trampoline : Trampolines())
    {
        trampoline->EnablePickUps();
    }
}

bool FieldTrampolines::Any() const
{
    return !trampolines.empty();
}

std::vector<Trampoline*> FieldTrampolines::Trampolines() const
{
    std::vector<Trampoline*> live;
    for (const auto& [collider, trampoline] : trampolines)
    {
        if (trampoline)
        {
            live.push_back(trampoline.Get());
        }
    }
    return live;
}

Trampoline* FieldTrampolines::Find(const Engine::Collider& collider) const
{
    for (const auto& [jumpCollider, trampoline] : trampolines)
    {
        // The key is compared by address and not dereferenced; the handle check turns down an
        // entry whose trampoline is gone even when the address matches.
        if (jumpCollider == &collider && trampoline)
        {
            return trampoline.Get();
        }
    }
    return nullptr;
}

bool FieldTrampolines::IsJumper(const Engine::Collider& collider) const
{
    return Find(collider) != nullptr;
}

Engine::Vec3 FieldTrampolines::GetTrampolineForward(const Engine::Collider& collider) const
{
    const Trampoline* trampoline = Find(collider);
    if (!trampoline)
    {
        throw std::invalid_argument("The collider '" + collider.GetSceneObject().Name() +
                                    "' is not the jump collider of a trampoline of the field");
    }
    return trampoline->GetTransform().Forward();
}

bool FieldTrampolines::BoundsContain(const Engine::Vec3& point) const
{
    // Straight over the list (no live copy): this runs for every car above a trampoline, every frame.
    for (const auto& [collider, handle] : trampolines)
    {
        const Trampoline* trampoline = handle.Get();
        // The box is computed at each call, so a trampoline that has sunk is tested where it is
        // now, not at its start position.
        if (trampoline && trampoline->BoundCollider() &&
            ColliderBounds::Of(*trampoline->BoundCollider()).Contains(point))
        {
            return true;
        }
    }
    return false;
}

} // namespace Tarvik::Core
