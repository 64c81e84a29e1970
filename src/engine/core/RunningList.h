#pragma once
// A list of the components of one kind that are running (between their OnEnable and their OnDisable), so
// that a system can visit them without searching the scene. Each scene keeps one list per kind
// (Scene::Running<T>()).

#include <algorithm>
#include <vector>

namespace Engine
{

/// The running components of kind T of one scene, in the order they joined.
template <typename T> class RunningList
{
public:
    /// The running components.
    const std::vector<T*>& All() const { return list; }
    /// Called from the component's OnEnable.
    void Join(T* component) { list.push_back(component); }
    /// Called from the component's OnDisable and destructor; leaving twice is harmless.
    void Leave(T* component) { list.erase(std::remove(list.begin(), list.end(), component), list.end()); }

private:
    std::vector<T*> list;
};

} // namespace Engine
