/*
 * Holds exposed float parameters by name and a flat list of groups whose tree exists only in their
 * paths. AddGroup creates missing ancestors first, so a parent always comes before its children in
 * the list, and FindMatchingGroups compares whole path segments. LoadFromDescription starts from
 * Create, so even a bad description gives a mixer with its Master group. The group loader resolves
 * the mixer first and then picks a group inside it.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetJson.h"
#include "engine/scene/Assets.h"
#include "platform/Log.h"

namespace eng {

namespace {
// Empty pieces are dropped: "/Music//Boss/" gives "Music" and "Boss", and "" gives an empty list.
// Stepping to j + 1 after the last piece puts i past path.size(), which ends the loop.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) parts.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}
// Joins only the first n names, so n = 1 of {"Master", "Music"} gives "Master" and n = 2 gives
// "Master/Music". n must not exceed parts.size().
std::string Join(const std::vector<std::string>& parts, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (i ? "/" : "") + parts[i];
    return out;
}
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string mixerName) {
    auto m = std::make_shared<AudioMixer>();
    m->name = std::move(mixerName);
    // Has to follow make_shared: AddGroup hands weak_from_this() to the group, and that link is
    // empty until a shared_ptr owns the mixer.
    m->AddGroup("Master");
    return m;
}

void AudioMixer::ExposeParameter(std::string_view param, float defaultValue) {
    // Writes both the current value and the default, so exposing a parameter again also discards a
    // value set by SetFloat.
    params_[std::string(param)] = Param{defaultValue, defaultValue};
}

bool AudioMixer::SetFloat(std::string_view param, float value) {
    auto it = params_.find(param);
    if (it == params_.end()) {
        Log::Warning("mixer '" + name + "': no exposed parameter '" + std::string(param) + "'");
        return false;
    }
    if (!std::isfinite(value)) {
        Log::Warning("mixer '" + name + "': refused a non-finite value for '" + std::string(param) +
                     "'");
        return false;
    }
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view param, float& value) const {
    auto it = params_.find(param);
    if (it == params_.end()) return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view param) {
    auto it = params_.find(param);
    if (it == params_.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    // The order is that of the map, sorted by name, not the order of exposure.
    for (const auto& [k, v] : params_) out.push_back(k);
    return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string_view path) {
    std::vector<std::string> parts = SplitPath(path);
    // Puts every path under the one root: "Music" becomes "Master/Music", and an empty path means
    // "Master" itself.
    if (parts.empty() || parts[0] != "Master") parts.insert(parts.begin(), "Master");
    std::shared_ptr<AudioMixerGroup> last;
    // Walks the growing prefixes of the path. "Music/Boss" visits "Master", "Master/Music" and
    // "Master/Music/Boss", reusing groups that exist and creating the others, so adding a path
    // twice returns the same group.
    for (size_t n = 1; n <= parts.size(); ++n) {
        std::string p = Join(parts, n);
        last = nullptr;
        for (const auto& g : groups_)
            if (g->path == p) last = g;
        if (!last) {
            last = std::make_shared<AudioMixerGroup>(parts[n - 1], p, weak_from_this());
            groups_.push_back(last);
        }
    }
    return last;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) const {
    const std::vector<std::string> want = SplitPath(subPath);
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_) {
        const std::vector<std::string> have = SplitPath(g->path);
        bool match = want.empty();
        // Slides `want` along the group's names: {"Music"} against {"Master", "Music"} fails at s
        // = 0 and matches at s = 1. The bound is written as a sum because have.size() -
        // want.size() would wrap around when the wanted path is the longer one.
        for (size_t s = 0; !match && s + want.size() <= have.size(); ++s) {
            match = true;
            for (size_t k = 0; k < want.size() && match; ++k) match = have[s + k] == want[k];
        }
        if (match) out.push_back(g);
    }
    return out;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFromDescription(const nlohmann::json& j,
                                                            std::string_view source) {
    auto m = Create(std::string(source));
    if (!j.is_object()) {
        Log::Warning("mixer '" + std::string(source) +
                     "': description is not an object; empty mixer used");
        return m;
    }
    AssetJson::Get(j, "name", m->name, source);
    if (auto it = j.find("groups"); it != j.end()) {
        if (!it->is_array())
            AssetJson::WrongType(source, "groups", "a list of group paths");
        else
            for (const auto& g : *it) {
                if (g.is_string())
                    m->AddGroup(g.get<std::string>());
                else
                    AssetJson::WrongType(source, "groups[]", "a group path");
            }
    }
    if (auto it = j.find("parameters"); it != j.end()) {
        if (!it->is_object())
            AssetJson::WrongType(source, "parameters", "an object of name: value");
        else
            for (const auto& [k, v] : it->items()) {
                // The number becomes both the default and the starting value. An entry of another
                // type is reported and skipped while the rest still load.
                if (v.is_number())
                    m->ExposeParameter(k, v.get<float>());
                else
                    AssetJson::WrongType(source, k, "a number");
            }
    }
    return m;
}

template <>
std::shared_ptr<AudioMixer> AssetLoader<AudioMixer>::Load(std::string_view path, std::string& why) {
    return Assets::FromJson<AudioMixer>(path, why, &AudioMixer::LoadFromDescription);
}

template <>
std::shared_ptr<AudioMixerGroup> AssetLoader<AudioMixerGroup>::Load(std::string_view path,
                                                                    std::string& why) {
    // The part before the colon names the mixer and the part after it the group, as in
    // "main:Music". Without a colon, substr(0, npos) takes the whole path as the mixer and the
    // group is "Master".
    size_t colon = path.find(':');
    std::string_view mixerPath = path.substr(0, colon);
    std::string_view groupPath =
        colon == std::string_view::npos ? std::string_view("Master") : path.substr(colon + 1);
    auto mixer = Assets::TryLoad<AudioMixer>(mixerPath, &why);
    if (!mixer) return nullptr;
    auto groups = mixer->FindMatchingGroups(groupPath);
    if (groups.empty()) {
        why = "mixer '" + mixer->name + "' has no group '" + std::string(groupPath) + "'";
        return nullptr;
    }
    // Several groups can match; the first added wins, so "Music" finds "Master/Music" before its
    // child "Master/Music/Boss". The group does not keep its mixer alive.
    return groups.front();
}

}  // namespace eng
