/*
 * Runs the lobby panel: opening it, stepping the carousel, unlocking a tank through an ad and
 * leaving for play. OnEnable makes Play usable again after PlaySequence switched it off and asks
 * LobbyPreview for the selected tank. Update drives the attention pulses; the upgrade buttons
 * pulse one after another through tween callbacks, and lastIncrTweenTime keeps a second chain from
 * starting meanwhile. Callbacks that may outlive the panel hold an eng::Ref and test it before
 * use.
 */
#include "screens/Lobby.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "screens/LobbyPreview.h"
#include "screens/PanelButtons.h"
#include "screens/TankSelection.h"
#include "screens/UIManager.h"

namespace tg {

TG_REGISTER_COMPONENT(Lobby, k) {
    k.Field("rightSelectButton", &Lobby::rightSelectButton);
    k.Field("leftSelectButton", &Lobby::leftSelectButton);
    k.Field("playButton", &Lobby::playButton);
    k.Field("adsButton", &Lobby::adsButton);
    k.Field("tankNumber", &Lobby::tankNumber);
    k.Field("healthIncrement", &Lobby::healthIncrement);
    k.Field("damageIncrement", &Lobby::damageIncrement);
    k.Field("reloadIncrement", &Lobby::reloadIncrement);
    k.Field("lastIncrTweenTime", &Lobby::lastIncrTweenTime);
    k.Field("lastAdsGetTweenTime", &Lobby::lastAdsGetTweenTime);
    k.Field("incrScale", &Lobby::incrScale);
    k.Field("incrTime", &Lobby::incrTime);
    k.Field("incrTweenTime", &Lobby::incrTweenTime);
    k.Field("incrAdsTime", &Lobby::incrAdsTime);
    k.Field("incrAlpha", &Lobby::incrAlpha);
    k.Method("Play", &Lobby::Play);
    k.Method("RightButton", &Lobby::RightButton);
    k.Method("LeftButton", &Lobby::LeftButton);
    k.Method("UnBlockSelectButtons", &Lobby::UnBlockSelectButtons);
    k.Method("ShowAdsButton", &Lobby::ShowAdsButton);
    k.Method("HideAdsButton", &Lobby::HideAdsButton);
    k.Method("ShowAdsToGetTank", &Lobby::ShowAdsToGetTank);
}

namespace {
constexpr float kSelectLock = 0.3f;
constexpr float kPulseBusy = 150.0f;
constexpr int kReload = 2;
const eng::Vector2 kNumberLow{0, 95};
const eng::Vector2 kNumberHigh{0, 185};

void PlaceNumberHolder(const eng::Ref<eng::Text>& number, const eng::Vector2& at) {
    if (!number) return;
    eng::Transform* parent = number->transform()->parent();
    auto* rect = parent ? parent->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    if (rect) rect->SetAnchoredPosition(at);
}
}  // namespace

void Lobby::OnEnable() {
    FadeInPanel(this);
    SetInteractable(playButton, true);
    if (MainValues::mv)
        if (LobbyPreview* preview = LobbyPreview::Instance.get())
            preview->ShowInPreviewTank(MainValues::mv->selectedTankId);
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->UpdateLobbyStats();
        ui->UpdateCoinsText();
    }
    ShowSelectButtons(rightSelectButton, leftSelectButton);
}

void Lobby::Update() {
    const float now = eng::Time::time();
    // Despite its name, lastIncrTweenTime holds the earliest time for the next chain. Starting a
    // chain pushes it 150 seconds ahead as a lock, and EndUpgradeCycle brings it back to incrTime
    // from now. With no usable button the search is repeated after incrTime.
    if (now > lastIncrTweenTime) {
        const int first = NextUpgrade(-1);
        if (first >= 0) {
            lastIncrTweenTime = now + kPulseBusy;
            PulseUpgrade(first);
        } else {
            lastIncrTweenTime = now + incrTime;
        }
    }
    AdButtonPulseFrame(this, lastAdsGetTweenTime, incrAdsTime, incrAlpha, adsButton);
}

eng::Button* Lobby::Upgrade(int index) const {
    const eng::Ref<eng::Button>* buttons[] = {&healthIncrement, &damageIncrement, &reloadIncrement};
    eng::Button* b = (index >= 0 && index <= kReload) ? buttons[index]->get() : nullptr;
    return b && b->interactable() ? b : nullptr;
}

