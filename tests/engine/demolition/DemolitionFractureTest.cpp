// Breaking objects into box fragments: what replaces the object, the fragment
// meshes, the set-up hook, and the pool the fragments come from and go back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "DemolitionFixture.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"

namespace eng {
namespace {

// Adds ready-made targets and comparison helpers to the block scenes. Fragments are reached
// through the pool that Fracture::Get() holds. Two tests expect no pool at their start, so a pool
// must not carry over from one test to the next when they share a process.
class FractureTest : public test::DemolitionFixture {
protected:
    // A drawn object with a box mesh of `size` around `centre`, posed in the world.
    static GameObject* Target(const char* name, const Vector3& position,
                              const Vector3& size = Vector3::one(),
                              const Vector3& centre = Vector3::zero(),
                              const Vector3& scale = Vector3::one(),
                              const Vector3& euler = Vector3::zero()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->transform()->SetEulerAngles(euler);
        go->AddComponent<MeshFilter>()->sharedMesh = BoxMesh(size, centre);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", "Brick"));
        BoxCollider* box = go->AddComponent<BoxCollider>();
        // Size and centre are given in mesh space, like the vertices, so the object's scale
        // applies to mesh and collider alike.
        box->SetSize(size);
        box->SetCenter(centre);
        return go;
    }
    // What the level flows do between levels: every active descendant of the
    // pool, the pool itself excepted, is switched off.
    static void HideFragments() {
        GameObject* pool = Fracture::Get().pool();
        if (!pool) return;
        // Passing true brings in inactive descendants as well, so an active object below an
        // inactive one is also switched off. The list contains the pool's own transform, which is
        // why the pool is tested for.
        for (Transform* t : pool->GetComponentsInChildren<Transform>(true))
            if (t->gameObject() != pool && t->gameObject()->activeSelf())
                t->gameObject()->SetActive(false);
    }
    static Bounds Union(const std::vector<GameObject*>& list) {
        // Starts from a real fragment, not from an empty box, which could pull the origin into the
        // union. An empty list makes at(0) throw, so check the number of fragments before calling.
        Bounds b = list.at(0)->GetComponent<MeshRenderer>()->bounds();
        for (GameObject* f : list) b.Encapsulate(f->GetComponent<MeshRenderer>()->bounds());
        return b;
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
        EXPECT_NEAR(a.x, b.x, tol) << what;
        EXPECT_NEAR(a.y, b.y, tol) << what;
        EXPECT_NEAR(a.z, b.z, tol) << what;
    }
};

// One shape to break and what is expected of it. The piece counts fit one cut along each axis that
// is long enough next to the longest: 1 x 1 x 1 gives 2 * 2 * 2 = 8, 4 x 3 x 0.3 gives 2 * 2 = 4,
// and 4 x 1 x 1 gives 2. The world size decides, not the mesh size: a unit cube scaled to 4 x 3 x
// 0.3 also gives 4, and a mesh of 2 x 2 x 2 scaled to 4 x 2 x 2 gives 8.
struct ShapeCase {
    const char* name;
    Vector3 size, centre, scale, euler;
    size_t pieces;
    bool axisAligned;
};

TEST_F(FractureTest, FracturingHidesTheObjectAndFillsItsBoundsWithFragments) {
    const ShapeCase cases[] = {
        {"cube", {1, 1, 1}, {}, {1, 1, 1}, {}, 8, true},
        {"wall mesh", {4, 3, 0.3f}, {}, {1, 1, 1}, {}, 4, true},
        {"cube scaled into a wall", {1, 1, 1}, {}, {4, 3, 0.3f}, {}, 4, true},
        {"beam", {4, 1, 1}, {}, {1, 1, 1}, {}, 2, true},
        {"off-centre mesh, scaled and turned",
         {2, 2, 2},
         {0.5f, 1, 0},
         {2, 1, 1},
         {0, 30, 10},
         8,
         false},
        {"flat mesh", {2, 2, 0}, {}, {1, 1, 1}, {}, 4, true},
    };
    float x = 0;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Target(c.name, {x += 10, 3, 0}, c.size, c.centre, c.scale, c.euler);
        // Taken before the break, because the object is switched off by it. This is the
        // world-space box that the fragments are measured against.
        const Bounds before = go->GetComponent<MeshRenderer>()->bounds();

        const std::vector<GameObject*> frags = Fracture::Get().FractureObject(go);
        EXPECT_FALSE(go->activeSelf());
        ASSERT_EQ(frags.size(), c.pieces);
        float volume = 0;
        for (GameObject* f : frags) {
            EXPECT_TRUE(f->activeSelf());
            EXPECT_EQ(f->transform()->parent(), Fracture::Get().pool()->transform());
            const auto* filter = f->GetComponent<MeshFilter>();
            ASSERT_TRUE(filter && filter->sharedMesh);
            ASSERT_NE(f->GetComponent<BoxCollider>(), nullptr);
            ASSERT_NE(f->GetComponent<Rigidbody>(), nullptr);
            EXPECT_FALSE(f->GetComponent<Rigidbody>()->isKinematic());
            // A flat mesh still gets a box physics accepts.
            ExpectNear(f->GetComponent<BoxCollider>()->size(),
                       Vector3::Max(filter->sharedMesh->bounds().size(), Vector3::one() * 0.01f),
                       1e-5f, "the collider fits the mesh");
            // Every vertex is taken to world space through its fragment's own transform, so an
            // error in either the mesh or the placement shows here. The box is grown a little to
            // allow for rounding.
            for (const Vector3& v : filter->sharedMesh->vertices) {
                const Vector3 w = f->transform()->TransformPoint(v);
                Bounds grown = before;
                grown.Expand(1e-3f);
                EXPECT_TRUE(grown.Contains(w)) << "a vertex outside the object";
            }
            const Vector3 s = f->GetComponent<MeshRenderer>()->bounds().size();
            volume += s.x * s.y * s.z;
        }
        // Staying inside the box is not enough, since fragments that are too small would pass.
        // Together they must also reach both of its corners.
        const Bounds all = Union(frags);
        ExpectNear(all.min(), before.min(), 1e-4f, "fragments reach the object's lower corner");
        ExpectNear(all.max(), before.max(), 1e-4f, "fragments reach the object's upper corner");
        // The sum uses world-aligned boxes. Around turned pieces these are larger than the pieces
        // and overlap, so their volumes add up only for unturned shapes. The wall should give 4 *
        // 3 * 0.3 = 3.6 within 0.0036; for the flat mesh the volume and the tolerance are both 0.
        if (c.axisAligned) {
            const Vector3 s = before.size();
            EXPECT_NEAR(volume, s.x * s.y * s.z, 1e-3f * s.x * s.y * s.z) << "no gaps, no overlaps";
        }
    }
}

TEST_F(FractureTest, TheSetUpHookRunsOncePerFragmentBeforeTheObjectIsHidden) {
    GameObject* go = Target("Crate", {0, 3, 0});
    go->AddComponent<FractureOptions>();
    FractureOptions* latest = go->AddComponent<FractureOptions>();
    std::vector<Fracture::Fragment> seen;
    std::vector<bool> sourceShown;
    Fracture::Get().onFragmentSetUp.Subscribe([&](const Fracture::Fragment& f) {
        seen.push_back(f);
        // The state has to be recorded inside the handler: by the time FractureObject returns, the
        // object is already hidden.
        sourceShown.push_back(f.source->activeSelf());
    });
    const std::vector<GameObject*> frags = Fracture::Get().FractureObject(go);
    ASSERT_EQ(seen.size(), frags.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].source, go);
        EXPECT_EQ(seen[i].options, latest) << "the most recently added options";
        // Ties the order of the hook calls to the order of the returned list, with index counting
        // from 0.
        EXPECT_EQ(seen[i].object, frags[i]);
        EXPECT_EQ(seen[i].body, frags[i]->GetComponent<Rigidbody>());
        EXPECT_EQ(seen[i].collider, frags[i]->GetComponent<BoxCollider>());
        EXPECT_EQ(seen[i].index, static_cast<int>(i));
        EXPECT_TRUE(sourceShown[i]);
    }
    // A set drops duplicates, so equal sizes prove that no pooled object was handed out twice for
    // one break.
    std::set<GameObject*> distinct(frags.begin(), frags.end());
    EXPECT_EQ(distinct.size(), frags.size());

    // The handler is still subscribed and goes on appending, so the old entries are removed to
    // make seen[0] the first fragment of the next object.
    seen.clear();
    GameObject* bare = Target("Bare", {5, 3, 0});
    Fracture::Get().FractureObject(bare);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].options, nullptr) << "an object without options still breaks, with defaults";
}

