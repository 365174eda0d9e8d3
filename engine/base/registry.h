#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/object.h"
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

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

// How a field is read from a template and shown in a dump; the template reader defines it,
// so the floor never sees the file format.
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<void(Behaviour&, const Behaviour&, const CloneMap&)> copy;
    std::shared_ptr<const FieldCodec> codec;
};

struct TypeInfo {
    std::string name;
    std::function<std::shared_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Behaviour&)>, std::less<>> methods;
    // Copies all of a behaviour's state, for types that say a copy is whole (`copyable()`);
    // without it a clone can copy only the fields.
    std::function<void(Behaviour&, const Behaviour&)> copyState;

    const FieldInfo* field(std::string_view n) const;
    std::shared_ptr<Behaviour> instantiate() const;
};

// A behaviour type used but never registered, or registered twice under one name.
struct RegistryError : std::logic_error {
    using std::logic_error::logic_error;
};

// Declares a type's fields and methods; see engine/assets/fields.h.
template <class T> class TypeBuilder;

// Every behaviour type by name and by C++ type. Types register once at start-up, each
// through its own `describe`.
class Registry {
  public:
    static Registry& get();

    // Defined with TypeBuilder, in engine/assets/fields.h. Registering the same C++ type
    // again under its own name is harmless; any other clash is an error.
    template <class T> TypeBuilder<T> add(const std::string& name);
    const TypeInfo* find(std::string_view name) const;
    // Throws RegistryError naming the type when it was never registered.
    const TypeInfo& of(const std::type_info& type) const;
    template <class T> const TypeInfo& of() const { return of(typeid(T)); }
    std::vector<std::string> names() const;

  private:
    // The entry for `name`, made, or found again and emptied for a fresh description. Throws
    // when the name or the type is already taken by another.
    TypeInfo& entry(const std::string& name, std::type_index type,
                    std::function<std::shared_ptr<Behaviour>()> create);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

} // namespace eng
