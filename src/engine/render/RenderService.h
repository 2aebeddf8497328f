#pragma once
// Per-world rendering state and the render pass of the frame: in the render
// phase (after LateUpdate) each enabled camera, by depth then object order,
// raises Camera::onPreRender and Camera::onPostRender. Nothing is drawn.
#include <cstdint>
#include <vector>

#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/World.h"

namespace eng {

class Camera;

class RenderService : public WorldService {
public:
    // The current world's service (a process-wide one when no world runs).
    static RenderService& Get();

    void OnRender() override;

    QualitySettings::State quality;
    RenderSettings::State settings;
    int64_t renderedFrames = 0;  // render passes run so far

private:
    // The pass's lists, kept between frames so the pass does not allocate.
    std::vector<Camera*> cams_;
    std::vector<Ref<Camera>> refs_;
};

}  // namespace eng
