/*
 * Pins down how save data is held and read back. A context keeps its generic entries as id and
 * text pairs in order, SetValue turns typed values into that text, and the typed GetValue parses
 * it again, giving a default when it cannot. The JSON tests then send a whole context through
 * ToJSON and FromJSON: a document that is not a JSON object fails, while a single bad member only
 * loses its own value and is reported in a list of problems.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/save/RedvaleSaveManager.h"
#include "core/save/SaveContext.h"

namespace Tenvar::SaveSystem {
namespace {

using Engine::RedvaleSaveContext;
using Engine::RedvaleSaveManager;

TEST(BasicSaveContext, SetValueReplacesInPlaceOrAppends) {
    BasicSaveContext c;
    c.SetValue("a", true);
    c.SetValue("b", 7);
    c.SetValue("a", false);
    c.SetValue("c", "text");
    ASSERT_EQ(c.genericEntries.size(), 3u);
    // Values are stored as text whatever their type: a bool becomes "True" or "False" with a
    // capital, an int its decimal digits. The second write to "a" keeps index 0, so three entries
    // remain, not four.
    EXPECT_EQ(c.genericEntries[0], (GenericEntry{"a", "False"}));
    EXPECT_EQ(c.genericEntries[1], (GenericEntry{"b", "7"}));
    EXPECT_EQ(c.genericEntries[2], (GenericEntry{"c", "text"}));
    EXPECT_EQ(c.GetValue("c"), "text");
    EXPECT_EQ(c.GetValue("C"), "");  // ordinal comparison
}

TEST(BasicSaveContext, TypedReadsFallBackToTheTypesDefault) {
    BasicSaveContext c;
    // Each id names one parsing rule. Spaces around a bool and its letter case do not matter, but
    // "yes" is no bool; "4x" fails because the whole text must be a number, and 99999999999 does
    // not fit an int.
    c.genericEntries = {{"t", "True"}, {"t2", " true "}, {"f", "False"}, {"yes", "yes"}, {"n", "-42"},
                        {"nx", "4x"}, {"big", "99999999999"}, {"plus", " +42"}, {"signs", "+-4"},
                        {"sign", "+"}, {"d", "02/29/2020 23:59:59"},
                        {"bad-day", "02/29/2021 10:00:00"}, {"bad-form", "2020-02-01 10:00:00"}};
    EXPECT_TRUE(c.GetValue<bool>("t"));
    EXPECT_TRUE(c.GetValue<bool>("t2"));
    EXPECT_FALSE(c.GetValue<bool>("f"));
    EXPECT_FALSE(c.GetValue<bool>("yes"));
    EXPECT_FALSE(c.GetValue<bool>("missing"));
    EXPECT_EQ(c.GetValue<int>("n"), -42);
    // A failed read gives the same 0 as a stored zero, so a caller cannot tell the two apart from
    // the result.
    EXPECT_EQ(c.GetValue<int>("nx"), 0);
    EXPECT_EQ(c.GetValue<int>("big"), 0);
    EXPECT_EQ(c.GetValue<int>("plus"), 42);  // as a number is written with its sign
    EXPECT_EQ(c.GetValue<int>("signs"), 0);
    EXPECT_EQ(c.GetValue<int>("sign"), 0);
    EXPECT_EQ(c.GetValue<DateTime>("d"), (DateTime{2020, 2, 29, 23, 59, 59}));
    // The day is checked against the calendar: 02/29 exists in 2020, a leap year, but not in 2021.
    EXPECT_EQ(c.GetValue<DateTime>("bad-day"), DateTime::MinValue());
    EXPECT_EQ(c.GetValue<DateTime>("bad-form"), DateTime::MinValue());
    EXPECT_EQ(c.GetValue<DateTime>("missing"), DateTime::MinValue());
}

TEST(BasicSaveContext, DateTimesRoundTripThroughTheirText) {
    const DateTime d{2024, 7, 5, 9, 3, 1};
    // The month comes first and every field is padded with zeros; Parse depends on this form, and
    // a text such as 2020-02-01 reads as MinValue.
    EXPECT_EQ(d.ToText(), "07/05/2024 09:03:01");
    EXPECT_EQ(DateTime::Parse(d.ToText()), d);
    EXPECT_EQ(DateTime::MinValue().ToText(), "01/01/0001 00:00:00");
    BasicSaveContext c;
    c.SetValue("d", d);
    EXPECT_EQ(c.GetValue<DateTime>("d"), d);
}

TEST(RedvaleSaveContextJson, DefaultContextIsOneCompactObjectInMemberOrder) {
    EXPECT_EQ(RedvaleSaveManager::ToJSON(RedvaleSaveContext{}),
              R"({"genericEntries":[],"selectedLanguage":0,"defaultInt":0,"arPlaysCount":0,)"
              R"("landerFailsCount":0,"skyreachFailsCount":0})");
}

TEST(RedvaleSaveContextJson, ReadsBackWhatItWritesIncludingAwkwardText) {
    RedvaleSaveContext c;
    // Quotes, a line break, a backslash and a non-ASCII letter must come through JSON escaping
    // unchanged.
    c.genericEntries = {{"q\"uote", "line\nbreak"}, {"\xC5\x82", "\\"}};
    c.selectedLanguage = 4;
    c.defaultInt = -3;
    c.arPlaysCount = 2147483647;
    c.landerFailsCount = 1;
    c.skyreachFailsCount = 2;
    const SaveResult<RedvaleSaveContext> back = RedvaleSaveManager::FromJSON(RedvaleSaveManager::ToJSON(c));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value->genericEntries, c.genericEntries);
    EXPECT_EQ(back.value->defaultInt, -3);
    EXPECT_EQ(back.value->arPlaysCount, 2147483647);
    // Comparing the two texts also covers the members not checked one by one above, such as
    // selectedLanguage.
    EXPECT_EQ(RedvaleSaveManager::ToJSON(*back.value), RedvaleSaveManager::ToJSON(c));
}

TEST(RedvaleSaveContextJson, MissingOrUnusableMembersKeepDefaultsAndOnlyABadDocumentIsAnError) {
    const SaveResult<RedvaleSaveContext> partial =
        RedvaleSaveManager::FromJSON(R"({"skyreachFailsCount":5,"genericEntries":[{"id":"a"}],"later":{}})");
    ASSERT_TRUE(partial) << partial.error;
    EXPECT_EQ(partial.value->skyreachFailsCount, 5);
    EXPECT_EQ(partial.value->genericEntries, (std::vector<GenericEntry>{{"a", ""}}));
    EXPECT_TRUE(RedvaleSaveManager::FromJSON(R"({"genericEntries":null})"));

    // Empty text is an error at this level, although the manager's Load accepts an empty file as a
    // fresh start.
    for (const char* bad : {R"([])", R"("text")", "", R"({"genericEntries":[)", "not json"}) {
        const SaveResult<RedvaleSaveContext> r = RedvaleSaveManager::FromJSON(bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }

    // One unusable member falls back alone; the good ones beside it stay.
    struct Fallback {
        const char* text;
        const char* problem;
        std::vector<GenericEntry> entries;
    };
    const std::vector<GenericEntry> kept{{"a", "1"}};
    // Every row has exactly one bad member, so exactly one problem is expected. Items are counted
    // from 1 in the messages: the bad entry at index 1 is reported as item 2.
    for (const Fallback& f : {
             Fallback{R"({"selectedLanguage":"3","landerFailsCount":7,"genericEntries":[{"id":"a","value":"1"}]})",
                      "'selectedLanguage' must be an integer (its default is used)", kept},
             Fallback{R"({"arPlaysCount":1.5,"landerFailsCount":7,"genericEntries":[{"id":"a","value":"1"}]})",
                      "'arPlaysCount' must be an integer (its default is used)", kept},
             Fallback{R"({"arPlaysCount":99999999999,"landerFailsCount":7,"genericEntries":[{"id":"a","value":"1"}]})",
                      "'arPlaysCount' is out of range (its default is used)", kept},
             Fallback{R"({"landerFailsCount":7,"genericEntries":{}})",
                      "'genericEntries' must be an array (no entries read)", {}},
             Fallback{R"({"landerFailsCount":7,"genericEntries":[1,{"id":"a","value":"1"}]})",
                      "'genericEntries' item 1 must be an object (left out)", kept},
             Fallback{R"({"landerFailsCount":7,"genericEntries":[{"id":"a","value":"1"},{"id":1,"value":"x"}]})",
                      "'genericEntries' item 2: 'id' must be a string (left out)", kept}}) {
        SCOPED_TRACE(f.text);
        std::vector<std::string> problems;
        const SaveResult<RedvaleSaveContext> r = RedvaleSaveManager::FromJSON(f.text, &problems);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(problems, std::vector<std::string>{f.problem});
        EXPECT_EQ(r.value->landerFailsCount, 7);
        EXPECT_EQ(r.value->selectedLanguage, 0);
        EXPECT_EQ(r.value->arPlaysCount, 0);
        EXPECT_EQ(r.value->genericEntries, f.entries);
    }
}

}  // namespace
}  // namespace Tenvar::SaveSystem
