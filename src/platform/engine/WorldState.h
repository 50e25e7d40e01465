#pragma once
// Internal to the engine: the state behind World, the hook calls of the frame
// loop and the routine scheduler. Not for use outside src/platform/engine.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routines.h"

namespace arpg::engine {

struct RoutineSlot {
    uint64_t id = 0;
    std::string name;
    Component* owner = nullptr;
    Routine::Handle handle;  // empty for schedules
    bool dead = false;
    bool running = false;
    // Schedules: call owner's handler `name` at `nextAt` (game time), then every `period`.
    bool schedule = false;
    double nextAt = 0.0;
    float period = 0.0f;
    int64_t stamp = 0;
};

// The hooks every running component gets each fixed step or frame.
enum class StepHook : uint8_t { FixedStep, Frame, LateFrame };
inline constexpr size_t kStepHooks = 3;

class WorldState {
public:
    // The current context's world.
    static WorldState& Get();
    WorldState() = default;
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    GameObject& Create(std::string name, Transform* parent);
    void OnAttach(Component& c);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void SetActive(GameObject& o, bool active);
    void SetEnabled(Component& c, bool enabled);
    void RequestDestroy(GameObject& o);
    void RequestDestroy(Component& c);
    void FlushDestroys();
    // The objects that carry `tag` (destroy-pending ones included), creation order; null for none.
    [[nodiscard]] const std::vector<GameObject*>* Tagged(std::string_view tag) const;
    // Moves an object of this world from its present tag's list to that of `tag`.
    void Retag(GameObject& o, std::string_view tag);
    // Destroys every object, persistent ones too, with their hooks, and ends
    // every routine: the world's part of the context's reset.
    void Clear();

    // The base version of a per-step hook ran: the component's class has none.
    void NoteEmptyHook(Component& c, StepHook hook);

    void RunPendingStarts();
    void FixedStepHooks();
    void FrameHooks();
    void LateFrameHooks();

    // Routines.
    RoutineHandle StartRoutine(Component& owner, std::string name, Routine routine);
    void AddSchedule(Component& owner, std::string name, float delay, float period);
    void StopRoutines(const Component& owner, const std::string* name, bool schedules, bool routines);
    void StopRoutine(const Component& owner, uint64_t id);
    [[nodiscard]] bool IsRunning(const Component& owner, std::string_view name, bool schedules) const;
    [[nodiscard]] bool IsRunning(uint64_t id) const;
    void RoutinePass();
    void FixedRoutinePass();
    void CompactRoutines();

    std::vector<GameObject*> view;  // creation order, alive objects only after a flush

private:
    void Wake(Component& c);
    void Unwake(Component& c);
    void QueueStart(Component& c);
    void PropagateActive(GameObject& o, bool active);
    void Resume(RoutineSlot& s);
    void ForEachRunning(StepHook which, void (Component::*hook)(), const char* what);
    void AddToRunLists(Component& c);

    // The objects of `view` by tag, each list in creation order as `view` is: every
    // AI searches by tag every frame.
    struct TagList {
        std::string tag;
        std::vector<GameObject*> objects;
    };
    std::vector<TagList>::iterator TagListOf(std::string_view tag);
    std::vector<TagList> tags_;

    // Per step hook, the components that may have one, ordered as the loop calls them
    // (objects in creation order, each object's components in order); a component whose
    // class turned out to have none is pruned before the next pass. The per-step passes
    // walk these instead of every component of every object.
    struct RunEntry {
        uint64_t objectSerial;
        GameObject* object;
        Component* component;
    };
    struct RunList {
        std::vector<RunEntry> entries;
        bool prune = false;
    };
    std::array<RunList, kStepHooks> runLists_;
    // Components added while a pass walks the lists join them when it ends (they start
    // at the next start point, so the pass would skip them anyway).
    std::vector<Component*> addedInPass_;
    int passDepth_ = 0;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<Ref<Component>> buildQueue_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    uint64_t nextRoutineId_ = 1;
    int buildDepth_ = 0;
};

// Calls one hook, logging (never passing on) what it throws: an exception in a
// component ends that call only, the frame goes on.
void InvokeHook(Component& c, void (Component::*hook)(), const char* what);

// The fixed-step accumulator of the loop, owned by Clock (reset with it).
double& FixedAccumulator();

}  // namespace arpg::engine
