#pragma once
#include "engine/anim/authored_tween.h"
#include "engine/anim/path.h"
#include <vector>

namespace eng {

// Moves its object along authored waypoints, from where it is when it starts, at constant
// speed: {"type": "PathAnimation", "waypoints": [[1, 0], [1, 1]], "local": true,
// "pathType": "smooth", "closed": true, "loops": -1, "duration": 4}.
class PathAnimation : public AuthoredTween {
  public:
    static void describe(TypeBuilder<PathAnimation>& t);
    std::vector<Vec3> waypoints;
    bool local = false; // waypoints are local positions (the parent's space), not world ones
    PathType pathType = PathType::Linear;
    bool closed = false;       // runs back to the start point
    bool orientToPath = false; // turns the object so its right side faces along the path
    Ease ease = Ease::Linear;

  protected:
    Tween make() override;
};

} // namespace eng
