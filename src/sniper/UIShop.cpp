/*
 * Runs a shop window on top of the hub's unlock flags, from which Refresh derives the open cells,
 * the highlight and the next price. A purchase picks, pays for and unlocks its item first, and
 * only then does a coroutine play the roulette that reveals it. One flag blocks buying and
 * selecting while that runs, and another blocks a second slide. Cells are matched by name on two
 * pages, whose references swap after each slide so that the first is the one shown.
 */
#include "sniper/UIShop.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/GameController.h"
#include "screens/TweenTransforms.h"
#include "sniper/ScreenParts.h"

namespace tg {

// Values follow the field order of ShopTraits. Each shop names the other's tab, and both reach
// their price cap at twelve unlocked items: 800 + 12 * 50 = 1400 here and 800 + 12 * 100 = 2000
// for rifles.
const ShopTraits UIShop::kCharTraits{false, "Cell_char_", 50, 1400, "Tab_trails", "hat"};
const ShopTraits UIShop::kRifleTraits{true, "Cell_trail_", 100, 2000, "Tab_chars", "rifle"};

namespace {
constexpr int kPreviewLayer = 14;

void ShowPart(eng::GameObject* cell, const char* part, bool on) { screen::Show(cell, part, on); }
bool PartShown(eng::GameObject* cell, const char* part) {
    eng::GameObject* go = screen::ObjectAt(cell, part);
    return go && go->activeSelf();
}
}  // namespace

int UIShop::CellIndex(const std::string& name) {
    // Only the last two characters count, so "Cell_char_7" leaves "_7" and then 7, while
    // "Cell_char_12" leaves 12. Cell indexes therefore have to stay below 100.
    std::string tail = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    tail.erase(std::remove(tail.begin(), tail.end(), '_'), tail.end());
    // The digit check keeps stoi from throwing on other names, and two digits cannot overflow.
    if (tail.empty() || !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoi(tail);
}

int UIShop::PriceFor(const ShopTraits& traits, int unlocked) {
    // Computed in long long so that a large count cannot overflow before the cap applies. A
    // negative count is treated as zero; three unlocked skins cost 800 + 3 * 50 = 950.
    const long long price = kBasePrice + static_cast<long long>(traits.priceStep) * std::max(unlocked, 0);
    return static_cast<int>(std::clamp<long long>(price, kBasePrice, traits.priceCap));
}

int UIShop::CheapestPrice(const GameController& gc) {
    // Counts from the hub's flags directly, so the result does not depend on a shop window having
    // been refreshed.
    auto count = [](const std::vector<bool>& flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), true)); };
    return std::min(PriceFor(kCharTraits, count(gc.OpenSkinPers())), PriceFor(kRifleTraits, count(gc.OpenSkinRiffle())));
}

void UIShop::Awake() {
    if (eng::Camera* cam = eng::Camera::main()) _gc = cam->GetComponent<GameController>();
}

GameController* UIShop::Hub() {
    // Used when the main camera gave no hub in Awake, and tried again on each call until one is
    // found.
    if (!_gc) _gc = GameController::gameController;
    return _gc.get();
}

const std::vector<bool>* UIShop::Flags() {
    GameController* gc = Hub();
    // Null means there is no hub; callers have to check for it before reading flags.
    if (!gc) return nullptr;
    return traits_.rifles ? &gc->OpenSkinRiffle() : &gc->OpenSkinPers();
}

bool UIShop::Unlocked(int index) {
    const std::vector<bool>* flags = Flags();
    return flags && index >= 0 && index < static_cast<int>(flags->size()) && (*flags)[static_cast<size_t>(index)];
}

int UIShop::Selected() {
    GameController* gc = Hub();
    // No item has index -1, so without a hub nothing is highlighted.
    if (!gc) return -1;
    return traits_.rifles ? gc->CurrSkinRiffle() : gc->CurrSkinPers();
}

void UIShop::OnEnable() { Refresh(); }

void UIShop::OnDisable() {
    // A roulette cut off by the window closing: its item was unlocked when paid for.
    if (_randomAlreadyStart) {
        // If the coroutine never reaches its end, a flag left set would make buyRandom and
        // swichSkin refuse every later call.
        _randomAlreadyStart = false;
        SetButtons(true);
    }
}

void UIShop::OnDestroy() {
    // The callback captures this shop, so it must not stay subscribed to a tween that may outlive
    // it.
    if (_slideTween) _slideTween->UnsubscribeCompleted(_slideToken);
    _slideTween = nullptr;
}

