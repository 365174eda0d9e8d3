/*
 * Keeps one TypeInfo for a registered behaviour type and finds it by name or by C++ type. The name
 * map owns the entries and the type map only points at them, so the two must change together.
 * Registration runs through entry(), and behaviours made by instantiate() point back at their
 * entry, so an entry keeps its address once made.
 */
#include "engine/base/registry.h"
#include <cstdlib>
#include <cxxabi.h>

namespace eng {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

std::shared_ptr<Behaviour> TypeInfo::instantiate() const {
    std::shared_ptr<Behaviour> b = create();
    b->type_ = this;
    return b;
}

Registry& Registry::get() {
    static Registry r;
    return r;
}

namespace {
std::string readableName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    // The demangler allocates its result with malloc, so it is freed once copied into `out`;
    // freeing null does nothing.
    std::free(plain);
    return out;
}
} // namespace

TypeInfo& Registry::entry(const std::string& name, std::type_index type,
                          std::function<std::shared_ptr<Behaviour>()> create) {
    auto byName = byName_.find(name);
    auto byType = byType_.find(type);
    // A repeat counts only when both keys lead to one entry. If both are found but differ, the
    // name clash below is the one reported.
    if (byName != byName_.end() && byType != byType_.end() &&
        byName->second.get() == byType->second) {
        // Registered again: the description starts over on the same entry, which live
        // behaviours keep pointing at.
        TypeInfo& info = *byName->second;
        info.fields.clear();
        info.methods.clear();
        info.copyState = nullptr;
        return info;
    }
    if (byName != byName_.end())
        throw RegistryError("the behaviour name \"" + name + "\" is taken by another type");
    if (byType != byType_.end())
        throw RegistryError("the behaviour type " + readableName(type.name()) +
                            " is registered as \"" + byType->second->name +
                            "\" already, not as \"" + name + "\"");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = std::move(create);
    // Taken before the move: the TypeInfo sits on the heap, so the reference outlasts the move
    // into the map.
    TypeInfo& ref = *info;
    byName_[name] = std::move(info);
    byType_.emplace(type, &ref);
    return ref;
}

const TypeInfo& Registry::of(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    if (it == byType_.end())
        throw RegistryError("the behaviour type " + readableName(type.name()) +
                            " is used but was never registered");
    return *it->second;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_)
        out.push_back(n);
    return out;
}

} // namespace eng
