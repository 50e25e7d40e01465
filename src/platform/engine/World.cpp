/*
 * Owns the objects of the running scene and takes their components through the create, enable,
 * start, step and destroy hooks. World, GameObject and Component mostly forward to the WorldState
 * of the current Context. An attached component wakes at once or, inside a build, when the build
 * ends; OnStart follows in RunPendingStarts, and only started components receive step hooks.
 * Destroy requests just mark and queue, and FlushDestroys later runs the final hooks, unlinks the
 * objects and frees them.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "platform/engine/Context.h"
#include "platform/engine/WorldState.h"
#include "platform/runtime/Log.h"

namespace arpg::engine {

namespace {

// Called inside a catch block: logs the exception being handled.
[[gnu::noinline, gnu::cold]] void LogHookFailure(const Component& c, const char* what) {
    try {
        // Rethrows the exception in flight so its type can be sorted out in one place. With no
        // exception being handled, this would terminate the program.
        throw;
    } catch (const std::exception& e) {
        runtime::LogError("{}.{}: {}", c.Object().Name(), what, e.what());
    } catch (...) {
        runtime::LogError("{}.{}: unknown exception", c.Object().Name(), what);
    }
}

}  // namespace

// An exception ends only this one hook call. Callers set their state flags before calling, so an
// OnCreate or OnStart that threw is not run again.
void InvokeHook(Component& c, void (Component::*hook)(), const char* what) {
    try {
        (c.*hook)();
    } catch (...) {
        LogHookFailure(c, what);
    }
}

WorldState& WorldState::Get() {
    return Context::Current().Get<WorldState>(Service::World);
}

WorldState::~WorldState() {
    // Objects freed with the world no longer reach its tag lists.
    for (auto& o : owned_)
        o->world_ = nullptr;
}

GameObject& WorldState::Create(std::string name, Transform* parent) {
    // Held by pointer, so an object's address stays the same while owned_ grows; the view, the tag
    // lists and the transforms keep raw pointers to it.
    owned_.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& o = *owned_.back();
    view.push_back(&o);
    o.world_ = this;
    TagListOf(o.tag_)->objects.push_back(&o);  // the newest object: last in creation order
    // Without keepWorld the local pose stays at its defaults, so the object starts at the parent's
    // origin and follows its rotation and scale.
    if (parent) o.GetTransform().SetParent(parent, false);
    return o;
}

// Adds an empty list for a new tag, which may move the others: an iterator or reference from an
// earlier call must not be used after the next one.
std::vector<WorldState::TagList>::iterator WorldState::TagListOf(std::string_view tag) {
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const TagList& l) { return l.tag == tag; });
    if (it != tags_.end()) return it;
    tags_.push_back({std::string(tag), {}});
    return std::prev(tags_.end());
}

const std::vector<GameObject*>* WorldState::Tagged(std::string_view tag) const {
    for (const TagList& l : tags_) {
        if (l.tag == tag) return &l.objects;
    }
    return nullptr;
}

void WorldState::Retag(GameObject& o, std::string_view tag) {
    // Serials grow with creation, so a list sorted by serial is in creation order.
    const auto bySerial = [](const GameObject* a, const GameObject* b) { return a->Serial() < b->Serial(); };
    // The old list is found through o.tag_, so the caller changes the tag only after this call.
    std::vector<GameObject*>& from = TagListOf(o.tag_)->objects;
    if (auto it = std::lower_bound(from.begin(), from.end(), &o, bySerial); it != from.end() && *it == &o)
        from.erase(it);
    std::vector<GameObject*>& to = TagListOf(tag)->objects;
    to.insert(std::upper_bound(to.begin(), to.end(), &o, bySerial), &o);
}

// Keeps each list sorted by object serial, so older objects run first and an object's components
// run in the order they were attached. With serials 1, 2, 2, 5, a new component of object 2 goes
// just before the 5.
void WorldState::AddToRunLists(Component& c) {
    const uint64_t serial = c.Object().Serial();
    for (size_t h = 0; h < kStepHooks; ++h) {
        // Bit h is set once the component has reached the base class version of that hook, so it
        // needs no entry.
        if (c.emptyHooks_ >> h & 1u) continue;
        // The newest component of its object: after every entry of that object.
        std::vector<RunEntry>& entries = runLists_[h].entries;
        auto at = std::upper_bound(entries.begin(), entries.end(), serial,
                                   [](uint64_t s, const RunEntry& e) { return s < e.objectSerial; });
        entries.insert(at, RunEntry{serial, &c.Object(), &c});
    }
}

void WorldState::NoteEmptyHook(Component& c, StepHook hook) {
    const auto bit = uint8_t(1u << uint8_t(hook));
    if (c.emptyHooks_ & bit) return;
    c.emptyHooks_ |= bit;
    // The entry is only flagged for removal: this is called from inside a pass that walks the same
    // list by index. The next pass erases it.
    runLists_[size_t(hook)].prune = true;
}

void WorldState::OnAttach(Component& c) {
    // Inserting now would shift entries under the running pass. Only the list entry waits; the
    // wake below does not.
    if (passDepth_ > 0) {
        addedInPass_.push_back(&c);
    } else {
        AddToRunLists(c);
    }
    if (buildDepth_ > 0) {
        buildQueue_.emplace_back(&c);
        return;
    }
    Wake(c);
}

void WorldState::EndBuild() {
    // Only the outermost end wakes the queue. The depth is already 0 when Clear ran inside an open
    // build, and the end then does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Wakes may open builds of their own (a template spawned in OnCreate); those
    // land in the queue and wake in this same pass, after the earlier ones.
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        // A component destroyed while it waited reads null here.
        if (Component* c = buildQueue_[i].Get()) Wake(*c);
    }
    buildQueue_.clear();
}

void WorldState::Wake(Component& c) {
    GameObject& o = c.Object();
    if (c.destroyPending_ || !o.ActiveInHierarchy()) return;  // wakes when activated
    if (!c.created_) {
        // Set before the hook, so a wake triggered from within OnCreate does not run it a second
        // time.
        c.created_ = true;
        InvokeHook(c, &Component::OnCreate, "OnCreate");
    }
    // OnCreate may have disabled the component or deactivated its object, so the conditions are
    // read again.
    if (c.enabled_ && !c.enableSent_ && o.ActiveInHierarchy() && c.Alive()) {
        c.enableSent_ = true;
        InvokeHook(c, &Component::OnEnable, "OnEnable");
        QueueStart(c);
    }
}

void WorldState::Unwake(Component& c) {
    // OnDisable goes out only after an OnEnable, which keeps the two paired.
    if (!c.enableSent_) return;
    c.enableSent_ = false;
    InvokeHook(c, &Component::OnDisable, "OnDisable");
}

void WorldState::QueueStart(Component& c) {
    // One queue entry at a time and none after the start, so OnStart runs once in a component's
    // life.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
}

void WorldState::RunPendingStarts() {
    // Components queued by an OnStart start in this same pass.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the check below; otherwise a component disabled at this moment could
            // never be queued again.
            c->startQueued_ = false;
            if (c->started_ || !c->enableSent_) continue;  // queued again when enabled
            c->started_ = true;
            InvokeHook(*c, &Component::OnStart, "OnStart");
        }
    }
}

void WorldState::SetActive(GameObject& o, bool active) {
    if (o.activeSelf_ == active) return;
    const bool was = o.ActiveInHierarchy();
    o.activeSelf_ = active;
    const bool now = o.ActiveInHierarchy();
    // Hooks follow the effective state. Under an inactive parent only the object's own flag
    // changes, and the hooks come when the parent is activated.
    if (was != now) PropagateActive(o, now);
}

void WorldState::PropagateActive(GameObject& o, bool active) {
    // By index with the size read each time, since a hook may attach components to this object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (active) {
            // An object activated during a build must not create its components early; those
            // already created wake at once.
            if (buildDepth_ > 0 && !c.created_) {
                buildQueue_.emplace_back(&c);
            } else {
                Wake(c);
            }
        } else {
            Unwake(c);
            StopRoutines(c, nullptr, false, true);
        }
    }
    // Copy: a hook may re-parent children while we walk them.
    std::vector<Transform*> children = o.GetTransform().Children();
    for (Transform* child : children) {
        GameObject& co = child->Object();
        // A child switched off by its own flag was inactive before and stays so, and its subtree
        // is skipped with it.
        if (co.activeSelf_ && co.Alive()) PropagateActive(co, active);
    }
}

void WorldState::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Before creation, or while the object is inactive, the flag alone is enough: Wake reads it on
    // activation.
    if (!c.created_ || !c.Object().ActiveInHierarchy()) return;
    if (enabled) {
        Wake(c);
    } else {
        Unwake(c);
    }
}

// Marks and queues; a repeated request is ignored. The object stays usable until FlushDestroys.
void WorldState::RequestDestroy(GameObject& o) {
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    pendingObjectDestroys_.emplace_back(&o);
}

void WorldState::RequestDestroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    pendingComponentDestroys_.emplace_back(&c);
}

namespace {

void CollectSubtree(GameObject& o, std::vector<GameObject*>& out, std::unordered_set<GameObject*>& seen) {
    // Lists a parent before its children and each object once, even when both a parent and its
    // child were queued.
    if (!seen.insert(&o).second) return;
    out.push_back(&o);
    for (Transform* child : o.GetTransform().Children())
        CollectSubtree(child->Object(), out, seen);
}

}  // namespace

// Must not run during a ForEachRunning pass: it erases from the run lists that the pass indexes
// and frees the components they point to.
void WorldState::FlushDestroys() {
    bool removedObjects = false;
    // OnDisable/OnDestroy may ask for more destroys; they are carried out too.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(pendingComponentDestroys_);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c || c->Object().destroyPending_) continue;  // goes with its object
            Unwake(*c);
            if (c->created_) InvokeHook(*c, &Component::OnDestroy, "OnDestroy");
            StopRoutines(*c, nullptr, true, true);
            c->EndLifetime();
            GameObject& owner = c->Object();
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            owner.ForgetLookups();
            // Run entries are raw pointers, so they go before the component is freed by the erase
            // below.
            for (RunList& run : runLists_)
                std::erase_if(run.entries, [c](const RunEntry& e) { return e.component == c; });
            if (it != list.end()) list.erase(it);
            owner.ForgetLookups();  // a destructor may have asked in between
        }

        std::vector<Ref<GameObject>> objs;
        objs.swap(pendingObjectDestroys_);
        std::vector<GameObject*> doomed;
        std::unordered_set<GameObject*> seen;
        for (auto& ref : objs) {
            if (GameObject* o = ref.Get()) CollectSubtree(*o, doomed, seen);
        }
        if (doomed.empty()) continue;
        // Marks the children too, so a Destroy call on any of them from the hooks below is not
        // queued again.
        for (GameObject* o : doomed)
            o->destroyPending_ = true;
        // Final hooks run for the whole doomed set before any of these objects ends its lifetime,
        // so a hook can still reach its parent or children. Within one object, all OnDisable calls
        // come before the first OnDestroy.
        for (GameObject* o : doomed) {
            for (size_t i = 0; i < o->components_.size(); ++i)
                Unwake(*o->components_[i]);
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.created_ && c.Alive()) {
                    c.created_ = false;  // OnDestroy once
                    InvokeHook(c, &Component::OnDestroy, "OnDestroy");
                }
            }
        }
        for (GameObject* o : doomed) {
            for (auto& c : o->components_) {
                StopRoutines(*c, nullptr, true, true);
                c->EndLifetime();
            }
            Transform& t = o->GetTransform();
            // Only the top of a doomed subtree has to leave a surviving parent's list; links
            // inside the set go away together.
            if (Transform* parent = t.parent_; parent && !seen.count(&parent->Object())) {
                auto& siblings = parent->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
            }
            o->EndLifetime();
        }
        removedObjects = true;
    }
    // Component removals have already cleaned their own lists; the sweep below is for whole
    // objects.
    if (!removedObjects) return;
    const auto dead = [](GameObject* o) { return !o->Alive(); };
    view.erase(std::remove_if(view.begin(), view.end(), dead), view.end());
    for (TagList& l : tags_)
        std::erase_if(l.objects, dead);
    for (RunList& run : runLists_)
        std::erase_if(run.entries, [](const RunEntry& e) { return !e.object->Alive(); });
    // Freed last, after every hook of the flush has run.
    std::vector<std::unique_ptr<GameObject>> freed;
    // Stable, so the survivors stay in creation order. Only the owning pointers move, not the
    // objects.
    auto split =
        std::stable_partition(owned_.begin(), owned_.end(), [](const auto& o) { return o->Alive(); });
    std::move(split, owned_.end(), std::back_inserter(freed));
    owned_.erase(split, owned_.end());
    for (auto& o : freed)
        o->world_ = nullptr;
    CompactRoutines();
    freed.clear();
}

void WorldState::Clear() {
    // Drops an unfinished build, so its queued components are not woken into a world being
    // emptied.
    buildDepth_ = 0;
    buildQueue_.clear();
    for (GameObject* o : view) {
        // Requesting the roots is enough, since the flush collects their subtrees. Persistent
        // objects are not spared.
        if (!o->GetTransform().Parent()) RequestDestroy(*o);
    }
    FlushDestroys();
    pendingStarts_.clear();
    for (auto& s : slots_)
        s->dead = true;
    CompactRoutines();
}

void WorldState::ForEachRunning(StepHook which, void (Component::*hook)(), const char* what) {
    RunList& run = runLists_[size_t(which)];
    const auto bit = uint8_t(1u << uint8_t(which));
    // Erased before the index loop begins, when no position in it has to hold yet.
    if (run.prune) {
        run.prune = false;
        std::erase_if(run.entries,
                      [bit](const RunEntry& e) { return (e.component->emptyHooks_ & bit) != 0; });
    }
    // By index over the entries present now: hooks may create objects or add
    // components (they wait in addedInPass_); destroys wait for the end of the frame.
    ++passDepth_;
    const size_t count = run.entries.size();
    // Components are separate allocations that the physics step pushes out of
    // the cache between passes; each is asked for a few entries ahead.
    constexpr size_t kAhead = 4;
    const GameObject* object = nullptr;
    bool active = false;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const Component* next = run.entries[i + kAhead].component;
            __builtin_prefetch(next);             // its vtable pointer
            __builtin_prefetch(&next->enabled_);  // may sit on the next line
        }
        const RunEntry e = run.entries[i];
        // As the object's state was when the pass reached it: a hook that
        // deactivates its own object does not take the hook from its siblings.
        if (e.object != object) {
            // The list is sorted by object, so one walk up the hierarchy serves all components of
            // the same object.
            object = e.object;
            active = object->ActiveInHierarchy();
        }
        if (!active) continue;
        Component* c = e.component;
        // Read at each entry, unlike the object's state: a component disabled by an earlier hook
        // is skipped in this same pass.
        if (!c->enabled_ || !c->started_ || (c->emptyHooks_ & bit)) continue;
        // InvokeHook written out: this loop makes most of the frame's calls.
        try {
            (c->*hook)();
        } catch (...) {
            LogHookFailure(*c, what);
        }
    }
    // Only the outermost pass adds the waiting components, when no loop is indexing the lists.
    // They get their first step hook in a later pass.
    if (--passDepth_ == 0 && !addedInPass_.empty()) {
        std::vector<Component*> added;
        added.swap(addedInPass_);
        for (Component* c : added)
            AddToRunLists(*c);
    }
}

void WorldState::FixedStepHooks() {
    ForEachRunning(StepHook::FixedStep, &Component::OnFixedStep, "OnFixedStep");
}
void WorldState::FrameHooks() {
    ForEachRunning(StepHook::Frame, &Component::OnFrame, "OnFrame");
}
void WorldState::LateFrameHooks() {
    ForEachRunning(StepHook::LateFrame, &Component::OnLateFrame, "OnLateFrame");
}

// ---- World -----------------------------------------------------------------

GameObject& World::Create(std::string name, Transform* parent) {
    return WorldState::Get().Create(std::move(name), parent);
}

const std::vector<GameObject*>& World::Objects() {
    return WorldState::Get().view;
}

GameObject* World::FindByName(std::string_view name) {
    for (GameObject* o : Objects()) {
        // The oldest active object with the name wins; inactive ones are passed over.
        if (o->Name() == name && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllByTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindAllByTag(tag, out);
    return out;
}

// Appends without clearing out, so a caller that reuses its buffer empties it first.
void World::FindAllByTag(std::string_view tag, std::vector<GameObject*>& out) {
    if (const std::vector<GameObject*>* tagged = WorldState::Get().Tagged(tag)) {
        for (GameObject* o : *tagged) {
            if (o->ActiveInHierarchy()) out.push_back(o);
        }
    }
}

GameObject* World::FindFirstByTag(std::string_view tag) {
    if (const std::vector<GameObject*>* tagged = WorldState::Get().Tagged(tag)) {
        for (GameObject* o : *tagged) {
            if (o->ActiveInHierarchy()) return o;
        }
    }
    return nullptr;
}

void World::BeginBuild() {
    WorldState::Get().BeginBuild();
}
void World::EndBuild() {
    WorldState::Get().EndBuild();
}
void World::FlushDestroys() {
    WorldState::Get().FlushDestroys();
}

// ---- GameObject ------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    // An object counts as active only if it and all its ancestors have their own flag on.
    for (const GameObject* o = this; o;
         o = o->transform_.Parent() ? &o->transform_.Parent()->Object() : nullptr) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    WorldState::Get().SetActive(*this, active);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // Moved between the lists while tag_ still holds the old name, which Retag needs to find the
    // list to leave.
    if (world_ && Alive()) world_->Retag(*this, tag);
    tag_ = std::move(tag);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    ForgetLookups();
    // Comes last because it may run OnCreate at once: by then the component knows its object and
    // lookups can find it.
    WorldState::Get().OnAttach(c);
    return c;
}

void GameObject::Send(std::string_view name, const MessageArg& arg) {
    if (!ActiveInHierarchy()) return;
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->Deliver(name, arg);
}

void GameObject::Broadcast(std::string_view name, const MessageArg& arg) {
    if (!ActiveInHierarchy()) return;
    Send(name, arg);
    // A copy, since a handler may re-parent children. Inactive children drop out at the top of
    // their own Broadcast.
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children)
        child->Object().Broadcast(name, arg);
}

void GameObject::SetPersistent() {
    // The flag lives on the root, so asking for one child keeps its whole tree. IsPersistent reads
    // the current root, and moving the object under another parent can change the answer.
    transform_.Root().Object().persistent_ = true;
}

bool GameObject::IsPersistent() const {
    const Transform* t = &transform_;
    while (t->Parent())
        t = t->Parent();
    return t->Object().persistent_;
}

void GameObject::Destroy() {
    WorldState::Get().RequestDestroy(*this);
}

// ---- Component -------------------------------------------------------------

Component::~Component() = default;

// Reached only when a subclass does not override the hook or calls this version. An override must
// therefore not call it, or the component is dropped from that step's list; the same holds for the
// two hooks below.
void Component::OnFixedStep() {
    WorldState::Get().NoteEmptyHook(*this, StepHook::FixedStep);
}
void Component::OnFrame() {
    WorldState::Get().NoteEmptyHook(*this, StepHook::Frame);
}
void Component::OnLateFrame() {
    WorldState::Get().NoteEmptyHook(*this, StepHook::LateFrame);
}

Transform& Component::GetTransform() const {
    // object_ is set in Attach, so a component's constructor cannot use this yet.
    return object_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    WorldState::Get().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->ActiveInHierarchy();
}

void Component::DestroySelf() {
    WorldState::Get().RequestDestroy(*this);
}

void Component::Send(std::string_view name, const MessageArg& arg) const {
    object_->Send(name, arg);
}

// Returns whether a handler of that name exists, even if it threw or refused the argument.
bool Component::Deliver(std::string_view name, const MessageArg& arg) {
    bool any = false;
    // By index: a handler may register further handlers.
    for (size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].name != name) continue;
        any = true;
        // Copied, because a handler that registers another may move the list while this one is
        // still running.
        auto call = handlers_[i].call;
        bool ok = false;
        try {
            ok = call(arg);
        } catch (const std::exception& e) {
            runtime::LogError("{}: message \"{}\": {}", object_->Name(), name, e.what());
            // A handler that threw did take the argument, so the warning below is not added to the
            // error.
            ok = true;
        }
        if (!ok)
            runtime::LogWarn("{}: message \"{}\" carries an argument its handler does not take",
                             object_->Name(), name);
    }
    return any;
}

}  // namespace arpg::engine
