#pragma once
// A family of imperfect players: the chapters' reactive pilot with its touches late by a
// reaction delay and a few frames of jitter. Each plays a level from its start; the results
// say how hard the level is for a player who is not perfect.
#include <string>
#include <vector>

namespace difficulty {

struct Run {
    bool won = false;
    int livesLeft = 0;
    float seconds = 0; // of play, from the level's opening to its end or the cap
    int score = 0;     // the endless sky's score
};

struct Row {
    std::string level;
    bool endless = false;
    int runs = 0;
    int won = 0;          // endless: runs that lasted the whole cap
    float livesLeft = 0;  // mean over won runs (endless: over all runs)
    float medianTime = 0; // of the won runs (endless: of every run's survival)
    int medianScore = 0;  // endless only
    float steadyHold = 0; // endless only: how long holding from the start survives
    float steadyIdle = 0; // endless only: how long never touching survives
};

// Player k of the family: delays of 4 to 13 frames and jitter of 2 to 6 frames, seeded by k.
struct Player {
    int delay, jitter;
    unsigned seed;
};
Player Member(int k);

// The asset root the runs open their levels from (the build's when never called).
void UseAssets(const std::string& root);

// Plays `level` once with player `p` for at most `capSeconds` of play.
Run PlayOnce(const std::string& level, const Player& p, float capSeconds);
// A steady input from the start: holding the whole time, or never touching.
Run PlaySteady(const std::string& level, bool hold, float capSeconds);

// `runs` members of the family on one level.
Row PlayLevel(const std::string& level, int runs, float capSeconds);

// The levels a player collects light in (the prologue's two, every chapter's first three) and
// the endless sky, in play order.
std::vector<std::string> CollectLevels(const std::string& assetRoot);

// One line of the table, and the table's head.
std::string TableHead();
std::string TableLine(const Row& r);

} // namespace difficulty
