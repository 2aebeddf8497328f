#include "game/LevelContainer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "enemies/air_foot/Soldier.h"

namespace tg {

TG_REGISTER_COMPONENT(LevelContainer, k) {
    k.Field("partsContainer", &LevelContainer::partsContainer);
    k.Field("waitTime", &LevelContainer::waitTime);
}

void LevelContainer::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins); }

void LevelContainer::Update() {
    const float now = eng::Time::time();
    const float dt = eng::Time::deltaTime();

    // The lists are static and outlive scenes: forget parts and bodies that are gone.
    std::erase_if(partsList, [](const BrokenPart& b) { return !b.part; });
    std::erase_if(lastAddForce, [](const LastAddForce& f) { return !f.rb; });

    // Every due part shrinks; at most one is removed per frame, and the walk ends there.
    for (size_t i = 0; i < partsList.size(); ++i) {
        eng::GameObject* part = partsList[i].part.get();
        if (now < partsList[i].time + waitTime) continue;
        if (auto* box = part->GetComponent<eng::BoxCollider>()) eng::Object::Destroy(box);
        eng::Transform* t = part->transform();
        const eng::Vector3 scale = eng::Vector3::Lerp(t->localScale(), eng::Vector3::zero(), dt * hideSpeed);
        t->SetLocalScale(scale);
        if (scale.x < kRemoveScale) {
            RemoveDebris(part);
            partsList.erase(partsList.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }

    // At most one impulse entry expires per frame.
    for (size_t i = 0; i < lastAddForce.size(); ++i) {
        if (lastAddForce[i].time + kForceMemory < now) {
            lastAddForce.erase(lastAddForce.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void LevelContainer::RemoveDebris(eng::GameObject* part) {
    // A soldier's limb takes the whole body with it.
    if (auto* soldier = part->GetComponentInParent<Soldier>(true)) {
        eng::Object::Destroy(soldier->gameObject());
        return;
    }
    eng::Transform* parent = part->transform()->parent();
    if (parent && parent->gameObject()->name() == "SA_Character") {
        // The character rig sits one level below its owner; a rig at the root goes alone.
        eng::Transform* owner = parent->parent();
        eng::Object::Destroy(owner ? owner->gameObject() : parent->gameObject());
        return;
    }
    eng::Object::Destroy(part);
}

}  // namespace tg
