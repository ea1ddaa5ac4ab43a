#include "timeline/fragments/VideoImageUIContentElementFragment.h"

#include "engine/math/Math.h"
#include "engine/platform/Application.h"

glm::vec2 VideoImageUIContentElementFragment::VideoSize(glm::vec2 size, float screenRatio) noexcept {
    const float t = Rv::InverseLerp(1.7777778f, 1.3333334f, screenRatio);
    const float width = Rv::Lerp(size.x, size.x - 400.0f, t);
    // A degenerate size has no ratio to keep; it stays as it is rather than dividing by zero.
    if (size.x <= 0.0f || size.y <= 0.0f || width <= 0.0f) return size;
    return {width, width / (size.x / size.y)};
}

void VideoImageUIContentElementFragment::ApplyAspectRatio() {
    const glm::vec2 texture = _sprite ? _sprite->size : glm::vec2(0.0f);
    const glm::vec2 size = AspectSize({_prefferedWidth, _prefferedHeight}, texture);
    const int w = Rv::Screen::Width();
    const float ratio = w > 0 ? static_cast<float>(Rv::Screen::Height()) / static_cast<float>(w) : 1.7777778f;
    SetSize(VideoSize(size, ratio));
}
