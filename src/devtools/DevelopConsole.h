#pragma once
// The sniper levels' developer window: level jump with its reward multiplier, the bundle queue,
// the back-to-cover wait and the aim sensitivity, the touch hints, the ad switch, win, next
// level and money. Developer builds only (DevGate.h).
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng {
class Canvas;
}  // namespace eng

namespace tg {

class GameController;
class MainUI;

class DevelopConsole : public eng::Component {
    TG_COMPONENT(DevelopConsole)
public:
    eng::Ref<eng::GameObject> opener;  // the button that opens the window
    eng::Ref<eng::GameObject> windows;

    eng::Ref<eng::Canvas> _mainCanvas;
    eng::Ref<MainUI> _mainUI;
    eng::Ref<GameController> _gc;

    void Awake() override;
    void Start() override;

    void openDevCons();
    void closeDevCons();
    void loadLevelDropDown();
    void changeBackTime();
    void changeSensa();
    void offJoystik();
    void adsOff();
    void nextLevel();
    void winDev();
    void giveMeMoney();

    // "0.00", as the window writes its values.
    static std::string TwoDecimals(float value);

private:
    // The component of the window's descendant at `path`, or null.
    template <class T>
    T* Control(const std::string& path) const;
    void ShowValue(const std::string& control, float value);
};

}  // namespace tg
