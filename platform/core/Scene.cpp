// The lifecycle rules, in one place:
// - an object is active in the hierarchy when it and every ancestor are active;
// - a component is created (on_created) the first time its object is active in the hierarchy,
//   and is live (enabled hooks, dispatch) while it is enabled and its object is active;
// - play begins once per component, before its first frame update, in execution order; a scene
//   built in one Build wakes only once every object and field of it exists, and every one of its
//   objects is active in the hierarchy before the first of them wakes, so that hooks find the
//   whole scene;
// - deactivating an object stops the sequences and delayed calls of its components;
// - destruction is deferred to the end of the frame (lookups skip what is pending); handles read
//   as empty afterwards.

#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/ScenePattern.h"

namespace bi {

namespace {
// Takes out the last element that `match` accepts. Searching from the back keeps bulk
// destruction (unloads, the closing game, which go newest first) linear instead of quadratic.
template <class V, class F>
typename V::value_type take_last(V& list, F&& match) {
    auto it = std::find_if(list.rbegin(), list.rend(), match);
    if (it == list.rend()) return {};
    typename V::value_type taken = std::move(*it);
    list.erase(std::next(it).base());
    return taken;
}

// Once every copy exists, so that references inside the copied set find theirs.
void copy_fields(const std::vector<std::pair<const Component*, Component*>>& pairs,
                 const CloneMap& map) {
    for (auto& [src, dst] : pairs) {
        const TypeInfo& t = *dst->type_info();
        t.fields.copy_all(t.owner_of(const_cast<Component*>(src)), t.owner_of(dst), map);
    }
}
}  // namespace

Scene::Scene(Engine& engine)
    : engine_(engine),
      scheduler_(engine.time(), engine.log()),
      frame_(&Component::on_frame, &Component::frame_slot_, "on_frame"),
      late_(&Component::on_late_frame, &Component::late_slot_, "on_late_frame"),
      fixed_(&Component::on_fixed_frame, &Component::fixed_slot_, "on_fixed_frame") {}

Scene::~Scene() {
    // The hooks of a closing game still run, so components can let go of what they hold.
    while (!roots_.empty()) destroy_now(*roots_.back());
}

Log& Scene::log() const {
    return engine_.log();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    adopt(std::move(object), parent);
    refresh_activation(ref);
    return ref;
}

void Scene::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& ref = *object;
    if (parent) parent->make_deferred_part();
    ref.serial_ = next_object_serial_++;
    if (build_depth_ > 0) {
        ref.in_build_ = true;
        build_list_.push_back(&ref);
    }
    objects_.push_back(std::move(object));
    if (parent) {
        ref.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&ref.transform_);
    } else {
        roots_.push_back(&ref);
    }
}

void Scene::refresh_activation(GameObject& o) {
    if (o.in_build_) return;
    const Transform* parent = o.transform_.parent();
    const bool parent_active = !parent || parent->game_object().active_in_hierarchy_;
    const bool now = o.active_self_ && parent_active;
    if (now == o.active_in_hierarchy_) return;
    o.active_in_hierarchy_ = now;
    if (now) {
        wake_components(o);
    } else {
        // Hooks may add components; walk by index over what exists now.
        for (size_t i = 0; i < o.components_.size() && !o.active_in_hierarchy_; ++i) {
            Component& c = *o.components_[i];
            update_live(c);
            stop_scheduled(c);
        }
    }
    refresh_children(o);
}

void Scene::refresh_children(GameObject& o) {
    // An object with a part still to make is inactive: nothing below it changes.
    const std::vector<Transform*> children = o.transform_.children_;
    for (Transform* child : children) refresh_activation(child->game_object());
}

void Scene::wake_components(GameObject& o) {
    // Hooks may add components or deactivate the object; walk by index over what exists now.
    for (size_t i = 0; i < o.components_.size() && o.active_in_hierarchy_; ++i)
        wake(*o.components_[i]);
}

void Scene::wake(Component& c) {
    if (c.destroy_queued_) return;
    if (!c.created_) {
        c.created_ = true;
        guarded(log(), &c, "on_created", [&] { c.on_created(); });
    }
    update_live(c);
}

