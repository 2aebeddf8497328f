#pragma once
// Base of everything a scene owns (objects and components) and the weak handle
// game code keeps to them. A handle is a slot index plus a generation: once the
// target is destroyed the slot's generation moves on and every old handle tests
// false, so a stale handle is detected, never followed.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

// Slot table shared by all objects of the process (main thread only).
class HandleTable {
public:
    static void Acquire(Object* obj);
    static void Release(Object* obj);
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }
    // A unique id for the lifetime of the process.
    uint64_t instanceId() const { return (uint64_t(handleGeneration_) << 32) | handleIndex_; }

    // Deferred destroy at the end of the frame (or after `delay` seconds of game
    // time). Idempotent; accepts null.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroys at once; used by the engine and by tests.
    static void DestroyImmediate(Object* obj);

    bool destroyScheduled() const { return destroyScheduled_; }

    // Engine bookkeeping bits (Component::Flags for components). Declared first so they share
    // the virtual table pointer's cache line: the frame's per-component walks touch one line.
    uint32_t engineFlags = 0;

private:
    friend class HandleTable;
    friend class World;
    // Before the name, so the small fields pack beside the flags.
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
    bool destroyScheduled_ = false;

protected:
    std::string name_;
};

// Weak handle. Tests false once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, handles are taken from pointers everywhere
        if (p) {
            const Object* o = static_cast<const Object*>(p);
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::Resolve(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { index_ = generation_ = 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// True when `p` points at a live object (for raw pointers kept by the engine).
inline bool IsAlive(const Object* p) {
    return p && HandleTable::Resolve(p->handleIndex(), p->handleGeneration()) == p;
}

}  // namespace eng
