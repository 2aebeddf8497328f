/*
 * Restores the player's record and the balance table at boot, then brings in the first level
 * scene. Load runs the steps in a fixed order: record, tank lists, configuration, migration,
 * scene. The record lives in MainValues::mv while the tank lists in use live in the game manager,
 * so SaveTanksData and LoadTanksData copy between the two around each save and load. A damaged
 * save is moved aside, or saving is blocked for the run, so that it is not overwritten.
 */
#include "game/LoadSave.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Singleton.h"
#include "game/GameManager.h"
#include "game/LevelList.h"
#include "game/SaveFile.h"
#include "hero/HeroTanks.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "services/AdsUnit.h"

namespace tg {

TG_REGISTER_COMPONENT(LoadSave, k) {
    k.Field("doNotLoad", &LoadSave::doNotLoad);
    k.Field("progressBar", &LoadSave::progressBar);
    k.Method("Load", &LoadSave::Load);
}

namespace {

constexpr int kLastLevelIndex = 69;
constexpr int kLoopStartIndex = 16;

// Both ends are included: 27 to 36 adds ten ids. Ids already in the list are not looked for.
void AddIds(std::vector<int>& list, int from, int to) {
    for (int id = from; id <= to; ++id) list.push_back(id);
}

}  // namespace

LoadSave* LoadSaveSlot::get() const {
    if (LoadSave* l = live_.get()) return l;
    return &LoadSave::Keeper();
}

// Built on first use and attached to no game object, which is how BeginSceneLoad tells it from a
// scene's loader.
LoadSave& LoadSave::Keeper() {
    // Not on any object and never freed: it must outlive every scene and world.
    static LoadSave* keeper = new LoadSave();
    return *keeper;
}

void LoadSave::ResetStaticsForTest() {
    ls = nullptr;
    gameConfig.reset();
    savesBlocked_ = false;
    sceneHandlerOwner_ = nullptr;
    // The kept loader cannot be replaced, so its fields are put back one by one. MainValues::mv is
    // not touched here.
    LoadSave& k = Keeper();
    k.doNotLoad = false;
    k.firstLoad = true;
    k.pauseLoad = false;
    k.loadGame.reset();
}

std::string LoadSave::SavePath() { return eng::Files::PersistentDataPath() + "/SavedData.sav"; }
std::string LoadSave::ConfigFilePath() { return eng::Files::PersistentDataPath() + "/GameConfig.sav"; }

std::u16string LoadSave::EncryptDecrypt(std::u16string_view text) {
    // Only the low byte of the key is used, so the high byte of each unit stays as it was. Xor
    // undoes itself: a second call with the same key gives back the text.
    const auto key = static_cast<char16_t>(eng::Settings::Get().saveScramblerKey & 0xFF);
    std::u16string out(text);
    for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ key);
    return out;
}

void LoadSave::Awake() {
    if (!eng::ClaimSingleton(ls.handle(), this, eng::SingletonMode::FirstWinsNotKept)) return;
    // With doNotLoad set, the state is read during Awake; otherwise Start schedules the same Load
    // 0.2 seconds later, so it runs once either way.
    if (doNotLoad) Load();
}

void LoadSave::Start() {
    // A loader that lost the claim in Awake can still get here and must not start a second load.
    if (ls.live() != this) return;
    if (!doNotLoad) Invoke("Load", 0.2f);
}

void LoadSave::Load() {
    LoadSavedState();
    // Needs the record read just before it, and must precede Migrate, which rewrites the game
    // manager's lists.
    LoadTanksData();
    LoadBuiltInConfig();
    Migrate();
    if (!doNotLoad) BeginSceneLoad();
}

// --- the scene load ---

void LoadSave::BeginSceneLoad() {
    if (!gameObject()) {
        // The kept loader has no object to run a sequence on: a plain load.
        eng::Log::Info("Load");
        eng::SceneManager::LoadScene(LevelList::SceneIdForLevel(MainValues::mv ? MainValues::mv->level : 1));
        return;
    }
    StartCoroutine(LoadAsync());
}

