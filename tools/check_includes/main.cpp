// Checks the include graph of the source tree: no include cycle anywhere, every engine folder
// includes only the layers below it (or a server it names), every game folder only the game
// folders below it, the ground floor uses no SDL, Box2D or JSON, no behaviour header nor the
// World's header pulls JSON in, and no more than a few of the program's sources parse it.
//
// Usage: check_includes SOURCE_DIR. Prints one line per fault and exits non-zero on any.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each engine folder may include besides itself. The ground floor includes nothing above
// it; the servers stand on it; the World composes them; the shell and the back ends sit on top.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"base", {}},
    {"input", {"base"}},
    {"io", {"base"}},
    {"assets", {"base"}},
    {"audio", {"base", "assets"}},
    {"physics", {"base", "assets"}},
    {"render", {"base", "assets"}},
    {"ui", {"base", "assets", "input"}},
    {"anim", {"base", "assets", "audio", "render", "ui"}},
    {"world", {"base", "input", "io", "assets", "audio", "physics", "render", "ui", "anim"}},
    {"app", {"base", "input", "io", "assets", "audio", "physics", "render", "ui", "anim", "world"}},
    {"testing",
     {"base", "input", "io", "assets", "audio", "physics", "render", "ui", "anim", "world"}},
    {"sdl",
     {"base", "input", "io", "assets", "audio", "physics", "render", "ui", "anim", "world", "app"}},
};

// The game's folders, lowest first: each may include the ones before it. The files at the top of
// game/ put the game together and may include any.
const std::vector<std::string> kGameOrder = {"shell",   "text_audio", "level",
                                             "objects", "menus",      "level_ui"};

struct Include {
    std::string text;  // as written
    bool system;       // <...>
    fs::path resolved; // empty for system headers and files outside the tree
};

struct Graph {
    fs::path root;
    std::map<fs::path, std::vector<Include>> files; // relative path → its includes
};

std::vector<Include> readIncludes(const Graph& g, const fs::path& rel) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(g.root / rel);
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        Include inc{m[2], m[1] == "<", {}};
        if (!inc.system) {
            for (const fs::path& base : {fs::path(), rel.parent_path()}) {
                fs::path candidate = (base / inc.text).lexically_normal();
                if (fs::exists(g.root / candidate)) {
                    inc.resolved = candidate;
                    break;
                }
            }
        }
        out.push_back(inc);
    }
    return out;
}

Graph scan(const fs::path& root) {
    Graph g{root, {}};
    for (const char* top : {"engine", "game", "tests", "tools", "bench"}) {
        if (!fs::exists(root / top)) continue;
        for (auto& e : fs::recursive_directory_iterator(root / top)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            fs::path rel = fs::relative(e.path(), root);
            g.files[rel] = {};
        }
    }
    for (auto& [rel, incs] : g.files)
        incs = readIncludes(g, rel);
    return g;
}

// <top>/<folder>/... → folder; empty for anything else.
std::string folderUnder(const fs::path& rel, const char* top) {
    auto it = rel.begin();
    if (it == rel.end() || *it != top) return {};
    ++it;
    if (it == rel.end()) return {};
    fs::path next = *it;
    return ++it == rel.end() ? std::string() : next.string();
}

std::string engineFolder(const fs::path& rel) {
    return folderUnder(rel, "engine");
}

int checkCycles(const Graph& g) {
    int faults = 0;
    std::map<fs::path, int> state; // 0 unseen, 1 on the stack, 2 done
    std::vector<fs::path> stack;
    auto visit = [&](auto& self, const fs::path& f) -> void {
        state[f] = 1;
        stack.push_back(f);
        auto it = g.files.find(f);
        if (it != g.files.end())
            for (const Include& inc : it->second) {
                if (inc.resolved.empty()) continue;
                if (state[inc.resolved] == 1) {
                    std::string cycle;
                    bool on = false;
                    for (const fs::path& s : stack) {
                        on = on || s == inc.resolved;
                        if (on) cycle += s.string() + " -> ";
                    }
                    std::cout << "include cycle: " << cycle << inc.resolved.string() << '\n';
                    ++faults;
                } else if (state[inc.resolved] == 0) {
                    self(self, inc.resolved);
                }
            }
        stack.pop_back();
        state[f] = 2;
    };
    for (auto& [f, _] : g.files)
        if (state[f] == 0) visit(visit, f);
    return faults;
}

