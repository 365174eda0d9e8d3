#include "engine/assets/template_reader.h"
#include "engine/testing/harness.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

// Cost against the number of copies: a template carrying N buttons on one object (each looks up
// its graphic every frame), and a scene of N sibling roots taking over. Both should grow
// linearly; the complexity fit says which order they follow.

namespace {

std::shared_ptr<eng::Template> build(eng::World& world, const nlohmann::json& j) {
    auto t = std::make_shared<eng::Template>();
    t->root = eng::TemplateReader(world.assets()).build(j, "Growth", "Growth");
    return t;
}

void BM_FrameWithButtonsOnOneObject(benchmark::State& state) {
    eng::Harness h;
    nlohmann::json j = {{"name", "Panel"}, {"components", nlohmann::json::array()}};
    j["components"].push_back({{"type", "Image"}});
    for (int64_t i = 0; i < state.range(0); ++i)
        j["components"].push_back({{"type", "Button"}});
    auto t = build(h.world(), j);
    h.world().instantiate(*t);
    h.step();
    for (auto _ : state)
        h.step();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithButtonsOnOneObject)
    ->RangeMultiplier(2)
    ->Range(250, 2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

void BM_InstantiateSiblings(benchmark::State& state) {
    eng::Harness h;
    nlohmann::json j = {{"name", "Scene"}, {"children", nlohmann::json::array()}};
    for (int64_t i = 0; i < state.range(0); ++i)
        j["children"].push_back({{"name", "Leaf"}});
    auto t = build(h.world(), j);
    for (auto _ : state) {
        eng::Object* o = h.world().instantiate(*t);
        h.world().destroy(o);
        h.step();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InstantiateSiblings)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A scene file of N roots: switching to it again and again (the old roots go, the new come).
void BM_SwitchToSceneOfSiblingRoots(benchmark::State& state) {
    std::string root = (std::filesystem::temp_directory_path() / "gd-growth-bench").string();
    std::filesystem::create_directories(root + "/Scenes");
    nlohmann::json j = {{"name", "Wide"}, {"children", nlohmann::json::array()}};
    for (int64_t i = 0; i < state.range(0); ++i)
        j["children"].push_back({{"name", "Leaf"}});
    std::ofstream(root + "/Scenes/Wide.json") << j.dump();
    eng::WorldConfig config = eng::Harness::defaults();
    config.assetRoot = root;
    eng::Harness h(config);
    for (auto _ : state)
        h.world().loadScene("Wide");
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SwitchToSceneOfSiblingRoots)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
