/*
 * Converts field values between memory and template JSON. A codec is a pair of save and load
 * functions over an untyped pointer; the factories here build one for each family of types, a list
 * wraps the codec of its element, and a field codec binds one to a place inside a behaviour. A
 * reference may name an object that has not been built yet, so loading one queues a closure in the
 * context's `deferred` list, to be run when the file's objects all exist. Until then neither the
 * context nor the fields being filled may move. Bad input leaves as a LoadError that names the
 * file and object.
 */
#include "engine/assets/field_json.h"

namespace eng {

// Does not return, and callers rely on it: the code after a failed check uses the value as if the
// check had held.
void LoadContext::fail(const std::string& what) const {
    throw LoadError(file + ": object \"" + objectPath + "\": " + what);
}

// Both "" and "." mean the scope itself; other paths are looked up from it. Null means there is no
// scope or no such object.
Object* LoadContext::resolve(const std::string& path) const {
    if (!scope) return nullptr;
    if (path.empty() || path == ".") return scope;
    return scope->find(path);
}

// The message follows the limits: 2 and 3 give "an array of 2 to 3 numbers", 2 and 2 give "an
// array of 2 numbers".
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

Json dumpFields(const Behaviour& b) {
    // Starts as an object so that a behaviour without fields dumps as {} and not as null.
    Json out = Json::object();
    for (const FieldInfo& f : b.type().fields)
        out[f.name] = f.codec->save(b);
    return out;
}

namespace {

// A colour is an array of three or four numbers, or "#RRGGBB" or "#RRGGBBAA".
Color readColor(const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.fail("expects a colour");
        // Reads two hex digits as a share of 255: "#FF8000" gives 1, about 0.502 and 0, with alpha
        // 1 as there is no fourth pair. The length check above keeps each pair inside the string.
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

std::shared_ptr<Asset> loadAsset(LoadContext& ctx, const char* kind, const std::string& path) {
    if (!ctx.assets) ctx.fail("cannot load the asset \"" + path + "\" here");
    std::shared_ptr<Asset> a;
    // Made a string so that the kinds compare by text and not by pointer. The chain is needed
    // because load<T> takes its type at compile time, so a new kind of asset needs a branch here;
    // without one it ends as "cannot be loaded".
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
    // An asset that is named but missing stops the template; an intentionally empty field is
    // written as null and does not get here.
    if (!a) ctx.fail("refers to the " + k + " \"" + path + "\", which cannot be loaded");
    return a;
}

// Reads an object path (false for null) and resolves it once every object of the file exists.
template <class Apply> bool deferReference(const Json& j, LoadContext& ctx, Apply apply) {
    // Nothing is queued for null, so the caller must have emptied the field beforehand.
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.fail("expects an object path or null");
    std::string path = j.get<std::string>();
    LoadContext* c = &ctx;
    // Copied because the context will have moved on to other objects by the time the closure runs;
    // it is put back there so that an error names the object holding the reference. The context
    // itself is held by address and must outlive the queue.
    std::string where = ctx.objectPath;
    ctx.deferred.push_back([apply, path, c, where] {
        c->objectPath = where;
        Object* o = c->resolve(path);
        if (!o) c->fail("refers to \"" + path + "\", which does not exist");
        apply(*o, *c, path);
    });
    return true;
}

// An object reference is written as the object's path, or null when empty; types without a branch
// of their own convert to JSON directly.
template <class F> Json save(const F& v) {
    if constexpr (std::is_same_v<F, Vec2>)
        return Json::array({v.x, v.y});
    else if constexpr (std::is_same_v<F, Vec3>)
        return Json::array({v.x, v.y, v.z});
    else if constexpr (std::is_same_v<F, Color>)
        return Json::array({v.r, v.g, v.b, v.a});
    else if constexpr (std::is_same_v<F, Ref<Object>>)
        return v ? Json(v->path()) : Json(nullptr);
    else
        return v;
}

template <class F> void load(F& v, const Json& j, LoadContext& ctx) {
    // Has to precede the integral branch, since bool counts as an integral type. Each branch tests
    // the JSON type itself because get() would convert quietly, turning 2.7 into 2 for an int.
    if constexpr (std::is_same_v<F, bool>) {
        if (!j.is_boolean()) ctx.fail("expects true or false");
        v = j.get<bool>();
    } else if constexpr (std::is_integral_v<F>) {
        // A number written as 2.0 is a floating-point value to the parser and is refused here.
        if (!j.is_number_integer()) ctx.fail("expects a whole number");
        v = j.get<F>();
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!j.is_number()) ctx.fail("expects a number");
        v = j.get<F>();
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!j.is_string()) ctx.fail("expects a string");
        v = j.get<std::string>();
    } else if constexpr (std::is_same_v<F, Vec2>) {
        auto n = readNumbers(j, ctx, 2, 2);
        v = {n[0], n[1]};
    } else if constexpr (std::is_same_v<F, Vec3>) {
        // The third number may be left out: [1, 2] loads as 1, 2, 0.
        auto n = readNumbers(j, ctx, 2, 3);
        v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
    } else if constexpr (std::is_same_v<F, Color>) {
        v = readColor(j, ctx);
    } else {
        // A type added without a branch stops the build here instead of being treated as a
        // reference.
        static_assert(std::is_same_v<F, Ref<Object>>);
        // A reference to an object of the same template: its path below the file's root ("" is
        // the root itself).
        v.reset();
        // The closure writes through the address of `v`, so the field must stay in place until the
        // deferred references have run.
        deferReference(j, ctx,
                       [&v](Object& o, LoadContext&, const std::string&) { v = Ref<Object>(&o); });
    }
}

} // namespace

