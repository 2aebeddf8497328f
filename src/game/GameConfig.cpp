/*
 * Turns the balance text into rows of strings and reads single cells as integers. Parse() checks
 * the shape of the JSON and fills each row through the column table, leaving numbers as text.
 * ParseInt() is a separate step, so a malformed number does not make Parse() fail.
 */
#include "game/GameConfig.h"

#include <charconv>

#include "platform/JsonCodec.h"

namespace tg {

namespace {

// Pairs a JSON member name with the LevelConfig string it fills.
struct Column {
    const char* name;
    std::string LevelConfig::*field;
};

// A new cell needs an entry here as well as a field, or Parse() ignores it as unknown.
const Column kColumns[] = {
    {"level", &LevelConfig::level},
    {"enemyHealth", &LevelConfig::enemyHealth},
    {"enemyDamage", &LevelConfig::enemyDamage},
    {"heroHealth", &LevelConfig::heroHealth},
    {"heroDamage", &LevelConfig::heroDamage},
    {"heroReload", &LevelConfig::heroReload},
    {"rewardForLevel", &LevelConfig::rewardForLevel},
    {"incrHealth", &LevelConfig::incrHealth},
    {"incrDamage", &LevelConfig::incrDamage},
    {"incrReload", &LevelConfig::incrReload},
    {"shootSpeed", &LevelConfig::shootSpeed},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// All or nothing: the first bad row or cell drops the rows already read, and error, when given,
// receives the reason.
std::optional<GameConfig> GameConfig::Parse(std::string_view arrayText, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<GameConfig> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string wrapped = "{\"levels\":";
    wrapped.append(arrayText);
    wrapped += "}";
    std::string why;
    auto doc = eng::ParseJson(wrapped, &why);
    if (!doc) return fail(why);
    const auto& levels = (*doc)["levels"];
    if (!levels.is_array()) return fail("the configuration is not an array of rows");
    GameConfig config;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& row = levels[i];
        if (!row.is_object()) return fail("row " + std::to_string(i) + " is not an object");
        LevelConfig cfg;
        for (const Column& c : kColumns) {
            auto it = row.find(c.name);
            // An absent cell stays an empty string, which ParseInt() later turns into nullopt.
            if (it == row.end()) continue;
            if (!it->is_string())
                return fail("row " + std::to_string(i) + " member " + c.name + " is not a text");
            cfg.*c.field = it->get<std::string>();
        }
        config.levels.push_back(std::move(cfg));
    }
    return config;
}

std::optional<int> GameConfig::ParseInt(std::string_view cell) {
    while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
    // from_chars takes a minus but no plus, so the plus is removed here: " +12 " gives 12, while
    // "+-5" is refused.
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);
        if (!cell.empty() && cell.front() == '-') return std::nullopt;
    }
    if (cell.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be used up and fit an int, so "12a" and "3000000000" both give nullopt.
    if (ec != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

}  // namespace tg
