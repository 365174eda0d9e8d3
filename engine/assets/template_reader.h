#pragma once
#include "engine/assets/assets.h"
#include "engine/assets/field_json.h"
#include <memory>
#include <string>

namespace eng {

// Builds a template from its JSON file.
//
//   {"name": "Level_0_1",                      root name; defaults to the file's base name
//    "tag": "Player", "layer": "Player", "active": true,
//    "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] or a number,
//    "components": [{"type": "FoodMove", "speed": 2, "target": "Path/To/Object"}],
//    "children": [ ...objects... ]}
//
// An object may instead include another template and override it:
//
//   {"include": "Shared/BlackHole", "name": "BlackHole_2", "position": [4, 0],
//    "set": {"Field": {"GravityField": {"num": 2}}, "": {"active": false}},
//    "components": [...added...], "children": [...added...]}
//
// Object references are paths below the root of the file that writes them ("" is the root).
// Any unknown behaviour, field or key, a wrong value type or a dangling reference fails the
// whole file with one message naming the file and the object path.
class TemplateReader {
  public:
    // Objects nested deeper than this are refused: every walk of a tree recurses.
    static constexpr int kMaxDepth = 100;
    // Objects one file may expand to, its includes counted in: includes that include others
    // multiply, and a few small files could otherwise ask for millions.
    static constexpr size_t kMaxObjects = 100000;

    explicit TemplateReader(AssetLoader& assets) : assets_(assets) {}
    std::shared_ptr<Template> read(const std::string& path, const std::string& file);
    // Builds from JSON text already in memory; `file` names it in messages.
    std::shared_ptr<Object> build(const Json& json, const std::string& file,
                                  const std::string& defaultName);

  private:
    std::shared_ptr<Object> object(const Json& j, LoadContext& ctx, Object* parent,
                                   const std::string& defaultName);
    void properties(Object& o, const Json& j, LoadContext& ctx, bool allowName);
    void component(Object& o, const Json& j, LoadContext& ctx);
    void fields(Behaviour& b, const Json& j, LoadContext& ctx, bool skipType);
    void overrides(Object& o, const Json& set, LoadContext& ctx);
    static std::string tooDeep();
    static std::string tooMany();

    AssetLoader& assets_;
    int depth_ = 0;      // objects being read right now, one inside the other
    size_t objects_ = 0; // objects this file has made so far, included ones counted in
};

} // namespace eng