// One codec per type, built on first use and shared afterwards. The pointer passed to it must
// really point to an F, as nothing checks the cast.
template <class F> std::shared_ptr<const ValueCodec> plainCodec() {
    static const auto codec = std::make_shared<const ValueCodec>(ValueCodec{
        [](const void* v) { return save(*static_cast<const F*>(v)); },
        [](void* v, const Json& j, LoadContext& ctx) { load(*static_cast<F*>(v), j, ctx); }});
    return codec;
}

// The template's body is visible in this file alone, so each plain type needs its line here;
// without it, users of plainCodec for that type fail to link.
template std::shared_ptr<const ValueCodec> plainCodec<bool>();
template std::shared_ptr<const ValueCodec> plainCodec<int>();
template std::shared_ptr<const ValueCodec> plainCodec<unsigned>();
template std::shared_ptr<const ValueCodec> plainCodec<float>();
template std::shared_ptr<const ValueCodec> plainCodec<double>();
template std::shared_ptr<const ValueCodec> plainCodec<std::string>();
template std::shared_ptr<const ValueCodec> plainCodec<Vec2>();
template std::shared_ptr<const ValueCodec> plainCodec<Vec3>();
template std::shared_ptr<const ValueCodec> plainCodec<Color>();
template std::shared_ptr<const ValueCodec> plainCodec<Ref<Object>>();

std::shared_ptr<const ValueCodec> enumCodec(EnumShape shape) {
    // Both functions share this one copy of the shape, which lives as long as either of them.
    auto s = std::make_shared<const EnumShape>(std::move(shape));
    return std::make_shared<const ValueCodec>(
        ValueCodec{[s](const void* v) -> Json {
                       int n = s->get(v);
                       if (s->names.empty()) return n;
                       // Without names the number itself is saved; with names, a value missing
                       // from the list shows as "?".
                       for (auto& [value, name] : s->names)
                           if (value == n) return name;
                       return "?";
                   },
                   [s](void* v, const Json& j, LoadContext& ctx) {
                       // A whole number is stored as given, whether or not it has a name; names
                       // must match exactly, including case.
                       if (j.is_number_integer()) {
                           s->set(v, j.get<int>());
                           return;
                       }
                       if (s->names.empty()) ctx.fail("expects a whole number");
                       if (j.is_string())
                           for (auto& [value, name] : s->names)
                               if (j.get<std::string>() == name) {
                                   s->set(v, value);
                                   return;
                               }
                       // Reached by an unknown name and by any other JSON type alike, so both get
                       // the list of accepted names.
                       std::string names;
                       for (auto& [value, name] : s->names)
                           names += std::string(names.empty() ? "" : ", ") + name;
                       ctx.fail("expects one of " + names);
                   }});
}