void Scene::update_live(Component& c) {
    const bool want =
        c.enabled_ && c.created_ && !c.destroy_queued_ && c.owner_->active_in_hierarchy_;
    if (want == c.live_) return;
    c.live_ = want;
    if (want) {
        guarded(log(), &c, "on_enabled", [&] { c.on_enabled(); });
        if (!c.live_) return;
        if (!c.play_began_) {
            if (!c.play_queued_) {
                c.play_queued_ = true;
                pending_play_.push_back(Ref<Component>(&c));
            }
            return;
        }
        enter_dispatch(c);
    } else {
        frame_.remove(c);
        late_.remove(c);
        fixed_.remove(c);
        guarded(log(), &c, "on_disabled", [&] { c.on_disabled(); });
    }
}

void Scene::enter_dispatch(Component& c) {
    const TypeInfo* t = c.type_;
    if (!t || t->has_frame) frame_.add(c);
    if (!t || t->has_late_frame) late_.add(c);
    if (!t || t->has_fixed_frame) fixed_.add(c);
}

void Scene::component_attached(Component& c) {
    c.serial_ = next_serial_++;
    if (c.owner_->active_in_hierarchy_) wake(c);
}

void Scene::run_play_begins() {
    // Components that appear during a play-begins pass get theirs in the same frame.
    for (int pass = 0; pass < 8 && !pending_play_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        batch.swap(pending_play_);
        std::stable_sort(
            batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
                const Component* x = a.get();
                const Component* y = b.get();
                if (!x || !y) return bool(x) && !y;
                return x->order_ != y->order_ ? x->order_ < y->order_ : x->serial_ < y->serial_;
            });
        for (const auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->play_queued_ = false;
            if (!c->live_ || c->play_began_)
                continue;  // disabled meanwhile: queued again when enabled
            c->play_began_ = true;
            guarded(log(), c, "on_play_begins", [&] { c->on_play_begins(); });
            if (c->live_) enter_dispatch(*c);
        }
    }
}

Scene::Build::Build(Scene& scene) : scene_(scene), first_(scene.build_list_.size()) {
    ++scene_.build_depth_;
}

void Scene::Build::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    auto& list = scene_.build_list_;
    for (size_t i = first_; i < list.size(); ++i) list[i]->mark_dead();
    for (size_t i = first_; i < list.size(); ++i) {
        GameObject* o = list[i];
        // Objects from outside that were moved under this one go back to the top.
        const std::vector<Transform*> children = o->transform_.children_;
        for (Transform* child : children)
            if (child->game_object().alive()) child->set_parent(nullptr);
        scene_.forget_deferred_part(*o);
        o->transform_.detach_from_parent();
    }
    std::erase_if(scene_.roots_, [](const GameObject* o) { return !o->alive(); });
    std::erase_if(scene_.objects_, [](const auto& o) { return !o->alive(); });
    list.resize(first_);
}

Scene::Build::~Build() {
    if (--scene_.build_depth_ > 0) return;
    std::vector<GameObject*> built;
    built.swap(scene_.build_list_);
    for (GameObject* o : built) o->in_build_ = false;
    // First the whole scene takes its place, without hooks, so that on_created finds every object
    // of it; then the components wake in creation order (parents before their children). Objects
    // from outside that were moved under built ones catch up through refresh_children.
    for (GameObject* o : built) {
        bool active = true;
        for (const Transform* t = &o->transform_; t && active; t = t->parent())
            active = t->game_object().active_self_;
        o->active_in_hierarchy_ = active;
    }
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    for (const auto& r : refs) {
        if (GameObject* o = r.get()) scene_.wake_components(*o);
        if (GameObject* o = r.get()) scene_.refresh_children(*o);
    }
}

