#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine
{

namespace
{
constexpr std::size_t FIXED_UPDATE_PHASE = 0;
constexpr std::size_t UPDATE_PHASE = 1;
constexpr std::size_t LATE_UPDATE_PHASE = 2;

void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out)
{
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
    {
        CollectSubtree(child->GetSceneObject(), out);
    }
}
} // namespace

Scene::Scene() : scheduler(time) {}

Scene::~Scene()
{
    DestroyAllObjects();
}

void Scene::DestroyAllObjects()
{
    for (SceneObject* root : RootObjects())
    {
        DestroyNow(*root);
    }
    scheduler.StopAll();
    objects.clear();
    destroyRequests.clear();
    componentDestroyRequests.clear();
    components.clear();
    for (auto& list : phaseLists)
    {
        list.clear();
    }
    std::fill(std::begin(phaseHoles), std::end(phaseHoles), std::size_t{0});
    pendingStarts.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent)
{
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextObjectId++));
    SceneObject& object = *objects.back();
    if (parent)
    {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

SceneObject& Scene::Instantiate(std::string_view templateName, Transform* parent)
{
    return Build(templateName, parent, nullptr, nullptr);
}

SceneObject& Scene::Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                                Transform* parent)
{
    return Build(templateName, parent, &position, &rotation);
}

SceneObject& Scene::InstantiateAt(std::string_view templateName, const Vec3& position, Transform* parent)
{
    return Build(templateName, parent, &position, nullptr);
}

SceneObject& Scene::Build(std::string_view templateName, Transform* parent, const Vec3* position,
                          const Quat* rotation)
{
    const auto& builder = templates.Get(templateName);
    ++buildDepth;
    SceneObject& root = CreateObject(std::string(templateName), parent);
    try
    {
        builder(root);
        // A pose given by the caller wins over the template's own.
        if (position)
        {
            root.GetTransform().SetPosition(*position);
        }
        if (rotation)
        {
            root.GetTransform().SetRotation(*rotation);
        }
    }
    catch (...)
    {
        --buildDepth;
        DestroyNow(root);
        throw;
    }
    --buildDepth;
    if (!Building())
    {
        Awaken(root);
    }
    return root;
}

std::vector<SceneObject*> Scene::TakeSubtreeList()
{
    if (spareSubtreeLists.empty())
    {
        return {};
    }
    std::vector<SceneObject*> list = std::move(spareSubtreeLists.back());
    spareSubtreeLists.pop_back();
    return list;
}

void Scene::GiveBackSubtreeList(std::vector<SceneObject*> list)
{
    // Cleared here, so a list taken again always starts empty.
    list.clear();
    spareSubtreeLists.push_back(std::move(list));
}

void Scene::Awaken(SceneObject& root)
{
    std::vector<SceneObject*> subtree = TakeSubtreeList();
    CollectSubtree(root, subtree);
    for (SceneObject* object : subtree)
    {
        if (!object->ActiveInHierarchy() || object->IsDestroyRequested())
        {
            continue;
        }
        auto& list = object->components;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            Component& c = *list[i];
            if (c.awoken || c.destroyRequested)
            {
                continue;
            }
            c.awoken = true;
            c.Awake();
            if (c.enabled && !c.runningEnabled && object->ActiveInHierarchy())
            {
                c.CallEnable();
            }
        }
    }
    GiveBackSubtreeList(std::move(subtree));
}

void Scene::RegisterComponent(Component& component)
{
    component.registryIndex = components.size();
    component.creationOrder = nextCreationOrder++;
    components.push_back(&component);
}

void Scene::UnregisterComponent(Component& component)
{
    if (component.registryIndex < components.size() && components[component.registryIndex] == &component)
    {
        components[component.registryIndex] = nullptr;
        componentsRemoved = true;
    }
    LeavePhases(component);
}

