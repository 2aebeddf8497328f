/*
 * Builds the configuration in layers: member defaults, then the shipped settings file, then the
 * one in the data folder, which has the last word. LoadFile parses a file and passes it to
 * Settings::Apply, which overlays just the members present; a value of the wrong kind or range is
 * logged and the previous one stays. Load publishes the result as the single shared instance
 * behind Get and Mutable. The merged document is also kept in raw, without the ad keys.
 */
#include "platform/Settings.h"

#include <cstdlib>

#include "platform/Files.h"
#include "platform/JsonCodec.h"
#include "platform/Log.h"

namespace eng {

namespace {

// Default-constructed on first use, so Get works even before Load.
Settings& Instance() {
    static Settings settings;
    return settings;
}

// The engine's own layers; their numbers and names are fixed.
constexpr int kBuiltInLayers[] = {0, 1, 2, 4, 5};

bool IsBuiltInLayer(int index) {
    for (int b : kBuiltInLayers) {
        if (b == index) return true;
    }
    return false;
}

// Shows whether a value is present without showing the value.
std::string Mask(const std::string& secret) { return secret.empty() ? "(empty)" : "(set)"; }

// Copies typed members of one document into the caller's variables. An absent member is skipped
// silently, while an unfit one is reported through Wrong and its variable stays unchanged.
class Applier {
public:
    Applier(const nlohmann::json& doc, const std::string& source) : doc_(doc), source_(source) {}

    void Text(const char* name, std::string& out) {
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        if (it->is_string()) {
            out = it->get<std::string>();
        } else {
            Wrong(name, "text");
        }
    }

    // Both bounds are inclusive.
    void Int(const char* name, int& out, int min, int max) {
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        // The JSON library holds parsed non-negative numbers as unsigned and negative ones as
        // signed, so each is compared in its own wide type before narrowing. With the range 0 to
        // 255, 4294967297 is refused instead of being cut down to 1. Testing against max first
        // also keeps the signed cast from wrapping.
        if (it->is_number_unsigned()) {
            const auto u = it->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(u) >= min) {
                out = static_cast<int>(u);
                return;
            }
        } else if (it->is_number_integer()) {
            const auto v = it->get<std::int64_t>();
            if (v >= min && v <= max) {
                out = static_cast<int>(v);
                return;
            }
        }
        // Fractions and numbers written like 3.0 match neither branch and end here as well.
        Wrong(name, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }

    void Bool(const char* name, bool& out) {
        auto it = doc_.find(name);
        if (it == doc_.end()) return;
        if (it->is_boolean()) {
            out = it->get<bool>();
        } else {
            Wrong(name, "true or false");
        }
    }

    void Wrong(const std::string& name, const std::string& expected) {
        Log::Warning("Settings file " + source_ + ": \"" + name + "\" should be " + expected +
                     "; kept the previous value");
    }

    // Held by reference, so the document and the source name must outlive the Applier.
    const nlohmann::json& doc_;
    const std::string& source_;
};

// Entries are judged one by one: a bad one is reported and skipped, and the others still apply.
void ApplyLayers(Settings& s, const nlohmann::json& layers, Applier& a) {
    // {"8": "Name", ...}: layer number to name.
    if (!layers.is_object()) {
        a.Wrong("layers", "an object of layer numbers to names");
        return;
    }
    for (const auto& [key, value] : layers.items()) {
        int index = -1;
        // std::stoi throws on text like "abc" and on numbers too large for int; both become -1 and
        // are reported below.
        try {
            size_t used = 0;
            index = std::stoi(key, &used);
            // std::stoi stops at the first character it cannot use: "8x" gives 8 with one
            // character used out of two, so it is refused.
            if (used != key.size()) index = -1;
        } catch (const std::exception&) {
            index = -1;
        }
        if (index < 0 || index >= static_cast<int>(s.layers.size()) || !value.is_string()) {
            a.Wrong("layers/" + key, "a layer number 0-31 with a name");
            continue;
        }
        if (IsBuiltInLayer(index)) {
            // Repeating the built-in name is accepted silently and another name is reported; the
            // slot is not written in either case.
            if (value.get<std::string>() != s.layers[static_cast<size_t>(index)]) {
                a.Wrong("layers/" + key, "the built-in name \"" + s.layers[static_cast<size_t>(index)] + "\"");
            }
            continue;
        }
        s.layers[static_cast<size_t>(index)] = value.get<std::string>();
    }
}

void ApplyIgnoredPairs(Settings& s, const nlohmann::json& pairs, Applier& a) {
    // [["A", "B"], ...]: the whole list is replaced, so an override can also clear it.
    if (!pairs.is_array()) {
        a.Wrong("ignoredLayerPairs", "a list of [layer, layer] pairs");
        return;
    }
    // Collected aside first, so one malformed pair leaves the earlier list whole.
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& p : pairs) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
            a.Wrong("ignoredLayerPairs", "a list of [layer, layer] pairs");
            return;
        }
        result.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
    }
    s.ignoredLayerPairs = std::move(result);
}

// Members only the shipped file may set: a data-folder file must not open developer tools.
constexpr const char* kShippedOnly[] = {"developerBuild"};

