/*
 * Forwards to the settings in RenderService, so with no world running its process-wide instance
 * answers.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderService.h"

namespace eng {

RenderSettings::State& RenderSettings::Get() {
    return RenderService::Get().settings;
}

}  // namespace eng
