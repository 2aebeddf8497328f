#pragma once
// The fracture layer of one world: breaks an object into a few box fragments
// that fill its mesh bounds, each with its own mesh, box collider and rigid body.
//
// Fragments live under one pool object (in the persistent scene, made on the
// first fracture). A switched-off fragment is free: the next fracture takes it
// again before making new ones, so switching every descendant of the pool off
// returns all fragments at once.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

class BoxCollider;
class FractureOptions;
class GameObject;
class MeshFilter;
class MeshRenderer;
class Rigidbody;

class Fracture : public WorldService {
public:
    // Tag of objects the game lets its impacts break (the layer does not check it).
    static constexpr std::string_view kFracturableTag = "Fracturable";
    static constexpr std::string_view kPoolName = "Fragment Pool";

    // One fragment as the set-up hook sees it.
    struct Fragment {
        GameObject* source = nullptr;        // the object broken
        FractureOptions* options = nullptr;  // its options; null when it has none
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        BoxCollider* collider = nullptr;
        int index = 0;  // among this fracture's fragments
    };

    // The current world's.
    static Fracture& Get();

    // Raised once per fragment, after the layer placed it, gave it its mesh,
    // material, collider, mass and velocity, and before the source is hidden.
    Event<Fragment> onFragmentSetUp;

    // Breaks `go` by its fracture options (the most recently added when there
    // are several; defaults without). Cuts are placed with eng::Random. Then `go`
    // is switched off unless the options say doNotHideObj. An object that is
    // switched off (already broken), being destroyed, or without a mesh with a
    // size is left alone. Returns the fragments in set-up order.
    std::vector<GameObject*> FractureObject(GameObject* go);

    // The pool object; null before the first fracture (or once destroyed).
    GameObject* pool() const { return pool_.get(); }

private:
    // A fragment this layer made, with its parts, so reuse needs no lookups.
    struct Pooled {
        Ref<GameObject> object;
        Ref<MeshFilter> filter;
        Ref<MeshRenderer> renderer;
        Ref<Rigidbody> body;
        Ref<BoxCollider> collider;
    };
    GameObject* EnsurePool();
    bool IsFree(const Pooled& p) const;
    Ref<GameObject> pool_;
    std::vector<Pooled> pooled_;
};

}  // namespace eng
