#pragma once
// Base of every component. The engine calls the hooks below; the game's components override
// those they need. Engine names are lower snake case so they never collide with the game's own
// upper camel case methods (several game components have an `OnStart` of their own).
//
// Lifecycle (see platform/README.md for the whole frame):
//   on_created     once, when the object is active in the hierarchy for the first time
//   on_enabled     each time enabled-and-active becomes true
//   on_play_begins once, before the first frame update, after the whole loaded scene exists
//   on_frame / on_late_frame / on_fixed_frame  while enabled and active, after play began
//   on_disabled    each time enabled-and-active becomes false
//   on_destroyed   once, when destroyed (only if it was created)

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bi {

class Collider;
class Engine;
class GameObject;
class Scene;
class Transform;
struct TypeInfo;

struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const { return live_; }

    // The registered type, or nullptr for a type that was never registered.
    const TypeInfo* type_info() const { return type_; }
    std::string type_name() const;

    // Timed sequences (see Sequence.h). A sequence started on an inactive object does not run.
    SequenceHandle start_sequence(Sequence sequence);
    SequenceHandle start_sequence(std::string_view registered_name);
    void stop_sequence(SequenceHandle handle);
    void stop_all_sequences();

    // Delayed calls of a registered method by name, in scaled seconds.
    void invoke(std::string_view method, float delay);
    void invoke_repeating(std::string_view method, float delay, float rate);
    void cancel_invoke(std::string_view method);
    void cancel_invoke();
    bool is_invoking(std::string_view method) const;

    virtual void on_created() {}
    virtual void on_enabled() {}
    virtual void on_play_begins() {}
    virtual void on_frame() {}
    virtual void on_late_frame() {}
    virtual void on_fixed_frame() {}
    virtual void on_disabled() {}
    virtual void on_destroyed() {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_leave(Collider&) {}
    virtual void on_application_pause(bool) {}
    virtual void on_application_focus(bool) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class DispatchList;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    int order_ = 0;        // execution order, copied from the type
    uint64_t serial_ = 0;  // creation order, breaks ties in the same execution order
    bool enabled_ = true;
    bool created_ = false;      // on_created ran
    bool destroyed_ = false;    // on_destroyed ran
    bool live_ = false;         // enabled and active in hierarchy, on_enabled ran
    bool play_began_ = false;   // on_play_begins ran
    bool play_queued_ = false;  // waiting for on_play_begins
    bool destroy_queued_ = false;
    bool scheduled_ = false;  // started a sequence or a delayed call: stopping it has work
    int frame_slot_ = -1, late_slot_ = -1, fixed_slot_ = -1;  // places in the dispatch lists
};

}  // namespace bi
