#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "timeline/slideshow/IGalleryFocus.h"
#include "timeline/slideshow/SlideshowParams.h"
#include "timeline/fragments/UIContentElementFragment.h"

namespace Rv {
class ScrollRect;
}

/// A horizontal row of a gallery's pictures; a tapped picture opens the slideshow on it.
class GalleryUIContentElementFragment : public UIContentElementFragment, public IGalleryFocus {
public:
    using UIContentElementFragment::Show;
    using ClickCallback = std::function<void(const SlideshowParams&)>;

    Rv::Ref<Rv::RectTransform> _content;   ///< scene data: the row of images
    Rv::Ref<Rv::ScrollRect> _scrollArea;   ///< scene data
    glm::vec2 _prefferedImageSize{0.0f, 400.0f};  ///< scene data
    bool _cropImages = false;              ///< scene data

    void Show(UICMSElement* parent, const Tenvar::CMSGallery* gallery, ClickCallback clickCallback);
    void SetPrefferedImageSize(glm::vec2 size) noexcept { _prefferedImageSize = size; }
    void ImageButtonClick(const SlideshowParams& params);
    /// Scrolls the row so the image sits at the centre (clamped) and answers its rectangle, or nullptr.
    Rv::RectTransform* FocusOnImage(const std::string& imageID) override;
    /// Builds the row now (it is otherwise built one second after showing).
    void BuildGallery();
    void Cache() override;

private:
    [[nodiscard]] std::optional<Tenvar::CMSGallery> GalleryCopy() const;

    const Tenvar::CMSGallery* _galleryData = nullptr;
    ClickCallback _clickCallback;
    Rv::RoutineHandle _buildRoutine;
};
