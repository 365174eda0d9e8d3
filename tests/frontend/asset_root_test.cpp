/*
 * Checks where the search for the game's data folder looks, starting from the program's own
 * folder. Each test lays out folders under a temporary prefix and compares the path found, or the
 * message that explains why there is none.
 */
#include "engine/app/asset_root.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A throw-away prefix laid out like an install: bin/ for the program, share/ for the data.
struct Prefix : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("gd_prefix_" + std::to_string(::getpid()));
    fs::path bin = root / "bin";
    Prefix() {
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(bin);
    }
    ~Prefix() override { fs::remove_all(root); }
    void scenes(const fs::path& folder) { fs::create_directories(folder / "Scenes"); }
};

TEST_F(Prefix, AssetsBesideTheProgramComeFirst) {
    scenes(bin / "assets");
    scenes(root / "share/gravity-diary");
    EXPECT_EQ(eng::findAssetRoot(bin, "gravity-diary"), bin / "assets");
}

TEST_F(Prefix, TheInstalledDataFolderIsFoundFromBin) {
    scenes(root / "share/gravity-diary");
    EXPECT_EQ(eng::findAssetRoot(bin, "gravity-diary"), root / "share/gravity-diary");
    EXPECT_EQ(eng::findAssetRoot(bin, "another-game"), std::nullopt);
    // An empty name must not match the share folder itself.
    EXPECT_EQ(eng::findAssetRoot(bin, ""), std::nullopt);
}

TEST_F(Prefix, AFolderWithoutScenesDoesNotCount) {
    fs::create_directories(bin / "assets");
    fs::create_directories(root / "share/gravity-diary");
    EXPECT_EQ(eng::findAssetRoot(bin, "gravity-diary"), std::nullopt);
    std::string why = eng::noAssetRootMessage(bin, "gravity-diary");
    EXPECT_NE(why.find((bin / "assets").string()), std::string::npos) << why;
    EXPECT_NE(why.find((root / "share/gravity-diary").string()), std::string::npos) << why;
    EXPECT_NE(why.find("--assets"), std::string::npos) << why;
    // The message has to fit on one line.
    EXPECT_EQ(why.find('\n'), std::string::npos);
}

} // namespace
