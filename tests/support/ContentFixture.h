#pragma once
// A game world over the authored assets (scenes, templates, settings), with the
// level list put back before and after each test.
#include <string>

#include "BuildPaths.h"
#include "engine/scene/SceneManager.h"
#include "game/LevelList.h"
#include "support/GameFixture.h"

namespace tg::test {

class ContentFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LevelList::ResetStaticsForTest();
        eng::Files::SetAssetsFolder(TG_ASSETS_DIR);
        eng::Settings::Load();
    }
    void TearDown() override {
        LevelList::ResetStaticsForTest();
        GameFixture::TearDown();
    }
    // Loads an authored scene ("Level_1"); 0 when it loaded cleanly.
    int Load(const std::string& scene) {
        return eng::SceneManager::LoadSceneFile(eng::Files::AssetsFolder() / "scenes" / (scene + ".json"));
    }
};

}  // namespace tg::test
