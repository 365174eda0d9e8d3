#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace game {

// What the game remembers between runs, written through the world's preference store: the
// ordered level list, which level opens next after a win, and the small settings writers.
class Save {
  public:
    static constexpr int kLevelCount = 47;

    // The single Save, made with its level list on first use.
    static Save* _instance();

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
    Save();
    void SetLevelList();
    static inline std::unique_ptr<Save> instance;
};

} // namespace game
