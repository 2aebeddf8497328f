#pragma once
// Holder of the generated balance sheets, built the first time it is asked for.
#include "game/ConfigTypes.h"

namespace tg {

class Config {
public:
    ConfigTypes::SheetEnemyTanks enemyTanks;
    ConfigTypes::SheetHeroTank heroTank;
    ConfigTypes::SheetRewardAndIncr rewardAndIncr;

    static const Config& Get();
};

}  // namespace tg
