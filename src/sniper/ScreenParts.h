#pragma once
// Small pieces the sniper screens share: lookups below a field object, texts,
// the hero preview and the upgrade bars kept in the hub.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"

namespace eng {
class Renderer;
class Texture2D;
}  // namespace eng

namespace tg {

class GameController;

namespace screen {

eng::GameObject* ObjectAt(eng::GameObject* root, std::string_view path);
template <class T> T* At(eng::GameObject* root, std::string_view path) {
    eng::GameObject* go = ObjectAt(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}
void SetText(eng::GameObject* root, std::string_view path, const std::string& text);
void Show(eng::GameObject* root, std::string_view path, bool on);
// The leading integer of a text ("80", "+12" -> 12), else fallback.
int IntOf(std::string_view text, int fallback = 0);

// Replaces the first child of container by an instance of the template on layer;
// with keepPose the new child takes the old one's rotation and scale, at zero.
void ReplaceFirstChild(eng::GameObject* container, const std::shared_ptr<const eng::Template>& t, int layer,
                       bool keepPose = false);
// The texture "_MainTex" of the renderer's second material.
void SetBodyTexture(eng::Renderer* body, const std::shared_ptr<eng::Texture2D>& texture);
// The hat and body of skin `index` and rifle `rifle` from the hub's arrays; a
// missing container or entry is skipped.
void PreviewSkin(const GameController& gc, int index, eng::GameObject* hats, eng::Renderer* body, int layer);
void PreviewRifle(const GameController& gc, int index, eng::GameObject* rifles, int layer, bool keepPose = false);

// One upgrade bar: level, steps done and steps needed.
enum class Skill { heal, damage, reload, aim };
struct Bar {
    int level = 1;
    int done = 0;
    int needed = 1;
};
Bar BarOf(const GameController& gc, Skill s);
void SetBar(GameController& gc, Skill s, const Bar& b);
// One upgrade on the bar; returns the fill it runs to (0..1). A bar a damaged save
// left with no steps needed counts one, and a full bar never fills past 1.
float StepBar(Bar& b);
// StepBar on the hub's bar of s.
float StepBar(GameController& gc, Skill s);
// The hub's setSkillUpdate name and step of s ("heal", 10 ...).
const char* SkillName(Skill s);
int SkillStep(Skill s);
// The hub's setSkillUpdate with s's name and step.
void GrantSkill(GameController& gc, Skill s);

}  // namespace screen
}  // namespace tg