std::shared_ptr<const ValueCodec> behaviourRefCodec(BehaviourRefShape shape) {
    return std::make_shared<const ValueCodec>(ValueCodec{
        [shape](const void* v) {
            // What is saved is the path of the object that carries the behaviour, which is also
            // the form that load reads.
            Behaviour* b = shape.get(v);
            return b ? Json(b->object().path()) : Json(nullptr);
        },
        // The path of its object; the first behaviour of the type there.
        [shape](void* v, const Json& j, LoadContext& ctx) {
            // Emptied first: for null nothing is queued, and this is what leaves the field empty.
            shape.set(v, nullptr);
            deferReference(j, ctx, [shape, v](Object& o, LoadContext& c, const std::string& path) {
                Behaviour* b = shape.pick(o);
                if (!b)
                    c.fail("refers to \"" + path +
                           "\", which has no behaviour of the referred type");
                shape.set(v, b);
            });
        }});
}

std::shared_ptr<const ValueCodec> assetCodec(AssetShape shape) {
    return std::make_shared<const ValueCodec>(
        ValueCodec{[shape](const void* v) {
                       const Asset* a = shape.get(v);
                       return a ? Json(a->path) : Json(nullptr);
                   },
                   [shape](void* v, const Json& j, LoadContext& ctx) {
                       if (j.is_null()) {
                           shape.set(v, nullptr);
                           return;
                       }
                       if (!j.is_string()) ctx.fail("expects an asset path or null");
                       // Loaded at once, not deferred: an asset comes from the loader and does not
                       // depend on the other objects of this file.
                       shape.set(v, loadAsset(ctx, shape.kind, j.get<std::string>()));
                   }});
}

std::shared_ptr<const ValueCodec> listCodec(ListShape shape) {
    return std::make_shared<const ValueCodec>(
        ValueCodec{[shape](const void* l) {
                       Json a = Json::array();
                       size_t n = shape.size(l);
                       // `shape.at` takes a mutable list, hence the cast; the element's save
                       // receives its address as const.
                       for (size_t i = 0; i < n; ++i)
                           a.push_back(shape.element->save(shape.at(const_cast<void*>(l), i)));
                       return a;
                   },
                   [shape](void* l, const Json& j, LoadContext& ctx) {
                       if (!j.is_array()) ctx.fail("expects an array");
                       // Elements are filled in place; deferred references keep pointing at them,
                       // so the list must not reallocate after this.
                       shape.resize(l, j.size());
                       // Any element codec works here, including references, whose closures keep
                       // the address from `shape.at`. A bad element throws and leaves those before
                       // it already written.
                       for (size_t i = 0; i < j.size(); ++i)
                           shape.element->load(shape.at(l, i), j[i], ctx);
                   }});
}

std::shared_ptr<const FieldCodec> fieldCodec(std::shared_ptr<const ValueCodec> value,
                                             std::function<void*(Behaviour&)> at) {
    // `at` finds the field's address anew at each call, so the codec holds no behaviour and one
    // instance serves all behaviours of the type. The cast in save is there because `at` takes a
    // mutable behaviour.
    return std::make_shared<const FieldCodec>(FieldCodec{
        [value, at](const Behaviour& b) { return value->save(at(const_cast<Behaviour&>(b))); },
        [value, at](Behaviour& b, const Json& j, LoadContext& ctx) {
            value->load(at(b), j, ctx);
        }});
}

} // namespace eng
