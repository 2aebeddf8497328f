/*
 * Decides, once per frame, which touch the game gets next. Act first forgets what belonged to an
 * earlier scene, then gives any open window the frame, and only when there is none does it steer
 * the first-person camera. Window handling sends at most one tap per frame and keeps a pause
 * between taps, while aiming holds one finger down and drags it a little each frame until the
 * crosshair meets the chosen point. Both sides share the finger state, so a window or a bad line
 * of fire lifts the finger before anything else happens.
 */
#include "app/SniperPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "sniper/CameraControllFps.h"
#include "sniper/Human.h"
#include "sniper/KillBoxCollider.h"
#include "sniper/TrapsActivation.h"
#include "sniper/UIShop.h"
#include "sniper/VictoryUI.h"
#include "game/GameController.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using Kind = tg::Human::HumanBanditType;

// Compared with the time summed from Act's realDelta; at 60 calls a second it is about 24 frames.
constexpr double kTapPause = 0.4;        // real seconds between taps on windows
constexpr float kDegreesPerPixel = 5.5;  // the first-person look: touch and mouse axes together
constexpr float kGain = 0.35f;           // share of the aim error corrected per frame

// Null counts as hidden, so the result of a failed lookup can be passed straight in.
bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

eng::GameObject* CanvasChild(const char* path) {
    eng::GameObject* canvas = eng::GameObject::Find("Canvas");
    eng::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Returns a button only if it can be pressed now: a null root, a missing path, a hidden object or
// a disabled button all give null, so callers need a single test.
eng::Button* ButtonIn(eng::GameObject* root, const std::string& path) {
    eng::Transform* t = root ? root->transform()->Find(path) : nullptr;
    auto* b = t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
    return b && Shown(t->gameObject()) && b->IsInteractable() ? b : nullptr;
}

eng::Button* ButtonAt(const char* path) { return ButtonIn(eng::GameObject::Find("Canvas"), path); }

// The shop shown now, skins or rifles.
tg::UIShop* OpenShop() {
    for (const char* path : {"SHOP_window/Shop_chars", "SHOP_window/Shop_trails"}) {
        eng::GameObject* go = CanvasChild(path);
        if (Shown(go))
            if (auto* shop = go->GetComponent<tg::UIShop>()) return shop;
    }
    return nullptr;
}

eng::Vector3 PartOf(const tg::Human* h, const char* part, float height) {
    // Without a child of that name, falls back to a fixed height above the person's origin, such
    // as 1.6 for the head.
    if (eng::Transform* t = h->transform()->Find(part)) return t->position();
    return h->transform()->position() + eng::Vector3(0, height, 0);
}

// The unfired trap whose kill volume holds this person, if any.
tg::TrapsActivation* TrapHolding(const tg::Human* h) {
    for (tg::KillBoxCollider* box : eng::FindObjectsOfType<tg::KillBoxCollider>()) {
        eng::Transform* up = box->transform()->parent();
        auto* trap = up ? up->gameObject()->GetComponent<tg::TrapsActivation>() : nullptr;
        auto* shape = box->GetComponent<eng::BoxCollider>();
        // The trap must sit on the direct parent of the kill box. The point tested is one unit
        // above the person's origin, not the origin itself.
        if (trap && !trap->Fired() && shape && shape->bounds().Contains(h->transform()->position() + eng::Vector3(0, 1, 0)))
            return trap;
    }
    return nullptr;
}

eng::GameObject* Tagged(eng::Transform* t, const char* tag) {
    // Depth-first search that includes the starting object and returns the first match.
    if (t->gameObject()->CompareTag(tag)) return t->gameObject();
    for (eng::Transform* c : t->children())
        if (eng::GameObject* found = Tagged(c, tag)) return found;
    return nullptr;
}

// Null when nothing under the trap carries the tag; Aim then goes for the person directly.
eng::GameObject* Shootable(tg::TrapsActivation* trap) { return Tagged(trap->transform(), "traps"); }

}  // namespace

std::string SniperPlayer::TakeTap() {
    std::string t;
    // The swap leaves tap_ empty, so each tap is handed out once.
    t.swap(tap_);
    return t;
}

void SniperPlayer::Press(eng::Vector2 at) {
    // Remembered because InLevel moves the finger by small steps from its last position.
    finger_ = at;
    eng::InputInjector::TouchDown(0, finger_);
    holding_ = true;
}

