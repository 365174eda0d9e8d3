#pragma once
#include "engine/assets/assets.h"
#include "engine/base/enum_names.h"
#include "engine/base/registry.h"
#include <nlohmann/json.hpp>
#include <type_traits>

// How each kind of authored field is read from a template, copied into a clone and dumped, and
// the builder a behaviour's `describe` fills in.
namespace eng {

using Json = nlohmann::json;

// A template that cannot be built; the message names the file and the object path.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a field needs while it is read from a template: the scope its paths are relative to,
// the asset loader, and a place to defer references until every object exists.
struct LoadContext {
    AssetLoader* assets = nullptr;
    Object* scope = nullptr; // root of the file being read
    std::string file;
    std::string objectPath;
    std::vector<std::function<void()>> deferred;
    [[noreturn]] void fail(const std::string& what) const;
    Object* resolve(const std::string& path) const;
};

struct FieldCodec {
    std::function<Json(const Behaviour&)> save;
    std::function<void(Behaviour&, const Json&, LoadContext&)> load;
};

// A behaviour's fields by name, as a dump shows them.
Json dumpFields(const Behaviour& b);

template <class F, class = void> struct FieldTraits;

namespace detail {
std::shared_ptr<Asset> loadAssetForField(LoadContext& ctx, const char* kind,
                                         const std::string& path);
}

template <class F> struct FieldTraits<F, std::enable_if_t<std::is_arithmetic_v<F>>> {
    static Json save(const F& v) { return v; }
    static void load(F& v, const Json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<F, bool>) {
            if (!j.is_boolean()) ctx.fail("expects true or false");
            v = j.get<bool>();
        } else if constexpr (std::is_integral_v<F>) {
            if (!j.is_number_integer()) ctx.fail("expects a whole number");
            v = j.get<F>();
        } else {
            if (!j.is_number()) ctx.fail("expects a number");
            v = j.get<F>();
        }
    }
    static void copy(F& d, const F& s, const CloneMap&) { d = s; }
};

// An enum with EnumNames is written by name; any enum may also be written as its number.
template <class F> struct FieldTraits<F, std::enable_if_t<std::is_enum_v<F>>> {
    static constexpr bool kNamed = requires { EnumNames<F>::table; };
    static Json save(const F& v) {
        if constexpr (kNamed)
            return enumName(v);
        else
            return static_cast<int>(v);
    }
    static void load(F& v, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            v = static_cast<F>(j.get<int>());
            return;
        }
        if constexpr (kNamed) {
            auto named = j.is_string() ? enumFromName<F>(j.get<std::string>()) : std::nullopt;
            if (!named) {
                std::string names;
                for (auto& [value, n] : EnumNames<F>::table)
                    names += std::string(names.empty() ? "" : ", ") + n;
                ctx.fail("expects one of " + names);
            }
            v = *named;
        } else {
            ctx.fail("expects a whole number");
        }
    }
    static void copy(F& d, const F& s, const CloneMap&) { d = s; }
};

