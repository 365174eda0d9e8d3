#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include <deque>
#include <memory>

namespace eng {

// A ribbon through the object's recent positions: as wide as startWidth at the object and
// endWidth at its tail, fading out as the points grow `time` scaled seconds old. With the time
// scale at 0 the trail holds still. Switching it off forgets the points.
class TrailRenderer : public Behaviour {
  public:
    static void describe(TypeBuilder<TrailRenderer>& t);
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color color;
    std::shared_ptr<Sprite> sprite;
    int sortingOrder = 0;

    struct Point {
        Vec3 position;
        double at; // scaled time it was recorded
    };
    // Oldest first; the last point follows the object.
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    // 0 at the object, 1 at a point `time` seconds old.
    float age(const Point& p) const;

    void onEnabled() override { clear(); }
    void onDisabled() override { clear(); }
    void lateTick() override;

  private:
    std::deque<Point> points_;
};

} // namespace eng
