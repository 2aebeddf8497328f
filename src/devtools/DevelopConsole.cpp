/*
 * Drives a window of developer controls, each found by its path below the window object at the
 * moment it is needed. Awake hides the window; Start then looks up the canvas, the main UI and the
 * game controller and fills the controls with their options and current values. The UI handlers
 * test the gate first and do nothing when a control or looked-up object they need is null. Their
 * changes go straight to shared state: static settings, components on the main camera and the game
 * controller.
 */
#include "devtools/DevelopConsole.h"

#include <cstdio>

#include "devtools/DevGate.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/GameController.h"
#include "hero/CameraControll.h"
#include "hero/MainUI.h"
#include "platform/Device.h"
#include "services/SniperAds.h"
#include "sniper/StaticSetting.h"

namespace tg {

// The strings are separate from the C++ identifiers. The underscore members are not listed because
// Start looks them up at run time.
TG_REGISTER_COMPONENT(DevelopConsole, k) {
    k.Field("opener", &DevelopConsole::opener);
    k.Field("windows", &DevelopConsole::windows);
    k.Method("openDevCons", &DevelopConsole::openDevCons);
    k.Method("closeDevCons", &DevelopConsole::closeDevCons);
    k.Method("loadLevelDropDown", &DevelopConsole::loadLevelDropDown);
    k.Method("changeBackTime", &DevelopConsole::changeBackTime);
    k.Method("changeSensa", &DevelopConsole::changeSensa);
    k.Method("offJoystik", &DevelopConsole::offJoystik);
    k.Method("adsOff", &DevelopConsole::adsOff);
    k.Method("nextLevel", &DevelopConsole::nextLevel);
    k.Method("winDev", &DevelopConsole::winDev);
    k.Method("giveMeMoney", &DevelopConsole::giveMeMoney);
}

std::string DevelopConsole::TwoDecimals(float value) {
    // snprintf cuts a longer text at 31 characters and still terminates it, so a very large float
    // cannot overrun the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Looks the path up afresh on each call. A null window, a missing path and a missing component all
// end in null, so callers have one result to test.
template <class T>
T* DevelopConsole::Control(const std::string& path) const {
    eng::GameObject* w = windows.get();
    eng::Transform* t = w ? w->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void DevelopConsole::ShowValue(const std::string& control, float value) {
    // The number sits in a child named "value": ShowValue("sensa", 0.05f) writes "0.05" to the
    // Text at "sensa/value".
    if (auto* text = Control<eng::Text>(control + "/value")) text->text = TwoDecimals(value);
}

void DevelopConsole::Awake() {
    if (eng::GameObject* w = windows.get()) w->SetActive(false);
    if (!DevGate::Open())
        if (eng::GameObject* o = opener.get()) o->SetActive(false);
}

void DevelopConsole::Start() {
    if (!DevGate::Open()) return;
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas")) {
        _mainCanvas = canvas->GetComponent<eng::Canvas>();
        _mainUI = canvas->GetComponent<MainUI>();
    }
    _gc = GameController::gameController;
    if (auto* levels = Control<eng::Dropdown>("DropdownLevel")) {
        levels->ClearOptions();
        std::vector<std::string> names;
        // Names count from 1 while drop-down indices count from 0, so index 0 shows Level_1.
        // loadLevelDropDown adds the 1 back.
        for (int n = 1; n <= StaticSetting::MaxLevel; ++n) names.push_back("Level_" + std::to_string(n));
        levels->AddOptions(names);
    }
    if (auto* queue = Control<eng::Dropdown>("queueBandle")) {
        queue->ClearOptions();
        if (GameController* gc = _gc.get()) queue->AddOptions(gc->QueueBandle());
    }
    // Set without notify, so that showing the stored state does not fire the toggle's change
    // handlers.
    if (auto* t = Control<eng::Toggle>("offAds"); t && _gc) t->SetIsOnWithoutNotify(_gc->adsOff);
    if (auto* text = Control<eng::Text>("version")) text->text = "v." + eng::Device::Version();
}

void DevelopConsole::openDevCons() {
    if (!DevGate::Open()) return;
    if (eng::GameObject* w = windows.get()) w->SetActive(true);
    ShowValue("Scrollbar", StaticSetting::WaitToBack);
    ShowValue("sensa", 0.05f);
}

void DevelopConsole::closeDevCons() {
    if (!DevGate::Open()) return;
    if (eng::GameObject* w = windows.get()) w->SetActive(false);
}

void DevelopConsole::loadLevelDropDown() {
    if (!DevGate::Open() || !_gc) return;
    auto* levels = Control<eng::Dropdown>("DropdownLevel");
    if (!levels) return;
    const int i = levels->value();
    // The reward grows with the level: index 2 gives 2 + 0.5 + 5 = 7.5 and loads level 3. Both
    // controller calls come before the scene load is requested.
    _gc->MultiMoney(static_cast<float>(i) + 0.5f + 5);
    _gc->saveGame();
    eng::SceneManager::LoadScene(StaticSetting::getLevelName(i + 1));
}

void DevelopConsole::changeBackTime() {
    if (!DevGate::Open()) return;
    auto* bar = Control<eng::Scrollbar>("Scrollbar");
    if (!bar) return;
    // The setting is static, so the bar's value outlives this window.
    StaticSetting::WaitToBack = bar->value();
    ShowValue("Scrollbar", StaticSetting::WaitToBack);
}

void DevelopConsole::changeSensa() {
    if (!DevGate::Open()) return;
    auto* bar = Control<eng::Scrollbar>("sensa");
    eng::Camera* cam = eng::Camera::main();
    auto* aim = cam ? cam->GetComponent<CameraControll>() : nullptr;
    if (!bar || !aim) return;
    // A tenth of the bar is the camera speed: a bar at 0.5 gives 0.05, and the label shows that
    // result, not the bar's own value.
    aim->cameraSpeed = bar->value() / 10;
    ShowValue("sensa", aim->cameraSpeed);
}

void DevelopConsole::offJoystik() {
    if (!DevGate::Open() || !_mainUI) return;
    auto* toggle = Control<eng::Toggle>("offJostik");
    if (!toggle) return;
    // The sense is inverted: toggle on means hints off. Just the Image components are switched,
    // the hint objects stay active.
    const bool on = toggle->isOn();
    for (const char* hint : {"HELPER/Cross", "HELPER/Hand"})
        if (eng::Transform* h = _mainUI->transform()->Find(hint))
            if (auto* image = h->gameObject()->GetComponent<eng::Image>()) image->SetEnabled(!on);
}

void DevelopConsole::adsOff() {
    if (!DevGate::Open()) return;
    auto* toggle = Control<eng::Toggle>("offAds");
    eng::Camera* cam = eng::Camera::main();
    auto* ads = cam ? cam->GetComponent<SniperAds>() : nullptr;
    if (toggle && ads) ads->setOff(toggle->isOn());
}

void DevelopConsole::nextLevel() {
    if (DevGate::Open() && _gc) _gc->developNexLevel();
}

void DevelopConsole::winDev() {
    if (!DevGate::Open()) return;
    // The window closes before the win is triggered, and also when there is no controller.
    if (eng::GameObject* w = windows.get()) w->SetActive(false);
    if (_gc) _gc->delevelopWin();
}

void DevelopConsole::giveMeMoney() {
    // A grant is passed as a negative spend.
    if (DevGate::Open() && _gc) _gc->moneySpend(-10000);
}

}  // namespace tg
