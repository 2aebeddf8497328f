#include "hero/MainUI.h"

#include <algorithm>

#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "game/GameController.h"

namespace tg {

TG_REGISTER_COMPONENT(MainUI, k) {
    k.Field("shotWindows", &MainUI::shotWindows);
    k.Field("rate_window", &MainUI::rate_window);
    k.Field("lastChance", &MainUI::lastChance);
    k.Method("blockRestart", &MainUI::blockRestart);
    k.Method("setTargetDeadUI", &MainUI::setTargetDeadUI);
}

namespace {

eng::Transform* Under(const eng::Ref<eng::GameObject>& root, std::string_view path) {
    return root ? root->transform()->Find(path) : nullptr;
}

void EnableGraphic(eng::Transform* t) {
    if (!t) return;
    if (auto* g = t->gameObject()->GetComponent<eng::Graphic>()) g->SetEnabled(true);
}

}  // namespace

void MainUI::Awake() {
    _gc = GameController::gameController;
    if (eng::Transform* t = Under(shotWindows, "Targets_icons/Bandits_icon/Bandits_num"))
        _banditCountText = t->gameObject()->GetComponent<eng::Text>();
}

void MainUI::setEnemyTextUI(int enemyInLevel, int killEnemyCount) {
    const int shown = std::clamp(killEnemyCount, 0, std::max(enemyInLevel, 0));
    if (_banditCountText) _banditCountText->text = std::to_string(shown) + "/" + std::to_string(enemyInLevel);
    if (killEnemyCount == enemyInLevel) EnableGraphic(Under(shotWindows, "Targets_icons/Bandits_icon/Done_2"));
}

void MainUI::setTargetDeadUI() { EnableGraphic(Under(shotWindows, "Targets_icons/Target_icon/Done_1")); }

void MainUI::blockRestart() {
    if (eng::Transform* t = transform()->Find("RELOAD_Button")) eng::Object::Destroy(t->gameObject());
}

// The money pulse and the gift and claim counters have no visible effect yet.
void MainUI::spendMoneyUI(int) {}
void MainUI::setMoneyGiftAds(int) {}
void MainUI::claimOnX3Ads(int, int) {}
void MainUI::winUI(int, int) {}

bool MainUI::showStartWindows() { return false; }

}  // namespace tg
