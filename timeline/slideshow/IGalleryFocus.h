#pragma once
// What the slideshow asks of the gallery row that opened it (the UI master's opened gallery) when
// it closes on another picture: scroll that picture into view and answer its rectangle.
#include <string>

namespace Rv {
class RectTransform;
}

class IGalleryFocus {
public:
    virtual ~IGalleryFocus() = default;
    /// The rectangle of the image whose unique id is `uniqueID` after scrolling to it, or nullptr.
    virtual Rv::RectTransform* FocusOnImage(const std::string& uniqueID) = 0;
};