bool Scene::NothingToDoIn(const Component& component, std::size_t phase)
{
    static constexpr bool Component::*SKIPS[] = {&Component::skipFixedUpdate, &Component::skipUpdate,
                                                 &Component::skipLateUpdate};
    return component.*SKIPS[phase];
}

void Scene::JoinPhases(Component& component)
{
    for (std::size_t phase = 0; phase < std::size(phaseLists); ++phase)
    {
        if (NothingToDoIn(component, phase) || component.phaseIndex[phase] != Component::NOT_LISTED)
        {
            continue;
        }
        CompactPhase(phase);
        auto& list = phaseLists[phase];
        const auto at = std::lower_bound(list.begin(), list.end(), component.creationOrder,
                                         [](const Component* c, std::uint64_t order)
                                         { return c->creationOrder < order; });
        const std::size_t slot = static_cast<std::size_t>(at - list.begin());
        list.insert(at, &component);
        for (std::size_t i = slot; i < list.size(); ++i)
        {
            list[i]->phaseIndex[phase] = i;
        }
        // A component joining behind the one being called waits for the next run, as it would have
        // been passed already; one joining ahead of it is called in this run.
        if (phaseRunning[phase] && component.creationOrder < phaseCalledOrders[phase])
        {
            ++phaseCursors[phase];
        }
    }
}

void Scene::LeavePhases(Component& component)
{
    for (std::size_t phase = 0; phase < std::size(phaseLists); ++phase)
    {
        LeavePhase(component, phase);
    }
}

void Scene::LeavePhase(Component& component, std::size_t phase)
{
    const std::size_t slot = component.phaseIndex[phase];
    if (slot == Component::NOT_LISTED)
    {
        return;
    }
    // A hole, closed by the next CompactPhase: many components leaving at once cost one sweep.
    component.phaseIndex[phase] = Component::NOT_LISTED;
    phaseLists[phase][slot] = nullptr;
    ++phaseHoles[phase];
}

void Scene::CompactPhase(std::size_t phase)
{
    if (phaseHoles[phase] == 0)
    {
        return;
    }
    auto& list = phaseLists[phase];
    std::ptrdiff_t& cursor = phaseCursors[phase];
    std::ptrdiff_t cursorAfter = -1;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (Component* c = list[i])
        {
            c->phaseIndex[phase] = kept;
            list[kept++] = c;
        }
        // The cursor ends on the last component kept at or before it, so the run goes on with the next.
        if (static_cast<std::ptrdiff_t>(i) == cursor)
        {
            cursorAfter = static_cast<std::ptrdiff_t>(kept) - 1;
        }
    }
    list.resize(kept);
    if (phaseRunning[phase])
    {
        cursor = cursorAfter;
    }
    phaseHoles[phase] = 0;
}

void Scene::Destroy(SceneObject& object, float delay)
{
    if (object.IsDestroyRequested())
    {
        return;
    }
    destroyRequests.push_back(
        {&object, object.LifetimeToken(), time.TimeSinceStart() + std::max(0.0f, delay)});
}

void Scene::Destroy(Component& component)
{
    if (!component.destroyRequested)
    {
        component.destroyRequested = true;
        componentDestroyRequests.push_back(&component);
    }
}

void Scene::AddSystem(ISceneSystem& system)
{
    systems.push_back(&system);
}

