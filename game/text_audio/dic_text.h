#pragma once
#include "engine/base/behaviour.h"
#include <string>

namespace game {

// Gives the label on its object the dictionary text of `key` and the current font, each time
// it is shown. For authored labels whose text never changes while they are up.
class DicText : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<DicText>& t);
    std::string key;

    // Sets the text and font again, after a change of language.
    void Refresh();
    void onEnabled() override;
};

} // namespace game
