#pragma once
// The 3D platform behind the lobby, the shop and the new-tank screen: one hero
// tank model seen by a camera of its own, the carousel that turns to the next or
// previous tank, the perk strips, and which unlock button the shop offers.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace tg {

class HeroTanks;

class LobbyPreview : public eng::Component {
    TG_COMPONENT(LobbyPreview)
public:
    static inline eng::Ref<LobbyPreview> Instance;

    // The first tank (a new player's) and the id that ends the carousel.
    static constexpr int kFirstTank = 2;
    static constexpr int kCarouselEnd = 99;
    static constexpr const char* kLayer = "LobbyPreview";

    eng::Ref<eng::GameObject> tankContainer;
    eng::Ref<eng::GameObject> rotateContainer;
    eng::Ref<eng::GameObject> perkContainer;  // the new-tank screen's strip
    eng::Ref<eng::GameObject> lobbyCamera;

    void Awake() override;

    void ShowInPreviewTank(int tankId);
    void ShowInPreviewTankFillBox();
    void SetNewTank(int newTankId, bool isRightRotation);
    int FindNextTank() const;
    int FindPrevTank() const;
    void SetLobbyCameraState(bool value);
    void RotateMenuRight();
    void RotateMenuLeft();
    void ShowLvlUpEffect();

    // Rebuilds the perk icons of `tank` in `container` and moves the container so
    // the row is centred, shifted by `containerShift`. Returns the icon count.
    static int BuildPerkStrip(eng::GameObject* container, const HeroTanks* tank,
                              float containerShift);
    // The first catalogue entry with the id, or null.
    static HeroTanks* CatalogueEntry(int tankId);

    static void ResetStaticsForTest() { Instance = nullptr; }

private:
    void ClearPlatform();
    void PlaceModel(const HeroTanks& tank);
};

}  // namespace tg
