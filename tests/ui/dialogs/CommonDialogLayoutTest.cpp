// The shipped common dialog fits its frame to the message: a two-line outcome leaves no empty band
// between the text and the buttons, a long text gets the room it needs, whatever came before.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/support/UiHubFixture.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/CommonUIBuilder.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace {

/// A rectangle's bottom and top in world space (the UI is not rotated).
struct Span {
    float bottom, top;
};

Span SpanOf(const Rv::RectTransform& rt) {
    const Rv::Rect r = rt.GetRect();
    const float y = rt.GetTransform().Position().y;
    const float scale = rt.GetTransform().LossyScale().y;
    return {y + r.y * scale, y + (r.y + r.height) * scale};
}

class ShippedDialog : public Rv::Testing::UiHubFixture {
protected:
    ShippedDialog() {
        Redvale::BuildCommonUI(*Make("Anchor").GetScene());
        Frame();
        dialog = CommonUI::Instance()->Dialog();
    }

    /// Shows `message` with both buttons, lets the frame grow, and checks the column: message
    /// inside the frame's top, the buttons under it and inside the frame's bottom. Answers the
    /// frame's height in reference units.
    float ShowAndMeasure(const std::string& message) {
        CommonUI::Instance()->ShowCommonDialog(DialogContext(
            message, [] {}, [] {}, "Replay", "Finish", true, 1.0f));
        Seconds(1.0);
        EXPECT_TRUE(dialog->IsVisible());
        const Rv::RectTransform& frame = *dialog->_frame;
        const Rv::Text& text = *dialog->_messageLabel->textComp;
        const Span f = SpanOf(frame), m = SpanOf(text.GetRectTransform());
        const Span b = SpanOf(dialog->_confirmButton->rectTransform());
        const float scale = frame.GetTransform().LossyScale().y;
        EXPECT_LE(m.top, f.top - 40.0f * scale) << message;
        EXPECT_GE(m.bottom, b.top + 40.0f * scale) << message;
        EXPECT_LE(m.bottom - b.top, 120.0f * scale) << "an empty band under: " << message;
        EXPECT_GE(b.bottom, f.bottom + 40.0f * scale) << message;
        // The message's box is the text's own height, so the spans above are the text's.
        const float textHeight = text.GetPreferredValues(text.GetRectTransform().GetRect().width).y * scale;
        EXPECT_NEAR(m.top - m.bottom, textHeight, 1.0f) << message;
        return frame.GetRect().height;
    }

    CommonDialog* dialog = nullptr;
};

TEST_F(ShippedDialog, TheFrameFitsShortAndLongMessages) {
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->_frame);
    const std::string outcome =
        "<style=\"H4\">Landing</style>\n<style=\"H1\"><color=#4DDF83>Succeeded</color></style>";
    std::string advice = outcome + "<style=\"Body\">\r\n\r\n";
    for (int i = 0; i < 6; ++i) advice += "Brake early and keep the lander upright before the touchdown. ";
    advice += "</style>";

    const float shortFrame = ShowAndMeasure(outcome);
    dialog->ConfirmButton_OnButtonPressed();
    Seconds(1.0);
    const float longFrame = ShowAndMeasure(advice);
    EXPECT_GT(longFrame, shortFrame + 150.0f);
    dialog->ConfirmButton_OnButtonPressed();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(ShowAndMeasure(outcome), shortFrame) << "a short message after a long one";
    // Shown over itself (the context replaced while visible), the frame follows the new text.
    EXPECT_FLOAT_EQ(ShowAndMeasure(advice), longFrame);
}

}  // namespace