std::vector<eng::GameObject*> UIShop::Cells(eng::GameObject* page) const {
    std::vector<eng::GameObject*> out;
    if (!page) return out;
    // A prefix test: rfind limited to position 0 matches only at the start of the name, so other
    // children of the page are ignored.
    for (eng::Transform* c : page->transform()->children())
        if (c->gameObject()->name().rfind(traits_.cellPrefix, 0) == 0) out.push_back(c->gameObject());
    return out;
}

eng::GameObject* UIShop::CellOf(int index) const {
    const std::string name = traits_.cellPrefix + std::to_string(index);
    // Both pages are searched because an unlocked item may sit on the hidden one.
    for (eng::GameObject* page : {listItem_1.get(), listItem_2.get()})
        if (eng::GameObject* cell = screen::ObjectAt(page, name)) return cell;
    return nullptr;
}

// Only switches marks on, never off. A caller that changes the selection has to run
// ClearSelections first, or the old highlight stays beside the new one.
void UIShop::Refresh() {
    const std::vector<bool>* flags = Flags();
    int unlocked = 0;
    const int selected = Selected();
    for (int i = 0; flags && i < static_cast<int>(flags->size()); ++i) {
        if (!(*flags)[static_cast<size_t>(i)]) continue;
        // Counted before the cell lookup, so an unlocked item without a cell still raises the
        // price.
        ++unlocked;
        eng::GameObject* cell = CellOf(i);
        if (!cell) continue;  // an item this shop shows no cell for
        ShowPart(cell, "Open", true);
        if (i == selected) ShowPart(cell, "Selection", true);
    }
    _costNextOpen = PriceFor(unlocked);
    swichHeroHad();
}

void UIShop::swichHeroHad() {
    GameController* gc = Hub();
    if (!gc) return;
    // The character shop previews the skin together with the current rifle, while the rifle shop
    // leaves the hat and body alone.
    if (!traits_.rifles) screen::PreviewSkin(*gc, gc->CurrSkinPers(), hatConteyner, clothMesh, kPreviewLayer);
    screen::PreviewRifle(*gc, gc->CurrSkinRiffle(), riffleConteyner, kPreviewLayer);
}

void UIShop::ClearSelections() {
    for (eng::GameObject* page : {listItem_1.get(), listItem_2.get()})
        for (eng::GameObject* cell : Cells(page)) ShowPart(cell, "Selection", false);
}

void UIShop::SetButtons(bool on) {
    auto set = [on](eng::GameObject* go) {
        if (!go) return;
        if (auto* b = go->GetComponentInChildren<eng::Button>(true)) b->SetInteractable(on);
    };
    set(screen::ObjectAt(gameObject(), "Button_arrow_l"));
    set(screen::ObjectAt(gameObject(), "Button_arrow_r"));
    set(screen::ObjectAt(gameObject(), traits_.otherTab));
    // The close button belongs to the parent window, not to this shop's own object.
    if (eng::Transform* up = transform()->parent()) set(screen::ObjectAt(up->gameObject(), "Button_close"));
}

void UIShop::SendEvents(int index) {
    GameController* gc = Hub();
    if (!gc) return;
    gc->SendEvent("skin_unlock",
                  {{"skin_type", traits_.itemType},
                   {"skin_name", std::to_string(index)},
                   {"unlock_type", "random_" + std::to_string(_costNextOpen)}},
                  false);
    gc->socialEventSend("item_purchased", static_cast<float>(_costNextOpen),
                        {{"type", traits_.itemType}, {"number", index}});
}

void UIShop::buyRandom() {
    GameController* gc = Hub();
    if (!gc || gc->Money() < _costNextOpen || _randomAlreadyStart) return;
    // If neither page is set, Cells returns an empty list and the purchase stops before any money
    // is spent.
    eng::GameObject* page = listItem_1 && listItem_1->activeSelf() ? listItem_1.get() : listItem_2.get();
    listTmp = page;
    std::vector<eng::Ref<eng::GameObject>> candidates;
    for (eng::GameObject* cell : Cells(page)) {
        const int index = CellIndex(cell->name());
        const std::vector<bool>* flags = Flags();
        const bool known = flags && index >= 0 && index < static_cast<int>(flags->size());
        // A cell whose name gives no index, or one beyond the flags, is never offered, so the
        // index passed to the hub below is in range.
        if (known && !PartShown(cell, "Open") && !Unlocked(index)) candidates.emplace_back(cell);
    }
    // Leaving here costs nothing: a page with no locked items never reaches moneySpend.
    if (candidates.empty()) return;

    // The item is chosen, paid for and unlocked at once; a roulette only shows it.
    eng::Ref<eng::GameObject> pick =
        candidates.size() == 1 ? candidates[0] : candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    const int index = CellIndex(pick->name());
    ClearSelections();
    gc->moneySpend(_costNextOpen);
    if (traits_.rifles) gc->setSkinRiffle(index);
    else gc->setSkinPers(index);
    // With one candidate there is nothing to spin through, so the result is shown at once and the
    // buttons stay on.
    if (candidates.size() == 1) {
        ShowPart(pick, "Selection", true);
        ShowPart(pick, "Open", true);
        Refresh();
        SendEvents(index);
        return;
    }
    _randomAlreadyStart = true;
    SetButtons(false);
    Refresh();  // the next price; the cells keep the roulette's look until it ends
    // Refresh has just marked the new item as open and selected. Clearing both marks afterwards
    // hides the result until the roulette lands on it, so these calls cannot move above it.
    ClearSelections();
    ShowPart(pick, "Open", false);
    SendEvents(index);
    StartCoroutine(Roulette(std::move(candidates), pick));
}