void LoadFile(Settings& s, const std::filesystem::path& file, bool shipped) {
    auto text = Files::ReadText(file);
    if (!text) {
        if (Files::Exists(file)) Log::Error("Settings file " + file.string() + " cannot be read; ignored");
        return;
    }
    std::string error;
    auto doc = ParseJson(*text, &error);
    if (!doc || !doc->is_object()) {
        Log::Error("Settings file " + file.string() + " is malformed (" +
                   (doc ? std::string("not a JSON object") : error) + "); ignored");
        return;
    }
    if (!shipped) {
        for (const char* key : kShippedOnly) {
            // Erased before Apply runs, so the member reaches neither its variable nor raw.
            if (doc->erase(key) > 0)
                Log::Warning("Settings file " + file.string() + ": \"" + key + "\" is set by the shipped settings only; ignored");
        }
    }
    s.Apply(*doc, file.string());
}

}  // namespace

// The slots named here must match kBuiltInLayers, because ApplyLayers compares a file's names for
// those slots with the current ones. The other slots stay empty until a file names them.
std::array<std::string, 32> Settings::DefaultLayers() {
    std::array<std::string, 32> layers;
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    return layers;
}

void Settings::Apply(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object()) return;
    Applier a(doc, source);
    a.Text("adSdkKey", adSdkKey);
    a.Text("rewardedUnitId", rewardedUnitId);
    a.Text("interstitialUnitId", interstitialUnitId);
    a.Text("bannerUnitId", bannerUnitId);
    a.Text("privacyPolicyUrl", privacyPolicyUrl);
    a.Text("termsUrl", termsUrl);
    a.Text("connectivityProbeAddress", connectivityProbeAddress);
    a.Text("spreadsheetShareUrl", spreadsheetShareUrl);
    a.Int("saveScramblerKey", saveScramblerKey, 0, 255);
    a.Int("deviceMemoryMB", deviceMemoryMB, 1, 1 << 24);
    a.Int("androidApiLevel", androidApiLevel, 1, 1000);
    a.Bool("developerBuild", developerBuild);
    // Layers come before the pairs so that the name check below sees this file's layer names.
    if (auto it = doc.find("layers"); it != doc.end()) ApplyLayers(*this, *it, a);
    if (auto it = doc.find("ignoredLayerPairs"); it != doc.end()) ApplyIgnoredPairs(*this, *it, a);
    // Runs over the current list even when this file brought no pairs, since a renamed layer can
    // orphan an inherited pair. If layer 8 changes from "A" to "B", a pair naming "A" is reported
    // but stays in the list.
    for (const auto& [a1, b1] : ignoredLayerPairs) {
        for (const auto& name : {a1, b1}) {
            if (LayerIndex(name) < 0) Log::Warning("Settings file " + source + ": ignoredLayerPairs names unknown layer \"" + name + "\"");
        }
    }
    // A merge patch joins objects, replaces other values and removes members given as null: layers
    // {"8": "A"} followed by {"9": "B"} keeps both. It takes the document as written, including
    // values refused above.
    raw.merge_patch(doc);
    // Secrets live in their members only, so dumping raw cannot leak them.
    for (const char* secret : {"adSdkKey", "rewardedUnitId", "interstitialUnitId", "bannerUnitId"}) {
        raw.erase(secret);
    }
}

void Settings::Load() {
    // Filled aside and assigned at the end, so changes made through Mutable are discarded.
    // References from Get stay valid, because the same object is assigned to.
    Settings s;
    LoadFile(s, Files::AssetsFolder() / "settings.json", true);
    LoadFile(s, Files::DataFolder() / "settings.json", false);
    Instance() = std::move(s);
}

const Settings& Settings::Get() { return Instance(); }
Settings& Settings::Mutable() { return Instance(); }
void Settings::Reset() { Instance() = Settings{}; }

// Returns the lowest matching index, or -1 when no layer has the name.
int Settings::LayerIndex(const std::string& name) const {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, slot 3 in DefaultLayers.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Order does not matter: the pair ["A", "B"] answers for A with B and for B with A.
bool Settings::LayersIgnoreEachOther(const std::string& a, const std::string& b) const {
    for (const auto& [x, y] : ignoredLayerPairs) {
        if ((x == a && y == b) || (x == b && y == a)) return true;
    }
    return false;
}

// One line for logs. The scrambler key is a number with no empty state, so it is shown as set
// whatever its value.
std::string Settings::Redacted() const {
    std::string out = "adSdkKey=" + Mask(adSdkKey) + " rewardedUnitId=" + Mask(rewardedUnitId) +
                      " interstitialUnitId=" + Mask(interstitialUnitId) +
                      " bannerUnitId=" + Mask(bannerUnitId) + " privacyPolicyUrl=" + privacyPolicyUrl +
                      " termsUrl=" + termsUrl + " connectivityProbeAddress=" + connectivityProbeAddress +
                      " spreadsheetShareUrl=" + (spreadsheetShareUrl.empty() ? "(empty)" : "(set)") +
                      " saveScramblerKey=(set) deviceMemoryMB=" + std::to_string(deviceMemoryMB) +
                      " androidApiLevel=" + std::to_string(androidApiLevel) +
                      " developerBuild=" + (developerBuild ? "true" : "false");
    return out;
}

}  // namespace eng
