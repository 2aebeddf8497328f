#pragma once
// A bus of an audio mixer that sources send their output to. Held by the mixer;
// a group keeps only a weak link back so the two never keep each other alive.
#include <memory>
#include <string>

namespace eng {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string groupName, std::string groupPath, std::weak_ptr<AudioMixer> owner)
        : name(std::move(groupName)), path(std::move(groupPath)), mixer_(std::move(owner)) {}

    std::string name;  // "Music"
    std::string path;  // "Master/Music"
    // Null once the mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

private:
    std::weak_ptr<AudioMixer> mixer_;
};

}  // namespace eng
