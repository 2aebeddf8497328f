#include "screens/LobbyPreview.h"

#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Resources.h"
#include "game/GameManager.h"
#include "game/MainValues.h"
#include "hero/HeroTanks.h"

namespace tg {

TG_REGISTER_COMPONENT(LobbyPreview, k) {
    k.Field("tankContainer", &LobbyPreview::tankContainer);
    k.Field("rotateContainer", &LobbyPreview::rotateContainer);
    k.Field("perkContainer", &LobbyPreview::perkContainer);
    k.Field("lobbyCamera", &LobbyPreview::lobbyCamera);
    k.Method("SetLobbyCameraState", &LobbyPreview::SetLobbyCameraState);
}

void LobbyPreview::Awake() {
    Instance = this;
    SetLobbyCameraState(false);
}

void LobbyPreview::SetLobbyCameraState(bool value) {
    if (lobbyCamera) lobbyCamera->SetActive(value);
}

void LobbyPreview::ClearPlatform() {
    if (!tankContainer) return;
    eng::Transform* t = tankContainer->transform();
    for (int i = t->childCount() - 1; i >= 0; --i) eng::Object::Destroy(t->GetChild(i)->gameObject());
}

void LobbyPreview::ShowInPreviewTankFillBox() {
    ClearPlatform();
    SetLobbyCameraState(true);
    const int level = MainValues::mv ? MainValues::mv->globalLevel : 1;
    if (level > kLastFillBoxLevel || !GameManager::Instance || !tankContainer) return;
    for (const auto& model : GameManager::Instance->heroTanks) {
        auto* entry = model ? model->GetComponent<HeroTanks>() : nullptr;
        if (!entry || entry->filBoxOnLevel != level) continue;
        if (entry->gameTank) {
            if (eng::GameObject* copy = eng::Instantiate(entry->gameTank, tankContainer->transform())) {
                copy->transform()->SetLocalPosition(eng::Vector3(0, 0, 0));
                if (const int layer = eng::LayerMask::NameToLayer("LobbyPreview"); layer >= 0)
                    copy->SetLayerRecursively(layer);
            }
        }
        return;
    }
}

}  // namespace tg