void SniperPlayer::Release() {
    // Does nothing when no finger is down, so callers can release every frame without sending
    // stray touch-ups.
    if (!holding_) return;
    eng::InputInjector::TouchUp(0);
    holding_ = false;
}

void SniperPlayer::TapButton(eng::Button* button, const char* what) {
    // Taps the centre of the button: x 100 and width 60 give 130. The button must not be null; the
    // pause before the next window tap starts here.
    const eng::Rect r = button->GetComponent<eng::RectTransform>()->pixelRect();
    eng::InputInjector::Tap({r.x + r.width / 2, r.y + r.height / 2});
    nextTap_ = now_ + kTapPause;
    tap_ = what;
}

void SniperPlayer::Act(double realDelta) {
    now_ += realDelta;
    if (const eng::Scene* scene = &eng::SceneManager::GetActiveScene(); scene != scene_) {
        scene_ = scene;
        // These hold addresses of objects from the earlier scene. They are never dereferenced, but
        // a new object could reuse an address and be skipped by mistake.
        passedOver_.clear();
        aimedAt_ = nullptr;
        // A finger held across the change is lifted, so the new scene begins with a fresh press.
        Release();
        upgradeTapped_ = false;
        levelPressed_ = false;
        // Some level starts visit the shops first, and every one with money for the cheapest item.
        const bool chance = eng::Random::Range(0, 3) == 0;
        // The upper bound of Range is exclusive, as its use for indexing in AtShop shows, so the
        // draw above succeeds one time in three.
        const tg::GameController* gc = tg::GameController::gameController;
        const bool rich = gc && gc->Money() >= tg::UIShop::CheapestPrice(*gc);
        shop_ = chance || rich ? ShopStep::Open : ShopStep::None;
    }
    // True also means waiting at a window, so no aiming happens until the windows are gone.
    if (AtWindows()) return;
    if (eng::Camera* cam = eng::Camera::main(); cam && cam->GetComponent<tg::CameraControllFps>()) InLevel();
    // Set once the finger has gone down in this scene. From then on a planned shop visit is no
    // longer due, and play is not broken off for it.
    if (holding_) levelPressed_ = true;
}

// Windows come first: privacy, the restart after a loss, a bundle, the claim and the
// way on through the upgrade window; the shops before a level's first press.
bool SniperPlayer::AtWindows() {
    eng::GameObject* privacy = CanvasChild("PRIVACY_window");
    eng::GameObject* restart = CanvasChild("RESTART_window");
    eng::GameObject* victory = CanvasChild("VICTORY_window");
    const bool prize = Shown(CanvasChild("FillWindows")) || Shown(CanvasChild("FillWindows_notSkin"));
    const bool upgrade = Shown(CanvasChild("UPDATE_window"));
    const bool shop = Shown(CanvasChild("SHOP_window"));
    // Needs a pressable shop button; without one the plan does not hold up the level.
    const bool shopDue = shop_ != ShopStep::None && !levelPressed_ && ButtonAt("Button_shop");
    if (!Shown(privacy) && !Shown(restart) && !Shown(victory) && !prize && !upgrade && !shop && !shopDue) {
        // With no window up, the next victory window may be answered with a new tap on "next".
        nextTapped_ = false;
        return false;
    }
    // Lifts the aiming finger before any tap on a window.
    Release();
    // Still reports the frame as taken during the pause, otherwise the player would aim behind the
    // window.
    if (now_ < nextTap_) return true;
    if (eng::Button* accept = ButtonAt("PRIVACY_window/ACCEPT_Button"); accept && Shown(privacy)) {
        TapButton(accept, "accept privacy");
    } else if (eng::Button* again = ButtonAt("RESTART_window/RESTART_Button"); again && Shown(restart)) {
        TapButton(again, "restart");
        ++restarts_;
    } else if (prize) {
        // Bundle and upgrade windows are answered before the victory window's own buttons, which
        // wait while either is shown.
        AtPrize();
    } else if (upgrade) {
        AtUpgrade();
    } else if (shop || shopDue) {
        AtShop();
    } else if (eng::Button* claim = ButtonAt("VICTORY_window/CLAIM_Button"); claim && Shown(victory)) {
        TapButton(claim, "claim");
        ++claims_;
    } else if (eng::Button* next = ButtonAt("VICTORY_window/NEXT_Button"); next && Shown(victory) && !nextTapped_) {
        // On once the box has counted and its bundle, if any, is settled.
        const auto* box = victory->GetComponent<tg::VictoryUI>();
        // Without a VictoryUI there is nothing to wait for. While the box is unsettled no tap is
        // sent and the test repeats next frame.
        if (!box || box->BoxSettled()) {
            TapButton(next, "next");
            // One tap per showing, so "next" is not pressed again while the window is still
            // closing.
            nextTapped_ = true;
        }
    }
    return true;
}

