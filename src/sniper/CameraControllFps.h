#pragma once
// The first-person controller of the sniper bonus levels, on the main camera. This
// holds the level end the scene hub reads and starts; turning, firing and reloading
// come with the bonus levels' own work.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class CameraControllFps : public eng::Component {
    TG_COMPONENT(CameraControllFps)
public:
    bool LevelEnd() const { return _levelEnd; }
    void LevelEnd(bool v) { _levelEnd = v; }

    // Ends the level: nothing fires any more, the display is told, the hands stop.
    virtual void levelWin(int moneyLevel, int moneyHeadShot);
    void levelLose();

protected:
    bool _levelEnd = false;
};

}  // namespace tg
