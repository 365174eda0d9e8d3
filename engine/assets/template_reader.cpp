/*
 * Turns a JSON template file into a tree of objects with their behaviours and field values. read()
 * parses the file and guards against include cycles, build() resets the object count and starts
 * object() at the root, and object() recurses through the children. One LoadContext travels with
 * the recursion, carrying the object path for error messages, the scope of references and the
 * deferred work that build() runs once the tree is complete. Errors leave by exception, so a
 * caller gets a whole tree or none.
 */
#include "engine/assets/template_reader.h"
#include "engine/assets/field_json.h"
#include "engine/base/clone.h"
#include "engine/base/layers.h"
#include "engine/base/object.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace eng {

namespace {
// Templates being read right now, to refuse an include cycle instead of recursing forever.
std::set<std::string>& inProgress() {
    // One set shared by all readers, so a nested read made through another reader still sees the
    // paths already open.
    static std::set<std::string> s;
    return s;
}

// Objects in a tree already built, counting its root.
size_t count(const Object& o) {
    size_t n = 1;
    for (auto& c : o.children())
        n += count(*c);
    return n;
}

// Height of a tree already built (an included template), counting its root.
int height(const Object& o) {
    int h = 0;
    for (auto& c : o.children())
        h = std::max(h, height(*c));
    return h + 1;
}

// Keys an object description may hold; object() refuses others. "comment" is accepted and has no
// effect.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",     "include", "tag",        "layer",    "active", "position",
    "rotation", "scale",   "components", "children", "set",    "comment"};
// The keys of a "set" entry that properties() handles; overrides() takes any other key as a
// behaviour's type name.
const std::set<std::string, std::less<>> kOverrideKeys = {"name",     "tag",      "layer", "active",
                                                          "position", "rotation", "scale"};
} // namespace

std::shared_ptr<Template> TemplateReader::read(const std::string& path, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Parsing runs with exceptions off, so bad text comes back as a discarded value. A file that
    // cannot be opened gives empty text and ends in the same error.
    Json j = Json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) throw LoadError(file + ": not valid JSON");
    // A failed insert means an outer read() is still working on this path. That read owns the
    // entry, so it is not erased here.
    if (!inProgress().insert(path).second)
        throw LoadError(file + ": includes itself through \"" + path + "\"");
    std::shared_ptr<Object> root;
    try {
        root = build(j, file, std::filesystem::path(path).filename().string());
    } catch (...) {
        // The entry must go on failure too, or a later attempt at the same path would be reported
        // as a cycle.
        inProgress().erase(path);
        throw;
    }
    inProgress().erase(path);
    auto t = std::make_shared<Template>();
    t->path = path;
    t->file = file;
    t->root = std::move(root);
    return t;
}

std::shared_ptr<Object> TemplateReader::build(const Json& j, const std::string& file,
                                              const std::string& defaultName) {
    // The count starts again for each build, while depth_ needs no reset because object() restores
    // it even when it throws.
    objects_ = 0;
    LoadContext ctx;
    ctx.assets = &assets_;
    ctx.file = file;
    ctx.objectPath = defaultName;
    std::shared_ptr<Object> root = object(j, ctx, nullptr, defaultName);
    ctx.scope = root.get();
    // References may name objects that come later in the file, so they are resolved only when the
    // tree is whole.
    for (auto& resolve : ctx.deferred)
        resolve();
    return root;
}

std::shared_ptr<Object> TemplateReader::object(const Json& j, LoadContext& ctx, Object* parent,
                                               const std::string& defaultName) {
    if (!j.is_object()) ctx.fail("expects an object description");
    std::string name = defaultName;
    if (j.contains("name")) {
        if (!j["name"].is_string()) ctx.fail("\"name\" expects a string");
        name = j["name"].get<std::string>();
    }
    std::string saved = ctx.objectPath;
    // The path is set before the object exists, so that errors in its description already name the
    // right place.
    std::string here = parent ? parent->path() + "/" + name : name;
    ctx.objectPath = here;
    // Lowers depth_ on every way out, including a throw from ctx.fail or from a child.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(depth_);
    if (depth_ > kMaxDepth) ctx.fail(tooDeep());
    for (auto& [key, _] : j.items())
        if (!kObjectKeys.count(key)) ctx.fail("unknown key \"" + key + "\"");

    std::shared_ptr<Object> o;
    if (j.contains("include")) {
        if (!j["include"].is_string()) ctx.fail("\"include\" expects a template path");
        std::string inc = j["include"].get<std::string>();
        auto t = assets_.load<Template>(inc);
        if (!t) {
            std::string why = assets_.lastError();
            ctx.fail("includes \"" + inc + "\", which cannot be loaded" +
                     (why.empty() ? "" : " (" + why + ")"));
        }
        // The included root sits at depth_ itself, hence the minus one: at depth 98 a template of
        // height 3 reaches 100 and passes, one of height 4 reaches 101 and is refused.
        if (depth_ - 1 + height(*t->root) > kMaxDepth)
            ctx.fail("includes \"" + inc + "\", which would put objects " + tooDeep());
        // Each include may be within bounds and still multiply: the whole file is counted.
        objects_ += count(*t->root);
        if (objects_ > kMaxObjects) ctx.fail("includes \"" + inc + "\", which " + tooMany());
        // Overrides and added children go into a copy, leaving the loaded template as it was for
        // other includes.
        o = cloneTree(*t->root);
        // Without a "name" of its own, an include keeps the name of its template's root, not the
        // default passed in.
        if (!j.contains("name")) name = o->name;
        o->name = name;
    } else {
        if (j.contains("set")) ctx.fail("\"set\" needs an \"include\"");
        if (++objects_ > kMaxObjects) ctx.fail(tooMany());
        o = std::make_shared<Object>(name);
    }
    // Attached before anything else is read, so that path() gives the full path; adding at the end
    // keeps the file's order.
    if (parent) parent->attachChild(o, parent->children_.size());
    ctx.objectPath = o->path();
    if (!ctx.scope) ctx.scope = o.get(); // the file's root: paths are relative to it
    properties(*o, j, ctx, false);
    if (j.contains("components")) {
        if (!j["components"].is_array()) ctx.fail("\"components\" expects an array");
        for (const Json& c : j["components"])
            component(*o, c, ctx);
    }
    // Runs after "components" and before "children": overrides can reach behaviours just added to
    // this object, but not the children this description adds.
    if (j.contains("set")) overrides(*o, j["set"], ctx);
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.fail("\"children\" expects an array");
        for (const Json& c : j["children"])
            object(c, ctx, o.get(), "Object");
    }
    ctx.objectPath = saved;
    return o;
}

