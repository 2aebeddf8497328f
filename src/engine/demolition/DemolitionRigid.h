#pragma once
// A part the demolition layer can knock loose. A single part is one body; a
// connected cluster is one body whose child objects are its parts, held together
// until something breaks them off. A held part (inactive or kinematic) stays
// where it is until Activate puts it into simulated physics.
//
// The object gets a Rigidbody when it has none. Settings come from the scene
// file or the constructor and are read at creation; the simulation type then
// only changes through Activate. Hooks: Demolition::onCreated and onSimulated.
#include <any>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace eng {

class Collider;
class Rigidbody;

enum class DemolitionObjectType { Single = 0, ConnectedCluster = 1 };
enum class DemolitionSimulationType { Dynamic = 0, Inactive = 1, Kinematic = 2 };

class DemolitionRigid : public Component {
    TG_COMPONENT(DemolitionRigid)
public:
    struct Settings {
        DemolitionObjectType objectType = DemolitionObjectType::Single;
        DemolitionSimulationType simulationType = DemolitionSimulationType::Dynamic;
        bool activateByImpact = false;
        bool unyielding = false;
        bool useGravity = true;
    };

    DemolitionRigid() = default;
    explicit DemolitionRigid(const Settings& settings, std::any data = {});

    DemolitionObjectType objectType = DemolitionObjectType::Single;
    // Impact code may activate this part (the layer itself never reads it).
    bool activateByImpact = false;
    // Never broken into fragments by impact code (the layer itself never reads it).
    bool unyielding = false;
    // The body's gravity once simulated.
    bool useGravity = true;
    // Game data about this part; parts coming loose from a cluster start with a
    // copy of the cluster's.
    std::any userData;

    DemolitionSimulationType simulationType() const { return simulationType_; }
    bool isSimulated() const { return simulationType_ == DemolitionSimulationType::Dynamic; }
    Rigidbody* body() const;

    // Puts a held part into simulated physics and raises onSimulated. False (and
    // no hook) when it already was simulated.
    bool Activate();
    // A connected cluster lets go of every switched-on part (child object) that
    // holds one of `colliders`: each moves out of the cluster under the cluster's parent with
    // a body of its own (a share of the cluster's mass) and its own component
    // (single, the cluster's settings and user data), which is activated. The
    // other parts stay. Returns the loose parts in the cluster's child order;
    // nothing for a single part.
    std::vector<DemolitionRigid*> Demolish(std::span<Collider* const> colliders);

    void Awake() override;

private:
    friend struct DemolitionRigidFields;  // the scene-file reader
    DemolitionSimulationType simulationType_ = DemolitionSimulationType::Dynamic;
    Ref<Rigidbody> body_;
};

}  // namespace eng
