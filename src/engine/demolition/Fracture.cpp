/*
 * Breaks an object with a mesh into fragments with physics bodies, reusing switched-off fragments
 * from a pool. PlanPieces cuts the mesh's local bounds into two, four or eight boxes.
 * FractureObject reads what it needs from the source, then fills in one fragment per box, switches
 * it on and raises onFragmentSetUp. Handlers run between pieces and may change the source or the
 * pool, so both are checked again before use. The source is switched off last, unless its options
 * keep it visible.
 */
#include "engine/demolition/Fracture.h"

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/demolition/FragmentMesh.h"

namespace eng {

namespace {

// Axes at least this share of the longest one (as the object is scaled) are cut
// once; thinner ones are left whole, so a wall breaks into four slabs and a
// cube into eight.
constexpr float kCutAxisShare = 0.5f;
// Where along an axis the cut falls.
constexpr float kCutMin = 0.35f;
// Staying near the middle keeps both halves from getting thin: on a side of length 2 the cut falls
// 0.7 to 1.3 from the minimum.
constexpr float kCutMax = 0.65f;
// Physics refuses a box with a zero side (flat meshes).
constexpr float kMinColliderSide = 0.01f;
constexpr float kMinFragmentMass = 1e-4f;

// Scaled sizes decide which axes are cut, but the boxes stay in unscaled mesh space because each
// fragment carries the source's scale itself. A 4 x 3 x 0.2 mesh at scale 1 has a threshold of 2,
// so x and y are cut, z is not, and four pieces result.
std::vector<Bounds> PlanPieces(const Bounds& whole, const Vector3& scale) {
    const Vector3 size = whole.size();
    // Absolute values, since a mirrored object has a negative scale that would make its sides look
    // shortest.
    const Vector3 scaled =
        Vector3::Scale(size, Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)));
    const float longest = Mathf::Max({scaled.x, scaled.y, scaled.z});
    std::vector<Bounds> pieces;
    // The negated comparison also refuses NaN. The empty plan makes FractureObject return without
    // changing anything.
    if (!(longest > 0.0f) || !std::isfinite(longest)) return pieces;
    const Vector3 mn = whole.min(), mx = whole.max();
    // Segment i of axis a runs from edges[a][i] to edges[a][i + 1], so neighbouring pieces share
    // the same edge value and leave no gap.
    float edges[3][3];
    int segments[3];
    for (int a = 0; a < 3; ++a) {
        edges[a][0] = mn[a];
        if (scaled[a] >= kCutAxisShare * longest) {
            segments[a] = 2;
            edges[a][1] = mn[a] + size[a] * Random::Range(kCutMin, kCutMax);
            edges[a][2] = mx[a];
        } else {
            segments[a] = 1;
            edges[a][1] = mx[a];
        }
    }
    for (int x = 0; x < segments[0]; ++x)
        for (int y = 0; y < segments[1]; ++y)
            for (int z = 0; z < segments[2]; ++z) {
                Bounds b;
                b.SetMinMax({edges[0][x], edges[1][y], edges[2][z]},
                            {edges[0][x + 1], edges[1][y + 1], edges[2][z + 1]});
                pieces.push_back(b);
            }
    return pieces;
}

}  // namespace

Fracture& Fracture::Get() {
    return World::Current().Service<Fracture>();
}

GameObject* Fracture::EnsurePool() {
    // A pool already scheduled for destruction counts as gone, or new fragments would be destroyed
    // along with it.
    if (GameObject* p = pool_.get(); p && !p->destroyScheduled()) return p;
    GameObject* p = GameObject::Create(std::string(kPoolName));
    DontDestroyOnLoad(p);
    pool_ = p;
    // Entries from a lost pool could not be reused, because IsFree demands the current pool as
    // parent.
    pooled_.clear();
    return p;
}

// Switched off, still under the pool, and still whole (game code may have
// taken a fragment away or stripped it).
bool Fracture::IsFree(const Pooled& p) const {
    // Switching a fragment off while it stays under the pool is enough to make it free; no call
    // hands it back.
    const GameObject* f = p.object.get();
    const GameObject* pool = pool_.get();
    return f && pool && !f->activeSelf() && !f->destroyScheduled() &&
           f->transform()->parent() == pool->transform() && p.filter && p.renderer && p.body &&
           p.collider;
}

