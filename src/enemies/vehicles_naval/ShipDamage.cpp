/*
 * Holds the damage and braking steps shared by ships, all static, with any lasting state passed in
 * by the caller. BoomPoints and ReportAfter prepare the input for Chain, a coroutine that spaces
 * the explosions out and calls back for each one and for the report. BreakOff and Fracture detach
 * single parts. Brake works on three values the ship keeps between steps.
 */
#include "enemies/vehicles_naval/ShipDamage.h"

#include <functional>

#include "engine/core/Time.h"
#include "engine/demolition/Fracture.h"
#include "engine/demolition/FractureOptions.h"
#include "engine/physics/Rigidbody.h"
#include "game/CamShake.h"
#include "game/LevelContainer.h"

namespace tg {

using eng::Vector3;

std::vector<eng::GameObject*> ShipDamage::BoomPoints(eng::GameObject* container) {
    std::vector<eng::GameObject*> out;
    if (!container) return out;
    out.push_back(container);
    // A std::function, so that the lambda can call itself by reference.
    std::function<void(eng::Transform*)> walk = [&](eng::Transform* t) {
        for (int i = 0; i < t->childCount(); ++i) {
            eng::Transform* c = t->GetChild(i);
            // Skipping an inactive child skips its whole subtree. The container itself is listed
            // without this test.
            if (!c->gameObject()->activeInHierarchy()) continue;
            out.push_back(c->gameObject());
            walk(c);
        }
    };
    walk(container->transform());
    return out;
}

void ShipDamage::BreakOff(eng::Component* owner, eng::GameObject* part, float power, const Vector3& from, float mass) {
    if (!part) return;
    if (LevelContainer::Instance && LevelContainer::Instance->partsContainer)
        part->transform()->SetParent(LevelContainer::Instance->partsContainer->transform());
    else
        part->transform()->SetParent(nullptr);
    LevelContainer::partsList.push_back(BrokenPart{eng::Ref<eng::GameObject>(part), eng::Time::time()});
    // A part that already has a body keeps its mass and gets no push.
    if (part->GetComponent<eng::Rigidbody>()) return;
    part->AddComponent<eng::Rigidbody>()->SetMass(mass);
    owner->StartCoroutine(Push(eng::Ref<eng::GameObject>(part), power, from));
}

eng::Routine ShipDamage::Push(eng::Ref<eng::GameObject> part, float power, Vector3 from) {
    co_await eng::WaitForEndOfFrame();
    // The part is held by a Ref because it may be destroyed before the frame ends.
    if (!part) co_return;
    if (auto* rb = part->GetComponent<eng::Rigidbody>()) rb->AddExplosionForce(power, from, 2, 1, eng::ForceMode::Impulse);
}

void ShipDamage::Fracture(eng::GameObject* part) {
    if (!part) return;
    part->transform()->SetParent(LevelContainer::Instance ? LevelContainer::Instance->transform() : nullptr);
    auto* options = part->GetComponent<eng::FractureOptions>();
    // Options already on the part are reused, but the fields below are overwritten either way.
    if (!options) options = part->AddComponent<eng::FractureOptions>();
    options->isHit = true;
    options->crossSectionUV = eng::Vector4(0.35f, 0.85f, 0.351f, 0.851f);
    options->hitPoint = part->transform()->position();
    options->explosionForce = 200;
    eng::Fracture::Get().FractureObject(part);
}

eng::Routine ShipDamage::Chain(std::vector<eng::Ref<eng::GameObject>> points, float step, int reportAfter,
                               std::function<void(int, eng::GameObject*)> explode, std::function<void()> report) {
    const int n = int(points.size());
    // With no points the loop never runs, so the report has to come from here.
    if (n == 0 && report) report();
    for (int i = 0; i < n; ++i) {
        // A point destroyed meanwhile loses its explosion but keeps its shake and wait, so the
        // timing holds. With 5 points and reportAfter 2, the report follows the third wait.
        if (points[size_t(i)] && explode) explode(i, points[size_t(i)].get());
        if (CamShake::Instance)
            CamShake::Instance->ShakeShoot(Vector3::zero(), Vector3::zero(), Vector3::zero(), Vector3(0.5f, 0.5f, 0),
                                           Vector3(20, 20, 0), Vector3(0.5f, 0.5f, 0));
        co_await eng::WaitForSeconds(step);
        if (i == reportAfter && report) report();
    }
}

bool ShipDamage::Brake(float m, float t, float maxSpeed, float acceleration, float& speed, float& lastDistance,
                       float& slowDownDistance) {
    // 99 marks a fresh approach and lets any m through; afterwards a growing m is held at the
    // lowest value seen.
    const float measure = (lastDistance == 99 || m <= lastDistance) ? m : lastDistance;
    bool halted = false;
    if (measure < maxSpeed) {
        if (measure < slowDownDistance) {
            slowDownDistance = measure;
            speed = measure;
        } else {
            // Reached when the measure no longer falls. With top speed 2 the measure bottoms out
            // near 1.2, and from there 3 per second brings the speed below 0.1 in about 0.4 s.
            speed -= 3 * t;
        }
        if (speed < 0.1f) {
            speed = 0;
            halted = true;
        }
    } else {
        speed = eng::Mathf::Min(speed + acceleration * t, maxSpeed);
    }
    lastDistance = eng::Mathf::Min(lastDistance, measure);
    return halted;
}

}  // namespace tg
