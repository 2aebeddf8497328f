/*
 * Steps the z angle by rotateSpeed times the frame's delta time while rotate is set.
 */
#include "screens/RotateUI.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tg {

TG_REGISTER_COMPONENT(RotateUI, k) {
    k.Field("rotateSpeed", &RotateUI::rotateSpeed);
    k.Field("roteteClockwise", &RotateUI::roteteClockwise);
    k.Field("rotate", &RotateUI::rotate);
}

void RotateUI::Update() {
    if (!rotate) return;
    const float step = rotateSpeed * eng::Time::deltaTime();
    const float z = transform()->localEulerAngles().z;
    // x and y are written as 0, so a tilt on either axis is lost.
    transform()->SetLocalEulerAngles(eng::Vector3(0, 0, roteteClockwise ? z - step : z + step));
}

}  // namespace tg