// The game's gate in its impact code: an object whose options are marked is
// never handed over again.
std::vector<GameObject*> GameBreak(GameObject* go) {
    FractureOptions* o = go->GetComponent<FractureOptions>();
    // An object without options and one already marked both give an empty list, the same result as
    // a break that FractureObject refuses.
    if (!o || o->isHit) return {};
    // Marked before the break, so handlers of the set-up hook already see the object as hit.
    o->isHit = true;
    return Fracture::Get().FractureObject(go);
}

// Two different things can stop a second break: FractureObject refuses a hidden object, and
// GameBreak refuses a marked one. With doNotHideObj set and no gate, neither applies and another 8
// fragments come out.
TEST_F(FractureTest, AnObjectBreaksOnceUnlessItStaysVisibleAndUnmarked) {
    struct Case {
        const char* name;
        bool keepVisible;
        bool gameGate;
        bool secondBreaks;
    };
    const Case cases[] = {
        {"hidden after the first fracture", false, false, false},
        {"kept visible, marked by the game", true, true, false},
        {"kept visible, handed over again", true, false, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Target(c.name, {x += 5, 3, 0});
        go->AddComponent<FractureOptions>()->doNotHideObj = c.keepVisible;
        auto once = [&] { return c.gameGate ? GameBreak(go) : Fracture::Get().FractureObject(go); };
        EXPECT_EQ(once().size(), 8u);
        EXPECT_EQ(go->activeSelf(), c.keepVisible);
        // Counted between the two breaks. A refused break must not add fragments to the pool, even
        // if it returns an empty list.
        const int pooled = Fracture::Get().pool()->transform()->childCount();
        const size_t second = once().size();
        EXPECT_EQ(second, c.secondBreaks ? 8u : 0u);
        if (!c.secondBreaks) {
            EXPECT_EQ(Fracture::Get().pool()->transform()->childCount(), pooled);
        }
    }
}

TEST_F(FractureTest, ObjectsMarkedBeforeTheyAreHandedOverStillBreak) {
    GameObject* go = Target("Limb", {0, 3, 0});
    // FractureObject must not take isHit as a reason to refuse. GameBreak sets the mark just
    // before its call, so such a check would stop every break that goes through the gate.
    go->AddComponent<FractureOptions>()->isHit = true;  // impact code marks first, then breaks
    EXPECT_EQ(Fracture::Get().FractureObject(go).size(), 8u);
}

// Follows one set of fragments through its whole cycle: made on the first break, moved by physics,
// switched off, carried into a new scene and used again. Switching a fragment off is all it takes
// to hand it back; there is no separate release call.
TEST_F(FractureTest, FragmentsComeFromThePoolAndClearingTheDescendantsReturnsThem) {
    Ground();
    EXPECT_EQ(Fracture::Get().pool(), nullptr) << "no pool before the first fracture";
    const std::vector<GameObject*> first = Fracture::Get().FractureObject(Target("A", {0, 3, 0}));
    GameObject* pool = Fracture::Get().pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->name(), Fracture::kPoolName);
    EXPECT_EQ(GameObject::Find(Fracture::kPoolName), pool) << "the level flows find it by name";
    EXPECT_EQ(pool->transform()->childCount(), 8);
    RunSeconds(0.5);  // the first fragments are falling

    HideFragments();
    EXPECT_TRUE(pool->activeSelf()) << "the pool itself stays";
    for (GameObject* f : first) EXPECT_FALSE(f->activeSelf());

    // A new level: the pool and its fragments outlive the scene.
    world.BeginNewScene("Next", 1);
    ASSERT_EQ(Fracture::Get().pool(), pool);
    EXPECT_EQ(GameObject::Find(Fracture::kPoolName), pool);
    GameObject* b = Target("B", {20, 3, 0});
    const std::vector<GameObject*> second = Fracture::Get().FractureObject(b);
    // A unit cube needs 8 pieces and 8 switched-off ones are waiting, so the count must not grow.
    EXPECT_EQ(pool->transform()->childCount(), 8) << "every fragment reused";
    // Compared as sets because the pool may hand the same objects out in a different order.
    EXPECT_EQ(std::set<GameObject*>(second.begin(), second.end()),
              std::set<GameObject*>(first.begin(), first.end()));
    for (GameObject* f : second) {
        EXPECT_TRUE(f->activeSelf());
        EXPECT_EQ(f->name(), "B fragment");
        // No point of a unit cube is further than about 0.87 from its centre, so a distance under
        // 1 means the fragment was moved to the new object and not left where it fell.
        EXPECT_LT((f->transform()->position() - Vector3(20, 3, 0)).magnitude(), 1.0f)
            << "placed at the new object";
        // The fragments were falling for 0.5 s before they were switched off. That speed must be
        // cleared on reuse, as the new object has no rigid body to pass a velocity on.
        EXPECT_EQ(f->GetComponent<Rigidbody>()->velocity(), Vector3::zero())
            << "no velocity left from before";
    }
    // With every pooled fragment in use, more are made.
    Fracture::Get().FractureObject(Target("C", {-20, 3, 0}, {4, 3, 0.3f}));
    // The wall breaks into 4 pieces while the 8 fragments of B are still active, so 8 + 4 = 12.
    EXPECT_EQ(pool->transform()->childCount(), 12);
    RunSeconds(1.0);
    for (GameObject* f : second)
        EXPECT_LT(f->transform()->position().y, 2.9f) << "reused fragments are simulated";
}

