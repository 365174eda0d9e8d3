/*
 * Keeps one process-wide table of layer names and one 32-bit mask per layer, where bit b of row a
 * tells whether a and b touch.
 */
#include "engine/base/layers.h"

namespace eng {

Layers& Layers::table() {
    static Layers t;
    return t;
}

int Layers::index(std::string_view name) {
    auto& n = table().names_;
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

const std::string& Layers::name(int index) {
    static const std::string none;
    return index >= 0 && index < kCount ? table().names_[index] : none;
}

void Layers::define(int index, std::string name) {
    if (index >= 0 && index < kCount) table().names_[index] = std::move(name);
}

// Both rows are written to keep the table symmetric: switching off 2 and 5 clears bit 5 of row 2
// and bit 2 of row 5, so collides needs to read just one.
void Layers::setCollides(int a, int b, bool on) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return;
    auto& m = table().mask_;
    if (on) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

bool Layers::collides(int a, int b) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return false;
    return (table().mask_[a] >> b) & 1u;
}

} // namespace eng
