#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace bi {

namespace {
float wrap_degrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    return d >= 360.f ? 0.f : d;  // a tiny negative angle rounds up to 360
}
}  // namespace

glm::quat euler_degrees(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 to_euler_degrees(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    // x from its sine and cosine keeps its precision near +-90, where asin loses it. Only where
    // cos x is too small to carry y and z apart (gimbal lock) is z set to 0 and y takes both.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];
    const float cx = std::hypot(m[0][1], m[1][1]);
    const float x = std::atan2(sx, cx);
    float y, z;
    if (cx > 1e-3f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
            wrap_degrees(glm::degrees(z))};
}

glm::quat look_rotation(const glm::vec3& direction, const glm::vec3& up) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return {1, 0, 0, 0};
    const glm::vec3 f = direction / len;
    // An up along the direction (or none at all) cannot orient the turn about it: pick another.
    const float up_len = glm::length(up);
    glm::vec3 u = up_len > 1e-6f ? up / up_len : f;
    if (std::abs(glm::dot(u, f)) > 0.9999f)
        u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 r = glm::normalize(glm::cross(u, f));
    const glm::vec3 real_up = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, real_up, f)));
}

// Each part follows the same arithmetic as working it out from the parent chain on every read.
const Transform::WorldPose& Transform::refresh_world() const {
    // translate * rotate * scale without the two 4x4 products: the rotation's columns scaled,
    // the position as the last column.
    const glm::mat3 r = glm::mat3_cast(local_rotation_);
    const glm::mat4 local(glm::vec4(r[0] * local_scale_.x, 0), glm::vec4(r[1] * local_scale_.y, 0),
                          glm::vec4(r[2] * local_scale_.z, 0), glm::vec4(local_position_, 1));
    if (parent_) {
        const WorldPose& up = parent_->world();
        world_.matrix = up.matrix * local;
        world_.position = glm::vec3(up.matrix * glm::vec4(local_position_, 1));
        world_.rotation = glm::normalize(up.rotation * local_rotation_);
        world_.scale = up.scale * local_scale_;
    } else {
        world_ = {local, local_position_, local_rotation_, local_scale_};
    }
    world_stale_ = false;
    return world_;
}

glm::mat4 Transform::world_to_local() const {
    if (world_stale_ || inverse_stale_) {
        inverse_ = glm::inverse(local_to_world());
        inverse_stale_ = false;
    }
    return inverse_;
}

// A transform marked stale has every transform below it marked too, so the walk stops there.
void Transform::mark_world_stale() {
    world_stale_ = true;
    inverse_stale_ = true;
    ++world_version_;
    for (Transform* child : children_) child->world_changed();
}

void Transform::set_position(const glm::vec3& world) {
    set_local_position(parent_ ? glm::vec3(parent_->world_to_local() * glm::vec4(world, 1))
                               : world);
}

void Transform::set_rotation(const glm::quat& world) {
    local_rotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
    world_changed();
}

void Transform::look_at(const glm::vec3& world_target, const glm::vec3& up) {
    const glm::vec3 dir = world_target - position();
    if (glm::length(dir) > 1e-6f) set_rotation(look_rotation(dir, up));
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    return glm::vec3(local_to_world() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
    return glm::vec3(world_to_local() * glm::vec4(world, 1));
}

const std::vector<Transform*>& Transform::children() const {
    owner_.make_deferred_part();
    return children_;
}

void Transform::detach_from_parent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    world_changed();
}

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->is_child_of(*this))) return;  // would make a cycle
    const glm::vec3 world_pos = position();
    const glm::quat world_rot = rotation();
    const glm::vec3 world_scale = lossy_scale();
    if (parent) parent->owner_.make_deferred_part();
    detach_from_parent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    world_changed();
    if (keep_world_pose) {
        set_position(world_pos);
        set_rotation(world_rot);
        const glm::vec3 parent_scale = parent_ ? parent_->lossy_scale() : glm::vec3(1);
        set_local_scale(world_scale / glm::max(glm::abs(parent_scale), glm::vec3(1e-9f)) *
                        glm::sign(parent_scale));
    }
    owner_.on_parent_changed();
}

int Transform::sibling_index() const {
    if (!parent_) return owner_.root_index();
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::set_sibling_index(int index) {
    if (!parent_) return owner_.set_root_index(index);
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children()) {
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace bi
