/*
 * Computes an element's rectangle from its parent's and keeps the Transform's local position in
 * agreement with it. Sizes are resolved recursively up the parents on each query, with nothing
 * cached, while the anchored position is derived from the Transform. Changes to anchors, pivot or
 * size therefore read the affected positions first, alter the field, then write the Transforms
 * again. Screen queries combine the local rectangle with the Transform's matrix.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace eng {

// Each field goes through its setter, so data read into an attached element also repositions it
// and what lies below.
TG_REGISTER_COMPONENT(RectTransform, k) {
    k.FieldFn("anchorMin", [](RectTransform& r, const nlohmann::json& j, FieldContext& c) {
        Vector2 v;
        if (!FieldCodec<Vector2>::Read(j, v, c)) return false;
        r.SetAnchorMin(v);
        return true;
    });
    k.FieldFn("anchorMax", [](RectTransform& r, const nlohmann::json& j, FieldContext& c) {
        Vector2 v;
        if (!FieldCodec<Vector2>::Read(j, v, c)) return false;
        r.SetAnchorMax(v);
        return true;
    });
    k.FieldFn("pivot", [](RectTransform& r, const nlohmann::json& j, FieldContext& c) {
        Vector2 v;
        if (!FieldCodec<Vector2>::Read(j, v, c)) return false;
        r.SetPivot(v);
        return true;
    });
    k.FieldFn("sizeDelta", [](RectTransform& r, const nlohmann::json& j, FieldContext& c) {
        Vector2 v;
        if (!FieldCodec<Vector2>::Read(j, v, c)) return false;
        r.SetSizeDelta(v);
        return true;
    });
    k.FieldFn("anchoredPosition", [](RectTransform& r, const nlohmann::json& j, FieldContext& c) {
        Vector2 v;
        if (!FieldCodec<Vector2>::Read(j, v, c)) return false;
        r.SetAnchoredPosition(v);
        return true;
    });
}

// Applies a position set before there was an object to hold it; the flag is dropped so it is
// applied once.
void RectTransform::Awake() {
    if (hasPending_) SyncTransform(pending_);
    hasPending_ = false;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The anchors take a share of the parent's size and the delta is added. With a parent 800 wide,
// anchors 0 to 1 and a delta of -20 the width is 780, and a pivot of 0.5 puts the left edge at
// -390. A root canvas takes its size from the canvas instead; without a parent rectangle the delta
// alone is the size.
Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (!gameObject()) {
    } else if (const Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        size = c->canvasSize();
    } else if (const RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    }
    return Rect(-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y);
}

// The pivot picks the point between the two anchors. In a parent spanning -400 to 400, anchors 0
// and 1 with pivot 0.25 give -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return Vector2::zero();
    Rect pr = p->rect();
    Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * a;
}

Vector2 RectTransform::anchoredPosition() const {
    if (!gameObject()) return hasPending_ ? pending_ : Vector2::zero();
    Vector3 lp = transform()->localPosition();
    return Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::SyncTransform(const Vector2& anchored) {
    if (!gameObject()) {
        hasPending_ = true;
        pending_ = anchored;
        return;
    }
    // A root canvas is not placed by anchors, so its Transform is left as it is.
    if (const Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return;
    Vector3 lp = transform()->localPosition();
    Vector2 p = anchored + AnchorReference();
    // Only x and y are laid out; the depth already on the Transform is kept.
    transform()->SetLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::SetAnchoredPosition(const Vector2& p) { SyncTransform(p); }

// Anchored positions are computed from the current rectangles, so they must all be read before the
// change runs; read afterwards, they would already contain the drift. Deeper descendants count
// too, since a stretched child resizes with this element and so moves the reference point of its
// own children.
void RectTransform::ChangeKeepingChildren(const std::function<void()>& change) {
    if (!gameObject()) {
        change();
        return;
    }
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    std::vector<Transform*> stack(transform()->children().rbegin(), transform()->children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Objects without a rectangle are skipped here, but their children are still walked.
        if (auto* r = t->gameObject()->GetComponent<RectTransform>()) kept.push_back({r, r->anchoredPosition()});
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    Vector2 own = anchoredPosition();
    change();
    SyncTransform(own);
    for (auto& [r, pos] : kept) r->SyncTransform(pos);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    ChangeKeepingChildren([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    ChangeKeepingChildren([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(const Vector2& v) {
    ChangeKeepingChildren([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    ChangeKeepingChildren([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = Vector2::zero();
    if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 sd = sizeDelta_;
    int i = axis == Axis::Horizontal ? 0 : 1;
    // Inverts the sum in rect(): for 300 in a parent 800 wide with anchors 0.25 and 0.75, the
    // delta is 300 - 400 = -100. The other axis keeps its delta.
    sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                              {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 w = m.MultiplyPoint3x4(local[i]);
        out[i] = {w.x, w.y};
    }
}

// For a rotated element the bounds exceed its own size: a 100 by 100 square turned 45 degrees
// gives about 141 by 141.
Rect RectTransform::pixelRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, c[i]);
        hi = Vector2::Max(hi, c[i]);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& p) const {
    // Solve M * (u, v, 0) = p in the screen plane for the element's own (u, v).
    Matrix4x4 m = transform()->localToWorldMatrix();
    float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    float det = a * d - b * c;
    // Written as a negated comparison so that a NaN determinant is rejected along with a near-zero
    // one, before the divisions below.
    if (!(std::fabs(det) > 1e-12f)) return false;
    float px = p.x - m(0, 3), py = p.y - m(1, 3);
    // At scale 2 without rotation and position (400, 300), the point (450, 300) gives px 50, det 4
    // and u = 2 * 50 / 4 = 25, inside a centred width of 100. Edges count as inside.
    float u = (d * px - b * py) / det;
    float v = (-c * px + a * py) / det;
    Rect r = rect();
    return u >= r.xMin() && u <= r.xMax() && v >= r.yMin() && v <= r.yMax();
}

}  // namespace eng
