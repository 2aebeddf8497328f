#pragma once
// The sniper victory window "VICTORY_window": its fill box advances with every won
// level, and a level that fills it explodes the box and offers the next bundle (a
// skin or rifle from the reward queue with a reload or aim step, or, with the queue
// empty, a health or damage step with a reload or aim step), claimed or declined.
// The level reward itself is the display's claim.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Event.h"
#include "screens/TweenAlpha.h"

namespace tg {

class GameController;
class MainUI;
class SniperAds;

class VictoryUI : public eng::Component {
    TG_COMPONENT(VictoryUI)
public:
    eng::Ref<eng::GameObject> FillWindows;
    eng::Ref<eng::GameObject> FillWindows_notSkin;
    eng::Ref<eng::GameObject> hatConteyner;
    eng::Ref<eng::GameObject> riffleConteyner;
    eng::Ref<eng::SkinnedMeshRenderer> clothMesh;

    void Start() override;
    void OnDestroy() override;

    void animEnd();
    void FilledAnimEnd();
    void ExplosivAnimEnd();
    void choiseAndSetBandle();
    void choiseAndSetBandle_twize();
    void birdEnabled();
    void cancelBandle();
    void hideFillBox();
    void refreshButtonAds();

    // The box's percentages for the level just won: where the count starts, where it ends.
    static int FillStart(int wonLevel);
    static int FillEnd(int wonLevel);

    bool Explosive() const { return _isExprosiv; }
    bool Counting() const { return _counting; }
    // The count has run and a filled box's prize, if any, has been claimed or declined.
    bool BoxSettled() const { return _countDone && (!_isExprosiv || _prizeDone); }

private:
    eng::GameObject* ShownPrize() const;
    void WriteFill(int percent);
    void ReloadOrAimHalf(eng::GameObject* window, const char* icons, const char* name, const char* count);
    void PreviewSkin(int index);
    void PreviewRifle(int index);
    void LockCheck();
    eng::Routine Count(int from, int to);
    eng::Routine RefreshAfter();

    eng::Ref<GameController> _gc;
    eng::Ref<MainUI> _mainUI;
    eng::Ref<SniperAds> _ads;
    eng::Ref<eng::GameObject> _fillBox;
    eng::Ref<eng::Text> _fillBoxText;
    eng::Ref<eng::Image> _fillBar;
    eng::Ref<eng::Animator> _animFill;
    eng::Ref<eng::GameObject> _lockAds;  // nothing sets it
    bool _isExprosiv = false;
    bool _counting = false;
    bool _countDone = false;
    bool _prizeDone = false;
    int _lockCount = 3;
    eng::Ref<TweenAlpha> _fading;  // the prize window's fade while it runs
    eng::EventToken _fadeToken{};
};

}  // namespace tg
