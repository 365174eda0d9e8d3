/*
 * Checks how asset files are found, read, kept and reported, using small files written into a
 * temporary root. A load takes a path without its extension and a type, and the two together pick
 * the asset. Absent files give null in silence, refused paths and bad materials give null with a
 * message, and broken pictures and fonts still load but carry a reason and log one line. The
 * helpers build PNG and WAV bytes by hand, so sizes and lengths can be chosen and files cut at a
 * known byte.
 */
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/object.h"
#include "io_temp_dir.h"
#include <gtest/gtest.h>
#include <vector>

using namespace eng;

namespace {
// PNG stores its numbers with the highest byte first, while WAV, served by the next helper, stores
// the lowest first.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string le32(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// The signature and the header chunk: all the loader reads of a PNG.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is given because a string built from a bare literal stops at the first NUL. The
    // result is 33 bytes: 8 of signature, 8 of chunk length and name, 13 of header and 4 for the
    // checksum, which is left at zero.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\0\0\0", 5) + be32(0);
}

// The length in seconds is dataBytes / byteRate, so wav(8000, 4000) lasts 0.5 s. The layout is 12
// bytes of RIFF header, 24 of format chunk and 8 of data header, which puts the samples at byte
// 44; other tests cut and insert at these offsets.
std::string wav(uint32_t byteRate, uint32_t dataBytes) {
    std::string fmt = "fmt " + le32(16) + std::string("\x01\0\x01\0", 4) + le32(byteRate) +
                      le32(byteRate) + std::string("\x01\0\x08\0", 4);
    std::string data = "data" + le32(dataBytes) + std::string(dataBytes, '\0');
    return "RIFF" + le32(uint32_t(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
}

struct Assets : ::testing::Test {
    TempDir dir;
    std::string root = dir / "root";
    Log log;
    // The loader gets a pointer to the log and reads the root, so both must be declared before it.
    AssetLoader loader{root, &log};
    void SetUp() override {
        log.setEcho(false);
        writeText(root + "/Templates/Thing.json", R"({"name": "Thing", "tag": "Food"})");
        writeText(root + "/Sprites/wide.png", pngHeader(300, 7));
        writeText(root + "/Sprites/fake.png", "not a picture at all, only text");
        writeText(root + "/Sounds/beep.wav", wav(8000, 4000));
        writeText(root + "/ExcelData/dic_string.json", R"([{"MainKey": "ui_go"}])");
        writeText(root + "/Materials/bad.json", "{not json");
        // This lies beside the root and not in it, as a real target for the paths that try to
        // leave.
        writeText(dir / "outside.json", R"({"name": "Outside"})");
    }
};
} // namespace

TEST_F(Assets, TheSamePathGivesTheSameObjectForTheWholeRun) {
    auto t = loader.load<Template>("Templates/Thing");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->root->tag, "Food");
    // Comparing the pointers shows that the second load returns the kept object and does not read
    // the file into a new one.
    EXPECT_EQ(loader.load<Template>("Templates/Thing"), t);
    EXPECT_EQ(loader.load<Sprite>("Sprites/wide"), loader.load<Sprite>("Sprites/wide"));
    // The same file read as another kind is another asset.
    auto text = loader.load<TextAsset>("Templates/Thing");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, R"({"name": "Thing", "tag": "Food"})");
    EXPECT_EQ(t->path, "Templates/Thing");
    EXPECT_EQ(t->file, root + "/Templates/Thing.json");
}

TEST_F(Assets, MissingAssetsAreNullWithoutAnError) {
    EXPECT_EQ(loader.load<Template>("Templates/Nothing"), nullptr);
    EXPECT_EQ(loader.load<Sprite>("Sprites/nothing"), nullptr);
    EXPECT_EQ(loader.load<AudioClip>("Sounds/nothing"), nullptr);
    EXPECT_EQ(loader.load<Font>("Fonts/nothing"), nullptr);
    EXPECT_EQ(loader.load<TextAsset>("ExcelData/nothing"), nullptr);
    EXPECT_EQ(loader.load<Sprite>("Templates/Thing"), nullptr); // there, but not a sprite
    // Code may probe for optional assets, so a miss leaves both the error text and the log empty.
    EXPECT_EQ(loader.lastError(), "");
    EXPECT_TRUE(log.lines().empty());

    // Absence is not remembered: generated files may appear during the run.
    writeText(root + "/Sprites/later.png", pngHeader(4, 4));
    EXPECT_TRUE(loader.load<Sprite>("Sprites/later"));
}

