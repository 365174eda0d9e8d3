/*
 * Picks the requested members out of each object in a JSON array. Every object yields one row with
 * a slot per name, in the order of `members`; JsonRecords relies on that order to pair slots with
 * fields.
 */
#include "engine/io/json_records.h"
#include <nlohmann/json.hpp>

namespace eng {

std::vector<std::vector<RecordValue>> readRecordValues(std::string_view text,
                                                       const std::vector<std::string>& members,
                                                       std::string* error) {
    if (error) error->clear();
    // With exceptions off, broken text gives a discarded value instead of throwing.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        if (error) *error = json.is_discarded() ? "not valid JSON" : "not a JSON array";
        return {};
    }
    std::vector<std::vector<RecordValue>> out;
    out.reserve(json.size());
    for (const auto& element : json) {
        if (!element.is_object()) continue;
        std::vector<RecordValue>& values = out.emplace_back(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            auto it = element.find(members[i]);
            if (it == element.end()) continue;
            RecordValue& v = values[i];
            if (it->is_string()) v.text = it->get<std::string>();
            if (it->is_boolean()) v.flag = it->get<bool>();
            // 5 fills `whole` and `number`, -5 fills `signedWhole` and `number`, and 5.0 fills
            // only `number`, so an integer field keeps its default.
            if (it->is_number_unsigned())
                v.whole = it->get<std::uint64_t>();
            else if (it->is_number_integer())
                v.signedWhole = it->get<std::int64_t>();
            if (it->is_number()) v.number = it->get<double>();
        }
    }
    return out;
}

} // namespace eng
