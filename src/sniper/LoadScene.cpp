/*
 * Shows the loader for a moment, then loads the saved level's scene asynchronously while the image
 * fills. Start() launches the Load() coroutine, which asks SavedLevelScene() for the name and
 * polls the operation once a frame.
 */
#include "sniper/LoadScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/GameController.h"
#include "game/Save.h"
#include "platform/Log.h"
#include "sniper/StaticSetting.h"

namespace tg {

TG_REGISTER_COMPONENT(LoadScene, k) { k.Field("scrolIm", &LoadScene::scrolIm); }

void LoadScene::Start() {
    _maxLevel = StaticSetting::MaxLevel;
    eng::Time::SetTargetFrameRate(60);
    if (!scrolIm) scrolIm = GetComponent<eng::Image>();
    StartCoroutine(Load());
}

std::string LoadScene::SavedLevelScene() {
    // Read never fails: a missing or damaged file gives a fresh record (level 1).
    const Save::ReadResult read = Save::Read(Save::FilePath());
    return GameController::LevelSceneName(read.record.currLevel);
}

eng::Routine LoadScene::Load() {
    co_await eng::WaitForSeconds(0.7);
    const std::string scene = SavedLevelScene();
    std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(scene);
    // A null operation means the scene could not be loaded. The name test avoids asking for level
    // 1 a second time.
    if (!op && scene != StaticSetting::getLevelName(1)) {
        eng::Log::Error("Sniper loader: level scene \"" + scene + "\" is missing; loading the first level");
        op = eng::SceneManager::LoadSceneAsync(StaticSetting::getLevelName(1));
    }
    while (op && !op->isDone()) {
        // Progress is scaled so that 0.9 fills the bar: 0.45 shows as half.
        if (scrolIm) scrolIm->SetFillAmount(op->progress() / 0.9f);
        co_await eng::NextFrame();
    }
}

}  // namespace tg
