#pragma once
// The scope on the gun operator rig: narrows the main camera into the scope when the
// hero leaves cover and widens it back on the way home, switches the scope overlay
// and the cover-time buttons, and kicks the view outwards at each shot. The ends of
// its zooms complete the aiming camera's state changes.
#include "engine/animation/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace tg {

class CameraControll;
class GameController;
class MainUI;

class OperatorController : public eng::Component {
    TG_COMPONENT(OperatorController)
public:
    static constexpr float kKickDegrees = 3.8f;
    static constexpr float kKickTime = 0.25f;

    eng::Ref<eng::Camera> _camMain;
    eng::Ref<CameraControll> _camContr;
    eng::Ref<eng::Canvas> _canvasMain;
    float _fovIn = 0;
    float _fovOut = 0;
    eng::Quaternion _lastQuat{0, 0, 0, 0};
    eng::Ref<MainUI> _mainUI;
    eng::Ref<eng::GameObject> _helper;
    eng::Ref<eng::GameObject> _optionButton;
    eng::Ref<eng::GameObject> _reloadButton;
    eng::Ref<eng::GameObject> _smallCross;
    eng::Ref<GameController> _gc;
    float _aimSpeed = 30;
    eng::Ref<eng::GameObject> _fovHelper;
    float fovCorrector = 2.27f;
    eng::Sequence fovSequence;
    eng::Sequence scopeSequence;
    // Out and back: the view widens and settles within the kick.
    eng::AnimationCurve animCurveFov{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    eng::AnimationCurve animCurveScope;

    void Start() override;

    void pricelFovIn();
    void pricelFovOut();
    void ShootFOVChange();
    void swichCanvasUIItem(bool inShot);

private:
    bool HeroGone() const;
    void HeroToCover() const;
    void StopZoom();
    eng::Routine ZoomIn();
    eng::Routine ZoomOut();
    eng::Coroutine zoom_;
};

}  // namespace tg
