/*
 * Keeps typed values in one in-memory JSON object and mirrors it to a file. Each public call takes
 * the mutex and then works through Values(), which loads the file on first use. Getters look a key
 * up with Find and return the caller's default when it is absent or of another kind; setters
 * change the object and rewrite the whole file with Write. The helpers in the unnamed namespace
 * take no lock themselves, so they must run with the mutex held.
 */
#include "platform/Prefs.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/JsonCodec.h"
#include "platform/Log.h"

namespace eng {

namespace {

// Values keep their kind: a key set as int is not read back as a float or string.
std::recursive_mutex g_mutex;
// No value means not loaded yet, which differs from a loaded but empty object.
std::optional<nlohmann::ordered_json> g_values;

std::filesystem::path PrefsFile() { return Files::DataFolder() / "prefs.json"; }

bool Storable(const nlohmann::ordered_json& v) {
    return v.is_number_integer() || v.is_number_float() || v.is_string();
}

nlohmann::ordered_json& Values() {
    if (g_values) return *g_values;
    // Set before the file is read, so each early return below leaves a usable empty store and a
    // bad file is not read again on every call.
    g_values = nlohmann::ordered_json::object();
    const auto file = PrefsFile();
    auto text = Files::ReadText(file);
    if (!text) {
        // A missing file is the normal first run and stays silent; only one that exists but cannot
        // be read is logged.
        if (Files::Exists(file)) Log::Error("Preferences file " + file.string() + " cannot be read; starting empty");
        return *g_values;
    }
    std::string error;
    auto doc = ParseOrderedJson(*text, &error);
    if (!doc || !doc->is_object()) {
        auto aside = file;
        aside += ".damaged";
        Log::Error("Preferences file " + file.string() + " is damaged (" +
                   (doc ? std::string("not an object") : error) + "); kept as " + aside.string() +
                   ", starting empty");
        // Moved aside because the next Write would otherwise replace the damaged file and lose its
        // content.
        Files::Rename(file, aside);
        return *g_values;
    }
    int dropped = 0;
    for (auto& [key, value] : doc->items()) {
        // Booleans, nulls, arrays and objects are left out of memory, so they also vanish from the
        // file at the next Write.
        if (Storable(value)) {
            (*g_values)[key] = value;
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        Log::Warning("Preferences file " + file.string() + ": ignored " + std::to_string(dropped) +
                     " entries of an unknown kind");
    }
    return *g_values;
}

void Write() {
    // Human-readable; invalid UTF-8 in a value is replaced rather than thrown on.
    const std::string text =
        Values().dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    Files::WriteAtomic(PrefsFile(), text);
}

// The pointer leads into the stored object: use it only under the lock and before the next change.
const nlohmann::ordered_json* Find(const std::string& key) {
    auto& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    return Find(key) != nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(g_mutex);
    const auto* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    const auto wide = v->get<std::int64_t>();
    // Tested as unsigned because a huge value wraps when read as signed: 18446744073709551615
    // would become -1 and pass the range test below.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return defaultValue;
    }
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(wide);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(g_mutex);
    Values()[key] = value;
    Write();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(g_mutex);
    const auto* v = Find(key);
    if (!v || !v->is_string()) return defaultValue;
    return v->get<std::string>();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    Values()[key] = value;
    Write();
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(g_mutex);
    const auto* v = Find(key);
    if (!v || !v->is_number_float()) return defaultValue;
    // A double beyond float's range, such as 1e300, turns infinite here and yields the default.
    const float f = static_cast<float>(v->get<double>());
    return std::isfinite(f) ? f : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(g_mutex);
    if (!std::isfinite(value)) {
        // The file format cannot hold it; keep the old value rather than write garbage.
        Log::Warning("Preference " + key + ": not a finite number, not stored");
        return;
    }
    // A whole value such as 3.0f is written as 3.0, so it loads as a float again and GetFloat
    // still accepts it.
    Values()[key] = static_cast<double>(value);
    Write();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    // Deleting an absent key leaves the file untouched.
    if (Values().erase(key) > 0) Write();
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(g_mutex);
    Values() = nlohmann::ordered_json::object();
    Write();
}

void PlayerPrefs::Save() {
    std::lock_guard lock(g_mutex);
    Write();
}

void PlayerPrefs::Reload() {
    std::lock_guard lock(g_mutex);
    g_values.reset();
}

}  // namespace eng
