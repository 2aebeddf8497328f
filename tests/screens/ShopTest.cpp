/*
 * Exercises the lobby and shop screens together with the shared tank preview: stepping through
 * tanks, buying with coins, unlocking by advertisement, perk icons and pulsing buttons. One
 * fixture builds the whole set in code and binds the buttons by method name, so a tap travels
 * through the canvas to the screen, which changes the game lists and the player record and
 * refreshes the preview. Tests then compare that state with the visible objects, the save file and
 * the analytics records. Most timing checks depend on frames run by the test world, so the order
 * and length of the waits matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/SaveFile.h"
#include "hero/HeroTanks.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "screens/Lobby.h"
#include "screens/LobbyPreview.h"
#include "screens/Shop.h"
#include "support/ScreenFixture.h"

namespace tg {
namespace {

using GS = GameManager::GameState;
using Perks = HeroTanks::Perks;

// Lobby buttons.
const eng::Vector2 kLobbyRight{400, 0};
const eng::Vector2 kLobbyLeft{-400, 0};
const eng::Vector2 kPlay{0, -450};
const eng::Vector2 kLobbyAds{0, 250};
// Shop buttons.
const eng::Vector2 kShopRight{400, -200};
const eng::Vector2 kShopLeft{-400, -200};
const eng::Vector2 kShopAds{0, -300};
const eng::Vector2 kBuy{0, -600};
const eng::Vector2 kBack{0, -800};

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The objects below `holder` that are not on their way out.
std::vector<eng::GameObject*> Live(eng::GameObject* holder) {
    // A scheduled object can still be listed as a child until the engine removes it. Counting it
    // would show two models right after one replaced the other.
    std::vector<eng::GameObject*> out;
    for (eng::Transform* c : holder->transform()->children())
        if (!c->gameObject()->destroyScheduled()) out.push_back(c->gameObject());
    return out;
}

// The first-run tank lists, the shipped catalogue plus an ad-locked tank 9, the
// preview platform, a lobby (shown) and a shop (hidden) bound as the canvas binds them.
class TankScreens : public test::ScreenFixture {
protected:
    // The base fixture comes first because the canvas, ui and gm used here belong to it. The
    // preview is awake before the shop and lobby are built, and both screens are left inactive so
    // that a test decides when they open.
    void SetUp() override {
        ScreenFixture::SetUp();
        // The layer needs its name before the camera mask below is computed from that name, and
        // before models are moved to it.
        eng::Settings::Mutable().layers[14] =
            LobbyPreview::kLayer;  // as the project settings name it
        auto* nine = eng::GameObject::Create("Tank_09");
        // The entry is kept inactive because it serves as a catalogue record, with an id and a
        // model to show, not as a tank in play.
        nine->SetActive(false);
        auto* entry = nine->AddComponent<HeroTanks>();
        entry->id = 9;
        entry->gameTank = eng::Resources::LoadTemplate("TankModels/Tank_02");
        gm->heroTanks.push_back(nine);
        gm->openedTanksId = {2};
        // The ten ids 27 to 36 go into both lists, as a tank for sale can still be browsed. With
        // tank 2 the carousel has 11 entries, which is where counters such as 1/11 come from.
        for (int id = 27; id <= 36; ++id)
            gm->openedTanksId.push_back(id), gm->tanksForMoneyID.push_back(id);

        auto* holder = eng::GameObject::Create("Holder");
        holder->SetActive(false);  // fields are set before the platform wakes, as a scene sets them
        auto* root = eng::GameObject::Create("LobbyPreview", holder->transform());
        root->transform()->SetLocalPosition(eng::Vector3(0, 0, -400));
        preview = root->AddComponent<LobbyPreview>();
        platform = eng::GameObject::Create("rotateContainer", root->transform());
        tankContainer = eng::GameObject::Create("tankContainer", platform->transform());
        previewCamera = eng::GameObject::Create("Preview Camera", root->transform());
        previewCamera->AddComponent<eng::Camera>()->cullingMask =
            eng::LayerMask::GetMask({LobbyPreview::kLayer});
        preview->tankContainer = tankContainer;
        preview->rotateContainer = platform;
        preview->lobbyCamera = previewCamera;
        preview->perkContainer = Element("WinPerks", canvas);
        holder->SetActive(true);

        attention = Element("Attention", canvas);
        ui->attention = attention;

        shopGo = Element("Shop", canvas);
        // The panel is switched off before its components are added, so the shop first wakes with
        // all its buttons and labels bound.
        shopGo->SetActive(false);
        shopGo->AddComponent<eng::CanvasGroup>();
        shop = shopGo->AddComponent<Shop>();
        shop->rightSelectButton =
            ButtonTo("Right", shopGo, kShopRight, shopGo, "Shop", "RightButton");
        shop->leftSelectButton = ButtonTo("Left", shopGo, kShopLeft, shopGo, "Shop", "LeftButton");
        shop->adsButton = ButtonTo("Ads", shopGo, kShopAds, shopGo, "Shop", "ShowAdsToGetTank");
        shop->moneyButton = ButtonTo("Money", shopGo, kBuy, shopGo, "Shop", "BuyTank");
        price = Label("Price", shop->moneyButton->gameObject());
        shop->backButton = ButtonTo("Back", shopGo, kBack, shopGo, "Shop", "Back");
        shop->attentionLeft = Element("ArrowLeft", shopGo);
        shop->attentionRight = Element("ArrowRight", shopGo);
        shop->tankNumber = Label("Counter", shopGo);
        shop->perkContainer = Element("Perks", shopGo);
        ui->shop = shopGo;

        lobbyGo = Element("Lobby", canvas);
        lobbyGo->SetActive(false);
        lobbyGo->AddComponent<eng::CanvasGroup>();
        lobby = lobbyGo->AddComponent<Lobby>();
        lobby->rightSelectButton =
            ButtonTo("Right", lobbyGo, kLobbyRight, lobbyGo, "Lobby", "RightButton");
        lobby->leftSelectButton =
            ButtonTo("Left", lobbyGo, kLobbyLeft, lobbyGo, "Lobby", "LeftButton");
        lobby->playButton = ButtonTo("Play", lobbyGo, kPlay, lobbyGo, "Lobby", "Play");
        lobby->adsButton =
            ButtonTo("Ads", lobbyGo, kLobbyAds, lobbyGo, "Lobby", "ShowAdsToGetTank");
        lobby->adsButton->gameObject()->SetActive(false);
        // The label gets a holder of its own because the lobby moves that parent, not the label,
        // when the advertisement button appears or goes; NumberHolderAt reads its position.
        lobby->tankNumber = Label("Number", Element("NumberHolder", lobbyGo));
        // The three upgrade buttons start non-interactable, which keeps their pulses out of tests
        // that don't ask for them.
        for (auto* b :
             {&lobby->healthIncrement, &lobby->damageIncrement, &lobby->reloadIncrement}) {
            *b = ButtonTo("Upgrade", lobbyGo, {0, 600}, lobbyGo, "Lobby", "UnBlockSelectButtons");
            (*b)->SetInteractable(false);
        }
        ui->lobby = lobbyGo;
    }

    void ShowLobby() {
        lobbyGo->SetActive(true);
        // The frame after activation gives the screen a chance to start and fill its labels and
        // buttons before a test looks at them.
        world.RunFrames(1);
    }
    void OpenShop() {
        ui->OpenShop();
        world.RunFrames(1);
    }
    MainValues& mv() { return *MainValues::mv; }
    bool ShownNow(const eng::Ref<eng::Button>& b) const {
        // The reference is tested first, so an unbound or destroyed button counts as not shown.
        // activeSelf ignores the parents, so a button can count as shown while its screen is
        // hidden.
        return b && b->gameObject()->activeSelf();
    }
    std::string ModelName() {
        const auto live = Live(tankContainer);
        return live.empty() ? "" : live.front()->name();
    }
    float PlatformYaw() const {
        // Euler angles are read here as 0 to 360, so a small turn to the negative side would look
        // large. Mapping values above 180 down gives a signed angle: 350 becomes -10.
        float y = platform->transform()->localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    int SelectedFlipSounds() const {
        int n = 0;
        // Adding the negated flag counts 1 for a source that stays and 0 for one already scheduled
        // for removal.
        for (auto* s : hero->gameObject()->GetComponents<eng::AudioSource>())
            n += !s->destroyScheduled();
        return n;
    }
    std::optional<eng::AnalyticsRecord> Last(const std::string& event) const {
        // Records pile up over a test, so the search runs from the newest back. The list is held
        // in a local, and the match is returned by value, so the result doesn't depend on that
        // list afterwards.
        const auto sent = eng::MobileAnalytics::Instance().Sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->event == event) return *it;
        return std::nullopt;
    }
    static std::string Param(const std::optional<eng::AnalyticsRecord>& r, const std::string& key) {
        const auto* v = r ? r->params.Find(key) : nullptr;
        if (!v) return "<none>";
        if (const auto* s = std::get_if<std::string>(v)) return *s;
        if (const auto* i = std::get_if<int32_t>(v)) return std::to_string(*i);
        return "<other>";
    }
    eng::Vector2 NumberHolderAt() const {
        return lobby->tankNumber->transform()
            ->parent()
            ->gameObject()
            ->GetComponent<eng::RectTransform>()
            ->anchoredPosition();
    }
    std::optional<MainValues> Saved() const {
        // Reads the file itself and not the record in memory, so a test can tell that a change was
        // really written. No file gives an empty result.
        auto bytes = eng::Files::ReadBytes(LoadSave::SavePath());
        if (!bytes) return std::nullopt;
        return SaveFile::Decode(*bytes).record;
    }

    LobbyPreview* preview = nullptr;
    eng::GameObject* platform = nullptr;
    eng::GameObject* tankContainer = nullptr;
    eng::GameObject* previewCamera = nullptr;
    eng::GameObject* attention = nullptr;
    eng::GameObject* shopGo = nullptr;
    Shop* shop = nullptr;
    eng::Text* price = nullptr;
    eng::GameObject* lobbyGo = nullptr;
    Lobby* lobby = nullptr;
};

// --- the preview platform ---

TEST_F(TankScreens, CarouselOrder) {
    struct Case {
        std::vector<int> list;
        int selected, next, prev;
    };
    // Steps wrap at both ends: in {2, 27, 28, 5} the tank after 5 is 2 and the one before 2 is 5.
    // An id outside the list, such as 40, goes to the first or the last entry. When the next entry
    // is 99, which has no tank, the step lands on 2 and not on 28. A single tank is its own
    // neighbour.
    const Case cases[] = {
        {{2, 27, 28, 5}, 5, 2, 28},  {{2, 27, 28, 5}, 2, 27, 5}, {{2, 27, 28, 5}, 27, 28, 2},
        {{2, 27, 99, 28}, 27, 2, 2}, {{2, 27, 28}, 40, 2, 28},   {{2}, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("selected " + std::to_string(c.selected));
        gm->openedTanksId = c.list;
        mv().selectedTankId = c.selected;
        EXPECT_EQ(preview->FindNextTank(), c.next);
        EXPECT_EQ(preview->FindPrevTank(), c.prev);
    }
}

TEST_F(TankScreens, PerkStripPlacesIconsByKindAndCentresTheRow) {
    auto* go = eng::GameObject::Create("Tank");
    go->SetActive(false);
    auto* tank = go->AddComponent<HeroTanks>();
    // The perks are listed in a different order from the one expected on screen, so the test shows
    // that icons are grouped by kind: two for health, then ammo, then reload. The level gives the
    // number of icons, here 1 + 1 + 2 = 4.
    tank->tankPerks = {{"", Perks::Reload, 1}, {"", Perks::Bullet, 1}, {"", Perks::Health, 2}};
    auto* box = Element("Box", canvas, {0, 300});
    // The template's own x offset is measured with a throwaway copy, because the expected icon
    // positions include it. DestroyImmediate removes the copy at once, before the strip is built.
    const float templateX = [] {
        eng::GameObject* probe = eng::Instantiate(eng::Resources::LoadTemplate("UI/Perk"));
        const float x = probe->transform()->localPosition().x;
        eng::Object::DestroyImmediate(probe);
        return x;
    }();
    EXPECT_EQ(LobbyPreview::BuildPerkStrip(box, tank, 0.0f), 4);
    const auto icons = Live(box);
    ASSERT_EQ(icons.size(), 4u);
    const char* sprites[] = {"perk_hp", "perk_hp", "perk_ammo", "perk_reload"};
    for (size_t i = 0; i < icons.size(); ++i) {
        // Icons stand 110 apart starting at 48, so the four sit at 48, 158, 268 and 378, each plus
        // the template offset.
        EXPECT_FLOAT_EQ(icons[i]->transform()->localPosition().x,
                        110.0f * static_cast<float>(i) + 48.0f + templateX);
        const auto* image = icons[i]->GetComponent<eng::Image>();
        ASSERT_TRUE(image && image->sprite);
        EXPECT_EQ(image->sprite->name, sprites[i]);
    }
    // The row shifts left by 55, half a step, for each icon: 4 icons give -220. The vertical
    // position of the box stays as it was.
    EXPECT_FLOAT_EQ(box->transform()->localPosition().x, -220.0f);
    EXPECT_FLOAT_EQ(box->transform()->localPosition().y, 300.0f);

    // The shop's strip, rebuilt for a tank with 3 icons.
    tank->tankPerks = {{"", Perks::Damage, 3}};
    // The last argument is added to the centring shift: 3 icons give -165, and 8 more makes -157.
    // The four earlier icons must be on their way out, or Live would count 7.
    EXPECT_EQ(LobbyPreview::BuildPerkStrip(box, tank, 8.0f), 3);
    EXPECT_EQ(Live(box).size(), 3u);
    EXPECT_FLOAT_EQ(box->transform()->localPosition().x, -157.0f);
}

TEST_F(TankScreens, ShowInPreviewTankSetsTheShopsUnlockButtons) {
    struct Case {
        const char* what;
        int id;
        bool adLocked, forSale;
        int coins;
        bool ads, money, affordable, model;
    };
    // The pair 1999 and 2000 checks both sides of the price, where an exact balance is enough.
    // Being ad-locked and for sale shows both buttons. Tank 40 is in both lists with plenty of
    // coins, yet gets neither button nor model because no such tank exists.
    const Case cases[] = {
        {"ad-locked", 9, true, false, 0, true, false, false, true},
        {"for sale, short", 30, false, true, 1999, false, true, false, true},
        {"for sale, affordable", 30, false, true, 2000, false, true, true, true},
        {"both", 30, true, true, 0, true, true, false, true},
        {"owned", 2, false, false, 0, false, false, false, true},
        {"unknown", 40, true, true, 99999, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shop->ShowAdsButton(), shop->ShowMoneyButton(true, 1);  // stale buttons from before
        gm->needToWatchAdsTanksID = c.adLocked ? std::vector<int>{c.id} : std::vector<int>{};
        gm->tanksForMoneyID = c.forSale ? std::vector<int>{c.id} : std::vector<int>{};
        mv().coins = c.coins;
        // Switching the camera off first proves that the preview call turns it on, even for an
        // unknown tank.
        previewCamera->SetActive(false);
        preview->ShowInPreviewTank(c.id);
        EXPECT_TRUE(previewCamera->activeSelf());
        EXPECT_EQ(ShownNow(shop->adsButton), c.ads);
        EXPECT_EQ(ShownNow(shop->moneyButton), c.money);
        if (c.money) {
            EXPECT_EQ(price->text, "2000");
            EXPECT_EQ(shop->moneyButton->interactable(), c.affordable);
        }
        const auto models = Live(tankContainer);
        ASSERT_EQ(models.size(), c.model ? 1u : 0u);
        if (!c.model) continue;
        EXPECT_EQ(models[0]->transform()->localPosition(), eng::Vector3::zero());
        const int layer = eng::LayerMask::NameToLayer(LobbyPreview::kLayer);
        // Walks the model and all its descendants with an explicit stack. The camera mask holds
        // just the preview layer, so a child left on another layer would be missing from the
        // picture.
        std::vector<eng::Transform*> todo{models[0]->transform()};
        while (!todo.empty()) {
            eng::Transform* t = todo.back();
            todo.pop_back();
            EXPECT_EQ(t->gameObject()->layer(), layer) << t->gameObject()->name();
            for (eng::Transform* k : t->children()) todo.push_back(k);
        }
    }
}

TEST_F(TankScreens, PreviewCameraIsOffUntilShownAndNeverTheMainOne) {
    EXPECT_EQ(LobbyPreview::Instance.get(), preview);
    EXPECT_FALSE(previewCamera->activeSelf());
    auto* aim = eng::GameObject::Create("Main Camera");
    // With the tag on this camera, main() must return it even while the preview camera is active.
    // Code that asks for the main camera would otherwise work with the wrong view.
    aim->SetTag("MainCamera");
    auto* aimCam = aim->AddComponent<eng::Camera>();
    ShowLobby();
    EXPECT_TRUE(previewCamera->activeSelf());
    EXPECT_EQ(eng::Camera::main(), aimCam);
    OpenShop();
    ui->CloseShop();
    EXPECT_FALSE(previewCamera->activeSelf());
}

TEST_F(TankScreens, FillBoxTankOfTheLevelWithItsPerks) {
    mv().globalLevel = 3;
    preview->ShowInPreviewTankFillBox();
    EXPECT_TRUE(previewCamera->activeSelf());
    EXPECT_NE(ModelName().find("Tank_28"), std::string::npos) << ModelName();  // tank 3 is built on that model
    // This tank has one perk icon, so the strip is shifted by a single half step, -55, with no
    // extra offset.
    EXPECT_EQ(Live(preview->perkContainer.get()).size(), 1u);
    EXPECT_FLOAT_EQ(preview->perkContainer->transform()->localPosition().x, -55.0f);

    preview->ShowLvlUpEffect();
    // The effect is placed in the same container as the model, so it is counted by name and not by
    // the number of children. It has to be gone after 2.1 seconds.
    auto named = [&](const std::string& name) {
        const auto live = Live(tankContainer);
        return std::count_if(live.begin(), live.end(),
                             [&](eng::GameObject* go) { return go->name() == name; });
    };
    EXPECT_EQ(named("LvlUp Variant"), 1);
    world.RunSeconds(2.1);
    EXPECT_EQ(named("LvlUp Variant"), 0);

    // For this level there is no tank to show, and the model from the earlier call must be cleared
    // and not left standing.
    mv().globalLevel = 213;
    preview->ShowInPreviewTankFillBox();
    EXPECT_TRUE(Live(tankContainer).empty());
}

TEST_F(TankScreens, CarouselStepSelectsAtOnceShowsAtHalfTurnAndSettles) {
    // Tank 27 has neighbours on both sides in the opened list, so neither the step right to 28 nor
    // the step back has to wrap.
    mv().selectedTankId = 27;
    ShowLobby();
    ASSERT_NE(ModelName().find("Tank_27"), std::string::npos);
    Tap(kLobbyRight);  // two frames
    EXPECT_EQ(mv().selectedTankId, 28);
    EXPECT_EQ(mv().selectedTankIdSaved, 2) << "a step is not confirmed";
    // The platform turns away with the old model, the model is swapped while turned, and the new
    // one swings in from the opposite sign back to zero. The yaw is therefore negative, then
    // positive, then 0 for a step right; a step left begins positive.
    world.RunSeconds(0.1);
    EXPECT_LT(PlatformYaw(), -1.0f);
    EXPECT_NE(ModelName().find("Tank_27"), std::string::npos) << "the old tank leaves first";
    world.RunSeconds(0.2);  // 0.33 s
    EXPECT_NE(ModelName().find("Tank_28"), std::string::npos) << ModelName();
    EXPECT_GT(PlatformYaw(), 1.0f) << "comes in from the other side";
    world.RunSeconds(0.3);
    EXPECT_NEAR(PlatformYaw(), 0.0f, 0.01f);

    Tap(kLobbyLeft);
    EXPECT_EQ(mv().selectedTankId, 27);
    world.RunSeconds(0.1);
    EXPECT_GT(PlatformYaw(), 1.0f);
}

TEST_F(TankScreens, OneTankCarouselHidesTheSelectButtons) {
    gm->openedTanksId = {2};
    ShowLobby();
    OpenShop();
    for (const auto* b : {&lobby->rightSelectButton, &lobby->leftSelectButton,
                          &shop->rightSelectButton, &shop->leftSelectButton})
        EXPECT_FALSE(ShownNow(*b));
    ui->CloseShop();
    // The lobby is switched off and shown again, since the buttons are refreshed when a screen
    // opens and not when the list changes.
    lobbyGo->SetActive(false);
    gm->openedTanksId = {2, 27};
    ShowLobby();
    OpenShop();
    for (const auto* b : {&lobby->rightSelectButton, &lobby->leftSelectButton,
                          &shop->rightSelectButton, &shop->leftSelectButton})
        EXPECT_TRUE(ShownNow(*b));
}

// --- the shop ---

TEST_F(TankScreens, CounterAndArrowsOnTheFirstRunLists) {
    struct Case {
        int selected, coins;
        const char* counter;
        bool left, right, mark;
    };
    // An arrow needs a tank on that side that can be had now. Tank 2 is first, so with 2000 coins
    // it gets just the right arrow; 36 is last and gets just the left one. Tank 29 is fourth after
    // 2, 27 and 28, and 499 coins buy nothing, so both arrows stay off.
    const Case cases[] = {
        {2, 0, "1/11", false, false, false},    {2, 2000, "1/11", false, true, true},
        {36, 2000, "11/11", true, false, true}, {29, 499, "4/11", false, false, false},
        {29, 2000, "4/11", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter + std::string(" with ") + std::to_string(c.coins));
        mv().selectedTankId = c.selected;
        mv().coins = c.coins;
        ui->UpdateLobbyStats();  // the shop is hidden: refreshed all the same
        EXPECT_EQ(shop->tankNumber->text, c.counter);
        EXPECT_EQ(shop->attentionLeft->activeSelf(), c.left);
        EXPECT_EQ(shop->attentionRight->activeSelf(), c.right);
        EXPECT_EQ(attention->activeSelf(), c.mark);
    }
    gm->needToWatchAdsTanksID = {9};
    // The twelfth entry is tank 9, which costs no coins, so the right arrow shows even with a
    // balance of 0.
    gm->openedTanksId.push_back(9);
    mv().selectedTankId = 2, mv().coins = 0;
    ui->UpdateLobbyStats();
    EXPECT_EQ(shop->tankNumber->text, "1/12");
    EXPECT_TRUE(shop->attentionRight->activeSelf()) << "an ad-locked tank is worth a look";
}

TEST_F(TankScreens, BuyingATankChargesItOnceAndSaves) {
    hero->tankContainer = eng::GameObject::Create("HeroTankContainer", hero->transform());
    hero->gameObject()->SetActive(true);  // the real hero builds its model
    mv().selectedTankId = 30;
    // The price is 2000, so 500 must remain. Any other remainder would mean a wrong price or a
    // double charge.
    mv().coins = 2500;
    OpenShop();
    ASSERT_TRUE(ShownNow(shop->moneyButton));
    EXPECT_EQ(price->text, "2000");
    Tap(kBuy);
    EXPECT_EQ(mv().coins, 500);
    EXPECT_FALSE(Contains(gm->tanksForMoneyID, 30));
    EXPECT_FALSE(ShownNow(shop->moneyButton));
    EXPECT_EQ(ui->moneyText->text, "500");
    const auto unlock = Last("skin_unlock");
    EXPECT_EQ(Param(unlock, "skin_name"), "tank_30");
    EXPECT_EQ(Param(unlock, "unlock_type"), "specific_money");
    const auto spend = Last("soft_currency");
    EXPECT_EQ(Param(spend, "category"), "buy");
    EXPECT_EQ(Param(spend, "item_id"), "tank_30");
    EXPECT_EQ(Param(spend, "value"), "-2000");
    // The record is read back from disk at once, with no explicit save in the test, so the
    // purchase itself must have written both the shorter list and the new balance.
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->tanksForMoneyID);
    EXPECT_FALSE(Contains(*saved->tanksForMoneyID, 30));
    EXPECT_EQ(saved->coins, 500);
    // The hero is rebuilt as the bought tank.
    world.RunFrames(1);
    // Live leaves out the old model, so a single entry means that the hero was rebuilt and doesn't
    // carry two models.
    const auto models = Live(hero->tankContainer.get());
    ASSERT_EQ(models.size(), 1u);
    EXPECT_NE(models[0]->name().find("Tank_30"), std::string::npos);
    EXPECT_FLOAT_EQ(hero->heroTankMaxHealth,
                    Hero::ComputeStats(gm->GetActiveTank(), mv()).maxHealth);

    shop->BuyTank();  // a second press has nothing left to buy
    EXPECT_EQ(mv().coins, 500);
    EXPECT_EQ(Count("skin_unlock"), 1);

    // Back keeps the bought tank.
    Tap(kBack);
    // The shop closes over some time, so its object is checked half a second after the tap.
    world.RunSeconds(0.5);
    EXPECT_EQ(mv().selectedTankIdSaved, 30);
    EXPECT_FALSE(shopGo->activeSelf());
}

TEST_F(TankScreens, ShortBalanceOrAPressDuringATurnChargesNothing) {
    mv().selectedTankId = 31;
    mv().coins = 2699;
    OpenShop();
    EXPECT_FALSE(shop->moneyButton->interactable());
    // The button can't be pressed, so the method is called directly: it must check the balance
    // itself and not rely on the button state.
    shop->BuyTank();
    EXPECT_EQ(mv().coins, 2699);

    // Affordable, then a step to an owned tank: the press lands during the turn.
    gm->openedTanksId = {2, 31};
    mv().coins = 5000;
    // The balance changed while the shop was open, so the stale button is hidden and the preview
    // shown again to have the price compared with 5000.
    ui->HideMoneyButton();
    preview->ShowInPreviewTank(31);
    ASSERT_TRUE(shop->moneyButton->interactable());
    // With two opened tanks the step from 31 wraps round to 2. The selection changes at once while
    // the old model is still turning away, and a purchase in that gap must not charge for either
    // tank.
    Tap(kShopRight);
    EXPECT_EQ(mv().selectedTankId, 2);
    EXPECT_FALSE(ShownNow(shop->moneyButton)) << "no buy button for the old tank during the turn";
    shop->BuyTank();  // a press that got through all the same
    world.RunSeconds(0.7);
    EXPECT_EQ(mv().coins, 5000);
    EXPECT_TRUE(Contains(gm->tanksForMoneyID, 31));
    EXPECT_EQ(Count("skin_unlock"), 0);
    EXPECT_FALSE(ShownNow(shop->moneyButton));
}

TEST_F(TankScreens, LeavingWithALockedTankKeepsTheLastConfirmedOne) {
    enum Way { Back, Play, FirstAim };
    struct Case {
        const char* what;
        Way way;
        int selected;
        int expected;
    };
    const Case cases[] = {
        {"back, for sale", Back, 31, 27},    {"back, ad-locked", Back, 9, 27},
        {"back, owned", Back, 2, 2},         {"play, for sale", Play, 31, 27},
        {"play, ad-locked", Play, 9, 27},    {"play, owned", Play, 2, 2},
        {"aim, for sale", FirstAim, 31, 27}, {"aim, ad-locked", FirstAim, 9, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Just 31 and 9 are locked here, so 2 and 27 count as owned. Leaving on a locked tank
        // falls back to the confirmed 27, while leaving on 2 confirms 2.
        gm->tanksForMoneyID = {31};
        gm->needToWatchAdsTanksID = {9};
        mv().selectedTankIdSaved = 27;
        mv().selectedTankId = c.selected;
        // A case may have left the lobby state or an open screen behind, so both are reset before
        // the next one starts.
        GameManager::gameState = GS::Lobby;
        lobbyGo->SetActive(false), shopGo->SetActive(false);
        ShowLobby();
        if (c.way == Back) {
            OpenShop();
            Tap(kBack);
        } else if (c.way == Play) {
            Tap(kPlay);
        } else {
            ui->HideLobby();
        }
        world.RunSeconds(0.5);
        // Both ids have to agree after leaving. If just one were put back, the tank in use and the
        // one remembered would differ.
        EXPECT_EQ(mv().selectedTankId, c.expected);
        EXPECT_EQ(mv().selectedTankIdSaved, c.expected);
        if (c.way == Back) {
            EXPECT_FALSE(shopGo->activeSelf());
        }
        if (c.way == Play) {
            EXPECT_FALSE(lobbyGo->activeSelf());
        }
    }
}

TEST_F(TankScreens, SecondStepWithinTheLockIsRefusedAndTheFlipSoundPlays) {
    // Clearing the instance lets the manager from the template take its place. The one made here
    // brings real clips, which the flip sound needs.
    AudioManager::Instance = nullptr;
    eng::Instantiate(eng::Resources::LoadTemplate("Audio/AudioManager"));
    ASSERT_TRUE(AudioManager::Instance);
    hero->gameObject()->SetActive(true);
    hero->tankContainer = nullptr;
    OpenShop();
    Tap(kShopRight);
    EXPECT_EQ(mv().selectedTankId, 27);
    EXPECT_EQ(SelectedFlipSounds(), 1);
    eng::AudioSource* flip = hero->gameObject()->GetComponent<eng::AudioSource>();
    ASSERT_TRUE(flip && flip->clip);
    EXPECT_TRUE(flip->isPlaying());
    // The tap before this took just a few frames, so the second lands inside the 0.3 second lock
    // and the selection stays at 27.
    Tap(kShopRight);
    EXPECT_EQ(mv().selectedTankId, 27) << "select buttons are locked for 0.3 s";
    world.RunSeconds(0.3);
    Tap(kShopRight);
    EXPECT_EQ(mv().selectedTankId, 28);
    // The wait is taken from the clip's own length plus half a second, so it holds if the sound is
    // replaced by a longer one.
    world.RunSeconds(flip->clip->length + 0.5);
    EXPECT_EQ(SelectedFlipSounds(), 0) << "each flip source goes after its clip";

    Tap(kShopLeft);
    EXPECT_EQ(mv().selectedTankId, 27);
}

// --- unlocking for an advertisement, in the lobby and in the shop ---

TEST_F(TankScreens, AdvertisementUnlock) {
    enum Outcome { Rewarded, Failed, Watchdog };
    struct Case {
        const char* what;
        bool inShop;
        Outcome outcome;
    };
    const Case cases[] = {
        {"lobby, rewarded", false, Rewarded},
        {"lobby, failed", false, Failed},
        {"shop, rewarded", true, Rewarded},
        {"shop, failed", true, Failed},
        // Last: once the clock runs on through shows, the watchdog ends every request.
        {"lobby, watchdog", false, Watchdog},
        {"shop, watchdog", true, Watchdog},
    };
    MakeAdReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A request uses up the loaded advertisement, so each case relies on the wait at the end
        // of the one before it.
        ASSERT_TRUE(ads->IsRewardedAdReady());
        gm->needToWatchAdsTanksID = {9};
        mv().selectedTankId = 9;
        lobbyGo->SetActive(false), shopGo->SetActive(false);
        ShowLobby();
        eng::Button* release = lobby->playButton.get();
        eng::Vector2 at = kLobbyAds;
        if (c.inShop) {
            OpenShop();
            release = shop->backButton.get();
            at = kShopAds;
            ASSERT_TRUE(ShownNow(shop->adsButton));
        } else {
            lobby->ShowAdsButton();  // the scene may show it; no code does
            EXPECT_EQ(NumberHolderAt(), eng::Vector2(0, 185));
        }
        // Analytics records are kept across the cases, so the unlock is checked as a difference
        // and not as a total.
        const int unlocksBefore = Count("skin_unlock");
        if (c.outcome == Failed) eng::AdMediation::Instance().CloseNextShowEarly(1.0);
        if (c.outcome == Watchdog)
            eng::AdMediation::Instance().SetShowingListener({});  // the clock runs on
        Tap(at);
        // While the request runs, the button that leaves the screen is blocked: Play in the lobby,
        // Back in the shop. It must come back after every outcome, or the player would be stuck
        // there.
        EXPECT_FALSE(release->interactable());
        // The watchdog case looks after 2.2 seconds, while the show is still on, to see that the
        // request was given up before it ended. The other cases wait long enough for the show to
        // close.
        world.RunSeconds(c.outcome == Watchdog ? 2.2 : 7.0);
        EXPECT_TRUE(release->interactable());
        const bool unlocked = c.outcome == Rewarded;
        EXPECT_EQ(Contains(gm->needToWatchAdsTanksID, 9), !unlocked);
        EXPECT_EQ(Count("skin_unlock") - unlocksBefore, unlocked ? 1 : 0);
        if (unlocked) {
            EXPECT_EQ(Param(Last("skin_unlock"), "unlock_type"), "specific_ads");
            EXPECT_EQ(Param(Last("skin_unlock"), "skin_name"), "tank_9");
            const auto saved = Saved();
            ASSERT_TRUE(saved && saved->needToWatchAdsTanksID);
            EXPECT_FALSE(Contains(*saved->needToWatchAdsTanksID, 9));
            EXPECT_FALSE(ShownNow(c.inShop ? shop->adsButton : lobby->adsButton));
            if (!c.inShop) {
                // Hiding the advertisement button lowers the number holder from 185 to 95.
                EXPECT_EQ(NumberHolderAt(), eng::Vector2(0, 95));
            }
        }
        if (c.outcome == Watchdog) {
            world.RunSeconds(4.0);  // the show ends by itself and grants nothing any more
            EXPECT_TRUE(Contains(gm->needToWatchAdsTanksID, 9));
        }
        world.RunSeconds(2.0);  // the next advertisement loads
    }
}

TEST_F(TankScreens, NoAdvertisementReadyDoesNothing) {
    gm->needToWatchAdsTanksID = {9};
    mv().selectedTankId = 9;
    OpenShop();
    ASSERT_TRUE(ShownNow(shop->adsButton));
    // MakeAdReady was not called, so the shop still offers the button but doesn't let it be
    // pressed. The handlers are then called directly and must return without an analytics event
    // and without blocking Back.
    EXPECT_FALSE(shop->adsButton->interactable());
    shop->ShowAdsToGetTank();
    lobby->ShowAdsToGetTank();
    EXPECT_EQ(Count("video_ads_available"), 0);
    EXPECT_TRUE(shop->backButton->interactable());
}

// --- attention pulses ---

TEST_F(TankScreens, LobbyAdButtonPulsesOneSecondOnOneOff) {
    MakeAdReady();  // 1.6 s of game time
    eng::ColorBlock glow = lobby->adsButton->colors();
    // A resting alpha of 0 means that any alpha above it comes from the pulse.
    glow.normalColor = eng::Color(1, 1, 1, 0);
    lobby->adsButton->SetColors(glow);
    ShowLobby();
    lobby->ShowAdsButton();
    ASSERT_TRUE(lobby->adsButton->interactable());
    auto alpha = [&] { return lobby->adsButton->colors().normalColor.a; };
    float maxBefore = 0;
    // The loop runs up to a clock value and not for a fixed span, because making the advertisement
    // ready has already used part of the first three seconds.
    while (eng::Time::time() < 2.99f) {
        world.Frame(0.01);
        maxBefore = std::max(maxBefore, alpha());
    }
    EXPECT_EQ(maxBefore, 0.0f) << "no pulse before 3 s";
    std::vector<float> at;  // alpha at each 0.1 s from 3.0 s
    for (int i = 0; i < 42; ++i) {
        // Sample i is taken at about 3.1 + 0.1 * i seconds, so index 4 is 3.5 s and index 22 is
        // 5.3 s. Steps of 0.01 keep the peak from being skipped.
        world.RunSeconds(0.1, 0.01);
        at.push_back(alpha());
    }
    EXPECT_GT(at[2], 0.2f);           // 3.3 s: rising
    EXPECT_NEAR(at[4], 0.5f, 0.06f);  // 3.5 s: the top
    EXPECT_LT(at[8], 0.2f);           // 3.9 s: falling
    for (int i = 11; i <= 19; ++i) EXPECT_EQ(at[i], 0.0f) << "paused at " << 3.1 + 0.1 * i;
    EXPECT_GT(at[22], 0.2f) << "the next pulse";

    // Frozen at time scale 0, mid-pulse.
    eng::Time::SetTimeScale(0.0f);
    // The comparison below is exact: one step of progress at scale 0 would change the value.
    const float frozen = alpha();
    world.RunSeconds(2.0, 0.01);
    EXPECT_EQ(alpha(), frozen);
}

TEST_F(TankScreens, UpgradeButtonsPulseInTurnThenRestThreeSeconds) {
    // Damage is left non-interactable between the other two, so the sequence must pass over it and
    // go on to reload.
    lobby->healthIncrement->SetInteractable(true);
    lobby->reloadIncrement->SetInteractable(true);
    ShowLobby();
    auto scale = [](const eng::Ref<eng::Button>& b) { return b->transform()->localScale().x; };
    world.RunSeconds(2.95, 0.01);
    EXPECT_EQ(scale(lobby->healthIncrement), 1.0f);
    double start = 0;
    while (scale(lobby->healthIncrement) == 1.0f && eng::Time::time() < 4) world.Frame(0.01);
    // The start is taken from the first frame in which the scale moves, so the checks that follow
    // are relative to it and don't pile up the error of the first wait.
    start = eng::Time::timeAsDouble();
    EXPECT_NEAR(start, 3.0, 0.03);
    // At 0.28 s the growth is almost complete, so the scale is near its top of 1.05 while reload
    // has not yet begun.
    world.RunSeconds(0.28, 0.01);
    EXPECT_NEAR(scale(lobby->healthIncrement), 1.05f, 0.005f);
    EXPECT_GT(lobby->healthIncrement->colors().normalColor.a, 0.4f);
    EXPECT_EQ(scale(lobby->reloadIncrement), 1.0f);
    world.RunSeconds(0.2, 0.01);  // 0.48 s: health shrinks while reload grows
    EXPECT_LT(scale(lobby->healthIncrement), 1.04f);
    EXPECT_GT(scale(lobby->reloadIncrement), 1.01f);
    EXPECT_EQ(scale(lobby->damageIncrement), 1.0f) << "not interactable";
    world.RunSeconds(0.5, 0.01);  // 0.98 s: the cycle has ended
    EXPECT_NEAR(scale(lobby->reloadIncrement), 1.0f, 0.001f);
    world.RunSeconds(2.8, 0.01);  // 3.78 s
    EXPECT_EQ(scale(lobby->healthIncrement), 1.0f) << "rest of 3 s after the cycle";
    // Health is still at rest 3.78 s after the start and growing again at 4.03 s, so the next
    // cycle began between those two moments.
    world.RunSeconds(0.25, 0.01);  // 4.03 s
    EXPECT_GT(scale(lobby->healthIncrement), 1.0f);

    // With health alone the cycle ends as its scale-up ends: the next one 3.3 s after.
    lobby->reloadIncrement->SetInteractable(false);
    // One second lets the running pulse die down, so the next start that is measured belongs to a
    // cycle with health alone.
    world.RunSeconds(1.0, 0.01);
    // Steps until the scale leaves 1 and gives the time. The limit of 60 seconds ends the loop if
    // no pulse ever comes, and the check on the interval then fails instead of hanging.
    auto nextStart = [&] {
        while (scale(lobby->healthIncrement) == 1.0f && eng::Time::time() < 60) world.Frame(0.01);
        return eng::Time::timeAsDouble();
    };
    const double first = nextStart();
    // The pulse just found has to be over before nextStart is called again, or it would return at
    // once. The interval is 0.3 s of growth plus 3 s of rest, 3.3 s in all.
    world.RunSeconds(1.0, 0.01);
    EXPECT_NEAR(nextStart() - first, 3.3, 0.03);
}

}  // namespace
}  // namespace tg
