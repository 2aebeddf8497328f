#pragma once
// A fresh process's worth of the real game: the shipped assets and settings, an empty data
// folder, a seeded random service and a world with the platform bridge; every static the
// game keeps is cleared before and after, as a new process would have it.
#include <gtest/gtest.h>

#include <cstdint>

#include "BuildPaths.h"
#include "devtools/LogUI.h"
#include "engine/core/PlatformBridge.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/GameController.h"
#include "game/LevelList.h"
#include "game/Save.h"
#include "hero/CameraControll.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "screens/Fade.h"
#include "screens/MoneySpawn.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace tg::test {

// Clears what the game keeps between scenes and runs.
inline void ResetWholeGame() {
    ResetGameStatics();
    LevelList::ResetStaticsForTest();
    CameraControll::ResetStaticsForTest();
    GameController::ResetStaticsForTest();
    Save::ResetStaticsForTest();
    Fade::ResetStaticsForTest();
    MoneySpawn::ResetStaticsForTest();
    LogUI::Instance = nullptr;
}

class RealGame : public ::testing::Test {
protected:
    explicit RealGame(uint64_t seed = 3) : seed_(seed) {}
    void SetUp() override {
        ResetWholeGame();
        eng::Files::ResetForTest();
        eng::Files::SetDataFolder(data.Path());
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        eng::Settings::Reset();
        eng::Settings::Load();
        eng::Device::ResetForTest();
        eng::PlatformServices::ResetForTest();
        eng::Random::InitState(seed_);
        world.Service<eng::PlatformBridge>();
    }
    void TearDown() override {
        eng::Time::SetTimeScale(1.0f);
        ResetWholeGame();
        eng::PlatformServices::ResetForTest();
        eng::Files::ResetForTest();
        eng::Settings::Reset();
    }

    eng::test::TempFolder data;
    eng::World world;

private:
    uint64_t seed_;
};

}  // namespace tg::test
