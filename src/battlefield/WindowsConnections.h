#pragma once
// A window of a house: names the wall parts it hangs on. Its first child holds
// the glass pieces, switched off until the window bursts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tg {

class House;

class WindowsConnections : public eng::Component {
    TG_COMPONENT(WindowsConnections)
public:
    std::vector<eng::Ref<eng::GameObject>> connectedWalls;
    eng::Ref<House> house;
    bool explode = false;

    std::vector<eng::Ref<eng::GameObject>>& ConnectedWalls() { return connectedWalls; }

    void Start() override;
};

}  // namespace tg
