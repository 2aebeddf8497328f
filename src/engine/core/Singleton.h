#pragma once
// The three singleton rules game components use, one helper for all:
//  FirstWinsPersistent  the first instance is kept across scene loads; a later
//                       copy destroys its own object.
//  FirstWinsNotKept     the first instance stays while it lives; a later copy
//                       destroys its own object; nothing is kept across loads.
//  NewestWins           each new instance (one per scene) replaces the last.
// The slot is a weak handle, so a destroyed instance frees it.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

enum class SingletonMode { FirstWinsPersistent, FirstWinsNotKept, NewestWins };

// Call from the component's creation call. Returns false when `self` lost and
// its object is on its way out (the caller should return at once).
template <class T>
bool ClaimSingleton(Ref<T>& slot, T* self, SingletonMode mode) {
    T* held = slot.get();
    if (mode != SingletonMode::NewestWins && held && held != self && !held->destroyScheduled() &&
        !held->gameObject()->destroyScheduled()) {
        Object::Destroy(self->gameObject());
        return false;
    }
    slot = self;
    if (mode == SingletonMode::FirstWinsPersistent) DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace eng
