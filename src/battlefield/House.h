#pragma once
// A house built of parts that impacts knock loose. It watches the wall parts its
// windows hang on and bursts a window once one of them has moved or gone, plays
// the fall sound while parts come down, and gives the cut faces of its fragments
// their spot on the texture.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace tg {

class WindowsConnections;

class House : public eng::Component {
    TG_COMPONENT(House)
public:
    struct WindowParts {
        eng::Ref<WindowsConnections> windowsConnections;
        eng::Ref<eng::GameObject> part;  // a wall part the window hangs on
        eng::Vector3 oldPosPart;         // where that part was when the window registered
    };

    eng::Ref<eng::GameObject> center;  // glass flies out from here
    std::vector<WindowParts> partsList;
    std::vector<eng::Ref<WindowsConnections>> windowsList;
    eng::Vector2 coordUV{0.1f, 0.38f};
    float houseFallSoundPlayTime = 0;
    eng::Ref<eng::AudioSource> houseFallSound;
    float houseFallMaxVloume = 1;
    float updateTimeOut = 0;

    std::vector<eng::Ref<WindowsConnections>>& WindowsList() { return windowsList; }
    eng::Vector2 CoordUV() const { return coordUV; }
    // Where its fragments' cut faces sample the texture: a tiny square at coordUV.
    eng::Vector4 CrossSectionUV() const {
        return eng::Vector4(coordUV.x, coordUV.y, coordUV.x + 0.001f, coordUV.y + 0.001f);
    }

    void AddWindowsConnections(WindowsConnections* window);
    void ExplodeWindow(WindowsConnections* window);
    virtual void PlayHouseFall();
    // Equal once each component is rounded to one decimal (ties to even).
    static bool CompareVectors(eng::Vector3 a, eng::Vector3 b);

    void Start() override;
    void Update() override;

    static constexpr float kFallSeconds = 4;
    static constexpr float kGlassPush = 2;

private:
    eng::Routine ScatterGlass(eng::Ref<eng::GameObject> glass);
};

}  // namespace tg
