#pragma once
// The lookup both effect views share: the first effect of a list with an ID or a name.
#include <memory>
#include <string_view>
#include <vector>

template <class Effect>
std::shared_ptr<Effect> FirstFaceEffect(const std::vector<std::shared_ptr<Effect>>& effects, int id) {
    for (const auto& e : effects)
        if (e && e->ID == id) return e;
    return nullptr;
}

template <class Effect>
std::shared_ptr<Effect> FirstFaceEffect(const std::vector<std::shared_ptr<Effect>>& effects, std::string_view name) {
    for (const auto& e : effects)
        if (e && e->Name == name) return e;
    return nullptr;
}
