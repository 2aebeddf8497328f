#pragma once
// Base of everything drawn in the world: materials per sub-mesh slot, shadow
// flags, a property block and world bounds. Headless, the state is the output.
// Material slots are shared by default; material()/materials() give this
// renderer copies of its own (made once per slot, named "<name> (Instance)"),
// so changing them leaves every other user of the shared material alone.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/math/Math.h"

namespace eng {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
    TG_COMPONENT(Renderer)
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // Slot 0 (null when there is none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of slot 0, made on first use; null without a material.
    std::shared_ptr<Material> material();
    // Makes m slot 0 and this renderer's own (no copy is made for it later).
    void SetMaterial(std::shared_ptr<Material> m);
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies this renderer's block into block (empty if never set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // Bounds in the object's own space, and the world box around them.
    virtual Bounds localBounds() const { return {}; }
    Bounds bounds() const;
    // Drawn by an enabled camera this frame: enabled on an active object, something
    // to draw, not shadows-only, the camera's culling mask holds the layer and the
    // world bounds touch its view.
    bool isVisible() const;

protected:
    virtual bool HasGeometry() const { return false; }

private:
    std::shared_ptr<Material> OwnCopy(size_t slot);
    void Prune();

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::shared_ptr<Material>> owned_;  // copies made for this renderer
    MaterialPropertyBlock block_;
};

}  // namespace eng