// The first load of a loader holds the scene back for at least two seconds and then until
// pauseLoad is cleared. Later loads skip that and activate after one frame.
eng::Routine LoadSave::LoadAsync() {
    loadGame = eng::SceneManager::LoadSceneAsync(LevelList::SceneIdForLevel(MainValues::mv ? MainValues::mv->level : 1));
    co_await eng::WaitForEndOfFrame();
    if (!loadGame) co_return;  // not in the build list (logged)
    if (firstLoad) {
        loadGame->allowSceneActivation = false;
        firstLoad = false;
        // The owner check keeps a later loader from adding a second handler while that game
        // manager exists. The handler holds its own reference and does nothing once the manager is
        // gone.
        if (GameManager::Instance && !sceneHandlerOwner_) {
            sceneHandlerOwner_ = GameManager::Instance.get();
            eng::Ref<GameManager> gm = GameManager::Instance;
            eng::SceneManager::sceneLoaded().Subscribe([gm](eng::Scene& scene, eng::LoadSceneMode mode) {
                if (gm) gm->OnSceneFinishedLoading(scene, mode);
            });
        }
        StartCoroutine(ProgressBarCor());
        co_await eng::WaitForSeconds(2.0);
        // Set before the consent call, so that a release arriving during the call is not
        // overwritten.
        pauseLoad = true;
        if (AdsUnit::Instance) {
            AdsUnit::Instance->CheckGDPR();
        } else {
            eng::Log::Error("No advertising front end to ask for consent; releasing the first scene");
            pauseLoad = false;
        }
        do {
            co_await eng::WaitForEndOfFrame();
        } while (pauseLoad);
    }
    eng::Log::Info("Load");
    loadGame->allowSceneActivation = true;
}

// Runs beside LoadAsync and ends when the load completes or loadGame is reset; the bar may be
// absent.
eng::Routine LoadSave::ProgressBarCor() {
    while (loadGame && loadGame->progress() < 1.0f) {
        if (progressBar) progressBar->SetFillAmount(loadGame->progress());
        co_await eng::WaitForEndOfFrame();
    }
}

// --- saving ---

void LoadSave::SaveGame() {
    eng::Log::Info("Game Saved");
    // Runs before the blocked check, so the record in memory gets the current tank lists even when
    // nothing may be written.
    SaveTanksData();
    if (!MainValues::mv || savesBlocked_) return;
    eng::Files::WriteAtomic(SavePath(), SaveFile::Encode(*MainValues::mv));
}

void LoadSave::SaveTanksData() {
    GameManager* gm = GameManager::Instance;
    if (!MainValues::mv || !gm) return;
    MainValues::mv->openedTanksID = gm->openedTanksId;
    MainValues::mv->needToWatchAdsTanksID = gm->needToWatchAdsTanksID;
    MainValues::mv->tanksForMoneyID = gm->tanksForMoneyID;
}

// A list missing from the record leaves the game manager's own list unchanged, which differs from
// a stored empty list.
void LoadSave::LoadTanksData() {
    GameManager* gm = GameManager::Instance;
    if (!MainValues::mv || !gm) return;
    const MainValues& r = *MainValues::mv;
    if (r.openedTanksID) gm->openedTanksId = *r.openedTanksID;
    if (r.needToWatchAdsTanksID) gm->needToWatchAdsTanksID = *r.needToWatchAdsTanksID;
    if (r.tanksForMoneyID) gm->tanksForMoneyID = *r.tanksForMoneyID;
}

// --- loading the saved state ---

void LoadSave::LoadSavedState() {
    const std::string path = SavePath();
    if (!GameManager::Instance) eng::Log::Warning("No game manager while loading the save; tank lists are not restored");
    // With no file, FirstRun creates one and the new file is then read back like any other. If it
    // returns false, the fresh record is already in memory and there is nothing to read.
    if (!eng::Files::Exists(path) && !FirstRun(path)) return;
    eng::Log::Info("Game Load");
    std::string error;
    if (ReadRecord(path, error)) return;

    // Keep the damaged file for inspection and go on as on a first run.
    std::string aside;
    // Tries "SavedData.sav.damaged", then "SavedData.sav.2.damaged" and so on. Only the first free
    // name is tried for the rename; if that fails, or all 100 names are taken, aside stays empty.
    for (int n = 1; n <= 100; ++n) {
        std::string candidate = path + (n == 1 ? "" : "." + std::to_string(n)) + ".damaged";
        if (eng::Files::Exists(candidate)) continue;  // an earlier damaged copy stays as it is
        if (eng::Files::Rename(path, candidate)) aside = candidate;
        break;
    }
    if (aside.empty()) {
        eng::Log::Error("Save file " + path + " is damaged (" + error +
                        ") and cannot be moved aside; playing on with a fresh record that is not saved over it");
        // Must be set before FirstRun, whose SaveGame would otherwise write over the damaged file.
        savesBlocked_ = true;
        FirstRun(path);
        return;
    }
    eng::Log::Error("Save file " + path + " is damaged (" + error + "); kept as " + aside + ", starting afresh");
    if (!FirstRun(path)) return;
    if (!ReadRecord(path, error))
        eng::Log::Error("Save file " + path + " does not read back (" + error + "); playing on with the record in memory");
}

