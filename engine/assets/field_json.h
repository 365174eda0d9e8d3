#pragma once
#include "engine/assets/fields.h"
#include <nlohmann/json.hpp>
#include <stdexcept>

// The readers' side of the fields: how a value is read from a template's JSON and shown in a
// dump. Only the readers and writers of files include it.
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

struct ValueCodec {
    std::function<Json(const void* value)> save;
    std::function<void(void* value, const Json&, LoadContext&)> load;
};

struct FieldCodec {
    std::function<Json(const Behaviour&)> save;
    std::function<void(Behaviour&, const Json&, LoadContext&)> load;
};

// Reads a value of a plain type (see plainCodec) into `v`.
template <class F> void readValue(F& v, const Json& j, LoadContext& ctx) {
    plainCodec<F>()->load(&v, j, ctx);
}

// An array of `min` to `max` numbers.
std::vector<float> readNumbers(const Json& j, LoadContext& ctx, size_t min, size_t max);

// A behaviour's fields by name, as a dump shows them.
Json dumpFields(const Behaviour& b);

} // namespace eng
