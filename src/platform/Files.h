#pragma once
// The game's folders and file access. The data folder holds everything the game
// writes (save, preferences, SDK logs); the assets folder is read-only content.
// Writes that must survive a crash go through WriteAtomic.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Files {
public:
    // The persistent data folder. Created on first use (a log line says when it
    // cannot be). Changing it also drops the preferences held in memory.
    static void SetDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path DataFolder();
    // --data DIR when given, else $XDG_DATA_HOME/tankgame, else ~/.local/share/tankgame.
    static std::filesystem::path ResolveDataFolder(const std::optional<std::string>& cliData);
    // The data folder as text without a trailing separator; callers append "/Name".
    static std::string PersistentDataPath();

    // Read-only content shipped with the game (default: the build's assets folder).
    static void SetAssetsFolder(const std::filesystem::path& folder);
    static std::filesystem::path AssetsFolder();

    // Writes bytes to a temporary file beside target, flushes it to disk and renames
    // it over target. On failure the old target is untouched, the temporary removed,
    // a log line names the file, and false is returned (error gets the reason).
    static bool WriteAtomic(const std::filesystem::path& target, std::string_view bytes,
                            std::string* error = nullptr);

    // Deletes the temporaries WriteAtomic leaves when a run is killed mid-write
    // ("<name>.tmp-<pid>-<n>") under folder, unless a running copy of the game with that pid
    // may still own them; one log line each. Returns how many went.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& folder);
    // Whole file, or nullopt when it cannot be read (no log line; callers decide).
    static std::optional<std::string> ReadBytes(const std::filesystem::path& file);
    // As ReadBytes, without a leading UTF-8 byte-order mark.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);

    static bool Exists(const std::filesystem::path& file);
    // True when the file is gone afterwards (also when it never existed).
    static bool Remove(const std::filesystem::path& file);
    // Replaces to when it exists. False plus a log line on failure.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);

    // Makes the next WriteAtomic stop after writing part of its temporary file, as a
    // crash or full disk would.
    static void FailNextWriteForTest();
    // Back to the default folders, no pending failure.
    static void ResetForTest();
};

// Strips a leading UTF-8 byte-order mark.
std::string_view StripUtf8Bom(std::string_view text);

}  // namespace eng
