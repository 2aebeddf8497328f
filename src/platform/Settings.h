#pragma once
// Build-wide settings: <assets>/settings.json, overridden member by member by
// <data>/settings.json. Secrets (SDK key, unit ids) are never logged; print only
// Redacted().
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct Settings {
    std::string adSdkKey;
    std::string rewardedUnitId;
    std::string interstitialUnitId;
    std::string bannerUnitId;
    std::string privacyPolicyUrl;
    std::string termsUrl;
    std::string connectivityProbeAddress;
    // The balance sheet's sharing address (developer builds refresh the balance from it).
    std::string spreadsheetShareUrl;
    // The save scrambler's 8-bit constant; saves only read back with the same value.
    int saveScramblerKey = 0x5A;
    int deviceMemoryMB = 4096;
    int androidApiLevel = 30;
    // Developer tools on; read from the shipped settings file only.
    bool developerBuild = false;
    // Layer names by number; empty for unused numbers.
    std::array<std::string, 32> layers = DefaultLayers();
    // Layer pairs that never collide with each other.
    std::vector<std::pair<std::string, std::string>> ignoredLayerPairs;
    // The merged document, for the SDK stand-ins' own sections.
    nlohmann::json raw = nlohmann::json::object();

    static std::array<std::string, 32> DefaultLayers();

    // Reads both files from the current Files folders into Get(). A missing file is
    // skipped; a malformed one logs one error naming it and changes nothing.
    static void Load();
    static const Settings& Get();
    static Settings& Mutable();
    // Back to built-in defaults (no files read).
    static void Reset();

    // Applies the members present in doc; wrong-typed members log a warning naming
    // source and keep their value.
    void Apply(const nlohmann::json& doc, const std::string& source);

    // Layer number by name, -1 when unknown.
    int LayerIndex(const std::string& name) const;
    bool LayersIgnoreEachOther(const std::string& a, const std::string& b) const;

    // One-line text with secrets masked, safe to log.
    std::string Redacted() const;
};

}  // namespace eng