// A filled box's bundle: mostly claimed, sometimes declined; then its window fades.
bool SniperPlayer::AtPrize() {
    for (const char* window : {"FillWindows", "FillWindows_notSkin"}) {
        eng::GameObject* w = CanvasChild(window);
        if (!Shown(w)) continue;
        eng::Button* claim = ButtonIn(w, "CLAIM_NO_AD_Button");
        eng::Button* decline = ButtonIn(w, "DECLINE_Button");
        if (!claim || !decline) return true;  // claimed: the bird flies, the window fades
        // One bundle in five is declined.
        if (eng::Random::Range(0, 5) == 0) {
            TapButton(decline, "decline bundle");
            ++declined_;
        } else {
            TapButton(claim, "claim bundle");
            ++bundles_;
        }
        return true;
    }
    return true;
}

// The upgrade window: the offered upgrade when the money is there, else its
// short-money window closed; then on to the next level.
bool SniperPlayer::AtUpgrade() {
    eng::GameObject* window = CanvasChild("UPDATE_window");
    // Looked for first, because a tap on an upgrade without enough money opens this window and it
    // has to be closed before moving on.
    if (eng::Button* close = ButtonIn(window, "NotMoney/CLOSE_Button")) {
        TapButton(close, "close short money");
        return true;
    }
    // One upgrade attempt per scene; afterwards each call goes straight to closing the window.
    if (!upgradeTapped_) {
        for (const char* panel : {"Panels/Heal", "Panels/Damage"}) {
            eng::Button* up = ButtonIn(window, std::string(panel) + "/UP_Button");
            if (!up) continue;
            // Set before the price is examined, so deciding to save the money also uses up the
            // attempt.
            upgradeTapped_ = true;
            const eng::Transform* t = window->transform()->Find(std::string(panel) + "/UP_Button/MONEY_Text");
            const auto* price = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
            const tg::GameController* gc = tg::GameController::gameController;
            // A missing controller or price label counts as too little money. With 350 in hand and
            // a price of 300 the upgrade is bought if the cheapest shop item costs 400, but
            // skipped if that item costs 320.
            const bool enough = gc && price && gc->Money() >= std::atoi(price->text.c_str());
            // Money that already buys a shop item is kept for the shop at the next level start.
            if (enough && gc->Money() >= tg::UIShop::CheapestPrice(*gc)) break;
            // With too little money the tap only opens the short-money window.
            TapButton(up, enough ? "buy upgrade" : "upgrade, short of money");
            return true;
        }
        upgradeTapped_ = true;
    }
    if (eng::Button* next = ButtonIn(window, "CLOSE_Button")) TapButton(next, "close upgrades");
    return true;
}

