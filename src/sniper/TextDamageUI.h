#pragma once
// The rising damage number above a hit person; it removes itself after 2 s.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class TextDamageUI : public eng::Component {
    TG_COMPONENT(TextDamageUI)
public:
    void Start() override;
    void Update() override;
};

}  // namespace tg
