/*
 * Checks the preference store against real files: values and their types survive a reload, a file
 * is written only after a change, and damaged, unreadable or blocked files do not cost the player
 * earlier data. Most tests change a store, flush it and open a second store on the same directory,
 * which shows what reached the disk and not what the first one holds in memory. Each uses its own
 * temporary directory, so tests cannot see each other's files.
 */
#include "engine/base/log.h"
#include "engine/io/preferences.h"
#include "engine/testing/harness.h"
#include "io_temp_dir.h"
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Collects lines for the tests to inspect without echoing them to the test output.
struct QuietLog : Log {
    QuietLog() { setEcho(false); }
};

bool loggedPart(const Log& log, const std::string& part) {
    for (const std::string& l : log.lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// The index is compared first, because std::get would throw if the types differed. NaN is unequal
// even to itself, so it needs a test of its own.
void expectSame(const Preferences::Value& want, const Preferences::Value& got,
                const std::string& key) {
    ASSERT_EQ(want.index(), got.index()) << key;
    if (auto* f = std::get_if<float>(&want); f && std::isnan(*f))
        EXPECT_TRUE(std::isnan(std::get<float>(got))) << key;
    else
        EXPECT_EQ(want, got) << key;
}
} // namespace

TEST(Preferences, EachTypeSurvivesANewStoreOnTheSameDirectory) {
    // Picks values that are hard to carry in JSON: the limits of int, a very small float, NaN and
    // infinity, for which JSON has no number, and keys and texts with quotes, line breaks or
    // nothing in them.
    const std::map<std::string, Preferences::Value> table = {
        {"isFirstIn", 0},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"bgmVolume", 0.35f},
        {"tiny", 1e-30f},
        {"nan", NAN},
        {"-inf", -INFINITY},
        {"lan", std::string("CHS")},
        {"empty", std::string()},
        {"odd \"key\"\n", std::string("第一章 \"quoted\"\\\n\ttab")},
        {"", std::string("empty key")},
    };
    TempDir dir;
    {
        QuietLog log;
        Preferences p(dir.str(), &log);
        for (const auto& [key, value] : table) {
            // get_if gives null unless the variant holds that type, so exactly one of the three
            // setters runs for each entry.
            if (auto* i = std::get_if<int>(&value)) p.setInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) p.setFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&value)) p.setString(key, *s);
        }
        p.flush();
        EXPECT_FALSE(p.dirty());
        EXPECT_TRUE(log.lines().empty());
    }
    QuietLog log;
    Preferences again(dir.str(), &log);
    EXPECT_TRUE(log.lines().empty());
    // Equal sizes together with a lookup of every key rule out both lost and extra entries.
    ASSERT_EQ(again.values().size(), table.size());
    for (const auto& [key, value] : table)
        expectSame(value, again.values().at(key), key);
    EXPECT_FLOAT_EQ(again.getFloat("bgmVolume"), 0.35f);
    EXPECT_EQ(again.getInt("min"), INT_MIN);
    EXPECT_EQ(again.getString("odd \"key\"\n"), "第一章 \"quoted\"\\\n\ttab");
}

TEST(Preferences, AbsentKeysAndOtherTypesReadAsTheAbsentValue) {
    Preferences p("", nullptr);
    EXPECT_FALSE(p.hasKey("maxOpenLevel"));
    EXPECT_EQ(p.getInt("maxOpenLevel"), 0);
    EXPECT_EQ(p.getFloat("maxOpenLevel"), 0);
    EXPECT_EQ(p.getString("maxOpenLevel"), "");
    // The second argument replaces the usual zero for an absent key.
    EXPECT_EQ(p.getInt("maxOpenLevel", 7), 7);

    p.setString("maxOpenLevel", "Level_1_1");
    EXPECT_TRUE(p.hasKey("maxOpenLevel"));
    // The key exists but holds a string. The read neither converts nor fails; it gives what an
    // absent key would.
    EXPECT_EQ(p.getInt("maxOpenLevel"), 0);
    EXPECT_EQ(p.getFloat("maxOpenLevel"), 0);
    p.setInt("isMute", 1);
    EXPECT_EQ(p.getString("isMute"), "");
    EXPECT_EQ(p.getFloat("isMute"), 0); // an int is not read as a float either
    p.setFloat("bgmVolume", 0.5f);
    EXPECT_EQ(p.getInt("bgmVolume"), 0);

    // Setting another type replaces the value and its type.
    p.setInt("maxOpenLevel", 3);
    EXPECT_EQ(p.getInt("maxOpenLevel"), 3);
    EXPECT_EQ(p.getString("maxOpenLevel"), "");

    p.deleteKey("maxOpenLevel");
    EXPECT_FALSE(p.hasKey("maxOpenLevel"));
    p.deleteAll();
    EXPECT_TRUE(p.values().empty());
}