TEST_F(FractureTest, FragmentsKeepTheObjectsVelocityAndTheLocalForcePushesThemOut) {
    struct Case {
        const char* name;
        bool options, localForce;
        float force;
        bool pushed;
    };
    const Case cases[] = {
        {"no options", false, false, 0, false},
        {"force without local force", true, false, 50, false},
        {"local force of zero", true, true, 0, false},
        {"local force", true, true, 10, true},
    };
    // Not zero, so that a lost velocity can be told apart from a missing push. No frame runs
    // between setting it and reading the fragments, which keeps gravity out of the comparison.
    const Vector3 carried(3, 0, 0);
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Target(c.name, {x += 5, 3, 0});
        Rigidbody* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(8);
        rb->SetVelocity(carried);
        if (c.options) {
            auto* o = go->AddComponent<FractureOptions>();
            o->localForce = c.localForce;
            o->explosionForce = c.force;
        }
        // The mesh is centred on its origin, so the position is also the middle of the box from
        // which the fragments are pushed.
        const Vector3 centre = go->transform()->position();
        float total = 0;
        for (GameObject* f : Fracture::Get().FractureObject(go)) {
            Rigidbody* body = f->GetComponent<Rigidbody>();
            // Summed before the continue below, so the shared mass is checked in the cases without
            // a push too.
            total += body->mass();
            const Vector3 extra = body->velocity() - carried;
            if (!c.pushed) {
                EXPECT_LT(extra.magnitude(), 1e-4f);
                continue;
            }
            // The force acts as an impulse: the change of speed is force / mass. With a force of
            // 10, a fragment of mass 1 gains 10 and one of mass 2 gains 5. The tolerance is a
            // thousandth of the expected value, so it scales with fragments of different mass.
            EXPECT_NEAR(extra.magnitude(), c.force / body->mass(), 1e-3f * c.force / body->mass());
            EXPECT_GT(Vector3::Dot(extra, f->transform()->position() - centre), 0.0f)
                << "away from the centre";
        }
        EXPECT_NEAR(total, 8.0f, 1e-4f) << "the object's mass shared out";
    }
}

