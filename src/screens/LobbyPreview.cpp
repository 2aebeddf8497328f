/*
 * Shows one hero tank at a time on the platform and turns the platform when the selection changes.
 * RotateMenuRight and RotateMenuLeft pick a neighbour from the opened tanks and pass it to
 * SetNewTank, which stores the selection, starts the turn and has ShowInPreviewTank swap the model
 * halfway. That method also tells UIManager which unlock buttons to show or hide. The new-tank
 * screen uses ShowInPreviewTankFillBox instead, which adds a perk strip. The selection, coins and
 * tank lists live in MainValues and GameManager, with fallbacks when either is null.
 */
#include "screens/LobbyPreview.h"

#include <algorithm>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/HeroTanks.h"
#include "platform/Log.h"
#include "screens/UIManager.h"
#include "screens/WinTank.h"

namespace tg {

TG_REGISTER_COMPONENT(LobbyPreview, k) {
    k.Field("tankContainer", &LobbyPreview::tankContainer);
    k.Field("rotateContainer", &LobbyPreview::rotateContainer);
    k.Field("perkContainer", &LobbyPreview::perkContainer);
    k.Field("lobbyCamera", &LobbyPreview::lobbyCamera);
    k.Method("ShowInPreviewTank", &LobbyPreview::ShowInPreviewTank);
    k.Method("ShowInPreviewTankFillBox", &LobbyPreview::ShowInPreviewTankFillBox);
    k.Method("SetLobbyCameraState", &LobbyPreview::SetLobbyCameraState);
    k.Method("RotateMenuRight", &LobbyPreview::RotateMenuRight);
    k.Method("RotateMenuLeft", &LobbyPreview::RotateMenuLeft);
    k.Method("ShowLvlUpEffect", &LobbyPreview::ShowLvlUpEffect);
}

namespace {

constexpr float kTurnAngle = 40.0f;  // the old tank leaves this far
constexpr float kSnapAngle = 30.0f;  // the new one comes in from here
constexpr float kHalfTurnTime = 0.3f;
constexpr float kPerkStep = 110.0f;
constexpr float kPerkStart = 48.0f;
constexpr float kLvlUpLifetime = 2.0f;

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

int Selected() {
    return MainValues::mv ? MainValues::mv->selectedTankId : LobbyPreview::kFirstTank;
}

// The fallback list is static so that the returned reference stays valid. Otherwise the reference
// is to GameManager's own list, so callers see its current content and should not hold on to it.
const std::vector<int>& Carousel() {
    static const std::vector<int> kOnlyFirst{LobbyPreview::kFirstTank};
    GameManager* gm = GameManager::Instance.get();
    return gm && !gm->openedTanksId.empty() ? gm->openedTanksId : kOnlyFirst;
}

// Hidden at once so this frame's lookups see only what replaces them.
void DestroyChildren(eng::GameObject* holder) {
    if (!holder) return;
    // Walks a copy of the child list, so a change to the holder's children during the loop cannot
    // upset it.
    for (eng::Transform* child : std::vector<eng::Transform*>(holder->transform()->children())) {
        child->gameObject()->SetActive(false);
        eng::Object::Destroy(child->gameObject());
    }
}

void SetLocalX(eng::Transform* t, float x) {
    eng::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

}  // namespace

void LobbyPreview::Awake() {
    eng::ClaimSingleton(Instance, this, eng::SingletonMode::NewestWins);
    // The camera stays off until a preview method asks for it.
    if (lobbyCamera) lobbyCamera->SetActive(false);
}

HeroTanks* LobbyPreview::CatalogueEntry(int tankId) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return nullptr;
    for (const auto& model : gm->heroTanks) {
        // Unset models and models without a HeroTanks component are passed over.
        HeroTanks* entry = model ? model->GetComponent<HeroTanks>() : nullptr;
        if (entry && entry->id == tankId) return entry;
    }
    return nullptr;
}

void LobbyPreview::ClearPlatform() {
    DestroyChildren(tankContainer.get());
}

void LobbyPreview::PlaceModel(const HeroTanks& tank) {
    if (!tankContainer || !tank.gameTank) return;
    eng::GameObject* model = eng::Instantiate(tank.gameTank, tankContainer->transform());
    if (!model) return;
    // Drops any position the template carried, so the model stands at the container's origin.
    model->transform()->SetLocalPosition(eng::Vector3::zero());
    const int layer = eng::LayerMask::NameToLayer(kLayer);
    // An unknown layer name gives a negative index, which must not reach SetLayerRecursively.
    if (layer < 0) {
        eng::Log::Warning(std::string("LobbyPreview: no layer named \"") + kLayer +
                          "\"; the model keeps its layers");
        return;
    }
    model->SetLayerRecursively(layer);
}

void LobbyPreview::ShowInPreviewTank(int tankId) {
    SetLobbyCameraState(true);
    ClearPlatform();
    UIManager* ui = UIManager::Instance.get();
    const HeroTanks* tank = CatalogueEntry(tankId);
    // These record what the tank calls for, even when there is no UIManager. An unknown id leaves
    // both false, so both buttons are hidden; a tank in both lists shows both.
    bool adsShown = false, moneyShown = false;
    if (tank) {
        PlaceModel(*tank);
        GameManager* gm = GameManager::Instance.get();
        if (gm && Contains(gm->needToWatchAdsTanksID, tankId)) {
            adsShown = true;
            if (ui) ui->ShowAdsButton();
        }
        if (gm && Contains(gm->tanksForMoneyID, tankId)) {
            moneyShown = true;
            // With 300 coins and a price of 500, the call below gets false and 500. Without
            // MainValues the player counts as having no coins.
            const int coins = MainValues::mv ? MainValues::mv->coins : 0;
            if (ui) ui->ShowMoneyButton(coins >= tank->price, tank->price);
        }
    } else {
        eng::Log::Warning("LobbyPreview: no hero tank with id " + std::to_string(tankId) +
                          "; the platform stays empty");
    }
    if (!ui) return;
    if (!adsShown) ui->HideAdsButton();
    if (!moneyShown) ui->HideMoneyButton();
}

void LobbyPreview::ShowInPreviewTankFillBox() {
    ClearPlatform();
    SetLobbyCameraState(true);
    const int level = MainValues::mv ? MainValues::mv->globalLevel : 1;
    // Checked after the clearing, so past the last tank level the platform stays empty instead of
    // keeping an old model.
    if (level > WinTank::kLastTankLevel) return;
    if (const HeroTanks* entry = WinTank::FindFillBoxTank()) {
        PlaceModel(*entry);
        BuildPerkStrip(perkContainer.get(), entry, 0.0f);
    }
}

int LobbyPreview::BuildPerkStrip(eng::GameObject* container, const HeroTanks* tank,
                                 float containerShift) {
    if (!container) return 0;
    DestroyChildren(container);
    // A null tank still empties the strip, but the container keeps its position.
    if (!tank) return 0;
    const struct {
        int count;
        const char* sprite;
    } kinds[] = {
        {tank->GetHealthPerksNumber(), "UI/PerkImage/perk_hp"},
        {tank->GetBulletPerksNumber(), "UI/PerkImage/perk_ammo"},
        {tank->GetDamagePerksNumber(), "UI/PerkImage/dmg_perk"},
        {tank->GetReloadPerksNumber(), "UI/PerkImage/perk_reload"},
    };
    const auto icon = eng::Resources::LoadTemplate("UI/Perk");
    int n = 0;
    for (const auto& kind : kinds) {
        // n runs on across the kinds, so two health perks and one reload perk take slots 0, 1 and
        // 2. It also counts icons that could not be created, which keeps the slots and the
        // returned count independent of loading.
        for (int j = 0; j < kind.count; ++j, ++n) {
            if (!icon) continue;  // the missing template was logged once by the loader
            eng::GameObject* copy = eng::Instantiate(icon, container->transform());
            if (!copy) continue;
            if (auto* image = copy->GetComponentInChildren<eng::Image>())
                image->LoadSprite(kind.sprite);
            eng::Transform* t = copy->transform();
            // Slots 0, 1 and 2 land at 48, 158 and 268, plus the x the template itself carries.
            SetLocalX(t, kPerkStep * static_cast<float>(n) + kPerkStart + t->localPosition().x);
        }
    }
    // Moves the container left by half the row's width: three icons take 330, so it goes to -165
    // plus containerShift.
    SetLocalX(container->transform(), -0.5f * kPerkStep * static_cast<float>(n) + containerShift);
    return n;
}

int LobbyPreview::FindNextTank() const {
    const std::vector<int>& list = Carousel();
    const int selected = Selected();
    // Stops one short of the end because it reads i + 1. In {2, 5, 7, 99}, tank 5 gives 7, while 7
    // meets the end marker and gives 2. A selection that is last or not listed also gives 2.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] != selected) continue;
        return list[i + 1] == kCarouselEnd ? kFirstTank : list[i + 1];
    }
    return kFirstTank;
}

