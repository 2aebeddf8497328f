#pragma once
// Receives a first-person hand's animation events: the right (main) hand leads the
// left into firing, each hand's shot fires the revolver, the left hand's shot end
// tests the target again, and the reload end refills the magazine.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class CameraControllFps;
class HandControllerBonus;
class HeroController;

class AnimControllerHand : public eng::Component {
    TG_COMPONENT(AnimControllerHand)
public:
    bool mainHeand = false;
    eng::Ref<eng::GameObject> pointStartEffectShot;

    void Start() override;

    void startLeftShot();
    void shoot();
    void reloadEnd();
    void endShot();

private:
    void Find();

    eng::Ref<HandControllerBonus> _handContr;
    eng::Ref<CameraControllFps> _cam;
    eng::Ref<HeroController> _hero;
};

}  // namespace tg
