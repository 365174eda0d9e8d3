#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The named physics layers (32 at most) and which pairs of them touch. Like a project setting:
// the game defines them once at start-up.
class Layers {
  public:
    static constexpr int kCount = 32;
    static int index(std::string_view name); // -1 when unknown
    static const std::string& name(int index);
    static void define(int index, std::string name);
    static void setCollides(int a, int b, bool on);
    static bool collides(int a, int b);

  private:
    static Layers& table();
    std::array<std::string, kCount> names_{"Default"};
    std::array<uint32_t, kCount> mask_ = all();
    static std::array<uint32_t, kCount> all() {
        std::array<uint32_t, kCount> m;
        m.fill(0xffffffffu);
        return m;
    }
};

} // namespace eng
