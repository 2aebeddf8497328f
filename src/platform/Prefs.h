#pragma once
// Small key/value preferences kept in "prefs.json" in the data folder. Every set or
// delete is written to disk at once (atomically), so nothing is lost on a kill.
// Loaded lazily from the current data folder on first use.
#include <string>

namespace eng {

class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the current values (every change already does; kept for callers that ask).
    static void Save();
    // Forgets the in-memory copy; the next call reads the file again.
    static void Reload();
};

}  // namespace eng
