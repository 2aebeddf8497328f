#include "game/EnableDepthBuffer.h"

#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(EnableDepthBuffer, k) {
    k.Field("isAddByWater", &EnableDepthBuffer::isAddByWater);
    k.Field("cam", &EnableDepthBuffer::cam);
}

void EnableDepthBuffer::OnEnable() {
    if (!cam) cam = GetComponent<eng::Camera>();
    if (cam) cam->depthTextureMode |= eng::kDepthTextureDepth;
}

void EnableDepthBuffer::OnDestroy() {
    // The camera may already be gone (scene unload): nothing to switch off then.
    if (cam) cam->depthTextureMode = eng::kDepthTextureNone;
}

void EnableDepthBuffer::Update() {
    if (!isAddByWater) eng::Log::Error(kPlacedByHand);
}

}  // namespace tg