GameObject& Scene::copy_object(const GameObject& src, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, src.name_);
    GameObject& copy = *object;
    adopt(std::move(object), parent);
    copy.tag_ = src.tag_;
    copy.layer_ = src.layer_;
    copy.active_self_ = src.active_self_;
    copy.transform_.local_position_ = src.transform_.local_position_;
    copy.transform_.local_rotation_ = src.transform_.local_rotation_;
    copy.transform_.local_scale_ = src.transform_.local_scale_;
    copy.transform_.children_.reserve(src.transform_.children_.size());
    copy.components_.reserve(src.components_.size());
    return copy;
}

Component& Scene::copy_component(const Component& src, GameObject& to) {
    auto made = src.type_->create();
    made->enabled_ = src.enabled_;
    Component& added = *made;
    to.attach(std::move(made), src.type_);
    return added;
}

GameObject& Scene::clone_tree(const GameObject& src, GameObject* parent, CloneMap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
    src.make_deferred_part();
    // Taken first: the copy may be going under `src` itself.
    const std::vector<Transform*> children = src.transform_.children_;
    GameObject& copy = copy_object(src, parent);
    map.add(src, copy);
    for (const auto& c : src.components_) {
        if (c->destroy_queued_) continue;
        if (!c->type_ || !c->type_->create) {
            log().error("Cannot copy " + c->type_name() + " of '" + src.path() +
                        "': the type is not registered");
            continue;
        }
        Component& added = copy_component(*c, copy);
        map.add(*c, added);
        pairs.emplace_back(c.get(), &added);
    }
    for (const Transform* child : children) clone_tree(child->game_object(), &copy, map, pairs);
    return copy;
}

std::vector<const Component*> Scene::components_in_made_order() const {
    std::vector<const Component*> out;
    for (const auto& o : objects_)
        for (const auto& c : o->components_) out.push_back(c.get());
    std::sort(out.begin(), out.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    return out;
}

void Scene::copy_objects_of(const std::shared_ptr<const ScenePattern>& pattern) {
    Build build(*this);
    const auto& objects = pattern->scene_.objects_;
    const auto& made_order = pattern->made_order_;
    // The copies take the pattern's orders of creation; the parts left for later keep their room.
    const uint64_t first_object = next_object_serial_, first_component = next_serial_;
    CloneMap map;
    map.reserve(objects.size() + made_order.size());
    std::vector<GameObject*> shells;
    // A parent is always made before its children, so it has its copy by the time they come.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (pattern->object_part_[i] >= 0) continue;
        const GameObject& src = *objects[i];
        const Transform* parent = src.transform_.parent_;
        GameObject& copy = copy_object(src, parent ? map.find(&parent->game_object()) : nullptr);
        copy.serial_ = first_object + i;
        map.add(src, copy);
        if (const int part = pattern->shell_part_[i]; part >= 0) {
            copy.deferred_ = std::make_unique<DeferredPart>(
                DeferredPart{pattern, size_t(part), first_object, first_component, {}});
            deferred_objects_ += pattern->parts_[size_t(part)].objects.size();
            shells.push_back(&copy);
        }
    }
    std::vector<std::pair<const Component*, Component*>> pairs;
    pairs.reserve(made_order.size());
    for (size_t k = 0; k < made_order.size(); ++k) {
        if (pattern->component_part_[k] >= 0) continue;
        const Component& src = *made_order[k];
        Component& added = copy_component(src, *map.find(&src.game_object()));
        added.serial_ = first_component + k;
        map.add(src, added);
        pairs.emplace_back(&src, &added);
    }
    copy_fields(pairs, map);
    // What the parts left for later refer to outside themselves, as copied now.
    for (GameObject* shell : shells) {
        DeferredPart& d = *shell->deferred_;
        for (const Trackable* t : pattern->parts_[d.part].outward) {
            const auto* o = dynamic_cast<const GameObject*>(t);
            Trackable* copy = o ? static_cast<Trackable*>(map.find(o))
                                : map.find(static_cast<const Component*>(t));
            d.outward.emplace_back(copy);
        }
    }
    next_object_serial_ = first_object + objects.size();
    next_serial_ = first_component + made_order.size();
}