std::vector<GameObject*> Fracture::FractureObject(GameObject* go) {
    std::vector<GameObject*> out;
    if (!IsAlive(go) || go->destroyScheduled() || !go->activeInHierarchy()) return out;
    const MeshFilter* filter = go->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return out;
    const Bounds whole = filter->sharedMesh->bounds();
    const Transform* st = go->transform();
    const Vector3 scale = st->lossyScale();
    const std::vector<Bounds> pieces = PlanPieces(whole, scale);
    if (pieces.empty()) return out;

    const std::vector<FractureOptions*> all = go->GetComponents<FractureOptions>();
    // With several option components on the object, the last one counts.
    FractureOptions* options = all.empty() ? nullptr : all.back();
    const Vector4 uv = options ? options->crossSectionUV : FractureOptions().crossSectionUV;
    std::shared_ptr<Material> material = options ? options->fragmentMaterial : nullptr;
    if (!material)
        if (const MeshRenderer* r = go->GetComponent<MeshRenderer>())
            material = r->sharedMaterial();
    const bool push = options && options->localForce && options->explosionForce > 0.0f;
    const float force = push ? options->explosionForce : 0.0f;

    const Quaternion rotation = st->rotation();
    const Vector3 centre = st->TransformPoint(whole.center);
    // The object may ride on a parent's body, so velocity comes from the nearest one found
    // upwards, while mass comes from the object's own body alone, or is 1 without one.
    const Rigidbody* carrier = go->GetComponentInParent<Rigidbody>();
    const Vector3 velocity = carrier ? carrier->velocity() : Vector3::zero();
    const Rigidbody* own = go->GetComponent<Rigidbody>();
    const float totalMass = own ? own->mass() : 1.0f;
    const Vector3 size = whole.size();
    const float volume = size.x * size.y * size.z;

    EnsurePool();
    // Done before indices are collected, since erasing entries would shift them.
    std::erase_if(pooled_, [](const Pooled& p) { return !p.object; });
    std::vector<size_t> free;
    for (size_t i = 0; i < pooled_.size() && free.size() < pieces.size(); ++i)
        if (IsFree(pooled_[i])) free.push_back(i);
    size_t nextFree = 0;

    // Everything read from the source is taken now: a hook may remove it.
    const int layer = go->layer();
    const bool hide = !(options && options->doNotHideObj);
    std::vector<Vector3> positions;
    positions.reserve(pieces.size());
    for (const Bounds& piece : pieces) positions.push_back(st->TransformPoint(piece.center));
    Ref<GameObject> source(go);
    Ref<FractureOptions> optionsRef(options);
    const std::string name = go->name() + " fragment";

    std::vector<Ref<GameObject>> made;
    made.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Bounds& piece = pieces[i];
        // A handler of an earlier piece may have changed the pool.
        Pooled p;
        while (nextFree < free.size() && !p.object) {
            // A handler that fractures another object can shrink the list or take this very
            // fragment, so the index and the entry are tested again.
            const size_t at = free[nextFree++];
            if (at < pooled_.size() && IsFree(pooled_[at])) p = pooled_[at];
        }
        if (!p.object) {
            GameObject* fresh = GameObject::Create(name, EnsurePool()->transform());
            // Off while it is being assembled; it comes on below, once mesh, collider and body are
            // filled in.
            fresh->SetActive(false);
            // The body first, so the collider joins it straight away on activation.
            p = Pooled{fresh, fresh->AddComponent<MeshFilter>(),
                       fresh->AddComponent<MeshRenderer>(), fresh->AddComponent<Rigidbody>(),
                       fresh->AddComponent<BoxCollider>()};
            pooled_.push_back(p);
        }
        GameObject* f = p.object.get();
        // From here on every setting is written anew, because a reused fragment may still carry
        // values from its last use.
        f->SetName(name);
        f->SetTag("Untagged");
        f->SetLayer(layer);
        Transform* ft = f->transform();
        ft->SetPosition(positions[i]);
        ft->SetRotation(rotation);
        ft->SetLocalScale(scale);
        p.filter->sharedMesh = FragmentMesh::Build(piece, whole, uv);
        MeshRenderer* renderer = p.renderer.get();
        if (material)
            renderer->SetSharedMaterials({material});
        else
            renderer->SetSharedMaterials({});
        BoxCollider* collider = p.collider.get();
        // A flat piece of 0.5 x 0.5 x 0 gets a box of 0.5 x 0.5 x 0.01, before scaling.
        collider->SetSize(Vector3::Max(piece.size(), Vector3::one() * kMinColliderSide));
        // The fragment's position is the piece's centre, so the box needs no offset.
        collider->SetCenter(Vector3::zero());
        Rigidbody* body = p.body.get();
        const Vector3 ps = piece.size();
        // Scale cancels out of the ratio, so local volumes will do. A 0.8 x 1 x 1 piece of a 2 x 2
        // x 2 mesh with mass 8 has a share of 0.1 and weighs 0.8. A flat mesh has no volume, so
        // its pieces share equally.
        const float share =
            volume > 0.0f ? ps.x * ps.y * ps.z / volume : 1.0f / static_cast<float>(pieces.size());
        body->SetMass(Mathf::Max(totalMass * share, kMinFragmentMass));
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.05f);
        body->SetConstraints(RigidbodyConstraints::None);
        f->SetActive(true);
        // Replaces whatever motion a reused body had left, so the pieces first move on together
        // with the source.
        body->SetVelocity(velocity);
        body->SetAngularVelocity(Vector3::zero());
        // Pushes away from the centre of the whole. As an impulse it gives a piece of twice the
        // mass half the speed.
        if (push) body->AddForce((positions[i] - centre).normalized() * force, ForceMode::Impulse);
        made.emplace_back(f);
        // The source is still unhidden by this code at this point, and its pointer is null if an
        // earlier handler removed it.
        onFragmentSetUp.Raise(
            Fragment{source.get(), optionsRef.get(), f, body, collider, static_cast<int>(i)});
    }
    if (GameObject* s = source.get(); s && hide) s->SetActive(false);
    // Fragments destroyed by handlers are dropped, so the result can be shorter than the plan.
    for (const Ref<GameObject>& r : made)
        if (GameObject* f = r.get()) out.push_back(f);
    return out;
}

}  // namespace eng
