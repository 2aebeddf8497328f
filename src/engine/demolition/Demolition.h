#pragma once
// The demolition layer's hooks for one world. Game code subscribes once; the
// layer raises them for every DemolitionRigid of that world.
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace eng {

class DemolitionRigid;

class Demolition : public WorldService {
public:
    // The current world's.
    static Demolition& Get();

    // A part's component was created: its settings are read and its body is set
    // up (held or simulated). Parts made while a cluster breaks raise it too,
    // always before their onSimulated.
    Event<DemolitionRigid*> onCreated;
    // A part went into simulated physics (Activate, or coming loose from a
    // cluster). The part may already have been switched off or broken by an
    // earlier handler.
    Event<DemolitionRigid*> onSimulated;
};

}  // namespace eng
