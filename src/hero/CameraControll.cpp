#include "hero/CameraControll.h"

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "hero/MainUI.h"

namespace tg {

TG_REGISTER_COMPONENT(CameraControll, k) { k.Method("gunGoToPlace", &CameraControll::gunGoToPlace); }

void CameraControll::Awake() { eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins); }

void CameraControll::gunGoToPlace() {}

void CameraControll::levelWin(int moneyLevel, int moneyHeadShot) {
    _levelEnd = true;
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas"))
        if (auto* ui = canvas->GetComponent<MainUI>()) ui->winUI(moneyLevel, moneyHeadShot);
}

}  // namespace tg
