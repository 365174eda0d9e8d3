#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <memory>
#include <string>

namespace eng {
struct Template;
}

namespace game {

class PlayerMove;

// What happens when the player touches something, decided by the other object's tag: eat
// food, take a life, lose one on a barrier or the boundary, die in a black hole, or change
// the speed of time. The first meeting with food, a life, a barrier or a black hole also
// opens its tip once and freezes the game.
class PlayerCollider : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<PlayerCollider>& t);
    static constexpr const char* kNoTipManager =
        "找不到HelpTipManager。建议从游戏初始界面进入关卡。调试状态可忽略本条";

    eng::Ref<PlayerMove> playerMove;
    eng::Ref<eng::Object> lastOne;

    void onStarted() override;
    void onTriggerBegin(eng::Object& other) override;
    void onCollisionBegin(eng::Object& other) override;

  private:
    void Contact(eng::Object& other, bool trigger);
    // False when `other` was the object handled last; otherwise it becomes that object.
    bool Once(eng::Object& other);
    void EffectAt(const std::shared_ptr<eng::Template>& effect, eng::Object& other);
    void Tip(const std::string& key);
    void Shake();
    void TimeChange(eng::Object& other, float factor);

    // The running time change; a new pickup replaces only it, not the cue texts.
    eng::SequenceId timeChange = 0;
};

} // namespace game
