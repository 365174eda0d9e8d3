#pragma once

namespace eng {

class World;
class Input;

// Routes pointer events to UI elements and evaluates the UI trigger boxes.
class UiSystem {
  public:
    explicit UiSystem(World& world);
    ~UiSystem();
    void handleInput(const Input& input);
    void fixedStep();

  private:
    World& world_;
};

} // namespace eng