template <> struct FieldTraits<std::string> {
    static Json save(const std::string& v) { return v; }
    static void load(std::string& v, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expects a string");
        v = j.get<std::string>();
    }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

// Vectors and colours are arrays of numbers; a colour may also be "#RRGGBB" or "#RRGGBBAA".
std::vector<float> readNumbers(const Json& j, LoadContext& ctx, size_t min, size_t max);
Color readColor(const Json& j, LoadContext& ctx);

template <> struct FieldTraits<Vec2> {
    static Json save(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void load(Vec2& v, const Json& j, LoadContext& ctx) {
        auto n = readNumbers(j, ctx, 2, 2);
        v = {n[0], n[1]};
    }
    static void copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};

template <> struct FieldTraits<Vec3> {
    static Json save(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void load(Vec3& v, const Json& j, LoadContext& ctx) {
        auto n = readNumbers(j, ctx, 2, 3);
        v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
    }
    static void copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};

template <> struct FieldTraits<Color> {
    static Json save(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void load(Color& c, const Json& j, LoadContext& ctx) { c = readColor(j, ctx); }
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <class E> struct FieldTraits<std::vector<E>> {
    static Json save(const std::vector<E>& v) {
        Json a = Json::array();
        for (const E& e : v)
            a.push_back(FieldTraits<E>::save(e));
        return a;
    }
    static void load(std::vector<E>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expects an array");
        v.clear();
        v.reserve(j.size());
        // Elements are filled in place; deferred references keep pointing at them, so the
        // vector must not reallocate after this.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldTraits<E>::load(v[i], j[i], ctx);
    }
    static void copy(std::vector<E>& d, const std::vector<E>& s, const CloneMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            FieldTraits<E>::copy(d[i], s[i], m);
    }
};

namespace detail {
// Reads an object path (false for null) and resolves it once every object of the file exists.
template <class Apply> bool deferReference(const Json& j, LoadContext& ctx, Apply apply) {
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.fail("expects an object path or null");
    std::string path = j.get<std::string>();
    LoadContext* c = &ctx;
    std::string where = ctx.objectPath;
    ctx.deferred.push_back([apply, path, c, where] {
        c->objectPath = where;
        Object* o = c->resolve(path);
        if (!o) c->fail("refers to \"" + path + "\", which does not exist");
        apply(*o, *c, path);
    });
    return true;
}
} // namespace detail

// A reference to an object of the same template, written as its path below the file's root
// ("" is the root itself). Shown in dumps as the referred object's path, or null.
template <> struct FieldTraits<Ref<Object>> {
    static Json save(const Ref<Object>& r) { return r ? Json(r->path()) : Json(nullptr); }
    static void load(Ref<Object>& r, const Json& j, LoadContext& ctx) {
        r.reset();
        detail::deferReference(
            j, ctx, [&r](Object& o, LoadContext&, const std::string&) { r = Ref<Object>(&o); });
    }
    static void copy(Ref<Object>& d, const Ref<Object>& s, const CloneMap& m) {
        d = Ref<Object>(m.map(s.get()));
    }
};

// A reference to a behaviour: the path of its object; the first behaviour of the type there.
template <class T> struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static Json save(const Ref<T>& r) { return r ? Json(r->object().path()) : Json(nullptr); }
    static void load(Ref<T>& r, const Json& j, LoadContext& ctx) {
        r.reset();
        detail::deferReference(j, ctx, [&r](Object& o, LoadContext& c, const std::string& path) {
            T* t = o.get<T>();
            if (!t)
                c.fail("refers to \"" + path + "\", which has no behaviour of the referred type");
            r = Ref<T>(t);
        });
    }
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) {
        d = Ref<T>(static_cast<T*>(m.map(static_cast<Behaviour*>(s.get()))));
    }
};

// A loaded asset by path; shared, never copied into clones.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static Json save(const std::shared_ptr<T>& a) { return a ? Json(a->path) : Json(nullptr); }
    static void load(std::shared_ptr<T>& a, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            a.reset();
            return;
        }
        if (!j.is_string()) ctx.fail("expects an asset path or null");
        a = std::dynamic_pointer_cast<T>(
            detail::loadAssetForField(ctx, T::kKind, j.get<std::string>()));
    }
    static void copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) { d = s; }
};

// Declares a behaviour type's authored fields and methods callable by name.
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class F> TypeBuilder& field(const char* name, F T::*member) {
        auto codec = std::make_shared<FieldCodec>();
        codec->save = [member](const Behaviour& b) {
            return FieldTraits<F>::save(static_cast<const T&>(b).*member);
        };
        codec->load = [member](Behaviour& b, const Json& j, LoadContext& ctx) {
            FieldTraits<F>::load(static_cast<T&>(b).*member, j, ctx);
        };
        info_.fields.push_back(
            FieldInfo{name,
                      [member](Behaviour& dst, const Behaviour& src, const CloneMap& map) {
                          FieldTraits<F>::copy(static_cast<T&>(dst).*member,
                                               static_cast<const T&>(src).*member, map);
                      },
                      std::move(codec)});
        return *this;
    }
    // A field a base class of the behaviour declares.
    template <class F, class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) TypeBuilder& field(const char* name,
                                                                                  F B::*member) {
        return field(name, static_cast<F T::*>(member));
    }
    // A copy of the behaviour is its whole state, so a clone of one that has already run (not
    // only of a template) keeps what it holds beyond its fields.
    TypeBuilder& copyable() {
        static_assert(std::is_copy_assignable_v<T>, "a copyable behaviour copies by assignment");
        info_.copyState = [](Behaviour& dst, const Behaviour& src) {
            static_cast<T&>(dst) = static_cast<const T&>(src);
        };
        return *this;
    }
    TypeBuilder& method(const char* name, void (T::*fn)()) {
        info_.methods[name] = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T> TypeBuilder<T> Registry::add(const std::string& name) {
    static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours register");
    TypeBuilder<T> builder(entry(name, std::type_index(typeid(T)), [] {
        return std::static_pointer_cast<Behaviour>(std::make_shared<T>());
    }));
    // A behaviour lists its own fields and methods beside its class.
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    return builder;
}

} // namespace eng
