/*
 * Builds one 300-object template as JSON text and times two operations on it: parsing that text
 * and cloning the object tree made from it. A fixture shared by both benchmarks generates the
 * text, registers the two behaviour types and builds the tree on first use, before either timed
 * loop starts. The fields cover numbers, a flag, a vector, a colour, strings, a list and
 * references to both an object and a behaviour, so a clone has varied data to carry over.
 */
#include "engine/assets/fields.h"
#include "engine/assets/template_reader.h"
#include "engine/base/clone.h"
#include <benchmark/benchmark.h>

// Cloning a big template must stay cheap next to reading it: a level clones its templates on
// every start. The yardstick is parsing the template's JSON text alone, with no building.

namespace {
struct BenchMover : eng::Behaviour {
    float speed = 1;
    eng::Vec3 offset;
    std::string label;
    eng::Ref<eng::Object> target;
};

struct BenchLink : eng::Behaviour {
    int count = 0;
    bool on = true;
    eng::Color tint;
    std::vector<float> weights;
    eng::Ref<BenchMover> mover;
};

// The static flag makes repeated calls harmless. This has to run before a template is built,
// because the JSON names its components by these strings.
void registerBenchTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry::get()
        .add<BenchMover>("BenchMover")
        .field("speed", &BenchMover::speed)
        .field("offset", &BenchMover::offset)
        .field("label", &BenchMover::label)
        .field("target", &BenchMover::target);
    eng::Registry::get()
        .add<BenchLink>("BenchLink")
        .field("count", &BenchLink::count)
        .field("on", &BenchLink::on)
        .field("tint", &BenchLink::tint)
        .field("weights", &BenchLink::weights)
        .field("mover", &BenchLink::mover);
}

constexpr int kObjects = 300;
constexpr int kGroups = 12;

// Values vary with i so that objects differ: i = 13 gives speed 6.5, offset (3, 1, 0) and on =
// false.
eng::Json components(int i, const std::string& target, const std::string& mover) {
    return eng::Json::array({{{"type", "BenchMover"},
                              {"speed", 0.5 + i % 7},
                              {"offset", {i % 5, i % 3, 0}},
                              {"label", "item " + std::to_string(i)},
                              {"target", target}},
                             {{"type", "BenchLink"},
                              {"count", i},
                              {"on", i % 2 == 0},
                              {"tint", "#80ff40c0"},
                              {"weights", {0.25, 0.5, 1.0}},
                              {"mover", mover}}});
}

// A root, 12 groups under it and the other 287 objects spread over the groups. Every object
// carries both behaviours; each reference points at another object of the template.
std::string templateText() {
    auto group = [](int g) { return "Group_" + std::to_string(g); };
    auto item = [](int i) { return "Item_" + std::to_string(i); };
    eng::Json root = {{"name", "Level"}, {"components", components(0, group(0), "")}};
    std::vector<eng::Json> groups(kGroups);
    for (int g = 0; g < kGroups; ++g)
        groups[g] = {{"name", group(g)},
                     {"position", {g, 0}},
                     {"components", components(g + 1, group((g + 1) % kGroups), "")},
                     {"children", eng::Json::array()}};
    // Numbering continues after the root (0) and the groups (1 to 12), so items run from 13 to
    // 299. Group_0 receives 23 of them and the other groups 24 each.
    for (int i = 1 + kGroups; i < kObjects; ++i) {
        int g = i % kGroups;
        int previous = i - kGroups; // the item before this one in the same group
        // The first item of a group has no predecessor and refers to the group itself: 13 gives
        // previous = 1, hence Group_1. Item 25 gives previous = 13, hence Group_1/Item_13.
        std::string mover = previous > kGroups ? group(g) + "/" + item(previous) : group(g);
        groups[g]["children"].push_back(
            {{"name", item(i)},
             {"position", {i % 9, i % 4}},
             {"components", components(i, group((g + 1) % kGroups), mover)}});
    }
    // This copies the groups, so it must come after the loop that fills their children.
    root["children"] = groups;
    return root.dump();
}

struct Fixture {
    std::string text = templateText();
    eng::AssetLoader assets;
    std::shared_ptr<eng::Object> root;
    Fixture() {
        registerBenchTypes();
        root = eng::TemplateReader(assets).build(eng::Json::parse(text), "bench", "Level");
    }
    static Fixture& get() {
        static Fixture f;
        return f;
    }
};

// Counts the object itself plus all its descendants.
int count(const eng::Object& o) {
    int n = 1;
    for (auto& c : o.children())
        n += count(*c);
    return n;
}
} // namespace

static void BM_ParseTemplateText(benchmark::State& state) {
    const std::string& text = Fixture::get().text;
    for (auto _ : state) {
        eng::Json j = eng::Json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseTemplateText)->Unit(benchmark::kMicrosecond);

static void BM_CloneTemplate(benchmark::State& state) {
    const eng::Object& root = *Fixture::get().root;
    for (auto _ : state) {
        // The copy goes out of scope inside the loop, so letting go of it is timed along with the
        // cloning.
        std::shared_ptr<eng::Object> copy = eng::cloneTree(root);
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["objects"] = count(root);
}
BENCHMARK(BM_CloneTemplate)->Unit(benchmark::kMicrosecond);