// Installs a fresh record and tries to save it. True means a file is there to be read back; on
// false the record in memory is the one to play on with.
bool LoadSave::FirstRun(const std::string& path) {
    eng::Log::Info("Reset");
    GameManager* gm = GameManager::Instance;
    if (gm) {
        gm->openedTanksId.clear();
        gm->needToWatchAdsTanksID.clear();
        gm->tanksForMoneyID.clear();
    }
    auto fresh = std::make_unique<MainValues>();
    fresh->selectedTankId = 2;
    fresh->saveVer = saveVer;
    MainValues::mv = std::move(fresh);
    // The lists are filled before SaveGame, which copies them into the record. Without a game
    // manager the fresh record keeps its default lists.
    if (gm) {
        gm->openedTanksId.push_back(2);
        AddIds(gm->openedTanksId, 27, 36);
        AddIds(gm->tanksForMoneyID, 27, 36);
    }
    SaveGame();
    // Any file at this path is then still the damaged one and must not be read back.
    if (savesBlocked_) return false;
    if (eng::Files::Exists(path)) return true;
    // Tried once: a folder that cannot be written stays so within the run.
    eng::Log::Error("Save file " + path + " cannot be written; playing on with the record in memory");
    return false;
}

// MainValues::mv is replaced only after decoding and repair succeed, so a failed read leaves the
// current record in place.
bool LoadSave::ReadRecord(const std::string& path, std::string& error) {
    auto bytes = eng::Files::ReadBytes(path);
    if (!bytes) {
        error = "cannot be read";
        return false;
    }
    SaveFile::ReadResult r = SaveFile::Decode(*bytes);
    if (!r.record) {
        error = r.error;
        return false;
    }
    for (const std::string& member : r.defaulted)
        eng::Log::Warning("Save file " + path + ": member " + member + " has the wrong type; using its default");
    RepairRecord(*r.record);
    MainValues::mv = std::make_unique<MainValues>(std::move(*r.record));
    return true;
}

// Brings each number into range in an order that matters: levelsInWorldCount is fixed before
// levelInWorld, because the clamp needs an upper bound of at least 1.
void LoadSave::RepairRecord(MainValues& r) {
    auto note = [](const std::string& what, int from, int to) {
        eng::Log::Warning("Save file: " + what + " " + std::to_string(from) + " is out of range; using " +
                          std::to_string(to));
    };
    if (r.level < 1 || r.level > kLastLevelIndex) {
        // Levels past the end wrap into the 54 levels from 16 to 69: 70 becomes 16, 71 becomes 17
        // and 124 becomes 16 again.
        const int fixed = r.level < 1 ? 1 : kLoopStartIndex + (r.level - kLoopStartIndex) % (kLastLevelIndex - kLoopStartIndex + 1);
        note("level", r.level, fixed);
        r.level = fixed;
    }
    if (r.worldId < 0 || r.worldId >= MainValues::worldsCount) {
        // The remainder of a negative number is negative or zero, so the count is added before the
        // second remainder. With a count of 4, -1 would become 3.
        const int fixed = ((r.worldId % MainValues::worldsCount) + MainValues::worldsCount) % MainValues::worldsCount;
        note("worldId", r.worldId, fixed);
        r.worldId = fixed;
    }
    if (r.levelsInWorldCount < 1) {
        const int fixed = GameManager::WorldSizeFor(r.globalLevel);
        note("levelsInWorldCount", r.levelsInWorldCount, fixed);
        r.levelsInWorldCount = fixed;
    }
    if (r.levelInWorld < 1 || r.levelInWorld > r.levelsInWorldCount) {
        const int fixed = std::clamp(r.levelInWorld, 1, r.levelsInWorldCount);
        note("levelInWorld", r.levelInWorld, fixed);
        r.levelInWorld = fixed;
    }
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    std::vector<int> ids;
    for (const auto& model : gm->heroTanks)
        if (model)
            if (const auto* t = model->GetComponent<HeroTanks>()) ids.push_back(t->id);
    // With no tank models to compare against, the selection cannot be judged and stays as it is.
    if (ids.empty() || std::find(ids.begin(), ids.end(), r.selectedTankId) != ids.end()) return;
    const int fixed = std::find(ids.begin(), ids.end(), 2) != ids.end() ? 2 : ids.front();
    note("selectedTankId", r.selectedTankId, fixed);
    r.selectedTankId = fixed;
}