TEST_F(Assets, PathsThatLeaveTheRootAreRefused) {
    // A loader rooted one level higher can open the file, which proves that the nulls below come
    // from the refusal and not from a missing file.
    ASSERT_TRUE(AssetLoader(dir.str()).load<Template>("outside")); // the file is real
    // The ways out tried here include a leading "..", one hidden behind a real folder, an absolute
    // path and a backslash.
    const std::vector<std::string> paths = {"../outside", "Templates/../../outside",
                                            dir / "outside", "..\\outside", ""};
    for (const std::string& path : paths) {
        EXPECT_EQ(loader.load<Template>(path), nullptr) << path;
        EXPECT_EQ(loader.load<TextAsset>(path), nullptr) << path;
        EXPECT_NE(loader.lastError().find("refused asset path"), std::string::npos) << path;
    }
    EXPECT_EQ(loader.load<TextAsset>("ExcelData/dic_string")->text, R"([{"MainKey": "ui_go"}])");
}

TEST_F(Assets, SpritesKnowTheirSizeAndClipsTheirLength) {
    auto wide = loader.load<Sprite>("Sprites/wide");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 300);
    EXPECT_EQ(wide->height, 7);
    EXPECT_EQ(pngSize(root + "/Sprites/wide.png"), std::make_pair(300, 7));

    // A file that is not a PNG still loads, at its placeholder's size.
    EXPECT_EQ(pngSize(root + "/Sprites/fake.png"), std::nullopt);
    auto fake = loader.load<Sprite>("Sprites/fake");
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->width, 100);
    EXPECT_EQ(fake->broken, "not a PNG image");
    // Twenty bytes end right after the width, so the signature is valid but the height is absent,
    // and no size may be returned.
    writeText(dir / "short.png", pngHeader(1, 1).substr(0, 20));
    EXPECT_EQ(pngSize(dir / "short.png"), std::nullopt);
    EXPECT_EQ(pngSize(dir / "absent.png"), std::nullopt);

    auto beep = loader.load<AudioClip>("Sounds/beep");
    ASSERT_TRUE(beep);
    EXPECT_FLOAT_EQ(beep->length, 0.5f);
}

// Music runs to megabytes; its length comes from the header, past any chunk before the data.
TEST_F(Assets, ALongClipsLengthComesFromItsHeader) {
    // 2,400,000 bytes at 8000 a second are 300 s.
    std::string clip = wav(8000, 8000 * 300);
    std::string list =
        "LIST" + le32(26) + "INFOISFT" + le32(14) + std::string("assetgen 1.0\0\0", 14);
    // 12 + 8 + 16 = 36 is where the data chunk began, so the reader must step over the new chunk
    // by its size of 26 (4 + 4 + 4 + 14). The size in the RIFF header is not updated, and the
    // length must not depend on it.
    clip.insert(12 + 8 + 16, list); // after the format chunk
    writeText(root + "/Sounds/long.wav", clip);
    auto music = loader.load<AudioClip>("Sounds/long");
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->length, 300);
}

TEST_F(Assets, AMaterialThatIsNotJsonFailsWithAMessage) {
    EXPECT_EQ(loader.load<Material>("Materials/bad"), nullptr);
    EXPECT_EQ(loader.lastError(), root + "/Materials/bad.json: not valid JSON");
    EXPECT_TRUE(log.contains(loader.lastError()));
}

TEST(WavHeader, EveryReadStaysInsideTheBytes) {
    // Each case is copied into a buffer of exactly its size, so a read past the end is caught
    // by AddressSanitizer.
    std::string good = wav(8000, 4000);
    struct Case {
        std::string bytes;
        float seconds;
    };
    // The length comes from the sizes the header declares: cut at 44 bytes there are no samples,
    // yet the answer is still 0.5. A data chunk without a format chunk has no rate and gives 0.
    // The size 0xfffffff0 tests the arithmetic, since 20 + 0xfffffff0 wraps to 4 in 32 bits and
    // would send a reader backwards. The chunk of 3 bytes ends the file at 23, before the padding
    // byte that RIFF puts after odd sizes.
    const Case cases[] = {
        {good, 0.5f},
        {"RIFF" + le32(20) + "WAVE" + "fmt " + le32(16) + std::string(8, '\0'), 0},
        {good.substr(0, 36), 0}, // cut before the data chunk
        {good.substr(0, 40), 0}, // cut inside the data chunk's header
        {good.substr(0, 44), 0.5f},
        {"RIFF" + le32(0) + "WAVE" + "fmt " + le32(0xfffffff0u) + "data" + le32(8), 0},
        {"RIFF" + le32(0) + "WAVE" + "data" + le32(8000) + std::string(8, '\0'), 0},
        {"RIFF" + le32(0) + "WAVE" + "junk" + le32(3) + "abc", 0},
        {"RIFF" + le32(0) + "WAVE", 0},
        {"RIFX" + good.substr(4), 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        // A std::string keeps a terminating NUL after its text and may hold short text inside
        // itself, so a small overrun could go unnoticed there. The vector's block has no such
        // slack.
        std::vector<char> exact(c.bytes.begin(), c.bytes.end());
        EXPECT_FLOAT_EQ(wavSeconds(std::string_view(exact.data(), exact.size())), c.seconds)
            << c.bytes.size() << " bytes";
    }
}

TEST_F(Assets, AClipWhoseHeaderIsCutShortHasNoLength) {
    // The 28 bytes that used to be read 4 bytes past their end.
    writeText(root + "/Sounds/cut.wav",
              "RIFF" + le32(20) + "WAVE" + "fmt " + le32(16) + std::string(8, '\x01'));
    auto cut = loader.load<AudioClip>("Sounds/cut");
    // The clip itself still loads; only its length is unknown and stays 0.
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->length, 0);
}

