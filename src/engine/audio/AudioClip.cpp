/*
 * Builds clip descriptors from JSON or from direct arguments. The loader passes the parsed file to
 * LoadFromDescription, which logs bad input, and Create has the last word on the ranges.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "engine/math/Math.h"
#include "engine/scene/Assets.h"
#include "platform/Log.h"

namespace eng {

int AudioClip::samples() const {
    // For example, 0.5 s at 44100 samples per second gives 22050.
    return Mathf::RoundToInt(length * float(frequency));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, int frequency,
                                             int channels) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    // Infinity would pass the > 0 test, hence isfinite. Every clip made here has a finite length
    // of at least 0 and a positive frequency and channel count.
    c->length = std::isfinite(length) && length > 0 ? length : 0.0f;
    c->frequency = frequency > 0 ? frequency : 44100;
    c->channels = channels > 0 ? channels : 1;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromDescription(const nlohmann::json& j,
                                                          std::string_view source) {
    // A description that is not an object leaves these values in place: a clip of length 0 named
    // after its source.
    std::string name(source);
    float length = 0;
    int frequency = 44100, channels = 1;
    if (!j.is_object()) {
        Log::Warning("audio clip '" + std::string(source) +
                     "': description is not an object; silent clip used");
    } else {
        AssetJson::Get(j, "name", name, source);
        if (!AssetJson::Get(j, "length", length, source))
            Log::Warning("audio clip '" + std::string(source) + "': no \"length\"; taken as 0");
        AssetJson::Get(j, "frequency", frequency, source);
        AssetJson::Get(j, "channels", channels, source);
    }
    // Create would also turn such a length into 0, but it does not know the source to name in the
    // log.
    if (!std::isfinite(length) || length < 0) {
        Log::Warning("audio clip '" + std::string(source) + "': bad length; taken as 0");
        length = 0;
    }
    return Create(std::move(name), length, frequency, channels);
}

template <>
std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(std::string_view path, std::string& why) {
    return Assets::FromJson<AudioClip>(path, why, &AudioClip::LoadFromDescription);
}

}  // namespace eng
