#pragma once
// The sniper shops of character skins and of rifles share one design, told apart by
// their traits: the buy button spends the price and a roulette picks one of the
// locked items on the shown page, which is unlocked and selected; unlocked items can
// be selected; the cells sit on two pages that slide; the price grows with every
// unlocked item.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "platform/Event.h"

namespace tg {

class GameController;
class TweenTransforms;

struct ShopTraits {
    bool rifles;             // rifles, else character skins
    const char* cellPrefix;  // "Cell_char_" + index
    int priceStep;           // added per unlocked item to 800
    int priceCap;
    const char* otherTab;  // the tab turned off during a roulette
    const char* itemType;  // in the events
};

class UIShop : public eng::Component {
    TG_COMPONENT(UIShop)
public:
    static constexpr int kBasePrice = 800;
    static constexpr int kRoulettePicks = 20;
    static constexpr double kRouletteStep = 0.1;
    static constexpr float kSlide = 1200.0f;

    eng::Ref<eng::GameObject> _dot1_enable;
    eng::Ref<eng::GameObject> _dot2_enable;
    eng::Ref<eng::GameObject> _dot1_disable;
    eng::Ref<eng::GameObject> _dot2_disable;
    eng::Ref<eng::GameObject> listItem_1;  // the page shown
    eng::Ref<eng::GameObject> listItem_2;
    eng::Ref<eng::GameObject> hatConteyner;
    eng::Ref<eng::GameObject> riffleConteyner;
    eng::Ref<eng::SkinnedMeshRenderer> clothMesh;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void buyRandom();
    void swichSkin(int val);
    void startTweenLeft();
    void startTweenRight();
    void swichDot();
    void swichHeroHad();
    void checkAttampt() {}

    // The price for a count of unlocked items.
    static int PriceFor(const ShopTraits& traits, int unlocked);
    int PriceFor(int unlocked) const { return PriceFor(traits_, unlocked); }
    // The lower of the two shops' prices for the hub's unlocked items.
    static int CheapestPrice(const GameController& gc);
    int Price() const { return _costNextOpen; }
    bool RouletteRunning() const { return _randomAlreadyStart; }
    bool Sliding() const { return _tweenStart; }
    const ShopTraits& Traits() const { return traits_; }
    // The cell of an index, from the end of its name ("Cell_char_7" -> 7); -1 if none.
    static int CellIndex(const std::string& name);

    static const ShopTraits kCharTraits;
    static const ShopTraits kRifleTraits;

protected:
    explicit UIShop(const ShopTraits& traits) : traits_(traits) {}

private:
    GameController* Hub();
    const std::vector<bool>* Flags();
    bool Unlocked(int index);
    int Selected();
    void Refresh();
    void ClearSelections();
    std::vector<eng::GameObject*> Cells(eng::GameObject* page) const;
    eng::GameObject* CellOf(int index) const;
    void SetButtons(bool on);
    void SendEvents(int index);
    void Slide(float sign);
    eng::Routine Roulette(std::vector<eng::Ref<eng::GameObject>> candidates, eng::Ref<eng::GameObject> pick);

    ShopTraits traits_;
    eng::Ref<GameController> _gc;
    int _costNextOpen = kBasePrice;
    bool _randomAlreadyStart = false;
    bool _tweenStart = false;
    eng::Ref<eng::GameObject> listTmp;
    eng::Ref<TweenTransforms> _slideTween;
    eng::EventToken _slideToken{};
};

// The fields and operations both shops take from scene files.
template <class T> void DescribeShop(eng::KindBuilder<T>& k) {
    k.Field("_dot1_enable", &UIShop::_dot1_enable);
    k.Field("_dot2_enable", &UIShop::_dot2_enable);
    k.Field("_dot1_disable", &UIShop::_dot1_disable);
    k.Field("_dot2_disable", &UIShop::_dot2_disable);
    k.Field("listItem_1", &UIShop::listItem_1);
    k.Field("listItem_2", &UIShop::listItem_2);
    k.Field("hatConteyner", &UIShop::hatConteyner);
    k.Field("riffleConteyner", &UIShop::riffleConteyner);
    k.Field("clothMesh", &UIShop::clothMesh);
    k.Method("buyRandom", &UIShop::buyRandom);
    k.Method("swichSkin", &UIShop::swichSkin);
    k.Method("startTweenLeft", &UIShop::startTweenLeft);
    k.Method("startTweenRight", &UIShop::startTweenRight);
    k.Method("swichDot", &UIShop::swichDot);
    k.Method("swichHeroHad", &UIShop::swichHeroHad);
    k.Method("checkAttampt", &UIShop::checkAttampt);
}

}  // namespace tg