int checkLayers(const Graph& g) {
    int faults = 0;
    for (auto& [f, incs] : g.files) {
        std::string from = engineFolder(f);
        bool inEngine = *f.begin() == "engine";
        for (const Include& inc : incs) {
            if (inEngine && !inc.system && inc.text.rfind("game/", 0) == 0) {
                std::cout << f.string() << ": the engine includes the game (" << inc.text << ")\n";
                ++faults;
            }
            if (from.empty() || inc.resolved.empty()) continue;
            std::string to = engineFolder(inc.resolved);
            if (to.empty() || to == from) continue;
            auto allowed = kAllowed.find(from);
            if (allowed == kAllowed.end()) {
                std::cout << f.string() << ": engine/" << from << " has no place in the layers\n";
                ++faults;
                break;
            }
            if (!allowed->second.count(to)) {
                std::cout << f.string() << ": engine/" << from << " may not include engine/" << to
                          << " (" << inc.text << ")\n";
                ++faults;
            }
        }
        if (from == "base")
            for (const Include& inc : incs)
                for (const char* banned : {"SDL", "box2d", "nlohmann"})
                    if (inc.system && inc.text.rfind(banned, 0) == 0) {
                        std::cout << f.string() << ": the ground floor includes " << inc.text
                                  << '\n';
                        ++faults;
                    }
    }
    return faults;
}

int checkGameOrder(const Graph& g) {
    int faults = 0;
    auto rank = [](const std::string& folder) {
        auto it = std::find(kGameOrder.begin(), kGameOrder.end(), folder);
        return it == kGameOrder.end() ? -1 : static_cast<int>(it - kGameOrder.begin());
    };
    for (auto& [f, incs] : g.files) {
        std::string from = folderUnder(f, "game");
        if (from.empty()) continue;
        if (rank(from) < 0) {
            std::cout << f.string() << ": game/" << from << " has no place in the game's order\n";
            ++faults;
            continue;
        }
        for (const Include& inc : incs) {
            std::string to = folderUnder(inc.resolved, "game");
            if (to.empty() || to == from) continue;
            if (rank(to) < 0 || rank(to) > rank(from)) {
                std::cout << f.string() << ": game/" << from << " may not include game/" << to
                          << " (" << inc.text << ")\n";
                ++faults;
            }
        }
    }
    return faults;
}

// Whether `f` reaches a JSON header through the tree's own includes.
bool reachesJson(const Graph& g, const fs::path& f, std::set<fs::path>& seen,
                 std::vector<fs::path>& via) {
    if (!seen.insert(f).second) return false;
    auto it = g.files.find(f);
    if (it == g.files.end()) return false;
    for (const Include& inc : it->second) {
        if (inc.system && inc.text.rfind("nlohmann", 0) == 0) {
            via.push_back(f);
            return true;
        }
        if (!inc.resolved.empty() && reachesJson(g, inc.resolved, seen, via)) {
            via.push_back(f);
            return true;
        }
    }
    return false;
}

int checkJson(const Graph& g) {
    int faults = 0;
    for (auto& [f, _] : g.files) {
        std::string top = f.begin()->string();
        std::string folder = engineFolder(f);
        bool header = f.extension() == ".h";
        bool watched =
            header && (top == "game" || folder == "base" || f == fs::path("engine/world/world.h"));
        if (!watched) continue;
        std::set<fs::path> seen;
        std::vector<fs::path> via;
        if (reachesJson(g, f, seen, via)) {
            std::cout << f.string() << ": pulls JSON in through " << via.front().string() << '\n';
            ++faults;
        }
    }
    return faults;
}

// The program's sources (engine and game) that parse the JSON header: only the readers and
// writers of files should.
int checkJsonUnits(const Graph& g) {
    constexpr size_t kMostJsonUnits = 12;
    std::vector<fs::path> units;
    for (auto& [f, _] : g.files) {
        std::string top = f.begin()->string();
        if (f.extension() != ".cpp" || (top != "engine" && top != "game")) continue;
        std::set<fs::path> seen;
        std::vector<fs::path> via;
        if (reachesJson(g, f, seen, via)) units.push_back(f);
    }
    if (units.size() <= kMostJsonUnits) return 0;
    std::cout << units.size() << " sources of the program parse JSON, more than " << kMostJsonUnits
              << ":";
    for (const fs::path& u : units)
        std::cout << ' ' << u.string();
    std::cout << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_includes SOURCE_DIR\n";
        return 2;
    }
    Graph g = scan(argv[1]);
    if (g.files.empty()) {
        std::cerr << "check_includes: no sources under " << argv[1] << '\n';
        return 2;
    }
    int faults =
        checkCycles(g) + checkLayers(g) + checkGameOrder(g) + checkJson(g) + checkJsonUnits(g);
    if (faults) std::cout << faults << " include fault(s)\n";
    return faults ? 1 : 0;
}
