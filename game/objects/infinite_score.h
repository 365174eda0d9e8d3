#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class CanvasGroup;
class Text;
} // namespace eng

namespace game {

class PlayerMove;

// The endless level's score: `foodPoints` for every piece of light and one for every second
// flown, shown on screen. Light comes back at its spot `foodDelay` seconds after it is eaten.
// Blue light comes back too, more slowly.
// The run ends when the player is gone (into a black hole, or with no life left to fly on) or
// leaves the level; its score is then kept with Save.SaveInfiniteScore, and the score panel
// shows it beside the best, with restart and menu.
class InfiniteScore : public eng::Behaviour {
  public:
    std::shared_ptr<eng::Template> food;
    std::vector<eng::Ref<eng::Object>> foodSpots;
    float foodDelay = 4;
    std::shared_ptr<eng::Template> life; // blue light, back `lifeDelay` seconds after it is taken
    std::vector<eng::Ref<eng::Object>> lifeSpots;
    float lifeDelay = 25;
    int32_t foodPoints = 10;
    eng::Ref<eng::Text> scoreText;
    eng::Ref<eng::CanvasGroup> scorePanel; // children "ThisRun", "Best", "Restart", "Menu"

    int32_t Score() const;
    bool RunOver() const { return over; }
    void Restart();
    void Menu();

    static void describe(eng::TypeBuilder<InfiniteScore>& t);
    void onStarted() override;
    void tick() override;
    void onDisabled() override;

  private:
    struct Spot {
        eng::Ref<eng::Object> at, piece;
        const std::shared_ptr<eng::Template>* what;
        float delay;
        bool scores;
        float wait = 0;
    };
    void Refill(float dt);
    void EndRun();
    eng::Task ShowPanel();
    void Label(const char* child, const std::string& text);

    eng::Ref<PlayerMove> player;
    std::vector<Spot> spots;
    float flown = 0;
    int32_t eaten = 0;
    bool over = false;
    bool saved = false;
};

} // namespace game
