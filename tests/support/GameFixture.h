/*
 * Gives each test its own temporary data folder and world, and clears the game's statics on both
 * sides of the test body. Derived fixtures run this SetUp before their own steps and this TearDown
 * after them, so their additions sit on a clean base and are undone first.
 */
#pragma once
// A fresh world, data folder, settings and stand-ins for game tests, with every
// game static put back before and after each test.
#include <gtest/gtest.h>

#include <filesystem>

#include "battlefield/DustParticle.h"
#include "engine/core/World.h"
#include "game/AudioManager.h"
#include "game/CamShake.h"
#include "game/GameManager.h"
#include "game/LevelContainer.h"
#include "game/LoadSave.h"
#include "game/MainValues.h"
#include "hero/Hero.h"
#include "hero/HeroController.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"
#include "screens/UIManager.h"
#include "services/AdsUnit.h"
#include "services/AnalyticsSend.h"
#include "support/TempFolder.h"

namespace tg::test {

// Kept outside the fixture so that a fixture with another base class can clear the same statics.
inline void ResetGameStatics() {
    MainValues::ResetStaticsForTest();
    LoadSave::ResetStaticsForTest();
    GameManager::ResetStaticsForTest();
    UIManager::ResetStaticsForTest();
    Hero::ResetStaticsForTest();
    HeroController::ResetStaticsForTest();
    AudioManager::ResetStaticsForTest();
    CamShake::ResetStaticsForTest();
    LevelContainer::ResetStaticsForTest();
    AnalyticsSend::ResetStaticsForTest();
    AdsUnit::ResetStaticsForTest();
    DustParticle::ResetStaticsForTest();
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Files::ResetForTest();
        // Must follow the files reset, which would otherwise come after the folder was chosen.
        eng::Files::SetDataFolder(data_.Path());
        eng::Settings::Reset();
        eng::Device::ResetForTest();
        eng::PlatformServices::ResetForTest();
        ResetGameStatics();
    }
    void TearDown() override {
        // The world is a member and still exists here, so the statics are cleared before its
        // objects are destroyed.
        ResetGameStatics();
        eng::PlatformServices::ResetForTest();
        eng::Files::ResetForTest();
    }

    // A game manager on its own object, created (Awake) now.
    GameManager* MakeGameManager() { return eng::GameObject::Create("GameManager")->AddComponent<GameManager>(); }
    std::filesystem::path DataPath(const std::string& name) const { return data_.Path() / name; }

    // Declared before the world, so it is destroyed after it and the folder outlasts the world's
    // objects.
    eng::test::TempFolder data_;
    eng::World world;
};

}  // namespace tg::test