// Passes over buttons that cannot be pressed: with damage not interactable, NextUpgrade(0) gives
// 2. Returns -1 when none is left.
int Lobby::NextUpgrade(int after) const {
    for (int i = after + 1; i <= kReload; ++i)
        if (Upgrade(i)) return i;
    return -1;
}

void Lobby::EndUpgradeCycle() {
    lastIncrTweenTime = eng::Time::time() + incrTime;
}

void Lobby::PulseUpgrade(int index) {
    eng::Button* b = Upgrade(index);
    // Releases the lock when there is nothing to pulse; otherwise the next chain would wait out
    // the full 150 seconds.
    if (!b) {
        EndUpgradeCycle();
        return;
    }
    eng::Ref<Lobby> self(this);
    eng::Ref<eng::Button> button(b);
    eng::Transform* t = b->transform();
    eng::Tweens::Scale(t, incrScale, incrTweenTime)
        .SetEase(eng::Ease::InOutQuad)
        .OnComplete([self, button, index] {
            if (!self || !button) return;
            // Runs when this button reaches full size, so the next one grows while this one
            // shrinks back. The usable state is read again here, since it may have changed during
            // the tween.
            const int next = self->NextUpgrade(index);
            if (next >= 0)
                self->PulseUpgrade(next);
            else if (index != kReload)
                self->EndUpgradeCycle();
            auto back = eng::Tweens::Scale(button->transform(), 1.0f, self->incrTweenTime)
                            .SetEase(eng::Ease::InOutQuad);
            // Reload is the last index, so its chain ends once the button has shrunk back. A chain
            // that stops at an earlier button has already ended above, at that button's full size.
            if (index == kReload)
                back.OnComplete([self] {
                    if (self) self->EndUpgradeCycle();
                });
        });
    PulseTint(b, incrAlpha, incrTweenTime, nullptr);
}

void Lobby::RightButton() {
    Step(true);
}

void Lobby::LeftButton() {
    Step(false);
}

void Lobby::Step(bool right) {
    HideAdsButton();
    StepCarousel(right, rightSelectButton, leftSelectButton);
    // The string must stay equal to the method's name. The delay matches the first half of
    // LobbyPreview's turn, so the buttons can come back while the platform is still swinging to
    // rest; SetNewTank copes with a step at that point.
    Invoke("UnBlockSelectButtons", kSelectLock);
}

void Lobby::UnBlockSelectButtons() {
    SetInteractable(rightSelectButton, true);
    SetInteractable(leftSelectButton, true);
}

void Lobby::HideAdsButton() {
    PlaceNumberHolder(tankNumber, kNumberLow);
    ShowButton(adsButton, false);
}

void Lobby::ShowAdsButton() {
    ShowButton(adsButton, true);
    PlaceNumberHolder(tankNumber, kNumberHigh);
    // With no ad ready the button still shows but cannot be pressed.
    SetInteractable(adsButton, RewardedAdReady());
}

void Lobby::ShowAdsToGetTank() {
    if (!RewardedAdReady()) return;
    // Both buttons go off before the ad is requested, so a second press cannot ask for another and
    // Play cannot leave the panel meanwhile. The first callback hides the ad button, the second
    // makes Play usable again.
    SetInteractable(adsButton, false);
    SetInteractable(playButton, false);
    eng::Ref<Lobby> self(this);
    ShowAdToUnlockSelected(
        [self] {
            if (self) self->HideAdsButton();
        },
        [self] {
            if (self) SetInteractable(self->playButton, true);
        });
}

void Lobby::Play() {
    StartCoroutine(PlaySequence());
}

eng::Routine Lobby::PlaySequence() {
    // Done before the first wait, so a second press cannot start another sequence.
    SetInteractable(playButton, false);
    SetInteractable(adsButton, false);
    // A tank still for sale is refused as an ad-locked one is.
    ConfirmOrRevertSelection();
    co_await eng::WaitForEndOfFrame();
    FadeOutPanel(this);
    if (GameManager* gm = GameManager::Instance.get()) gm->LevelStart();
    if (UIManager* ui = UIManager::Instance.get()) ui->SetActiveMoneyBar(false);
}

}  // namespace tg
