/*
 * Keeps the enabled animators and legacy players in two lists and steps them once a frame,
 * animators first. Components enter and leave the lists through add and remove, and the lists hold
 * Refs, which turn empty when their object is destroyed and are swept out. install_anim must run
 * before animators are enabled, because an Animator that finds no system on being enabled does not
 * join one.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"

namespace bi {

namespace {

// A member already listed is not added again, so it cannot be advanced twice in a frame.
template <class T>
void join(std::vector<Ref<T>>& list, T& member) {
    if (std::find(list.begin(), list.end(), &member) == list.end()) list.emplace_back(&member);
}

template <class T>
void leave(std::vector<Ref<T>>& list, T& member) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r == &member; });
}

// A copy to walk: event receivers may enable or disable animators while it is walked.
template <class T, class F>
void each_live(std::vector<Ref<T>>& list, F&& advance) {
    // Changes made during the walk reach the list, not the snapshot: a member that joins meanwhile
    // is first advanced next frame, and one destroyed or disabled by an earlier receiver is caught
    // by the check just before its turn.
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    const std::vector<Ref<T>> snapshot = list;
    for (const Ref<T>& r : snapshot)
        if (T* member = r.get(); member && member->is_active_and_enabled()) advance(*member);
}

}  // namespace

void AnimationSystem::add(Animator& animator) {
    join(animators_, animator);
}
void AnimationSystem::remove(Animator& animator) {
    leave(animators_, animator);
}
void AnimationSystem::add(LegacyAnimation& player) {
    join(players_, player);
}
void AnimationSystem::remove(LegacyAnimation& player) {
    leave(players_, player);
}

// Animators on unscaled time keep moving at time scale 0; legacy players have no such choice and
// stop.
void AnimationSystem::after_frame_update(Engine& engine) {
    const Time& time = engine.time();
    each_live(animators_, [&](Animator& a) {
        a.advance(a.update_mode == AnimatorUpdateMode::unscaled_time ? time.unscaled_delta()
                                                                     : time.delta());
    });
    each_live(players_, [&](LegacyAnimation& p) { p.advance(time.delta()); });
}

AnimationSystem& install_anim(Engine& engine) {
    if (AnimationSystem* existing = engine.system<AnimationSystem>()) return *existing;
    engine.registry().add<Animator>("Animator");
    engine.registry().add<LegacyAnimation>("LegacyAnimation");
    // The content root is copied into the loader at installation. Paths are made relative to it
    // with forward slashes, and that name goes to the parser and into the reason given when a file
    // cannot be read.
    engine.assets().set_loader<AnimatorController>(
        [root = engine.assets().content_root()](
            const std::filesystem::path& file,
            std::string& why) -> std::shared_ptr<AnimatorController> {
            const std::string name = file.lexically_relative(root).generic_string();
            std::string text;
            if (!AssetCache::read_file(file, text)) {
                why = name + ": cannot be read";
                return nullptr;
            }
            return AnimatorController::parse(text, name, why);
        });
    // A controller file names no other asset: a scene's controllers load beside its other files.
    engine.assets().preload_files<AnimatorController>("templates/animators/", ".json");
    return engine.add_system<AnimationSystem>();
}

}  // namespace bi
