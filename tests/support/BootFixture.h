#pragma once
// Game tests that load scenes: an assets folder of the test's own with a build
// list, a boot scene holding the persistent managers and the loader, and small
// level scenes that each name themselves.
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/LevelList.h"
#include "platform/Files.h"
#include "support/GameFixture.h"

namespace tg::test {

class BootFixture : public GameFixture {
protected:
    static constexpr int kLevelScenes = 4;  // Level_1 .. Level_4 at build indexes 1 .. 4

    void SetUp() override {
        GameFixture::SetUp();
        LevelList::ResetStaticsForTest();
        eng::Files::SetAssetsFolder(assets_.Path());
        std::string build = R"({"scenes": ["Boot")";
        for (int i = 1; i <= kLevelScenes; ++i) {
            const std::string name = "Level_" + std::to_string(i);
            build += ", \"" + name + "\"";
            // Each level scene brings its own analytics front end (the boot scene's goes with it).
            Put("scenes/" + name + ".json", R"({"objects": [{"name": ")" + name +
                                                R"(_root"}, {"name": "AnalyticsSend", "components": [{"kind": "AnalyticsSend"}]}]})");
        }
        Put("scenes/build.json", build + "]}");
        Put("resources/Config/GameConfig.json", R"([{"level":"1","enemyDamage":"70"}])");
        Put("resources/HeroTanks/Tank_02.json",
            R"({"object": {"name": "Tank_02", "components": [{"kind": "HeroTanks", "id": 2}]}})");
        WriteBootScene(DefaultLevelList());
    }
    void TearDown() override {
        LevelList::ResetStaticsForTest();
        GameFixture::TearDown();
    }

    // Entry i of the level list: level index i to build index 1 + (i % kLevelScenes),
    // so neighbouring indexes load different scenes; entry 0 is the boot scene.
    static std::string DefaultLevelList(int entries = 70) {
        std::string list = "[";
        for (int i = 0; i < entries; ++i) {
            const int id = i == 0 ? 0 : 1 + (i % kLevelScenes);
            if (i) list += ",";
            list += R"({"name": "L)" + std::to_string(i) + R"(", "Id": )" + std::to_string(id) + "}";
        }
        return list + "]";
    }
    static int SceneForLevel(int level) { return 1 + (level % kLevelScenes); }

    void WriteBootScene(const std::string& levelList, bool doNotLoad = false) {
        Put("scenes/Boot.json", R"({"objects": [
            {"name": "GameManager", "components": [{"kind": "GameManager"}]},
            {"name": "AdsUnit", "components": [{"kind": "AdsUnit", "gdprLayer": "Canvas/GDPR"}]},
            {"name": "AnalyticsSend", "components": [{"kind": "AnalyticsSend"}]},
            {"name": "LevelList", "components": [{"kind": "LevelList", "scenesList": )" +
                                         levelList + R"(}]},
            {"name": "LoadSave", "components": [{"kind": "LoadSave", "doNotLoad": )" +
                                         std::string(doNotLoad ? "true" : "false") +
                                         R"(, "progressBar": "Canvas/Bar"}]},
            {"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
                {"name": "Bar", "components": [{"kind": "Image", "type": 3, "fillAmount": 0}]},
                {"name": "GDPR", "active": false, "components": [{"kind": "Image"}], "children": [
                    {"name": "Accept", "components": [{"kind": "Image"},
                        {"kind": "Button", "onClick": [{"target": "AdsUnit", "kind": "AdsUnit", "method": "AcceptGdpr"}]}]}]}]}]})");
    }

    void Put(const std::string& relative, const std::string& text) { eng::test::TempFolder::Put(assets_ / relative, text); }

    // Loads the boot scene as the game's start does (in the current world).
    void StartBoot() {
        eng::SceneManager::LoadScene(0);
        eng::World::Current().Frame(1.0 / 60);
    }
    int ActiveBuildIndex() { return eng::SceneManager::GetActiveScene().buildIndex(); }
    // Runs frames until the active scene is `index` or `seconds` of real time pass; true when reached.
    bool RunUntilScene(int index, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (ActiveBuildIndex() == index) return true;
            eng::World::Current().Frame(1.0 / 60);
        }
        return ActiveBuildIndex() == index;
    }

    eng::test::TempFolder assets_;
};

}  // namespace tg::test