// One shop visit: open, pick a tab, maybe slide the page, buy, maybe select an
// unlocked item, close.
bool SniperPlayer::AtShop() {
    eng::GameObject* window = CanvasChild("SHOP_window");
    tg::UIShop* shop = OpenShop();
    // Each step up to Select stores its successor before trying its own action, so a missing
    // button skips the step instead of stalling the visit. Skipped steps fall through within the
    // same call; a tap returns at once, and the next call resumes at the stored step.
    switch (shop_) {
        case ShopStep::None:
            // The window is open but no visit is planned or the visit is over, so it is only
            // closed.
            if (eng::Button* close = ButtonIn(window, "Button_close")) TapButton(close, "close shop");
            return true;
        case ShopStep::Open:
            if (eng::Button* open = ButtonAt("Button_shop")) {
                TapButton(open, "open shop");
                ++shopVisits_;
            }
            shop_ = ShopStep::Tab;
            return true;
        case ShopStep::Tab:
            shop_ = ShopStep::Slide;
            // Half of the visits try the rifle tab; the others stay on the tab already shown.
            if (eng::Random::Range(0, 2) == 0)
                if (eng::Button* tab = ButtonIn(window, "Shop_chars/Tab_trails/Button")) {
                    TapButton(tab, "rifle tab");
                    return true;
                }
            [[fallthrough]];
        case ShopStep::Slide:
            shop_ = ShopStep::WaitSlide;
            if (shop && eng::Random::Range(0, 3) == 0)
                if (eng::Button* arrow = ButtonIn(shop->gameObject(), "Button_arrow_r")) {
                    TapButton(arrow, "slide page");
                    return true;
                }
            [[fallthrough]];
        case ShopStep::WaitSlide:
            // Returning without changing shop_ repeats this step next frame until the page has
            // stopped.
            if (shop && shop->Sliding()) return true;
            shop_ = ShopStep::Buy;
            [[fallthrough]];
        case ShopStep::Buy:
            // At most one purchase per visit: the step never goes back to Buy, and the next call
            // waits for the draw to finish.
            shop_ = ShopStep::WaitRoulette;
            if (eng::Button* buy = shop ? ButtonIn(shop->gameObject(), "Button_buy") : nullptr) {
                TapButton(buy, "buy random");
                return true;
            }
            [[fallthrough]];
        case ShopStep::WaitRoulette:
            if (shop && shop->RouletteRunning()) return true;
            shop_ = ShopStep::Select;
            [[fallthrough]];
        case ShopStep::Select:
            shop_ = ShopStep::Close;
            if (shop && eng::Random::Range(0, 2) == 0) {
                std::vector<eng::Button*> open;
                // Collects the cells whose "Open" mark is active and which carry a button; a null
                // page yields no cells.
                for (eng::GameObject* page : {shop->listItem_1.get()})
                    for (eng::Transform* cell : page ? page->transform()->children() : std::vector<eng::Transform*>{})
                        if (eng::Transform* mark = cell->Find("Open"); mark && mark->gameObject()->activeSelf())
                            if (auto* b = cell->gameObject()->GetComponent<eng::Button>()) open.push_back(b);
                // An empty list has no valid index to draw, so the selection is skipped.
                if (!open.empty()) {
                    TapButton(open[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(open.size())))], "select item");
                    return true;
                }
            }
            [[fallthrough]];
        case ShopStep::Close:
            // The visit ends only when the close button was really tapped; otherwise this step is
            // tried again on the next call.
            if (eng::Button* close = ButtonIn(window, "Button_close")) {
                TapButton(close, "close shop");
                shop_ = ShopStep::None;
            }
            return true;
    }
    return true;
}

eng::GameObject* SniperPlayer::Aim(eng::Vector3& point) {
    // Relies on a main camera being present, which Act has checked before calling InLevel.
    const eng::Vector3 eye = eng::Camera::main()->transform()->position();
    const tg::Human* target = nullptr;
    const tg::Human* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const tg::Human* h : eng::FindObjectsOfType<tg::Human>()) {
        if (h->IsDead()) continue;
        if (std::find(passedOver_.begin(), passedOver_.end(), h->gameObject()) != passedOver_.end()) continue;
        // A target or boss is preferred at any distance, and if there are several the last one
        // found is used. The nearest person who counts as a kill is the fallback.
        if ((h->humanBanditType == Kind::target || h->humanBanditType == Kind::boss) && !spareTarget) target = h;
        if (!h->CountsAsKill()) continue;
        const float d = (h->transform()->position() - eye).magnitude();
        if (d < best) {
            best = d;
            nearest = h;
        }
    }
    const tg::Human* pick = target ? target : nearest;
    if (!pick) {
        passedOver_.clear();  // everyone was walled off: look again from the start
        return nullptr;
    }
    // A trap around the chosen person takes precedence: the aim goes to the trap's tagged object
    // rather than to the body.
    if (tg::TrapsActivation* trap = TrapHolding(pick))
        if (eng::GameObject* rope = Shootable(trap)) {
            point = rope->transform()->position();
            return rope;
        }
    // Head or chest is drawn only when the person changes; drawing every frame would make the aim
    // jump between the two.
    if (pick->gameObject() != aimedAt_) {
        aimedAt_ = pick->gameObject();
        aimHead_ = eng::Random::Range(0, 2) == 0;
    }
    // Read again every frame, so the aim follows a moving person.
    point = aimHead_ ? PartOf(pick, "head", 1.6f) : PartOf(pick, "spine", 0.9f);
    return pick->gameObject();
}

