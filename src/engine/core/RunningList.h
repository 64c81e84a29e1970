#pragma once
// A list of the components of one kind that are running (between their OnEnable and their OnDisable), so
// that a system can visit them without searching the scene.

#include <algorithm>
#include <vector>

namespace Engine
{

/// The running components of kind T, of every scene, in the order they joined. One list per T.
template <typename T> class RunningList
{
public:
    /// The running components.
    static const std::vector<T*>& All() { return List(); }
    /// Called from the component's OnEnable.
    static void Join(T* component) { List().push_back(component); }
    /// Called from the component's OnDisable and destructor; leaving twice is harmless.
    static void Leave(T* component)
    {
        auto& list = List();
        list.erase(std::remove(list.begin(), list.end(), component), list.end());
    }

private:
    static std::vector<T*>& List()
    {
        static std::vector<T*> list;
        return list;
    }
};

} // namespace Engine
