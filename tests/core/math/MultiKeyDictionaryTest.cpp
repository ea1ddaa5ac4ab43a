/*
 * Checks a map of maps: asking for a pair of keys must leave the dictionary as it was, while
 * indexing creates the inner map on first use and returns the same one later.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/math/MultiKeyDictionary.h"

namespace Tenvar {
namespace {

TEST(MultiKeyDictionary, ContainsKeyCreatesNothing) {
    MultiKeyDictionary<std::string, int, float> dictionary;
    EXPECT_FALSE(dictionary.ContainsKey("moon", 1));
    EXPECT_TRUE(dictionary.empty());

    dictionary["moon"][1] = 0.5f;
    EXPECT_TRUE(dictionary.ContainsKey("moon", 1));
    EXPECT_FALSE(dictionary.ContainsKey("moon", 2));
    // Asking for the missing key 2 has not added it.
    EXPECT_EQ(dictionary["moon"].size(), 1u);
    EXPECT_FALSE(dictionary.ContainsKey("mars", 1));
    EXPECT_EQ(dictionary.size(), 1u);
}

TEST(MultiKeyDictionary, IndexerCreatesAndKeepsTheInnerMap) {
    MultiKeyDictionary<int, int, int> dictionary;
    auto& inner = dictionary[7];
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(dictionary.size(), 1u);
    // Written through the reference taken earlier, so the next read shows that indexing again
    // neither copies nor replaces the inner map.
    inner[3] = 30;
    EXPECT_EQ(dictionary[7][3], 30);
    EXPECT_TRUE(dictionary.ContainsKey(7, 3));
    EXPECT_EQ(dictionary.size(), 1u);
}

}  // namespace
}  // namespace Tenvar