std::string TemplateReader::tooMany() {
    return "expands to more than " + std::to_string(kMaxObjects) + " objects";
}

std::string TemplateReader::tooDeep() {
    return "nested more than " + std::to_string(kMaxDepth) + " deep";
}

// Changes only what the JSON mentions, so an included object keeps its template's other values.
// object() passes allowName as false because it has already settled the name.
void TemplateReader::properties(Object& o, const Json& j, LoadContext& ctx, bool allowName) {
    if (allowName && j.contains("name")) {
        if (!j["name"].is_string()) ctx.fail("\"name\" expects a string");
        o.name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) ctx.fail("\"tag\" expects a string");
        o.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        if (!j["layer"].is_string()) ctx.fail("\"layer\" expects a layer name");
        int l = Layers::index(j["layer"].get<std::string>());
        if (l < 0) ctx.fail("unknown layer \"" + j["layer"].get<std::string>() + "\"");
        o.layer = l;
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) ctx.fail("\"active\" expects true or false");
        o.setActive(j["active"].get<bool>());
    }
    if (j.contains("position")) readValue(o.localPosition, j["position"], ctx);
    if (j.contains("rotation")) readValue(o.localRotation, j["rotation"], ctx);
    if (j.contains("scale")) {
        if (j["scale"].is_number()) {
            float s = j["scale"].get<float>();
            o.localScale = {s, s, s};
        } else {
            // Two numbers leave z at 1: [2, 3] becomes {2, 3, 1}, whereas the plain number 2
            // becomes {2, 2, 2}.
            auto n = readNumbers(j["scale"], ctx, 2, 3);
            o.localScale = {n[0], n[1], n.size() > 2 ? n[2] : 1.0f};
        }
    }
}

void TemplateReader::component(Object& o, const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        ctx.fail("a component needs a \"type\"");
    std::string type = j["type"].get<std::string>();
    const TypeInfo* info = Registry::get().find(type);
    if (!info) ctx.fail("unknown behaviour \"" + type + "\"");
    Behaviour* b = o.attach(info->instantiate());
    // The same JSON object holds "type" beside the fields, so fields() is told to skip that key.
    fields(*b, j, ctx, true);
}

void TemplateReader::fields(Behaviour& b, const Json& j, LoadContext& ctx, bool skipType) {
    if (!j.is_object()) ctx.fail(b.typeName() + " expects an object of fields");
    for (auto& [key, value] : j.items()) {
        if (skipType && key == "type") continue;
        // Handled here for every behaviour, ahead of the lookup among its declared fields.
        if (key == "enabled") {
            if (!value.is_boolean()) ctx.fail(b.typeName() + ".enabled expects true or false");
            b.setEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = b.type().field(key);
        if (!f) ctx.fail("unknown field \"" + key + "\" of " + b.typeName());
        try {
            f->codec->load(b, value, ctx);
        } catch (const LoadError& e) {
            // Adds the field's name to the message. Deferred references are resolved later, from
            // build(), so their errors do not pass through here.
            throw LoadError(std::string(e.what()) + " (field " + b.typeName() + "." + key + ")");
        }
    }
}

void TemplateReader::overrides(Object& o, const Json& set, LoadContext& ctx) {
    if (!set.is_object()) ctx.fail("\"set\" expects an object of paths");
    std::string saved = ctx.objectPath;
    for (auto& [path, what] : set.items()) {
        // An empty path means the including object itself; others are looked up below it.
        Object* target = path.empty() ? &o : o.find(path);
        if (!target) ctx.fail("\"set\" names \"" + path + "\", which does not exist");
        // From here errors name the object being overridden; the path is put back before the next
        // entry.
        ctx.objectPath = target->path();
        if (!what.is_object()) ctx.fail("\"set\" expects an object for \"" + path + "\"");
        properties(*target, what, ctx, true);
        for (auto& [key, value] : what.items()) {
            if (kOverrideKeys.count(key)) continue;
            Behaviour* b = nullptr;
            // With several behaviours of one type on the object, the first is the one set.
            for (auto& candidate : target->behaviours())
                if (candidate->typeName() == key) {
                    b = candidate.get();
                    break;
                }
            if (!b) {
                // Tells a type name that is not registered from a known behaviour this object does
                // not have.
                if (!Registry::get().find(key)) ctx.fail("unknown behaviour \"" + key + "\"");
                ctx.fail("has no " + key + " to set");
            }
            fields(*b, value, ctx, false);
        }
        ctx.objectPath = saved;
    }
}

} // namespace eng
