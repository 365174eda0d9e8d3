#pragma once
#include "engine/assets/assets.h"
#include "engine/base/enum_names.h"
#include "engine/base/registry.h"
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The builder a behaviour's `describe` fills in, and how each kind of authored field is copied
// into a clone. How a field is read from a template and shown in a dump is left to the readers
// (fields.cpp, field_json.h): only they see the file format.
namespace eng {

// How one value is read and shown; the readers make and use it.
struct ValueCodec;

// The kinds of value a field may hold. Plain values (bool, the number types, std::string, Vec2,
// Vec3, Color and Ref<Object>) have a codec per type, made in fields.cpp; the others are
// described by what they need and share one codec each.
template <class F> std::shared_ptr<const ValueCodec> plainCodec();

// An enum, written as its number or, with names, also as its name.
struct EnumShape {
    int (*get)(const void* value);
    void (*set)(void* value, int number);
    std::vector<std::pair<int, const char*>> names; // empty: numbers only
};
std::shared_ptr<const ValueCodec> enumCodec(EnumShape shape);

// A reference to a behaviour, written as the path of its object.
struct BehaviourRefShape {
    Behaviour* (*get)(const void* value);
    void (*set)(void* value, Behaviour* target);
    Behaviour* (*pick)(Object& o); // the behaviour of the referred type on `o`, or null
};
std::shared_ptr<const ValueCodec> behaviourRefCodec(BehaviourRefShape shape);

// A loaded asset, written as its path.
struct AssetShape {
    const Asset* (*get)(const void* value);
    void (*set)(void* value, std::shared_ptr<Asset> asset);
    const char* kind;
};
std::shared_ptr<const ValueCodec> assetCodec(AssetShape shape);

// A list of values of one kind.
struct ListShape {
    size_t (*size)(const void* list);
    // Emptied and made `n` long in one go: deferred references point at the elements.
    void (*resize)(void* list, size_t n);
    void* (*at)(void* list, size_t i);
    std::shared_ptr<const ValueCodec> element;
};
std::shared_ptr<const ValueCodec> listCodec(ListShape shape);

// A behaviour's field: the codec of its value, found in the behaviour by `at`.
std::shared_ptr<const FieldCodec> fieldCodec(std::shared_ptr<const ValueCodec> value,
                                             std::function<void*(Behaviour&)> at);

template <class F> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class F> struct IsList : std::false_type {};
template <class E> struct IsList<std::vector<E>> : std::true_type {};
template <class F> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};

// The codec of a value type, made once.
template <class F> std::shared_ptr<const ValueCodec> codecOf() {
    static const std::shared_ptr<const ValueCodec> codec = [] {
        if constexpr (std::is_enum_v<F>) {
            EnumShape shape{
                [](const void* v) { return static_cast<int>(*static_cast<const F*>(v)); },
                [](void* v, int n) { *static_cast<F*>(v) = static_cast<F>(n); },
                {}};
            if constexpr (requires { EnumNames<F>::table; })
                for (auto& [value, name] : EnumNames<F>::table)
                    shape.names.emplace_back(static_cast<int>(value), name);
            return enumCodec(std::move(shape));
        } else if constexpr (IsList<F>::value) {
            using E = typename F::value_type;
            return listCodec(
                ListShape{[](const void* l) { return static_cast<const F*>(l)->size(); },
                          [](void* l, size_t n) {
                              auto& list = *static_cast<F*>(l);
                              list.clear();
                              list.reserve(n);
                              list.resize(n);
                          },
                          [](void* l, size_t i) -> void* { return &(*static_cast<F*>(l))[i]; },
                          codecOf<E>()});
        } else if constexpr (IsAsset<F>::value) {
            using T = typename F::element_type;
            return assetCodec(AssetShape{
                [](const void* v) -> const Asset* { return static_cast<const F*>(v)->get(); },
                [](void* v, std::shared_ptr<Asset> a) {
                    *static_cast<F*>(v) = std::dynamic_pointer_cast<T>(std::move(a));
                },
                T::kKind});
        } else if constexpr (IsRef<F>::value && !std::is_same_v<F, Ref<Object>>) {
            using T = std::remove_pointer_t<decltype(std::declval<F>().get())>;
            static_assert(std::is_base_of_v<Behaviour, T>,
                          "references are to objects or behaviours");
            return behaviourRefCodec(BehaviourRefShape{
                [](const void* v) -> Behaviour* { return static_cast<const F*>(v)->get(); },
                [](void* v, Behaviour* b) { *static_cast<F*>(v) = F(static_cast<T*>(b)); },
                [](Object& o) -> Behaviour* { return o.get<T>(); }});
        } else {
            return plainCodec<F>();
        }
    }();
    return codec;
}

// How a field's value is copied into a clone: as it is, but references into the template are
// moved into the clone and lists are copied element by element.
template <class F> struct FieldCopy {
    static void copy(F& d, const F& s, const CloneMap&) { d = s; }
};
template <> struct FieldCopy<Ref<Object>> {
    static void copy(Ref<Object>& d, const Ref<Object>& s, const CloneMap& m) {
        d = Ref<Object>(m.map(s.get()));
    }
};
template <class T> struct FieldCopy<Ref<T>> {
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) {
        d = Ref<T>(static_cast<T*>(m.map(static_cast<Behaviour*>(s.get()))));
    }
};
template <class E> struct FieldCopy<std::vector<E>> {
    static void copy(std::vector<E>& d, const std::vector<E>& s, const CloneMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            FieldCopy<E>::copy(d[i], s[i], m);
    }
};

// Declares a behaviour type's authored fields and methods callable by name.
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class F> TypeBuilder& field(const char* name, F T::*member) {
        info_.fields.push_back(
            FieldInfo{name,
                      [member](Behaviour& dst, const Behaviour& src, const CloneMap& map) {
                          FieldCopy<F>::copy(static_cast<T&>(dst).*member,
                                             static_cast<const T&>(src).*member, map);
                      },
                      fieldCodec(codecOf<F>(), [member](Behaviour& b) -> void* {
                          return &(static_cast<T&>(b).*member);
                      })});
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
