#include "sniper/TextDamageUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(TextDamageUI, k) {}

void TextDamageUI::Start() { eng::Object::Destroy(gameObject(), 2.0f); }

// Per frame, not per second, as the effect was tuned.
void TextDamageUI::Update() { transform()->Translate(eng::Vector3(0, 0.01f, 0), false); }

}  // namespace tg
