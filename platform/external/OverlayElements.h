#pragma once
// Interface elements the stand-ins build in code for what they show over the game (the test ad,
// the review dialog): a rectangle under a parent, and a centred label on an element.

#include <string>

#include <glm/glm.hpp>

namespace bi {

class Engine;
class GameObject;
class Text;

GameObject& overlay_element(Engine& engine, const char* name, GameObject& parent,
                            glm::vec2 anchor_min, glm::vec2 anchor_max,
                            glm::vec2 size_delta = {0, 0}, glm::vec2 position = {0, 0});
Text& overlay_label(GameObject& element, const std::string& text, int size, bool bold = false);

}  // namespace bi
