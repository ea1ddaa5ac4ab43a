/*
 * Checks how a highlight component writes its colour and float properties into material copies
 * while the material its renderers share keeps its own values. The fixture gives two renderers the
 * same material, hands them to the component and runs one frame; the tests then switch the solid
 * colour and the pulse on and off and read the result back from the component's cache. The solid
 * colour and the pulse are separate states on the same colour property, so the tests also fix
 * which one shows when both are on and what remains when one stops.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"
#include "ui/highlight/MaterialHighlight.h"

namespace {

class Highlight : public Rv::Testing::EngineFixture {
protected:
    Highlight() {
        shared = std::make_shared<Rv::Material>("Highlight");
        Rv::GameObject& body = Make("body");
        // Two renderers with two slots each make the four cache entries the first test counts,
        // though all four slots start from one material.
        for (int i = 0; i < 2; ++i) {
            auto* r = Make("part", &body.GetTransform()).AddComponent<Rv::MeshRenderer>();
            r->SetSharedMaterials({shared, shared});
            renderers.emplace_back(r);
        }
        highlight =
            body.AddComponent<MaterialHighlight>([this](MaterialHighlight& h) { h._renderers = renderers; });
        Frame();  // a frame time to pulse by
    }
    [[nodiscard]] Rv::Color Shown(int i = 0) const {
        return highlight->MaterialsCache().at(static_cast<size_t>(i))->GetColor("_HighlightColor");
    }
    static void ExpectColor(const Rv::Color& c, float r, float g, float b) {
        EXPECT_NEAR(c.r, r, 1e-5f);
        EXPECT_NEAR(c.g, g, 1e-5f);
        EXPECT_NEAR(c.b, b, 1e-5f);
    }

    std::shared_ptr<Rv::Material> shared;
    std::vector<Rv::Ref<Rv::Renderer>> renderers;
    MaterialHighlight* highlight = nullptr;
};

TEST_F(Highlight, CachesEveryOwnMaterialInOrderAndLeavesTheSharedOne) {
    ASSERT_EQ(highlight->MaterialsCache().size(), 4u);
    highlight->SetHighlighted(true);
    for (int i = 0; i < 4; ++i) ExpectColor(Shown(i), 0, 1, 0);
    EXPECT_EQ(shared->GetColor("_HighlightColor"), Rv::ColorClear);
    highlight->SetMaterialAmbientHighlight(0.4f);
    EXPECT_FLOAT_EQ(highlight->MaterialsCache()[3]->GetFloat("_AmbientHighlight"), 0.4f);
    highlight->SetMaterialDesaturation(0.7f);
    EXPECT_FLOAT_EQ(highlight->MaterialsCache()[0]->GetFloat("_Desaturation"), 0.7f);
    highlight->_useDesaturation = false;
    // With desaturation switched off the setter writes nothing, so the 0.7 from before must still
    // be there.
    highlight->SetMaterialDesaturation(0.1f);
    EXPECT_FLOAT_EQ(highlight->MaterialsCache()[0]->GetFloat("_Desaturation"), 0.7f);
}

TEST_F(Highlight, PulsesGreenInUnscaledTimeAndStopsBlack) {
    Rv::Time::SetTimeScale(0.0f);
    highlight->EnablePulseHighlight();
    // A frame of 1/60 s at 6 radians per second advances the sine by 0.1 radians.
    const float step = (1.0f / 60.0f) * 6.0f;
    for (int frame = 0; frame < 20; ++frame) {
        // The check comes before the frame runs, so the pulse must show its first colour as soon
        // as it is enabled: sin(0) gives a green of 0.5.
        ExpectColor(Shown(), 0, (std::sin(step * static_cast<float>(frame)) + 1.0f) * 0.5f, 0);
        Frame();
    }
    highlight->DisablePulseHighlight();
    EXPECT_FALSE(highlight->IsPulsing());
    ExpectColor(Shown(3), 0, 0, 0);
}

TEST_F(Highlight, SolidHighlightWinsOverThePulseAndSurvivesItsStop) {
    highlight->_highlightColor = {1.0f, 0.5f, 0.0f, 1.0f};
    highlight->_highlightSpeedMultiplier = 2.0f;
    highlight->EnablePulseHighlight();
    Frame();
    // Doubling the speed gives 12 / 60 = 0.2 radians after one frame; sin(0.2) is about 0.199, so
    // red is about 0.599 and green, at half strength, about 0.300.
    const float p = (1.0f / 60.0f) * 12.0f;
    ExpectColor(Shown(), (std::sin(p) + 1.0f) * 0.5f, (std::sin(p) + 1.0f) * 0.25f, 0);
    highlight->SetHighlighted(true);
    Frames(3);
    ExpectColor(Shown(), 1.0f, 0.5f, 0);  // the solid pulse colour while the pulse runs
    highlight->DisablePulseHighlight();
    // Once the pulse stops, the solid highlight goes back to plain green, not to the pulse colour
    // set above.
    ExpectColor(Shown(), 0, 1, 0);
    EXPECT_TRUE(highlight->IsHighlightEnabled());
}

TEST_F(Highlight, DoesNotPulseWhenDisabledAndKeepsTheColourWhenSwitchedOff) {
    highlight->SetEnabled(false);
    highlight->EnablePulseHighlight();
    EXPECT_FALSE(highlight->IsPulsing());
    highlight->SetEnabled(true);
    highlight->EnablePulseHighlight();
    Frames(5);
    // Disabling the component freezes the last pulse colour, whereas DisablePulseHighlight sets it
    // to black.
    const Rv::Color last = Shown();
    highlight->SetEnabled(false);
    EXPECT_FALSE(highlight->IsPulsing());
    Frames(5);
    EXPECT_EQ(Shown(), last);
}

}  // namespace
