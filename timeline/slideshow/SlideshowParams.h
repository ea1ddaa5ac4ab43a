#pragma once
// What opens the slideshow: a picture (of a gallery, optionally) or a video, and the rectangle the
// popup grows out of.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "services/content/CMSData.h"

struct SlideshowParams {
    std::string imageName;
    std::string videoName;
    Rv::Ref<Rv::RectTransform> callerTransform;
    /// A copy, so the popup never reads a record through a dangling pointer.
    std::optional<Tenvar::CMSGallery> galleryData;

    SlideshowParams() = default;
    SlideshowParams(std::string imageName_, std::optional<Tenvar::CMSGallery> galleryData_,
                    Rv::RectTransform* callerTransform_, std::string videoName_)
        : imageName(std::move(imageName_)),
          videoName(std::move(videoName_)),
          callerTransform(callerTransform_),
          galleryData(std::move(galleryData_)) {}
};
