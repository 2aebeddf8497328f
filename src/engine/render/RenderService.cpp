#include "engine/render/RenderService.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace eng {

RenderService& RenderService::Get() {
    static RenderService noWorld;
    return World::HasCurrent() ? World::Current().Service<RenderService>() : noWorld;
}

void RenderService::OnRender() {
    ++renderedFrames;
    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Handlers may switch cameras off or destroy them; each is checked before use.
    std::vector<Ref<Camera>> refs(cams.begin(), cams.end());
    for (const Ref<Camera>& r : refs) {
        if (!r || !r->isActiveAndEnabled()) continue;
        Camera::onPreRender.Raise(r.get());
        if (r) Camera::onPostRender.Raise(r.get());
    }
}

}  // namespace eng
