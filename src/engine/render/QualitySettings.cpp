/*
 * Reads and writes the quality state held by RenderService, looked up on each call, so the values
 * follow whichever world is current.
 */
#include "engine/render/QualitySettings.h"

#include "engine/render/RenderService.h"

namespace eng {

ShadowQuality QualitySettings::shadows() {
    return RenderService::Get().quality.shadows;
}
void QualitySettings::SetShadows(ShadowQuality q) {
    RenderService::Get().quality.shadows = q;
}
float QualitySettings::shadowDistance() {
    return RenderService::Get().quality.shadowDistance;
}
void QualitySettings::SetShadowDistance(float metres) {
    // NaN also fails this comparison and is stored as 0.
    RenderService::Get().quality.shadowDistance = metres > 0 ? metres : 0.0f;
}

}  // namespace eng
