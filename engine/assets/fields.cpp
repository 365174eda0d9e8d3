#include "engine/assets/fields.h"

namespace eng {

void LoadContext::fail(const std::string& what) const {
    throw LoadError(file + ": object \"" + objectPath + "\": " + what);
}

Object* LoadContext::resolve(const std::string& path) const {
    if (!scope) return nullptr;
    if (path.empty() || path == ".") return scope;
    return scope->find(path);
}

Json dumpFields(const Behaviour& b) {
    Json out = Json::object();
    for (const FieldInfo& f : b.type().fields)
        out[f.name] = f.codec->save(b);
    return out;
}

std::vector<float> readNumbers(const Json& j, LoadContext& ctx, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max)
        ctx.fail("expects an array of " + std::to_string(min) +
                 (min == max ? "" : " to " + std::to_string(max)) + " numbers");
    std::vector<float> out;
    for (const Json& e : j) {
        if (!e.is_number()) ctx.fail("expects numbers in its array");
        out.push_back(e.get<float>());
    }
    return out;
}

Color readColor(const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.fail("expects a colour");
        auto byte = [&](size_t at) {
            try {
                return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f;
            } catch (const std::exception&) {
                ctx.fail("expects a colour");
            }
        };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    auto n = readNumbers(j, ctx, 3, 4);
    return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

namespace detail {
std::shared_ptr<Asset> loadAssetForField(LoadContext& ctx, const char* kind,
                                         const std::string& path) {
    if (!ctx.assets) ctx.fail("cannot load the asset \"" + path + "\" here");
    std::shared_ptr<Asset> a;
    std::string k = kind;
    if (k == Sprite::kKind)
        a = ctx.assets->load<Sprite>(path);
    else if (k == AudioClip::kKind)
        a = ctx.assets->load<AudioClip>(path);
    else if (k == Font::kKind)
        a = ctx.assets->load<Font>(path);
    else if (k == TextAsset::kKind)
        a = ctx.assets->load<TextAsset>(path);
    else if (k == Material::kKind)
        a = ctx.assets->load<Material>(path);
    else if (k == Template::kKind)
        a = ctx.assets->load<Template>(path);
    if (!a) ctx.fail("refers to the " + k + " \"" + path + "\", which cannot be loaded");
    return a;
}
} // namespace detail

} // namespace eng
