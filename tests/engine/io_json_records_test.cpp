/*
 * Checks how an array of JSON objects becomes a vector of plain structs, through a table that
 * binds JSON names to struct members. The tests share one such table, parse literal texts with it
 * and compare the records and the error text.
 */
#include "engine/io/json_records.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
// Defaults such as -1, 9 and "unset" differ from zero or empty, so a member left alone can be told
// from one that was overwritten.
struct Entry {
    std::string MainKey, CHS, EN = "unset";
    int count = -1;
    float weight = 0.5f;
    bool shown = false;
    unsigned char small = 9;
};

JsonRecords<Entry> reader() {
    JsonRecords<Entry> r;
    r.member("MainKey", &Entry::MainKey)
        .member("CHS", &Entry::CHS)
        .member("EN", &Entry::EN)
        .member("count", &Entry::count)
        .member("weight", &Entry::weight)
        .member("shown", &Entry::shown)
        .member("small", &Entry::small);
    return r;
}
} // namespace

TEST(JsonRecords, MembersMapByNameInArrayOrder) {
    // Starts out filled, to show that a successful parse clears an old message.
    std::string error = "stale";
    auto entries = reader().parse(R"([
        {"MainKey": "ui_start", "CHS": "开始", "EN": "Start", "count": 3, "weight": 2,
         "shown": true, "small": 200},
        {"EN": "Quit", "MainKey": "ui_quit_game", "comment": "unknown members are ignored"},
        {"MainKey": "ui_start", "CHS": "again"}
    ])",
                                  &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].MainKey, "ui_start");
    EXPECT_EQ(entries[0].CHS, "开始");
    EXPECT_EQ(entries[0].EN, "Start");
    EXPECT_EQ(entries[0].count, 3);
    EXPECT_FLOAT_EQ(entries[0].weight, 2);
    EXPECT_TRUE(entries[0].shown);
    EXPECT_EQ(entries[0].small, 200);
    // Absent members keep the record's defaults.
    EXPECT_EQ(entries[1].MainKey, "ui_quit_game");
    EXPECT_EQ(entries[1].CHS, "");
    EXPECT_EQ(entries[1].count, -1);
    EXPECT_EQ(entries[2].CHS, "again");
    EXPECT_EQ(entries[2].EN, "unset");
}

TEST(JsonRecords, WrongTypesLeaveDefaultsAndNonObjectsAreSkipped) {
    auto entries = reader().parse(R"([
        "a string", 4, null, [], {"MainKey": 5, "CHS": null, "EN": ["x"], "count": 1.5,
        "weight": "heavy", "shown": 1, "small": 300}, {"count": 4294967296}, {"weight": 1e300},
        {"count": -7, "small": -1}
    ])");
    // The string, the number, null and the inner array give no record. Each of the four objects
    // does, even where none of its members fits.
    ASSERT_EQ(entries.size(), 4u);
    const Entry& e = entries[0];
    EXPECT_EQ(e.MainKey, "");
    EXPECT_EQ(e.CHS, "");
    EXPECT_EQ(e.EN, "unset");
    EXPECT_EQ(e.count, -1);
    EXPECT_FLOAT_EQ(e.weight, 0.5f);
    EXPECT_FALSE(e.shown);
    // 300 does not fit an unsigned char and is refused whole, not wrapped to 44.
    EXPECT_EQ(e.small, 9);
    // 4294967296 is 2^32, which would wrap to 0 in a 32-bit int; the default shows that it was
    // refused.
    EXPECT_EQ(entries[1].count, -1);
    EXPECT_FLOAT_EQ(entries[2].weight, 0.5f);
    EXPECT_EQ(entries[3].count, -7);
    // One unfit member does not spoil its record: count took -7 while small refused -1.
    EXPECT_EQ(entries[3].small, 9);
}

TEST(JsonRecords, MalformedTextGivesNoRecordsAndAnError) {
    // The message separates text that does not parse from valid JSON whose outermost value is not
    // an array.
    const std::pair<const char*, const char*> cases[] = {
        {"", "not valid JSON"},
        {R"([{"MainKey": "ui_go"})", "not valid JSON"},
        {R"([{"MainKey": "a"}] trailing)", "not valid JSON"},
        {R"({"MainKey": "ui_go"})", "not a JSON array"},
        {"\"text\"", "not a JSON array"},
    };
    for (const auto& [text, expect] : cases) {
        std::string error;
        EXPECT_TRUE(reader().parse(text, &error).empty()) << text;
        EXPECT_EQ(error, expect) << text;
    }
    EXPECT_TRUE(reader().parse("[]").empty()); // no error asked for, none needed
    // Editors may save the file with a byte order mark.
    EXPECT_EQ(reader().parse("\xEF\xBB\xBF[{\"MainKey\": \"a\"}]").at(0).MainKey, "a");
}
