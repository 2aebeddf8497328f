#pragma once
// Button chores the lobby and the shop share: showing, locking, the carousel's
// select pair, the panel fade-in, and the attention pulse (the button's normal
// colour becomes white at a rising then falling alpha; its target graphic is a
// white overlay resting at alpha 0), all on game time.
#include <functional>

#include "engine/core/Object.h"

namespace eng {
class Button;
class Component;
}  // namespace eng

namespace tg {

void SetInteractable(const eng::Ref<eng::Button>& button, bool on);
void ShowButton(const eng::Ref<eng::Button>& button, bool on);
// Both select buttons show only when the carousel holds more than one tank.
void ShowSelectButtons(const eng::Ref<eng::Button>& right, const eng::Ref<eng::Button>& left);
// A carousel step on the preview platform; both select buttons lock until the
// caller's "UnBlockSelectButtons".
void StepCarousel(bool right, const eng::Ref<eng::Button>& rightButton,
                  const eng::Ref<eng::Button>& leftButton);
// The panel's canvas group from alpha 0 to 1 over 0.25 s.
void FadeInPanel(eng::Component* panel);
// The canvas group to alpha 0 over 0.25 s, then the panel's object is hidden
// (at once without a group).
void FadeOutPanel(eng::Component* panel);
// Alpha 0 to `peak` over `halfTime`, back to 0 over `halfTime`, then `done`.
// The tweens die with the button.
void PulseTint(eng::Button* button, float peak, float halfTime, std::function<void()> done);

// One frame of an advertisement button's attention pulse: once game time passes
// `nextAt`, a shown and interactable button pulses (0.5 s up, 0.5 s down) and the
// next may come `pause` after it; otherwise the next look is `pause` away.
void AdButtonPulseFrame(eng::Component* owner, float& nextAt, float pause, float peak,
                        const eng::Ref<eng::Button>& button);

}  // namespace tg