// Upgrades records of version 9 or lower once. Tank 2 is taken out of the old list before it is
// appended, so opened tanks {2, 5} become 2, 27 to 36, 5. The result stays in memory until the
// next SaveGame.
void LoadSave::Migrate() {
    if (!MainValues::mv || MainValues::mv->saveVer > 9) return;
    GameManager* gm = GameManager::Instance;
    if (!gm) return;  // migrated on a later load, when the lists exist
    std::vector<int> opened{2};
    AddIds(opened, 27, 36);
    auto& old = gm->openedTanksId;
    if (auto it = std::find(old.begin(), old.end(), 2); it != old.end()) old.erase(it);
    opened.insert(opened.end(), old.begin(), old.end());
    gm->openedTanksId = std::move(opened);
    AddIds(gm->tanksForMoneyID, 27, 36);
    MainValues::mv->saveVer = saveVer;
}

// --- balance configuration ---

std::optional<GameConfig> LoadSave::ParseCheckedConfig(std::string_view text, std::string* error) {
    std::string why;
    auto config = GameConfig::Parse(text, &why);
    if (!config) {
        if (error) *error = why;
        return std::nullopt;
    }
    if (config->levels.empty()) {
        if (error) *error = "it has no rows";
        return std::nullopt;
    }
    // The damage is stored as text, so it is parsed here; a value that is not a number or is
    // negative rejects the whole table.
    auto damage = GameConfig::ParseInt(config->levels.front().enemyDamage);
    if (!damage || *damage < 0) {
        if (error) *error = "row 0 has no enemy damage (\"" + config->levels.front().enemyDamage + "\")";
        return std::nullopt;
    }
    return config;
}

void LoadSave::LoadBuiltInConfig() {
    auto text = eng::Resources::LoadText("Config/GameConfig");
    if (!text) {
        gameConfig.reset();
        eng::Log::Error("Balance configuration \"Config/GameConfig\" is missing; enemy damage is " +
                        std::to_string(kBuiltInEnemyDamage));
        return;
    }
    std::string why;
    // A rejected text also clears the table in use, which brings in the built-in damage.
    // UpdateConfig instead keeps the old table.
    gameConfig = ParseCheckedConfig(text->text, &why);
    if (!gameConfig)
        eng::Log::Error("Balance configuration \"Config/GameConfig\" rejected: " + why + "; enemy damage is " +
                        std::to_string(kBuiltInEnemyDamage));
}

bool LoadSave::UpdateConfig(std::string* error) {
    const std::string path = ConfigFilePath();
    // Having no override file is a normal case and counts as success.
    if (!eng::Files::Exists(path)) return true;
    std::string why;
    // Parsed into a local first, so the table in use is replaced only by one that passed the
    // checks.
    std::optional<GameConfig> fresh;
    if (auto text = eng::Files::ReadText(path)) fresh = ParseCheckedConfig(*text, &why);
    else why = "cannot be read";
    if (!fresh) {
        eng::Log::Error("Balance configuration " + path + " rejected: " + why + "; keeping the one in use");
        if (error) *error = why;
        return false;
    }
    gameConfig = std::move(fresh);
    return true;
}

}  // namespace tg
