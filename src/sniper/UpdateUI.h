#pragma once
// The sniper upgrade window between won levels: the hero preview, the five stats,
// health or damage for money (by turns, one per opening) and reload and aim speed
// for an advertisement, each upgrade one step on its panel's bar; a short-money
// window; advertisement locks counting 3, 2, 1; the rifle bullet's flight.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sniper/ScreenParts.h"

namespace tg {

class GameController;
class SniperAds;

class UpdateUI : public eng::Component {
    TG_COMPONENT(UpdateUI)
public:
    eng::Ref<eng::GameObject> hatConteyner;
    eng::Ref<eng::GameObject> riffleConteyner;
    eng::Ref<eng::SkinnedMeshRenderer> clothMesh;
    eng::Ref<eng::GameObject> bulletButton;
    eng::Ref<eng::GameObject> bulletFX;
    eng::Ref<eng::GameObject> stats;
    eng::Ref<eng::GameObject> updateHeal;
    eng::Ref<eng::GameObject> updateDamge;
    eng::Ref<eng::GameObject> updateReload;
    eng::Ref<eng::GameObject> updateAim;
    eng::Ref<eng::GameObject> notMoneyWindows;

    void Start() override;

    void updateHealBtn();
    void updateDamageBtn();
    void healComplited();
    void damageComplited();
    void closeNotMoney();
    void AdsHealOrDamgeComplited();
    void AdsReloadComplited();
    void AdsAimComplited();
    void setBulletComplited();
    void swichHeroRiffle();

    bool IsHealUpdate() const { return _isHealUpdate; }
    // The number the lock texts show next (3, 2, 1).
    int LockCount() const { return _lockCount; }

private:
    using Skill = screen::Skill;
    eng::GameObject* Panel(Skill s) const;
    void WritePanel(Skill s);
    void WriteStats();
    void Buy(Skill s);
    void notMoney(Skill s);
    eng::Routine BarStep(Skill s);
    eng::Routine LockLoop();
    eng::Routine BulletFlight(eng::Ref<eng::GameObject> bullet);

    eng::Ref<GameController> _gc;
    eng::Ref<SniperAds> _ads;
    eng::Ref<eng::Text> _healText, _damageText, _reloadText, _aimText;
    eng::Ref<eng::GameObject> _lockBulletBtn, _lockReloadBtn, _lockAimBtn, _lockHealrDamageBtnAds;
    eng::Ref<eng::GameObject> _healBtn, _damageBtn, _reloadBtn, _aimBtn;
    bool _isHealUpdate = false;
    bool _startTimeAds = false;
    int _lockCount = 3;
};

}  // namespace tg
