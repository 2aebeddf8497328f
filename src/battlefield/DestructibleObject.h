#pragma once
// Scenery with health: walls, towers, sheds, fences. When its health runs out it
// swaps its intact model (first child) for its broken one (second child) and a
// physics step later throws the broken pieces out as debris. Objects can be
// linked: one lists the objects it leans on and falls when they fall.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Rigidbody;
}

namespace tg {

class DestructibleObject : public eng::Component {
    TG_COMPONENT(DestructibleObject)
public:
    struct ConnectedPart {
        eng::Ref<eng::GameObject> part;  // carries a DestructibleObject
        bool waitOtherParts = false;     // fall only once it was the last link left
    };

    int health = 100;
    bool isTower = false;
    eng::Ref<eng::GameObject> mainObj;
    eng::Ref<eng::GameObject> destrObj;
    // Raised with this object when a chained hit destroys it.
    eng::Event<eng::GameObject*> ObjectDestroyed;
    eng::Ref<eng::GameObject> center;
    std::vector<ConnectedPart> parts;
    bool isDestroyed = false;
    bool noChildren = false;
    float power = 200;
    // Below any game time, so a hit at time 0 counts.
    float hitTime = std::numeric_limits<float>::lowest();
    eng::Ref<eng::GameObject> healthBar;
    eng::Sequence healthSequence;
    eng::Ref<eng::Transform> _red;
    eng::Ref<eng::Transform> _orange;
    bool isHealthBarOn = false;
    int startHealth = 0;
    eng::Ref<eng::Camera> mainCamera;

    bool IsDestroyed() const { return isDestroyed; }

    virtual void HitObject(int damage, bool chain, float power);
    void ConnectedObjectDestroyed(eng::GameObject* sender);
    static void AddPartToBrkPartList(eng::GameObject* part);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static constexpr float kPieceMass = 30;
    static constexpr float kPieceDrag = 0.5f;
    static constexpr float kSpin = 10;
    static constexpr float kLonePower = 1000;  // a childless object flies off harder

private:
    void Unlink();
    eng::Routine Collapse();
    void Push(eng::Rigidbody* rb, eng::Vector3 from) const;
    bool linked_ = false;
};

}  // namespace tg
