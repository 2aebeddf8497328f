/*
 * Plays the game from scene 0 of the build list until a level scene has run its first frames, then
 * prints the consent outcome, scene, state and saved progress. The loop in Run advances the world
 * one fixed step at a time and looks for the consent layer through ShownAcceptButton, tapping its
 * button once at most. Commands::PrepareRun has to come before the world, since it sets the
 * folders, settings and random state the run starts from.
 */
#include "app/Boot.h"

#include "app/Commands.h"

#include "engine/ui/Button.h"
#include "engine/input/InputInjector.h"
#include "engine/core/PlatformBridge.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "services/AdsUnit.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 60;
constexpr int kFramesAfterLoad = 3;  // the level scene's first frames (Start calls) have run

// The consent layer's accept button while the layer is up.
eng::Button* ShownAcceptButton() {
    tg::AdsUnit* ads = tg::AdsUnit::Instance;
    if (!ads || !ads->gdprLayer || !ads->gdprLayer->activeInHierarchy()) return nullptr;
    return ads->gdprLayer->GetComponentInChildren<eng::Button>();
}

}  // namespace

int Boot::Run(const CliOptions& options, std::ostream& out, std::ostream& err) {
    Commands::PrepareRun(options);

    eng::World world;
    world.Service<eng::PlatformBridge>();
    eng::SceneManager::LoadScene(0);
    bool pressed = false;
    int framesInLevel = 0;
    // Leaves on whichever comes first: 3600 frames, which is 60 s of game time, or three frames
    // with a build index above 0. Frames in scene 0 count only towards the limit.
    for (int frame = 0; frame < kMaxFrames && framesInLevel < kFramesAfterLoad; ++frame) {
        world.Frame(kFrame);
        if (eng::SceneManager::GetActiveScene().buildIndex() > 0) ++framesInLevel;
        if (pressed) continue;
        if (eng::Button* accept = ShownAcceptButton()) {
            const eng::Rect r = accept->GetComponent<eng::RectTransform>()->pixelRect();
            eng::InputInjector::Tap({r.x + r.width / 2, r.y + r.height / 2});
            pressed = true;
        }
    }
    if (framesInLevel < kFramesAfterLoad) {
        err << "tankgame: boot did not reach a level scene (see the log)\n";
        return 1;
    }
    const eng::Scene& scene = eng::SceneManager::GetActiveScene();
    out << "boot: consent " << (pressed ? "accepted on the consent window" : "given in an earlier run") << "\n";
    out << "boot: scene " << scene.name() << " (build index " << scene.buildIndex() << "), state "
        << Commands::StateName(tg::GameManager::gameState) << "\n";
    // Without a MainValues object the level line is left out and the status is still 0.
    if (const tg::MainValues* mv = tg::MainValues::mv.get()) {
        out << "boot: level " << mv->level << ", global level " << mv->globalLevel << ", world " << mv->worldId
            << " (level " << mv->levelInWorld << " of " << mv->levelsInWorldCount << "), coins " << mv->coins
            << ", tank " << mv->selectedTankId << "\n";
    }
    return 0;
}

}  // namespace app
