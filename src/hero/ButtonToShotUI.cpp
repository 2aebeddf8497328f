/*
 * Passes a press of the button on to the CameraControll of the main camera.
 */
#include "hero/ButtonToShotUI.h"

#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "game/GameManager.h"
#include "hero/CameraControll.h"

namespace tg {

TG_REGISTER_COMPONENT(ButtonToShotUI, k) {}

void ButtonToShotUI::Awake() {
    for (eng::Selectable* s : GetComponents<eng::Selectable>()) s->selectOnPress = false;
}

void ButtonToShotUI::OnPointerDown(eng::PointerEventData&) {
    using GS = GameManager::GameState;
    // The lobby counts as well as play, since the first aim in gunGoToShot is what hides the
    // lobby.
    if (GameManager::gameState != GS::InGame && GameManager::gameState != GS::Lobby) return;
    if (eng::Camera* cam = eng::Camera::main())
        if (auto* cc = cam->GetComponent<CameraControll>()) cc->gunGoToShot();
}

}  // namespace tg
