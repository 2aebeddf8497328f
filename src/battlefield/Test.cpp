/*
 * Acts only in the frame the button goes down, so holding it casts a single ray, tested against
 * the QelRaycast data.
 */
#include "battlefield/Test.h"

#include "battlefield/QelRaycast.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Log.h"

namespace tg {

TG_REGISTER_COMPONENT(Test, k) {}

void Test::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    // The red debug line along the ray is editor drawing; nothing to show headless.
    QelRaycastHit hit;
    if (!QelRaycast::Raycast(ray, hit)) {
        Log::Info("miss");
        return;
    }
    const Transform* t = hit.transform.get();
    // A hit whose transform is gone or has no MeshRenderer colours nothing, and is not logged as a
    // miss.
    MeshRenderer* renderer = t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (renderer && renderer->material()) renderer->material()->SetColor(Color(1, 0, 0, 1));
}

}  // namespace tg
