/*
 * Runs Init on each sheet exactly once, even when threads race to call Get.
 */
#include "game/Config.h"

namespace tg {

const Config& Config::Get() {
    static const Config config = [] {
        Config c;
        c.enemyTanks.Init();
        c.heroTank.Init();
        c.rewardAndIncr.Init();
        return c;
    }();
    return config;
}

}  // namespace tg
