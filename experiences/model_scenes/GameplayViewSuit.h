#pragma once
// The space suit's view: tags on the suit's features.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/GameplayView.h"

class PortalTagUIElement;
namespace Tenvar {
class ARLevelController;
}

class GameplayViewSuit : public GameplayView {
public:
    /// The value names are part of the tags' localization keys.
    enum class SuitTag : int32_t { Weight = 0, Gloves = 1, Boots = 2, Visor = 3, SuitTypes = 4, Layers = 5 };
    struct SuitTagType {
        Rv::Ref<PortalTagUIElement> tag;
        SuitTag tagType = SuitTag::Weight;
    };

    std::vector<SuitTagType> _tags;  ///< scene data

    void Initialize() override;
    void ToggleTagsVisiblity(bool state);
    [[nodiscard]] bool TagsVisible() const noexcept { return _tagsVisible; }

protected:
    void Update() override;

private:
    void CloseAllTooltips();

    Rv::Ref<Tenvar::ARLevelController> _levelController;
    bool _tagsVisible = true;
    std::vector<Rv::ScopedConnection> _tagConnections;
    Rv::ScopedConnection _toggleConnection;
};

std::string_view EnumName(GameplayViewSuit::SuitTag tag) noexcept;
