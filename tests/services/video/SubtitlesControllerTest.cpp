#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/video/SubtitlesController.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

class Subtitles : public Rv::Testing::EngineFixture {
protected:
    Subtitles() {
        subtitles = Make("Subtitles").AddComponent<SubtitlesController>();
        subtitles->SetSubtitles({{{1.0f, 3.0f, "first"}, {5.0f, 7.0f, "second"}, {8.0f, 9.0f, "third<br />line"}}});
        subtitles->onSubtitleUpdate.Subscribe([this](const SubtitleNode& n) { raised.push_back(n.text.empty() ? "-" : n.text); });
    }
    SubtitlesController* subtitles = nullptr;
    std::vector<std::string> raised;
};

TEST_F(Subtitles, LinesFollowTheirStartAndEnd) {
    // t: what one frame at that video time raises (a line after its start, the empty node after its end).
    const std::vector<std::pair<double, std::vector<std::string>>> frames = {
        {0.5, {}}, {1.0, {}}, {1.01, {"first"}}, {2.0, {}}, {3.0, {}}, {3.01, {"-"}},
        {4.0, {"-"}}, {5.0, {"-"}}, {5.1, {"second"}}, {7.5, {"-"}}, {8.5, {"third\nline"}},
    };
    for (const auto& [t, expected] : frames) {
        raised.clear();
        subtitles->Step(t);
        EXPECT_EQ(raised, expected) << "t = " << t;
    }
}

TEST_F(Subtitles, AJumpCatchesUpOneLinePerFrame) {
    subtitles->Step(2.0);
    raised.clear();
    subtitles->OnSeek();  // jumped to 10 s
    EXPECT_EQ(raised, std::vector<std::string>{"-"});
    EXPECT_EQ(subtitles->currentSubtitleIndex, -1);
    raised.clear();
    for (int frame = 0; frame < 4; ++frame) subtitles->Step(10.0);
    // Each passed line shows for one frame and is cleared at once; the last stays cleared.
    EXPECT_EQ(raised, (std::vector<std::string>{"first", "-", "second", "-", "third\nline", "-", "-"}));

    raised.clear();
    subtitles->OnSeek();  // back to 1.5 s
    subtitles->Step(1.5);
    EXPECT_EQ(raised, (std::vector<std::string>{"-", "first"}));
}

TEST_F(Subtitles, StoppedLinesStayAwayUntilTheNextSeek) {
    subtitles->Step(8.5);
    subtitles->StopSubtitles();
    raised.clear();
    for (int frame = 0; frame < 5; ++frame) subtitles->Step(8.5);
    EXPECT_TRUE(raised.empty());
    subtitles->OnSeek();
    subtitles->Step(1.5);
    EXPECT_EQ(raised, (std::vector<std::string>{"-", "first"}));
}

}  // namespace
}  // namespace Tenvar
