/*
 * Keeps one process-wide table of setters by property name, which Register fills and Find
 * searches.
 */
#include "engine/animation/AnimatedProperty.h"

#include <map>

namespace Rv {
namespace {

std::map<std::string, AnimatedProperty::Setter, std::less<>>& Setters() {
    // Built on first use, so registering during static initialization works in whatever order the
    // source files initialize.
    static std::map<std::string, AnimatedProperty::Setter, std::less<>> setters;
    return setters;
}

}  // namespace

void AnimatedProperty::Register(std::string property, Setter setter) { Setters()[std::move(property)] = std::move(setter); }

const AnimatedProperty::Setter* AnimatedProperty::Find(std::string_view property) {
    const auto& setters = Setters();
    const auto it = setters.find(property);
    return it == setters.end() ? nullptr : &it->second;
}

}  // namespace Rv