TEST_F(FractureTest, CutFacesCarryTheCrossSectionRectangle) {
    GameObject* go = Target("Crate", {0, 3, 0});
    auto* o = go->AddComponent<FractureOptions>();
    // The order is lowest x, lowest y, highest x, highest y, as the range checks below show: x
    // from 0.1 to 0.11 and y from 0.38 to 0.381.
    o->crossSectionUV = {0.1f, 0.38f, 0.11f, 0.381f};
    const std::vector<GameObject*> frags = Fracture::Get().FractureObject(go);
    ASSERT_EQ(frags.size(), 8u);
    for (GameObject* f : frags) {
        const Mesh& m = *f->GetComponent<MeshFilter>()->sharedMesh;
        // Each of the 6 faces has its own 4 vertices, which makes 24, and 2 triangles, which makes
        // 6 * 2 * 3 = 36 indices. The loop relies on this layout when it takes face * 4 as the
        // first vertex of a face.
        ASSERT_EQ(m.vertexCount(), 24);
        ASSERT_EQ(m.triangles().size(), 36u);
        ASSERT_EQ(m.uv.size(), 24u);
        int cutFaces = 0;
        for (int face = 0; face < 6; ++face) {
            const Vector3 n = m.normals[face * 4];
            // The faces are square to the axes, so one component of the normal is about 1 in size
            // and the others about 0. The 0.5 threshold picks that axis.
            const int axis = std::fabs(n.x) > 0.5f ? 0 : (std::fabs(n.y) > 0.5f ? 1 : 2);
            // From the fragment's space to the world and back into the object's space, where the
            // original cube runs from -0.5 to 0.5. One vertex per face is enough, because all four
            // lie at the same place along the normal's axis.
            const Vector3 local = go->transform()->InverseTransformPoint(
                f->transform()->TransformPoint(m.vertices[face * 4]));
            // A face on the old surface lies at -0.5 or 0.5, so the difference is 0. A cut at 0.1
            // gives |0.1 - 0.5| = 0.4 and counts as a cut face.
            const bool outer = std::fabs(std::fabs(local[axis]) - 0.5f) < 1e-4f;
            cutFaces += outer ? 0 : 1;
            for (int k = 0; k < 4; ++k) {
                const Vector2 uv = m.uv[face * 4 + k];
                EXPECT_NEAR(m.normals[face * 4 + k].magnitude(), 1.0f, 1e-6f);
                if (outer) {
                    EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
                } else {
                    EXPECT_TRUE(uv.x >= 0.1f - 1e-6f && uv.x <= 0.11f + 1e-6f &&
                                uv.y >= 0.38f - 1e-6f && uv.y <= 0.381f + 1e-6f)
                        << uv.x << ", " << uv.y;
                }
            }
        }
        EXPECT_EQ(cutFaces, 3) << "a corner of a cube has three cut faces";
    }
}

