/*
 * Checks how two terrain chunks scroll and wrap under one surface object. Build makes the surface
 * with both chunks as its children and the scroller on it, and the tests then move a chunk or the
 * surface, run frames and read world positions through X1 and X2. The scroller puts a random
 * offset on the chunks as soon as it is built, so a test that needs known positions sets them
 * again after Build.
 */
#include "core/level/LevelController.h"
#include "engine/math/Random.h"
#include "experiences/lander/ILanderGameEvents.h"
#include "experiences/lander/MoonSurfaceScroller.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Testing {
namespace {

class FakeLanderLevel final : public LevelController, public ILanderGameEvents {
public:
    Rv::Event<> OnGameRestart;
    Rv::Event<>& GameRestartEvent() noexcept override { return OnGameRestart; }
};

class MoonSurfaceScrollerTest : public Rv::Testing::EngineFixture {
protected:
    void Build(float x1, float x2) {
        Rv::Runtime::BuildScope scope;
        surface = &Make("Surface");
        chunk1 = &Make("Chunk1", &surface->GetTransform());
        chunk1->GetTransform().SetLocalPosition({x1, 0.0f, 0.0f});
        chunk2 = &Make("Chunk2", &surface->GetTransform());
        chunk2->GetTransform().SetLocalPosition({x2, 0.0f, 0.0f});
        scroller = surface->AddComponent<MoonSurfaceScroller>([&](MoonSurfaceScroller& s) {
            s._chunk1 = chunk1;
            s._chunk2 = chunk2;
        });
    }
    float X1() const { return chunk1->GetTransform().Position().x; }
    float X2() const { return chunk2->GetTransform().Position().x; }

    Rv::GameObject* surface = nullptr;
    Rv::GameObject* chunk1 = nullptr;
    Rv::GameObject* chunk2 = nullptr;
    MoonSurfaceScroller* scroller = nullptr;
};

TEST_F(MoonSurfaceScrollerTest, StartsAtOneRandomOffsetForBothChunks) {
    Rv::Random::InitState(7);
    Build(4.0f, -4.0f);
    EXPECT_FLOAT_EQ(scroller->ChunkDistance(), 8.0f);
    // X1 is 4 - s and X2 has to be -4 - s. With X1 at 1.5, s is 2.5 and chunk 2 belongs at -6.5.
    // The sign of s is left open; its size may not exceed the chunk distance of 8.
    const float s = -(X1() - 4.0f);
    EXPECT_NE(s, 0.0f);
    EXPECT_LE(std::abs(s), 8.0f);
    EXPECT_FLOAT_EQ(X2(), -4.0f - s);
}

TEST_F(MoonSurfaceScrollerTest, ChunksLeapfrogBothWaysAsTheSurfaceMoves) {
    Build(4.0f, -4.0f);
    chunk1->GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    chunk2->GetTransform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
    struct Case {
        float chunk1;
        float expected;
    };
    // One wrap shifts a chunk by 16, twice the chunk distance: 8.5 becomes -7.5. Exactly 8.0 is
    // still inside and stays. 41 needs three wraps in a single frame, 41 - 48 = -7.
    for (const Case c : {Case{8.5f, -7.5f}, Case{-8.5f, 7.5f}, Case{8.0f, 8.0f}, Case{41.0f, -7.0f},
                         Case{-41.0f, 7.0f}}) {
        chunk1->GetTransform().SetPosition({c.chunk1, 0.0f, 0.0f});
        Frame();
        EXPECT_FLOAT_EQ(X1(), c.expected) << "from " << c.chunk1;
    }

    // Scrolling the surface steadily keeps both chunks within reach and one width apart.
    chunk1->GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    // 120 steps of 0.37 carry the surface 44.4 units out and then back, so both chunks wrap more
    // than once each way.
    for (float step : {0.37f, -0.37f}) {
        for (int i = 0; i < 120; ++i) {
            surface->GetTransform().SetPosition(surface->GetTransform().Position() + Rv::Vector3(step, 0.0f, 0.0f));
            Frame();
            ASSERT_LE(std::abs(X1()), 8.0f);
            ASSERT_LE(std::abs(X2()), 8.0f);
            ASSERT_NEAR(std::abs(X1() - X2()), 8.0f, 1e-3f);
        }
    }
}

TEST_F(MoonSurfaceScrollerTest, LevelRestartRandomizesAgain) {
    // The level is made before Build, which passes the scroller no reference to it, so the
    // scroller has to find the level by itself.
    auto* level = Make("Level").AddComponent<FakeLanderLevel>();
    Build(4.0f, -4.0f);
    const float before1 = X1(), before2 = X2();
    level->OnGameRestart.Raise();
    const float s = before1 - X1();
    EXPECT_NE(s, 0.0f);
    EXPECT_FLOAT_EQ(before2 - X2(), s);

    Rv::DestroyImmediate(*surface);
    level->OnGameRestart.Raise();  // the scroller's subscription went with it
}

TEST_F(MoonSurfaceScrollerTest, ChunksNotSpacedAlongPlusXAreLeftAlone) {
    struct Case {
        float x1, x2;
        const char* warning;
    };
    // The distance is x1 - x2, so -4 and 4 give -8. A zero or negative distance is warned about
    // and reported as 0.
    for (const Case c : {Case{0.0f, 0.0f, "MoonSurfaceScroller: the chunks are 0 apart along x; the terrain does not wrap"},
                         Case{-4.0f, 4.0f, "MoonSurfaceScroller: the chunks are -8 apart along x; the terrain does not wrap"}}) {
        const float x1 = c.x1, x2 = c.x2;
        log.Clear();
        Build(x1, x2);
        EXPECT_TRUE(log.Contains(c.warning)) << (log.Texts().empty() ? "" : log.Texts().back());
        EXPECT_EQ(scroller->ChunkDistance(), 0.0f);
        surface->GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
        Frames(3);
        scroller->RandomizePosition();
        // The chunks just ride along as children of the surface. A wrap would have brought them
        // back within reach of the origin, and a random offset would have shifted them.
        EXPECT_FLOAT_EQ(X1(), 50.0f + x1);
        EXPECT_FLOAT_EQ(X2(), 50.0f + x2);
        Rv::DestroyImmediate(*surface);
    }
}

}  // namespace
}  // namespace Tenvar::Testing
