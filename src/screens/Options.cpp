/*
 * Copies the sound and vibration flags of MainValues onto two pairs of objects every frame, so a
 * flag changed elsewhere shows without any notification.
 */
#include "screens/Options.h"

#include "engine/core/Transform.h"
#include "game/MainValues.h"
#include "platform/Prefs.h"

namespace tg {

TG_REGISTER_COMPONENT(Options, k) {
    k.Field("soundOn", &Options::soundOn);
    k.Field("soundOff", &Options::soundOff);
    k.Field("vibroOn", &Options::vibroOn);
    k.Field("vibroOff", &Options::vibroOff);
}

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    // SetActive is skipped when the state already matches, since Update comes here four times a
    // frame.
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

eng::GameObject* Options::RateButton() const {
    eng::Transform* holder = transform()->GetChild(1);
    eng::Transform* rate = holder ? holder->GetChild(6) : nullptr;
    return rate ? rate->gameObject() : nullptr;
}

void Options::OnEnable() {
    // A missing key reads as 0, so the button is offered until the stored value is 1.
    if (eng::GameObject* rate = RateButton()) rate->SetActive(eng::PlayerPrefs::GetInt("IsRated", 0) != 1);
    ShowSwitches();
}

void Options::Start() { ShowSwitches(); }

void Options::Update() { ShowSwitches(); }

void Options::ShowSwitches() {
    if (!MainValues::mv) return;
    const bool vibro = MainValues::mv->IsVibroOn;
    const bool sound = MainValues::mv->isAudioIsOn;
    Show(vibroOn, vibro);
    Show(vibroOff, !vibro);
    Show(soundOn, sound);
    Show(soundOff, !sound);
}

}  // namespace tg
