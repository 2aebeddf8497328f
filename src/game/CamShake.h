#pragma once
// Procedural shake of a camera rig object: six channels (local position x, y, z and
// local rotation about x, y, z), each swinging between alternating random targets
// whose amplitude decays over the shake, then easing back to rest. A level has a
// main rig and a house rig (its object name contains "House").
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace tg {

class CamShake : public eng::Component {
    TG_COMPONENT(CamShake)
public:
    // Newest of each kind in the scene; callers test them before use.
    static inline eng::Ref<CamShake> Instance;       // shots, hits, explosions
    static inline eng::Ref<CamShake> InstanceHouse;  // houses and demolishable objects

    eng::Vector3 startPos;  // rest position of the position channels

    // Position channels: target, swing start, amplitude, swings per second, duration,
    // start time, elapsed share, swing progress, shaking-or-returning.
    float moveX = 0, moveXStartPos = 0, powerX = 0, speedX = 0, timeX = 0, timeXStart = 0, factorX = 0, moveTimeX = 0;
    bool isShakingX = false;
    float moveY = 0, moveYStartPos = 0, powerY = 0, speedY = 0, timeY = 0, timeYStart = 0, factorY = 0, moveTimeY = 0;
    bool isShakingY = false;
    float moveZ = 0, moveZStartPos = 0, powerZ = 0, speedZ = 0, timeZ = 0, timeZStart = 0, factorZ = 0, moveTimeZ = 0;
    bool isShakingZ = false;

    // Rotation channels (degrees), the same roles.
    float rotateX = 0, rotateXStartPos = 0, powerRotateX = 0, speedRotateX = 0, timeRotateX = 0, timeRotateXStart = 0,
          factorRotateX = 0, rotateTimeX = 0;
    bool isRotatingX = false;
    float rotateY = 0, rotateYStartPos = 0, powerRotateY = 0, speedRotateY = 0, timeRotateY = 0, timeRotateYStart = 0,
          factorRotateY = 0, rotateTimeY = 0;
    bool isRotatingY = false;
    float rotateZ = 0, rotateZStartPos = 0, powerRotateZ = 0, speedRotateZ = 0, timeRotateZ = 0, timeRotateZStart = 0,
          factorRotateZ = 0, rotateTimeZ = 0;
    bool isRotatingZ = false;

    float powerIncr = 0;  // the house rig's growing multiplier

    void Awake() override;
    void Update() override;

    // Restarts a channel only when its amplitude beats what is left of the running shake.
    void ShakeShoot(eng::Vector3 shakePower, eng::Vector3 shakeSpeed, eng::Vector3 shakeTime, eng::Vector3 rotatePower,
                    eng::Vector3 rotateSpeed, eng::Vector3 rotateTime);
    // Restarts every non-zero channel, scaled by a multiplier that grows while the rig shakes.
    void ShakeHouse(eng::Vector3 shakePower, eng::Vector3 shakeSpeed, eng::Vector3 shakeTime, eng::Vector3 rotatePower,
                    eng::Vector3 rotateSpeed, eng::Vector3 rotateTime);
    // A roll-heavy shake that weakens with the distance from the hero tank to the hit point.
    void ShakeTankExplosion(const eng::RaycastHit& hit);

    static void ResetStaticsForTest() {
        Instance = nullptr;
        InstanceHouse = nullptr;
    }

private:
    struct Channel;
    static const Channel* Channels();
    void StartChannel(const Channel& c, float power, float speed, float time, float now);
    void UpdatePosition(const Channel& c, int axis, float now, float dt);
    void UpdateRotation(const Channel& c, int axis, float now, float dt);
};

}  // namespace tg
