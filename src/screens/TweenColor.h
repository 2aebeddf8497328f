#pragma once
// The colour of the object's image, text and renderer material, from
// startingColor to endColor. After a Single run the targets keep the colour of
// the last frame before the end.
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/TweenBase.h"

namespace tg {

class TweenColor : public TweenBase {
    TG_COMPONENT(TweenColor)
public:
    eng::Color startingColor{0, 0, 0, 255};
    eng::Color endColor{0, 0, 0, 255};
    eng::Color colorResults{0, 0, 0, 255};
    eng::Ref<eng::Image> imageColor;
    eng::Ref<eng::Text> textColor;
    std::shared_ptr<eng::Material> materialColor;

    void Awake() override;
    void Update() override;
    void Begin() override;
    void SwitchTargets() override;
    void Completed() override;

    void Begin(const eng::Color& start, const eng::Color& end);
    eng::Color getColorResults() const { return colorResults; }
};

}  // namespace tg
