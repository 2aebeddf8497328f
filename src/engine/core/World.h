#pragma once
// The running game: loaded scenes, their objects, the clock, and the one place
// where the frame order lives.
//
// One frame (Frame(realDelta)):
//  1. drain the main-thread queue        5. input services; Update calls
//  2. advance the clock                  6. routines (frame, seconds, condition),
//  3. Start for new components              named calls, then services (tweens, animators)
//  4. physics steps: FixedUpdate →       7. LateUpdate; render services (cameras, OnGUI);
//     step routines → services' step        end-of-frame routines
//     (physics world, contacts)          8. deferred destroys; scene activation
// Start also runs before each physics step for components created since.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace eng {

// A subsystem that takes part in the frame (physics, tweens, animators, input...).
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual int Order() const { return 0; }            // lower runs first within a phase
    virtual void OnFrameStart(double /*realDelta*/) {}  // real time advanced; game time not yet
    virtual void OnInput() {}                           // before Update calls
    virtual void OnPhysicsStep(float /*dt*/) {}         // after step calls and step routines
    virtual void OnAfterUpdate() {}                     // after routines and named calls
    virtual void OnRender() {}                          // after LateUpdate
    virtual void OnObjectDestroyed(GameObject*) {}      // before the object is freed
    virtual void OnComponentDestroyed(Component*) {}    // before the component is freed
    virtual void OnSceneLoaded(Scene&) {}
};

struct Clock {
    double time = 0;           // scaled game time ("now")
    double unscaledTime = 0;
    double frameTime = 0;      // game time at the start of this frame's Update
    double fixedTime = 0;      // game time of the last physics step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double accumulator = 0;
    int64_t frameCount = 0;
    uint64_t stepCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    bool paused = false;       // the platform paused the game (an ad is showing)
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to. A World makes itself current on creation
    // and the previous one current again when it is destroyed.
    static World& Current();
    static bool HasCurrent();

    // Runs one frame with the given real time since the last one.
    void Frame(double realDelta);
    // Runs `count` frames of `realDelta` each.
    void RunFrames(int count, double realDelta = 1.0 / 60.0);
    // Runs frames until `seconds` of real time have passed.
    void RunSeconds(double seconds, double realDelta = 1.0 / 60.0);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Replaces the active scene with an empty one (objects not kept are destroyed).
    Scene& BeginNewScene(std::string name, int buildIndex, std::string path = {});
    void MoveToPersistent(GameObject* root);
    // Objects of every loaded scene, creation order (includes inactive ones).
    // May hold null entries between compactions; skip them.
    const std::vector<GameObject*>& objects() const { return objects_; }
    // Handles to every live object, for walks whose calls may destroy objects.
    std::vector<Ref<GameObject>> SnapshotObjects() const;

    // The attached components that `is(c)` accepts, in the order a walk of objects() would
    // meet them (objects in creation order, then component order). Kept up to date on attach
    // and free from its first use on, so per-frame lookups of a few kinds (cameras, canvases)
    // skip the scan. `Key` names the list. A call that attaches or frees a component may
    // change the list, so walks with such calls go over a copy.
    template <class Key> const std::vector<Component*>& Tracked(bool (*is)(Component*)) {
        TrackedList& list = TrackedFor<Key>();
        if (!list.is) StartTracking(list, is);
        return list.items;
    }
    template <class T> const std::vector<Component*>& Tracked() {
        return Tracked<T>([](Component* c) { return KindIndex::Cast<T>(c) != nullptr; });
    }
    // Takes the entries `drop` accepts off a list (they come back only if attached anew).
    template <class Key> void PruneTracked(bool (*drop)(Component*)) { Prune(TrackedFor<Key>(), drop); }

