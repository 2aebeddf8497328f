/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * the parent chain on each call. World setters convert into the parent's frame and write the local
 * fields. Changes end in Touch, which stamps the transform from a shared counter and queues it
 * once in a list drained by TakeMoved. Only the changed transform is stamped and queued;
 * worldStamp finds an ancestor's change by taking the newest stamp up the chain.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {
namespace {
uint64_t g_stamp = 0;

// Transforms touched since the last take. whole turns false once one is left out at the cap of
// 16384 entries; reader is whoever took the list last.
struct MovedList {
    static constexpr size_t kCap = 1u << 14;
    std::vector<Transform*> list;
    bool whole = true;
    const void* reader = nullptr;
};
// Never destroyed, so transforms that outlive static destruction can still leave it.
MovedList& Moved() {
    static MovedList* m = new MovedList;
    return *m;
}
}  // namespace

void Transform::Touch() {
    stamp_ = ++g_stamp;
    if (queued_) return;
    MovedList& m = Moved();
    if (m.list.size() >= MovedList::kCap) {
        m.whole = false;
        return;
    }
    queued_ = true;
    movedIndex_ = m.list.size();
    m.list.push_back(this);
}

Transform::~Transform() {
    // The entry is nulled, not erased, so the movedIndex_ of other queued transforms stays valid.
    // Users of the taken list must skip nulls.
    if (queued_) Moved().list[movedIndex_] = nullptr;
}

bool Transform::TakeMoved(const void* reader, std::vector<Transform*>& out) {
    MovedList& m = Moved();
    // A take by another reader removes entries this one never saw, so only consecutive takes by
    // the same reader can be whole. The first take by a non-null reader returns false.
    const bool whole = m.whole && m.reader == reader;
    out.clear();
    out.swap(m.list);
    // Clearing queued_ lets the next Touch list the transform again. It also ends the link to this
    // list, so a transform destroyed after the take is not nulled in out.
    for (Transform* t : out)
        if (t) t->queued_ = false;
    m.whole = true;
    m.reader = reader;
    return whole;
}

uint64_t Transform::globalStamp() { return g_stamp; }

uint64_t Transform::worldStamp() const {
    uint64_t s = std::max(stamp_, parentStamp_);
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max({s, p->stamp_, p->parentStamp_});
    return s;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// Multiplies per axis and ignores rotation, so the result is only approximate under a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    for (const Transform* p = parent_; p; p = p->parent_)
        m = Matrix4x4::TRS(p->localPosition_, p->localRotation_, p->localScale_) * m;
    return m;
}

// Scales, rotates, then moves, once per level. With position (10, 0, 0), scale 2 and no rotation
// or parent, (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 v = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Ancestors are undone first and this transform's own values last, the reverse of
    // TransformPoint.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(localRotation_) * (local - localPosition_);
    // A zero scale has no inverse, so that axis comes back as 0 instead of infinity or NaN.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return Vector3(v.x * inv(localScale_.x), v.y * inv(localScale_.y), v.z * inv(localScale_.z));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 r = localRotation_ * Vector3::Scale(v, localScale_);
    return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 r = Quaternion::Inverse(localRotation_) * local;
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return Vector3(r.x * inv(localScale_.x), r.y * inv(localScale_.y), r.z * inv(localScale_.z));
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
    Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left to turn about world axes.
    if (relativeToSelf) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, bool relativeToSelf) {
    if (relativeToSelf) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // A point within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Starts at this transform, so it counts as its own child; SetParent relies on that to refuse a
// transform as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values are computed through the parent link, so they must be read before it changes.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    GameObject* go = gameObject();
    bool wasRoot = parent_ == nullptr;
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr).normalized();
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 cannot be
        // divided out, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
    }
    parentStamp_ = ++g_stamp;
    Touch();
    if (go) {
        // Objects follow the scene of their new root.
        if (parent_ && parent_->gameObject()) go->scene_ = parent_->gameObject()->scene_;
        else if (!wasRoot && World::HasCurrent()) go->scene_ = &World::Current().activeScene();
        go->RefreshActiveInHierarchy();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index counts the list without this transform: in A, B, C,
    // moving A to 1 gives B, A, C, and too large an index appends.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Matches one name per level, takes the first child that fits and does not go back: A/B fails if
// the first A has no B, even when a second A has one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop has to walk a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace eng
