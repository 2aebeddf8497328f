#pragma once
// The sniper mode's saved progress exactly as the save file holds it: one member per
// serialized member, same names (misspellings included, the file is matched by name),
// same order. Pure data; repairs and file handling live with the game's save class.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct SniperSaveRecord {
    std::int32_t money = 0;
    std::int32_t currLevel = 1;
    std::int32_t levelCountForAds = 0;
    float timeToDamageHeroHelp = 0.0f;
    bool musucEnable = true;
    bool vibroEnable = true;
    std::vector<bool> openSkinPers = std::vector<bool>(12, false);
    std::vector<bool> openSkinRiffle = std::vector<bool>(12, false);
    std::int32_t currSkinPers = 0;
    std::int32_t currSkinRiffle = 0;
    std::string timeToCloseStar;  // UTC ticks (100 ns since 0001-01-01) as decimal text
    bool closeStar = false;
    bool doNotShowStar = false;
    bool setGDPR = false;
    bool adsOff = false;
    std::int32_t bulletRifl = 4;
    std::vector<std::string> queueBandle;  // "skin,N" / "rifle,N"
    bool isHealUpdateBundle = false;
    bool isHealUpdateInUpdateWindows = false;
    bool isReloadUpdateBundle = false;
    std::int32_t heroHealth = 100;
    std::int32_t heroDamage = 80;
    float aimSpeed = 30.0f;
    float reloadSpeed = 1.0f;
    std::int32_t reloadSpeedLevel = 1;
    std::int32_t aimSpeedLevel = 1;
    std::int32_t heroHealthLevel = 1;
    std::int32_t heroDamageLevel = 1;
    std::int32_t damageLevelExp = 1;
    std::int32_t damageLevelExpMax = 1;
    std::int32_t damageLevelExpInner = 0;
    std::int32_t healLevelExp = 1;
    std::int32_t healLevelExpMax = 1;
    std::int32_t healLevelExpInner = 0;
    std::int32_t reloadSpeedLevelExp = 1;
    std::int32_t reloadSpeedLevelExpMax = 1;
    std::int32_t reloadSpeedLevelExpInner = 0;
    std::int32_t aimSpeedLevelExp = 1;
    std::int32_t aimSpeedLevelExpMax = 1;
    std::int32_t aimSpeedLevelExpInner = 0;
    float multiMoney = 5.0f;
    std::string currCostUpdata;
    std::string lastCostUpdata;

    bool operator==(const SniperSaveRecord&) const = default;
};

}  // namespace eng