TEST(Preferences, OnlyRealChangesNeedAWrite) {
    TempDir dir;
    // Neither directory exists yet. They are made by the first flush that has something to write.
    Preferences p(dir / "nested/deeper", nullptr);
    p.flush();
    EXPECT_FALSE(fs::exists(p.filePath())); // nothing to write yet, no directory made
    p.setString("saveLevel", "Level_0_2");
    EXPECT_TRUE(p.dirty());
    p.flush();
    ASSERT_TRUE(fs::exists(p.filePath()));
    // The temporary file has been renamed to the final name, so none is left behind.
    EXPECT_FALSE(fs::exists(p.filePath() + ".tmp"));

    // Storing the value already held, or deleting a key that is not there, does not mark the store
    // as changed, so code may repeat such calls each frame without causing writes.
    p.setString("saveLevel", "Level_0_2");
    p.deleteKey("never-set");
    EXPECT_FALSE(p.dirty());
    p.deleteKey("saveLevel");
    EXPECT_TRUE(p.dirty());
    p.flush();
    EXPECT_TRUE(Preferences(dir / "nested/deeper", nullptr).values().empty());
}

TEST(Preferences, TheWorldWritesOnceAtTheEndOfTheFrameAndAtExit) {
    TempDir dir;
    WorldConfig config = Harness::defaults();
    config.dataDir = dir.str();
    std::string file = dir / Preferences::kFileName;
    {
        Harness h(config);
        h.world().prefs().setInt("getWhite", 1);
        h.world().prefs().setInt("getBlue", 1);
        EXPECT_FALSE(fs::exists(file));
        h.step();
        // A separate store reads the file, which proves that the end of the frame wrote it; just
        // before the step it did not exist.
        EXPECT_EQ(Preferences(dir.str(), nullptr).getInt("getBlue"), 1);
        // No frame follows this change, so only the teardown of the world at the end of the block
        // can save it.
        h.world().prefs().setString("BackState", "Back");
    }
    Preferences after(dir.str(), nullptr);
    EXPECT_EQ(after.getString("BackState"), "Back");
    EXPECT_EQ(after.getInt("getWhite"), 1);
}

// A crash between writing the temporary file and the rename leaves a partial temporary beside
// an intact old file; the old file is what the next run sees.
TEST(Preferences, APartialTemporaryFileLeavesTheOldValues) {
    TempDir dir;
    {
        Preferences p(dir.str(), nullptr);
        p.setString("maxOpenLevel", "Level_2_1");
        p.flush();
    }
    // Half of a real file stands in for a write that was cut short.
    std::string whole = readText(dir / Preferences::kFileName);
    writeText(dir / "prefs.json.tmp", whole.substr(0, whole.size() / 2));

    QuietLog log;
    Preferences p(dir.str(), &log);
    EXPECT_EQ(p.getString("maxOpenLevel"), "Level_2_1");
    // The leftover is not even reported, since the real file is whole.
    EXPECT_TRUE(log.lines().empty());
    p.setString("maxOpenLevel", "Level_2_2");
    p.flush();
    // The next flush gets past the stale temporary file and renames its own into place.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_EQ(Preferences(dir.str(), nullptr).getString("maxOpenLevel"), "Level_2_2");
}

