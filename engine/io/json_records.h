#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// One member's value in one element of the array, as far as a record can take it.
struct RecordValue {
    std::optional<std::string> text;
    std::optional<bool> flag;
    std::optional<std::uint64_t> whole;      // a whole number written without a sign
    std::optional<std::int64_t> signedWhole; // any other whole number
    std::optional<double> number;            // any number
};

// The elements of a JSON array that are objects, each as the values of the members asked for
// (absent ones left empty). Text that is not JSON, or not an array, gives nothing and says why
// in `error`.
std::vector<std::vector<RecordValue>> readRecordValues(std::string_view text,
                                                       const std::vector<std::string>& members,
                                                       std::string* error);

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
        names_.push_back(std::move(name));
        reads_.push_back([field](T& record, const RecordValue& v) { readInto(record.*field, v); });
        return *this;
    }

    std::vector<T> parse(std::string_view text, std::string* error = nullptr) const {
        std::vector<T> out;
        for (const std::vector<RecordValue>& element : readRecordValues(text, names_, error)) {
            T record{};
            for (size_t i = 0; i < reads_.size(); ++i)
                reads_[i](record, element[i]);
            out.push_back(std::move(record));
        }
        return out;
    }

  private:
    template <class F> static void readInto(F& field, const RecordValue& v) {
        if constexpr (std::is_same_v<F, std::string>) {
            if (v.text) field = *v.text;
        } else if constexpr (std::is_same_v<F, bool>) {
            if (v.flag) field = *v.flag;
        } else if constexpr (std::is_integral_v<F>) {
            if (v.whole) {
                if (std::in_range<F>(*v.whole)) field = static_cast<F>(*v.whole);
            } else if (v.signedWhole) {
                if (std::in_range<F>(*v.signedWhole)) field = static_cast<F>(*v.signedWhole);
            }
        } else if (v.number) {
            if (std::fabs(*v.number) <= std::numeric_limits<F>::max())
                field = static_cast<F>(*v.number);
        }
    }

    std::vector<std::string> names_;
    std::vector<std::function<void(T&, const RecordValue&)>> reads_;
};

} // namespace eng
