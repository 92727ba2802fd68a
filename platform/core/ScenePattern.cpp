/*
 * Works out which stretches of a pattern a copy may leave for later. seal fixes the order of the
 * components, then find_parts groups what lies under each topmost inactive object, probes every
 * component for what it refers to, and drops the groups that something outside refers into. The
 * rest goes into parts_ and three tables indexed by place in the order of creation, so the pattern
 * must not change once sealed, and seal runs once because parts_ is only added to.
 */
#include "platform/core/ScenePattern.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/CloneMap.h"
#include "platform/core/ComponentRegistry.h"

namespace bi {

void ScenePattern::seal() {
    made_order_ = scene_.components_in_made_order();
    find_parts();
}

void ScenePattern::find_parts() {
    const auto& objects = scene_.objects_;
    std::unordered_map<const Trackable*, size_t> object_place, component_place;
    for (size_t i = 0; i < objects.size(); ++i) object_place[objects[i].get()] = i;
    for (size_t k = 0; k < made_order_.size(); ++k) component_place[made_order_[k]] = k;

    // The topmost inactive objects are the shells; a parent comes before its children.
    std::vector<int> part(objects.size(), -1), below(objects.size(), -1);
    std::vector<Part> found;
    // `part` says which group the object itself waits in, `below` which group its components and
    // children fall into. With A inactive, B under A, and C inactive under B: A gets part -1 and
    // below 0, while B and C get 0 for both, so C opens no group of its own.
    for (size_t i = 0; i < objects.size(); ++i) {
        const Transform* parent = objects[i]->transform().parent();
        const int inherited = parent ? below[object_place.at(&parent->game_object())] : -1;
        if (inherited >= 0) {
            part[i] = below[i] = inherited;
        } else if (!objects[i]->active_self()) {
            below[i] = int(found.size());
            found.push_back({objects[i].get(), {}, {}, {}});
        }
    }
    // Taken from `below`, not `part`: a shell is copied at once, but its own components wait with
    // its group.
    std::vector<int> component_part(made_order_.size(), -1);
    for (size_t k = 0; k < made_order_.size(); ++k)
        component_part[k] = below[object_place.at(&made_order_[k]->game_object())];
    const auto part_of = [&](const Trackable* t) {
        if (auto o = object_place.find(t); o != object_place.end()) return part[o->second];
        return component_part[component_place.at(t)];
    };

    // What each component refers to: its fields copied once into a scratch component, with the
    // clone map noting every object and component it is asked for.
    std::vector<std::vector<const Trackable*>> asked(made_order_.size());
    for (size_t k = 0; k < made_order_.size(); ++k) {
        const Component& c = *made_order_[k];
        const TypeInfo& type = *c.type_info();
        CloneMap probe;
        probe.note_lookups(&asked[k]);
        auto scratch = type.create();
        type.fields.copy_all(type.owner_of(const_cast<Component*>(&c)),
                             type.owner_of(scratch.get()), probe);
    }
    // A part that anything outside it refers into is copied at once.
    std::vector<bool> at_once(found.size(), false);
    // A reference from one group into another counts as outside too: if group 0 refers into group
    // 1, only group 1 must be copied at once.
    for (size_t k = 0; k < made_order_.size(); ++k)
        for (const Trackable* t : asked[k])
            if (const int p = part_of(t); p >= 0 && p != component_part[k])
                at_once[size_t(p)] = true;

    // Closes the gaps left by dropped groups: of three with the middle one copied at once, `kept`
    // reads 0, -1, 1.
    std::vector<int> kept(found.size(), -1);
    for (size_t p = 0; p < found.size(); ++p)
        if (!at_once[p]) {
            kept[p] = int(parts_.size());
            parts_.push_back(std::move(found[p]));
        }
    const auto renumber = [&](int p) { return p >= 0 ? kept[size_t(p)] : -1; };
    object_part_.assign(objects.size(), -1);
    shell_part_.assign(objects.size(), -1);
    component_part_.assign(made_order_.size(), -1);
    for (size_t i = 0; i < objects.size(); ++i) {
        object_part_[i] = renumber(part[i]);
        if (object_part_[i] >= 0) parts_[size_t(object_part_[i])].objects.push_back(i);
        if (below[i] >= 0 && part[i] < 0) shell_part_[i] = renumber(below[i]);
    }
    for (size_t k = 0; k < made_order_.size(); ++k) {
        component_part_[k] = renumber(component_part[k]);
        if (component_part_[k] < 0) continue;
        Part& p = parts_[size_t(component_part_[k])];
        p.components.push_back(k);
        // A target in another group has already forced that group to be copied at once, so
        // whatever lands in `outward` exists before the part is made. The part's own shell can be
        // listed as well, since it is not among the part's objects.
        for (const Trackable* t : asked[k])
            if (renumber(part_of(t)) != component_part_[k] &&
                std::find(p.outward.begin(), p.outward.end(), t) == p.outward.end())
                p.outward.push_back(t);
    }
}

}  // namespace bi
