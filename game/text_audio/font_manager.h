#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/instance.h"
#include <memory>
#include <string>

namespace game {

// The font of each language and the one in force; labels that show dictionary texts take
// curFont. One for the whole run, on an object that survives scene changes.
class FontManager : public eng::Behaviour, public eng::Instance<FontManager, eng::Reach::Run> {
  public:
    static void describe(eng::TypeBuilder<FontManager>& t);
    std::shared_ptr<eng::Font> font_en;
    std::shared_ptr<eng::Font> font_chs;
    std::shared_ptr<eng::Font> curFont;
    static inline std::string curLan; // the language curFont was last chosen for

    void PreLoadFonts();
    void SetCurFont();
    void Init();

    void onCreated() override;

  private:
};

} // namespace game
