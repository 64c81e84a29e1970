#pragma once
// The pose of a scene object: local position, rotation and scale relative to its parent, and the
// world pose derived from them. Space: x right, y up, z forward; angles in degrees.

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{

class SceneObject;
class Transform;

/// Something that mirrors the poses of some transforms (the physics world) and wants to hear which
/// of them changed instead of looking at every one.
class IPoseWatcher
{
public:
    /// The transform's world pose may have changed. Told once; WatchPose again to hear of the next.
    virtual void PoseChanged(Transform& transform) = 0;

protected:
    ~IPoseWatcher() = default;
};

/// Which frame a rotation or translation is expressed in.
enum class Space
{
    Self,  ///< the transform's own axes
    World, ///< the world axes
};

/// Position, rotation and scale of one scene object in its parent's frame.
class Transform
{
public:
    explicit Transform(SceneObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    /// The scene object this transform belongs to.
    SceneObject& GetSceneObject() const { return owner; }
    /// Liveness of the owning object (for weak handles).
    std::shared_ptr<const Lifetime> LifetimeToken() const;

    // World pose --------------------------------------------------------------------------------
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    /// World Euler angles in degrees, each 0..360.
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    /// World scale (approximate under rotated non-uniform parents).
    Vec3 LossyScale() const;

    // Local pose --------------------------------------------------------------------------------
    const Vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vec3& position);
    const Quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& rotation);
    const Vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& scale);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // Axes --------------------------------------------------------------------------------------
    /// World z axis of this transform.
    Vec3 Forward() const;
    /// World x axis of this transform.
    Vec3 Right() const;
    /// World y axis of this transform.
    Vec3 Up() const;

    // Motion ------------------------------------------------------------------------------------
    /// Turns by degrees about an axis given in the chosen space.
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    /// Turns by Euler angles (z, then x, then y) in the chosen space.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    /// Moves by a translation given in the chosen space.
    void Translate(const Vec3& translation, Space space = Space::Self);
    /// Turns so that forward points at the world position and up is as close to worldUp as possible.
    void LookAt(const Vec3& worldPosition, const Vec3& worldUp = Vec3(0, 1, 0));
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Conversions -------------------------------------------------------------------------------
    Vec3 TransformPoint(const Vec3& localPoint) const;
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    /// Rotates a direction (no scale).
    Vec3 TransformDirection(const Vec3& localDirection) const;
    Vec3 InverseTransformDirection(const Vec3& worldDirection) const;
    /// Rotates and scales a vector (no translation).
    Vec3 TransformVector(const Vec3& localVector) const;
    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;

    // Hierarchy ---------------------------------------------------------------------------------
    Transform* Parent() const { return parent; }
    /// Re-parents (null = scene root). With worldPositionStays the world pose is kept, otherwise
    /// the local pose is kept. A parent inside this transform's own subtree is refused
    /// (std::invalid_argument).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// The child at index (std::out_of_range outside 0..ChildCount()-1).
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    /// A descendant by name or slash-separated path of names ("Body/Wheel"), or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// True when this is other or lies below it.
    bool IsChildOf(const Transform& other) const;
    /// The topmost ancestor (this when it has no parent).
    Transform& Root();

    /// Grows whenever the world pose of this transform may have changed (its own or an ancestor's
    /// change); systems that mirror poses (physics, rendering) compare it with the value they saw.
    std::uint64_t ChangeStamp() const;
    /// Tells the watcher of the next change of the world pose (its own or an ancestor's), once;
    /// null stops watching.
    void WatchPose(IPoseWatcher* watcher);
    /// Tells the waiting watcher, if any, that its object changed in a way it mirrors besides the pose
    /// (its layer), as a change of the pose would; the stamp does not grow.
    void TellWatcher();

private:
    void Turn(const Quat& turn, Space space);
    /// The local position that puts this transform at the world position under its parent.
    Vec3 LocalPositionFor(const Vec3& position) const;
    /// The local rotation (before SetLocalRotation's normalising) that gives the world rotation.
    Quat LocalRotationFor(const Quat& rotation) const;
    /// Marks the world pose out of date; movedOnly says the change was a new local position alone.
    void MarkChanged(bool movedOnly = false);
    /// Takes this transform and its ancestors out of the marked state (see `marked`).
    void Unmark() const;
    void DetachFromParent();

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    mutable Mat4 localToWorld{1};
    mutable Mat4 worldToLocal{1};
    mutable Quat worldRotation{1, 0, 0, 0};
    /// localToWorld and worldRotation are out of date: set by every change of this pose or an ancestor's.
    mutable bool worldDirty = true;
    /// worldToLocal is out of date: set with worldDirty, cleared when the inverse is next taken.
    mutable bool inverseDirty = true;
    /// What changed since localToWorld was last computed is the local position alone (no ancestor moved,
    /// nothing turned or scaled): only its translation column needs computing again.
    mutable bool onlyMoved = false;
    /// The stamp has not been renewed since the last change: the next read takes a new one.
    mutable bool stampStale = false;
    /// This transform and all below it are dirty, have stale stamps and no waiting watcher, so a change
    /// above has nothing left to do here. Anything that clears one of those on a transform (a read of
    /// its matrix or stamp, a watcher armed, a child added) clears this up the chain of its ancestors.
    mutable bool marked = false;
    mutable std::uint64_t changeStamp = 0;
    IPoseWatcher* poseWatcher = nullptr;

    friend class SceneObject;
    friend class Scene;
};

} // namespace Engine
