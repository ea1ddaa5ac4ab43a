#pragma once
// The subtitle file of one video in one language: timed lines in video seconds.
#include <string>
#include <vector>

namespace Tenvar {

struct SubtitleItem {
    float start = 0.0f;  ///< second at which the line appears
    float end = 0.0f;    ///< second at which it disappears
    std::string text;    ///< "<br />" stands for a line break
};

struct SubtitlesData {
    std::vector<SubtitleItem> items;
};

}  // namespace Tenvar
