#pragma once
// The pooled coin burst of the victory screens: coins thrown up from one point
// that scatter briefly, then home onto the coin counter and vanish. Decoration
// only: it credits nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace tg {

class MoneySpawn : public eng::Component {
    TG_COMPONENT(MoneySpawn)
public:
    static inline eng::Ref<MoneySpawn> Instance;

    struct Money {
        eng::Ref<eng::Transform> transform;
        eng::Vector3 direction;
        float speed = 0;
        float rotationSpeed = 0;  // degrees per frame
        bool moveDirect = false;  // homing has locked on
        float dist = 0;           // smallest squared distance to the target seen below 30000
    };

    float speed = 800;
    float speedMax = 1400;
    float directionChangeSpeed = 2;
    float rotateSpeed = 10;
    float dirChangeTimeOut = 0.4f;
    float acceleration = 1500;

    std::vector<Money> moneyList;
    eng::Ref<eng::Transform> startPoint;
    eng::Ref<eng::Transform> endPoint;
    float speedAdjust = 1;
    eng::Coroutine moveCoroutine;

    void Awake() override;
    void Start() override;

    void SpawnMoney(eng::Transform* start, eng::Transform* end, int count);

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    void FillPool();
    eng::Routine Move();
    bool pooled_ = false;
};

}  // namespace tg
