/*
 * Translates between layer names and numbers by searching the project settings, and folds names
 * into bit masks.
 */
#include "engine/physics/LayerMask.h"

#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& layers = Settings::Get().layers;
    // If two layers share a name, the lowest number wins.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Settings::Get().layers[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("layer mask: no layer is named \"" + std::string(n) + "\"");
            continue;
        }
        // Layers 2 and 5 give 4 | 32 = 36. The shift is unsigned so that layer 31 can use the top
        // bit.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace eng