void Scene::RemoveSystem(ISceneSystem& system)
{
    systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

void Scene::CallStarts()
{
    // Start may enable further components; they join the list and start in the same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i)
    {
        Component* c = pendingStarts[i];
        if (c && !c->started && c->IsActiveAndEnabled())
        {
            c->started = true;
            c->Start();
        }
    }
    pendingStarts.clear();
}

void Scene::RunPhase(std::size_t phase)
{
    static constexpr void (Component::*CALLS[])() = {&Component::FixedUpdate, &Component::Update,
                                                     &Component::LateUpdate};
    const auto& list = phaseLists[phase];
    // The list holds only running components (and holes left by those gone); those joining meanwhile
    // move the cursor with them (JoinPhases), and one created meanwhile has not started, so it is not
    // called.
    phaseRunning[phase] = true;
    std::ptrdiff_t& cursor = phaseCursors[phase];
    for (cursor = 0; cursor < static_cast<std::ptrdiff_t>(list.size()); ++cursor)
    {
        Component* c = list[static_cast<std::size_t>(cursor)];
        if (!c || !c->started || !c->IsActiveAndEnabled())
        {
            continue;
        }
        phaseCalledOrders[phase] = c->creationOrder;
        (c->*CALLS[phase])();
        // Only the base version sets the mark, and it does nothing else, so c is still at the cursor.
        if (NothingToDoIn(*c, phase))
        {
            LeavePhase(*c, phase);
        }
    }
    phaseRunning[phase] = false;
    CompactPhase(phase);
}

void Scene::PhysicsStep()
{
    time.inPhysicsStep = true;
    time.fixedTime += time.fixedDeltaTime;
    ++time.physicsStepCount;
    RunPhase(FIXED_UPDATE_PHASE);
    for (ISceneSystem* system : systems)
    {
        system->PhysicsStep(time.fixedDeltaTime);
    }
    scheduler.ResumeAfterPhysicsStep();
    time.inPhysicsStep = false;
}

void Scene::Frame(float realDeltaSeconds)
{
    // 1. Clock.
    ++time.frameCount;
    const float real = std::max(0.0f, realDeltaSeconds);
    time.unscaledDeltaTime = real;
    time.unscaledTime += real;
    time.deltaTime = std::min(real, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    time.accumulator += time.deltaTime;

    // 2-4. Starts, then the physics steps that are due.
    CallStarts();
    constexpr double tolerance = 1e-7;
    while (time.accumulator + tolerance >= time.fixedDeltaTime)
    {
        time.accumulator -= time.fixedDeltaTime;
        PhysicsStep();
    }
    time.accumulator = std::max(0.0, time.accumulator);
    CallStarts();

    // 5. Update.
    RunPhase(UPDATE_PHASE);

    // 6. Services, then routines and tasks.
    for (ISceneSystem* system : systems)
    {
        system->FramePump();
    }
    scheduler.ResumeFrameWaits();

    // 7. LateUpdate (components created this frame wait for their Start).
    RunPhase(LATE_UPDATE_PHASE);

    // 8. Render.
    for (ISceneSystem* system : systems)
    {
        system->Render();
    }

    // 9. Destroys.
    ProcessDestroys(false);
}

void Scene::ProcessDestroys(bool all)
{
    // A destroy callback may request more destroys; they are handled in the same pass.
    for (std::size_t i = 0; i < componentDestroyRequests.size(); ++i)
    {
        DestroyComponentNow(*componentDestroyRequests[i]);
    }
    componentDestroyRequests.clear();

    // The requests not yet due are kept in place, in order: the list keeps its storage from frame to frame.
    // Requests made by destroy callbacks land at the end and are looked at in this same pass.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < destroyRequests.size(); ++i)
    {
        DestroyRequest request = std::move(destroyRequests[i]);
        if (!request.life->alive)
        {
            continue;
        }
        if (all || request.at <= time.TimeSinceStart() + TIME_TOLERANCE)
        {
            DestroyNow(*request.object);
        }
        else
        {
            destroyRequests[kept++] = std::move(request);
        }
    }
    destroyRequests.resize(kept);

    if (componentsRemoved)
    {
        components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
        for (std::size_t i = 0; i < components.size(); ++i)
        {
            components[i]->registryIndex = i;
        }
        componentsRemoved = false;
    }
}

void Scene::DestroyComponentNow(Component& component)
{
    SceneObject& owner = component.GetSceneObject();
    component.destroyRequested = true;
    if (component.runningEnabled)
    {
        component.CallDisable();
    }
    scheduler.StopOwnedBy(&component);
    if (component.awoken)
    {
        component.OnDestroy();
    }
    component.lifetime->alive = false;
    UnregisterComponent(component);
    std::replace(pendingStarts.begin(), pendingStarts.end(), &component, static_cast<Component*>(nullptr));
    auto& list = owner.components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
               list.end());
}

void Scene::DestroyNow(SceneObject& root)
{
    std::vector<SceneObject*> subtree = TakeSubtreeList();
    CollectSubtree(root, subtree);
    for (SceneObject* object : subtree)
    {
        object->flags.destroyRequested = true;
    }
    // Everything is disabled before anything is destroyed, so OnDestroy never sees a half-live tree.
    for (SceneObject* object : subtree)
    {
        for (std::size_t i = 0; i < object->components.size(); ++i)
        {
            Component& c = *object->components[i];
            if (c.runningEnabled)
            {
                c.CallDisable();
            }
        }
    }
    for (SceneObject* object : subtree)
    {
        for (std::size_t i = 0; i < object->components.size(); ++i)
        {
            Component& c = *object->components[i];
            scheduler.StopOwnedBy(&c);
            if (c.awoken && !c.destroyRequested)
            {
                c.destroyRequested = true;
                c.OnDestroy();
            }
            c.destroyRequested = true;
            c.lifetime->alive = false;
        }
    }
    root.GetTransform().SetParent(nullptr, true);
    for (SceneObject* object : subtree)
    {
        for (const auto& c : object->components)
        {
            UnregisterComponent(*c);
            std::replace(pendingStarts.begin(), pendingStarts.end(), c.get(),
                         static_cast<Component*>(nullptr));
        }
        object->lifetime->alive = false;
    }
    componentsRemoved = true;
    // Children first, so that no transform outlives the parent it points to; once all are unlinked the
    // order they go in no longer matters, and they leave the object list in one sweep.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    {
        (*it)->GetTransform().SetParent(nullptr, false);
    }
    RemoveObjects(subtree);
    GiveBackSubtreeList(std::move(subtree));
}