    // Services, created on first use.
    template <class T> T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto svc = std::make_unique<T>();
        T* raw = svc.get();
        AddService(ServiceSlot<T>(), std::move(svc));
        return *raw;
    }
    template <class T> T* FindService() const {
        const size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

    // Hook for the scene loader: called in phase 8 to swap scenes.
    std::function<void()> pendingActivation;
    // Tells every service that a scene finished loading (before game code hears of it).
    void NotifySceneLoaded(Scene& scene);
    // Application pause/focus, delivered to every component of every scene.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // --- engine internals used by Object/GameObject/Component ---
    GameObject* NewObject(std::string name, Scene* scene);
    void OnComponentAttached(Component* c);
    void ScheduleDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void OnActiveChanged(GameObject* go, bool nowActive);  // subtree already updated
    void OnEnabledChanged(Component* c);
    void ActivateComponent(Component* c);    // Awake/OnEnable as the state allows
    void DeactivateComponent(Component* c);  // OnDisable if it was enabled

    Coroutine StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Coroutine handle);
    void StopRoutinesOf(const Component* owner);
    void StopRoutinesOfObject(const GameObject* go);
    bool IsRoutineRunning(Coroutine handle) const;
    uint64_t StartChildRoutine(Routine::Handle parent, Routine child);

    void AddInvoke(Component* c, std::string method, float delay, float rate);
    void CancelInvokes(const Component* c, std::string_view method, bool all);
    bool HasInvoke(const Component* c, std::string_view method) const;

    size_t RoutineCount() const;

private:
    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner = nullptr;
        const GameObject* ownerObject = nullptr;
        uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;
        bool done = false;
    };
    struct Invocation {
        Ref<Component> target;
        std::string method;
        double due = 0;
        float rate = -1;
        uint64_t seq = 0;
        bool cancelled = false;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double due = 0;
    };

    struct TrackedList {
        bool (*is)(Component*) = nullptr;  // null: not asked for in this world yet
        uint32_t bit = 0;                  // set in the engine flags of its entries
        std::vector<Component*> items;
    };
    static size_t NewTrackedSlot();
    template <class Key> TrackedList& TrackedFor() {
        static const size_t slot = NewTrackedSlot();
        if (slot >= tracked_.size()) tracked_.resize(slot + 1);
        if (!tracked_[slot]) {
            tracked_[slot] = std::make_unique<TrackedList>();
            tracked_[slot]->bit = Component::kTrackedBit0 << slot;
        }
        return *tracked_[slot];
    }
    void StartTracking(TrackedList& list, bool (*is)(Component*));
    void Prune(TrackedList& list, bool (*drop)(Component*));
    void Track(Component* c);
    void Untrack(Component* c);

    // Services by a number per service type (asked for on every frame, so no hashing).
    static size_t NewServiceSlot();
    template <class T> static size_t ServiceSlot() {
        static const size_t slot = NewServiceSlot();
        return slot;
    }
    void AddService(size_t slot, std::unique_ptr<WorldService> svc);
    void RunPendingStarts();
    template <class Call> void RunListed(std::vector<Component*>& list, uint32_t want, Call call);
    void PhysicsSteps();
    void ResumeRoutines(WaitKind phase);
    bool ResumeSlot(size_t index);
    void RunInvokes();
    void ProcessDestroys();
    void DestroyObjectTree(GameObject* go);
    void DestroyComponent(Component* c);
    void FreeObject(GameObject* go);
    void CompactLists();
    RoutineSlot* FindSlot(uint64_t id);
    void StopSlot(RoutineSlot* slot);

    template <class Fn> void ForServices(Fn fn) {
        for (WorldService* s : serviceOrder_) fn(*s);
    }

    Clock clock_;
    World* previous_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    std::vector<GameObject*> objects_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // parallel to objects_
    std::vector<Component*> startQueue_;
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> lateUpdaters_;
    bool listsDirty_ = false;
    std::vector<RoutineSlot> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<Invocation> invokes_;
    uint64_t nextInvokeSeq_ = 1;
    std::vector<PendingDestroy> destroys_;
    // Storage the frame's passes reuse (starts, destroys).
    std::vector<Component*> startBatch_, startKeep_;
    std::vector<PendingDestroy> destroysDue_;
    std::vector<WorldService*> services_;  // by ServiceSlot, null where not created
    std::vector<std::unique_ptr<WorldService>> ownedServices_;
    std::vector<WorldService*> serviceOrder_;
    std::vector<std::unique_ptr<TrackedList>> tracked_;  // by slot; callers keep references
    bool tearingDown_ = false;
};

}  // namespace eng
