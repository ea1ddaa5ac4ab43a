/*
 * Checks event assets that call registered listeners, mainly what happens when the set of
 * listeners changes during a raise. Listeners register while they are enabled and active, and a
 * raise walks them from the newest to the oldest. The fixture's listeners share one event and
 * append their names to one list, so the order of calls can be compared directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/BehaviourGameEvent.h"
#include "core/events/FloatGameEvent.h"
#include "core/events/GameEvent.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::GameEventsSystem {
namespace {

using ::testing::ElementsAre;

class GameEvents : public Rv::Testing::EngineFixture {
protected:
    // The event is assigned in the set-up callback because registration happens as the component
    // is enabled, before AddComponent returns. The name is captured by value, as the argument may
    // be a temporary.
    GameEventListener& Listener(const std::string& name) {
        return *Make(name).AddComponent<GameEventListener>([&](GameEventListener& l) {
            l.Event = event;
            l.Action.Subscribe([this, name] { calls.push_back(name); });
        });
    }

    std::shared_ptr<GameEvent> event = std::make_shared<GameEvent>();
    std::vector<std::string> calls;
};

TEST_F(GameEvents, RaisesFromTheLastRegisteredToTheFirst) {
    Listener("a");
    Listener("b");
    Listener("c");
    event->RaiseEvent();
    EXPECT_THAT(calls, ElementsAre("c", "b", "a"));
}

TEST_F(GameEvents, ChangesDuringARaiseKeepTheRestOfIt) {
    GameEventListener& a = Listener("a");
    GameEventListener& b = Listener("b");
    GameEventListener& c = Listener("c");
    GameEventListener* late = nullptr;
    // c leaves while it is being called; b removes a (not yet called) and brings in a new listener.
    c.Action.Subscribe([&] { c.SetEnabled(false); });
    b.Action.Subscribe([&] {
        a.GetGameObject().SetActive(false);
        late = &Listener("late");
    });
    event->RaiseEvent();
    // c was called before it left, a was removed before its turn, and the newcomer has to wait for
    // the next raise.
    EXPECT_THAT(calls, ElementsAre("c", "b"));
    calls.clear();
    event->RaiseEvent();
    // The new listener registered last, so it goes first. b then runs its callback again and adds
    // another one, which again is not called in this raise.
    EXPECT_THAT(calls, ElementsAre("late", "b"));
    ASSERT_TRUE(late);
}

TEST_F(GameEvents, ListenersFollowTheirObjects) {
    GameEventListener& a = Listener("a");
    EXPECT_EQ(event->ListenerCount(), 1u);
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(event->ListenerCount(), 0u);
    a.GetGameObject().SetActive(true);
    event->RegisterListener(a);  // registering twice means being called twice
    event->RaiseEvent();
    EXPECT_THAT(calls, ElementsAre("a", "a"));
    // Destruction has to remove both registrations of a, or the next raise would reach a dead
    // object.
    Rv::DestroyImmediate(a.GetGameObject());
    calls.clear();
    event->RaiseEvent();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEvents, AnAssetDroppedDuringARaiseFinishesIt) {
    GameEventListener& a = Listener("a");
    GameEventListener& b = Listener("b");
    // Releases the three owners of the event while it is still being raised. The raise has to keep
    // the asset alive until it is through, so a is called even though its own Event is already
    // empty.
    b.Action.Subscribe([&] {
        a.Event.reset();
        b.Event.reset();
        event.reset();
    });
    GameEvent* raw = event.get();
    raw->RaiseEvent();
    EXPECT_THAT(calls, ElementsAre("b", "a"));
}

TEST_F(GameEvents, FloatListenersPassTheValueAndWarnWhenUnwired) {
    auto floats = std::make_shared<FloatGameEvent>();
    std::vector<float> got;
    Make("scroll").AddComponent<FloatGameEventListener>([&](FloatGameEventListener& l) {
        l.Event = floats;
        l.Action.Subscribe([&](float v) { got.push_back(v); });
    });
    floats->RaiseEvent(0.25f);
    EXPECT_THAT(got, ElementsAre(0.25f));

    Rv::GameObject& empty = Make("unwired");
    empty.AddComponent<FloatGameEventListener>();
    EXPECT_EQ(log.Count("Empty game event listener on unwired"), 1);
    empty.SetActive(false);
    // The warning comes once on enabling and once more on disabling, since both look for the
    // event.
    EXPECT_EQ(log.Count("Empty game event listener on unwired"), 2);
    // The unwired listener did not end up registered here; the count is the wired one alone.
    EXPECT_EQ(floats->ListenerCount(), 1u);
}

TEST_F(GameEvents, BehaviourEventsCarryAHandle) {
    auto behaviours = std::make_shared<BehaviourGameEvent>();
    Rv::Ref<Rv::Component> got;
    auto* listener = Make("l").AddComponent<BehaviourGameEventListener>([&](BehaviourGameEventListener& l) {
        l.Event = behaviours;
        l.Action.Subscribe([&](Rv::Ref<Rv::Component> c) { got = c; });
    });
    // The listener itself serves as the payload, as it is a component at hand; the handle must
    // resolve to the same object on the other side.
    behaviours->RaiseEvent(Rv::Ref<Rv::Component>(listener));
    EXPECT_EQ(got.Get(), listener);
}

}  // namespace
}  // namespace Tenvar::GameEventsSystem
