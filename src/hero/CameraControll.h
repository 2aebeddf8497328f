#pragma once
// The tank mode's aiming camera and fire control on the main camera: the fire
// button raises the gun out of cover, a drag turns the aim within the limits, the
// release fires the active tank's weapon, and the gun goes back to cover after the
// follow-up window or when the magazine runs dry.
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace tg {

class HeroController;
class GameController;
class MainUI;

class CameraControll : public eng::Component {
    TG_COMPONENT(CameraControll)
public:
    enum class StateOperType { idle = 0, aiming = 1, runningToAim = 2, runningToCover = 3 };

    static inline eng::Ref<CameraControll> Instance;

    // Resource paths of what a shot creates.
    static constexpr const char* kBulletStandart = "prebaf/HeroBulletEffects/BulletVFXStandart";
    static constexpr const char* kBulletFire = "prebaf/HeroBulletEffects/BulletVFXFire";
    static constexpr const char* kBulletRocket = "prebaf/HeroBulletEffects/BulletVFXRocket";
    static constexpr const char* kBulletLaser = "prebaf/HeroBulletEffects/BulletVFXLaser";
    static constexpr const char* kMuzzle = "Vfx/TankShoot";
    static constexpr const char* kCamBullet = "prebaf/SlowMo/Bullet Camera";
    static constexpr const char* kCamFireBall = "prebaf/SlowMo/FireBall Camera";
    static constexpr const char* kCamRocket = "prebaf/SlowMo/Rocket Camera";
    static constexpr const char* kCamLaser = "prebaf/SlowMo/Laser Camera";

    eng::Ref<eng::Camera> _camMain;
    float FovIn = 20;
    bool goToPlayStarted = true;
    int fingerId = 0;
    float cameraSpeed = 5;
    float _limitAngleXPlus = 32;
    float _limitAngleXMinus = -32;
    float _limitAngleYPlus = 65;
    float _limitAngleYMinus = -10;
    float _moveX = 0;
    float _moveY = 0;
    eng::Ref<HeroController> _hc;
    eng::Ref<GameController> _gc;
    eng::Ref<MainUI> _mainUI;
    eng::Ref<eng::GameObject> _operator;
    eng::Ref<eng::GameObject> _immOperator;
    eng::Ref<eng::GameObject> _helper;
    eng::Ref<eng::GameObject> _optionButton;
    eng::Ref<eng::GameObject> _reloadButton;
    eng::Ref<eng::GameObject> _smallCross;
    eng::Ref<eng::Button> _exitBtn;
    eng::Vector2 touchStartPosition;
    eng::Vector2 touchEndPosition;
    bool touch = false;
    eng::Vector3 cameraStartRot;
    eng::AnimationCurve animCurveShoot = eng::AnimationCurve::Linear(0, 0, 1, 1);
    eng::Ref<eng::GameObject> bulletCamera;
    eng::Ref<eng::GameObject> hitTank;
    eng::Ref<eng::AudioSource> startAim;
    eng::Ref<eng::AudioSource> endAim;
    bool isSlowMo = false;
    float adjustSpeed = 15;

    StateOperType OperState() const { return _operState; }
    void OperState(StateOperType v) { _operState = v; }
    bool ReadyToAttack() const { return _readyToAttack; }
    void ReadyToAttack(bool v) { _readyToAttack = v; }
    bool Busy() const { return _busy; }
    void Busy(bool v) { _busy = v; }
    bool StartToShot() const { return _startToShot; }
    void StartToShot(bool v) { _startToShot = v; }
    bool IsReloadAmo() const { return _isReloadAmo; }
    // A sniper-mode level end blocks aiming.
    bool LevelEnd() const { return _levelEnd; }
    bool FovOut() const { return _fovOut; }
    void FovOut(bool v) { _fovOut = v; }
    bool IsSlowMo() const { return isSlowMo; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void gunGoToShot();
    // Returns the gun to cover.
    virtual void gunGoToPlace();
    void shot();
    virtual void reloadEnd();
    // The kill camera handed play back with the level still on.
    void ResumeAfterKillCamera();
    void UpdateHealthBar();
    // Ends the level for aiming and tells the display.
    virtual void levelWin(int moneyLevel, int moneyHeadShot);
    void levelLose();
    void levelResuraction();
    void isButtonCancelEnter() { _isGuiButton = true; }
    void isButtonCancelExit() { _isGuiButton = false; }
    void moveGun();
    void moveGunCover() { cameraSpeed = 120; }
    void HideAll();
    static float WrapAngle(float angle);

    static void ResetStaticsForTest() { Instance = nullptr; }

protected:
    StateOperType _operState = StateOperType::idle;
    bool _readyToAttack = false;
    bool _busy = false;
    bool _startToShot = false;
    bool _isReloadAmo = false;
    bool reloadBarWaits_ = false;  // a reload emptied in slow motion waits for play to resume
    bool _isGuiButton = false;
    bool _isFirstPricel = false;
    bool _levelEnd = false;
    bool _fovOut = true;
    eng::Vector3 _startOperatorPos;

private:
    bool isUI() const;
    void CameraLimits();
    void ShowCover(bool on);
    eng::Routine HeroShootTypes(eng::Vector3 d0);
    eng::Routine ReturnRotation();
    eng::Routine ShootDelayCor();
    eng::GameObject* InstantiateBullet(const char* path, eng::Vector3 offset, eng::Vector3 direction);
    void ShootShake();
    void PlayHeroSound(int kind, bool vibrate);
    eng::Tween recoil_;
};

}  // namespace tg
