/*
 * Checks that component lookup by type agrees with the language's own casts, and that a world's
 * tracked lists keep their order as components come and go. The small class family covers a
 * registered base, a side interface, a derived class without registration and a type that is not
 * attached to any object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Not a Component, so a lookup for it has to cross from the component part of an object to another
// base.
class IHit {
public:
    virtual ~IHit() = default;
    virtual int Hit() const = 0;
};
class Shell : public Component {
    TG_COMPONENT(Shell)
};
// The interface comes first, so the component part does not start the object.
class Mortar : public IHit, public Shell {
    TG_COMPONENT(Mortar)
public:
    int Hit() const override { return 7; }
};
// Lookups must still find it as a Shell, a Mortar and an IHit, although the registry has no entry
// for it.
class HeavyMortar : public Mortar {};  // not registered
class Crate : public Component {};
class NeverAttached : public Component {};

TG_REGISTER_COMPONENT(Shell, k) {}
TG_REGISTER_COMPONENT(Mortar, k) { k.Base("Shell"); }

TEST(KindLookup, AnswersLikeTheLanguageCastForBasesSideInterfacesAndOthers) {
    World world;
    GameObject* go = GameObject::Create("a");
    Crate* crate = go->AddComponent<Crate>();
    Mortar* mortar = go->AddComponent<Mortar>();
    HeavyMortar* heavy = go->AddComponent<HeavyMortar>();
    GameObject* other = GameObject::Create("b");
    Shell* shell = other->AddComponent<Shell>();
    for (int pass = 0; pass < 2; ++pass) {  // the first answers fill the tables, the second read them
        SCOPED_TRACE(pass);
        // Mortar and HeavyMortar are both Shells on this object; the single lookup returns the one
        // attached first.
        EXPECT_EQ(go->GetComponent<Shell>(), mortar);
        ASSERT_EQ(go->GetComponent<IHit>(), static_cast<IHit*>(mortar));
        EXPECT_EQ(go->GetComponent<IHit>()->Hit(), 7);
        EXPECT_EQ(go->GetComponent<HeavyMortar>(), heavy);
        EXPECT_EQ(go->GetComponent<Crate>(), crate);
        EXPECT_EQ(go->GetComponent<NeverAttached>(), nullptr);
        EXPECT_EQ(other->GetComponent<IHit>(), nullptr);
        EXPECT_EQ(other->GetComponent<Mortar>(), nullptr);
        EXPECT_EQ(go->GetComponents<IHit>(), (std::vector<IHit*>{mortar, heavy}));
        EXPECT_EQ(FindObjectsOfType<Shell>(), (std::vector<Shell*>{mortar, heavy, shell}));
        // The transform is the object's first component, ahead of those added by the test.
        EXPECT_EQ(go->GetComponent<Component>(), go->transform());
    }
    // A component not attached yet has no number: the cast answers.
    HeavyMortar loose;
    EXPECT_EQ(KindIndex::Cast<IHit>(static_cast<Component*>(&loose)), static_cast<IHit*>(&loose));
    EXPECT_EQ(KindIndex::Cast<Crate>(static_cast<Component*>(&loose)), nullptr);
}

TEST(TrackedComponents, KeepObjectOrderThroughAttachDestroyAndCompaction) {
    World world;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    Shell* b1 = b->AddComponent<Shell>();
    // The reference is kept on purpose: the checks below read the same vector as it is updated in
    // place.
    const std::vector<Component*>& shells = world.Tracked<Shell>();  // built from a scan here
    EXPECT_EQ(shells, (std::vector<Component*>{b1}));
    Mortar* c1 = c->AddComponent<Mortar>();
    HeavyMortar* a1 = a->AddComponent<HeavyMortar>();
    Shell* b2 = b->AddComponent<Shell>();
    c->AddComponent<Crate>();
    // The order follows the creation of the objects, then attachment within an object. So a1 comes
    // first although it was attached after b1 and c1, and the Crate is left out.
    EXPECT_EQ(shells, (std::vector<Component*>{a1, b1, b2, c1}));

    Object::Destroy(b1);
    // Destroying the object also removes its component a1 from the list.
    Object::Destroy(a);
    world.Frame(0.02);  // frees them and compacts the object list
    EXPECT_EQ(shells, (std::vector<Component*>{b2, c1}));
    Shell* b3 = b->AddComponent<Shell>();
    GameObject* d = GameObject::Create("d");
    Shell* d1 = d->AddComponent<Shell>();
    // c2 is attached after d1 but must be inserted before it, because c precedes d. This checks
    // that ordering still works after the compaction.
    Shell* c2 = c->AddComponent<Shell>();
    EXPECT_EQ(shells, (std::vector<Component*>{b2, b3, c1, c2, d1}));
    {
        World inner;  // another world keeps its own lists
        EXPECT_TRUE(inner.Tracked<Shell>().empty());
        GameObject::Create("e")->AddComponent<Shell>();
        EXPECT_EQ(inner.Tracked<Shell>().size(), 1u);
    }
    // The Shell made in the inner world must not have reached this list.
    EXPECT_EQ(shells.size(), 5u);
    Object::Destroy(c);
    world.Frame(0.02);
    EXPECT_EQ(shells, (std::vector<Component*>{b2, b3, d1}));
}

}  // namespace
}  // namespace eng
