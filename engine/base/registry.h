#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/object.h"
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

using Json = nlohmann::json;
class AssetLoader;

// A template that cannot be built; the message names the file and the object path.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Maps a template's objects and behaviours to their copies while cloning, so internal
// references point into the clone.
struct CloneMap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Behaviour*, Behaviour*> behaviours;
    Object* map(Object* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Behaviour* map(Behaviour* b) const {
        auto it = behaviours.find(b);
        return it == behaviours.end() ? b : it->second;
    }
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

struct FieldInfo {
    std::string name;
    std::function<Json(const Behaviour&)> save;
    std::function<void(Behaviour&, const Json&, LoadContext&)> load;
    std::function<void(Behaviour&, const Behaviour&, const CloneMap&)> copy;
};

struct TypeInfo {
    std::string name;
    std::function<std::shared_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Behaviour&)>, std::less<>> methods;

    const FieldInfo* field(std::string_view n) const;
    std::shared_ptr<Behaviour> instantiate() const;
    Json dump(const Behaviour& b) const;
};

template <class F, class = void> struct FieldTraits;

// Declares a behaviour type's name, authored fields and methods callable by name.
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class F> TypeBuilder& field(const char* name, F T::*member) {
        info_.fields.push_back(
            FieldInfo{name,
                      [member](const Behaviour& b) {
                          return FieldTraits<F>::save(static_cast<const T&>(b).*member);
                      },
                      [member](Behaviour& b, const Json& j, LoadContext& ctx) {
                          FieldTraits<F>::load(static_cast<T&>(b).*member, j, ctx);
                      },
                      [member](Behaviour& dst, const Behaviour& src, const CloneMap& map) {
                          FieldTraits<F>::copy(static_cast<T&>(dst).*member,
                                               static_cast<const T&>(src).*member, map);
                      }});
        return *this;
    }
    TypeBuilder& method(const char* name, void (T::*fn)()) {
        info_.methods[name] = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
        return *this;
    }

  private:
    TypeInfo& info_;
};

// Every behaviour type by name and by C++ type. Types register once at start-up.
class Registry {
  public:
    static Registry& get();

    template <class T> TypeBuilder<T> add(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->create = [] { return std::static_pointer_cast<Behaviour>(std::make_shared<T>()); };
        TypeInfo& ref = *info;
        byName_[name] = std::move(info);
        byType_[std::type_index(typeid(T))] = &ref;
        TypeBuilder<T> builder(ref);
        // A behaviour lists its own fields and methods beside its class.
        if constexpr (requires { T::describe(builder); }) T::describe(builder);
        return builder;
    }
    const TypeInfo* find(std::string_view name) const;
    template <class T> const TypeInfo& of() {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it != byType_.end()) return *it->second;
        // Unregistered types (test fixtures) get a nameless entry with no fields.
        add<T>(typeid(T).name());
        return *byType_.at(std::type_index(typeid(T)));
    }
    std::vector<std::string> names() const;

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T> T* Object::add() {
    const TypeInfo& info = Registry::get().of<T>();
    return static_cast<T*>(attach(info.instantiate()));
}

} // namespace eng
