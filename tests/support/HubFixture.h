#pragma once
// Game fixture for the scene hub: the sniper save in the data folder, a build list
// of sniper level scenes in a temporary assets folder, and the hub's statics reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/GameController.h"
#include "game/Save.h"
#include "game/TimerForAds.h"
#include "hero/CameraControll.h"
#include "platform/Files.h"
#include "platform/NrbfCodec.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace tg::test {

class HubFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetHubStatics();
        eng::Files::SetAssetsFolder(assets_.Path());
        std::string list = R"({"scenes": ["Hub")";
        for (const char* name : {"level_1", "level_2", "level_20", "level_21", "level_22", "level_31"}) {
            list += std::string(", \"") + name + "\"";
            eng::test::TempFolder::Put(assets_ / (std::string("scenes/") + name + ".json"), R"({"objects": []})");
        }
        eng::test::TempFolder::Put(assets_ / "scenes/build.json", list + "]}");
        eng::Random::InitState(7);
    }
    void TearDown() override {
        ResetHubStatics();
        GameFixture::TearDown();
    }
    static void ResetHubStatics() {
        GameController::ResetStaticsForTest();
        Save::ResetStaticsForTest();
        CameraControll::ResetStaticsForTest();
        TimerForAds::ResetStaticsForTest();
    }

    std::filesystem::path SavePath() const { return DataPath("sniper_relase"); }

    // A record a running game would have written: first skin and rifle unlocked, a queue.
    static Save CleanRecord() {
        Save s;
        s.openSkinPers[0] = true;
        s.openSkinRiffle[0] = true;
        s.queueBandle = {"skin,1", "skin,5", "rifle,3"};
        return s;
    }
    void PutSave(const eng::SniperSaveRecord& record) {
        const std::vector<std::uint8_t> bytes = eng::EncodeSniperSave(record);
        eng::test::TempFolder::Put(SavePath(), std::string(bytes.begin(), bytes.end()));
    }
    std::optional<eng::SniperSaveRecord> OnDisk() const {
        if (!std::filesystem::exists(SavePath())) return std::nullopt;
        const std::string bytes = eng::test::TempFolder::Get(SavePath());
        return eng::DecodeSniperSave(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    // A hub on its own object, created (Awake) after setup ran on it.
    GameController* MakeHub(const std::function<void(eng::GameObject&, GameController&)>& setup = {}) {
        auto* go = eng::GameObject::Create("Main Camera");
        go->SetActive(false);
        auto* hub = go->AddComponent<GameController>();
        if (setup) setup(*go, *hub);
        go->SetActive(true);
        return hub;
    }
    std::string ActiveSceneName() { return eng::SceneManager::GetActiveScene().name(); }

    eng::test::TempFolder assets_;
};

}  // namespace tg::test