TEST_F(Assets, BrokenPicturesAndFontsAreNamedInTheLog) {
    writeText(root + "/Font/bad.ttf", "not a font either");
    ASSERT_TRUE(loader.load<Sprite>("Sprites/fake"));
    ASSERT_TRUE(loader.load<Font>("Font/bad"));
    ASSERT_TRUE(loader.load<Sprite>("Sprites/fake")); // once, not on every use
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            root + "/Sprites/fake.png: not a PNG image; it draws as a placeholder",
            root + "/Font/bad.ttf: not a TrueType or OpenType font; its texts draw as boxes"}));
    // The one real font of the game opens.
    log.clear();
    // The same log is passed on, so it was cleared first and any complaint about the real font
    // would show in it.
    AssetLoader game(GD_ASSET_DIR, &log);
    EXPECT_TRUE(game.load<Font>("Font/站酷小薇LOGO体"));
    EXPECT_TRUE(log.lines().empty());
}

// Files cut short anywhere are found when they load, not left to draw as nothing.
TEST_F(Assets, PicturesAndFontsCutShortAreBrokenWithTheirReason) {
    const std::string font = readText(std::string(GD_ASSET_DIR) + "/Font/站酷小薇LOGO体.ttf");
    const std::string png = readText(std::string(GD_ASSET_DIR) + "/Sprites/star.png");
    // The size checks make sure that each fixed cut below really shortens the file.
    ASSERT_GT(font.size(), 1000000u);
    ASSERT_GT(png.size(), 100u);
    std::vector<size_t> fontCuts = {3, 100, 1000, 100000, font.size() / 2, font.size() - 1000};
    // These end inside the 8-byte signature, inside the header chunk (which ends at 33), soon
    // after it, in the middle, and one byte before the end.
    std::vector<size_t> pngCuts = {7, 30, 60, png.size() / 2, png.size() - 1};
    for (size_t cut : fontCuts) {
        writeText(root + "/Font/cut.ttf", font.substr(0, cut));
        // The path is the same each round, so without this the loader would return the asset kept
        // from the round before. The log is emptied too, so that exactly one line is expected.
        loader.clear();
        log.clear();
        auto f = loader.load<Font>("Font/cut");
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->broken.empty()) << cut << " bytes";
        ASSERT_EQ(log.lines().size(), 1u) << cut;
        EXPECT_EQ(log.lines()[0],
                  root + "/Font/cut.ttf: " + f->broken + "; its texts draw as boxes");
    }
    for (size_t cut : pngCuts) {
        writeText(root + "/Sprites/cut.png", png.substr(0, cut));
        loader.clear();
        log.clear();
        auto p = loader.load<Sprite>("Sprites/cut");
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->broken.empty()) << cut << " bytes";
        ASSERT_EQ(log.lines().size(), 1u) << cut;
        EXPECT_EQ(log.lines()[0],
                  root + "/Sprites/cut.png: " + p->broken + "; it draws as a placeholder");
        EXPECT_GT(p->width, 0); // the placeholder has a size even when the header is gone
    }
    writeText(root + "/Sprites/whole.png", png);
    // The uncut picture is the control: it shows that the reasons above come from the cuts.
    auto whole = loader.load<Sprite>("Sprites/whole");
    EXPECT_EQ(whole->broken, "");
}

TEST_F(Assets, ANulInARefusedPathIsEscapedInTheLog) {
    // The explicit 15 (10 + 1 + 4) keeps the NUL and what follows it in the string. The path must
    // be judged to its full length, as a check that stopped at the NUL would not see the "..".
    EXPECT_EQ(loader.load<Template>(std::string("Templates/\0../x", 15)), nullptr);
    EXPECT_EQ(log.lines().back(),
              "refused asset path \"Templates/\\x00../x\": it leaves the asset root");
}
