#pragma once
// The "on" and "off" looks of a sniper-mode sound or vibration button, set once
// from the switch when the button is created.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class GameController;

class SettingBtnUI : public eng::Component {
    TG_COMPONENT(SettingBtnUI)
public:
    eng::Ref<eng::GameObject> enable;
    eng::Ref<eng::GameObject> disable;

    void Awake() override;

protected:
    eng::Ref<GameController> _gc;
};

}  // namespace tg
