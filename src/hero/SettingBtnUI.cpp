/*
 * Chooses by the object's own name which switch to read, vibration or music, and shows one of the
 * two looks to match; without a game controller both stay as the scene has them.
 */
#include "hero/SettingBtnUI.h"

#include "engine/core/GameObject.h"
#include "game/GameController.h"

namespace tg {

TG_REGISTER_COMPONENT(SettingBtnUI, k) {
    k.Field("enable", &SettingBtnUI::enable);
    k.Field("disable", &SettingBtnUI::disable);
}

void SettingBtnUI::Awake() {
    _gc = GameController::gameController;
    if (!_gc) return;
    bool on = false;
    const std::string& name = gameObject()->name();
    if (name == "VIBRO_Btn") on = _gc->VibroEnable();
    else if (name == "SOUND_Btn") on = _gc->MusicEnable();
    else return;  // some other button keeps its scene look
    if (enable) enable->SetActive(on);
    if (disable) disable->SetActive(!on);
}

}  // namespace tg
