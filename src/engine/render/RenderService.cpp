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
    // With no handler nothing below can run one.
    if (!Camera::onPreRender.HasSubscribers() && !Camera::onPostRender.HasSubscribers()) return;
    Camera::CollectAllCameras(cams_);
    // By depth, ties in object order (an insertion sort: stable, and a frame has few cameras).
    for (size_t i = 1; i < cams_.size(); ++i)
        for (size_t j = i; j > 0 && cams_[j]->depth < cams_[j - 1]->depth; --j) std::swap(cams_[j], cams_[j - 1]);
    // Handlers may switch cameras off or destroy them; each is checked before use.
    refs_.assign(cams_.begin(), cams_.end());
    for (const Ref<Camera>& r : refs_) {
        if (!r || !r->isActiveAndEnabled()) continue;
        Camera::onPreRender.Raise(r.get());
        if (r) Camera::onPostRender.Raise(r.get());
    }
}

}  // namespace eng
