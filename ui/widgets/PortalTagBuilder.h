#pragma once
// Builds a model tag: a round marker (the tag's button) and, above it, its tooltip with the
// heading and the description on a background that grows with the description.
#include <string>

namespace Rv {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace Rv
class PortalTagUIElement;

namespace Tenvar::Widgets {

/// Names scripts and tests find a tag's parts by (`<tag>` is the name given to the builder).
struct PortalTagNames {
    static constexpr const char* Marker = "Marker";      ///< "<tag>Marker": the button
    static constexpr const char* Tooltip = "Tooltip";    ///< "<tag>Tooltip"
    static constexpr const char* Header = "Header";      ///< "<tag>Header"
    static constexpr const char* Description = "Description";
};

struct PortalTagDef {
    std::string name;
    Rv::Camera* camera = nullptr;          ///< the camera that sees the model
    Rv::RectTransform* canvasRect = nullptr;
    Rv::Transform* tracked = nullptr;      ///< may be empty
};

/// A tag below `parent` (a rectangle filling the canvas), shown.
PortalTagUIElement& AddPortalTag(Rv::GameObject& parent, const PortalTagDef& def);

}  // namespace Tenvar::Widgets