void Scene::RemoveObjects(const std::vector<SceneObject*>& gone)
{
    // The object list stays in creation order, which is the order of the ids, so the gone ones are found
    // by their ids in one sweep, however many there are.
    std::vector<SceneObject*>& byId = goneById;
    byId.assign(gone.begin(), gone.end());
    std::sort(byId.begin(), byId.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->Id() < b->Id(); });
    auto write = std::lower_bound(objects.begin(), objects.end(), byId.front()->Id(),
                                  [](const std::unique_ptr<SceneObject>& o, std::uint32_t id)
                                  { return o->Id() < id; });
    std::size_t next = 0;
    for (auto read = write; read != objects.end(); ++read)
    {
        if (next < byId.size() && read->get() == byId[next])
        {
            ++next;
            static_cast<void>(read->release()); // deleted below
        }
        else
        {
            *write++ = std::move(*read);
        }
    }
    objects.erase(write, objects.end());
    byId.clear();
    // Children first, as they have always gone.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
    {
        delete *it;
    }
}

void Scene::SendApplicationPause(bool paused)
{
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (Component* c = components[i]; c && c->IsActiveAndEnabled())
        {
            c->OnApplicationPause(paused);
        }
    }
}

std::vector<SceneObject*> Scene::RootObjects() const
{
    std::vector<SceneObject*> roots;
    for (const auto& object : objects)
    {
        if (!object->GetTransform().Parent())
        {
            roots.push_back(object.get());
        }
    }
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& object : objects)
    {
        if (!object->GetTransform().Parent() && object->Name() == head)
        {
            if (slash == std::string_view::npos)
            {
                return object.get();
            }
            if (Transform* found = object->GetTransform().Find(path.substr(slash + 1)))
            {
                return &found->GetSceneObject();
            }
        }
    }
    return nullptr;
}

} // namespace Engine
