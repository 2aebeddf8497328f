#include "sniper/CameraControllFps.h"

#include "engine/core/GameObject.h"
#include "hero/MainUI.h"
#include "sniper/HandControllerBonus.h"

namespace tg {

TG_REGISTER_COMPONENT(CameraControllFps, k) {}

void CameraControllFps::levelWin(int moneyLevel, int moneyHeadShot) {
    _levelEnd = true;
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas"))
        if (auto* ui = canvas->GetComponent<MainUI>()) ui->winUI(moneyLevel, moneyHeadShot);
    if (auto* hands = GetComponent<HandControllerBonus>()) hands->StopShoting();
}

}  // namespace tg

namespace tg {
void CameraControllFps::levelLose() {
    _levelEnd = true;
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas"))
        if (auto* ui = canvas->GetComponent<MainUI>()) ui->LoseUI();
    if (auto* hands = GetComponent<HandControllerBonus>()) hands->StopShoting();
}
}  // namespace tg
