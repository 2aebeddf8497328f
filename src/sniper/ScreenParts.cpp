/*
 * Gives screens helpers that find children by path, swap preview models and textures, and read or
 * advance the four skill bars kept in GameController. The hub version of StepBar copies a bar out,
 * advances the copy and writes it back, so the hub holds the lasting state. Absent objects,
 * templates and list entries leave the screen as it was. GrantSkill is a separate step that
 * StepBar does not call.
 */
#include "sniper/ScreenParts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"

namespace tg::screen {

eng::GameObject* ObjectAt(eng::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    eng::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void SetText(eng::GameObject* root, std::string_view path, const std::string& text) {
    if (auto* t = At<eng::Text>(root, path)) t->text = text;
}

void Show(eng::GameObject* root, std::string_view path, bool on) {
    if (eng::GameObject* go = ObjectAt(root, path)) go->SetActive(on);
}

// Skips leading spaces and plus signs, then reads digits and ignores what follows: "+15 hp" gives
// 15. Text without a leading number, or a number too large for int, gives the fallback.
int IntOf(std::string_view text, int fallback) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '+')) ++i;
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    return ec == std::errc() && ptr != text.data() + i ? v : fallback;
}

void ReplaceFirstChild(eng::GameObject* container, const std::shared_ptr<const eng::Template>& t, int layer,
                       bool keepPose) {
    if (!container || !t) return;
    eng::Transform* old = container->transform()->childCount() > 0 ? container->transform()->GetChild(0) : nullptr;
    eng::GameObject* made = eng::Instantiate(t, container->transform());
    // The old child is touched only after the new one exists, so a failed instantiation keeps the
    // current model.
    if (!made) return;
    made->SetLayerRecursively(layer);
    if (old) {
        // The old rotation and scale carry over, but the position is reset to the container's
        // origin.
        if (keepPose) {
            made->transform()->SetLocalRotation(old->localRotation());
            made->transform()->SetLocalScale(old->localScale());
            made->transform()->SetLocalPosition(eng::Vector3::zero());
        }
        // The new model must take index 0, because the next call treats child 0 as the one to
        // replace.
        made->transform()->SetAsFirstSibling();
        eng::Object::Destroy(old->gameObject());
    }
}

void SetBodyTexture(eng::Renderer* body, const std::shared_ptr<eng::Texture2D>& texture) {
    if (!body || !texture) return;
    std::vector<std::shared_ptr<eng::Material>> mats = body->materials();
    // The texture goes to material slot 1, so a body with fewer than two materials is left alone.
    if (mats.size() < 2 || !mats[1]) return;
    mats[1]->SetMainTexture(texture);
}

namespace {
// Returns a pointer into the list, or null for a negative or too large index. The pointer holds
// only while the list is unchanged.
template <class V> const typename V::value_type* Entry(const V& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

// Hats and clothes are looked up separately, so an index present in just one list changes just
// that part.
void PreviewSkin(const GameController& gc, int index, eng::GameObject* hats, eng::Renderer* body, int layer) {
    if (const auto* hat = Entry(gc.allHeroHadMaterial, index)) ReplaceFirstChild(hats, *hat, layer);
    if (const auto* tex = Entry(gc.allHeroCloathText, index)) SetBodyTexture(body, *tex);
}

void PreviewRifle(const GameController& gc, int index, eng::GameObject* rifles, int layer, bool keepPose) {
    if (const auto* rifle = Entry(gc.allHeroRiffle, index)) ReplaceFirstChild(rifles, *rifle, layer, keepPose);
}

Bar BarOf(const GameController& gc, Skill s) {
    switch (s) {
        case Skill::heal: return {gc.HealLevelExp(), gc.HealLevelExpInner(), gc.HealLevelExpMax()};
        case Skill::damage: return {gc.DamageLevelExp(), gc.DamageLevelExpInner(), gc.DamageLevelExpMax()};
        case Skill::reload:
            return {gc.ReloadSpeedLevelExp(), gc.ReloadSpeedLevelExpInner(), gc.ReloadSpeedLevelExpMax()};
        case Skill::aim: return {gc.AimSpeedLevelExp(), gc.AimSpeedLevelExpInner(), gc.AimSpeedLevelExpMax()};
    }
    return {};
}

// Writes back the same three values BarOf reads, so the two switches must stay in step when a
// skill is added.
void SetBar(GameController& gc, Skill s, const Bar& b) {
    switch (s) {
        case Skill::heal:
            gc.HealLevelExp(b.level);
            gc.HealLevelExpInner(b.done);
            gc.HealLevelExpMax(b.needed);
            break;
        case Skill::damage:
            gc.DamageLevelExp(b.level);
            gc.DamageLevelExpInner(b.done);
            gc.DamageLevelExpMax(b.needed);
            break;
        case Skill::reload:
            gc.ReloadSpeedLevelExp(b.level);
            gc.ReloadSpeedLevelExpInner(b.done);
            gc.ReloadSpeedLevelExpMax(b.needed);
            break;
        case Skill::aim:
            gc.AimSpeedLevelExp(b.level);
            gc.AimSpeedLevelExpInner(b.done);
            gc.AimSpeedLevelExpMax(b.needed);
            break;
    }
}

// Adds one point and returns the fill to show. A bar at level 1 with 2 of 3 points returns 1.0 and
// becomes level 2 with 0 of 4.
float StepBar(Bar& b) {
    b.needed = std::max(b.needed, 1);
    b.done = std::max(b.done, 0) + 1;
    // Taken before the reset below, so a completed bar reports full rather than empty.
    const float e = std::clamp(static_cast<float>(b.done) / static_cast<float>(b.needed), 0.0f, 1.0f);
    if (b.done >= b.needed) {
        // Stops at the largest int, since going past it would be signed overflow.
        if (b.level < std::numeric_limits<int>::max()) ++b.level;
        // Each level needs one point more than the last, up to 6, where it stays.
        b.needed = std::clamp(b.needed + 1, 1, 6);
        b.done = 0;
    }
    return e;
}

float StepBar(GameController& gc, Skill s) {
    Bar b = BarOf(gc, s);
    const float e = StepBar(b);
    SetBar(gc, s, b);
    return e;
}

// GrantSkill passes these strings to setSkillUpdate, so changing one changes the name the hub
// receives.
const char* SkillName(Skill s) {
    switch (s) {
        case Skill::heal: return "heal";
        case Skill::damage: return "damage";
        case Skill::reload: return "reload";
        case Skill::aim: return "aim";
    }
    return "";
}

int SkillStep(Skill s) {
    switch (s) {
        case Skill::heal: return 10;
        case Skill::damage: return 15;
        case Skill::reload:
        case Skill::aim: return 12;
    }
    return 0;
}

// For damage this calls setSkillUpdate("damage", 15.0f); reload and aim share a step of 12.
void GrantSkill(GameController& gc, Skill s) { gc.setSkillUpdate(SkillName(s), static_cast<float>(SkillStep(s))); }

}  // namespace tg::screen
