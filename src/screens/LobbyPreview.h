#pragma once
// The preview platform behind the lobby, the shop and the new-tank screen: one
// hero-tank model seen by a camera of its own. Only what the new-tank screen
// needs is here: the fill-box tank of the level, and the camera switch.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tg {

class LobbyPreview : public eng::Component {
    TG_COMPONENT(LobbyPreview)
public:
    static inline eng::Ref<LobbyPreview> Instance;
    static constexpr int kLastFillBoxLevel = 204;

    eng::Ref<eng::GameObject> tankContainer;
    eng::Ref<eng::GameObject> rotateContainer;
    eng::Ref<eng::GameObject> perkContainer;
    eng::Ref<eng::GameObject> lobbyCamera;

    void Awake() override;

    // Shows the fill-box tank of the global level; above the last fill-box level nothing.
    void ShowInPreviewTankFillBox();
    void SetLobbyCameraState(bool value);

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    void ClearPlatform();
};

}  // namespace tg
