#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

namespace
{
// One counter for every transform, so that a stamp never repeats after a re-parent.
std::uint64_t nextStamp = 0;
} // namespace

Transform::Transform(SceneObject& ownerObject) : owner(ownerObject)
{
    changeStamp = ++nextStamp;
}

Transform::~Transform()
{
    DetachFromParent();
    for (Transform* child : children)
    {
        child->parent = nullptr;
    }
}

std::shared_ptr<const Lifetime> Transform::LifetimeToken() const
{
    return owner.LifetimeToken();
}

void Transform::TellWatcher()
{
    if (poseWatcher)
    {
        IPoseWatcher* watcher = poseWatcher;
        poseWatcher = nullptr;
        watcher->PoseChanged(*this);
    }
}

std::uint64_t Transform::ChangeStamp() const
{
    // A stamp is renewed when it is next read, not at each change: it still differs from every value
    // read before the change, which is all that a reader compares.
    if (stampStale)
    {
        changeStamp = ++nextStamp;
        stampStale = false;
        Unmark();
    }
    return changeStamp;
}

void Transform::WatchPose(IPoseWatcher* watcher)
{
    poseWatcher = watcher;
    if (watcher)
    {
        Unmark();
    }
}

void Transform::Unmark() const
{
    // A transform that is not marked has no marked ancestor, so the walk stops at the first one.
    for (const Transform* t = this; t && t->marked; t = t->parent)
    {
        t->marked = false;
    }
}

void Transform::MarkChanged(bool movedOnly)
{
    // A move alone keeps the rest of a matrix that was up to date; anything else needs it all again.
    onlyMoved = movedOnly && (onlyMoved || !worldDirty);
    // Marked: everything below is dirty already, its stamps stale and no watcher waits there, so a
    // second change in a row, or a move of a parent whose children nobody looked at, walks nothing.
    if (marked)
    {
        return;
    }
    worldDirty = true;
    inverseDirty = true;
    stampStale = true;
    TellWatcher();
    for (Transform* child : children)
    {
        child->MarkChanged();
    }
    // Looked at after the walk: a watcher told on the way may have read a pose or armed itself again.
    marked =
        worldDirty && stampStale && !poseWatcher &&
        std::all_of(children.begin(), children.end(), [](const Transform* child) { return child->marked; });
}

const Mat4& Transform::LocalToWorldMatrix() const
{
    if (worldDirty && onlyMoved)
    {
        // The same sums as the full product below gives for its last column (TRS puts the position there
        // as it is), so the numbers do not depend on which way they were reached.
        const Vec4 column(localPosition, 1.0f);
        if (parent)
        {
            const Mat4& p = parent->LocalToWorldMatrix();
            localToWorld[3] = p[0] * column.x + p[1] * column.y + p[2] * column.z + p[3] * column.w;
        }
        else
        {
            localToWorld[3] = column;
        }
        worldDirty = false;
        onlyMoved = false;
        marked = false;
    }
    else if (worldDirty)
    {
        const Mat4 local = Math::TRS(localPosition, localRotation, localScale);
        if (parent)
        {
            localToWorld = parent->LocalToWorldMatrix() * local;
            worldRotation = glm::normalize(parent->Rotation() * localRotation);
        }
        else
        {
            localToWorld = local;
            worldRotation = localRotation;
        }
        worldDirty = false;
        // The parent was brought up to date above, so no ancestor stays marked.
        marked = false;
    }
    return localToWorld;
}

Mat4 Transform::WorldToLocalMatrix() const
{
    const Mat4& world = LocalToWorldMatrix();
    // Kept until the next change of this pose or an ancestor's, which sets inverseDirty with worldDirty.
    if (inverseDirty)
    {
        worldToLocal = glm::inverse(world);
        inverseDirty = false;
    }
    return worldToLocal;
}

Vec3 Transform::LocalPositionFor(const Vec3& position) const
{
    return parent ? Vec3(parent->WorldToLocalMatrix() * Vec4(position, 1.0f)) : position;
}

Quat Transform::LocalRotationFor(const Quat& rotation) const
{
    return parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
}

