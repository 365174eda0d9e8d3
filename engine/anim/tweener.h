#pragma once

namespace eng {

class World;

// Advances every tween once a frame, on scaled or real time.
class Tweener {
  public:
    explicit Tweener(World& world);
    ~Tweener();
    void update(float scaledDelta, float realDelta);

  private:
    World& world_;
};

} // namespace eng
