#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// Maps a JSON array of objects onto records by member name:
//
//   std::string error;
//   auto entries = JsonRecords<DicString>()
//                      .member("MainKey", &DicString::MainKey)
//                      .member("CHS", &DicString::CHS)
//                      .parse(text, &error);
//
// Never throws. Text that is not JSON, or whose top level is not an array, gives no records and
// describes the problem in `error` (left empty on success). Within the array, elements that are
// not objects are skipped, unknown members are ignored, and a member that is absent or holds
// a value of the wrong type leaves the record's default. Members may be strings, bools, whole
// numbers or floating point; a number outside the member's range counts as the wrong type.
template <class T> class JsonRecords {
  public:
    template <class F> JsonRecords& member(std::string name, F T::*field) {
        static_assert(std::is_same_v<F, std::string> || std::is_arithmetic_v<F>,
                      "record members are strings, bools or numbers");
        members_.push_back({std::move(name), [field](T& record, const nlohmann::json& j) {
                                readInto(record.*field, j);
                            }});
        return *this;
    }

    std::vector<T> parse(std::string_view text, std::string* error = nullptr) const {
        if (error) error->clear();
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_array()) {
            if (error) *error = json.is_discarded() ? "not valid JSON" : "not a JSON array";
            return {};
        }
        std::vector<T> out;
        out.reserve(json.size());
        for (const auto& element : json) {
            if (!element.is_object()) continue;
            T record{};
            for (const Member& m : members_)
                if (auto it = element.find(m.name); it != element.end()) m.read(record, *it);
            out.push_back(std::move(record));
        }
        return out;
    }

  private:
    struct Member {
        std::string name;
        std::function<void(T&, const nlohmann::json&)> read;
    };

    template <class F> static void readInto(F& field, const nlohmann::json& j) {
        if constexpr (std::is_same_v<F, std::string>) {
            if (j.is_string()) field = j.get<std::string>();
        } else if constexpr (std::is_same_v<F, bool>) {
            if (j.is_boolean()) field = j.get<bool>();
        } else if constexpr (std::is_integral_v<F>) {
            if (j.is_number_unsigned()) {
                auto u = j.get<std::uint64_t>();
                if (std::in_range<F>(u)) field = static_cast<F>(u);
            } else if (j.is_number_integer()) {
                auto i = j.get<std::int64_t>();
                if (std::in_range<F>(i)) field = static_cast<F>(i);
            }
        } else if (j.is_number()) {
            double d = j.get<double>();
            if (std::fabs(d) <= std::numeric_limits<F>::max()) field = static_cast<F>(d);
        }
    }

    std::vector<Member> members_;
};

} // namespace eng
