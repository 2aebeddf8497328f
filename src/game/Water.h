#pragma once
// A water volume (a trigger box): bodies whose centre of mass sinks below its
// height get heavy drag, so debris slows down as it falls in. It also makes the
// "waterLayer" child on the Water layer that shells tell water hits by.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace tg {

class Water : public eng::Component {
    TG_COMPONENT(Water)
public:
    static constexpr const char* kLayerObject = "waterLayer";
    static constexpr const char* kLayer = "Water";

    float drag = 8;
    float angularDrag = 0.5f;

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override { Sink(other); }
    void OnTriggerStay(eng::Collider* other) override { Sink(other); }

private:
    void Sink(eng::Collider* other);
};

}  // namespace tg
