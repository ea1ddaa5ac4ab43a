// Both games played as a person plays them: a simulated player that sees only what the heads-up
// display shows, acts a reaction time late, holds the on-screen buttons (or, on a desktop, the
// Space key) for whole tenths of a second, and must win most seeded games. A game only a
// frame-exact script can win fails here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/lander/LanderController.h"
#include "experiences/lander/LanderGameplayView.h"
#include "experiences/lander/LanderHudBuilder.h"
#include "experiences/lander/LanderLevelController.h"
#include "experiences/lander/LanderWorld.h"
#include "experiences/orbit/OrbitWorld.h"
#include "experiences/orbit/VictoryAreaIndicator.h"
#include "tests/experiences/HumanReflexes.h"
#include "tests/experiences/orbit/SkyreachFixture.h"
#include "tests/support/UiFixture.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar::Testing {
namespace {

constexpr int kGames = 50;
constexpr double kRequiredWinRate = 0.8;

/// What the player holds to fire the engine: the on-screen button or the desktop's Space key.
enum class Hands { Touch, Keyboard };

std::string HandsName(const testing::TestParamInfo<Hands>& info) {
    return info.param == Hands::Touch ? "Touch" : "Keyboard";
}

/// The engine control's press or release for the coming frame: a touch on the on-screen button
/// at `button`, or the Space key.
void QueueEngine(Rv::HeadlessPlatform& platform, Hands hands, glm::vec2 button, bool down) {
    if (hands == Hands::Touch)
        platform.QueueTouch(0, button, down ? Rv::TouchPhase::Began : Rv::TouchPhase::Ended);
    else if (down)
        platform.QueueKeyDown(Rv::KeyCode::Space);
    else
        platform.QueueKeyUp(Rv::KeyCode::Space);
}

/// The number a read-out text starts with ("12 m", "8 / 10 m/s").
float Number(const UIText* text) {
    const auto* label = text ? text->GetGameObject().GetComponent<Rv::Text>() : nullptr;
    return label ? std::strtof(label->text.c_str(), nullptr) : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// The lander game, with its shipped world and heads-up view.

class LanderPlayer : public Rv::Testing::UiFixture, public testing::WithParamInterface<Hands> {
protected:
    /// How fast a held THRUST takes speed off, in the read-out's units, as a player learns it.
    static constexpr float kBrakePerSecond = 9.0f;

    LanderPlayer() {
        Rv::Runtime::BuildScope scope;
        Rv::GameObject& hub = Make("Hub");
        hub.AddComponent<Engine::RedvaleSaveManager>(
            [](Engine::RedvaleSaveManager& m) { m.config = std::make_shared<const SaveSystem::SaveSystemConfig>(); });
        hub.AddComponent<Engine::AppManager>(
            [](Engine::AppManager& a) { a._appConfig = std::make_shared<Engine::AppConfig>(); });
        Rv::GameObject& camera = Make("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0.0f, 1.0f, -6.0f});
        camera.AddComponent<Rv::Camera>();
        world = BuildLanderWorld(Make("World"), ShippedLanderConfig());
        level = Make("Level").AddComponent<LanderLevelController>(
            [&](LanderLevelController& l) { l._landerController = world.lander; });
        view = &BuildLanderGameplayView(*canvasObject, world);
        level->OnGameSuccess.Subscribe([this] { ++wins; });
        level->OnGameFailed.Subscribe([this] { ++losses; });
        thrust = Find<UIButton>(LanderHudNames::ThrustButton);
    }

    /// Where a control of the heads-up view is on the screen (its parents fill the screen).
    static glm::vec2 ScreenPoint(const UIElement& element) {
        return kCentre + Rv::RectTransform::Of(element.GetGameObject()).AnchoredPosition();
    }

    template <class T>
    T* Find(const char* name) {
        for (T* c : canvasObject->GetComponentsInChildren<T>(true))
            if (c->GetGameObject().Name() == name) return c;
        return nullptr;
    }

    /// What the player sees: the altitude and speed read-outs and the landing ring's colour.
    [[nodiscard]] float Altitude() const { return Number(view->_altText.Get()); }
    [[nodiscard]] float Speed() const { return Number(view->_speedText.Get()); }
    [[nodiscard]] bool RingWhite() const { return world.surfaceMaterial->GetVector("_Color").g > 0.9f; }

    /// Presses or lets go of THRUST, then one frame.
    void Thrust(bool down) {
        QueueEngine(platform, GetParam(), ScreenPoint(*thrust), down);
        Frame();
    }

    /// One game from the launch to its outcome: watch the altitude fall, brake with presses
    /// sized to the excess descent, hover while the ring is red and come down while it is white.
    void PlayOneGame(Reflexes& reflexes) {
        ASSERT_NE(thrust, nullptr);
        view->StartGame();
        Frame();
        const int before = wins + losses;
        std::deque<std::pair<double, float>> seen;  // (time, altitude) of the last half second
        const float drift = Speed();
        double now = 0.0, pressAt = -1.0, releaseAt = -1.0, nextLook = 0.0;
        bool holding = false;
        while (wins + losses == before && now < 90.0) {
            const float altitude = Altitude();
            seen.emplace_back(now, altitude);
            while (seen.size() > 2 && now - seen.front().first > 0.5) seen.pop_front();
            if (!holding && pressAt < 0.0 && now >= nextLook && now - seen.front().first > 0.25) {
                // The speed read-out is the drift (shown at the launch) and the fall together; the
                // altitude's trend tells falling from climbing.
                const float speed = Speed();
                const float vertical = std::sqrt(std::max(0.0f, speed * speed - drift * drift));
                const bool falling = seen.front().second > altitude;
                const float descent = falling ? vertical : -vertical;
                const float target = RingWhite() ? std::clamp(0.25f * altitude, 2.5f, 5.0f) : (altitude > 15.0f ? 2.0f : -1.0f);
                if (descent > target) {
                    pressAt = now + reflexes.Delay();
                    releaseAt = pressAt + Reflexes::Press((descent - target) / kBrakePerSecond);
                }
            }
            if (pressAt >= 0.0 && !holding && now >= pressAt) {
                Thrust(true);
                holding = true;
            } else if (holding && now >= releaseAt) {
                Thrust(false);
                holding = false;
                pressAt = -1.0;
                nextLook = now + reflexes.Delay();
            } else {
                Frame();
            }
            now += Rv::Time::DeltaTime();
        }
        if (holding) Thrust(false);
    }

    LanderWorld world;
    Rv::Ref<LanderLevelController> level;
    LanderGameplayView* view = nullptr;
    UIButton* thrust = nullptr;
    int wins = 0;
    int losses = 0;
};

TEST_P(LanderPlayer, APersonWatchingTheReadOutLandsMostGames) {
    level->OnARPlaced();
    view->Show(nullptr, true);
    Frame();
    for (int game = 0; game < kGames; ++game) {
        Rv::Random::InitState(1000u + static_cast<uint32_t>(game));
        level->RestartGame();  // the replay: a fresh lander over freshly shuffled ground
        Frame();
        Reflexes reflexes(static_cast<unsigned>(game));
        PlayOneGame(reflexes);
        ASSERT_EQ(wins + losses, game + 1) << "game " << game << " never touched down";
    }
    const double rate = static_cast<double>(wins) / kGames;
    std::printf("[ HUMAN    ] lander (%s): %d of %d games landed (%.0f %%)\n",
                GetParam() == Hands::Touch ? "touch" : "keyboard", wins, kGames, 100.0 * rate);
    EXPECT_GE(rate, kRequiredWinRate);
}

INSTANTIATE_TEST_SUITE_P(Hands, LanderPlayer, testing::Values(Hands::Touch, Hands::Keyboard), HandsName);

// ---------------------------------------------------------------------------------------------
// The orbit game, with its shipped stage and heads-up view.

class OrbitPlayer : public SkyreachFixture {
protected:
    /// What the player sees: how far round the Earth the craft has come since the launch (its
    /// place against the departure marker), and the ring's indicator lighting up round the Moon.
    [[nodiscard]] float CraftAngle() const {
        const Rv::Vector3 d = world.satellite->Position() - world.earthGravity->GetTransform().Position();
        // From the start point (-z of the Earth) towards +x, as the marker's angle is measured.
        float a = glm::degrees(std::atan2(d.x, -d.z));
        return a < 0.0f ? a + 360.0f : a;
    }
    [[nodiscard]] bool RingLit() const {
        const Rv::Image* fill = world.indicator->_image.Get();
        return fill && fill->GetGameObject().ActiveInHierarchy();
    }

    /// Presses or lets go of the engine, then one frame.
    void Engine(bool down) {
        QueueEngine(platform, hands, kAccel, down);
        Frame();
    }

    struct Timing {
        double departure;  ///< from the craft passing the marker to the press
        double burn;
        double separation;  ///< from the release to the separation button
        double brake;       ///< from the ring lighting up to the braking press
    };

    /// One flight: burn once the craft passes the marker, drop the stage, and brake briefly when
    /// the ring lights up; true when it wins.
    bool FlyOnce(const Timing& timing) {
        enum class Step { WaitForMarker, Burning, Coasting, Separated, Braking, Done } step = Step::WaitForMarker;
        double now = 0.0, at = -1.0;
        float lastAngle = CraftAngle();
        while (!level->HasOutcome() && now < 60.0) {
            const float angle = CraftAngle();
            const bool passedMarker = lastAngle < OrbitWorldData::DepartureMarkerAngle &&
                                      angle >= OrbitWorldData::DepartureMarkerAngle && angle - lastAngle < 180.0f;
            lastAngle = angle;
            if (step == Step::WaitForMarker && passedMarker && at < 0.0) at = now + timing.departure;
            if (step == Step::WaitForMarker && at >= 0.0 && now >= at) {
                Engine(true);
                step = Step::Burning;
                at = now + timing.burn;
            } else if (step == Step::Burning && now >= at) {
                Engine(false);
                step = Step::Coasting;
                at = now + timing.separation;
            } else if (step == Step::Coasting && now >= at) {
                Tap(kSeparation);
                step = Step::Separated;
                at = -1.0;
            } else if (step == Step::Separated && RingLit() && at < 0.0) {
                at = now + timing.brake;
                Frame();
            } else if (step == Step::Separated && at >= 0.0 && now >= at) {
                Engine(true);
                step = Step::Braking;
                at = now + Reflexes::Press(0.3);
            } else if (step == Step::Braking && now >= at) {
                Engine(false);
                step = Step::Done;
            } else {
                Frame();
            }
            now += Rv::Time::DeltaTime();
        }
        if (step == Step::Burning || step == Step::Braking) Engine(false);
        return level->HasOutcome() && level->State() == LevelState::COMPLETE;
    }
    bool Replay(const Timing& timing) {
        level->RestartSkyreachGame();  // the replay: the craft back at the start, launched again
        Frame();
        return FlyOnce(timing);
    }

    Hands hands = Hands::Touch;
};

class OrbitPlayerWith : public OrbitPlayer, public testing::WithParamInterface<Hands> {
protected:
    OrbitPlayerWith() { hands = GetParam(); }
};

// The window at the marker: any start in the 0.6 s after the craft passes it wins with the
// suggested burn, and a tenth of a second more burn still wins; it comes round within 8 s.
TEST_F(OrbitPlayer, TheDepartureWindowAtTheMarkerIsWideAndForgiving) {
    Place();
    const Rv::Vector3 offset = world.satellite->Position() - world.earthGravity->GetTransform().Position();
    const float period = 2.0f * Rv::Pi * glm::length(offset) / glm::length(world.controler->Body()->Velocity());
    EXPECT_LT(period, 8.0f);
    const double burn = OrbitWorldData::SuggestedBurn;
    for (const Timing timing : {Timing{0.0, burn, 0.5, 0.25}, Timing{0.1, burn, 0.5, 0.25}, Timing{0.2, burn, 0.5, 0.25},
                                Timing{0.3, burn, 0.5, 0.25}, Timing{0.4, burn, 0.5, 0.25}, Timing{0.5, burn, 0.5, 0.25},
                                Timing{0.6, burn, 0.5, 0.25}, Timing{0.1, burn + 0.1, 0.5, 0.25},
                                Timing{0.3, burn, 1.5, 0.15}, Timing{0.3, burn, 0.5, 0.35}})
        EXPECT_TRUE(Replay(timing)) << "departure +" << timing.departure << " s, burn " << timing.burn << " s, separation +"
                                    << timing.separation << " s, brake +" << timing.brake << " s";
}

TEST_P(OrbitPlayerWith, APersonBurningAtTheMarkerReachesTheMoonInMostGames) {
    Place();
    int wins = 0;
    for (int game = 0; game < kGames; ++game) {
        Reflexes reflexes(static_cast<unsigned>(100 + game));
        const Timing timing{reflexes.Delay(), Reflexes::Press(OrbitWorldData::SuggestedBurn), 0.5 + reflexes.Delay(),
                            reflexes.Delay()};
        if (Replay(timing)) ++wins;
        ASSERT_TRUE(level->HasOutcome()) << "game " << game << " had no outcome";
    }
    const double rate = static_cast<double>(wins) / kGames;
    std::printf("[ HUMAN    ] orbit (%s): %d of %d games won (%.0f %%)\n",
                hands == Hands::Touch ? "touch" : "keyboard", wins, kGames, 100.0 * rate);
    EXPECT_GE(rate, kRequiredWinRate);
}

INSTANTIATE_TEST_SUITE_P(Hands, OrbitPlayerWith, testing::Values(Hands::Touch, Hands::Keyboard), HandsName);

}  // namespace
}  // namespace Tenvar::Testing
