/*
 * Answers ray, sphere-sweep and overlap queries against the Bullet world. Each query checks its
 * input, syncs the physics world so moved transforms count, then runs a Bullet test whose callback
 * filters by layer and trigger and turns Bullet objects back into colliders. Distances come from
 * Bullet's hit fractions times the clamped query length. Ray hits on boxes, spheres and capsules
 * are refined by an exact solution. Lists are sorted, so their order does not depend on how Bullet
 * walks its tree.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Log.h"

namespace eng {
namespace {

// A layer number outside 0..31 is treated as layer 0, which avoids an invalid shift.
uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

// Layer and trigger tests, made in Bullet's callbacks so rejected shapes cost
// nothing more. Layers are read live, so a layer change counts at once.
struct QueryFilter {
    uint32_t mask;
    bool triggers;

    // Runs on the broadphase proxy, before any shape test. An object without a tag is skipped,
    // since no collider could be named for it.
    bool Accept(const btBroadphaseProxy* p) const {
        if (!triggers && (p->m_collisionFilterMask & PhysicsWorld::kProxyTrigger)) return false;
        const auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
        const auto* tag = static_cast<const PhysicsObjectTag*>(obj->getUserPointer());
        if (!tag) return false;
        if (tag->collider) return LayerBit(tag->collider->gameObject()->layer()) & mask;
        return true;  // a body: its children are tested one by one
    }
    // Finds the collider behind a hit, using the child index for compound bodies. The layer is
    // tested again here because Accept lets a whole body through, though its children may be on
    // different layers.
    Collider* Resolve(const btCollisionObject* obj, int childIndex) const {
        Collider* c = PhysicsWorld::ColliderOf(obj, childIndex);
        if (!c || !(LayerBit(c->gameObject()->layer()) & mask)) return nullptr;
        return c;
    }
};

// Every setting other than Ignore lets triggers in.
QueryFilter MakeFilter(int layerMask, QueryTriggerInteraction qti) {
    return QueryFilter{uint32_t(layerMask), qti != QueryTriggerInteraction::Ignore};
}

// Normalised direction and a finite length, or false for a query that cannot hit.
bool Prepare(const char* what, const Vector3& origin, const Vector3& direction, float& maxDistance, Vector3& dir) {
    // An infinite maxDistance is allowed and gets clamped below; only NaN is refused. A zero
    // direction or a length that is not positive fails further down without a log line.
    if (!AllFinite(origin) || !AllFinite(direction) || std::isnan(maxDistance)) {
        Log::Warning(std::string("physics: ") + what + " from " + origin.ToString() + " along " + direction.ToString() +
                     " is not a number; no hit");
        return false;
    }
    dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    // Written back to the caller, which must scale hit fractions by this clamped length and not by
    // the one it was given.
    maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
    return true;
}

// Bullet reports a compound's child number in the triangle index field; for a triangle mesh the
// same field holds the triangle. Without shape info the result is -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Equal distances fall back to the instance id so that the order is repeatable.
bool HitLess(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instanceId() < b.collider->instanceId();
}

// Keeps the nearer of two hits on one collider (meshes report each triangle).
void AddPerCollider(std::vector<RaycastHit>& out, const RaycastHit& h) {
    for (RaycastHit& e : out)
        if (e.collider == h.collider) {
            if (h.distance < e.distance) e = h;
            return;
        }
    out.push_back(h);
}

// Bullet's ray test against convex shapes stops within about a centimetre of the
// surface; boxes, spheres and capsules are solved exactly instead.
bool RayEntry(const btVector3& o, const btVector3& d, float len, const btCollisionShape* shape, float& t,
              btVector3& n) {
    // Works in the shape's local space and expects d to have unit length, so t is a distance. A
    // false result leaves Bullet's own hit in force.
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Intersects the ray with the three pairs of faces, keeping the latest entry and the
            // earliest exit. For half extents of 1, o = (-3,0,0) and d = (1,0,0), the x faces give
            // 2 and 4, so the ray enters at t = 2 with normal (-1,0,0).
            float t0 = -1e30f, t1 = 1e30f;
            int axis = -1;
            float sign = 0;
            for (int i = 0; i < 3; ++i) {
                // The ray runs parallel to these faces: it misses if it starts outside them,
                // otherwise they set no limit. This also avoids dividing by nearly zero.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (o[i] < -h[i] || o[i] > h[i]) return false;
                    continue;
                }
                float a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
                float s = -1;
                // Travelling toward negative coordinates, the ray enters through the positive
                // face, so the ends swap and the normal flips.
                if (a > b) std::swap(a, b), s = 1;
                if (a > t0) t0 = a, axis = i, sign = s;
                t1 = std::min(t1, b);
            }
            // Entry after exit is a miss, and a negative entry means the ray starts inside the box
            // or beyond it.
            if (axis < 0 || t0 > t1 || t0 < 0 || t0 > len) return false;
            t = t0;
            n = btVector3(0, 0, 0);
            n[axis] = sign;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(shape)->getRadius();
            const float b = o.dot(d), c = o.length2() - r * r;
            const float disc = b * b - c;
            // A negative c means the origin is inside the sphere. For radius 1, o = (0,0,-5) and d
            // = (0,0,1), b is -5, c is 24 and disc is 1, giving t = 4.
            if (c < 0 || disc < 0) return false;
            t = -b - std::sqrt(disc);
            if (t < 0 || t > len) return false;
            n = (o + d * t) / r;
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            const float r = cap->getRadius();
            btVector3 pa(0, 0, 0), pb(0, 0, 0);
            // pa and pb are the cap centres. The capsule is solved as a cylinder between them plus
            // a sphere at each end.
            pa[cap->getUpAxis()] = -cap->getHalfHeight();
            pb[cap->getUpAxis()] = cap->getHalfHeight();
            float best = 1e30f;
            btVector3 bestN;
            const btVector3 ba = pb - pa, oa = o - pa;
            const float baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa);
            const float qa = baba - bard * bard;
            // qa is zero when the ray runs along the axis or the segment has no length; the side
            // cannot be entered then, and only the caps are tried.
            if (qa > 1e-12f) {
                const float qb = baba * d.dot(oa) - baoa * bard;
                const float qc = baba * oa.dot(oa) - baoa * baoa - r * r * baba;
                const float disc = qb * qb - qa * qc;
                if (disc >= 0) {
                    const float tb = (-qb - std::sqrt(disc)) / qa;
                    const float y = baoa + tb * bard;
                    // y is the hit's position along the segment, scaled so that the ends are 0 and
                    // baba. Outside that range the infinite cylinder was hit beyond the capsule's
                    // side, which is left to the caps.
                    if (tb >= 0 && y > 0 && y < baba) {
                        best = tb;
                        const btVector3 p = o + d * tb;
                        bestN = (p - (pa + ba * (y / baba))) / r;
                    }
                }
            }
            // For a ray that starts outside, the first entry into the capsule is the smallest of
            // the side and cap entries.
            for (const btVector3& centre : {pa, pb}) {
                const btVector3 oc = o - centre;
                const float b = oc.dot(d), c = oc.length2() - r * r;
                const float disc = b * b - c;
                if (c < 0 || disc < 0) continue;
                const float ts = -b - std::sqrt(disc);
                if (ts >= 0 && ts < best) {
                    best = ts;
                    bestN = (oc + d * ts) / r;
                }
            }
            // best still holds 1e30 when nothing was hit, so this also rejects a complete miss for
            // any shorter ray.
            if (best > len) return false;
            t = best;
            n = bestN;
            return true;
        }
        default: return false;
    }
}

// Refines a ray hit (fraction along from..to, world normal) on a primitive.
void Refine(const btCollisionObject* obj, int childIndex, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    // For a compound body the ray must be solved against the single child that was hit, in that
    // child's own frame. Without a valid child index, Bullet's answer stands.
    const btCollisionShape* shape = obj->getCollisionShape();
    btTransform tr = obj->getWorldTransform();
    if (shape->isCompound()) {
        auto* cs = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= cs->getNumChildShapes()) return;
        tr = tr * cs->getChildTransform(childIndex);
        shape = cs->getChildShape(childIndex);
    }
    const btVector3 seg = to - from;
    const float len = seg.length();
    if (!(len > 0)) return;
    const btTransform inv = tr.inverse();
    // The transform only rotates and moves, so lengths in the local frame equal world lengths and
    // t can be divided by len directly.
    const btVector3 o = inv * from;
    const btVector3 d = inv.getBasis() * (seg / len);
    float t;
    btVector3 n;
    if (!RayEntry(o, d, len, shape, t, n)) return;
    // Only a correction of Bullet's answer, never a different surface.
    if (std::fabs(t / len - fraction) * len > 0.05f) return;
    // Accepted when within 0.05 world units of Bullet's hit. On a ray of length 10, Bullet's 0.401
    // against an exact t of 4 differs by 0.01, so the fraction becomes 0.4.
    fraction = t / len;
    normal = tr.getBasis() * n;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    // Stays null until a hit is accepted, and the callers take null to mean a miss.
    Collider* collider = nullptr;
    btVector3 normal;

    ClosestRay(QueryFilter f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = ChildIndex(r.m_localShapeInfo);
        Collider* c = filter.Resolve(r.m_collisionObject, child);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so shapes
        // behind it can still be found.
        if (!c) return m_closestHitFraction;
        btScalar fraction = r.m_hitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Refine(r.m_collisionObject, child, from, to, fraction, n);
        // Compared after refining, because the exact distance can fall behind the best hit so far.
        // The first hit is taken unconditionally, so one at the very end of the ray, fraction 1,
        // still counts.
        if (collider && fraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = fraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = n;
        return fraction;
    }
};

// m_closestHitFraction is never lowered here, so Bullet keeps reporting hits along the whole ray.
struct AllRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    std::vector<RaycastHit>& out;
    btVector3 from, to;
    float length;

    AllRay(QueryFilter f, std::vector<RaycastHit>& o, const btVector3& a, const btVector3& b, float len)
        : filter(f), out(o), from(a), to(b), length(len) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = ChildIndex(r.m_localShapeInfo);
        Collider* c = filter.Resolve(r.m_collisionObject, child);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;  // marks the callback as having hit
        btScalar fraction = r.m_hitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Refine(r.m_collisionObject, child, from, to, fraction, n);
        RaycastHit h;
        h.collider = c;
        // The distance uses the refined fraction, so entries for one collider are compared by the
        // corrected value.
        h.distance = fraction * length;
        h.point = FromBt(from.lerp(to, fraction));
        h.normal = FromBt(n).normalized();
        AddPerCollider(out, h);
        return m_closestHitFraction;
    }
};

// Colliders a sweep found overlapping the sphere where it starts; reused so a
// query allocates nothing once warm.
std::vector<const Collider*>& StartOverlaps() {
    // One list per thread, shared by both sphere casts. Each must clear it before its sweep, and
    // its contents last only until the next cast on that thread.
    static thread_local std::vector<const Collider*> list;
    return list;
}

bool Listed(const std::vector<const Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Keeps the nearest collider that the sphere does not already touch at its start. Overlaps are
// recorded in a list owned by the caller, so a second sweep can skip them from the outset.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    std::vector<const Collider*>& overlapped;
    Collider* collider = nullptr;
    btVector3 normal, point;
    // Set when the collider held as the best hit later turns out to overlap the start. Its
    // fraction has already shortened the sweep and may have hidden other colliders.
    bool lostBest = false;

    ClosestSweep(QueryFilter f, std::vector<const Collider*>& o) : filter(f), overlapped(o) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Resolve(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || Listed(overlapped, c)) return m_closestHitFraction;
        if (r.m_hitFraction <= 0) {
            // Already overlapping at the start: that collider is out of this cast.
            overlapped.push_back(c);
            if (c == collider) lostBest = true;
            return m_closestHitFraction;
        }
        // Lowering this makes Bullet skip whatever lies farther away.
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, Bullet fills this field in world space for convex sweeps, so it needs
        // no transform.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Collects hits and starting overlaps separately. A mesh can report a hit on one triangle before
// an overlap on another, so the caller must remove overlapped colliders from out once the sweep
// ends.
struct AllSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    std::vector<RaycastHit>& out;
    std::vector<const Collider*>& overlapped;
    float length;

    AllSweep(QueryFilter f, std::vector<RaycastHit>& o, std::vector<const Collider*>& ov, float len)
        : filter(f), out(o), overlapped(ov), length(len) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.Resolve(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        if (r.m_hitFraction <= 0) {
            if (!Listed(overlapped, c)) overlapped.push_back(c);
            return m_closestHitFraction;
        }
        RaycastHit h;
        h.collider = c;
        h.distance = r.m_hitFraction * length;
        h.point = FromBt(r.m_hitPointLocal);
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = FromBt(n).normalized();
        AddPerCollider(out, h);
        return m_closestHitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query;
    std::vector<Collider*>& out;

    OverlapCallback(QueryFilter f, const btCollisionObject* q, std::vector<Collider*>& o)
        : filter(f), query(q), out(o) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Accept(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: Bullet can report such near contacts, and they do not
        // count as overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the pair in either order, so the query object is identified by address
        // and the child index is taken from the other side.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = filter.Resolve(other, firstIsQuery ? index1 : index0);
        // One pair can produce several contact points, and a body several children, so each
        // collider is added only once.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
};

btTransform At(const Vector3& p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction qti) {
    RaycastHit hit;
    // Runs the full closest-hit query and discards the details.
    return Raycast(origin, direction, hit, maxDistance, layerMask, qti);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, qti);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction qti) {
    Vector3 dir;
    if (!Prepare("raycast", origin, direction, maxDistance, dir)) return false;
    PhysicsWorld& pw = PhysicsWorld::Get();
    pw.Sync();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    ClosestRay cb(MakeFilter(layerMask, qti), from, to);
    pw.bullet().rayTest(from, to, cb);
    // On a miss the caller's hit is left as it was.
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // With a clamped length of 100 and a fraction of 0.25, the distance is 25.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = FromBt(from.lerp(to, cb.m_closestHitFraction));
    hit.normal = FromBt(cb.normal).normalized();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction qti) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, qti);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction qti) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    // Refused input gives an empty list, the same as a query that hits nothing.
    if (!Prepare("raycast", origin, direction, maxDistance, dir)) return out;
    PhysicsWorld& pw = PhysicsWorld::Get();
    pw.Sync();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    AllRay cb(MakeFilter(layerMask, qti), out, from, to, maxDistance);
    pw.bullet().rayTest(from, to, cb);
    std::stable_sort(out.begin(), out.end(), HitLess);
    return out;
}

namespace {
bool CheckRadius(const char* what, float radius) {
    // NaN fails the first comparison and infinity the second, so both are logged and refused.
    if (radius > 0 && std::isfinite(radius)) return true;
    Log::Warning(std::string("physics: ") + what + " with radius " + std::to_string(radius) +
                 " (not positive); no hit");
    return false;
}
}  // namespace

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction qti) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, qti);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    Vector3 dir;
    if (!CheckRadius("sphere cast", radius) || !Prepare("sphere cast", origin, direction, maxDistance, dir))
        return false;
    PhysicsWorld& pw = PhysicsWorld::Get();
    pw.Sync();
    btSphereShape sphere(radius);
    const btTransform from = At(origin), to = At(origin + dir * maxDistance);
    std::vector<const Collider*>& overlapped = StartOverlaps();
    overlapped.clear();
    ClosestSweep cb(MakeFilter(layerMask, qti), overlapped);
    pw.bullet().convexSweepTest(&sphere, from, to, cb);
    if (cb.lostBest) {
        // A mesh showed an overlapping triangle after its nearer hit was kept:
        // cast again with every overlapping collider known from the start.
        ClosestSweep again(MakeFilter(layerMask, qti), overlapped);
        pw.bullet().convexSweepTest(&sphere, from, to, again);
        // Every result field is replaced together. If the second sweep finds nothing, collider
        // becomes null and the cast is a miss.
        cb.collider = again.collider;
        cb.m_closestHitFraction = again.m_closestHitFraction;
        cb.normal = again.normal;
        cb.point = again.point;
    }
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // This is how far the centre travels, not the distance to the contact point. A sphere of
    // radius 0.5 heading straight for a wall 10 units away stops at 9.5, with the point on the
    // wall at 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = FromBt(cb.point);
    hit.normal = FromBt(cb.normal).normalized();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction qti) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    if (!CheckRadius("sphere cast", radius) || !Prepare("sphere cast", origin, direction, maxDistance, dir))
        return out;
    PhysicsWorld& pw = PhysicsWorld::Get();
    pw.Sync();
    btSphereShape sphere(radius);
    std::vector<const Collider*>& overlapped = StartOverlaps();
    overlapped.clear();
    AllSweep cb(MakeFilter(layerMask, qti), out, overlapped, maxDistance);
    pw.bullet().convexSweepTest(&sphere, At(origin), At(origin + dir * maxDistance), cb);
    // Must wait until the sweep is over, when the overlap list is complete.
    out.erase(std::remove_if(out.begin(), out.end(), [&](const RaycastHit& h) { return Listed(overlapped, h.collider); }),
              out.end());
    std::stable_sort(out.begin(), out.end(), HitLess);
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction qti) {
    std::vector<Collider*> out;
    if (!AllFinite(center)) {
        Log::Warning("physics: overlap sphere at " + center.ToString() + " is not a number; nothing found");
        return out;
    }
    if (!CheckRadius("overlap sphere", radius)) return out;
    PhysicsWorld& pw = PhysicsWorld::Get();
    pw.Sync();
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world; contactTest only needs its shape and
    // transform. Its address also lets the callback tell it from the colliders it touches.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(At(center));
    OverlapCallback cb(MakeFilter(layerMask, qti), &probe, out);
    pw.bullet().contactTest(&probe, cb);
    // Overlaps have no distance to sort by, so the instance id gives a repeatable order.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
    return out;
}

// This and the functions below keep no state here; they pass straight through to the object
// PhysicsWorld::Get() returns.
Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace eng
