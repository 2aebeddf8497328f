/*
 * Runs the life of a game world: it owns the objects, delivers their components' calls, steps the
 * clock, resumes coroutines and fires delayed named calls. Frame is the driver and its order is
 * the contract: starts, fixed steps, input, updates, routines, named calls, late updates, render,
 * then scheduled destroys. Component calls can create or destroy things in the middle of a walk,
 * so entries are nulled or marked done in place and CompactLists squeezes them out later. Code
 * that calls out therefore holds a Ref, an index or an id, and looks the item up again afterwards.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace eng {
namespace {
// The constructor puts the new world here and the destructor puts back the one before it, so
// nested worlds must end in reverse order of their creation.
World* g_current = nullptr;
// Counts waits across all worlds; ResumeRoutines compares against it to tell waits that began
// during its own pass.
uint64_t g_waitSeq = 0;
constexpr int kMaxStepsPerFrame = 1000;
// Shares the engineFlags word with the Component flags, so bit 8 must stay free there.
constexpr uint32_t kDeadAtCreation = 1u << 8;  // destroyed during its creation call
}  // namespace

namespace detail {
// Fills the wait record that ResumeRoutines tests later. The frame and step counts are those at
// the start of the wait, which is how a wait is kept from ending in the frame or step it began in.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds, std::function<bool()> pred) {
    World& w = World::Current();
    const Clock& c = w.clock();
    p.wait.kind = kind;
    p.wait.frame = c.frameCount;
    p.wait.stepCount = c.stepCount;
    p.wait.predicate = std::move(pred);
    // For a Child wait the same field holds the child's routine id instead, which is why
    // ResumeRoutines leaves that kind out of its sequence check.
    p.wait.child = ++g_waitSeq;  // reused below as the wait's sequence number
    // Inside a physics step c.time is the fixed time, so a wait begun there counts from that.
    if (kind == WaitKind::GameTime) p.wait.until = c.time + seconds;
    if (kind == WaitKind::RealTime) p.wait.until = c.unscaledTime + seconds;
}
}  // namespace detail

// The child runs its first step here, while the parent is still marked running. Returning false
// lets the parent carry on without suspending; that also happens when the child could not be
// started, since both cases give id 0. The Child wait is recorded only for a child that is still
// alive, because nothing would wake the parent otherwise.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    uint64_t childId = World::Current().StartChildRoutine(parent, std::move(child));
    if (childId == 0) return false;  // finished within its first step
    parent.promise().wait.kind = WaitKind::Child;
    parent.promise().wait.child = childId;
    return true;
}

World::World() {
    previous_ = g_current;
    g_current = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>("Untitled", -1);
}

World::~World() {
    // Set first so DestroyObjectTree skips its walk over the call lists. The destroy calls run
    // while the services and g_current are still in place, because OnDestroy code and the service
    // callbacks may use both.
    tearingDown_ = true;
    // Destroy every object with its calls, then the services.
    for (const Ref<GameObject>& r : SnapshotObjects())
        if (GameObject* go = r.get(); go && !go->transform()->parent()) DestroyObjectTree(go);
    tracked_.clear();
    // Objects created by those destroy calls were not in the snapshot, so they are released here.
    owned_.clear();
    objects_.clear();
    // A finished or stopped slot has already given up its handle, so the test keeps a coroutine
    // frame from being destroyed twice.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    serviceOrder_.clear();
    services_.clear();
    ownedServices_.clear();
    g_current = previous_;
}

// Aborts when there is no world, so code that may run without one must ask HasCurrent first, as
// GetRootGameObjects does.
World& World::Current() {
    if (!g_current) {
        Log::Error("no world is running");
        std::abort();
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

size_t World::NewServiceSlot() {
    // Shared by all worlds, so a slot number means the same service in each of them.
    static size_t next = 0;
    return next++;
}

void World::AddService(size_t slot, std::unique_ptr<WorldService> svc) {
    WorldService* raw = svc.get();
    // Slots can be filled in any order: putting slot 3 into an empty world makes four entries,
    // with null in 0 to 2.
    if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
    services_[slot] = raw;
    ownedServices_.push_back(std::move(svc));
    serviceOrder_.push_back(raw);
    // The stable sort keeps services of equal Order in the sequence they were added.
    std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                     [](WorldService* a, WorldService* b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------- objects

std::vector<Ref<GameObject>> World::SnapshotObjects() const {
    // Callers run component calls that may add or free objects, so they walk this copy and check
    // each get() for null. Objects created during such a walk are not visited.
    std::vector<Ref<GameObject>> out;
    out.reserve(objects_.size());
    for (GameObject* go : objects_)
        if (go) out.emplace_back(go);
    return out;
}

GameObject* World::NewObject(std::string name, Scene* scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->scene_ = scene;
    // Taken before the push, so it equals the object's position. objects_ and owned_ must grow and
    // shrink together, because FreeObject and CompactLists use this one index for both.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(raw);
    owned_.push_back(std::move(go));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = raw;
    t->kindIndex_ = KindIndex::Of(typeid(Transform));
    // Marked as already awoken and started, so a transform never gets Awake and never enters the
    // start queue.
    t->engineFlags = Component::kAwoken | Component::kStarted;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    if (!tracked_.empty()) Track(raw->transform_);
    return raw;
}

// ---------------------------------------------------------------- tracked kinds

size_t World::NewTrackedSlot() {
    static size_t next = 0;
    // Each list marks its members with a bit in engineFlags, so the number of lists is bounded by
    // the bits set aside for them.
    if (next >= Component::kTrackedBitCount) {
        Log::Error("too many tracked component lists");
        std::abort();
    }
    return next++;
}

void World::StartTracking(TrackedList& list, bool (*is)(Component*)) {
    list.is = is;
    list.items.clear();
    // Walking objects_ in order leaves the items sorted by worldIndex_, which the binary searches
    // in Track and Untrack depend on.
    for (GameObject* go : objects_)
        if (go)
            for (auto& c : go->components_)
                if (is(c.get())) {
                    list.items.push_back(c.get());
                    c->engineFlags |= list.bit;
                }
}

void World::Prune(TrackedList& list, bool (*drop)(Component*)) {
    std::erase_if(list.items, [&](Component* c) {
        if (!drop(c)) return false;
        // The bit goes with the entry; Untrack uses it to decide which lists to search.
        c->engineFlags &= ~list.bit;
        return true;
    });
}

// Needs gameObject_ and its worldIndex_ to be set already. With entries of objects 2, 5, 5 and 9,
// a new component of object 5 goes in at position 3, just before the entry of object 9.
void World::Track(Component* c) {
    const size_t at = c->gameObject_->worldIndex_;
    for (auto& slot : tracked_) {
        if (!slot || !slot->is || !slot->is(c)) continue;
        TrackedList& list = *slot;
        // After every entry of this object and the ones before it (the component is its object's last).
        auto it = std::upper_bound(list.items.begin(), list.items.end(), at,
                                   [](size_t i, const Component* e) { return i < e->gameObject_->worldIndex_; });
        list.items.insert(it, c);
        c->engineFlags |= list.bit;
    }
}

// Must run before the component is freed and while its object's worldIndex_ is still valid, since
// the search reads both.
void World::Untrack(Component* c) {
    if (!(c->engineFlags & Component::kTrackedBits)) return;
    for (auto& slot : tracked_)
        if (TrackedList* l = slot.get(); l && (c->engineFlags & l->bit)) {
            TrackedList& list = *l;
            // Entries are ordered by object, so the search starts at this object's first.
            auto it = std::lower_bound(list.items.begin(), list.items.end(), c->gameObject_->worldIndex_,
                                       [](const Component* e, size_t i) { return e->gameObject_->worldIndex_ < i; });
            it = std::find(it, list.items.end(), c);
            if (it != list.items.end()) list.items.erase(it);
        }
    c->engineFlags &= ~Component::kTrackedBits;
}

void World::OnComponentAttached(Component* c) {
    if (!tracked_.empty()) Track(c);
    if (KindIndex::Cast<Transform>(c)) return;
    GameObject* go = c->gameObject_;
    if (!go->constructing_ && go->activeInHierarchy_) ActivateComponent(c);
}

// Brings a component as far along as its state allows: Awake once, OnEnable if enabled, then a
// place in the start queue. A flag guards each stage, so calling it again repeats nothing. Awake
// does not depend on enabled_, so a disabled component gets it too.
void World::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    // Objects still being built from a file get their calls once the whole tree exists.
    if (go->constructing_ || !go->activeInHierarchy_ ||
        (c->engineFlags & (kDeadAtCreation | Component::kDestroyCalled)))
        return;
    if (!(c->engineFlags & Component::kAwoken)) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c->engineFlags |= Component::kAwoken;
        Ref<Component> self(c);
        c->Awake();
        if (!self || c->destroyScheduled() || go->destroyScheduled()) {
            // A component destroyed by its own Awake gets neither Start nor OnDestroy; this flag
            // is what both paths check.
            if (self) c->engineFlags |= kDeadAtCreation;
            return;
        }
        if (!go->activeInHierarchy_) return;
    }
    // Read after Awake, so a component that disables itself there gets no OnEnable.
    if (c->enabled_ && !(c->engineFlags & Component::kEnabledCalled)) {
        c->engineFlags |= Component::kEnabledCalled;
        c->OnEnable();
    }
    // The queue flag prevents a second entry when a component is switched off and on again before
    // its Start.
    if (!(c->engineFlags & (Component::kStarted | Component::kInStartQueue)) && c->enabled_) {
        c->engineFlags |= Component::kInStartQueue;
        startQueue_.push_back(c);
    }
}

void World::DeactivateComponent(Component* c) {
    if (c->engineFlags & Component::kEnabledCalled) {
        // Cleared before the call, so each OnDisable answers exactly one OnEnable even if the call
        // leads back here.
        c->engineFlags &= ~Component::kEnabledCalled;
        c->OnDisable();
    }
}

void World::OnActiveChanged(GameObject* go, bool nowActive) {
    auto comps = go->components_.size();
    if (nowActive) {
        // Bounded by the count at entry, because components added by these calls are activated
        // through OnComponentAttached; the second test covers components removed by them.
        for (size_t i = 0; i < comps && i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (KindIndex::Cast<Transform>(c)) continue;
            ActivateComponent(c);
            if (!go->activeInHierarchy_) break;  // a call deactivated it again
        }
    } else {
        // Routines are ended, not paused: activating the object again does not bring them back.
        StopRoutinesOfObject(go);
        for (size_t i = 0; i < comps && i < go->components_.size(); ++i) DeactivateComponent(go->components_[i].get());
    }
}

void World::OnEnabledChanged(Component* c) {
    if (c->enabled_) {
        ActivateComponent(c);
    } else {
        // Disabling a component leaves its routines running, unlike deactivating its object.
        DeactivateComponent(c);
    }
}

// Relabels the whole subtree but does not detach it. Given a child of a scene object, it changes
// the scene fields, yet the child still goes when its parent's tree is destroyed.
void World::MoveToPersistent(GameObject* root) {
    if (!root) return;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->scene_ = persistent_.get();
        for (Transform* t : go->transform_->children()) stack.push_back(t->gameObject());
    }
}

Scene& World::BeginNewScene(std::string name, int buildIndex, std::string path) {
    Scene* old = active_.get();
    for (const Ref<GameObject>& r : SnapshotObjects())
        if (GameObject* go = r.get(); go && go->scene_ == old && !go->transform_->parent()) DestroyObjectTree(go);
    // Pending destroys of the old scene's objects are void now.
    old->SetLoaded(false);
    // The old Scene is kept rather than freed here, so pointers to it still lead to a Scene that
    // reports itself as not loaded.
    retiredScenes_.push_back(std::move(active_));
    active_ = std::make_unique<Scene>(std::move(name), buildIndex, std::move(path));
    // Shifts entries and renumbers objects, so a scene change must not happen inside a walk over
    // those lists.
    CompactLists();
    return *active_;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (!World::HasCurrent()) return out;
    // Looks in the current world, and leaves out objects already scheduled for destruction.
    for (GameObject* go : World::Current().objects())
        if (go && go->scene() == this && !go->transform()->parent() && !go->destroyScheduled()) out.push_back(go);
    return out;
}

// ---------------------------------------------------------------- destroy

void World::ScheduleDestroy(Object* obj, float delay) {
    // Immediate requests get the marker -1, which is due at the next ProcessDestroys, and the flag
    // drops repeats. A delayed one leaves the flag alone, so the object counts as normal until
    // then: a delay of 2.5 at time 10 is due at 12.5.
    if (delay <= 0) {
        if (obj->destroyScheduled_) return;
        obj->destroyScheduled_ = true;
        destroys_.push_back({Ref<Object>(obj), -1});
    } else {
        destroys_.push_back({Ref<Object>(obj), clock_.time + delay});
    }
}

void World::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectTree(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (KindIndex::Cast<Transform>(c)) return;  // a transform goes with its object
        DestroyComponent(c);
    }
}

void World::ProcessDestroys() {
    std::vector<PendingDestroy>& due = destroysDue_;
    // OnDestroy calls may schedule more destroys, and each round takes those that came in during
    // the last. The cap stops objects that keep creating and destroying each other from holding up
    // the frame; what remains waits for the next call.
    for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
        // Due ones out, the later ones kept in place in their order.
        due.clear();
        // Entries to keep slide down over the ones taken out. With A due, B later and C due, B
        // moves to index 0 and the list shrinks to one.
        size_t kept = 0;
        for (auto& d : destroys_) {
            if (!d.target) continue;
            if (d.due < 0 || d.due <= clock_.time) due.push_back(d);
            else destroys_[kept++] = d;
        }
        destroys_.resize(kept);
        if (due.empty()) break;
        // An earlier entry may have destroyed this target along with its parent, hence the fresh
        // get() for each.
        for (auto& d : due)
            if (Object* o = d.target.get()) DestroyNow(o);
    }
    due.clear();
}

// Routines stop first, then OnDisable, OnDestroy and the services, and only then is the component
// unlisted and freed, so all of these calls still see a live component. The kDestroyCalled flag
// turns a nested call into a no-op.
void World::DestroyComponent(Component* c) {
    if (c->engineFlags & Component::kDestroyCalled) return;
    StopRoutinesOf(c);
    if (c->gameObject_->activeInHierarchy_) DeactivateComponent(c);
    c->engineFlags |= Component::kDestroyCalled;
    if ((c->engineFlags & Component::kAwoken) && !(c->engineFlags & kDeadAtCreation)) c->OnDestroy();
    ForServices([&](WorldService& s) { s.OnComponentDestroyed(c); });
    // Entries are nulled rather than erased, because a walk over these lists may be what led here.
    auto drop = [c](std::vector<Component*>& v) { std::replace(v.begin(), v.end(), c, static_cast<Component*>(nullptr)); };
    drop(updaters_);
    drop(fixedUpdaters_);
    drop(lateUpdaters_);
    drop(startQueue_);
    GameObject* go = c->gameObject_;
    auto& comps = go->components_;
    Untrack(c);
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            // Moved out first, so the component's destructor runs when the vector no longer
            // contains it.
            std::unique_ptr<Component> hold = std::move(*it);
            comps.erase(it);
            break;  // `hold` frees the component here
        }
}

// Works in passes over the whole tree: flag all, disable all, send OnDestroy to all, then unlink
// and free. No object of the tree is freed by this function until each has had its calls.
void World::DestroyObjectTree(GameObject* root) {
    if (!IsAlive(root)) return;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        tree.push_back(go);
        // Pushed in reverse so the first child is popped first. A root A with children B and C,
        // where B has child D, comes out as A, B, D, C.
        auto& kids = go->transform_->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* go : tree) go->destroyScheduled_ = true;
    for (GameObject* go : tree) {
        StopRoutinesOfObject(go);
        if (go->activeInHierarchy_)
            for (size_t i = 0; i < go->components_.size(); ++i) DeactivateComponent(go->components_[i].get());
    }
    for (GameObject* go : tree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->engineFlags & Component::kDestroyCalled) continue;
            StopRoutinesOf(c);
            c->engineFlags |= Component::kDestroyCalled;
            if ((c->engineFlags & Component::kAwoken) && !(c->engineFlags & kDeadAtCreation) &&
                !KindIndex::Cast<Transform>(c))
                c->OnDestroy();
            ForServices([&](WorldService& s) { s.OnComponentDestroyed(c); });
        }
        ForServices([&](WorldService& s) { s.OnObjectDestroyed(go); });
    }
    // The root alone needs unlinking from a surviving parent; links inside the tree disappear with
    // it.
    if (Transform* p = root->transform_->parent()) p->RemoveChild(root->transform_);
    root->transform_->parent_ = nullptr;
    // Reads the component's flags, so the lists must be cleared before FreeObject releases the
    // memory.
    auto isGone = [](Component* c) { return c && (c->engineFlags & Component::kDestroyCalled); };
    if (!tearingDown_)  // the lists go with the world (walking them per object made teardown quadratic)
        for (auto* v : {&updaters_, &fixedUpdaters_, &lateUpdaters_, &startQueue_})
            for (auto& c : *v)
                if (isGone(c)) c = nullptr;
    for (GameObject* go : tree) FreeObject(go);
    listsDirty_ = true;
}

void World::FreeObject(GameObject* go) {
    for (auto& c : go->components_) Untrack(c.get());
    size_t i = go->worldIndex_;
    if (i < objects_.size() && objects_[i] == go) {
        // Leaves a hole, so the worldIndex_ of every other object stays right until CompactLists.
        objects_[i] = nullptr;
        owned_[i].reset();
        listsDirty_ = true;
    }
}

// Closes the holes without changing the order: with A, null, B, object B goes from index 2 to 1.
// Since relative order holds, the tracked lists stay sorted under the new numbers. Components
// whose kind lacks the matching call leave the update lists here too.
void World::CompactLists() {
    auto prune = [](std::vector<Component*>& v, uint32_t want) {
        v.erase(std::remove_if(v.begin(), v.end(), [want](Component* c) { return !c || !(c->engineFlags & want); }),
                v.end());
    };
    prune(updaters_, Component::kWantsUpdate);
    prune(fixedUpdaters_, Component::kWantsFixedUpdate);
    prune(lateUpdaters_, Component::kWantsLateUpdate);
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
    size_t w = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[w] = objects_[i];
        // Before the first hole w equals i, and moving a unique_ptr onto itself leaves it as it
        // was.
        owned_[w] = std::move(owned_[i]);
        objects_[w]->worldIndex_ = w;
        ++w;
    }
    objects_.resize(w);
    owned_.resize(w);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.done; }),
                    routines_.end());
    listsDirty_ = false;
}

// ---------------------------------------------------------------- frame

void World::RunPendingStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*>& batch = startBatch_;
    std::vector<Component*>& keep = startKeep_;
    batch.clear();
    keep.clear();
    // Swapping empties the queue, so components that Start creates line up for the next pass
    // instead of extending this one.
    batch.swap(startQueue_);
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (!c) continue;
        if (c->engineFlags & (Component::kStarted | kDeadAtCreation | Component::kDestroyCalled)) {
            c->engineFlags &= ~Component::kInStartQueue;
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            // Keeps its kInStartQueue flag, so enabling it again does not queue it twice.
            keep.push_back(c);
            continue;
        }
        c->engineFlags |= Component::kStarted;
        c->engineFlags &= ~Component::kInStartQueue;
        // Listed before Start so a Start that destroys the component still finds it listed.
        updaters_.push_back(c);
        // It joins all three lists whatever calls its kind has; RunListed notices the useless
        // entries and CompactLists drops them.
        fixedUpdaters_.push_back(c);
        lateUpdaters_.push_back(c);
        Ref<Component> self(c);
        c->Start();
        if (!self) {
            // Destroyed immediately inside Start; null its entries.
            for (size_t j = i + 1; j < batch.size(); ++j)
                if (batch[j] == c) batch[j] = nullptr;
        }
    }
    // Starts queued during this batch wait in startQueue_; keep the inactive ones too.
    startQueue_.insert(startQueue_.begin(), keep.begin(), keep.end());
}

// Calls those that are both enabled and want this call. A disabled component is skipped but stays
// listed, as its want flag is still set. Entries nulled by an earlier call in the same walk are
// seen, since the live storage is read.
template <class Call> void World::RunListed(std::vector<Component*>& list, uint32_t want, Call call) {
    // Only the start pass adds to these lists, so their storage stays put during the walk.
    Component* const* items = list.data();
    const size_t n = list.size();
    const uint32_t ready = want | Component::kEnabledCalled;
    bool dropped = false;
    constexpr size_t kAhead = 8;  // components live apart in memory: ask for the next ones early
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(items[i + kAhead]);
        Component* c = items[i];
        if (!c) continue;
        const uint32_t f = c->engineFlags;
        if ((f & ready) == ready) call(c);
        else if (!(f & want)) dropped = true;  // its kind has no such call: off the list
    }
    if (dropped) listsDirty_ = true;
}

void World::PhysicsSteps() {
    clock_.accumulator += clock_.deltaTime;
    // The floor keeps the step above zero so the loop can end. It is read once, so a change made
    // in FixedUpdate applies from the next frame.
    const float step = std::max(clock_.fixedDeltaTime, Time::kMinFixedDeltaTime);
    int steps = 0;
    const double frameTime = clock_.time;
    // Runs as many whole steps as fit and carries the rest over: with a step of 0.02 and 0.055
    // gathered, two steps run and 0.015 remains. The small tolerance keeps rounding from delaying
    // a step that is due.
    while (clock_.accumulator + 1e-9 >= step) {
        if (++steps > kMaxStepsPerFrame) {
            // Past the cap the backlog is dropped, so one slow frame does not burden the ones
            // after it.
            clock_.accumulator = 0;
            break;
        }
        clock_.accumulator -= step;
        clock_.fixedTime += step;
        clock_.stepCount++;
        clock_.inFixedStep = true;
        // Code running in a step reads the fixed time as the current time; the frame's own time is
        // put back after the loop.
        clock_.time = clock_.fixedTime;
        RunPendingStarts();
        RunListed(fixedUpdaters_, Component::kWantsFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        ResumeRoutines(WaitKind::FixedUpdate);
        ForServices([&](WorldService& s) { s.OnPhysicsStep(step); });
        clock_.inFixedStep = false;
    }
    clock_.time = frameTime;
}

void World::Frame(double realDelta) {
    MainThreadQueue::Drain();
    // Written as a negated test so that NaN becomes 0 as well as negative values.
    if (!(realDelta >= 0)) realDelta = 0;
    realDelta = std::min(realDelta, Time::kMaxFrameDelta);
    clock_.unscaledDeltaTime = static_cast<float>(realDelta);
    clock_.unscaledTime += realDelta;
    ForServices([&](WorldService& s) { s.OnFrameStart(realDelta); });
    // Services have had OnFrameStart and unscaled time has moved on, but nothing below runs:
    // starts, routines and scheduled destroys wait until the pause ends.
    if (clock_.paused) {
        clock_.deltaTime = 0;
        return;
    }
    clock_.frameCount++;
    clock_.deltaTime = static_cast<float>(realDelta * clock_.timeScale);
    clock_.time += clock_.deltaTime;
    clock_.frameTime = clock_.time;

    RunPendingStarts();
    PhysicsSteps();
    // Picks up components created during the fixed steps, so they get Start before their first
    // Update. Those created in Update wait for the next frame.
    RunPendingStarts();

    ForServices([](WorldService& s) { s.OnInput(); });
    RunListed(updaters_, Component::kWantsUpdate, [](Component* c) { c->Update(); });

    ResumeRoutines(WaitKind::NextFrame);
    RunInvokes();
    ForServices([](WorldService& s) { s.OnAfterUpdate(); });

    RunListed(lateUpdaters_, Component::kWantsLateUpdate, [](Component* c) { c->LateUpdate(); });
    ForServices([](WorldService& s) { s.OnRender(); });
    ResumeRoutines(WaitKind::EndOfFrame);

    // Comes after rendering, so an object scheduled for destruction during Update still exists for
    // the rest of the frame.
    ProcessDestroys();
    if (pendingActivation) {
        auto activate = std::move(pendingActivation);
        // Emptied before the call, so the callback can set another activation for the next frame.
        pendingActivation = nullptr;
        activate();
    }
    if (listsDirty_) CompactLists();
}

void World::RunFrames(int count, double realDelta) {
    for (int i = 0; i < count; ++i) Frame(realDelta);
}

void World::RunSeconds(double seconds, double realDelta) {
    double done = 0;
    while (done + 1e-9 < seconds) {
        // The last frame is shortened to land on the total: 0.05 seconds at 0.02 runs as 0.02,
        // 0.02 and 0.01. realDelta must be above zero or the loop makes no progress.
        double d = std::min(realDelta, seconds - done);
        Frame(d);
        done += d;
    }
}

void World::NotifySceneLoaded(Scene& scene) {
    ForServices([&](WorldService& s) { s.OnSceneLoaded(scene); });
}

void World::SendApplicationPause(bool paused) {
    for (const Ref<GameObject>& r : SnapshotObjects()) {
        GameObject* go = r.get();
        if (!go || !go->activeInHierarchy_) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // Disabled components get this too; having been through Awake is what counts.
            if ((c->engineFlags & Component::kAwoken) && !(c->engineFlags & kDeadAtCreation)) c->OnApplicationPause(paused);
        }
    }
}

void World::SendApplicationFocus(bool focused) {
    for (const Ref<GameObject>& r : SnapshotObjects()) {
        GameObject* go = r.get();
        if (!go || !go->activeInHierarchy_) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if ((c->engineFlags & Component::kAwoken) && !(c->engineFlags & kDeadAtCreation)) c->OnApplicationFocus(focused);
        }
    }
}

// ---------------------------------------------------------------- routines

World::RoutineSlot* World::FindSlot(uint64_t id) {
    // The returned pointer holds only until routines_ grows or is compacted, so keep the id across
    // a resume.
    for (auto& s : routines_)
        if (s.id == id) return &s;
    return nullptr;
}

// Takes over the coroutine frame and runs it at once up to its first suspension. Without an active
// owner object the frame is destroyed and an empty handle returned. A routine that finishes in
// that first run still returns its id.
Coroutine World::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_) {
        Log::Warning("a sequence cannot start on an inactive object '" +
                     (owner && owner->gameObject_ ? owner->gameObject_->name() : std::string("?")) + "'");
        h.destroy();
        return {};
    }
    RoutineSlot slot;
    slot.handle = h;
    slot.owner = owner;
    slot.ownerObject = owner->gameObject_;
    slot.id = nextRoutineId_++;
    h.promise().id = slot.id;
    routines_.push_back(slot);
    uint64_t id = slot.id;
    ResumeSlot(routines_.size() - 1);
    return Coroutine{id};
}

uint64_t World::StartChildRoutine(Routine::Handle parent, Routine child) {
    RoutineSlot* ps = FindSlot(parent.promise().id);
    // The child takes its parent's owner, so both stop together when that component or object
    // goes.
    Component* owner = ps ? ps->owner : nullptr;
    Coroutine c = StartRoutine(owner, std::move(child));
    if (!c) return 0;
    RoutineSlot* cs = FindSlot(c.id);
    if (!cs || cs->done) return 0;
    return c.id;
}

bool World::ResumeSlot(size_t index) {
    uint64_t id = routines_[index].id;
    // While this is set StopSlot only leaves a request, because destroying a coroutine that is
    // executing is undefined behaviour.
    routines_[index].running = true;
    routines_[index].handle.resume();
    // The vector may have grown (slots keep their index) or been compacted.
    RoutineSlot* s = index < routines_.size() && routines_[index].id == id ? &routines_[index] : FindSlot(id);
    if (!s) return false;
    s->running = false;
    if (s->handle.done() || s->stopRequested) {
        // Taken out of the slot before destroy(), since destructors of the routine's locals may
        // start routines and move the slots.
        Routine::Handle h = std::exchange(s->handle, {});
        s->done = true;
        listsDirty_ = true;
        h.destroy();
        // A parent waiting on this one goes on at once.
        for (size_t i = 0; i < routines_.size(); ++i) {
            RoutineSlot& p = routines_[i];
            if (!p.done && !p.running && p.handle && p.handle.promise().wait.kind == WaitKind::Child &&
                p.handle.promise().wait.child == id) {
                p.handle.promise().wait.kind = WaitKind::None;
                // Recurses, so when a chain of nested routines ends together, each parent
                // continues in the same phase rather than a frame later.
                ResumeSlot(i);
                break;
            }
        }
        return false;
    }
    return true;
}

// Resumes the routines whose wait ends in this phase. Slots added along the way are reached by the
// loop, but their waits are numbered above passSeq: if the pass began at 40, a wait numbered 41 is
// left for a later pass.
void World::ResumeRoutines(WaitKind phase) {
    const uint64_t passSeq = g_waitSeq;
    const int64_t frame = clock_.frameCount;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (s.done || s.running || !s.handle) continue;
        RoutineWait& w = s.handle.promise().wait;
        if (w.child > passSeq && w.kind != WaitKind::Child) continue;  // began during this pass
        bool due = false;
        switch (phase) {
            case WaitKind::FixedUpdate:
                // A wait begun at step 12 ends in step 13, never within the step it started in.
                due = w.kind == WaitKind::FixedUpdate && w.stepCount < clock_.stepCount;
                break;
            case WaitKind::EndOfFrame:
                due = w.kind == WaitKind::EndOfFrame;
                break;
            default:
                // Holds every wait of this group to at least the next frame, so even a GameTime
                // wait of zero seconds lets one frame pass.
                if (w.frame >= frame) break;
                switch (w.kind) {
                    case WaitKind::NextFrame: due = true; break;
                    case WaitKind::GameTime: due = clock_.time >= w.until; break;
                    case WaitKind::RealTime: due = clock_.unscaledTime >= w.until; break;
                    // A missing predicate counts as true.
                    case WaitKind::Until: due = !w.predicate || w.predicate(); break;
                    default: break;
                }
        }
        if (!due) continue;
        // The predicate may have stopped this routine.
        if (routines_[i].done || !routines_[i].handle) continue;
        // Indexed afresh instead of through s, which dangles if the predicate started a routine
        // and the vector grew.
        routines_[i].handle.promise().wait.kind = WaitKind::None;
        ResumeSlot(i);
    }
}

void World::StopRoutine(Coroutine handle) {
    if (!handle) return;
    StopSlot(FindSlot(handle.id));
}

void World::StopSlot(RoutineSlot* s) {
    if (!s || s->done) return;
    // A routine that stops itself runs on to its next suspension; ResumeSlot then sees the request
    // and destroys it.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Routine::Handle h = std::exchange(s->handle, {});
    s->done = true;
    listsDirty_ = true;
    h.destroy();  // last: locals' destructors may start routines and move the slots
}

void World::StopRoutinesOf(const Component* owner) {
    // Walks by index because stopping a routine can add slots, which would break iterators.
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == owner && !routines_[i].done) StopSlot(&routines_[i]);
}

void World::StopRoutinesOfObject(const GameObject* go) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].ownerObject == go && !routines_[i].done) StopSlot(&routines_[i]);
}

// True for a suspended routine as well. An id whose slot has been compacted away reads as not
// running.
bool World::IsRoutineRunning(Coroutine handle) const {
    for (auto& s : routines_)
        if (s.id == handle.id) return !s.done;
    return false;
}

size_t World::RoutineCount() const {
    size_t n = 0;
    for (auto& s : routines_) n += !s.done;
    return n;
}

// ---------------------------------------------------------------- named calls

void World::AddInvoke(Component* c, std::string method, float delay, float rate) {
    if (!c) return;
    Invocation inv;
    inv.target = c;
    inv.method = std::move(method);
    // A negative delay counts as zero. Such a call made in Update fires later in the same frame,
    // since RunInvokes comes after.
    inv.due = clock_.time + std::max(0.0f, delay);
    inv.rate = rate;
    inv.seq = nextInvokeSeq_++;
    invokes_.push_back(std::move(inv));
}

void World::CancelInvokes(const Component* c, std::string_view method, bool all) {
    // Marks and does not erase, because it may be called from a method that RunInvokes is running.
    for (auto& inv : invokes_)
        if (inv.target.get() == c && (all || inv.method == method)) inv.cancelled = true;
}

bool World::HasInvoke(const Component* c, std::string_view method) const {
    // An empty name matches any pending call of this component.
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.target.get() == c && (method.empty() || inv.method == method)) return true;
    return false;
}

// Collects what is due, sorts it by time and then by order of creation, and fires it. Calls added
// meanwhile have a seq at or above passSeq and wait for the next pass.
void World::RunInvokes() {
    if (invokes_.empty()) return;
    const uint64_t passSeq = nextInvokeSeq_;
    const double now = clock_.time;
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.seq < passSeq && inv.due <= now) due.push_back({inv.due, inv.seq});
    std::sort(due.begin(), due.end());
    for (auto& [t, seq] : due) {
        // Looked up by seq each time, because the previous call may have added entries and moved
        // the rest, or cancelled this one.
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [s = seq](const Invocation& i) { return i.seq == s; });
        if (it == invokes_.end() || it->cancelled) continue;
        Component* c = it->target.get();
        if (!c) {
            it->cancelled = true;
            continue;
        }
        std::string method = it->method;
        // Steps from the due time, not from now, to keep the rhythm: due at 1.0 with rate 0.5 and
        // fired at 1.2, it is next due at 1.5. It fires at most once per pass. Done before the
        // call, so a cancel made inside it holds.
        if (it->rate > 0) it->due += it->rate;
        else it->cancelled = true;
        c->SendNamed(method);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const Invocation& i) { return i.cancelled || !i.target; }),
                   invokes_.end());
}

}  // namespace eng