void Scene::make_deferred_part(GameObject& shell) {
    const std::unique_ptr<DeferredPart> d = std::move(shell.deferred_);
    const ScenePattern& pattern = *d->pattern;
    const ScenePattern::Part& part = pattern.parts_[d->part];
    deferred_objects_ -= part.objects.size();
    Build build(*this);
    CloneMap map;
    map.set_every_source_mapped();
    map.reserve(part.objects.size() + part.components.size() + part.outward.size() + 1);
    map.add(*part.shell, shell);
    for (size_t i = 0; i < part.outward.size(); ++i) {
        if (Trackable* copy = d->outward[i].get())
            map.add(*part.outward[i], *copy);
        else
            map.add_gone(*part.outward[i]);
    }
    const auto& objects = pattern.scene_.objects_;
    const size_t made_before = objects_.size();
    for (size_t i : part.objects) {
        const GameObject& src = *objects[i];
        GameObject& copy = copy_object(src, map.find(&src.transform_.parent_->game_object()));
        copy.serial_ = d->first_object_serial + i;
        map.add(src, copy);
    }
    std::vector<std::pair<const Component*, Component*>> pairs;
    pairs.reserve(part.components.size());
    for (size_t k : part.components) {
        const Component& src = *pattern.made_order_[k];
        Component& added = copy_component(src, *map.find(&src.game_object()));
        added.serial_ = d->first_component_serial + k;
        map.add(src, added);
        pairs.emplace_back(&src, &added);
    }
    copy_fields(pairs, map);
    // Among the others in their order of creation, as a full copy would have them.
    std::inplace_merge(objects_.begin(), objects_.begin() + long(made_before), objects_.end(),
                       [](const auto& a, const auto& b) { return a->serial_ < b->serial_; });
}

void Scene::forget_deferred_part(GameObject& shell) {
    if (!shell.deferred_) return;
    deferred_objects_ -= shell.deferred_->pattern->parts_[shell.deferred_->part].objects.size();
    shell.deferred_.reset();
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    Build build(*this);
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& copy = clone_tree(original, parent, map, pairs);
    copy_fields(pairs, map);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    Build build(*this);
    GameObject& copy = instantiate(original, parent);
    copy.transform().set_position(position);
    copy.transform().set_rotation(rotation);
    return copy;
}

void Scene::mark_destroy(GameObject& o) {
    o.destroy_queued_ = true;
    for (auto& c : o.components_) c->destroy_queued_ = true;
    for (Transform* child : o.transform_.children_) mark_destroy(child->game_object());
}

void Scene::destroy(GameObject& object, float delay) {
    if (object.destroy_queued_) return;
    if (delay > 0) {
        timed_destroys_.push_back({Ref<GameObject>(&object), engine_.time().time() + delay});
        return;
    }
    object.destroy_queued_ = true;
    destroy_queue_.push_back(Ref<GameObject>(&object));
}

void Scene::destroy(Component& component) {
    if (component.destroy_queued_) return;
    component.destroy_queued_ = true;
    component_destroy_queue_.push_back(Ref<Component>(&component));
}

void Scene::destroy_now(GameObject& o) {
    if (!o.alive()) return;
    // Disable the subtree first (stops its sequences), then the destroyed hooks, then free it.
    o.active_self_ = false;
    refresh_activation(o);
    mark_destroy(o);
    // The destroyed hooks may destroy parts of the subtree or add components to it.
    std::vector<Ref<GameObject>> subtree{Ref<GameObject>(&o)};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children_)
            subtree.emplace_back(&child->game_object());
    for (const auto& r : subtree)
        for (size_t i = 0; r && i < r->components_.size(); ++i) end_component(*r->components_[i]);
    if (!subtree.front()) return;  // a hook destroyed it already
    o.transform_.detach_from_parent();
    take_last(roots_, [&](const GameObject* r) { return r == &o; });
    release(o);
}

void Scene::end_component(Component& c) {
    if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        guarded(log(), &c, "on_destroyed", [&] { c.on_destroyed(); });
    }
    stop_scheduled(c);
}

void Scene::stop_scheduled(Component& c) {
    if (!c.scheduled_) return;
    scheduler_.stop_all(c);
    scheduler_.cancel(c, {});
}

