/*
 * Plays the fill box after a won level and hands out the bundle when the box is full. animEnd
 * starts the count and marks a box ending at 100 as explosive; FilledAnimEnd then triggers the
 * explosion, and ExplosivAnimEnd opens one of two prize windows, depending on whether the reward
 * queue holds anything. The prize is claimed through birdEnabled or declined through cancelBandle,
 * and hideFillBox closes the window and unblocks the main UI. The queue and the two alternating
 * flags live in the hub and must not change between showing a prize and granting it, since both
 * steps read them separately.
 */
#include "sniper/VictoryUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameController.h"
#include "hero/MainUI.h"
#include "platform/Log.h"
#include "screens/TweenAlpha.h"
#include "services/SniperAds.h"
#include "sniper/ScreenParts.h"
#include "sniper/StaticSetting.h"

namespace tg {

TG_REGISTER_COMPONENT(VictoryUI, k) {
    k.Field("FillWindows", &VictoryUI::FillWindows);
    k.Field("FillWindows_notSkin", &VictoryUI::FillWindows_notSkin);
    k.Field("hatConteyner", &VictoryUI::hatConteyner);
    k.Field("riffleConteyner", &VictoryUI::riffleConteyner);
    k.Field("clothMesh", &VictoryUI::clothMesh);
    k.Method("animEnd", &VictoryUI::animEnd);
    k.Method("FilledAnimEnd", &VictoryUI::FilledAnimEnd);
    k.Method("ExplosivAnimEnd", &VictoryUI::ExplosivAnimEnd);
    k.Method("choiseAndSetBandle", &VictoryUI::choiseAndSetBandle);
    k.Method("choiseAndSetBandle_twize", &VictoryUI::choiseAndSetBandle_twize);
    k.Method("birdEnabled", &VictoryUI::birdEnabled);
    k.Method("cancelBandle", &VictoryUI::cancelBandle);
    k.Method("hideFillBox", &VictoryUI::hideFillBox);
    k.Method("refreshButtonAds", &VictoryUI::refreshButtonAds);
}

namespace {

using screen::Skill;
constexpr int kPrizeLayer = 15;
constexpr int kFirstCycleLevel = 37;  // levels after it advance the box in eighths

int Eighths(int step) {
    // The fraction is cut off: with a MaxLevelFill of 8, step 3 gives 37 and step 8 gives exactly
    // 100, the value animEnd looks for.
    return static_cast<int>(std::trunc(100.0 / StaticSetting::MaxLevelFill * static_cast<double>(step)));
}

// A queue entry "skin,5": its kind and index; false when the index is no number in range.
bool ParseEntry(const std::string& entry, std::string& kind, int& index) {
    const size_t comma = entry.find(',');
    if (comma == std::string::npos) return false;
    kind = entry.substr(0, comma);
    const std::string number = entry.substr(comma + 1);
    // At most three digits and nothing else, so std::stoi cannot throw: "rifle,12" gives 12, while
    // "skin,", "skin,-1" and "skin,1234" are refused. The kind has been written by then, so it
    // counts only when the result is true.
    if (number.empty() || number.size() > 3 || !std::all_of(number.begin(), number.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return false;
    index = std::stoi(number);
    return true;
}

}  // namespace

// Up to level 37 the table's figure is already a percentage. After that, the previous level's
// figure is a step number to convert, so step 2 of 8 starts the box at 25.
int VictoryUI::FillStart(int wonLevel) {
    int s = StaticSetting::getCurrLevelFilBoxProcent(wonLevel, "start");
    if (wonLevel > kFirstCycleLevel) s = Eighths(StaticSetting::getCurrLevelFilBoxProcent(wonLevel - 1, "start"));
    s = std::clamp(s, 0, 100);
    return s >= 100 ? 0 : s;  // a full box starts over empty
}

int VictoryUI::FillEnd(int wonLevel) {
    const int e = StaticSetting::getCurrLevelFilBoxProcent(wonLevel, "end");
    // Not clamped here; a result of exactly 100 is what makes the box explode.
    return wonLevel > kFirstCycleLevel ? Eighths(e) : e;
}

void VictoryUI::Start() {
    _gc = GameController::gameController;
    if (eng::GameObject* canvas = eng::GameObject::Find("Canvas")) _mainUI = canvas->GetComponent<MainUI>();
    if (eng::Camera* cam = eng::Camera::main()) _ads = cam->GetComponent<SniperAds>();
    _fillBox = screen::ObjectAt(gameObject(), "Fill_box_bar");
    _fillBoxText = screen::At<eng::Text>(_fillBox, "PERCENT_Text");
    _fillBar = screen::At<eng::Image>(_fillBox, "Progress_bar_2");
    if (_fillBox) _animFill = _fillBox->GetComponent<eng::Animator>();
    // Drawn empty first, so the box shows 0% even when there is no hub.
    WriteFill(0);
    if (!_gc) return;
    // The hub's level has already moved on, so the level just won is one lower. animEnd uses the
    // same offset.
    WriteFill(FillStart(_gc->CurrLevel() - 1));
}

// Bar and label are kept in step: 37 fills 0.37 and reads "37%". Only the label is clamped to
// 0..100.
void VictoryUI::WriteFill(int percent) {
    if (_fillBar) _fillBar->SetFillAmount(static_cast<float>(percent) / 100.0f);
    if (_fillBoxText) _fillBoxText->text = std::to_string(std::clamp(percent, 0, 100)) + "%";
}

void VictoryUI::animEnd() {
    // A second call during a running count is ignored, so two counts cannot write to the bar at
    // once.
    if (!_gc || _counting) return;
    const int e = FillEnd(_gc->CurrLevel() - 1);
    if (_animFill) _animFill->SetTrigger("isFill");
    if (e == 100) {
        // The claim stays blocked while the prize is pending; hideFillBox unblocks it.
        if (_mainUI) _mainUI->blockButtonFilledConteyner();
        _isExprosiv = true;
    }
    // The start is read back from the bar as Start drew it; without a bar the count runs from 0.
    const int from = _fillBar ? static_cast<int>(std::trunc(_fillBar->fillAmount() * 100.0f)) : 0;
    StartCoroutine(Count(from, e));
}

// Adds one percent per frame, so 37 to 50 takes 13 frames. The label is written once more after
// the loop for the case where the loop did not run. _countDone then lets BoxSettled report a box
// that needs no prize.
eng::Routine VictoryUI::Count(int c, int e) {
    _counting = true;
    // Counted while below the end, so a start past it (a damaged save) ends at once.
    while (c < e) {
        ++c;
        WriteFill(c);
        co_await eng::NextFrame();
    }
    if (_fillBoxText) _fillBoxText->text = std::to_string(std::clamp(e, 0, 100)) + "%";
    _counting = false;
    _countDone = true;
}

// A box that is not full stops here; only one marked by animEnd goes on to explode.
void VictoryUI::FilledAnimEnd() {
    if (_isExprosiv && _animFill) _animFill->SetTrigger("isExplosive");
}

void VictoryUI::ExplosivAnimEnd() {
    WriteFill(0);
    LockCheck();
    if (!_gc) return;
    // The prize for the queue as it stands.
    eng::GameObject* prize = nullptr;
    // The window is filled in before it is activated, so it does not appear with stale texts.
    if (!_gc->QueueBandle().empty()) {
        choiseAndSetBandle();
        prize = FillWindows;
    } else {
        choiseAndSetBandle_twize();
        prize = FillWindows_notSkin;
    }
    if (!prize) return;
    // The window is closed by a fade, and a group left transparent would keep it invisible
    // although active.
    if (auto* group = prize->GetComponent<eng::CanvasGroup>()) group->SetAlpha(1);
    prize->SetActive(true);
}

// Fills the half both prize windows have in common; only the child names differ. birdEnabled reads
// the same flag, so the skill shown is the skill granted. The "+12" equals what one reload or aim
// level adds in the upgrade window.
void VictoryUI::ReloadOrAimHalf(eng::GameObject* window, const char* icons, const char* name, const char* count) {
    const bool reload = _gc && _gc->isReloadUpdateBundle;
    const std::string base = std::string("Prize_bar/") + icons;
    screen::Show(window, base + (reload ? "/aim" : "/reload"), false);
    screen::Show(window, base + (reload ? "/reload" : "/aim"), true);
    screen::SetText(window, std::string("Prize_bar/") + name, reload ? "RELOAD SPEED" : "AIM SPEED");
    screen::SetText(window, std::string("Prize_bar/") + count, "+12");
}

// Only looks at the head of the queue; birdEnabled removes it and cancelBandle moves it to the
// back. An unreadable entry leaves just the skill half written.
void VictoryUI::choiseAndSetBandle() {
    if (!_gc || _gc->QueueBandle().empty()) return;
    ReloadOrAimHalf(FillWindows, "Skills_icon", "SKILL_NAME_text", "SKILL_COUNT");
    std::string kind;
    int index = 0;
    if (!ParseEntry(_gc->QueueBandle().front(), kind, index)) return;
    if (kind == "skin") {
        screen::SetText(FillWindows, "Prize_bar/NEW_WEAPON_text", "NEW SKIN");
        PreviewSkin(index);
    } else if (kind == "rifle") {
        screen::SetText(FillWindows, "Prize_bar/NEW_WEAPON_text", "NEW RIFLE");
        PreviewRifle(index);
    }
}

void VictoryUI::choiseAndSetBandle_twize() {
    if (!_gc) return;
    ReloadOrAimHalf(FillWindows_notSkin, "Skills_icon_2", "SKILL_NAME_2", "SKILL_COUNT_2");
    const bool heal = _gc->isHealUpdateBundle;
    screen::Show(FillWindows_notSkin, heal ? "Prize_bar/Skills_icon_1/damage" : "Prize_bar/Skills_icon_1/heal", false);
    screen::Show(FillWindows_notSkin, heal ? "Prize_bar/Skills_icon_1/heal" : "Prize_bar/Skills_icon_1/damage", true);
    screen::SetText(FillWindows_notSkin, "Prize_bar/SKILL_NAME_1", heal ? "HEALTH" : "DAMAGE");
    // The same gains per level as in the upgrade window's AfterStep: 10 for health, 15 for damage.
    screen::SetText(FillWindows_notSkin, "Prize_bar/SKILL_COUNT_1", heal ? "+10" : "+15");
}

// Hides the rifle holder so that the two previews do not overlap; PreviewRifle does the reverse
// with "containeHero".
void VictoryUI::PreviewSkin(int index) {
    if (riffleConteyner) riffleConteyner->SetActive(false);
    if (_gc) screen::PreviewSkin(*_gc, index, hatConteyner, clothMesh, kPrizeLayer);
}

void VictoryUI::PreviewRifle(int index) {
    if (riffleConteyner)
        if (eng::Transform* up = riffleConteyner->transform()->parent())
            if (eng::Transform* hero = up->Find("containeHero")) hero->gameObject()->SetActive(false);
    if (_gc) screen::PreviewRifle(*_gc, index, riffleConteyner, kPrizeLayer, true);
}

// Falls back to the second window even if that one is closed, so a result does not prove that a
// prize is on screen.
eng::GameObject* VictoryUI::ShownPrize() const {
    if (FillWindows && FillWindows->activeSelf()) return FillWindows.get();
    return FillWindows_notSkin.get();
}

// Grants the prize on show. The claim buttons are removed first, so they cannot start a second
// claim.
void VictoryUI::birdEnabled() {
    if (!_gc) return;
    eng::GameObject* window = ShownPrize();
    for (const char* b : {"CLAIM_AD_Button", "CLAIM_NO_AD_Button"})
        if (eng::GameObject* go = screen::ObjectAt(window, b)) eng::Object::Destroy(go);
    if (eng::GameObject* bird = screen::ObjectAt(window, "Bird")) {
        if (auto* image = bird->GetComponent<eng::Image>()) image->SetEnabled(true);
        if (auto* anim = bird->GetComponent<eng::Animator>()) anim->SetTrigger("isBird");
    }
    if (_lockAds) eng::Object::Destroy(_lockAds.get());

    const Skill second = _gc->isReloadUpdateBundle ? Skill::reload : Skill::aim;
    // Steps the stored bar as well, without animation; the upgrade window draws the new progress
    // when it next opens.
    auto grant = [this](Skill s) {
        screen::GrantSkill(*_gc, s);
        screen::StepBar(*_gc, s);
    };
    std::vector<std::string>& queue = _gc->QueueBandle();
    if (!queue.empty()) {
        grant(second);
        // A copy, because erasing the entry would leave a reference to it dangling.
        const std::string head = queue.front();
        queue.erase(queue.begin());
        std::string kind;
        int index = 0;
        const bool parsed = ParseEntry(head, kind, index);
        // The bad entry is already out of the queue, and the flags still flip and save, so it
        // cannot block later prizes.
        if (!parsed || (kind != "skin" && kind != "rifle")) {
            eng::Log::Warning("VictoryUI: the reward queue held \"" + head + "\"; only the skill step was given");
            _gc->isHealUpdateBundle = !_gc->isHealUpdateBundle;
            _gc->isReloadUpdateBundle = !_gc->isReloadUpdateBundle;
            _gc->saveGame();
            return;
        }
        if (kind == "skin") _gc->setSkinPers(index);
        else _gc->setSkinRiffle(index);
        // An entry "skin,5" is reported with type "hat" and name "5".
        _gc->SendEvent("skin_unlock",
                       {{"skin_type", kind == "skin" ? "hat" : "rifle"},
                        {"skin_name", std::to_string(index)},
                        {"unlock_type", "bundle"}},
                       false);
    } else {
        grant(_gc->isHealUpdateBundle ? Skill::heal : Skill::damage);
        grant(second);
    }
    // Both flags flip after a claim, so health with reload is followed by damage with aim.
    _gc->isHealUpdateBundle = !_gc->isHealUpdateBundle;
    _gc->isReloadUpdateBundle = !_gc->isReloadUpdateBundle;
    _gc->saveGame();
}

void VictoryUI::cancelBandle() {
    if (!_gc) return;
    std::vector<std::string>& queue = _gc->QueueBandle();
    if (queue.empty()) {
        _gc->isHealUpdateBundle = !_gc->isHealUpdateBundle;
    } else {
        // A declined skin or rifle is put off, not lost: A, B, C becomes B, C, A. A single entry
        // stays at the head and is offered again.
        std::rotate(queue.begin(), queue.begin() + 1, queue.end());
    }
    _gc->isReloadUpdateBundle = !_gc->isReloadUpdateBundle;
    _gc->saveGame();
    hideFillBox();
}

void VictoryUI::hideFillBox() {
    eng::Ref<eng::GameObject> window = ShownPrize();
    // While a fade is running, further calls do nothing, so the closing step is not subscribed
    // twice.
    if (!window || _fading) return;
    auto done = [this, window] {
        if (window) window->SetActive(false);
        _prizeDone = true;
        // The level's claim, held while the prize was up, is open again.
        if (_mainUI) _mainUI->UnblockButtonFilledConteyner();
    };
    auto* fade = window->GetComponent<TweenAlpha>();
    if (!fade) {
        done();
        return;
    }
    _fading = fade;
    // Subscribed before Begin, so a fade that completes at once is still noticed. The callback
    // unsubscribes itself, which keeps a later fade of the same tween from closing the window
    // again.
    _fadeToken = fade->SubscribeCompleted([this, done] {
        if (_fading) _fading->UnsubscribeCompleted(_fadeToken);
        _fading = nullptr;
        done();
    });
    fade->Begin();
}

// The callback holds this object's pointer while the tween belongs to the prize window, so it must
// be detached before this component goes away.
void VictoryUI::OnDestroy() {
    if (_fading) _fading->UnsubscribeCompleted(_fadeToken);
    _fading = nullptr;
}

void VictoryUI::refreshButtonAds() { StartCoroutine(RefreshAfter()); }

eng::Routine VictoryUI::RefreshAfter() {
    // The caller returns at once; the lock is looked at three seconds later.
    co_await eng::WaitForSeconds(3.0);
    LockCheck();
}

// The window's advertisement lock: nothing sets it, so this finds none.
void VictoryUI::LockCheck() {
    if (!_lockAds) return;
    if (_ads && _ads->getIsLoadRevard()) {
        _lockAds->SetActive(false);
        _lockCount = 3;
        return;
    }
    _lockAds->SetActive(true);
    screen::SetText(_lockAds, "Text", std::to_string(_lockCount));
    if (--_lockCount <= 0) _lockCount = 3;
}

}  // namespace tg
