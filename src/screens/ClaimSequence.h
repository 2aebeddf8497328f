#pragma once
// The ending shared by the victory screens: a coin burst, a count-up of the
// balance while the screen's reward text counts down, the screen's reports, the
// full-screen fade, and the level advance. A screen starts it once; Begin
// locks every button of the screen so that nothing on it can claim again.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace tg {

class ClaimSequence {
public:
    struct Params {
        int amount = 0;
        int coins = 5;  // size of the burst
        eng::Ref<eng::GameObject> moneyStart;
        eng::Ref<eng::GameObject> moneyEnd;
        std::function<void(int left)> showLeft;  // the screen's reward text during the count
        bool zeroAtEnd = true;                   // showLeft(0) once the count is done
        std::function<void()> report;            // the screen's reports once the count is done
        std::function<void()> beforeLeave;       // after the fade, just before the advance
        bool deactivateScreen = true;
    };

    // Marks the claim as started and locks the screen's buttons; false when a
    // claim had already started, and the caller must then do nothing.
    static bool Begin(bool& started, eng::GameObject* screen);
    // Makes every button below `screen` (hidden ones too) non-interactable.
    static void LockButtons(eng::GameObject* screen);
    // A showLeft that writes the number, after `prefix`, into `text`.
    static std::function<void(int)> ShowIn(eng::Ref<eng::Text> text, std::string prefix = "");
    // The sequence itself, to be started on the screen's component.
    static eng::Routine Run(eng::Component* screen, Params params);

    // Seconds from the start of the count to the reports, and of the fade.
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kCountWait = 0.8f;
    static constexpr float kFadeWait = 0.25f;
};

}  // namespace tg