// Whether something solid comes first on the crosshair's line (the shot would stop there).
bool SniperPlayer::Blocked(tg::CameraControllFps* fps) const {
    // The first hit that a shot does not skip decides. A wall before a person gives true, a person
    // before a wall gives false, and no hits at all give false.
    for (const eng::RaycastHit& hit : fps->RayHits()) {
        eng::GameObject* go = hit.gameObject();
        if (!go) continue;
        if (tg::CameraControllFps::SkippedByShot(*go)) continue;
        return !(go->CompareTag("human") || go->CompareTag("explosiv") || go->CompareTag("traps"));
    }
    return false;
}

bool SniperPlayer::CivilianOnLine() const {
    auto* fps = eng::Camera::main()->GetComponent<tg::CameraControllFps>();
    // Unlike Blocked, this looks at every hit, so a living civilian behind a bandit or a wall also
    // holds fire.
    for (const eng::RaycastHit& hit : fps->RayHits()) {
        eng::GameObject* go = hit.gameObject();
        if (!go) continue;
        if (go->CompareTag("human")) {
            // The hit object may be a part of the body, so the Human is looked up through its
            // parents.
            const tg::Human* h = go->GetComponentInParent<tg::Human>(true);
            if (h && !h->IsDead() && h->humanBanditType == Kind::civil) return true;
        }
    }
    return false;
}

void SniperPlayer::InLevel() {
    eng::Camera* cam = eng::Camera::main();
    auto* fps = cam->GetComponent<tg::CameraControllFps>();
    if (fps->LevelEnd()) {
        Release();
        return;
    }
    eng::Vector3 point;
    if (!Aim(point)) {
        Release();
        return;
    }
    // Returning here also skips the drag, so no aim movement is sent while a civilian is on the
    // line.
    if (CivilianOnLine()) {
        Release();
        return;
    }
    // At least 1, so a view without a size cannot produce an empty clamp range.
    const float w = static_cast<float>(std::max(cam->pixelWidth(), 1));
    const float h = static_cast<float>(std::max(cam->pixelHeight(), 1));
    if (!holding_) {
        // The press takes a frame of its own and dragging starts on the next. In a 1920x1080 view
        // the finger lands at about (960, 454).
        Press({w * 0.5f, h * 0.42f});
        return;
    }
    // The aim error as the view shows it: the point's direction in the camera's own frame.
    const eng::Vector3 local = cam->transform()->InverseTransformDirection(point - cam->transform()->position());
    // Positive yaw means the point is to the right. Pitch is negated, so a point above the
    // crosshair has a negative error: 1 up at 10 ahead gives about -5.7 degrees.
    const float yawError = std::atan2(local.x, local.z) * eng::Mathf::Rad2Deg;
    const float pitchError = -std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * eng::Mathf::Rad2Deg;
    // On the point and a wall in front of it: the head over the wall, else someone else.
    if (std::fabs(yawError) < 0.5f && std::fabs(pitchError) < 0.5f && Blocked(fps)) {
        // A blocked chest shot moves up to the head; if the head is blocked too, the person joins
        // passedOver_ and Aim picks someone else next frame.
        if (!aimHead_) aimHead_ = true;
        else passedOver_.push_back(aimedAt_);
    }
    // A yaw error of 10 degrees moves the finger about 0.64 pixels, which turns the view 3.5
    // degrees and leaves 6.5 for the following frames. Correcting only a share each time lets the
    // aim settle.
    float dx = yawError / kDegreesPerPixel * kGain;
    float dy = -pitchError / kDegreesPerPixel * kGain;
    // The look needs some vertical movement to act at all.
    if (std::fabs(dy) < 1e-3f) dy = dy < 0 ? -1e-3f : 1e-3f;
    // Keeps the finger in the middle part of the view: at 1920 pixels wide, x stays between 384
    // and 1536.
    finger_ = {std::clamp(finger_.x + dx, w * 0.2f, w * 0.8f), std::clamp(finger_.y + dy, h * 0.1f, h * 0.9f)};
    // Valid only for a finger already down, which the holding_ check above guarantees.
    eng::InputInjector::TouchMove(0, finger_);
}

}  // namespace app
