#include "engine/physics/PhysicsTypes.h"

namespace Rv {

std::string_view EnumName(ForceMode mode) noexcept {
    switch (mode) {
        case ForceMode::Force: return "Force";
        case ForceMode::Acceleration: return "Acceleration";
        case ForceMode::Impulse: return "Impulse";
        case ForceMode::VelocityChange: return "VelocityChange";
    }
    return "";
}

std::string_view EnumName(QueryTriggerInteraction q) noexcept {
    switch (q) {
        case QueryTriggerInteraction::UseGlobal: return "UseGlobal";
        case QueryTriggerInteraction::Ignore: return "Ignore";
        case QueryTriggerInteraction::Collide: return "Collide";
    }
    return "";
}

glm::vec3 Ray::GetPoint(float distance) const noexcept {
    const float len = glm::length(direction);
    return len > 1e-5f ? origin + direction / len * distance : origin;
}

bool Bounds::Contains(const glm::vec3& p) const noexcept {
    const glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

}  // namespace Rv
