/*
 * Binds the window's scene fields and, in Start, adds the window to its house; an unset house is
 * skipped.
 */
#include "battlefield/WindowsConnections.h"

#include "battlefield/House.h"

namespace tg {

TG_REGISTER_COMPONENT(WindowsConnections, k) {
    k.Field("connectedWalls", &WindowsConnections::connectedWalls);
    k.Field("house", &WindowsConnections::house);
    k.Field("explode", &WindowsConnections::explode);
}

void WindowsConnections::Start() {
    if (House* h = house.get()) h->AddWindowsConnections(this);
}

}  // namespace tg
