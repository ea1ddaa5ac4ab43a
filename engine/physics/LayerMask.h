#pragma once
// Layer names and masks. Layers 0..31; a mask has bit n set for layer n.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Rv {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int AllLayers = -1;
    /// Default mask of queries: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    /// Mask of the named layers; unknown names are skipped.
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    [[nodiscard]] static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    /// Layer index of a name, or -1.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// "" for an unnamed or out-of-range layer.
    [[nodiscard]] static std::string LayerToName(int layer);
    /// Names a layer (project set-up); the built-in names 0, 1, 2, 4, 5 can be renamed too.
    static void SetLayerName(int layer, std::string name);
    /// Restores the built-in table (tests).
    static void ResetNames();
};

}  // namespace Rv
