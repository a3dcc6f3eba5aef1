/*
 * Stores position, rotation and scale relative to the parent and derives the world values through
 * the parent chain. Setters for world values convert into the parent's space first, and a change
 * ends in MarkDirty, which flags the whole subtree; a world matrix is rebuilt when it is next
 * read. SetParent relinks both child lists, then passes the new parent's active state on to the
 * object.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// A world position in the parent's space. A parent that only moves (no rotation, no scale: the holders of pooled
// copies, group objects) needs no matrix inverse; the answer is the same to the bit.
Vector3 IntoParentSpace(const Transform& parent, const Vector3& world) {
    const Matrix4x4& m = parent.localToWorldMatrix();
    // Matrices are stored by column: m[0] to m[2] are the axes, m[3] the translation. The test is
    // exact, so a slightly rotated parent takes the inverse. With a parent moved to (5, 0, 0),
    // world (7, 1, 0) becomes (2, 1, 0).
    if (m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0) &&
        m[3].w == 1.0f) {
        return world - Vector3(m[3]);
    }
    return Vector3(glm::inverse(m) * glm::vec4(world, 1.0f));
}
}  // namespace

Transform::~Transform() = default;

// Goes down to every descendant, even those already dirty, because each version must move and each
// hook must run. When the hook runs, this transform is flagged but its children are not yet, so a
// hook must not rely on their world values.
void Transform::MarkDirty() {
    ++version_;
    worldDirty_ = true;
    OnTransformChanged();
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalizing keeps rounding errors from building up when rotations are multiplied again and
    // again, as Rotate does.
    localRotation_ = glm::normalize(value);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& value) {
    localScale_ = value;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

// Asks the parent for its matrix first, so a dirty chain is rebuilt from the top down and each
// matrix is computed once until the next MarkDirty. A clean parent above a dirty child is simply
// reused.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4x4 local = math::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    // Multiplied from the quaternions, since the axes of the world matrix also carry scale.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplied axis by axis without regard to rotation, so under an unevenly scaled parent a rotated
// child's result only approximates what its matrix does.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent_ ? IntoParentSpace(*parent_, value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent * local, so the local one is the parent's inverse * world, in that
    // order.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

// Writes both fields directly so that the subtree is marked, and its hooks run, once instead of
// twice.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (parent_) {
        localPosition_ = IntoParentSpace(*parent_, position);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rotation);
    } else {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
    }
    MarkDirty();
}

Vector3 Transform::forward() const { return rotation() * math::Forward; }
Vector3 Transform::right() const { return rotation() * math::Right; }
Vector3 Transform::up() const { return rotation() * math::Up; }
void Transform::SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return math::MultiplyPoint(localToWorldMatrix(), point);
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return math::MultiplyPoint(worldToLocalMatrix(), point);
}
// Uses the rotation alone, so the length is kept; TransformVector goes through the whole matrix
// instead.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return math::MultiplyVector(localToWorldMatrix(), vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // The step is in world units even for Space::Self: only its direction follows this transform,
    // not its scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = math::Euler(eulerDegrees);
    // A turn multiplied on the right is about the transform's own axes; one on the left is about
    // the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    else
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Compares the squared length, so a target closer than about 0.000001 units gives no usable
    // direction and the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks from the new parent to its root; meeting this transform there would close a loop and
    // make the recursive walks endless. Builds without asserts rely on the return.
    for (Transform* t = newParent; t; t = t->parent_) {
        assert(t != this && "a transform cannot become its own descendant");
        if (t == this) return;
    }
    // Read before relinking, because these values come through parent_.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = IntoParentSpace(*parent_, worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
            const Vector3 parentScale = parent_->lossyScale();
            // Undoes the parent's scale: a world scale of 6 under a parent scale of 2 gives a
            // local 3. An axis the parent scales to 0 cannot be undone, so it takes the world
            // value and avoids dividing by zero.
            localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Needed even when the world position stays, since the cached matrix and those of the children
    // were built through the old parent.
    MarkDirty();
    OnParentChanged();
    GameObject& object = gameObject();
    // A transform without a parent is treated as if it had an active one.
    object.UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts places after this child was taken out: moving A to 1 in A, B, C gives B, A,
    // C. The upper limit is the shortened size, which means last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Order does not enter the matrices, so only this transform's version moves and nothing is
    // marked dirty.
    ++version_;
    OnParentChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Any index beyond the list works here, as SetSiblingIndex clamps it.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Empty parts are skipped, so "/A//B" finds the same as "A/B", and an empty path gives this
// transform. The first child with a matching name is taken without going back: if two children are
// named A and only the second holds B, "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Each SetParent call takes the child out of children_, which is what ends the loop; an iterator
// over the list would not survive that.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