Vec3 Transform::Position() const
{
    return Vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& position)
{
    SetLocalPosition(LocalPositionFor(position));
}

Quat Transform::Rotation() const
{
    LocalToWorldMatrix();
    return worldRotation;
}

void Transform::SetRotation(const Quat& rotation)
{
    SetLocalRotation(LocalRotationFor(rotation));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation)
{
    // The same numbers as SetPosition then SetRotation (the parent's pose does not depend on this one),
    // with one mark for both.
    localPosition = LocalPositionFor(position);
    localRotation = glm::normalize(LocalRotationFor(rotation));
    MarkChanged();
}

Vec3 Transform::EulerAngles() const
{
    return Math::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees)
{
    SetRotation(Math::Euler(degrees));
}

Vec3 Transform::LossyScale() const
{
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetLocalPosition(const Vec3& position)
{
    localPosition = position;
    MarkChanged(true);
}

void Transform::SetLocalRotation(const Quat& rotation)
{
    localRotation = glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(const Vec3& scale)
{
    localScale = scale;
    MarkChanged();
}

Vec3 Transform::LocalEulerAngles() const
{
    return Math::EulerAngles(localRotation);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees)
{
    SetLocalRotation(Math::Euler(degrees));
}

Vec3 Transform::Forward() const
{
    return Rotation() * Math::FORWARD;
}
Vec3 Transform::Right() const
{
    return Rotation() * Math::RIGHT;
}
Vec3 Transform::Up() const
{
    return Rotation() * Math::UP;
}

void Transform::Turn(const Quat& turn, Space space)
{
    if (space == Space::Self)
    {
        SetLocalRotation(localRotation * turn);
    }
    else
    {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space)
{
    Turn(Math::AngleAxis(degrees, axis), space);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space)
{
    Turn(Math::Euler(eulerDegrees), space);
}

void Transform::Translate(const Vec3& translation, Space space)
{
    SetPosition(Position() + (space == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::LookAt(const Vec3& worldPosition, const Vec3& worldUp)
{
    const Vec3 direction = worldPosition - Position();
    if (glm::dot(direction, direction) < Math::EPSILON * Math::EPSILON)
    {
        return;
    }
    SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vec3& worldUp)
{
    LookAt(target.Position(), worldUp);
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const
{
    return Vec3(LocalToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const
{
    return Vec3(WorldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& localDirection) const
{
    return Rotation() * localDirection;
}

Vec3 Transform::InverseTransformDirection(const Vec3& worldDirection) const
{
    return glm::inverse(Rotation()) * worldDirection;
}

Vec3 Transform::TransformVector(const Vec3& localVector) const
{
    return Vec3(LocalToWorldMatrix() * Vec4(localVector, 0.0f));
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parent)
    {
        if (t == &other)
        {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->parent)
    {
        t = t->parent;
    }
    return *t;
}

void Transform::DetachFromParent()
{
    if (parent)
    {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent = nullptr;
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent)
    {
        return;
    }
    if (newParent && newParent->IsChildOf(*this))
    {
        throw std::invalid_argument("A transform cannot become a child of its own subtree.");
    }
    const Vec3 worldPosition = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    DetachFromParent();
    parent = newParent;
    if (parent)
    {
        parent->children.push_back(this);
        // An unmarked child would break the new parent's marked state.
        parent->Unmark();
    }
    if (worldPositionStays)
    {
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        worldDirty = true;
        inverseDirty = true;
        onlyMoved = false;
        SetRotation(worldRot);
        SetPosition(worldPosition);
    }
    MarkChanged();
    owner.OnParentChanged();
}

Transform& Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
    {
        throw std::out_of_range("Transform child index out of bounds.");
    }
    return *children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children)
    {
        if (child->owner.Name() == head)
        {
            if (slash == std::string_view::npos)
            {
                return child;
            }
            if (Transform* found = child->Find(path.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const
{
    if (!parent)
    {
        return 0;
    }
    const auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent)
    {
        return;
    }
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    if (parent)
    {
        SetSiblingIndex(static_cast<int>(parent->children.size()));
    }
}

} // namespace Engine
