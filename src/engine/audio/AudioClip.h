#pragma once
// A sound asset as the game sees it headless: a name and a length. Playback time
// of a source runs against `length`; no samples are decoded.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class AudioClip {
public:
    std::string name;
    float length = 0;       // seconds
    int frequency = 44100;  // samples per second
    int channels = 1;

    int samples() const;  // length × frequency, rounded half to even

    static std::shared_ptr<AudioClip> Create(std::string name, float length, int frequency = 44100,
                                             int channels = 1);
    // {"name", "length", "frequency", "channels"}; a negative or non-finite length
    // is logged naming `source` and taken as 0.
    static std::shared_ptr<AudioClip> LoadFromDescription(const nlohmann::json& j,
                                                          std::string_view source);
};

}  // namespace eng