// The parameters are taken by value because the coroutine keeps running after buyRandom has
// returned, when references to its locals would dangle.
eng::Routine UIShop::Roulette(std::vector<eng::Ref<eng::GameObject>> candidates, eng::Ref<eng::GameObject> pick) {
    eng::Ref<eng::GameObject> shown;
    for (int i = 0; i < kRoulettePicks; ++i) {
        co_await eng::WaitForSeconds(kRouletteStep);
        if (shown) ShowPart(shown, "Selection", false);
        // Twenty picks 0.1 seconds apart last about two seconds. The earlier ones are random and
        // may repeat, but the last is forced to the item already bought.
        shown = i + 1 == kRoulettePicks ? pick
                                        : candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
        if (shown) ShowPart(shown, "Selection", true);
    }
    SetButtons(true);
    if (pick) ShowPart(pick, "Open", true);
    // Restores the highlight and preview from the hub's state, so the final look does not depend
    // on where the random steps went.
    Refresh();
    _randomAlreadyStart = false;
}

void UIShop::swichSkin(int val) {
    // A locked or out of range index is ignored, and so is a choice made during a roulette, whose
    // highlight it would disturb.
    if (_randomAlreadyStart || !Unlocked(val)) return;
    GameController* gc = Hub();
    if (!gc) return;
    ClearSelections();
    if (traits_.rifles) gc->swichSkinRiffle(val);
    else gc->swichSkinPers(val);
    Refresh();
}

void UIShop::startTweenLeft() { Slide(-1.0f); }
void UIShop::startTweenRight() { Slide(1.0f); }

void UIShop::Slide(float sign) {
    if (_tweenStart || !listItem_1 || !listItem_2) return;
    _tweenStart = true;
    auto finish = [this] {
        // The swap makes the page that slid in listItem_1, which the next slide treats as the
        // outgoing page.
        _tweenStart = false;
        if (listItem_1) listItem_1->SetActive(false);
        std::swap(listItem_1, listItem_2);
        listTmp = nullptr;
    };
    auto* out = listItem_1->GetComponent<TweenTransforms>();
    listItem_2->SetActive(true);
    // For sign -1 the new page travels from 1200 to 0 while the old one goes from 0 to -1200. A
    // page without a tween simply appears.
    if (auto* in = listItem_2->GetComponent<TweenTransforms>())
        in->Begin(eng::Vector3(-sign * kSlide, 0, 0), eng::Vector3::zero());
    // Without an outgoing tween no completion would ever arrive, so the swap happens now;
    // otherwise _tweenStart would stay set and block later slides.
    if (!out) {
        finish();
        return;
    }
    _slideTween = out;
    // Subscribed before Begin, so a completion raised at once is not missed.
    _slideToken = out->SubscribeCompleted([this, finish] {
        // The subscription serves one slide. Left in place, it would swap the pages an extra time
        // when the same tween finishes again.
        if (_slideTween) _slideTween->UnsubscribeCompleted(_slideToken);
        _slideTween = nullptr;
        finish();
    });
    out->Begin(eng::Vector3::zero(), eng::Vector3(sign * kSlide, 0, 0));
}

void UIShop::swichDot() {
    // Read once before anything changes, because the calls below alter the very object it comes
    // from. If the first dot is on, the second lights up and the first goes out, and the reverse
    // otherwise.
    const bool first = _dot1_enable && _dot1_enable->activeSelf();
    auto set = [](const eng::Ref<eng::GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    set(_dot1_disable, first);
    set(_dot2_enable, first);
    set(_dot2_disable, !first);
    set(_dot1_enable, !first);
}

}  // namespace tg
