#pragma once
// Root of a level scene's dynamic content: projectiles, effects and wrecks are
// parented under its object. It also keeps two level-wide registries: debris that
// it shrinks away and removes a few seconds after it broke off, and rigid bodies
// that were just given an impulse (explosions leave those alone for a moment).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace tg {

// A broken-off part waiting to be shrunk and removed.
struct BrokenPart {
    eng::Ref<eng::GameObject> part;
    float time = 0;  // game time at which it broke off
};

class LevelContainer : public eng::Component {
    TG_COMPONENT(LevelContainer)
public:
    // A rigid body that was recently given an impulse.
    struct LastAddForce {
        float time = 0;  // game time of the impulse
        eng::Ref<eng::Rigidbody> rb;
    };

    static inline eng::Ref<LevelContainer> Instance;  // the newest level's container

    // Units append to these; they outlive scene loads, and entries whose object is
    // gone are dropped by the per-frame walk.
    static inline std::vector<BrokenPart> partsList;
    static inline std::vector<LastAddForce> lastAddForce;

    static constexpr float hideSpeed = 7;  // shrink rate per second
    static constexpr float kForceMemory = 0.5f;  // seconds an impulse entry lives at least
    static constexpr float kRemoveScale = 0.02f;  // a part this small is removed

    float waitTime = 3;  // seconds a broken part keeps its size
    eng::Ref<eng::GameObject> partsContainer;

    // Debris is parented under this object.
    eng::GameObject* PartsContainer() const { return partsContainer.get(); }
    void SetPartsContainer(eng::GameObject* container) { partsContainer = container; }

    void Awake() override;
    void Update() override;

    static void ResetStaticsForTest() {
        Instance = nullptr;
        partsList.clear();
        lastAddForce.clear();
    }

private:
    void RemoveDebris(eng::GameObject* part);
};

}  // namespace tg
