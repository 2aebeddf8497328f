/*
 * Links the house's windows to the walls that hold them and runs the sound of its fall. Windows
 * register their walls through AddWindowsConnections; Update compares each wall with its recorded
 * position and passes the window of a changed one to ExplodeWindow, which hides the pane and
 * starts ScatterGlass. The sound is separate: PlayHouseFall sets a countdown that Update runs
 * down, fading the volume on the way.
 */
#include "battlefield/House.h"

#include <cmath>

#include "battlefield/SceneryEvents.h"
#include "battlefield/WindowsConnections.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/AudioManager.h"
#include "game/LevelContainer.h"

namespace tg {

TG_REGISTER_COMPONENT(House, k) {
    k.Field("center", &House::center);
    k.Field("coordUV", &House::coordUV);
    k.Field("windowsList", &House::windowsList);
    k.Method("PlayHouseFall", &House::PlayHouseFall);
}

namespace {

// The product is exact in double. A wall going from 1.06 to 1.14 stays at 11 and counts as still,
// while 1.04 to 1.06 goes from 10 to 11 and counts as moved.
double Tenths(float x) { return std::nearbyint(static_cast<double>(x) * 10.0); }

// Covers the fraction dt of the remaining gap, so the change slows down near the target: from 1
// towards 0.2 with dt 0.02 gives 0.984. The clamp prevents overshooting on a frame longer than a
// second.
void MoveTowards(eng::AudioSource* s, float target, float dt) {
    const float v = s->volume();
    s->SetVolume(v + (target - v) * eng::Mathf::Clamp01(dt));
}

}  // namespace

bool House::CompareVectors(eng::Vector3 a, eng::Vector3 b) {
    return Tenths(a.x) == Tenths(b.x) && Tenths(a.y) == Tenths(b.y) && Tenths(a.z) == Tenths(b.z);
}

void House::Start() {
    if (!houseFallSound && AudioManager::Instance)
        houseFallSound =
            AudioManager::Instance->GetAudioSourceByType(AudioManager::SoundTypes::HouseFall, gameObject(), false);
    // Kept before any fade, because PlayHouseFall restores the volume to this level.
    if (houseFallSound) houseFallMaxVloume = houseFallSound->volume();
}

void House::AddWindowsConnections(WindowsConnections* window) {
    if (!window) return;
    // A window gets one entry for each wall, so it can come up again after it has burst.
    for (const auto& wall : window->connectedWalls)
        if (eng::GameObject* part = wall.get())
            partsList.push_back(WindowParts{window, part, part->transform()->position()});
}

void House::Update() {
    for (size_t i = 0; i < partsList.size(); ++i) {
        eng::GameObject* part = partsList[i].part.get();
        if (part && part->activeInHierarchy() && CompareVectors(part->transform()->position(), partsList[i].oldPosPart))
            continue;
        // Copied out first, since the erase below destroys the entry that holds it.
        eng::Ref<WindowsConnections> window = partsList[i].windowsConnections;
        partsList.erase(partsList.begin() + static_cast<std::ptrdiff_t>(i));
        ExplodeWindow(window.get());
        break;  // one window a frame
    }

    if (houseFallSoundPlayTime > 0) {
        const float dt = eng::Time::deltaTime();
        houseFallSoundPlayTime -= dt;
        eng::AudioSource* s = houseFallSound.get();
        if (s && houseFallSoundPlayTime <= 0) s->Stop();
        // Of the 4 seconds, the first plays at full volume, the stretch from 3 to 1.5 left fades
        // towards 0.2, the next half second holds, and the last second fades towards 0.
        if (s && houseFallSoundPlayTime > 1.5f && houseFallSoundPlayTime < 3)
            MoveTowards(s, 0.2f, dt);
        else if (s && houseFallSoundPlayTime < 1)
            MoveTowards(s, 0, dt);
    }
}

void House::ExplodeWindow(WindowsConnections* window) {
    if (!window || !window->gameObject()->activeInHierarchy()) return;
    eng::GameObject* go = window->gameObject();
    auto* r = go->GetComponent<eng::MeshRenderer>();
    // A window bursting again (its second wall moved) has no glass left to throw.
    if (!r || r->enabled()) SceneryEvents::Report("window", go->name());
    if (r) r->SetEnabled(false);
    if (auto* box = go->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    if (go->transform()->childCount() == 0) return;
    eng::GameObject* glass = go->transform()->GetChild(0)->gameObject();
    glass->SetActive(true);
    StartCoroutine(ScatterGlass(glass));
}

eng::Routine House::ScatterGlass(eng::Ref<eng::GameObject> glass) {
    co_await eng::WaitForFixedUpdate();
    // The glass may have been removed while the coroutine waited.
    if (!glass) co_return;
    std::vector<eng::Ref<eng::Rigidbody>> pieces;
    for (eng::Rigidbody* rb : glass->GetComponentsInChildren<eng::Rigidbody>()) pieces.emplace_back(rb);
    // Without a centre the house's own position stands in.
    const eng::Vector3 from = center ? center->transform()->position() : transform()->position();
    for (const auto& ref : pieces) {
        eng::Rigidbody* rb = ref.get();
        if (!rb) continue;
        eng::Vector3 out = rb->transform()->position() - from;
        // Only the horizontal direction counts, and normalizing it gives near and far pieces the
        // same push.
        out.y = 0;
        rb->AddForce(out.normalized() * kGlassPush, eng::ForceMode::Impulse);
        LevelContainer::partsList.push_back(BrokenPart{rb->gameObject(), eng::Time::time()});
        if (LevelContainer::Instance && LevelContainer::Instance->PartsContainer())
            rb->transform()->SetParent(LevelContainer::Instance->PartsContainer()->transform());
    }
}

void House::PlayHouseFall() {
    // Another call during a fall starts the full time again, and the lines below undo any fade
    // without restarting a sound that is still playing.
    houseFallSoundPlayTime = kFallSeconds;
    eng::AudioSource* s = houseFallSound.get();
    if (!s) return;
    if (!s->isPlaying()) s->Play();
    if (s->volume() < houseFallMaxVloume) s->SetVolume(houseFallMaxVloume);
}

}  // namespace tg
