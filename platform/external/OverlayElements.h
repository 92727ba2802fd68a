#pragma once
// Interface elements the stand-ins build in code for what they show over the game (the test ad,
// the review dialog): a rectangle under a parent, and a centred label on an element.

#include <string>

#include <glm/glm.hpp>

namespace bi {

class Engine;
class GameObject;
class Text;

// The stand-ins' canvases over the game's (whose sort orders stay below 1000): the banner and the
// audio logo over every screen, a dialog over them (as the system's dialogs cover an app's own
// views), and a fullscreen ad over everything.
inline constexpr int banner_sort_order = 29000;
inline constexpr int audio_logo_sort_order = banner_sort_order;
inline constexpr int dialog_sort_order = 29500;
inline constexpr int fullscreen_ad_sort_order = 30000;

GameObject& overlay_element(Engine& engine, const char* name, GameObject& parent,
                            glm::vec2 anchor_min, glm::vec2 anchor_max,
                            glm::vec2 size_delta = {0, 0}, glm::vec2 position = {0, 0});
Text& overlay_label(GameObject& element, const std::string& text, int size, bool bold = false);

}  // namespace bi
