#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "services/content/CMSData.h"

/// What the slideshow popup opens on: an image of a gallery, or a video.
struct SlideshowParams {
    std::string imageName;
    std::string videoName;
    Rv::Ref<Rv::RectTransform> callerTransform;    ///< the rectangle the popup grows from
    const Tenvar::CMSGallery* galleryData = nullptr;  ///< lives as long as the catalogue

    SlideshowParams(std::string image, const Tenvar::CMSGallery* gallery, Rv::RectTransform* caller,
                    std::string video)
        : imageName(std::move(image)), videoName(std::move(video)), callerTransform(caller), galleryData(gallery) {}
};
