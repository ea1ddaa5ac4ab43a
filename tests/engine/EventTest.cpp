/*
 * Raises an event nobody subscribed to, which must pass without a crash.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace Rv {
namespace {

TEST(Event, RaiseWithNoSubscribersDoesNothing) {
    Event<int> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise(1);
}

}  // namespace
}  // namespace Rv