TEST(Preferences, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string valid = R"({"lan": {"string": "EN"}, "isFirstIn": {"int": 0}})";
    // Some texts are not JSON at all; others parse but break the layout, in which each key holds
    // an object with exactly one type name and a value that fits it. The binary text has zero
    // bytes inside, so its length is given explicitly.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", valid.substr(0, valid.size() - 9)},
        {"empty", ""},
        {"not JSON", "lan=EN"},
        {"binary", std::string("\x89PNG\0\0\x01", 7)},
        {"an array", R"([{"lan": {"string": "EN"}}])"},
        {"a bare value", R"({"lan": "EN"})"},
        {"an unknown type", R"({"isMute": {"bool": true}})"},
        {"two types", R"({"isMute": {"int": 1, "float": 1.0}})"},
        {"a string as int", R"({"isMute": {"int": "1"}})"},
        {"a fraction as int", R"({"isMute": {"int": 1.5}})"},
        {"an int too large", R"({"MaxScore": {"int": 4294967296}})"},
        {"a float too large", R"({"bgmVolume": {"float": 1e300}})"},
        {"a number as string", R"({"maxOpenLevel": {"string": 11}})"},
    };
    for (const auto& [what, text] : cases) {
        TempDir dir;
        std::string file = dir / Preferences::kFileName;
        writeText(file, text);
        QuietLog log;
        Preferences p(dir.str(), &log);
        EXPECT_TRUE(p.values().empty()) << what;
        EXPECT_FALSE(fs::exists(file)) << what;
        // The damaged text is kept byte for byte under the new name, so it can still be examined
        // or rescued.
        EXPECT_EQ(readText(file + ".corrupt-1"), text) << what;
        EXPECT_TRUE(loggedPart(log, "moved it to " + file + ".corrupt-1")) << what;
        // After moving the file aside the store must be fully usable: a new value is saved and
        // read back.
        p.setInt("isFirstIn", 1);
        p.flush();
        EXPECT_EQ(Preferences(dir.str(), nullptr).getInt("isFirstIn"), 1) << what;
    }
}

TEST(Preferences, EarlierCorruptFilesAreKept) {
    TempDir dir;
    std::string file = dir / Preferences::kFileName;
    // The first number is already taken, so the next damaged file must go to 2 and not replace it.
    writeText(file + ".corrupt-1", "first");
    writeText(file, "second");
    QuietLog log;
    Preferences p(dir.str(), &log);
    EXPECT_EQ(readText(file + ".corrupt-1"), "first");
    EXPECT_EQ(readText(file + ".corrupt-2"), "second");
}

TEST(Preferences, ADirectoryInPlaceOfTheFileIsMovedAside) {
    TempDir dir;
    // The directory has content, so it cannot simply be replaced by a file. It is moved whole,
    // with what is inside.
    fs::create_directories(dir / "prefs.json/inside");
    QuietLog log;
    Preferences p(dir.str(), &log);
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.corrupt-1/inside"));
    EXPECT_TRUE(loggedPart(log, "is not a file"));
    p.setInt("isFirstIn", 0);
    p.flush();
    EXPECT_TRUE(Preferences(dir.str(), nullptr).hasKey("isFirstIn"));
}

namespace {
// The log lines of a store opened on `dir`, given a change and flushed, by a user who may not
// read its file. Root reads everything, so as root the store is opened in a child that has
// become nobody (the folder is theirs, the file root's alone).
std::vector<std::string> openedWithoutReadPermission(const std::string& dir) {
    std::string file = (fs::path(dir) / Preferences::kFileName).string();
    // Flushes after a set and again after deleteAll, so both kinds of change get their chance to
    // overwrite the file. The lines are returned as a copy, because the log ends with the lambda.
    auto body = [&] {
        QuietLog log;
        Preferences p(dir, &log);
        p.setInt("maxOpenLevel", 1);
        p.flush();
        p.deleteAll();
        p.flush();
        return log.lines();
    };
    if (::geteuid() != 0) {
        ::chmod(file.c_str(), 0);
        // The mode is put back afterwards so that the caller can read the file and compare it.
        std::vector<std::string> lines = body();
        ::chmod(file.c_str(), 0600);
        return lines;
    }
    const uid_t nobody = 65534;
    // The child will own the directory and could create or rename files in it, so if nothing is
    // saved, that is the store's decision and not a lack of permission.
    if (::chmod(dir.c_str(), 0755) != 0 || ::chown(dir.c_str(), nobody, nobody) != 0 ||
        ::chmod(file.c_str(), 0600) != 0)
        return {"cannot set the test up"};
    int out[2];
    if (::pipe(out) != 0) return {"no pipe"};
    // Giving up root cannot be undone, so it is done in a child process, which sends its log lines
    // back through the pipe.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string said;
        // The group goes first: once the user is no longer root, changing it is not permitted.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            said = "cannot become nobody\n";
        else
            for (const std::string& l : body())
                said += l + "\n";
        [[maybe_unused]] ssize_t n = ::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[4096];
    // Reads until the end of the stream, which comes when the child exits. This relies on the
    // parent having closed its own write end; otherwise the loop would wait forever.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    std::vector<std::string> lines;
    std::stringstream in(said);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}
} // namespace

