/*
 * Plays levels with simulated players and condenses the results into rows of a Markdown table.
 * PlayLevel sends members 0 to runs - 1 through PlayOnce and, for the endless level, adds two
 * PlaySteady runs. Both build a new LevelWorld and hand Play a callback that drives it. The asset
 * root is shared state read when a world is built, so UseAssets has to come before the runs it
 * should affect.
 */
#include "tools/difficulty/family.h"
#include "game/chapters_pilot.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/infinite_score.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

namespace difficulty {

namespace {

constexpr int kFps = 60;
constexpr float kEndlessCap = 300; // the endless sky is played five minutes at least
std::string gAssets;

// Takes a copy, so sorting leaves the caller's list alone. An even count gives the upper middle
// value: 1, 2, 3, 4 yields 3.
float Median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool Endless(const std::string& level) {
    return level == "Level_9_1";
}

// Runs the level until it is won or lost (the endless sky: lost) or the cap, calling `touch`
// each frame before the step.
template <class Touch>
Run Play(leveltest::LevelWorld& lw, const std::string& level, float cap, Touch touch) {
    Run out;
    lw.seenTips();
    if (!lw.open(level)) return out;
    double opened = lw.world().time().time;
    game::GameManager* gm = nullptr;
    auto* score = lw.world().findObjectOfType<game::InfiniteScore>();
    for (int f = 0; f < static_cast<int>(cap * kFps); ++f) {
        // Play does not step the world itself, so the callback must advance it, as PlaySteady does
        // with lw.step().
        touch();
        gm = game::GameManager::_instance();
        if (!gm || gm->isWin || gm->isOver || (score && score->RunOver())) break;
    }
    out.seconds = static_cast<float>(lw.world().time().time - opened);
    if (gm) {
        out.won = gm->isWin;
        out.livesLeft = gm->lives;
    }
    if (score) {
        out.score = score->Score();
        // Replaces the manager's verdict: on the endless level, winning means lasting until the
        // cap.
        out.won = !score->RunOver() && !(gm && gm->isOver);
    }
    return out;
}

} // namespace

void UseAssets(const std::string& root) {
    gAssets = root;
}

Player Member(int k) {
    // For k from 0 up, the delay stays within 4 to 13 and the jitter within 2 to 6. Member 3 gets
    // 4 + 9 = 13 and 2 + 21 % 5 = 3. The seed depends on k alone, so a member can be replayed.
    return {4 + (k * 3) % 10, 2 + (k * 7) % 5, static_cast<unsigned>(k + 1) * 2654435761u};
}

Run PlayOnce(const std::string& level, const Player& p, float capSeconds) {
    leveltest::LevelWorld lw("", gAssets);
    leveltest::ChapterPilot pilot(lw, {p.delay, p.jitter, p.seed});
    return Play(lw, level, capSeconds, [&] { pilot.fly(); });
}

Run PlaySteady(const std::string& level, bool hold, float capSeconds) {
    leveltest::LevelWorld lw("", gAssets);
    bool down = false;
    return Play(lw, level, capSeconds, [&] {
        // A touch counts once play has begun.
        game::GameManager* gm = game::GameManager::_instance();
        bool live = gm && gm->m_player && gm->m_player->CanStart;
        // `down` limits this to a single press, which is not released here.
        if (hold && live && !down) {
            lw.h().press({640, 360});
            down = true;
        }
        lw.step();
    });
}

Row PlayLevel(const std::string& level, int runs, float capSeconds) {
    if (Endless(level)) capSeconds = std::max(capSeconds, kEndlessCap);
    Row row;
    row.level = level;
    row.endless = Endless(level);
    row.runs = runs;
    std::vector<float> times, scores;
    float lives = 0;
    for (int k = 0; k < runs; ++k) {
        Run r = PlayOnce(level, Member(k), capSeconds);
        if (row.endless) {
            row.won += r.won;
            lives += r.livesLeft;
            times.push_back(r.seconds);
            scores.push_back(static_cast<float>(r.score));
        } else if (r.won) {
            ++row.won;
            lives += r.livesLeft;
            times.push_back(r.seconds);
        }
    }
    // Ordinary levels average lives and times over wins alone, the endless one over every run.
    // With no wins the average stays 0 instead of dividing by zero.
    int counted = row.endless ? runs : row.won;
    row.livesLeft = counted ? lives / counted : 0;
    row.medianTime = Median(times);
    row.medianScore = static_cast<int>(Median(scores));
    if (row.endless) {
        row.steadyHold = PlaySteady(level, true, capSeconds).seconds;
        row.steadyIdle = PlaySteady(level, false, capSeconds).seconds;
    }
    return row;
}

std::vector<std::string> CollectLevels(const std::string& assetRoot) {
    std::vector<std::string> out;
    std::regex collect("Level_([0-9])_([1-3])");
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (auto& e : std::filesystem::directory_iterator(assetRoot + "/Levels", ec)) {
        std::string name = e.path().stem().string();
        if (std::regex_match(name, collect) && name != "Level_0_3") out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string TableHead() {
    return "| level | won | lives left | time to win |\n|---|---|---|---|\n";
}

std::string TableLine(const Row& r) {
    char buf[256];
    if (r.endless)
        std::snprintf(buf, sizeof buf,
                      "| %s | %d/%d lasted | %.1f | survived %.0f s, score %d; steady hold %.0f s, "
                      "never touching %.0f s |\n",
                      r.level.c_str(), r.won, r.runs, r.livesLeft, r.medianTime, r.medianScore,
                      r.steadyHold, r.steadyIdle);
    else if (r.won)
        std::snprintf(buf, sizeof buf, "| %s | %d/%d | %.1f | %.0f s |\n", r.level.c_str(), r.won,
                      r.runs, r.livesLeft, r.medianTime);
    else
        std::snprintf(buf, sizeof buf, "| %s | 0/%d | – | – |\n", r.level.c_str(), r.runs);
    return buf;
}

} // namespace difficulty
