#pragma once
// A throw-away asset root for the shell and sound tests: only the files a test writes exist.
#include "engine/testing/harness.h"
#include "game/game_types.h"
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace shelltest {

class TempAssets {
  public:
    TempAssets() {
        static std::atomic<int> next{0};
        root_ = std::filesystem::temp_directory_path() /
                ("gd_shell_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        game::registerGameTypes();
    }
    ~TempAssets() { std::filesystem::remove_all(root_); }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& path, const std::string& text) const {
        auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A level template whose root carries nothing but its name.
    void level(const std::string& name) const {
        write("Levels/" + name + ".json", "{\"name\": \"" + name + "\"}");
    }
    // The menu track, the word-level track and the nine chapter tracks.
    void music() const {
        for (std::string clip : {"main", "B"})
            write("Sound/BGM/" + clip + ".wav", "RIFF");
        for (int i = 0; i <= 9; ++i) // the chapters' tracks and the endless sky's
            write("Sound/BGM/chapter-" + std::to_string(i) + ".wav", "RIFF");
    }
    eng::WorldConfig config() const {
        eng::WorldConfig c = eng::Harness::defaults();
        c.assetRoot = root_.string();
        return c;
    }

  private:
    std::filesystem::path root_;
};

} // namespace shelltest
