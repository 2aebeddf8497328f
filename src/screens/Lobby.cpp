#include "screens/Lobby.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(Lobby, k) {
    k.Field("playButton", &Lobby::playButton);
    k.Field("adsButton", &Lobby::adsButton);
    k.Method("Play", &Lobby::Play);
}

namespace {
constexpr float kFadeTime = 0.25f;

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
    if (b) b->SetInteractable(on);
}

// The selected tank is in the catalogue and still waits for an advertisement.
bool SelectedIsAdLocked(const MainValues& mv) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->GetActiveTank()) return false;
    const auto& locked = gm->needToWatchAdsTanksID;
    return std::find(locked.begin(), locked.end(), mv.selectedTankId) != locked.end();
}
}  // namespace

void Lobby::OnEnable() {
    if (auto* group = GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        eng::Tweens::Fade(group, 1.0f, kFadeTime);
    }
    SetInteractable(playButton, true);
    if (UIManager* ui = UIManager::Instance.get()) ui->UpdateCoinsText();
}

void Lobby::Play() { StartCoroutine(PlaySequence()); }

eng::Routine Lobby::PlaySequence() {
    SetInteractable(playButton, false);
    SetInteractable(adsButton, false);
    if (MainValues* mv = MainValues::mv.get()) {
        if (SelectedIsAdLocked(*mv)) {
            mv->selectedTankId = mv->selectedTankIdSaved;
            if (Hero* hero = Hero::Instance.get()) hero->ReloadStats();
        }
        mv->selectedTankIdSaved = mv->selectedTankId;
    }
    co_await eng::WaitForEndOfFrame();
    eng::Ref<eng::GameObject> self(gameObject());
    if (auto* group = GetComponent<eng::CanvasGroup>()) {
        eng::Tweens::Fade(group, 0.0f, kFadeTime).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    } else {
        gameObject()->SetActive(false);
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->LevelStart();
    if (UIManager* ui = UIManager::Instance.get()) ui->SetActiveMoneyBar(false);
}

}  // namespace tg
