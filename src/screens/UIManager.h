#pragma once
// The tank mode's screen manager of a level scene: shows the screens of the
// current game state.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Text.h"

namespace tg {

class UIManager : public eng::Component {
    TG_COMPONENT(UIManager)
public:
    static inline eng::Ref<UIManager> Instance;

    eng::Ref<eng::GameObject> lose;
    eng::Ref<eng::GameObject> winStandart;
    eng::Ref<eng::GameObject> winBonus;
    eng::Ref<eng::GameObject> winTank;
    eng::Ref<eng::GameObject> lobby;
    eng::Ref<eng::Text> tanksLeftText;
    eng::Ref<eng::GameObject> moneyBar;
    eng::Ref<eng::GameObject> helperLayer;
    eng::Ref<eng::GameObject> shootHeader;
    eng::Ref<eng::GameObject> optionsButton;
    eng::Ref<eng::GameObject> reloadButton;
    eng::Ref<eng::GameObject> scopeLayer;
    eng::Ref<eng::GameObject> shopButton;
    eng::Ref<eng::GameObject> cross;
    bool openByUserRate = false;  // the rate-us window was opened from the menu

    void Awake() override;

    void UpdateUIForGameState();
    void HideForSlowMo();
    void HideAll();
    void UpdateLeftTanksText();

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    void ShowWin();
};

}  // namespace tg
