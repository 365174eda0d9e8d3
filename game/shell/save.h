#pragma once
#include "engine/world/instance.h"
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace game {

// What the game remembers between runs, written through the world's preference store: the
// ordered level list, which level opens next after a win, and the small settings writers.
class Save : public eng::Instance<Save, eng::Reach::Made> {
  public:
    static constexpr int kLevelCount = 47;

    std::unordered_map<std::string, int32_t> levels; // level name → position in the list
    std::array<std::string, kLevelCount> levelsName; // position → level name

    void SaveLevel();
    void SaveMaxLevel(const std::string& curLevel);
    void SaveAudioSettings(float bgmVolume, float effectVolume);
    void SaveBackState();
    bool SaveInfiniteScore(int totalScore);
    void SaveTest(int num);
    void SavaLan(const std::string& lan);
    void SaveHelpTip(const std::string& type, int num);
    void ClearSave();
    void Unlock();

  private:
    friend class eng::Instance<Save, eng::Reach::Made>;
    Save();
    void SetLevelList();
};

} // namespace game
