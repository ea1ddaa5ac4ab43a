/*
 * Checks how a scroll position, 1 at the top and 0 at the bottom, maps to a mark's index: with
 * five marks 0.5 gives 2.
 */
#include <gtest/gtest.h>

#include "timeline/VizireZivizezoUIScrollbarStatus.h"

TEST(ScrollbarStatus, LightsTheMarkOfTheScrollPosition) {
    EXPECT_EQ(VizireZivizezoUIScrollbarStatus::ActiveIndex(1.0f, 5), 0);   // top
    EXPECT_EQ(VizireZivizezoUIScrollbarStatus::ActiveIndex(0.5f, 5), 2);
    EXPECT_EQ(VizireZivizezoUIScrollbarStatus::ActiveIndex(0.0f, 5), 4);   // bottom
    EXPECT_EQ(VizireZivizezoUIScrollbarStatus::ActiveIndex(-0.3f, 5), 4);  // elastic overshoot
    EXPECT_EQ(VizireZivizezoUIScrollbarStatus::ActiveIndex(1.2f, 5), 0);
    // With no marks the result is still 0.
    EXPECT_EQ(VizireZivizezoUIScrollbarStatus::ActiveIndex(0.5f, 0), 0);
}
