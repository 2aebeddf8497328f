/*
 * Start books Hide by its registered name, so both strings must match.
 */
#include "battlefield/HideObject.h"

#include "engine/core/GameObject.h"

namespace tg {

TG_REGISTER_COMPONENT(HideObject, k) { k.Method("Hide", &HideObject::Hide); }

void HideObject::Start() { Invoke("Hide", kDelay); }

void HideObject::Hide() { gameObject()->SetActive(false); }

}  // namespace tg
