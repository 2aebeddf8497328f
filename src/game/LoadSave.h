#pragma once
// The boot loader and the keeper of the saved player state and the balance
// configuration.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/core/Routine.h"
#include "game/GameConfig.h"
#include "game/MainValues.h"

namespace eng {
class AsyncOperation;
}

namespace tg {

class LoadSave;

// Where every save goes. The boot scene's loader goes with its scene, but saving
// uses no per-loader state, so once it is gone the slot hands out a loader kept
// for the rest of the run.
class LoadSaveSlot {
public:
    LoadSave* operator->() const { return get(); }
    LoadSave& operator*() const { return *get(); }
    LoadSave* get() const;
    // The loader of a loaded scene; null once its object is gone.
    LoadSave* live() const { return live_.get(); }
    eng::Ref<LoadSave>& handle() { return live_; }
    LoadSaveSlot& operator=(LoadSave* loader) {
        live_ = loader;
        return *this;
    }

private:
    eng::Ref<LoadSave> live_;
};

class LoadSave : public eng::Component {
    TG_COMPONENT(LoadSave)
public:
    static inline LoadSaveSlot ls;
    static inline std::optional<GameConfig> gameConfig;
    // Enemy damage of the shipped configuration, used while no valid table is loaded.
    static constexpr int kBuiltInEnemyDamage = 70;

    bool doNotLoad = false;  // read state and configuration at creation, load no scene
    eng::Ref<eng::Image> progressBar;
    std::shared_ptr<eng::AsyncOperation> loadGame;
    bool firstLoad = true;
    bool iosVer = true;

    bool PauseLoad() const { return pauseLoad; }
    void PauseLoad(bool on) { pauseLoad = on; }

    void Awake() override;
    void Start() override;

    // Reads or creates the saved record, loads the built-in configuration,
    // migrates old records and starts the first scene load.
    void Load();
    void SaveGame();
    // Reads the saved record again (or starts one afresh) without loading a scene.
    void ReloadSavedState() { LoadSavedState(); }
    void SaveTanksData();
    void LoadTanksData();
    // Replaces the configuration from "/GameConfig.sav" when that file exists. On
    // failure the table in use stays and false comes back with the reason.
    bool UpdateConfig(std::string* error = nullptr);

    // The save scrambler: each UTF-16 unit xor the scrambler key (obfuscation only).
    static std::u16string EncryptDecrypt(std::u16string_view text);

    static std::string SavePath();
    static std::string ConfigFilePath();
    // Parses a configuration text and checks that row 0 gives the enemy damage.
    static std::optional<GameConfig> ParseCheckedConfig(std::string_view text, std::string* error);

    static void ResetStaticsForTest();

private:
    friend class LoadSaveSlot;
    static LoadSave& Keeper();

    void LoadSavedState();
    bool FirstRun(const std::string& path);
    bool ReadRecord(const std::string& path, std::string& error);
    void RepairRecord(MainValues& record);
    void LoadBuiltInConfig();
    void Migrate();
    void BeginSceneLoad();
    eng::Routine LoadAsync();
    eng::Routine ProgressBarCor();

    bool pauseLoad = false;
    int saveVer = 10;
    // The damaged save could not be moved aside: keep it, write nothing over it.
    static inline bool savesBlocked_ = false;
    // The game manager whose scene-loaded handler was added (once for the run).
    static inline eng::Ref<eng::Component> sceneHandlerOwner_;
};

}  // namespace tg
