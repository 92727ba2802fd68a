#pragma once
// The world of objects: ownership, activation and the lifecycle hooks, per-frame dispatch,
// deferred destruction, cloning, and lookups by name, path and tag.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DispatchList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"

namespace bi {

class CloneMap;
class Engine;
class ScenePattern;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    Scheduler& scheduler() { return scheduler_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Copies `original` with its children and components; references inside the copied tree lead
    // to the copies. The copy keeps the original's local pose under `parent`.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    // Copies every object of `pattern` as new roots here, in the order they were made there:
    // components keep their order of creation too, which settles who goes first among equals.
    // References between them lead to the copies.
    void copy_objects_of(const std::shared_ptr<const ScenePattern>& pattern);

    // Destruction happens at the end of the frame (or `delay` scaled seconds later); handles
    // read as empty from then on.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component);
    void destroy_now(GameObject& object);

    // Active objects only, like every lookup by name: a name, or a path from a root ("A/B/C").
    GameObject* find(std::string_view name_or_path) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // The object at a path from a root ("A" or "A/B/C"), shown or not (not one waiting to be
    // destroyed): for tools and tests that look at hidden parts of a scene.
    GameObject* object_at(std::string_view path) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t object_count() const { return objects_.size() + deferred_objects_; }
    // Of those, the ones made so far: the inactive parts of a copied pattern wait to be looked
    // into (see ScenePattern).
    size_t made_object_count() const { return objects_.size(); }

    // Objects created while a Build is open wake together when the last Build closes, so every
    // field and reference is in place before any on_created runs. `cancel` discards them
    // without calling any hook.
    class Build {
    public:
        explicit Build(Scene& scene);
        ~Build();
        void cancel();
        Build(const Build&) = delete;
        Build& operator=(const Build&) = delete;

    private:
        Scene& scene_;
        size_t first_;
        bool cancelled_ = false;
    };

    // Frame stages, called by the engine.
    void run_play_begins();
    void dispatch_fixed_frame() { fixed_.dispatch(log()); }
    void dispatch_frame() { frame_.dispatch(log()); }
    void dispatch_late_frame() { late_.dispatch(log()); }
    void flush_destroys();
    // Destroys every object that is neither kept nor part of an open build.
    void unload_not_kept();
    void broadcast_pause(bool paused);
    void broadcast_focus(bool focused);

    size_t frame_dispatch_size() const { return frame_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class ScenePattern;

    Log& log() const;
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    void refresh_activation(GameObject& object);
    void refresh_children(GameObject& object);
    void wake_components(GameObject& object);
    void wake(Component& c);
    void update_live(Component& c);
    void enter_dispatch(Component& c);
    void component_attached(Component& c);
    void mark_destroy(GameObject& object);
    void destroy_component_now(Component& c);
    void end_component(Component& c);   // on_destroyed once, then its sequences and calls stop
    void stop_scheduled(Component& c);  // its sequences and delayed calls
    void release(GameObject& object);   // deletes a detached subtree, no hooks
    void mark_released(GameObject& object, size_t& count);
    GameObject& clone_tree(const GameObject& src, GameObject* parent, CloneMap& map,
                           std::vector<std::pair<const Component*, Component*>>& pairs);
    // A new object with `src`'s name, tag, layer, activation and local pose.
    GameObject& copy_object(const GameObject& src, GameObject* parent);
    std::vector<const Component*> components_in_made_order() const;
    Component& copy_component(const Component& src, GameObject& to);
    void make_deferred_part(GameObject& shell);
    void forget_deferred_part(GameObject& shell);
    template <class F>
    void for_each_live(F&& f);

    Engine& engine_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    DispatchList frame_, late_, fixed_;
    std::vector<Ref<Component>> pending_play_;
    std::vector<Ref<GameObject>> destroy_queue_;
    std::vector<Ref<Component>> component_destroy_queue_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> timed_destroys_;
    int build_depth_ = 0;
    std::vector<GameObject*> build_list_;
    uint64_t next_serial_ = 1;
    uint64_t next_object_serial_ = 1;
    size_t deferred_objects_ = 0;  // in the parts of copied patterns not made yet
};

}  // namespace bi
