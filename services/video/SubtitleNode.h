#pragma once
// One timed subtitle line in video seconds. The empty node (0, 0, no text) means no line is shown.
#include <string>

namespace Tenvar {

struct SubtitleNode {
    float start = 0.0f;
    float end = 0.0f;
    std::string text;

    [[nodiscard]] bool IsEmpty() const noexcept { return text.empty() && start == 0.0f && end == 0.0f; }
    friend bool operator==(const SubtitleNode&, const SubtitleNode&) = default;
};

}  // namespace Tenvar
