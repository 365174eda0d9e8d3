#pragma once
#include "engine/anim/ease.h"
#include "engine/base/math.h"
#include <vector>

namespace eng {

// How a path joins its points: straight lines, or a smooth curve through every point
// (Catmull-Rom).
enum class PathType { Linear, Smooth };

template <> struct EnumNames<PathType> {
    static constexpr std::pair<PathType, const char*> table[] = {{PathType::Linear, "linear"},
                                                                 {PathType::Smooth, "smooth"}};
};

// A path through points, measured so that progress is proportional to distance travelled.
class PathShape {
  public:
    PathShape() = default;
    PathShape(std::vector<Vec3> points, PathType type, bool closed);
    // Position at progress p (0 is the first point, 1 the last, or the first again when closed).
    Vec3 at(float p) const;
    // Direction of travel at progress p; zero on a path of no length.
    Vec2 direction(float p) const;
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }

  private:
    Vec3 point(long i) const;
    Vec3 onSegment(size_t segment, float u) const;
    size_t segments() const;

    std::vector<Vec3> points_;
    PathType type_ = PathType::Linear;
    bool closed_ = false;
    std::vector<float> cumulative_; // distance at each sample, kSamples per segment
};

} // namespace eng
