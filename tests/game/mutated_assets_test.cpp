// The shipped level and template files, each broken in a fixed set of ways: every mutation
// ends in one clear line naming the file, or in a game that keeps running. Never a crash.
#include "engine/assets/template_reader.h"
#include "engine/io_temp_dir.h"
#include "engine/testing/harness.h"
#include "game/game.h"
#include "game/game_types.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// The files under test, found now so that new levels are covered too.
std::vector<std::string> shippedFiles() {
    std::vector<std::string> out;
    for (const char* dir : {"Levels", "Templates"})
        for (auto& e : fs::directory_iterator(std::string(GD_ASSET_DIR) + "/" + dir))
            if (e.path().extension() == ".json")
                out.push_back(std::string(dir) + "/" + e.path().stem().string());
    // Directory iteration has no fixed order, so the list is sorted. That keeps the test cases in
    // the same order between runs and makes the first "Levels/Level_" entry the lowest by name,
    // which the test takes as its stand-by level.
    std::sort(out.begin(), out.end());
    return out;
}

// Every JSON value of a file, by pointer, so a mutation can pick one.
void collect(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // A value is recorded before its children, so the root comes first, with an empty pointer.
    out.push_back(at);
    if (j.is_object())
        for (auto& [k, v] : j.items())
            collect(v, at / k, out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            collect(j[i], at / i, out);
}

// Deep trees are spliced in as text: copying or writing them as JSON values recurses.
constexpr const char* kDeep = "@deep@";
// The text is built with loops, so its depth costs no stack here. Depth 2 gives {"name": "N",
// "children": [{"name": "N", "children": [{}]}]}.
std::string chain(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "N", "children": [)";
    s += "{}";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s;
}

// `kind` both labels failures and feeds the random seed, so renaming one moves its mutation to
// another place. `apply` returns false when the file has no fitting place, and the test then skips
// that mutation.
struct Mutation {
    const char* kind;
    // Changes the file's JSON at a place `pick` chooses among the candidates given.
    std::function<bool(Json&, const std::string& path, std::mt19937&)> apply;
};

// One of `all` that `want` accepts, or nothing.
std::optional<Json::json_pointer> pick(const Json& j, std::mt19937& random,
                                       const std::function<bool(const Json&)>& want) {
    // Two passes: gather every pointer, then keep those whose value `want` accepts. Each accepted
    // place is equally likely.
    std::vector<Json::json_pointer> all, fit;
    collect(j, Json::json_pointer(), all);
    for (auto& p : all)
        if (want(j.at(p))) fit.push_back(p);
    // Without this return, fit.size() - 1 would wrap round to a huge index.
    if (fit.empty()) return std::nullopt;
    return fit[std::uniform_int_distribution<size_t>(0, fit.size() - 1)(random)];
}

const std::vector<Mutation>& mutations() {
    static const std::vector<Mutation> m = {
        {"deleted key",
         [](Json& j, const std::string&, std::mt19937& r) {
             // Empty objects are left out because the index below is drawn from 0 to size - 1.
             auto p = pick(j, r, [](const Json& v) { return v.is_object() && !v.empty(); });
             if (!p) return false;
             Json& o = j.at(*p);
             auto it = o.begin();
             std::advance(
                 it, std::uniform_int_distribution<long>(0, static_cast<long>(o.size()) - 1)(r));
             o.erase(it.key());
             return true;
         }},
        {"wrong type",
         [](Json& j, const std::string&, std::mt19937& r) {
             // Objects are not candidates, as the last branch below would turn them into objects
             // again. The root, whose pointer is empty, is left alone too.
             auto p = pick(j, r, [](const Json& v) { return !v.is_object(); });
             if (!p || p->empty()) return false;
             Json& v = j.at(*p);
             // A string becomes 7 and a number becomes "seven"; booleans, nulls and arrays become
             // an empty object.
             v = v.is_string() ? Json(7) : v.is_number() ? Json("seven") : Json::object();
             return true;
         }},
        {"huge array",
         [](Json& j, const std::string&, std::mt19937& r) {
             auto p = pick(j, r, [](const Json& v) { return v.is_array(); });
             if (!p) return false;
             Json& a = j.at(*p);
             // This has to be a copy, taken before the array is replaced below. An empty array is
             // filled with ones instead.
             Json first = a.empty() ? Json(1) : a[0];
             // Objects stay fewer: a few hundred bodies in one spot already make every
             // physics step crowded.
             int copies = first.is_object() ? 300 : 100000;
             a = Json::array();
             for (int i = 0; i < copies; ++i)
                 a.push_back(first);
             return true;
         }},
        {"deep nesting",
         [](Json& j, const std::string&, std::mt19937&) {
             // The marker replaces whatever children the file had. The test swaps it for the real
             // nesting after the JSON has been written out as text.
             j["children"] = Json::array({kDeep});
             return true;
         }},
        {"cycle",
         [](Json& j, const std::string& path, std::mt19937&) {
             if (!j.contains("children")) j["children"] = Json::array();
             // Existing children stay, and one more is added that includes the very file it stands
             // in. The nested braces make an object with two keys, because each inner pair starts
             // with a string.
             j["children"].push_back({{"include", path}, {"name", "Again"}});
             return true;
         }},
        {"dangling reference",
         [](Json& j, const std::string&, std::mt19937& r) {
             // Every string value qualifies, so names and type names can be hit as well as
             // references.
             auto p = pick(j, r, [](const Json& v) { return v.is_string(); });
             if (!p) return false;
             j.at(*p) = "No/Such/Object";
             return true;
         }},
        {"traversal path",
         [](Json& j, const std::string&, std::mt19937& r) {
             static const char* paths[] = {"../../../../etc/passwd", "/etc/passwd",
                                           "Templates/../../outside", "Templates/\\..\\x"};
             auto p = pick(j, r, [](const Json& v) { return v.is_string(); });
             if (!p) return false;
             // The bounds 0 to 3 match the four paths above; change them together with the list.
             j.at(*p) = paths[std::uniform_int_distribution<int>(0, 3)(r)];
             return true;
         }},
    };
    return m;
}

// A copy of the built asset root whose authored files can be rewritten; the generated art and
// sound are linked, not copied.
struct AssetCopy {
    // Members are initialised in the order they are declared, so `dir` must stay above `root`,
    // which is built from it.
    TempDir dir;
    std::string root = dir / "assets";
    AssetCopy() {
        fs::create_directories(root);
        for (auto& e : fs::directory_iterator(GD_ASSET_DIR)) {
            fs::path to = fs::path(root) / e.path().filename();
            bool authored = false;
            // One JSON file at any depth marks the whole folder as authored. Entries of the asset
            // root have to be directories, since the recursive iterator throws on a plain file.
            for (auto& f : fs::recursive_directory_iterator(e.path()))
                authored = authored || f.path().extension() == ".json";
            // Writing through a link would change the real assets, so folders holding JSON are
            // copied in full.
            if (authored)
                fs::copy(e.path(), to, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(e.path(), to);
        }
    }
};
} // namespace

// One case per file, so that the files are broken in parallel.
struct MutatedAssets : ::testing::TestWithParam<std::string> {};

TEST_P(MutatedAssets, EveryMutationOfTheFileEndsInAClearErrorOrARunningGame) {
    game::registerGameTypes();
    game::defineLayers();
    AssetCopy copy;
    std::vector<std::string> files = shippedFiles();
    std::string firstLevel;
    // substr(7) drops "Levels/", so "Levels/Level_1_1" becomes "Level_1_1".
    for (const std::string& f : files)
        if (f.starts_with("Levels/Level_") && firstLevel.empty()) firstLevel = f.substr(7);
    ASSERT_FALSE(firstLevel.empty());

    eng::WorldConfig config = eng::Harness::defaults();
    config.assetRoot = copy.root;
    eng::Harness h(config);
    int tried = 0, refused = 0, ran = 0;
    const std::string& path = GetParam();
    std::string file = copy.root + "/" + path + ".json";
    // Read once, before the first mutation overwrites the file. Each round parses this text
    // afresh, so mutations do not pile up.
    std::string original = readText(file);
    for (const Mutation& m : mutations()) {
        // The seed depends only on the file and the kind of mutation, so a failure can be repeated
        // with the same standard library, whatever the other cases do.
        std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>()(path + m.kind)));
        Json j = Json::parse(original);
        if (!m.apply(j, path, random)) continue;
        std::string text = j.dump();
        // The quotes are part of the match, and the + 2 removes them, so the marker string gives
        // way to raw JSON 5000 levels deep.
        if (size_t at = text.find('"' + std::string(kDeep) + '"'); at != std::string::npos)
            text.replace(at, std::strlen(kDeep) + 2, chain(5000));
        writeText(file, text);
        ++tried;
        std::string what = path + ", " + m.kind;

        // One harness serves all the mutations, so what the round before left behind is cleared
        // first.
        h.world().assets().clear();
        h.world().log().clear();
        bool isLevel = path.starts_with("Levels/Level_");
        bool started = game::startLevel(h.world(), isLevel ? path.substr(7) : firstLevel);
        // Files that are not numbered levels are instantiated inside the first level, which is
        // intact in this copy because only `path` is rewritten.
        if (!isLevel) h.world().instantiate(path);
        h.press({640, 360});
        h.step(10);
        h.release({640, 360});
        h.step(10);

        std::string error = h.world().assets().lastError();

        if (error.empty()) {
            // If the level did not start, an error must have been recorded; a silent failure is
            // caught here.
            EXPECT_TRUE(started) << what << ": neither an error nor a level";
            ++ran;
            continue;
        }
        ++refused;
        // A refusal must fit on one line, stay under 2000 bytes and mention a .json file.
        EXPECT_EQ(error.find('\n'), std::string::npos) << what << ": " << error;
        EXPECT_LT(error.size(), 2000u) << what << ": " << error;
        EXPECT_NE(error.find(".json"), std::string::npos) << what << ": " << error;
    }
    EXPECT_GT(tried, 0) << path;
    std::printf("mutations of %s: %d tried, %d refused with one line, %d played\n", path.c_str(),
                tried, refused, ran);
}

// Test names may hold only letters, digits and underscores, so "Levels/Level_1_1" becomes
// "Levels_Level_1_1".
INSTANTIATE_TEST_SUITE_P(Shipped, MutatedAssets, ::testing::ValuesIn(shippedFiles()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });
