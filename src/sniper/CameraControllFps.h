#pragma once
// The first-person controller of the sniper bonus levels, on the main camera: the
// view turns while a finger is down (and further at the screen edges), the hands
// fire while the crosshair ray meets a living person, a barrel or a trap, and each
// shot is a ray through people, barrels and traps up to the first other object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace tg {

class GameController;
class HandControllerBonus;
class HeroController;
class MainUI;

class CameraControllFps : public eng::Component {
    TG_COMPONENT(CameraControllFps)
public:
    static constexpr float kRange = 150.0f;
    static constexpr int kIgnoredLayer = 8;
    static constexpr float kEdgeTurn = 0.4f;  // degrees per frame at a screen edge

    float cameraSpeed = 5.0f;
    float _limitAngleXPlus = 32.0f;
    float _limitAngleXMinus = -32.0f;
    float _limitAngleYPlus = 65.0f;
    float _limitAngleYMinus = -10.0f;

    void Start() override;
    void Update() override;

    // One revolver shot (the hands' firing event).
    void shot();
    // Starts the hands firing when a target is on the crosshair ray.
    bool chechShot(bool hardCheck);
    void reloadEnd();
    virtual void levelWin(int moneyLevel, int moneyHeadShot);
    void levelLose();
    void levelResuraction();
    void isButtonCancelEnter() { _isGuiButton = true; }
    void isButtonCancelExit() { _isGuiButton = false; }

    bool ReadyToAttack() const { return _readyToAttack; }
    void ReadyToAttack(bool v) { _readyToAttack = v; }
    bool Busy() const { return _busy; }
    void Busy(bool v) { _busy = v; }
    bool IsReloadAmo() const { return _isReloadAmo; }
    void IsReloadAmo(bool v) { _isReloadAmo = v; }
    bool LevelEnd() const { return _levelEnd; }
    void LevelEnd(bool v) { _levelEnd = v; }
    bool StartToShot() const { return _startToShot; }
    void StartToShot(bool v) { _startToShot = v; }
    bool PistolStartShoting() const { return _pistolStartShoting; }
    float MoveX() const { return _moveX; }
    float MoveY() const { return _moveY; }
    // Revolver shots fired this level.
    int ShotsFired() const { return _shotsFired; }

    // A shape a shot passes by without stopping or marking: volumes, the guns, a fallen hat.
    static bool SkippedByShot(const eng::GameObject& go);
    // The crosshair ray's hits, nearest first.
    std::vector<eng::RaycastHit> RayHits() const;

protected:
    bool _levelEnd = false;

private:
    bool OnInterface() const;
    void TouchStep();
    void Look();
    void ShowHint(bool show);
    HandControllerBonus* Hands();

    float _moveX = 0.0f;
    float _moveY = 0.0f;
    eng::Vector3 _operatorEuler;
    bool _readyToAttack = false;
    bool _pistolStartShoting = false;
    bool _isReloadAmo = false;
    bool _isFirstPricel = false;
    bool _isGuiButton = false;
    bool _busy = false;
    bool _startToShot = false;
    int _shotsFired = 0;
    eng::Ref<eng::Camera> _camMain;
    eng::Ref<HeroController> _hc;
    eng::Ref<MainUI> _mainUI;
    eng::Ref<GameController> _gc;
    eng::Ref<HandControllerBonus> _handContr;
    eng::Ref<eng::GameObject> _operator;
    eng::Ref<eng::GameObject> _helper;
    eng::Ref<eng::GameObject> _optionButton;
    eng::Ref<eng::GameObject> _smallCross;
};

}  // namespace tg
