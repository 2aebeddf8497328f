/*
 * Gives each object a handle slot on construction and takes it back on destruction; the destroy
 * calls ignore null, check the handle table and pass live objects to the current world.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace eng {

void HandleTable::Acquire(Object* obj) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = obj;
    obj->handleIndex_ = index;
    obj->handleGeneration_ = slots_[index].generation;
}

void HandleTable::Release(Object* obj) {
    Slot& s = slots_[obj->handleIndex_];
    if (s.object != obj) return;
    s.object = nullptr;
    // Moving the generation on before the slot is reused makes old handles miss: one holding slot
    // 5, generation 1 fails once that slot is at generation 2.
    if (++s.generation == 0) s.generation = 1;  // 0 means "empty handle"
    free_.push_back(obj->handleIndex_);
}

size_t HandleTable::LiveCount() { return slots_.size() - free_.size(); }

Object::Object() { HandleTable::Acquire(this); }
Object::~Object() { HandleTable::Release(this); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !IsAlive(obj)) return;
    World::Current().ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !IsAlive(obj)) return;
    World::Current().DestroyNow(obj);
}

}  // namespace eng
