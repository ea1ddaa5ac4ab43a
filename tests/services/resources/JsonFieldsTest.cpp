/*
 * Checks how typed values are read out of parsed JSON and which content paths count as contained.
 * The readers are exercised on small literal objects: an absent member gives the default or an
 * empty result, and a member of the wrong type throws JsonFieldError. The path check stands apart
 * from the readers and only answers yes or no.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/resources/ContentFiles.h"
#include "services/resources/JsonFields.h"

namespace Tenvar {
namespace {

using nlohmann::json;

struct IntCase {
    // Raw JSON spliced in as the member's value, so a quoted 4 tests a string and not a number.
    const char* text;
    bool ok;
    // Compared only when ok is true.
    int value;
};

class ReadIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(ReadIntCases, WholeNumbersInRangeReadOthersThrow) {
    const json object = json::parse(std::string(R"({"n": )") + GetParam().text + "}");
    if (GetParam().ok)
        EXPECT_EQ(Json::ReadInt(object, "n", -7), GetParam().value);
    else
        EXPECT_THROW((void)Json::ReadInt(object, "n", -7), Json::JsonFieldError);
}

// The int limits are tested from both sides: 2147483647 is read and 2147483648 throws. A whole
// value written as 3.0 reads as 3, while 3.5 throws; null gives the default, -7.
INSTANTIATE_TEST_SUITE_P(Cases, ReadIntCases,
                         ::testing::Values(IntCase{"12", true, 12}, IntCase{"-3", true, -3},
                                           IntCase{"3.0", true, 3}, IntCase{"null", true, -7},
                                           IntCase{"2147483647", true, 2147483647},
                                           IntCase{"2147483648", false, 0}, IntCase{"-2147483649", false, 0},
                                           IntCase{"3.5", false, 0}, IntCase{"1e300", false, 0},
                                           IntCase{"\"4\"", false, 0}, IntCase{"true", false, 0}));

TEST(JsonFields, AbsentMembersKeepTheDefaultWrongTypesNameTheMember) {
    const json object = json::parse(R"({"f": 1.5, "b": true, "s": "x", "list": ["a", "b"], "ids": [1, 2], "bad": [1, "a"]})");
    EXPECT_FLOAT_EQ(Json::ReadFloat(object, "f", 0.0f), 1.5f);
    EXPECT_FLOAT_EQ(Json::ReadFloat(object, "missing", 2.0f), 2.0f);
    EXPECT_TRUE(Json::ReadBool(object, "b", false));
    EXPECT_EQ(Json::ReadString(object, "s"), "x");
    EXPECT_EQ(Json::ReadStrings(object, "list"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Json::ReadStrings(object, "missing").empty());
    EXPECT_FALSE(Json::ReadOptionalStrings(object, "missing").has_value());
    EXPECT_EQ(Json::ReadInts(object, "ids"), (std::vector<int>{1, 2}));
    EXPECT_EQ(Json::FindArray(object, "missing"), nullptr);
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand to check that it
    // names the member.
    try {
        (void)Json::ReadStrings(object, "bad");
        ADD_FAILURE() << "a list with a number in it is not a list of strings";
    } catch (const Json::JsonFieldError& e) {
        EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)Json::ReadBool(object, "s", false), Json::JsonFieldError);
    EXPECT_THROW((void)Json::ReadFloat(object, "s", 0.0f), Json::JsonFieldError);
    EXPECT_THROW((void)Json::RequireObject(json::array(), "the file"), Json::JsonFieldError);
}

TEST(ContentPaths, OnlyRelativePathsThatStayInTheFolderAreContained) {
    struct Case {
        const char* path;
        bool contained;
    };
    // Two dots inside a name are harmless, so a..b/c is contained, while ./a and a/../../b are
    // not. A drive prefix is refused in a later segment too.
    const Case cases[] = {{"Content/content.json", true}, {"a/b/c.png", true}, {"a..b/c", true},
                          {"", false}, {"/etc/passwd", false}, {"../secret", false}, {"a/../../b", false},
                          {"./a", false}, {"a/./b", false}, {"a\\b", false}, {"C:/x", false}, {"a/C:x", false}};
    for (const Case& c : cases) EXPECT_EQ(IsContainedRelativePath(c.path), c.contained) << c.path;
    // The length 3 is given because a plain literal would end at the NUL and arrive as just a.
    EXPECT_FALSE(IsContainedRelativePath(std::string_view("a\0b", 3))) << "a NUL cuts the path short";
}

}  // namespace
}  // namespace Tenvar