void Scene::release(GameObject& o) {
    size_t count = 0;
    mark_released(o, count);
    // The marked objects leave the list in one pass over the end of it that holds them all: the
    // end itself for a tree made last, just past the new scene's objects for an unload.
    auto first = objects_.end();
    for (size_t left = count; left && first != objects_.begin();)
        if (!(*--first)->alive()) --left;
    std::vector<std::unique_ptr<GameObject>> dying;
    dying.reserve(count);
    auto kept = first;
    for (auto it = first; it != objects_.end(); ++it) {
        if ((*it)->alive())
            *kept++ = std::move(*it);
        else
            dying.push_back(std::move(*it));
    }
    objects_.erase(kept, objects_.end());
}  // freed here, once the list no longer names them

void Scene::mark_released(GameObject& o, size_t& count) {
    for (Transform* child : o.transform_.children_) mark_released(child->game_object(), count);
    forget_deferred_part(o);
    if (o.in_build_) std::erase(build_list_, &o);
    for (auto& c : o.components_) c->mark_dead();
    o.mark_dead();
    ++count;
}

void Scene::destroy_component_now(Component& c) {
    c.destroy_queued_ = true;
    update_live(c);
    end_component(c);
    c.mark_dead();
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        list.erase(it);
    }
}

void Scene::flush_destroys() {
    const double now = engine_.time().time();
    for (auto& t : timed_destroys_)
        if (t.object && t.at <= now + Time::schedule_tolerance)
            destroy_queue_.push_back(t.object), t.object.reset();
    std::erase_if(timed_destroys_, [](const TimedDestroy& t) { return !t.object; });

    // Hooks of the dying may destroy more; keep going until the queues are empty.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(component_destroy_queue_);
        for (auto& r : components)
            if (Component* c = r.get()) destroy_component_now(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroy_queue_);
        for (auto& r : objects)
            if (GameObject* o = r.get()) destroy_now(*o);
    }
}

void Scene::unload_not_kept() {
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* r : roots_)
        if (!r->kept_ && !r->in_build_) doomed.emplace_back(r);
    for (auto r = doomed.rbegin(); r != doomed.rend(); ++r)
        if (GameObject* o = r->get()) destroy_now(*o);
}

namespace {
// What every lookup by name, path or tag may return.
bool findable(const GameObject& o) {
    return o.active_in_hierarchy() && !o.destroy_pending();
}
}  // namespace

GameObject* Scene::find(std::string_view name_or_path) const {
    const size_t slash = name_or_path.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (findable(*o) && o->name_ == name_or_path) return o.get();
        return nullptr;
    }
    const std::string_view root_name = name_or_path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name_ != root_name) continue;
        Transform* t = r->transform_.find(name_or_path.substr(slash + 1));
        if (t && findable(t->game_object())) return &t->game_object();
    }
    return nullptr;
}

GameObject* Scene::object_at(std::string_view path) const {
    const size_t slash = path.find('/');
    for (GameObject* r : roots_) {
        if (r->name_ != path.substr(0, slash)) continue;
        Transform* t = slash == std::string_view::npos ? &r->transform_
                                                       : r->transform_.find(path.substr(slash + 1));
        if (t && !t->game_object().destroy_pending()) return &t->game_object();
    }
    return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (findable(*o) && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (findable(*o) && o->tag_ == tag) out.push_back(o.get());
    return out;
}

template <class F>
void Scene::for_each_live(F&& f) {
    std::vector<Ref<Component>> live;
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (c->live_) live.emplace_back(c.get());
    for (auto& r : live)
        if (Component* c = r.get()) f(*c);
}

void Scene::broadcast_pause(bool paused) {
    for_each_live([&](Component& c) {
        guarded(log(), &c, "on_application_pause", [&] { c.on_application_pause(paused); });
    });
}

void Scene::broadcast_focus(bool focused) {
    for_each_live([&](Component& c) {
        guarded(log(), &c, "on_application_focus", [&] { c.on_application_focus(focused); });
    });
}

}  // namespace bi
