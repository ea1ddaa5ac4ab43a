/*
 * Exercises raising an event and the ways a subscription ends: a Connection disconnected by hand,
 * a ScopedConnection leaving its scope, Clear, and the destruction of a bound object. Subscribers
 * append to a local list or bump a counter, and the checks read order and count from those.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

using ::testing::ElementsAre;

TEST(Event, RaisesInSubscriptionOrderWithDuplicates) {
    Event<int> e;
    std::vector<std::string> calls;
    auto f = [&](int v) { calls.push_back("f" + std::to_string(v)); };
    e.Subscribe(f);
    e.Subscribe([&](int v) { calls.push_back("g" + std::to_string(v)); });
    e.Subscribe(f);
    e.Raise(1);
    EXPECT_THAT(calls, ElementsAre("f1", "g1", "f1"));
}

TEST(Event, ChangesDuringARaiseApplyToTheNextOne) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the first subscriber, which captures it by reference, and assigned before
    // Raise, so the lambda disconnects a real subscription.
    Connection second;
    e.Subscribe([&] {
        calls.push_back("first");
        second.Disconnect();                               // removed before its turn: skipped
        e.Subscribe([&] { calls.push_back("added"); });  // added now: not in this raise
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first"));
    calls.clear();
    // The first subscriber runs again and subscribes one more "added" lambda, but that one waits
    // for a third raise, so the name shows once.
    e.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(Event, ScopedConnectionsAndClearEndSubscriptions) {
    Event<> e;
    int calls = 0;
    {
        ScopedConnection c = e.Subscribe([&] { ++calls; });
        EXPECT_TRUE(e.HasSubscribers());
        e.Raise();
    }
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise();
    e.Subscribe([&] { ++calls; });
    e.Clear();
    e.Raise();
    // The one call comes from the raise inside the scope; the raises after the scope and after
    // Clear add none.
    EXPECT_EQ(calls, 1);
}

TEST(Event, ConnectionOutlivingItsEventDisconnectsSafely) {
    Connection c;
    {
        Event<> e;
        c = e.Subscribe([] {});
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

class BoundEvent : public Testing::EngineFixture {};

TEST_F(BoundEvent, SubscriberBoundToADestroyedObjectDropsOut) {
    Event<> e;
    int calls = 0;
    GameObject& go = Make("listener");
    e.Subscribe([&] { ++calls; }, go);
    e.Raise();
    DestroyImmediate(go);
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Rv
