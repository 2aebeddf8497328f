#pragma once
// A single coin steered by two curves onto a collect point, crediting its
// weight in coins when it arrives. Nothing in the game creates one.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace tg {

class MoneyMove : public eng::Component {
    TG_COMPONENT(MoneyMove)
public:
    static constexpr const char* kTemplate = "UI/Money";

    eng::Vector3 collectPoint;
    eng::Ref<eng::Transform> coin;
    eng::AnimationCurve directionChange = eng::AnimationCurve::Linear(0, 0, 1, 1);
    eng::AnimationCurve speedChange = eng::AnimationCurve::Constant(0, 1, 1);
    eng::Vector3 direction;
    float speed = 10;
    float duration = 1;
    float startTime = 0;
    int coinWeight = 10;

    float StartTime() const { return startTime; }
    void StartTime(float v) { startTime = v; }
    float Speed() const { return speed; }
    void Speed(float v) { speed = v; }
    float Duration() const { return duration; }
    void Duration(float v) { duration = v; }
    eng::Vector3 CollectPoint() const { return collectPoint; }
    void CollectPoint(eng::Vector3 v) { collectPoint = v; }
    int CoinWeight() const { return coinWeight; }
    void CoinWeight(int v) { coinWeight = v; }

    void Start() override;

private:
    eng::Routine Move();
};

}  // namespace tg
