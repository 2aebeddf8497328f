/*
 * Fades panels, locks or hides buttons and pulses their tint through free functions that keep no
 * state of their own. Callers pass in the panel, the buttons and the pulse timer.
 * AdButtonPulseFrame expects to be called every frame and starts PulseTint, a chain of two tweens,
 * when that timer allows.
 */
#include "screens/PanelButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameManager.h"
#include "screens/LobbyPreview.h"

namespace tg {

namespace {
constexpr float kFadeTime = 0.25f;
constexpr float kPulseBusy = 150.0f;  // holds the next look off while a pulse runs
constexpr float kAdPulseHalf = 0.5f;
}  // namespace

void SetInteractable(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

void ShowButton(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

void ShowSelectButtons(const eng::Ref<eng::Button>& right, const eng::Ref<eng::Button>& left) {
    GameManager* gm = GameManager::Instance.get();
    const bool many = !gm || gm->openedTanksId.size() != 1;
    ShowButton(right, many);
    ShowButton(left, many);
}

void StepCarousel(bool right, const eng::Ref<eng::Button>& rightButton,
                  const eng::Ref<eng::Button>& leftButton) {
    if (LobbyPreview* preview = LobbyPreview::Instance.get())
        preview->SetNewTank(right ? preview->FindNextTank() : preview->FindPrevTank(), right);
    SetInteractable(rightButton, false);
    SetInteractable(leftButton, false);
}

void FadeInPanel(eng::Component* panel) {
    if (auto* group = panel->GetComponent<eng::CanvasGroup>()) {
        eng::Tweens::Kill(group);  // a fade-out still under way would hide the panel again
        group->SetAlpha(0.0f);
        eng::Tweens::Fade(group, 1.0f, kFadeTime);
    }
}

void FadeOutPanel(eng::Component* panel) {
    // The completion callback checks this reference because the panel may be gone by the time the
    // fade ends.
    eng::Ref<eng::GameObject> self(panel->gameObject());
    if (auto* group = panel->GetComponent<eng::CanvasGroup>()) {
        eng::Tweens::Fade(group, 0.0f, kFadeTime).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    } else {
        self->SetActive(false);
    }
}

void PulseTint(eng::Button* button, float peak, float halfTime, std::function<void()> done) {
    if (!button) {
        // With no button there is nothing to animate, but done still runs so the caller's sequence
        // goes on.
        if (done) done();
        return;
    }
    // Every step starts from this copy, so only normalColor differs and the block's other colours
    // keep their values.
    const eng::ColorBlock remembered = button->colors();
    eng::Ref<eng::Button> b(button);
    auto apply = [b, remembered](float alpha) {
        if (!b) return;
        eng::ColorBlock c = remembered;
        c.normalColor = eng::Color(1, 1, 1, alpha);
        b->SetColors(c);
    };
    eng::Tweens::Float(0.0f, peak, halfTime, apply)
        .SetTarget(button)
        .OnComplete([b, apply, peak, halfTime, done = std::move(done)] {
            // If the button has gone by the peak, the second half and done are both dropped.
            if (!b) return;
            eng::Tweens::Float(peak, 0.0f, halfTime, apply).SetTarget(b.get()).OnComplete(done);
        });
}

void AdButtonPulseFrame(eng::Component* owner, float& nextAt, float pause, float peak,
                        const eng::Ref<eng::Button>& button) {
    const float now = eng::Time::time();
    if (now <= nextAt) return;
    if (!button || !button->gameObject()->activeSelf() || !button->interactable()) {
        nextAt = now + pause;
        return;
    }
    // Moved ahead before the pulse starts, or the next frame would start a second one. With a
    // pause of 1, a pulse begun at 10 sets 160, and its end at about 11 brings that back to 12.
    nextAt = now + kPulseBusy;
    eng::Ref<eng::Component> self(owner);
    // This raw pointer is written only while the owner lives, so nextAt must be a member of that
    // owner.
    float* slot = &nextAt;
    PulseTint(button.get(), peak, kAdPulseHalf, [self, slot, pause] {
        if (self) *slot = eng::Time::time() + pause;
    });
}

}  // namespace tg
