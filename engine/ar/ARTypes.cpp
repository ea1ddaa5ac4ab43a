/*
 * Gives the names of the AR enum values as views of string literals, so the results stay valid for
 * the whole run. The switches have no default case, which lets a compiler warn when a new
 * enumerator is left out.
 */
#include "engine/ar/ARTypes.h"

namespace Rv {

// Of the combined flags only Planes and All have a name.
std::string_view EnumName(TrackableType t) noexcept {
    switch (t) {
        case TrackableType::None: return "None";
        case TrackableType::PlaneWithinPolygon: return "PlaneWithinPolygon";
        case TrackableType::PlaneWithinBounds: return "PlaneWithinBounds";
        case TrackableType::PlaneWithinInfinity: return "PlaneWithinInfinity";
        case TrackableType::FeaturePoint: return "FeaturePoint";
        case TrackableType::Planes: return "Planes";
        case TrackableType::All: return "All";
    }
    // Reached by other flag mixes: PlaneWithinPolygon | FeaturePoint is 9, matches no case and
    // gives an empty view.
    return {};
}

std::string_view EnumName(TrackingState s) noexcept {
    switch (s) {
        case TrackingState::None: return "None";
        case TrackingState::Limited: return "Limited";
        case TrackingState::Tracking: return "Tracking";
    }
    return {};
}

std::string_view EnumName(ARSessionState s) noexcept {
    switch (s) {
        case ARSessionState::None: return "None";
        case ARSessionState::Initializing: return "Initializing";
        case ARSessionState::Tracking: return "Tracking";
    }
    return {};
}

std::string_view EnumName(PlaneAlignment a) noexcept {
    switch (a) {
        case PlaneAlignment::None: return "None";
        case PlaneAlignment::HorizontalUp: return "HorizontalUp";
        case PlaneAlignment::HorizontalDown: return "HorizontalDown";
        case PlaneAlignment::Vertical: return "Vertical";
    }
    return {};
}

}  // namespace Rv