TEST(Preferences, AFileThatCannotBeReadIsLeftAloneAndNothingIsSavedOverIt) {
    TempDir dir;
    std::string file = dir / Preferences::kFileName;
    const std::string progress = R"({"maxOpenLevel": {"int": 30}})";
    writeText(file, progress);
    std::vector<std::string> lines = openedWithoutReadPermission(dir.str());
    // One line in all: the problem is reported once, and the two flushes add nothing.
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
    EXPECT_NE(lines[0].find(file + " cannot be read ("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("nothing is saved this run"), std::string::npos) << lines[0];
    EXPECT_EQ(readText(file), progress);
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(dir.path))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{Preferences::kFileName}); // nothing moved or added
    // With permission back, the old progress is still there.
    EXPECT_EQ(Preferences(dir.str(), nullptr).getInt("maxOpenLevel"), 30);
}

TEST(Preferences, AFailedWriteIsLoggedOnceAndRetried) {
    TempDir dir;
    // A plain file where a parent directory is needed makes the write fail for every user, root
    // included, which a permission bit would not.
    writeText(dir / "blocker", "a file where the data directory should be");
    QuietLog log;
    Preferences p(dir / "blocker/data", &log);
    p.setInt("MaxScore", 10);
    p.flush();
    p.flush();
    // Two failed flushes give one line, so a store flushed every frame does not flood the log.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(loggedPart(log, "preferences not saved"));
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(p.getInt("MaxScore"), 10); // the game goes on with what it has

    fs::remove(dir / "blocker");
    // The store stayed dirty after the failure, so this flush writes the value without a new
    // change.
    p.flush();
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(Preferences(dir / "blocker/data", nullptr).getInt("MaxScore"), 10);
}

TEST(Preferences, DataDirectoryFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied because setenv may invalidate what getenv returned. From here on the
    // two pointers only tell whether a variable was set at all.
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(defaultDataDir("gravity-diary"), "/data/xdg/gravity-diary");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG path is ignored, as if the variable were not set, and HOME is used.
    EXPECT_EQ(defaultDataDir("gravity-diary"), "/home/player/.local/share/gravity-diary");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir("gravity-diary"), "/home/player/.local/share/gravity-diary");
    ::unsetenv("HOME");
    // With neither variable there is nowhere to save, and the result is empty.
    EXPECT_EQ(defaultDataDir("gravity-diary"), "");

    // A variable that was unset is removed again and not left as an empty string, so later tests
    // see the environment as it was.
    auto restore = [](const char* name, const char* saved, const std::string& value) {
        if (saved)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("XDG_DATA_HOME", savedXdg, xdg);
    restore("HOME", savedHome, home);
}

TEST(Preferences, WritesNeverGoThroughALinkOrAFileAlreadyThere) {
    enum Plant { TempSymlink, TempHardLink, FileSymlink };
    // Each plant gives the victim a second name at a path the store writes to. Opening that path
    // for writing in place would change the victim, so the store has to put a new file there.
    for (Plant plant : {TempSymlink, TempHardLink, FileSymlink}) {
        TempDir dir;
        std::string victim = dir / "victim";
        writeText(victim, "keep me");
        std::string temp = dir / "prefs.json.tmp", file = dir / Preferences::kFileName;
        std::error_code ec;
        if (plant == TempSymlink) fs::create_symlink(victim, temp, ec);
        if (plant == TempHardLink) fs::create_hard_link(victim, temp, ec);
        if (plant == FileSymlink) fs::create_symlink(victim, file, ec);
        ASSERT_FALSE(ec) << ec.message();
        {
            QuietLog log;
            Preferences p(dir.str(), &log);
            p.setString("lan", "EN");
            p.flush();
            EXPECT_FALSE(p.dirty()) << plant;
        }
        EXPECT_EQ(readText(victim), "keep me") << plant;
        // symlink_status does not follow links, so a link still standing at this path would show
        // as a link and not as the regular file behind it.
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular) << plant;
        EXPECT_EQ(Preferences(dir.str(), nullptr).getString("lan"), "EN") << plant;
    }
}
