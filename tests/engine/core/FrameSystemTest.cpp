/*
 * Registers probe systems with the fixture's runtime and runs frames to check that the late-update
 * phase visits them by order value, not by registration, and copes with systems added or removed
 * while it walks them. The probes append their names to one shared list, cleared between frames.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

using ::testing::ElementsAre;

struct Probe final : IFrameSystem {
    Probe(std::vector<std::string>& o, std::string n, int ord) : out(o), name(std::move(n)), order(ord) {}
    [[nodiscard]] int Order() const noexcept override { return order; }
    void OnLateUpdatePhase() override {
        out.push_back(name);
        if (onLate) onLate();
    }
    std::vector<std::string>& out;
    std::string name;
    int order;
    std::function<void()> onLate;
};

class FrameSystems : public Testing::EngineFixture {};

TEST_F(FrameSystems, RunByOrderAndSurviveChangesDuringAPhase) {
    std::vector<std::string> calls;
    // late shares its order value with anim but is added after it, so it runs second in the last
    // frame.
    Probe layout(calls, "layout", FrameOrder::Layout), anim(calls, "anim", FrameOrder::Animation),
        render(calls, "render", FrameOrder::Render), late(calls, "late", FrameOrder::Animation);
    runtime.AddSystem(layout);
    runtime.AddSystem(anim);
    runtime.AddSystem(render);
    Frame();
    EXPECT_THAT(calls, ElementsAre("anim", "layout", "render"));

    calls.clear();
    anim.onLate = [&] {
        runtime.RemoveSystem(layout);  // removed mid-walk: the rest still run
        runtime.AddSystem(late);       // added mid-walk: runs from the next phase on
    };
    Frame();
    EXPECT_THAT(calls, ElementsAre("anim", "render"));
    // Otherwise the next frame would add late a second time.
    anim.onLate = nullptr;
    calls.clear();
    Frame();
    EXPECT_THAT(calls, ElementsAre("anim", "late", "render"));
    // The probes are locals and the runtime belongs to the fixture, so those still registered are
    // removed before they go out of scope.
    runtime.RemoveSystem(anim);
    runtime.RemoveSystem(late);
    runtime.RemoveSystem(render);
}

}  // namespace
}  // namespace Rv