TEST_F(FractureTest, FragmentsTakeTheMaterialAndLayer) {
    auto crash = Material::Create("Crash", "Crash");
    GameObject* plain = Target("Plain", {0, 3, 0});
    plain->SetLayer(9);
    // The source is given a tag of its own so that the check for "Untagged" below proves the tag
    // is not copied, unlike the layer.
    plain->SetTag(std::string(Fracture::kFracturableTag));
    GameObject* crashed = Target("Crashed", {5, 3, 0});
    // A material set in the options takes the place of the object's own one, which the plain
    // object hands on to its fragments.
    crashed->AddComponent<FractureOptions>()->fragmentMaterial = crash;
    const auto own = plain->GetComponent<MeshRenderer>()->sharedMaterial();
    for (GameObject* f : Fracture::Get().FractureObject(plain)) {
        EXPECT_EQ(f->GetComponent<MeshRenderer>()->sharedMaterial(), own);
        EXPECT_EQ(f->layer(), 9);
        EXPECT_EQ(f->tag(), "Untagged") << "the game's hook gives the tag";
    }
    for (GameObject* f : Fracture::Get().FractureObject(crashed))
        EXPECT_EQ(f->GetComponent<MeshRenderer>()->sharedMaterial(), crash);
}

TEST_F(FractureTest, ObjectsWithNothingToBreakAreLeftAlone) {
    GameObject* noMesh = GameObject::Create("No mesh");
    GameObject* empty = GameObject::Create("Empty mesh");
    empty->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>("empty");
    GameObject* off = Target("Off", {0, 3, 0});
    off->SetActive(false);
    GameObject* dying = Target("Dying", {5, 3, 0});
    // The destroy is deferred, so the object still exists and is active when it is handed over. It
    // must be refused because its removal is pending.
    Object::Destroy(dying);
    // The cast is needed because the element type of a braced list is deduced, and a plain nullptr
    // would not match the GameObject pointers.
    for (GameObject* go : {static_cast<GameObject*>(nullptr), noMesh, empty, off, dying}) {
        SCOPED_TRACE(go ? go->name() : "null");
        EXPECT_TRUE(Fracture::Get().FractureObject(go).empty());
        // The object "Off" was inactive from the start, so only the others can show that a refused
        // break leaves its object visible.
        if (go && go != off) {
            EXPECT_TRUE(go->activeSelf());
        }
    }
    // A refused object must be turned away before the pool is created, so five refusals leave none
    // behind.
    EXPECT_EQ(Fracture::Get().pool(), nullptr);
}

