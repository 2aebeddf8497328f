#pragma once
// The tank mode's aiming camera and fire control on the main camera. This holds the
// parts the scene hub calls at a sniper-mode win; touch aiming and firing come with
// the aiming camera's own work.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace tg {

class CameraControll : public eng::Component {
    TG_COMPONENT(CameraControll)
public:
    static inline eng::Ref<CameraControll> Instance;

    void Awake() override;

    // A sniper-mode level end blocks aiming.
    bool LevelEnd() const { return _levelEnd; }
    // Returns the gun to cover.
    virtual void gunGoToPlace();
    // Ends the level for aiming and tells the display.
    virtual void levelWin(int moneyLevel, int moneyHeadShot);

    static void ResetStaticsForTest() { Instance = nullptr; }

protected:
    bool _levelEnd = false;
};

}  // namespace tg
