/*
 * Keeps a button's interactable state in step with advertisement readiness. Start routes the click
 * to IsClicked, which locks the button and stops the polling; Update polls again once the lock has
 * run out. The isOn flag remembers the last state applied, so the polling touches the button only
 * on a change.
 */
#include "services/AdsCheck.h"

#include "engine/ui/Button.h"
#include "engine/core/Time.h"
#include "services/AdsUnit.h"

namespace tg {

TG_REGISTER_COMPONENT(AdsCheck, k) {
    k.Field("online", &AdsCheck::online);
    k.Field("offline", &AdsCheck::offline);
    k.Method("IsClicked", &AdsCheck::IsClicked);
}

void AdsCheck::Start() {
    if (eng::Button* button = GetComponent<eng::Button>()) {
        // Listeners bound in the scene stay.
        button->onClick.RemoveAllListeners();
        eng::Ref<AdsCheck> self(this);
        button->onClick.AddListener([self] {
            if (self) self->IsClicked();
        });
    }
}

void AdsCheck::Update() {
    const float now = eng::Time::time();
    eng::Button* button = GetComponent<eng::Button>();
    // With lastCheck starting at -2, the first Update already polls: even a time of 0 is greater
    // than -2 + 0.5.
    if (!isClicked && now > lastCheck + kCheckEvery) {
        const bool ready = AdsUnit::Instance && AdsUnit::Instance->IsRewardedAdReady();
        if (ready && !isOn) {
            if (button) button->SetInteractable(true);
            isOn = true;
            if (online) online->SetActive(true);
            if (offline) offline->SetActive(false);
        } else if (!ready && isOn) {
            if (button) button->SetInteractable(false);
            isOn = false;
            if (online) online->SetActive(false);
            if (offline) offline->SetActive(true);
        }
        lastCheck = now;
    }
    if (isClicked && now > clickedTime + kLockSeconds) isClicked = false;
}

void AdsCheck::IsClicked() {
    if (eng::Button* button = GetComponent<eng::Button>()) button->SetInteractable(false);
    // Lets the first poll after the lock see a ready advertisement as a change and switch the
    // button on again.
    isOn = false;
    isClicked = true;
    clickedTime = eng::Time::time();
}

}  // namespace tg
