#pragma once
#include "timeline/fragments/ImageUIContentElementFragment.h"

/// A video still: the image rule, then narrower on squarer screens (4:3 loses 400 units of width).
class VideoImageUIContentElementFragment : public ImageUIContentElementFragment {
public:
    /// The still's size for an image-rule size and a screen height / width ratio.
    [[nodiscard]] static glm::vec2 VideoSize(glm::vec2 imageSize, float screenRatio) noexcept;

protected:
    void ApplyAspectRatio() override;
};
