/*
 * Runs the upgrade window around one hub object, from which stats, bar progress and prices are
 * drawn. Start looks up the child objects, writes the panels and starts LockLoop, which then works
 * beside everything else once a second. A purchase and a finished advertisement meet on the same
 * path: GrantSkill changes the hub, then BarStep advances and saves the bar's progress and
 * animates the panel towards it. The grant has to come before BarStep, because the save and the
 * closing texts take their figures from the hub.
 */
#include "sniper/UpdateUI.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GameController.h"
#include "platform/Log.h"
#include "screens/TweenAlpha.h"
#include "services/SniperAds.h"
#include "sniper/StaticSetting.h"

namespace tg {

TG_REGISTER_COMPONENT(UpdateUI, k) {
    k.Field("hatConteyner", &UpdateUI::hatConteyner);
    k.Field("riffleConteyner", &UpdateUI::riffleConteyner);
    k.Field("clothMesh", &UpdateUI::clothMesh);
    k.Field("bulletButton", &UpdateUI::bulletButton);
    k.Field("bulletFX", &UpdateUI::bulletFX);
    k.Field("stats", &UpdateUI::stats);
    k.Field("updateHeal", &UpdateUI::updateHeal);
    k.Field("updateDamge", &UpdateUI::updateDamge);
    k.Field("updateReload", &UpdateUI::updateReload);
    k.Field("updateAim", &UpdateUI::updateAim);
    k.Field("notMoneyWindows", &UpdateUI::notMoneyWindows);
    k.Method("updateHealBtn", &UpdateUI::updateHealBtn);
    k.Method("updateDamageBtn", &UpdateUI::updateDamageBtn);
    k.Method("healComplited", &UpdateUI::healComplited);
    k.Method("damageComplited", &UpdateUI::damageComplited);
    k.Method("closeNotMoney", &UpdateUI::closeNotMoney);
    k.Method("AdsHealOrDamgeComplited", &UpdateUI::AdsHealOrDamgeComplited);
    k.Method("AdsReloadComplited", &UpdateUI::AdsReloadComplited);
    k.Method("AdsAimComplited", &UpdateUI::AdsAimComplited);
    k.Method("setBulletComplited", &UpdateUI::setBulletComplited);
    k.Method("swichHeroRiffle", &UpdateUI::swichHeroRiffle);
}

namespace {

using screen::Skill;
constexpr int kPreviewLayer = 14;
constexpr int kCountFrames = 30;

// The bracket is left open on purpose: WritePanel appends the level and the closing bracket, so
// level 3 reads "HEALTH (3)".
const char* Title(Skill s) {
    switch (s) {
        case Skill::heal: return "HEALTH (";
        case Skill::damage: return "DAMAGE (";
        case Skill::reload: return "RELOAD SPEED (";
        case Skill::aim: return "AIM SPEED (";
    }
    return "";
}

// How far the counting figure moves per frame in BarStep. Over kCountFrames = 30 frames this adds
// up to 10 for health, 15 for damage and 12 for reload and aim, the same amounts one level adds in
// AfterStep and StatShown. Changing the frame count or a per-level gain means changing these too.
float TextStep(Skill s) {
    switch (s) {
        case Skill::heal: return 1.0f / 3.0f;
        case Skill::damage: return 0.5f;
        case Skill::reload:
        case Skill::aim: return 0.4f;
    }
    return 1.0f;
}

// The stat a panel shows, from the hub as it is now.
int StatShown(const GameController& gc, Skill s) {
    switch (s) {
        case Skill::heal: return gc.maxHPHero;
        case Skill::damage: return gc.damageHero;
        // Level 1 shows 100 and a further level adds 12, so level 3 shows 3 * 12 + 88 = 124.
        case Skill::reload: return gc.ReloadSpeedLevel() * 12 + 88;
        case Skill::aim: return gc.AimSpeedLevel() * 12 + 88;
    }
    return 0;
}

// The panel's figure once a step has landed.
int AfterStep(const GameController& gc, Skill s) {
    switch (s) {
        // Health and damage are worked out from the level here, not read from maxHPHero and
        // damageHero: health level 2 gives 110, damage level 2 gives 95. Reload and aim already
        // come from their levels in StatShown.
        case Skill::heal: return gc.HeroHealthLevel() * 10 + 90;
        case Skill::damage: return gc.HeroDamageLevel() * 15 + 65;
        default: return StatShown(gc, s);
    }
}

// Casting NaN or infinity to int is undefined, so those become 0. Other values lose their
// fraction: 109.67 gives 109.
int Trunc(float v) { return std::isfinite(v) ? static_cast<int>(v) : 0; }

}  // namespace

// The result is null when the scene left the field unassigned, so callers must not dereference it
// untested.
eng::GameObject* UpdateUI::Panel(Skill s) const {
    switch (s) {
        case Skill::heal: return updateHeal.get();
        case Skill::damage: return updateDamge.get();
        case Skill::reload: return updateReload.get();
        case Skill::aim: return updateAim.get();
    }
    return nullptr;
}

void UpdateUI::Start() {
    _gc = GameController::gameController;
    // _ads stays null without a main camera or without the component on it; LockLoop then treats
    // the advertisement as not ready.
    if (eng::Camera* cam = eng::Camera::main()) _ads = cam->GetComponent<SniperAds>();
    if (!_gc) {
        eng::Log::Warning("UpdateUI: no sniper hub in the scene; the upgrade window stays empty");
        return;
    }
    swichHeroRiffle();

    _healText = screen::At<eng::Text>(stats, "heal/Text");
    _damageText = screen::At<eng::Text>(stats, "damage/Text");
    _reloadText = screen::At<eng::Text>(stats, "reload/Text");
    _aimText = screen::At<eng::Text>(stats, "aim/Text");
    // This lock is searched for under the button's parent, beside the button, while the other
    // locks are searched for under their own panel or window.
    if (bulletButton && bulletButton->transform()->parent())
        _lockBulletBtn = screen::ObjectAt(bulletButton->transform()->parent()->gameObject(), "LOCK");
    _lockReloadBtn = screen::ObjectAt(updateReload, "LOCK");
    _lockAimBtn = screen::ObjectAt(updateAim, "LOCK");
    _lockHealrDamageBtnAds = screen::ObjectAt(notMoneyWindows, "LOCK");
    _healBtn = screen::ObjectAt(updateHeal, "UP_Button");
    _damageBtn = screen::ObjectAt(updateDamge, "UP_Button");
    _reloadBtn = screen::ObjectAt(updateReload, "FREE_Button");
    _aimBtn = screen::ObjectAt(updateAim, "FREE_Button");

    WriteStats();
    WritePanel(Skill::reload);
    WritePanel(Skill::aim);

    // Health and damage take turns. If the flag is true, the health panel is shown, the damage
    // panel hidden and false is saved, so the next opening offers damage. The flag must be read
    // before it is flipped below.
    const Skill offered = _gc->isHealUpdateInUpdateWindows ? Skill::heal : Skill::damage;
    if (eng::GameObject* panel = Panel(offered)) panel->SetActive(true);
    if (eng::GameObject* other = Panel(offered == Skill::heal ? Skill::damage : Skill::heal)) other->SetActive(false);
    WritePanel(offered);
    // Buy reads the price back from this text, so what is written here is what gets charged.
    screen::SetText(Panel(offered), "UP_Button/MONEY_Text", StaticSetting::getCostUpdate(_gc->CurrLevel()));
    // Flipped on opening and not on buying, so the offer changes even if the player leaves without
    // an upgrade.
    _gc->isHealUpdateInUpdateWindows = !_gc->isHealUpdateInUpdateWindows;
    _gc->saveGame();

    StartCoroutine(LockLoop());

    for (Skill s : {Skill::heal, Skill::damage, Skill::reload, Skill::aim}) {
        const screen::Bar b = screen::BarOf(*_gc, s);
        // Done steps over needed steps: 1 of 4 fills 0.25. Taking at least 1 as the divisor keeps
        // a needed count of 0 from dividing by zero.
        if (auto* bar = screen::At<eng::Image>(Panel(s), "Progress_bar_2"))
            bar->SetFillAmount(static_cast<float>(b.done) / static_cast<float>(std::max(b.needed, 1)));
    }
}

// Brings the four labels back in line with the hub. BarStep calls it at the end because its
// animation has been writing truncated in-between figures to one of them.
void UpdateUI::WriteStats() {
    if (!_gc) return;
    if (_healText) _healText->text = std::to_string(StatShown(*_gc, Skill::heal));
    if (_damageText) _damageText->text = std::to_string(StatShown(*_gc, Skill::damage));
    if (_reloadText) _reloadText->text = std::to_string(StatShown(*_gc, Skill::reload));
    if (_aimText) _aimText->text = std::to_string(StatShown(*_gc, Skill::aim));
}

// Writes a panel's resting state: title with level, present figure and the gain on offer. BarStep
// overwrites the last two while it counts.
void UpdateUI::WritePanel(Skill s) {
    eng::GameObject* panel = Panel(s);
    if (!_gc || !panel) return;
    screen::SetText(panel, "UPGRADE_Text", Title(s) + std::to_string(screen::BarOf(*_gc, s).level) + ")");
    screen::SetText(panel, "UPGRADE_NUM_Text", std::to_string(StatShown(*_gc, s)));
    screen::SetText(panel, "UPGRADE_TO_Text", "+" + std::to_string(screen::SkillStep(s)));
}

// Reads the current skin and rifle from the hub on every call, so calling it again after a change
// refreshes the preview.
void UpdateUI::swichHeroRiffle() {
    if (!_gc) return;
    screen::PreviewSkin(*_gc, _gc->CurrSkinPers(), hatConteyner, clothMesh, kPreviewLayer);
    screen::PreviewRifle(*_gc, _gc->CurrSkinRiffle(), riffleConteyner, kPreviewLayer);
}

void UpdateUI::Buy(Skill s) {
    if (!_gc) return;
    const eng::Text* priceText = screen::At<eng::Text>(Panel(s), "UP_Button/MONEY_Text");
    // The fallback of -1 tells a missing or unreadable price apart from a real price of 0, which
    // would go through as free.
    const int price = screen::IntOf(priceText ? priceText->text : std::string(), -1);
    if (price < 0) {
        eng::Log::Warning("UpdateUI: the upgrade price text is no number; nothing bought");
        return;
    }
    // Having exactly the price is enough: 50 against a price of 50 buys.
    if (_gc->Money() < price) {
        notMoney(s);
        return;
    }
    // Money and skill change together here, and BarStep saves them before its first wait.
    _gc->moneySpend(price);
    screen::GrantSkill(*_gc, s);
    if (s == Skill::heal) healComplited();
    else damageComplited();
}

void UpdateUI::updateHealBtn() { Buy(Skill::heal); }
void UpdateUI::updateDamageBtn() { Buy(Skill::damage); }

// Grants nothing itself; Buy and AdsHealOrDamgeComplited have done so before calling. Hiding the
// button ends the offer for this opening, as nothing in this class shows it again.
void UpdateUI::healComplited() {
    if (_healBtn) _healBtn->SetActive(false);
    StartCoroutine(BarStep(Skill::heal));
}

void UpdateUI::damageComplited() {
    if (_damageBtn) _damageBtn->SetActive(false);
    StartCoroutine(BarStep(Skill::damage));
}

// Opens the short-money window for the skill that could not be paid for, showing the figure before
// and after one step: 100 with a step of 10 reads 100 and 110.
void UpdateUI::notMoney(Skill s) {
    if (!_gc || !notMoneyWindows) return;
    notMoneyWindows->SetActive(true);
    if (auto* fade = notMoneyWindows->GetComponent<TweenAlpha>()) fade->Begin();
    const bool heal = s == Skill::heal;
    screen::Show(notMoneyWindows, heal ? "Prize_bar/Skills_icon/damage" : "Prize_bar/Skills_icon/heal", false);
    screen::Show(notMoneyWindows, heal ? "Prize_bar/Skills_icon/heal" : "Prize_bar/Skills_icon/damage", true);
    const int from = heal ? _gc->maxHPHero : _gc->damageHero;
    screen::SetText(notMoneyWindows, "Prize_bar/SKILL_NAME_text", heal ? "HEALTH" : "DAMAGE");
    screen::SetText(notMoneyWindows, "Prize_bar/SKILL_NAME_from", std::to_string(from));
    screen::SetText(notMoneyWindows, "Prize_bar/SKILL_NAME_to", std::to_string(from + screen::SkillStep(s)));
    // Remembered because AdsHealOrDamgeComplited takes no argument and must know which skill the
    // window was opened for.
    _isHealUpdate = heal;
}

void UpdateUI::closeNotMoney() {
    if (!notMoneyWindows) return;
    // The alpha stays at 0 after closing. notMoney sets no alpha itself, so it relies on its
    // TweenAlpha to make the window visible again.
    if (auto* group = notMoneyWindows->GetComponent<eng::CanvasGroup>()) group->SetAlpha(0);
    notMoneyWindows->SetActive(false);
}

// Gives the step that notMoney offered, at no cost in money, then joins the same path as a
// purchase.
void UpdateUI::AdsHealOrDamgeComplited() {
    if (!_gc) return;
    if (notMoneyWindows) notMoneyWindows->SetActive(false);
    const Skill s = _isHealUpdate ? Skill::heal : Skill::damage;
    screen::GrantSkill(*_gc, s);
    if (_isHealUpdate) healComplited();
    else damageComplited();
}

void UpdateUI::AdsReloadComplited() {
    if (!_gc) return;
    // LockLoop passes over an entry whose button is hidden or whose lock is gone, so this panel
    // drops out of the countdown from here on.
    if (_reloadBtn) _reloadBtn->SetActive(false);
    if (_lockReloadBtn) eng::Object::Destroy(_lockReloadBtn.get());
    screen::GrantSkill(*_gc, Skill::reload);
    StartCoroutine(BarStep(Skill::reload));
}

void UpdateUI::AdsAimComplited() {
    if (!_gc) return;
    if (_aimBtn) _aimBtn->SetActive(false);
    if (_lockAimBtn) eng::Object::Destroy(_lockAimBtn.get());
    screen::GrantSkill(*_gc, Skill::aim);
    StartCoroutine(BarStep(Skill::aim));
}

eng::Routine UpdateUI::BarStep(Skill s) {
    if (!_gc) co_return;
    // StepBar moves the stored progress at once and returns the fill to animate to. Saving before
    // the first wait means that leaving the window mid-animation costs the player nothing but the
    // animation.
    const float e = screen::StepBar(*_gc, s);
    _gc->saveGame();
    co_await eng::WaitForSeconds(0.3);

    eng::GameObject* panel = Panel(s);
    eng::Image* bar = screen::At<eng::Image>(panel, "Progress_bar_2");
    eng::Text* statText = s == Skill::heal     ? _healText.get()
                          : s == Skill::damage ? _damageText.get()
                          : s == Skill::reload ? _reloadText.get()
                                               : _aimText.get();
    // A local fill: the image clamps at 1, so it could never pass a target above it.
    float fill = bar ? bar->fillAmount() : 0.0f;
    // Spreads the distance over about 30 frames: from 0.25 to 0.5 a frame adds roughly 0.0083. If
    // the bar already stands at or past the target, the loop is skipped and the final values are
    // written directly.
    const float inc = (e - fill) / kCountFrames;
    // Counting begins at the number on the label and not at the hub's, which the grant may already
    // have raised.
    float counter = static_cast<float>(screen::IntOf(statText ? statText->text : std::string()));
    float step = static_cast<float>(screen::SkillStep(s));
    const float textStep = TextStep(s);
    while (fill < e) {
        fill += inc;
        if (bar) bar->SetFillAmount(fill);
        // The figure climbs while the "+" figure falls by the same amount: health 100 with a step
        // of 10 heads for 110 as "+10" heads for "+0". Repeated float additions can leave the
        // truncated number one short, which the writes after the loop put right.
        counter += textStep;
        step -= textStep;
        if (statText) statText->text = std::to_string(Trunc(counter));
        screen::SetText(panel, "UPGRADE_NUM_Text", std::to_string(Trunc(counter)));
        screen::SetText(panel, "UPGRADE_TO_Text", "+" + std::to_string(Trunc(step)));
        co_await eng::NextFrame();
        if (!_gc) co_return;
    }
    // Removes the rounding left by the additions. The exact comparison with 1.0f below depends on
    // it, since a summed fill could end slightly beside 1.
    fill = e;
    if (bar) bar->SetFillAmount(fill);
    // This must come before the next two lines, which replace the figure it writes and clear its
    // "+" text. Called after them, it would bring the offer back.
    WritePanel(s);
    screen::SetText(panel, "UPGRADE_NUM_Text", std::to_string(AfterStep(*_gc, s)));
    screen::SetText(panel, "UPGRADE_TO_Text", "");
    WriteStats();
    // A full bar means a level gained: the panel plays its level-up with the new text, and the bar
    // is emptied for the next level.
    if (fill == 1.0f) {
        screen::SetText(panel, "Level_UP/LVEL_Text", "LVL\n" + std::to_string(screen::BarOf(*_gc, s).level));
        if (auto* anim = screen::At<eng::Animator>(panel, "Level_UP")) anim->SetTrigger("levelUp");
        if (bar) bar->SetFillAmount(0);
    }
}

// One pass a second for as long as the component's routines run. While no advertisement is ready,
// the passes show 3, 2 and 1; the count then reaches 0 and clears _startTimeAds, which makes the
// next pass start again at 3. A ready advertisement resets the count, so a later wait also begins
// at 3.
eng::Routine UpdateUI::LockLoop() {
    _lockCount = 3;
    while (true) {
        struct Lock {
            eng::GameObject* lock;
            eng::GameObject* button;
        };
        // Built afresh on every pass, because locks are destroyed as upgrades are taken; no raw
        // pointer is kept across the wait.
        const Lock locks[] = {{_lockBulletBtn.get(), bulletButton.get()},
                              {_lockReloadBtn.get(), _reloadBtn.get()},
                              {_lockAimBtn.get(), _aimBtn.get()},
                              {_lockHealrDamageBtnAds.get(), notMoneyWindows.get()}};
        const bool ready = _ads && _ads->getIsLoadRevard();
        if (ready) {
            _startTimeAds = false;
            _lockCount = 3;
        } else if (!_startTimeAds) {
            _startTimeAds = true;
            _lockCount = 3;
        }
        for (const Lock& l : locks) {
            // In the fourth entry the window itself stands in for the button, so its lock is
            // updated only while the window is open.
            if (!l.lock || !l.button || !l.button->activeSelf()) continue;
            l.lock->SetActive(!ready);
            if (!ready) screen::SetText(l.lock, "Text", std::to_string(_lockCount));
        }
        if (!ready && --_lockCount <= 0) _startTimeAds = false;
        co_await eng::WaitForSeconds(1.0);
    }
}

void UpdateUI::setBulletComplited() {
    eng::GameObject* bullet = screen::ObjectAt(bulletButton, "bulet");
    if (!bullet || !bulletFX) return;
    eng::Transform* up = bullet->transform()->parent();
    for (int i = 0; i < 2 && up; ++i) up = up->parent();  // the bullet's great-grandparent
    if (up) bullet->transform()->SetParent(up, true);
    // Hidden only after the bullet has been moved out; a bullet still beneath the button would
    // disappear with it.
    bulletButton->SetActive(false);
    if (_lockBulletBtn) eng::Object::Destroy(_lockBulletBtn.get());
    StartCoroutine(BulletFlight(bullet));
}

// Both positions are local, so the flight ends at the effect only if bullet and effect share a
// parent space. The target is read once, and the loop also ends if the bullet is destroyed
// elsewhere.
eng::Routine UpdateUI::BulletFlight(eng::Ref<eng::GameObject> bullet) {
    const eng::Vector3 target = bulletFX ? bulletFX->transform()->localPosition() : eng::Vector3::zero();
    while (bullet) {
        eng::Transform* t = bullet->transform();
        if ((t->localPosition() - target).magnitude() < 0.1f) {
            if (bulletFX) bulletFX->SetActive(true);
            eng::Object::Destroy(bullet.get());
            co_return;
        }
        eng::Vector3 p = t->localPosition();
        // Covers 15% of the remaining distance per frame: 100 units shrink to 85, then 72.25. This
        // slows down without quite arriving, hence the 0.1 threshold above. Such a flight takes
        // about 43 frames, in which the scale drops by about 0.43 on each axis.
        p.x += (target.x - p.x) * 0.15f;
        p.y += (target.y - p.y) * 0.15f;
        p.z = 0;
        t->SetLocalPosition(p);
        t->SetLocalScale(t->localScale() - eng::Vector3(0.01f, 0.01f, 0.01f));
        co_await eng::NextFrame();
    }
}

}  // namespace tg