// In {2, 5, 7}, tank 7 gives 5. A selection that is not listed gives the last entry; back() is
// valid because Carousel never returns an empty list.
int LobbyPreview::FindPrevTank() const {
    const std::vector<int>& list = Carousel();
    const int selected = Selected();
    if (selected == kFirstTank) return list.back();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != selected) continue;
        return i == 0 ? kFirstTank : list[i - 1];
    }
    return list.back();
}

void LobbyPreview::SetNewTank(int newTankId, bool isRightRotation) {
    // Stored before the turn, so another step during it counts from the new tank and not from the
    // one still on the platform.
    if (MainValues::mv) MainValues::mv->selectedTankId = newTankId;
    if (!rotateContainer) {
        eng::Log::Warning("LobbyPreview: no rotateContainer; showing tank " +
                          std::to_string(newTankId) + " unturned");
        ShowInPreviewTank(newTankId);
        if (UIManager* ui = UIManager::Instance.get()) ui->UpdateLobbyStats();
        return;
    }
    eng::Transform* platform = rotateContainer->transform();
    // A step while the last one still turns takes over the platform.
    eng::Tweens::Kill(platform);
    // A right step turns the platform to -40 degrees, jumps to +30 as the model is swapped and
    // eases back to 0; a left step mirrors the signs. Each half takes 0.3 s, speeding up on the
    // way out and slowing down on the way in, which hides the jump.
    const float out = isRightRotation ? -kTurnAngle : kTurnAngle;
    const float in = isRightRotation ? kSnapAngle : -kSnapAngle;
    eng::Ref<LobbyPreview> self(this);
    eng::Tweens::LocalRotate(platform, eng::Vector3(0, out, 0), kHalfTurnTime)
        .SetEase(eng::Ease::InCirc)
        .OnComplete([self, newTankId, in] {
            // The component or its platform may be gone by the time the first half ends.
            if (!self || !self->rotateContainer) return;
            eng::Transform* p = self->rotateContainer->transform();
            p->SetLocalEulerAngles(eng::Vector3(0, in, 0));
            self->ShowInPreviewTank(newTankId);
            if (UIManager* ui = UIManager::Instance.get()) ui->UpdateLobbyStats();
            eng::Tweens::LocalRotate(p, eng::Vector3::zero(), kHalfTurnTime)
                .SetEase(eng::Ease::OutCirc);
        });
}

void LobbyPreview::SetLobbyCameraState(bool value) {
    if (lobbyCamera) lobbyCamera->SetActive(value);
}

void LobbyPreview::RotateMenuRight() {
    SetNewTank(FindNextTank(), true);
}

void LobbyPreview::RotateMenuLeft() {
    SetNewTank(FindPrevTank(), false);
}

void LobbyPreview::ShowLvlUpEffect() {
    if (!tankContainer) return;
    const auto effect = eng::Resources::LoadTemplate("Vfx/LvlUp Variant");
    if (!effect) return;
    // As a child of tankContainer, the effect also goes when ClearPlatform runs before its two
    // seconds are up.
    if (eng::GameObject* copy = eng::Instantiate(effect, tankContainer->transform()))
        eng::Object::Destroy(copy, kLvlUpLifetime);
}

}  // namespace tg
