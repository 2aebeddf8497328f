#pragma once
// The kill camera: flies the level's last shot in slow motion with its own
// camera following, and gives the enemy tank it meets five times the hero tank's
// damage. When the shot never meets the tank, or the blow leaves the level in
// slow motion, play is given back after a short while.
#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Routine.h"

namespace tg {

class BulletCamera : public eng::Component {
    TG_COMPONENT(BulletCamera)
public:
    enum class FollowState { one = 0, two = 1, three = 2 };

    static constexpr float kSlowMo = 0.2f;
    static constexpr float kSweepRadius = 0.3f;
    static constexpr float kCameraSpeed = 30;
    static constexpr float kNearTank = 15;
    static constexpr float kGiveUpRealTime = 3;  // seconds of real time beyond the flight to the tank

    float Speed = 100;
    int layerMask = 0;
    bool isHit = false;
    eng::Vector3 direction;
    eng::Ref<eng::GameObject> cameraMain;
    FollowState followState = FollowState::one;
    eng::Ref<eng::GameObject> lookPoints;
    eng::Ref<eng::GameObject> bullet;
    eng::Ref<eng::GameObject> rocket;
    eng::Ref<eng::GameObject> laserStart;
    eng::Vector3 HitTank;  // position of the enemy tank the shot finishes

    void Start() override;
    void FixedUpdate() override;

    eng::Routine ExplosionPause(eng::RaycastHit hit);

    bool blowDealt() const { return blowDealt_; }

private:
    eng::Transform* LookPoint(int i) const;
    void FollowCamera(float s);
    void CircleWreck(float s);
    // Back to play: the shot is over without a win.
    void GiveUp();

    eng::Ref<eng::Camera> mainCamera_;
    float giveUpAt_ = 0;  // real time
    bool blowDealt_ = false;
    bool done_ = false;
};

}  // namespace tg
