#pragma once
// Private to the nav room (includes Detour): the DetourCrowd that moves the agents of one
// navigation mesh, with local avoidance between them. Agents are addressed by slot.

#include <DetourCrowd.h>

#include <glm/glm.hpp>

namespace bi {

class NavMesh;

class NavCrowd {
public:
    struct AgentParams {
        float radius, height, speed, acceleration;
    };
    struct AgentState {
        glm::vec3 position, velocity;
        float remaining;  // path length still ahead; infinite when no path could be found
        bool pending, has_path;
    };

    // False from `ready()` when Detour could not allocate the crowd.
    NavCrowd(NavMesh& mesh, int capacity, float max_agent_radius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool ready() const { return ready_; }
    int capacity() const { return capacity_; }

    // `position` must be on the mesh. The slot, or -1 when the crowd is full.
    int add(const glm::vec3& position, const AgentParams& params);
    void remove(int slot);
    void set_params(int slot, const AgentParams& params);
    bool request(int slot, dtPolyRef target_ref, const glm::vec3& target);
    // Moves the end of a ready path to `target` close by, walking the mesh from the old end
    // instead of searching anew. False when the path is not ready or the walk falls short.
    bool slide_target(int slot, const glm::vec3& target);
    // Moves every agent one step. An agent that had three or more neighbours in its way at the
    // last step searches for its avoiding velocity in a single pass and takes no shortcut along
    // its corridor.
    void update(float dt);
    AgentState state(int slot) const;

private:
    void ease_crowded();

    NavMesh& mesh_;
    dtCrowd* crowd_;
    int capacity_;
    float horizon_ = 0;  // seconds the avoidance looks ahead
    bool ready_;
};

}  // namespace bi