TEST_F(FractureTest, FragmentsFallAndComeToRestOnTheGround) {
    Ground();
    const std::vector<GameObject*> frags =
        Fracture::Get().FractureObject(Target("Crate", {0, 2, 0}));
    RunSeconds(3.0);
    for (GameObject* f : frags) {
        const float y = f->transform()->position().y;
        // The crate's lower side starts at 2 - 0.5 = 1.5, so every fragment must have dropped
        // below where the whole crate was.
        EXPECT_LT(y, 1.5f);
        // The top of the ground is at y = 0: its box is 1 high and centred at -0.5.
        EXPECT_GT(y, 0.0f) << "not through the ground";
    }
}

TEST_F(FractureTest, TheSameSeedCutsTheSameWay) {
    auto sizes = [](const std::vector<GameObject*>& frags) {
        std::vector<float> out;
        for (GameObject* f : frags) out.push_back(f->GetComponent<BoxCollider>()->size().x);
        return out;
    };
    // Seeded directly before each break, as any other random draw in between would shift the
    // sequence and change the cuts.
    Random::InitState(77);
    const auto a = sizes(Fracture::Get().FractureObject(Target("A", {0, 3, 0})));
    Random::InitState(77);
    const auto b = sizes(Fracture::Get().FractureObject(Target("B", {5, 3, 0})));
    Random::InitState(78);
    const auto c = sizes(Fracture::Get().FractureObject(Target("C", {10, 3, 0})));
    // Compared exactly although the two objects stand in different places, so the cut sizes must
    // not depend on the position.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(FractureTest, SceneFilesSetTheOptions) {
    SceneBuilder builder("options.json");
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"objects": [
        {"name": "Pane", "components": [{"kind": "FractureOptions", "isHit": true,
            "crossSectionUV": [0.1, 0.38, 0.11, 0.381], "localForce": true, "explosionForce": 100,
            "hitPoint": [1, 2, 3], "direction": [0, 1, 0], "noForce": true, "mass": 20, "dust": true,
            "centralExplosion": true, "doNotHideObj": true, "partsNumber": 5, "fragmentMaterial": null,
            "CrushMaterial": null}]}]})"));
    builder.BuildScene(doc);
    // The two null materials in the scene text have to be accepted as values and not counted as
    // errors.
    EXPECT_EQ(builder.errors(), 0);
    const FractureOptions* o = GameObject::Find("Pane")->GetComponent<FractureOptions>();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->isHit);
    // The four array entries fill the vector in the order written.
    EXPECT_EQ(o->crossSectionUV, Vector4(0.1f, 0.38f, 0.11f, 0.381f));
    EXPECT_TRUE(o->localForce);
    EXPECT_FLOAT_EQ(o->explosionForce, 100);
    EXPECT_EQ(o->hitPoint, Vector3(1, 2, 3));
    EXPECT_EQ(o->direction, Vector3(0, 1, 0));
    EXPECT_TRUE(o->noForce);
    EXPECT_FLOAT_EQ(o->mass, 20);
    EXPECT_TRUE(o->dust);
    EXPECT_TRUE(o->centralExplosion);
    EXPECT_TRUE(o->doNotHideObj);
    EXPECT_EQ(o->partsNumber, 5);
}

}  // namespace
}  // namespace eng
