/*
 * Returns a reference into RenderService, so edits reach the shared settings.
 */
#include "engine/RenderSettings.h"

#include "engine/RenderService.h"

namespace eng {

RenderSettings::State& RenderSettings::Get() {
    return RenderService::Get().settings;
}

}  // namespace eng
