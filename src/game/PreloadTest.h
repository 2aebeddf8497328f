#pragma once
// Warm-up of effect templates: Init (a clip event of the scene's animator)
// creates each listed template once at the origin and removes the copies 2 s later.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Resources.h"

namespace tg {

class PreloadTest : public eng::Component {
    TG_COMPONENT(PreloadTest)
public:
    static constexpr float kKeepSeconds = 2.0f;

    std::vector<std::shared_ptr<const eng::Template>> preload;
    bool isPreloaded = false;
    bool IsPreloaded() const { return isPreloaded; }

    void Init();

private:
    eng::Routine Preload();
};

}  // namespace tg
