#pragma once
// Mixer asset: a tree of groups ("Master", "Master/Music") and exposed float
// parameters set by name (the game's "volumeMaster" in dB: 0 on, -80 off).
// Headless, values are state only. Description:
// {"name", "groups": ["Master", "Master/Music", ...], "parameters": {"volumeMaster": 0}}
// "Master" always exists.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioMixerGroup.h"

namespace eng {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name);

    std::string name;

    // Declares an exposed parameter with its default (replacing an earlier one).
    void ExposeParameter(std::string_view param, float defaultValue);
    // False (with a log line) for a parameter that is not exposed, or a value
    // that is not finite; the value is unchanged then.
    bool SetFloat(std::string_view param, float value);
    // False for a parameter that is not exposed (value untouched).
    bool GetFloat(std::string_view param, float& value) const;
    // Back to the exposed default; false if not exposed.
    bool ClearFloat(std::string_view param);
    std::vector<std::string> exposedParameters() const;

    // Adds "A/B/C" and its missing ancestors; returns the last. Paths are
    // relative to the root and may start with "Master".
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view path);
    // Groups whose path contains `subPath` as whole names ("Music" matches
    // "Master/Music"), in the order they were added; "" gives every group.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
        std::string_view subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    std::shared_ptr<AudioMixerGroup> masterGroup() const {
        return groups_.empty() ? nullptr : groups_.front();
    }

    static std::shared_ptr<AudioMixer> LoadFromDescription(const nlohmann::json& j,
                                                           std::string_view source);

private:
    struct Param {
        float value = 0;
        float defaultValue = 0;
    };
    std::map<std::string, Param, std::less<>> params_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace eng
