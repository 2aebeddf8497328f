#pragma once
// The balance configuration: per-level rows whose every cell is a text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

struct LevelConfig {
    std::string level;
    std::string enemyHealth;
    std::string enemyDamage;
    std::string heroHealth;
    std::string heroDamage;
    std::string heroReload;
    std::string rewardForLevel;
    std::string incrHealth;
    std::string incrDamage;
    std::string incrReload;
    std::string shootSpeed;
};

struct GameConfig {
    std::vector<LevelConfig> levels;

    // The configuration text is a JSON array of row objects; it is read as the
    // member "levels" of one object. Unknown members are ignored; a known member
    // must be a text.
    static std::optional<GameConfig> Parse(std::string_view arrayText, std::string* error = nullptr);
    // A cell read as a decimal integer (optional sign, blanks around it allowed).
    static std::optional<int> ParseInt(std::string_view cell);
};

}  // namespace tg
